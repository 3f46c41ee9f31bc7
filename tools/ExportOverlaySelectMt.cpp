/*
 * Runs the context bar of a selected export overlay: the message map sends each control's command
 * or notification to a handler that changes the overlay, and update handlers copy the overlay's
 * state back into the controls. Handlers reach the overlay through GetExportOverlay, so a
 * selection of none, several or another object makes the edits do nothing. The edits take
 * different routes: a name is written directly, a switch goes through EditOverlay, a colour goes
 * out as a document command, and a reset is passed to CExportOverlayMt.
 */
#include "tools/ExportOverlaySelectMt.h"

#include "commands/CmdSetExportOverlayColour.h"
#include "controls/XtpColourPopupButton.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/DesignGuideLayer.h"
#include "document/LayersEditHint.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "view/UndoEdit.h"
#include "objects/ExportOverlayDo.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/ui/XTPControlEdit.h"
#include "platform/uicore/CmdUI.h"
#include "tools/ExportOverlayMt.h"
#include "view/ui/VantilView.h"

#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

// The order here is the order of the list given to the bar. The named ids are the ones the message
// map below handles; the bare numbers have no entry in it.
constexpr int kOverlaySelectBar[] = {1092,
                                     0,
                                     33461,
                                     CExportOverlaySelectMt::kNameEdit,
                                     0,
                                     33442,
                                     0,
                                     33498,
                                     CExportOverlaySelectMt::kToggleCropMarks,
                                     CExportOverlaySelectMt::kToggleBorder,
                                     CExportOverlaySelectMt::kToggleThirds,
                                     0,
                                     CExportOverlaySelectMt::kColourButton,
                                     0,
                                     CExportOverlaySelectMt::kResetCommand,
                                     0,
                                     33528};
constexpr int kOverlaySelectHelp = 53;
constexpr unsigned kOverlayColourText = 50082;
constexpr unsigned kOverlayText = 1045;   // "Export Overlay"

// The overlay's name and switches are saved with the project: each change is an undo step, made in place so
// that the overlay stays the object the view and its bar know.
void EditOverlay(CVantilDoc& document, int spread, CExportOverlayDo& overlay, const std::function<void()>& change)
{
    // The lambda captures by reference, the caller's change included, so it must not be kept
    // beyond this call.
    document.DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            auto event = std::make_unique<CUndoEdit>(&document, spread);
            // The overlay is recorded before change() runs, because undo needs the state from
            // before the edit; recorded afterwards, the event would hold the new values.
            event->RecordObject(CPtr<CBaseDo>(&overlay));
            change();
            return event;
        },
        LoadResString(kOverlayText));
}

} // namespace

// A control that edits needs two entries, one for its command or notification and one for its
// update. An id added to the bar without them would neither act nor show the overlay's state
// through this class.
BEGIN_MESSAGE_MAP(CExportOverlaySelectMt, CSelectMt)
    ON_NOTIFY(CXTPControlEdit::kNotifyChanged, CExportOverlaySelectMt::kNameEdit, &CExportOverlaySelectMt::OnNameChanged)
    ON_UPDATE_COMMAND_UI(CExportOverlaySelectMt::kNameEdit, &CExportOverlaySelectMt::OnUpdateName)
    ON_COMMAND(CExportOverlaySelectMt::kToggleCropMarks, &CExportOverlaySelectMt::ToggleCropMarks)
    ON_COMMAND(CExportOverlaySelectMt::kToggleBorder, &CExportOverlaySelectMt::ToggleBorder)
    ON_COMMAND(CExportOverlaySelectMt::kToggleThirds, &CExportOverlaySelectMt::ToggleThirds)
    ON_UPDATE_COMMAND_UI(CExportOverlaySelectMt::kToggleCropMarks, &CExportOverlaySelectMt::OnUpdateCropMarks)
    ON_UPDATE_COMMAND_UI(CExportOverlaySelectMt::kToggleBorder, &CExportOverlaySelectMt::OnUpdateBorder)
    ON_UPDATE_COMMAND_UI(CExportOverlaySelectMt::kToggleThirds, &CExportOverlaySelectMt::OnUpdateThirds)
    ON_NOTIFY(XtpColourPopupButton::kNotifyFillChanged, CExportOverlaySelectMt::kColourButton,
              &CExportOverlaySelectMt::OnColourChanged)
    ON_UPDATE_COMMAND_UI(CExportOverlaySelectMt::kColourButton, &CExportOverlaySelectMt::OnUpdateColour)
    ON_COMMAND(CExportOverlaySelectMt::kResetCommand, &CExportOverlaySelectMt::OnReset)
    ON_UPDATE_COMMAND_UI(CExportOverlaySelectMt::kResetCommand, &CExportOverlaySelectMt::OnUpdateReset)
END_MESSAGE_MAP()

std::vector<int> CExportOverlaySelectMt::BuildContextBarCommands(int* helpTopic) const
{
    if (helpTopic)
        *helpTopic = kOverlaySelectHelp;
    return std::vector<int>(std::begin(kOverlaySelectBar), std::end(kOverlaySelectBar));
}

void CExportOverlaySelectMt::FinishScaleDrag(UINT flags)
{
    // The view is redrawn before the base class ends the drag. The base call stands outside the
    // test, so the drag is finished even without a view.
    if (CVantilView* view = GetView()) {
        view->InvalidateOverlay();
        view->RedrawIfNeeded();
    }
    CSelectMt::FinishScaleDrag(flags);
}

CExportOverlayDo* CExportOverlaySelectMt::GetExportOverlay() const
{
    const CSelection* selection = GetSelection();
    // The count is tested before front(), which must not be called on an empty list. The pointer
    // returned gives no ownership, so callers fetch it afresh each time instead of storing it.
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    return dynamic_cast<CExportOverlayDo*>(selection->GetObjects().front().get());
}

void CExportOverlaySelectMt::RenameOverlay(const QString& name)
{
    CExportOverlayDo* overlay = GetExportOverlay();
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    if (!overlay || !document || !view)
        return;
    overlay->SetNameWithType(name);
    // The name is typed a letter at a time: it is saved with the project, but one undo step a letter would bury
    // the person's real edits.
    document->SetModifiedFlag(true);
    const CPtr<CSpread> spread = view->GetCurrentSpread();
    // Without a spread the new name and the modified flag stand; just the hint is left out, as it
    // needs the spread's design layer.
    if (!spread)
        return;
    const CCmdGroupScope group(document);
    CLayersEditHint hint(CLayersEditHint::kChanged);
    hint.AddLayer(CPtr<CLayer>(spread->GetDesignLayer().get()));
    document->BroadcastHint(Broadcast::LayersEdited, &hint);
}

// The two member pointers let one body serve three switches: with DrawsBorder answering true,
// SetDrawBorder is called with false, and the next call turns it on again.
void CExportOverlaySelectMt::toggle(bool (CExportOverlayDo::*get)() const, void (CExportOverlayDo::*set)(bool))
{
    CExportOverlayDo* overlay = GetExportOverlay();
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    if (!overlay || !view || !document)
        return;
    EditOverlay(*document, view->GetCurrentSpreadIndex(), *overlay, [&] {
        (overlay->*set)(!(overlay->*get)());
        // The cached geometry is discarded and rebuilt inside the edit, so that GetRenderBounds
        // below is read after the rebuild and the queued rectangle fits the overlay with its
        // switch in the new position.
        overlay->InvalidateCachedGeometry();
        overlay->UpdateCachedGeometry();
    });
    view->QueueInvalidRect(view->GetCurrentSpreadIndex(), overlay->GetRenderBounds());
    view->InvalidateOverlay();
    view->RedrawIfNeeded();
}

void CExportOverlaySelectMt::ToggleCropMarks()
{
    // Getter and setter must belong to the same switch; a mixed pair would set one switch to the
    // opposite of another. The same holds for the two methods below.
    toggle(&CExportOverlayDo::DrawsCropMarks, &CExportOverlayDo::SetDrawCropMarks);
}

void CExportOverlaySelectMt::ToggleBorder()
{
    toggle(&CExportOverlayDo::DrawsBorder, &CExportOverlayDo::SetDrawBorder);
}

void CExportOverlaySelectMt::ToggleThirds()
{
    toggle(&CExportOverlayDo::DrawsThirds, &CExportOverlayDo::SetDrawThirds);
}

void CExportOverlaySelectMt::SetOverlayColour(COLORREF colour)
{
    CExportOverlayDo* overlay = GetExportOverlay();
    CVantilDoc* document = GetDocument();
    // The test for an equal colour also ends a round trip: OnUpdateColour gives the button a fill,
    // the button notifies OnColourChanged, and the call that arrives here with the overlay's own
    // colour issues no command.
    if (!overlay || !document || overlay->GetMarkerColour() == colour)
        return;
    document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdSetExportOverlayColour>(kOverlayColourText, colour)));
}

void CExportOverlaySelectMt::updateToggle(CCmdUI* cmdUI, bool (CExportOverlayDo::*get)() const)
{
    if (!cmdUI)
        return;
    const CExportOverlayDo* overlay = GetExportOverlay();
    cmdUI->Enable(TRUE);
    // Without a single selected overlay the box is shown unchecked, though the control stays
    // enabled. With one, the check is 1 or 0 as the getter answers.
    cmdUI->SetCheck(overlay && (overlay->*get)() ? 1 : 0);
}

void CExportOverlaySelectMt::OnNameChanged(NMHDR* header, LRESULT*)
{
    // The cast relies on the map entry, which routes just the edit control's change notification
    // here. The dynamic_cast then drops a record whose control is of another class.
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    const auto* edit = record ? dynamic_cast<const CXTPControlEdit*>(record->pControl) : nullptr;
    if (edit && edit->GetEdit())
        RenameOverlay(edit->GetEdit()->text());
}

void CExportOverlaySelectMt::OnUpdateName(CCmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    cmdUI->Enable(TRUE);
    auto* edit = dynamic_cast<CXTPControlEdit*>(CXTPControl::FromUI(cmdUI));
    CExportOverlayDo* overlay = GetExportOverlay();
    // While the edit has the focus its text is left alone, so an update cannot overwrite a name
    // that is being typed.
    if (!edit || !edit->GetEdit() || edit->HasFocus() || !overlay)
        return;
    const QString name = overlay->GetPlainName(-1);
    // Setting the text of a QLineEdit moves its cursor to the end and clears its selection, so it
    // is done just when the text differs.
    if (edit->GetEdit()->text() != name)
        edit->GetEdit()->setText(name);
}

void CExportOverlaySelectMt::OnUpdateCropMarks(CCmdUI* cmdUI)
{
    updateToggle(cmdUI, &CExportOverlayDo::DrawsCropMarks);
}

void CExportOverlaySelectMt::OnUpdateBorder(CCmdUI* cmdUI)
{
    updateToggle(cmdUI, &CExportOverlayDo::DrawsBorder);
}

void CExportOverlaySelectMt::OnUpdateThirds(CCmdUI* cmdUI)
{
    updateToggle(cmdUI, &CExportOverlayDo::DrawsThirds);
}

void CExportOverlaySelectMt::OnColourChanged(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    const auto* button = record ? dynamic_cast<const XtpColourPopupButton*>(record->pControl) : nullptr;
    const auto* solid = button ? dynamic_cast<const OrvexGDI::CFillSolid*>(button->GetFill()) : nullptr;
    // A fill that is not solid, or no fill at all, fails the cast above and leaves the overlay's
    // colour as it was.
    if (solid)
        SetOverlayColour(solid->GetColour().GetRGB());
}

void CExportOverlaySelectMt::OnUpdateColour(CCmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    const CSelection* selection = GetSelection();
    cmdUI->Enable(selection && selection->GetCount() == 1 ? TRUE : FALSE);
    // The palette is synchronised before the early return, so this happens even when the selected
    // object is not an overlay.
    SyncPopupPalette(cmdUI);
    auto* button = dynamic_cast<XtpColourPopupButton*>(CXTPControl::FromUI(cmdUI));
    const CExportOverlayDo* overlay = GetExportOverlay();
    if (!button || !overlay)
        return;
    // Only a change is given to the button, which tells its handlers of every fill it is given.
    const COLORREF colour = overlay->GetMarkerColour();
    // A button without a solid fill gives null here and is always given the colour. Otherwise the
    // values decide: with 0x0000FF shown and 0xFF0000 in the overlay the fill is set once, and the
    // next update finds them equal and returns.
    const auto* shown = dynamic_cast<const OrvexGDI::CFillSolid*>(button->GetFill());
    if (shown && shown->GetColour().GetRGB() == colour)
        return;
    const OrvexGDI::CFillSolid fill(colour, QString());
    button->SetFill(&fill);
}

void CExportOverlaySelectMt::OnReset()
{
    CVantilView* view = GetView();
    // The string must match what CExportOverlayMt answers from GetToolClassName. That tool need
    // not be the current one, since ResetGuide works on the document's selection.
    if (auto* tool = view ? dynamic_cast<CExportOverlayMt*>(view->FindTool(QStringLiteral("CExportOverlayMt"))) : nullptr)
        tool->ResetGuide();
}

void CExportOverlaySelectMt::OnUpdateReset(CCmdUI* cmdUI)
{
    // This is the condition ResetGuide tests itself, one selected export overlay, so the button is
    // not offered when a press would do nothing.
    if (cmdUI)
        cmdUI->Enable(GetExportOverlay() ? TRUE : FALSE);
}
