#include "styles/GradientComponentHelper.h"

#include "platform/gdi/FillLinear.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/raster/LayerEffect.h"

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
