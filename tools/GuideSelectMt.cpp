/*
 * Fades a selected guide from the bar's opacity field and keeps the field and the colour buttons
 * in step with it. A notice of the field is turned into a percentage and handed to ChangeOpacity,
 * which goes to the guide through the virtual methods of the derived tool. Tracking steps change
 * the guide directly and keep its first fill in m_savedFill; the final step puts that fill back
 * before it runs the command, so the order of the two matters. In the other direction,
 * OnUpdateOpacity reads the guide's alpha and writes it into the field.
 */
#include "tools/GuideSelectMt.h"

#include "commands/CmdDesignObjectFill.h"
#include "controls/XtpColourPopupButton.h"
#include "document/BroadcastCodes.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/FilledDo.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/uicore/CmdUI.h"
#include "render/ViewRedrawHint.h"
#include "tools/CompositionGuideMt.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <cmath>

namespace {

BYTE guideAlphaOfPercent(double percent)
{
    // The fraction of a percent is dropped before scaling: 33.9 counts as 33 and gives 84, while
    // 50 gives 127.5, rounded to 128. The clamp keeps the cast to BYTE from wrapping: 120 percent
    // would be 306 and becomes 255.
    const int p = static_cast<int>(std::trunc(percent));
    return static_cast<BYTE>(std::clamp(static_cast<int>(std::lround(p * 255.0 / 100.0)), 0, 255));
}

void guideRedraw(CVantilDoc& document, int flags)
{
    CViewRedrawHint hint(flags);
    document.BroadcastHint(Broadcast::Redraw, &hint);
}

} // namespace

BEGIN_MESSAGE_MAP(CGuideSelectMt, CSelectMt)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CGuideSelectMt::kOpacityField, &CGuideSelectMt::OnOpacityNotify)
    ON_NOTIFY(0, CGuideSelectMt::kOpacityField, &CGuideSelectMt::OnOpacityNotify)
    ON_UPDATE_COMMAND_UI(CGuideSelectMt::kOpacityField, &CGuideSelectMt::OnUpdateOpacity)
    ON_COMMAND(CGuideSelectMt::kResetCommand, &CGuideSelectMt::ResetGuide)
END_MESSAGE_MAP()

CGuideSelectMt::CGuideSelectMt() = default;
// Defined here because the header only forward-declares CFill, and the unique_ptr needs the
// complete type to delete it.
CGuideSelectMt::~CGuideSelectMt() = default;

void CGuideSelectMt::RenderSelectionOutlines(OrvexGDI::CAlphaBitmapRC* context, bool skipLarge)
{
    if (GetDragKind() != DragKind::None)
        CSelectMt::RenderSelectionOutlines(context, skipLarge);
}

void CGuideSelectMt::ChangeOpacity(double percent, bool tracking)
{
    CFilledDo* guide = SelectedGuide();
    if (!guide)
        return;
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!OC_VERIFY(document && selection))
        return;
    // Taken on the first tracking step alone: later steps find it set, so it keeps the look from
    // before the whole drag and not the one the last step left.
    if (tracking && !m_savedFill) {
        const OrvexGDI::CFill* current = OpacityFill(*guide);
        m_savedFill = current ? current->Clone() : nullptr;
    }
    guideRedraw(*document, CViewRedrawHint::kStopRender);
    document->BroadcastHint(Broadcast::ObjectsEditing, selection);
    const BYTE alpha = guideAlphaOfPercent(percent);
    if (tracking) {
        // Each step fades a clone of the current fill. Alpha is set outright and not multiplied,
        // so repeated steps do not add up.
        if (const OrvexGDI::CFill* current = OpacityFill(*guide)) {
            std::unique_ptr<OrvexGDI::CFill> faded = current->Clone();
            faded->SetAlpha(alpha);
            ApplyOpacity(*guide, *faded);
        }
        document->BroadcastHint(Broadcast::ObjectsEdited, selection);
        guideRedraw(*document, CViewRedrawHint::kRedrawWaiting);
        return;
    }
    document->BroadcastHint(Broadcast::ObjectsEdited, selection);
    // The final step puts the fill from before the slider moved back, then records the change from there.
    if (!m_savedFill) {
        // A value set without tracking steps before it has no saved fill yet, so the current one
        // serves as the starting point.
        const OrvexGDI::CFill* current = OpacityFill(*guide);
        m_savedFill = current ? current->Clone() : nullptr;
    }
    if (!OC_VERIFY(m_savedFill))
        return;
    // Must come before the command: otherwise the command would start from the last tracked
    // opacity, and undo would return to that instead of the fill before the drag.
    ApplyOpacity(*guide, *m_savedFill);
    // Moving the fill out also empties m_savedFill, so that the next drag saves a fresh one.
    std::unique_ptr<OrvexGDI::CFill> fill = std::move(m_savedFill);
    fill->SetAlpha(alpha);
    document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdDesignObjectFill>(OpacityText(), *fill, true, -1)));
    selection->MarkChanged(false);
    guideRedraw(*document, CViewRedrawHint::kRedrawWaiting);
}

int CGuideSelectMt::GetShownAlpha() const
{
    CFilledDo* guide = SelectedGuide();
    const OrvexGDI::CFill* fill = guide ? OpacityFill(*guide) : nullptr;
    // No guide, no fill and a fill that is not solid all show as fully opaque.
    return fill && fill->IsSolid() ? fill->GetAlpha() : 255;
}

void CGuideSelectMt::ResetGuide()
{
    CVantilView* view = GetView();
    // The reset belongs to the guide's own tool, found by its class name; without a view or a tool
    // of that type nothing happens.
    auto* tool = view ? dynamic_cast<CCompositionGuideMt*>(view->FindTool(GuideToolClass())) : nullptr;
    if (tool)
        tool->ResetObject();
}

void CGuideSelectMt::OnOpacityNotify(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    auto* edit = record ? dynamic_cast<CXTPUnitEdit*>(record->pControl) : nullptr;
    OCUnit value;
    if (!edit || !edit->GetUnitCtrl() || !edit->GetUnitCtrl()->GetValue(value))
        return;
    // Any other code counts as the final step. The value is read in the field's output unit, the
    // same one OnUpdateOpacity writes it in.
    const bool tracking = header->code == CXTPUnitEdit::kNotifyTracking;
    ChangeOpacity(value.GetValue(edit->GetOutputUnit().type), tracking);
}

void CGuideSelectMt::OnUpdateOpacity(CCmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    const CSelection* selection = GetSelection();
    cmdUI->Enable(selection && selection->GetCount() == 1 ? TRUE : FALSE);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(cmdUI));
    if (!edit)
        return;
    // The exact fraction is shown: alpha 128 gives about 50.196, not 50.
    const double percent = GetShownAlpha() * 100.0 / 255.0;
    // With the keyboard still in the field after Enter, a reset or undo must show too; only what the user is
    // typing or stepping is left alone, and an unchanged value is not set again (that would move the caret).
    if (edit->HasFocus()) {
        // The comparison allows a tiny difference because both sides are floating-point results.
        OCUnit shown;
        const bool same = edit->GetUnitCtrl() && edit->GetUnitCtrl()->GetValue(shown)
                          && std::abs(shown.GetValue(edit->GetOutputUnit().type) - percent) < 1e-9;
        if (same || edit->HasPendingEdit())
            return;
    }
    edit->SetValue(OCUnit(percent, edit->GetOutputUnit()), true);
}

void CGuideSelectMt::ShowColour(CCmdUI* cmdUI, const OrvexGDI::CFill* fill)
{
    auto* button = cmdUI ? dynamic_cast<XtpColourPopupButton*>(CXTPControl::FromUI(cmdUI)) : nullptr;
    if (!button)
        return;
    // A fill of another type, such as a gradient, fails the cast and is treated like no fill.
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(fill);
    const auto* shown = dynamic_cast<const OrvexGDI::CFillSolid*>(button->GetFill());
    if (!solid) {
        if (button->GetFill())
            button->SetFill(nullptr);
        return;
    }
    // Colours are compared without alpha, so fading the guide does not set the button again.
    if (shown && shown->GetColour().GetRGB() == solid->GetColour().GetRGB())
        return;
    const OrvexGDI::CFillSolid opaque(solid->GetColour().GetRGB(), QString());
    button->SetFill(&opaque);
}

const OrvexGDI::CFill* CGuideSelectMt::NotifiedFill(NMHDR* header)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    const auto* button = record ? dynamic_cast<const XtpColourPopupButton*>(record->pControl) : nullptr;
    return button ? dynamic_cast<const OrvexGDI::CFillSolid*>(button->GetFill()) : nullptr;
}
