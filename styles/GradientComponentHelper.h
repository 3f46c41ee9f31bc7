#pragma once
// Turns an outline's or a 3D pattern's gradient, which keeps its colour and transparency ramps together, into the linear fills
// a graphic style and its editor keep each ramp as, and back.
#include <memory>

class C3DGradient;
class O2DDblCurve;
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

    // The same for a 3D pattern's gradient, which keeps colour and alpha in each key: the linear fill of its
    // colours or of its alphas (as grey levels), and the gradient with one of the two taken from a fill, keyed at
    // the positions of both.
    static std::unique_ptr<OrvexGDI::CFillLinear> MakeLinearFill(const C3DGradient& gradient, bool colour);
    static C3DGradient MakeEffectGradient(const C3DGradient& current, const OrvexGDI::CFill& fill, bool colour);

    // A relief's bump curve (heights 0..255 over positions 0..1) as the grey ramp of its bump texture: keyed at
    // the curve's nodes when linear, else at points along it; and the ramp's heights back as a curve of lines.
    static C3DGradient MakeBumpGradient(const O2DDblCurve& curve, bool linear);
    static O2DDblCurve MakeBumpCurve(const C3DGradient& gradient);
};
