// CBaseDo's look: the read and the application of a whole look, and the named setters, each one part of it.
#include "objects/BaseDo.h"

#include "attributes/ObjectLook.h"
#include "attributes/PropertySubtree.h"
#include "objects/Do3dBaseEffects.h"
#include "objects/DoFX.h"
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

CObjectLook CBaseDo::GetLook(LookMask mask, LookFlags)
{
    CObjectLook look;
    if (mask.testFlag(LookPart::LayerEffects))
        look.SetLayerEffects(CObjectLook::Share(m_effects->GetLayerEffects()), m_effects->GetScaleWithObjectValue(),
                             m_effects->GetApplyToText());
    const CDo3dBaseEffects* threeD = Get3dEffects();
    if (mask.testFlag(LookPart::ThreeD) && threeD)
        look.SetThreeD(threeD->IsEnabled(), std::make_shared<const CPropertySubtree>(threeD->GetParameters()));
    return look;
}

void CBaseDo::ApplyLook(const CObjectLook& look, LookMask mask, LookFlags)
{
    const LookMask parts = look.GetParts() & mask;
    if (parts.testFlag(LookPart::LayerEffects)) {
        m_effects->Assign(look.GetLayerEffects(), look.GetEffectsScaleWithObject(), look.GetEffectsApplyToText());
        InvalidateCachedGeometry();
    }
    CDo3dBaseEffects* threeD = Get3dEffects();
    if (parts.testFlag(LookPart::ThreeD) && threeD) {
        threeD->Enable(look.GetThreeD());
        // A look without parameters switches the effect and keeps the object's own.
        if (const CPropertySubtree* parameters = look.GetThreeDParameters())
            threeD->SetParameters(*parameters);
        InvalidateCachedGeometry();
    }
}

// ---- The named parts ----

bool CBaseDo::SetLineStyle(const CLineStyle* style, unsigned mask)
{
    if (OC_VERIFY(style)) {
        CObjectLook look;
        look.SetLineStyle(CObjectLook::Borrow(style), static_cast<int>(mask));
        ApplyLook(look, LookPart::LineStyle);
    }
    const CLineStyle* line = std::as_const(*this).GetLineStyle();
    return !line || line->IsNone();
}

void CBaseDo::ApplyLineStyle(const CLineStyle* style)
{
    SetLineStyle(style, static_cast<unsigned>(CLineStyle::MaskAll));
}

void CBaseDo::SetPenFill(const CFill* fill)
{
    CObjectLook look;
    look.SetPenFill(CObjectLook::Borrow(fill));
    ApplyLook(look, LookPart::PenFill);
}

void CBaseDo::SetBrushFill(const CFill* fill, bool toText, bool selectionOnly)
{
    CObjectLook look;
    look.SetBrushFill(CObjectLook::Borrow(fill));
    ApplyLook(look, LookPart::BrushFill, BrushFlags(toText, selectionOnly));
}

void CBaseDo::SetTransparency(const CFill* transparency)
{
    CObjectLook look;
    look.SetTransparency(CObjectLook::Borrow(transparency));
    ApplyLook(look, LookPart::Transparency);
}

void CBaseDo::SetBrushBlendMode(int mode, bool toText, bool selectionOnly)
{
    CObjectLook look;
    look.SetBrushBlendMode(mode);
    ApplyLook(look, LookPart::BrushBlendMode, BrushFlags(toText, selectionOnly));
}

void CBaseDo::SetPenBlendMode(int mode)
{
    CObjectLook look;
    look.SetPenBlendMode(mode);
    ApplyLook(look, LookPart::PenBlendMode);
}

void CBaseDo::SetPenAlpha(int alpha)
{
    CObjectLook look;
    look.SetPenAlpha(alpha);
    ApplyLook(look, LookPart::PenAlpha);
}

void CBaseDo::SetBrushAlpha(int alpha, bool toText, bool selectionOnly)
{
    CObjectLook look;
    look.SetBrushAlpha(alpha);
    ApplyLook(look, LookPart::BrushAlpha, BrushFlags(toText, selectionOnly));
}

void CBaseDo::SetShade(int shade)
{
    CObjectLook look;
    look.SetShade(shade);
    ApplyLook(look, LookPart::Shade);
}

void CBaseDo::SetBrushShade(int shade, bool toText, bool selectionOnly)
{
    CObjectLook look;
    look.SetBrushShade(shade);
    ApplyLook(look, LookPart::BrushShade, BrushFlags(toText, selectionOnly));
}

void CBaseDo::SetPenShade(int shade)
{
    CObjectLook look;
    look.SetPenShade(shade);
    ApplyLook(look, LookPart::PenShade);
}

void CBaseDo::ApplyTextStyle(const CTextStyle* style, unsigned flags)
{
    CObjectLook look;
    look.SetTextStyle(CObjectLook::Borrow(style), flags);
    ApplyLook(look, LookPart::TextStyle);
}

CLayerEffects* CBaseDo::GetLayerEffects()
{
    m_effects->EnsureLayerEffects();
    return m_effects->GetLayerEffects();
}

const CLayerEffects* CBaseDo::GetLayerEffects() const { return m_effects->GetLayerEffects(); }

void CBaseDo::SetLayerEffects(const CDoFX& settings)
{
    CObjectLook look;
    look.SetLayerEffects(CObjectLook::Borrow(settings.GetLayerEffects()), settings.GetScaleWithObjectValue(),
                         settings.GetApplyToText());
    ApplyLook(look, LookPart::LayerEffects);
}

void CBaseDo::SetLayerEffect(const CLayerEffect& effect)
{
    m_effects->SetEffect(effect);
    InvalidateCachedGeometry();
}

void CBaseDo::SetEffectsScaleWithObject(bool on) { m_effects->SetScaleWithObject(on); }

void CBaseDo::Set3dEffectsEnabled(bool on)
{
    CObjectLook look;
    look.SetThreeD(on, nullptr);
    ApplyLook(look, LookPart::ThreeD);
}
