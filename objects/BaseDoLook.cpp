// CBaseDo's look: the read and the application of a whole look, and the named setters, each one part of it.
#include "objects/BaseDo.h"

#include "attributes/ObjectLook.h"
#include "attributes/PropertySubtree.h"
#include "objects/Do3dBaseEffects.h"
#include "objects/DoFX.h"
#include "platform/common/OCChangeStamp.h"
#include "platform/gdi/LineStyle.h"
#include "platform/kernel/Verify.h"

#include <utility>

namespace {

LookFlags BrushFlags(bool toText, bool selectionOnly)
{
    LookFlags flags;
    flags.setFlag(LookFlag::ToText, toText);
    flags.setFlag(LookFlag::SelectionOnly, selectionOnly);
    return flags;
}

} // namespace

// Reports layer effects and 3-D alone; any other bit in the mask adds nothing to the look, and the
// flags are not read.
CObjectLook CBaseDo::GetLook(LookMask mask, LookFlags, const CObjectLook* reuse)
{
    CObjectLook look;
    if (mask.testFlag(LookPart::LayerEffects))
        look.CopyLayerEffects(m_effects->GetLayerEffects(), m_effects->GetScaleWithObjectValue(),
                              m_effects->GetApplyToText(), reuse);
    // An object may have no 3-D effects at all, in which case the part is left out even when the
    // mask asks for it.
    const CDo3dBaseEffects* threeD = Get3dEffects();
    if (mask.testFlag(LookPart::ThreeD) && threeD)
        look.CopyThreeD(threeD->IsEnabled(), threeD->GetParameters(), reuse);
    return look;
}

// Every named setter that goes through ApplyOnePart ends in this signature. This body acts on
// LayerEffects and ThreeD; for any other part it bumps the stamp and does nothing more.
void CBaseDo::ApplyLook(const CObjectLook& look, LookMask mask, LookFlags)
{
    OCChangeStamp::Bump();
    // A part is applied only if the look carries it and the caller asks for it: a look with
    // LayerEffects and ThreeD under a mask of ThreeD changes the 3-D effect and leaves the layer
    // effects as they are.
    const LookMask parts = look.GetParts() & mask;
    bool outlineChanged = false;
    if (parts.testFlag(LookPart::LayerEffects)) {
        m_effects->Assign(look.GetLayerEffects(), look.GetEffectsScaleWithObject(), look.GetEffectsApplyToText());
        // Effects count towards the cached bounds, as WithEffectsBounds does in
        // CBorderDo::RecalcBounds, so the cache is stale after this.
        outlineChanged = true;
    }
    CDo3dBaseEffects* threeD = parts.testFlag(LookPart::ThreeD) ? Get3dEffects() : nullptr;
    if (threeD) {
        threeD->Enable(look.GetThreeD());
        // A look without parameters switches the effect and keeps the object's own.
        if (const CPropertySubtree* parameters = look.GetThreeDParameters())
            threeD->SetParameters(*parameters);
        outlineChanged = true;
    }
    // One notice for the whole look, however many of its parts change the outline.
    if (outlineChanged)
        InvalidateCachedGeometry();
}

// ---- The named parts ----
// Each named setter is a look of its one part, applied: one piece of code serves them all.

namespace {

// The setter is a pointer to a CObjectLook member, called on a fresh look so that the look holds
// just this part. The look is a local and ends with this call, so ApplyLook must not keep a
// reference to it.
template <class Setter, class... Values>
void ApplyOnePart(CBaseDo& object, LookPart part, LookFlags flags, Setter set, Values&&... values)
{
    CObjectLook look;
    (look.*set)(std::forward<Values>(values)...);
    object.ApplyLook(look, part, flags);
}

} // namespace

// The result does not say whether the style was accepted. It is true when the object has no line
// afterwards, either no style or one that is none; a null style skips the change but still gets
// this answer for the current line.
bool CBaseDo::SetLineStyle(const CLineStyle* style, unsigned mask)
{
    if (OC_VERIFY(style))
        ApplyOnePart(*this, LookPart::LineStyle, {}, &CObjectLook::SetLineStyle, CObjectLook::Borrow(style),
                     static_cast<int>(mask));
    // The cast selects const access to the style, since this is a read only.
    const CLineStyle* line = std::as_const(*this).GetLineStyle();
    return !line || line->IsNone();
}

void CBaseDo::ApplyLineStyle(const CLineStyle* style)
{
    SetLineStyle(style, static_cast<unsigned>(CLineStyle::MaskAll));
}

void CBaseDo::SetPenFill(const CFill* fill)
{
    ApplyOnePart(*this, LookPart::PenFill, {}, &CObjectLook::SetPenFill, CObjectLook::Borrow(fill));
}

// The two switches travel as flags beside the look, not inside it, so the same look can be applied
// to an object's text or to a selection.
void CBaseDo::SetBrushFill(const CFill* fill, bool toText, bool selectionOnly)
{
    ApplyOnePart(*this, LookPart::BrushFill, BrushFlags(toText, selectionOnly), &CObjectLook::SetBrushFill,
                 CObjectLook::Borrow(fill));
}

void CBaseDo::SetTransparency(const CFill* transparency)
{
    ApplyOnePart(*this, LookPart::Transparency, {}, &CObjectLook::SetTransparency, CObjectLook::Borrow(transparency));
}

void CBaseDo::SetBrushBlendMode(int mode, bool toText, bool selectionOnly)
{
    ApplyOnePart(*this, LookPart::BrushBlendMode, BrushFlags(toText, selectionOnly), &CObjectLook::SetBrushBlendMode,
                 mode);
}

void CBaseDo::SetPenBlendMode(int mode)
{
    ApplyOnePart(*this, LookPart::PenBlendMode, {}, &CObjectLook::SetPenBlendMode, mode);
}

void CBaseDo::SetPenAlpha(int alpha) { ApplyOnePart(*this, LookPart::PenAlpha, {}, &CObjectLook::SetPenAlpha, alpha); }

void CBaseDo::SetBrushAlpha(int alpha, bool toText, bool selectionOnly)
{
    ApplyOnePart(*this, LookPart::BrushAlpha, BrushFlags(toText, selectionOnly), &CObjectLook::SetBrushAlpha, alpha);
}

void CBaseDo::SetShade(int shade) { ApplyOnePart(*this, LookPart::Shade, {}, &CObjectLook::SetShade, shade); }

void CBaseDo::SetBrushShade(int shade, bool toText, bool selectionOnly)
{
    ApplyOnePart(*this, LookPart::BrushShade, BrushFlags(toText, selectionOnly), &CObjectLook::SetBrushShade, shade);
}

void CBaseDo::SetPenShade(int shade) { ApplyOnePart(*this, LookPart::PenShade, {}, &CObjectLook::SetPenShade, shade); }

void CBaseDo::ApplyTextStyle(const CTextStyle* style, unsigned flags)
{
    ApplyOnePart(*this, LookPart::TextStyle, {}, &CObjectLook::SetTextStyle, CObjectLook::Borrow(style), flags);
}

// Runs EnsureLayerEffects before handing out the pointer, so even a read through a non-const
// object may alter m_effects. The const overload just returns what is there.
CLayerEffects* CBaseDo::GetLayerEffects()
{
    m_effects->EnsureLayerEffects();
    return m_effects->GetLayerEffects();
}

const CLayerEffects* CBaseDo::GetLayerEffects() const { return m_effects->GetLayerEffects(); }

// Replaces the effects together with both of their switches in one ApplyLook, which also bumps the
// change stamp and drops the cached geometry.
void CBaseDo::SetLayerEffects(const CDoFX& settings)
{
    ApplyOnePart(*this, LookPart::LayerEffects, {}, &CObjectLook::SetLayerEffects,
                 CObjectLook::Borrow(settings.GetLayerEffects()), settings.GetScaleWithObjectValue(),
                 settings.GetApplyToText());
}

// Writes one effect straight into m_effects without passing through ApplyLook, so it has to drop
// the cached geometry itself.
void CBaseDo::SetLayerEffect(const CLayerEffect& effect)
{
    m_effects->SetEffect(effect);
    InvalidateCachedGeometry();
}

void CBaseDo::SetEffectsScaleWithObject(bool on) { m_effects->SetScaleWithObject(on); }

void CBaseDo::Set3dEffectsEnabled(bool on)
{
    // The null parameters make ApplyLook switch the effect alone, so turning it off and on again
    // keeps the object's 3-D settings.
    ApplyOnePart(*this, LookPart::ThreeD, {}, &CObjectLook::SetThreeD, on, nullptr);
}
