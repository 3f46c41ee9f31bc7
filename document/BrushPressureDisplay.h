#pragma once
// CBrushPressureDisplay: where the pressure settings of a stroke brush are shown when that brush becomes the
// current one (the line commands and the object defaults tell it). The Pressure tab installs itself while it
// exists; without it nothing is shown.
#include <functional>

namespace OrvexGDI {
struct CStrokeBrushParams;
}

class CBrushPressureDisplay {
public:
    using Shower = std::function<void(const OrvexGDI::CStrokeBrushParams&)>;

    // owner installs shower; a later install replaces it.
    static void Install(const void* owner, Shower shower);
    // Takes owner's shower away; another owner's stays.
    static void Remove(const void* owner);
    static void Show(const OrvexGDI::CStrokeBrushParams& params);
};
