#include "styles/GradientComponentHelper.h"

#include "platform/gdi/FillLinear.h"
#include "platform/gdi/MonoColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/raster/LayerEffect.h"
#include "platform/raster/Texture3D.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

int RampPos(double pos) { return int(std::lround(std::clamp(pos, 0.0, 1.0) * CColourIntPair::kMaxPos)); }

// A 3D gradient's colours (colour set) or alphas as grey levels.
ColourIntPairs RampOf(const C3DGradient& gradient, bool colour)
{
    ColourIntPairs ramp;
    for (const C3DGradient::Key& key : gradient.GetKeys()) {
        const std::uint32_t argb = key.argb;
        if (colour)
            ramp.Add(OrvexGDI::CRGBColour(RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF)), RampPos(key.pos));
        else
            ramp.Add(OrvexGDI::CMonoColour(BYTE(argb >> 24)), RampPos(key.pos));
    }
    return ramp;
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
