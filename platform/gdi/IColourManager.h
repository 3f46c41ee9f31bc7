#pragma once
// IColourManager: a document's colour management as the drawing layer asks for it (the program implements it):
// the document's working mode and the colour transforms for its RGB and CMYK output and for the screen.
#include "platform/gdi/GDIColourTransform.h"
#include "platform/kernel/Ptr.h"

#include <QString>

#include <optional>

namespace OrvexGDI {

class IColourManager {
public:
    // Files name the modes "RGB" and "CMYK" (ColourModeName, ColourModeFromName).
    enum ColourMode { ColourModeRGB = 0, ColourModeCMYK = 1 };

    virtual ~IColourManager() = default;
    virtual int GetColourMode() const = 0;
    // kind 1: the transform for CMYK output; any other kind: for RGB output.
    virtual CPtr<CGDIColourTransform> GetColourTransform(int kind) = 0;
    virtual CPtr<CGDIColourTransform> CreateRGBTransform() = 0;
    virtual CPtr<CGDIColourTransform> GetScreenTransform() = 0;
    // A new transform to the named profile (kind as GetColourTransform when the name is empty or unknown).
    virtual CPtr<CGDIColourTransform> CreateProfileTransform(int kind, const QString& name) = 0;
    // lcms profile handles of the RGB and CMYK output transforms (see CGDIColourTransform).
    virtual void* GetRGBProfile() = 0;
    virtual void* GetCMYKProfile() = 0;

    static QString ColourModeName(int mode) { return mode == ColourModeCMYK ? QStringLiteral("CMYK") : QStringLiteral("RGB"); }
    static std::optional<int> ColourModeFromName(const QString& name)
    {
        if (name == QLatin1String("RGB"))
            return ColourModeRGB;
        if (name == QLatin1String("CMYK"))
            return ColourModeCMYK;
        return std::nullopt;
    }
};

} // namespace OrvexGDI

using OrvexGDI::IColourManager;
