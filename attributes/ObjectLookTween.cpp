/*
 * Builds the look partway between two others, part by part. Tween starts from an empty look, lays
 * in the parts only one side has, then works through the parts both have: the helpers make new
 * fills, lines and effects, while alphas and shades go through the interpolater as plain numbers.
 * Neither source look is changed.
 */
#include "attributes/ObjectLook.h"
#include "attributes/ThreeDBlock.h"

#include "platform/common/OCInterpolater.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/LineStyle.h"
#include "platform/raster/LayerEffects.h"

namespace {

using OrvexGDI::CFill;
using OrvexGDI::CLineStyle;

// A null result means "no fill", not "no part": the setter it is handed to still marks the part as
// present.
std::shared_ptr<const CFill> tweenFill(const CFill* a, const CFill* b, const OCInterpolater& interp)
{
    if (a && b)
        return std::shared_ptr<const CFill>(a->MakeTween(*b, interp));
    // One side paints nothing: the other side's fill until halfway, none after.
    const CFill* nearer = interp.GetPos() < 0.5 ? a : b;
    return CObjectLook::Share(nearer);
}

std::shared_ptr<const CLineStyle> tweenLine(const CLineStyle* a, const CLineStyle* b, const OCInterpolater& interp)
{
    if (a && b)
        return std::shared_ptr<const CLineStyle>(a->MakeTween(*b, interp));
    return CObjectLook::Share(interp.GetPos() < 0.5 ? a : b);
}

std::shared_ptr<const CLayerEffects> tweenEffects(const CLayerEffects* a, const CLayerEffects* b,
                                                  const OCInterpolater& interp)
{
    if (!a && !b)
        return nullptr;
    // SetTween needs a set on both sides, so a default one takes the place of the side that has
    // none.
    const CLayerEffects none;
    auto tween = std::make_shared<CLayerEffects>();
    tween->SetTween(a ? *a : none, b ? *b : none, interp);
    return tween;
}

} // namespace

CObjectLook CObjectLook::Tween(const CObjectLook& a, const CObjectLook& b, const OCInterpolater& interp)
{
    CObjectLook look;
    // The one-sided and shared masks do not overlap, so no later step overwrites an earlier one.
    // With brush fill and shade in a, brush fill and pen alpha in b, only the brush fill is
    // tweened; shade and pen alpha pass through at every position.
    const LookMask both = a.GetParts() & b.GetParts();
    // What only one side has passes through as it is.
    look.TakeFrom(a, a.GetParts() & ~both);
    look.TakeFrom(b, b.GetParts() & ~both);
    // The tests ask for presence on both sides, not for a non-null pointer. A newly added kind of
    // part needs its own step here, or it drops out whenever both looks have it.
    if (both & LookPart::BrushFill)
        look.SetBrushFill(tweenFill(a.GetBrushFill(), b.GetBrushFill(), interp));
    if (both & LookPart::PenFill)
        look.SetPenFill(tweenFill(a.GetPenFill(), b.GetPenFill(), interp));
    if (both & LookPart::Transparency)
        look.SetTransparency(tweenFill(a.GetTransparency(), b.GetTransparency(), interp));
    // The masks are joined, so an attribute carried by either side is carried by the result: 1 and
    // 2 give 3, and -1 on either side gives -1.
    if (both & LookPart::LineStyle)
        look.SetLineStyle(tweenLine(a.GetLineStyle(), b.GetLineStyle(), interp), a.GetLineMask() | b.GetLineMask());
    // Both flags stay a's right up to position 1; only the effects themselves move.
    if (both & LookPart::LayerEffects)
        look.SetLayerEffects(tweenEffects(a.GetLayerEffects(), b.GetLayerEffects(), interp),
                             a.GetEffectsScaleWithObject(), a.GetEffectsApplyToText());
    if (both & LookPart::PenAlpha)
        look.SetPenAlpha(interp.Between(a.GetPenAlpha(), b.GetPenAlpha()));
    if (both & LookPart::BrushAlpha)
        look.SetBrushAlpha(interp.Between(a.GetBrushAlpha(), b.GetBrushAlpha()));
    if (both & LookPart::PenShade)
        look.SetPenShade(interp.Between(a.GetPenShade(), b.GetPenShade()));
    if (both & LookPart::BrushShade)
        look.SetBrushShade(interp.Between(a.GetBrushShade(), b.GetBrushShade()));
    if (both & LookPart::Shade)
        look.SetShade(interp.Between(a.GetShade(), b.GetShade()));
    // A solid turns, deepens and relights between the two; where one side is flat it grows from nothing.
    if ((both & LookPart::ThreeD) && (a.GetThreeD() || b.GetThreeD()))
        look.SetThreeD(true, std::make_shared<const CPropertySubtree>(ThreeDBlock::Tween(
                                 a.GetThreeD(), a.GetThreeDParameters(), b.GetThreeD(), b.GetThreeDParameters(),
                                 interp.GetPos())));
    else
        look.TakeFrom(a, both & LookMask(LookPart::ThreeD));
    // Blend modes and text style: the start's.
    look.TakeFrom(a, both & (LookMask(LookPart::PenBlendMode) | LookPart::BrushBlendMode | LookPart::TextStyle));
    return look;
}
