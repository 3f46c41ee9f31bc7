#include "commandtargets/LinesCt.h"

#include "commands/CmdSetLineStyle.h"
#include "controls/AttributeNotify.h"
#include "document/ObjectDefaults.h"
#include "document/Selection.h"
#include "objects/BaseDo.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/kernel/Verify.h"
#include "tools/BaseMt.h"
#include "tools/PaintbrushMt.h"
#include "view/ui/VantilView.h"

#include <memory>

BEGIN_MESSAGE_MAP(CLinesCT, CBaseCt)
    ON_NOTIFY(kLineNotifyApplyStyle, kAttributeNotifyId, &CLinesCT::OnApplyStyle)
    ON_NOTIFY(kAttributeNotifyLineWidth, kAttributeNotifyId, &CLinesCT::OnLineWidth)
    ON_NOTIFY(kLineNotifyBehindFill, kAttributeNotifyId, &CLinesCT::OnToggleBehindFill)
    ON_NOTIFY(kLineNotifyScaleWithObject, kAttributeNotifyId, &CLinesCT::OnToggleScaleWithObject)
    ON_NOTIFY(kLineNotifySwitchEdgeSide, kAttributeNotifyId, &CLinesCT::OnSwitchEdgeSide)
END_MESSAGE_MAP()

bool CLinesCT::brushToolCurrent() const
{
    const CVantilView* view = GetView();
    return view && dynamic_cast<const CPaintbrushMt*>(AsBaseMt(view->GetMouseTool())) != nullptr;
}

const OrvexGDI::CLineStyle* CLinesCT::GetCurrentLineStyle() const
{
    if (const CSelection* selection = GetSelection(); selection && !selection->IsEmpty())
        return selection->GetObjects().front()->GetLineStyle();
    const CObjectDefaults* defaults = GetView() ? GetObjectDefaults() : nullptr;
    if (!defaults)
        return nullptr;
    if (brushToolCurrent())
        return defaults->GetLineStyleStroke();
    return defaults->GetLineStyle(0);
}

bool CLinesCT::ApplyLineStyle(const OrvexGDI::CLineStyle* style, unsigned mask)
{
    if (!style)
        return false;
    if (const CSelection* selection = GetSelection(); selection && !selection->IsEmpty()) {
        DoCommand(MakePtr<CCmdSetLineStyle>(*style, mask));
        return true;
    }
    CObjectDefaults* defaults = GetView() ? GetObjectDefaults() : nullptr;
    if (!defaults)
        return false;
    if (brushToolCurrent())
        defaults->SetLineStyleStroke(*style, static_cast<int>(mask));
    else
        defaults->SetAllLineStyles(*style, static_cast<int>(mask));
    return true;
}

void CLinesCT::OnApplyStyle(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const CLineNotifyStyle*>(header);
    if (!OC_VERIFY(record))
        return;
    if (record->style) {
        ApplyLineStyle(record->style, record->mask);
        return;
    }
    // No style: the current one again, whatever it is; nothing when there is none.
    const OrvexGDI::CLineStyle* current = GetCurrentLineStyle();
    if (!current)
        return;
    const std::unique_ptr<OrvexGDI::CLineStyle> again = current->Clone();
    ApplyLineStyle(again.get(), record->mask);
}

void CLinesCT::OnLineWidth(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const CAttributeNotifyInt*>(header);
    if (!OC_VERIFY(record))
        return;
    // No width (or a negative one) takes the line away.
    if (record->value > 0) {
        const OrvexGDI::CLineStyleSolid width(record->value);
        ApplyLineStyle(&width, OrvexGDI::CLineStyle::MaskWidth);
    } else {
        const OrvexGDI::CLineStyleNone none;
        ApplyLineStyle(&none, OrvexGDI::CLineStyle::MaskKind);
    }
}

void CLinesCT::toggleFlag(unsigned mask)
{
    const OrvexGDI::CLineStyle* current = GetCurrentLineStyle();
    if (!OC_VERIFY(current))
        return;
    OrvexGDI::CLineStyleSolid toggled(current->GetWidth());
    if (mask == OrvexGDI::CLineStyle::MaskBehindFill)
        toggled.SetBehindFill(!current->IsBehindFill());
    else
        toggled.SetScaleWithObject(!current->IsScaleWithObject());
    ApplyLineStyle(&toggled, mask);
}

void CLinesCT::OnToggleBehindFill(NMHDR*, LRESULT*)
{
    toggleFlag(OrvexGDI::CLineStyle::MaskBehindFill);
}

void CLinesCT::OnToggleScaleWithObject(NMHDR*, LRESULT*)
{
    toggleFlag(OrvexGDI::CLineStyle::MaskScaleWithObject);
}

void CLinesCT::OnSwitchEdgeSide(NMHDR*, LRESULT*)
{
    const auto* stroke = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(GetCurrentLineStyle());
    if (!OC_VERIFY(stroke))
        return;
    // An inner edge goes outside; an outer edge inside; a stroke on both sides becomes an outer edge.
    std::unique_ptr<OrvexGDI::CLineStyle> switched = stroke->Clone();
    switched->SetEdgeSide(stroke->IsAlignOuter() ? OrvexGDI::CLineStyle::EdgeInner : OrvexGDI::CLineStyle::EdgeOuter);
    ApplyLineStyle(switched.get(), OrvexGDI::CLineStyle::MaskEdgeSide);
}
