/*
 * Implements a look as a mask of held parts, m_parts, beside one value for each part. Each setter
 * stores its value and raises its bit, so a part can be held with a null value, which is not the
 * same as a part not held. Objects sit behind shared pointers to const: the Copy methods clone a
 * value or reuse an equal one from another look, while TakeFrom passes the same pointers on. Code
 * that changes a held object must therefore work on a clone, as SettleBrushFill does.
 */
#include "attributes/ObjectLook.h"

#include "attributes/PropertySubtree.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/LineStyle.h"
#include "platform/raster/LayerEffects.h"

namespace {

bool LookPaintsNothing(const OrvexGDI::CFill* fill) { return !fill || fill->IsNone(); }

// A null fill and a fill that is none count as the same, since neither paints. Only when both
// paint are their values compared, after the cheaper test for one shared object.
bool LookSameFill(const OrvexGDI::CFill* a, const OrvexGDI::CFill* b)
{
    if (LookPaintsNothing(a) || LookPaintsNothing(b))
        return LookPaintsNothing(a) == LookPaintsNothing(b);
    return a == b || *a == *b;
}

// The mask matters only when both lines are drawn: two absent or none lines are the same under any
// mask, and a drawn line never equals an absent one.
bool LookSameLine(const OrvexGDI::CLineStyle* a, const OrvexGDI::CLineStyle* b, int mask)
{
    const bool aNone = !a || a->IsNone();
    const bool bNone = !b || b->IsNone();
    if (aNone || bNone)
        return aNone == bNone;
    return a == b || a->IsEqualMasked(*b, mask);
}

bool LookSameEffects(const CLayerEffects* a, const CLayerEffects* b)
{
    // With at least one side null, the pointers are equal only when both are.
    if (!a || !b)
        return a == b;
    // Scale is ignored here, though CopyLayerEffects does compare it before it reuses effects.
    return a == b || a->IsEqualWithoutScale(*b);
}

bool LookSameParameters(const CPropertySubtree* a, const CPropertySubtree* b)
{
    // Null and empty parameters count as the same.
    const bool aEmpty = !a || a->IsEmpty();
    const bool bEmpty = !b || b->IsEmpty();
    if (aEmpty || bEmpty)
        return aEmpty == bEmpty;
    return a == b || *a == *b;
}

// kept when the look holds the part and it equals value exactly, else a new copy of value.
template <class T, class Same>
std::shared_ptr<const T> ReuseOrShare(const T* value, bool held, const std::shared_ptr<const T>& kept, Same same)
{
    // A null value may reuse only a null that the other look really holds, which is why held is
    // passed apart from kept. For a value, kept must exist and be equal; in the remaining cases a
    // new copy is made.
    if (held && (value ? kept && same(*value, *kept) : !kept))
        return kept;
    return CObjectLook::Share(value);
}

// Stricter than LookSameFill: reuse must give back the very fill that was passed, so a none fill
// does not stand in for null.
bool SameFillExactly(const OrvexGDI::CFill& a, const OrvexGDI::CFill& b) { return a == b; }

} // namespace

std::shared_ptr<const CFill> CObjectLook::Share(const CFill* fill)
{
    // The clone cuts the look off from its source, so later changes to the caller's fill do not
    // show in it. Null stays null.
    return fill ? std::shared_ptr<const CFill>(fill->Clone()) : nullptr;
}

std::shared_ptr<const CObjectLook::CLineStyle> CObjectLook::Share(const CLineStyle* style)
{
    return style ? std::shared_ptr<const CLineStyle>(style->Clone()) : nullptr;
}

std::shared_ptr<const CLayerEffects> CObjectLook::Share(const CLayerEffects* effects)
{
    return effects ? std::make_shared<const CLayerEffects>(*effects) : nullptr;
}

void CObjectLook::SetLineStyle(std::shared_ptr<const CLineStyle> style, int lineMask)
{
    m_lineStyle = std::move(style);
    m_lineMask = lineMask;
    // The bit, not the pointer, says that the look has a line style; a null style is a held value
    // too.
    m_parts |= LookPart::LineStyle;
}

void CObjectLook::CopyLineStyle(const CLineStyle* style, const CObjectLook* reuse)
{
    // A line held under any mask other than -1 is passed over, and the style is copied afresh.
    const bool held = reuse && reuse->Has(LookPart::LineStyle) && reuse->m_lineMask == -1;
    SetLineStyle(ReuseOrShare(style, held, held ? reuse->m_lineStyle : nullptr,
                              [](const CLineStyle& a, const CLineStyle& b) { return a == b; }));
}

void CObjectLook::CopyPenFill(const CFill* fill, const CObjectLook* reuse)
{
    const bool held = reuse && reuse->Has(LookPart::PenFill);
    SetPenFill(ReuseOrShare(fill, held, held ? reuse->m_penFill : nullptr, SameFillExactly));
}

void CObjectLook::CopyBrushFill(const CFill* fill, const CObjectLook* reuse)
{
    const bool held = reuse && reuse->Has(LookPart::BrushFill);
    SetBrushFill(ReuseOrShare(fill, held, held ? reuse->m_brushFill : nullptr, SameFillExactly));
}

void CObjectLook::CopyTransparency(const CFill* transparency, const CObjectLook* reuse)
{
    const bool held = reuse && reuse->Has(LookPart::Transparency);
    SetTransparency(ReuseOrShare(transparency, held, held ? reuse->m_transparency : nullptr, SameFillExactly));
}

void CObjectLook::CopyLayerEffects(const CLayerEffects* effects, int scaleWithObject, bool applyToText,
                                   const CObjectLook* reuse)
{
    const bool held = reuse && reuse->Has(LookPart::LayerEffects);
    // Giving effects back copies their scale too, so only effects at the same scale are alike.
    const auto same = [](const CLayerEffects& a, const CLayerEffects& b) {
        return a.GetScale() == b.GetScale() && a.IsEqualWithoutScale(b);
    };
    SetLayerEffects(ReuseOrShare(effects, held, held ? reuse->m_effects : nullptr, same), scaleWithObject,
                    applyToText);
}

void CObjectLook::CopyThreeD(bool on, const CPropertySubtree& parameters, const CObjectLook* reuse)
{
    // The parameters come by reference and cannot be null, so a look that holds the part with null
    // parameters offers nothing to reuse. The on switch comes from the argument even when the
    // parameters are shared.
    const CPropertySubtree* kept = reuse && reuse->Has(LookPart::ThreeD) ? reuse->m_threeDParameters.get() : nullptr;
    if (kept && *kept == parameters)
        SetThreeD(on, reuse->m_threeDParameters);
    else
        SetThreeD(on, std::make_shared<const CPropertySubtree>(parameters));
}

void CObjectLook::SetPenFill(std::shared_ptr<const CFill> fill)
{
    m_penFill = std::move(fill);
    m_parts |= LookPart::PenFill;
}

void CObjectLook::SetBrushFill(std::shared_ptr<const CFill> fill)
{
    m_brushFill = std::move(fill);
    m_parts |= LookPart::BrushFill;
}

void CObjectLook::SetTransparency(std::shared_ptr<const CFill> transparency)
{
    m_transparency = std::move(transparency);
    m_parts |= LookPart::Transparency;
}

void CObjectLook::SetPenBlendMode(int mode)
{
    m_penBlendMode = mode;
    m_parts |= LookPart::PenBlendMode;
}

void CObjectLook::SetBrushBlendMode(int mode)
{
    m_brushBlendMode = mode;
    m_parts |= LookPart::BrushBlendMode;
}

void CObjectLook::SetPenAlpha(int alpha)
{
    m_penAlpha = alpha;
    m_parts |= LookPart::PenAlpha;
}

void CObjectLook::SetBrushAlpha(int alpha)
{
    m_brushAlpha = alpha;
    m_parts |= LookPart::BrushAlpha;
}

void CObjectLook::SetPenShade(int shade)
{
    m_penShade = shade;
    m_parts |= LookPart::PenShade;
}

void CObjectLook::SetBrushShade(int shade)
{
    m_brushShade = shade;
    m_parts |= LookPart::BrushShade;
}

void CObjectLook::SetShade(int shade)
{
    m_shade = shade;
    m_parts |= LookPart::Shade;
}

void CObjectLook::SetLayerEffects(std::shared_ptr<const CLayerEffects> effects, int scaleWithObject, bool applyToText)
{
    m_effects = std::move(effects);
    m_effectsScale = scaleWithObject;
    m_effectsToText = applyToText;
    m_parts |= LookPart::LayerEffects;
}

void CObjectLook::SetThreeD(bool on, std::shared_ptr<const CPropertySubtree> parameters)
{
    m_threeD = on;
    m_threeDParameters = std::move(parameters);
    m_parts |= LookPart::ThreeD;
}

void CObjectLook::SetTextStyle(std::shared_ptr<const CTextStyle> style, unsigned flags)
{
    m_textStyle = std::move(style);
    m_textStyleFlags = flags;
    m_parts |= LookPart::TextStyle;
}

void CObjectLook::Keep(LookMask mask)
{
    // Building a fresh look and moving it over this one also drops the values outside the mask and
    // their shared pointers, where clearing bits alone would keep them alive.
    CObjectLook kept;
    kept.TakeFrom(*this, mask);
    *this = std::move(kept);
}

// Works the separately held brush settings into the brush fill itself. Their bits and values stay
// in the look afterwards, so it still reports them as held.
void CObjectLook::SettleBrushFill(LookMask mask)
{
    const LookMask parts = m_parts & mask;
    const LookMask settings = parts & (LookPart::BrushBlendMode | LookPart::BrushAlpha | LookPart::Shade |
                                       LookPart::BrushShade);
    // Without a held, non-null fill in the mask, or without a setting to apply, the fill keeps its
    // shared object.
    if (!parts.testFlag(LookPart::BrushFill) || !m_brushFill || !settings)
        return;
    // Other looks may point to the same fill through TakeFrom or a Copy method, so the changes go
    // to a clone.
    std::shared_ptr<CFill> settled(m_brushFill->Clone());
    if (settings.testFlag(LookPart::BrushBlendMode))
        settled->SetBlendMode(m_brushBlendMode);
    // Only the low byte reaches the fill: 255 stays 255, while 300 becomes 44.
    if (settings.testFlag(LookPart::BrushAlpha))
        settled->SetAlpha(static_cast<BYTE>(m_brushAlpha & 0xFF));
    if (settings.testFlag(LookPart::Shade))
        settled->SetShade(m_shade);
    // Applied after the shade of the whole object, so the brush's own shade has the last word.
    if (settings.testFlag(LookPart::BrushShade))
        settled->SetShade(m_brushShade);
    m_brushFill = std::move(settled);
}

void CObjectLook::TakeFrom(const CObjectLook& other, LookMask mask)
{
    // Only parts that other holds and the mask names are taken; the rest of this look stays. If
    // other holds 0x1001 (brush fill and pen alpha) and the mask is kPaintParts, 0x1B, the result
    // is 0x1 and just the brush fill comes over. A held null is taken as well and replaces a value
    // here.
    const LookMask parts = other.m_parts & mask;
    if (parts.testFlag(LookPart::LineStyle))
        SetLineStyle(other.m_lineStyle, other.m_lineMask);
    if (parts.testFlag(LookPart::PenFill))
        SetPenFill(other.m_penFill);
    if (parts.testFlag(LookPart::BrushFill))
        SetBrushFill(other.m_brushFill);
    if (parts.testFlag(LookPart::Transparency))
        SetTransparency(other.m_transparency);
    if (parts.testFlag(LookPart::PenBlendMode))
        SetPenBlendMode(other.m_penBlendMode);
    if (parts.testFlag(LookPart::BrushBlendMode))
        SetBrushBlendMode(other.m_brushBlendMode);
    if (parts.testFlag(LookPart::PenAlpha))
        SetPenAlpha(other.m_penAlpha);
    if (parts.testFlag(LookPart::BrushAlpha))
        SetBrushAlpha(other.m_brushAlpha);
    if (parts.testFlag(LookPart::PenShade))
        SetPenShade(other.m_penShade);
    if (parts.testFlag(LookPart::BrushShade))
        SetBrushShade(other.m_brushShade);
    if (parts.testFlag(LookPart::Shade))
        SetShade(other.m_shade);
    if (parts.testFlag(LookPart::LayerEffects))
        SetLayerEffects(other.m_effects, other.m_effectsScale, other.m_effectsToText);
    if (parts.testFlag(LookPart::ThreeD))
        SetThreeD(other.m_threeD, other.m_threeDParameters);
    if (parts.testFlag(LookPart::TextStyle))
        SetTextStyle(other.m_textStyle, other.m_textStyleFlags);
}

bool CObjectLook::IsEqual(const CObjectLook& other, LookMask mask) const
{
    // Holding a part with null differs from not holding it. Looks with parts 0x3 and 0x1 are
    // unequal under mask 0x3, but under mask 0x1 they go on to the comparison of brush fills.
    if ((m_parts & mask) != (other.m_parts & mask))
        return false;
    const LookMask parts = m_parts & mask;
    // The second argument is worked out before the call, even for a part that neither look holds,
    // so the comparison helpers have to accept null. The result then counts only for held parts.
    const auto differs = [&](LookPart part, bool same) { return parts.testFlag(part) && !same; };
    // The line masks must agree first, so either look's mask can serve for the comparison. Text
    // styles are compared by pointer: two separate objects with the same content make the looks
    // unequal.
    return !differs(LookPart::LineStyle, m_lineMask == other.m_lineMask &&
                                             LookSameLine(m_lineStyle.get(), other.m_lineStyle.get(), m_lineMask)) &&
           !differs(LookPart::PenFill, LookSameFill(m_penFill.get(), other.m_penFill.get())) &&
           !differs(LookPart::BrushFill, LookSameFill(m_brushFill.get(), other.m_brushFill.get())) &&
           !differs(LookPart::Transparency, LookSameFill(m_transparency.get(), other.m_transparency.get())) &&
           !differs(LookPart::PenBlendMode, m_penBlendMode == other.m_penBlendMode) &&
           !differs(LookPart::BrushBlendMode, m_brushBlendMode == other.m_brushBlendMode) &&
           !differs(LookPart::PenAlpha, m_penAlpha == other.m_penAlpha) &&
           !differs(LookPart::BrushAlpha, m_brushAlpha == other.m_brushAlpha) &&
           !differs(LookPart::PenShade, m_penShade == other.m_penShade) &&
           !differs(LookPart::BrushShade, m_brushShade == other.m_brushShade) &&
           !differs(LookPart::Shade, m_shade == other.m_shade) &&
           !differs(LookPart::LayerEffects, m_effectsScale == other.m_effectsScale &&
                                                m_effectsToText == other.m_effectsToText &&
                                                LookSameEffects(m_effects.get(), other.m_effects.get())) &&
           !differs(LookPart::ThreeD, m_threeD == other.m_threeD && LookSameParameters(m_threeDParameters.get(),
                                                                                   other.m_threeDParameters.get())) &&
           !differs(LookPart::TextStyle,
                    m_textStyle == other.m_textStyle && m_textStyleFlags == other.m_textStyleFlags);
}
