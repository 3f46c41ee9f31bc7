#pragma once
// Turns an outline's gradient, which keeps its colour and transparency ramps together, into the linear fills
// a graphic style and its editor keep each ramp as, and back.
#include <memory>

struct CStrokeGradient;
namespace OrvexGDI {
class CFill;
class CFillLinear;
}

class CGradientComponentHelper {
public:
    // A new linear fill of the gradient's colour ramp (colour set) or, as a transparency linear fill, of its
    // transparency ramp; null without a gradient or when that ramp has no keys.
    static std::unique_ptr<OrvexGDI::CFillLinear> MakeLinearFill(const CStrokeGradient* gradient, bool colour);
    // The current gradient with the fill's keys in place of its colour ramp (colour set) or of its transparency
    // ramp; the other ramp is kept. A fill without keys, or that is no gradient, leaves the ramp as it was.
    static CStrokeGradient MakeEffectGradient(const CStrokeGradient& current, const OrvexGDI::CFill& fill, bool colour);
};
