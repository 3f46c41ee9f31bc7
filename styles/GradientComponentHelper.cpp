/*
 * Converts between three forms of a gradient: separate colour and transparency ramps, a 3D
 * gradient whose keys pack both into one ARGB value, and a bump curve of heights. The 3D overloads
 * split the keys into two ramps, hand them to the stroke overloads, and merge the result again at
 * the key positions of both ramps. Bump heights become opaque grey keys and come back as a curve
 * of straight lines. No state is kept between calls.
 */
#include "styles/GradientComponentHelper.h"

#include "platform/gdi/FillLinear.h"
#include "platform/gdi/MonoColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/O2DDblCurveMetrics.h"
#include "platform/raster/LayerEffect.h"
#include "platform/raster/Texture3D.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Clamping comes before scaling, so a position outside 0..1 lands on the nearer end of the ramp
// instead of beyond kMaxPos.
int RampPos(double pos) { return int(std::lround(std::clamp(pos, 0.0, 1.0) * CColourIntPair::kMaxPos)); }

// A 3D gradient's colours (colour set) or alphas as grey levels.
ColourIntPairs RampOf(const C3DGradient& gradient, bool colour)
{
    ColourIntPairs ramp;
    for (const C3DGradient::Key& key : gradient.GetKeys()) {
        const std::uint32_t argb = key.argb;
        // For argb 0x80FF0000 the colour ramp gets RGB(255, 0, 0) and the alpha ramp grey level
        // 128, both at the same position.
        if (colour)
            ramp.Add(OrvexGDI::CRGBColour(RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF)), RampPos(key.pos));
        else
            ramp.Add(OrvexGDI::CMonoColour(BYTE(argb >> 24)), RampPos(key.pos));
    }
    return ramp;
}

// Points taken along a curved bump curve.
constexpr int kBumpSamples = 32;

// Both coordinates are clamped because a curve may swing past its nodes. A height of 127.6 rounds
// to 128 and gives 0xFF808080.
C3DGradient::Key GreyKey(const O2DDblPoint& p)
{
    const std::uint32_t grey = std::uint32_t(std::lround(std::clamp(p.y, 0.0, 255.0)));
    return {std::clamp(p.x, 0.0, 1.0), 0xFF000000u | (grey << 16) | (grey << 8) | grey};
}

} // namespace

std::unique_ptr<OrvexGDI::CFillLinear> CGradientComponentHelper::MakeLinearFill(const CStrokeGradient* gradient,
                                                                                bool colour)
{
    if (!gradient)
        return nullptr;
    const ColourIntPairs& ramp = colour ? gradient->colours : gradient->transparencies;
    if (ramp.IsEmpty())
        return nullptr;
    // The transparency fill is returned through the base pointer, so only its dynamic type tells
    // which ramp it carries.
    std::unique_ptr<OrvexGDI::CFillLinear> fill =
        colour ? std::make_unique<OrvexGDI::CFillLinear>() : std::make_unique<OrvexGDI::CTransparencyLinear>();
    fill->SetColourIntPairs(ramp);
    return fill;
}

CStrokeGradient CGradientComponentHelper::MakeEffectGradient(const CStrokeGradient& current,
                                                             const OrvexGDI::CFill& fill, bool colour)
{
    CStrokeGradient made = current;
    const auto* gradient = dynamic_cast<const OrvexGDI::CFillGradient*>(&fill);
    if (!gradient || gradient->GetColourIntPairs().IsEmpty())
        return made;
    (colour ? made.colours : made.transparencies) = gradient->GetColourIntPairs();
    return made;
}

std::unique_ptr<OrvexGDI::CFillLinear> CGradientComponentHelper::MakeLinearFill(const C3DGradient& gradient, bool colour)
{
    const CStrokeGradient ramps{RampOf(gradient, true), RampOf(gradient, false)};
    return MakeLinearFill(&ramps, colour);
}

C3DGradient CGradientComponentHelper::MakeEffectGradient(const C3DGradient& current, const OrvexGDI::CFill& fill,
                                                         bool colour)
{
    const CStrokeGradient ramps =
        MakeEffectGradient(CStrokeGradient{RampOf(current, true), RampOf(current, false)}, fill, colour);
    // The set sorts the positions and drops doubles: colour keys at 0 and kMaxPos with alpha keys
    // at 0, the middle and kMaxPos give three keys. Both ramps are read at each position, since
    // one key must hold colour and alpha.
    std::set<int> positions;
    for (const ColourIntPairs* ramp : {&ramps.colours, &ramps.transparencies})
        for (const CColourIntPair& key : *ramp)
            positions.insert(key.GetPos());
    std::vector<C3DGradient::Key> keys;
    for (const int pos : positions) {
        const COLORREF rgb = ramps.ColourAt(pos);
        const std::uint32_t alpha = std::uint32_t(std::lround(ramps.OpacityAt(pos) * 255.0f));
        keys.push_back({double(pos) / CColourIntPair::kMaxPos,
                        (alpha << 24) | (std::uint32_t(GetRValue(rgb)) << 16) | (std::uint32_t(GetGValue(rgb)) << 8) |
                            GetBValue(rgb)});
    }
    return C3DGradient(std::move(keys));
}

C3DGradient CGradientComponentHelper::MakeBumpGradient(const O2DDblCurve& curve, bool linear)
{
    std::vector<C3DGradient::Key> keys;
    if (curve.GetPointCount() < 2)
        return C3DGradient();
    if (linear) {
        // Steps from node to node, passing over control points. The loop ends when the next node
        // is the same index, which marks the last one.
        for (int i = 0;;) {
            keys.push_back(GreyKey(curve.GetPoint(i)));
            const int next = curve.GetNextOnCurvePoint(i);
            if (next == i)
                break;
            i = next;
        }
    } else {
        const O2DDblCurveMetrics metrics(curve, 1e-6);
        // Both ends are included, so this makes 33 keys; i = 8 samples the curve at parameter
        // 0.25.
        for (int i = 0; i <= kBumpSamples; ++i)
            keys.push_back(GreyKey(metrics.GetPointAtParam(double(i) / kBumpSamples)));
    }
    return C3DGradient(std::move(keys));
}

O2DDblCurve CGradientComponentHelper::MakeBumpCurve(const C3DGradient& gradient)
{
    O2DDblCurve curve;
    const std::vector<C3DGradient::Key>& keys = gradient.GetKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const O2DDblPoint p(keys[i].pos, gradient.HeightAt(keys[i].pos));
        if (i == 0)
            curve.StartCurve(p);
        else
            curve.AddLine(p);
    }
    // A single key gets a second point at position 1, because MakeBumpGradient treats fewer than
    // two points as no curve.
    if (keys.size() == 1)
        curve.AddLine(O2DDblPoint(1.0, gradient.HeightAt(1.0)));
    return curve;
}
