// The mouse-tool base: the colour popup buttons of the context bar and what their popups do, and the captions
// of the quick-shape parameter fields.
#include "tools/BaseMt.h"

#include "controls/XtpColourPopupButton.h"
#include "attributes/QuickShapeInfo.h"
#include "dialogs/ColourPickerDlg.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/kernel/Verify.h"
#include "platform/uicore/CmdUI.h"
#include "platform/ui/XTPCommandBars.h"
#include "document/Selection.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// Both CreateContextBarControl and InitContextBarControl consult this list, so an id added here
// gets the colour popup and the flag change together.
constexpr int kColourPopupCommands[] = {1839, 1845, 1841, 1846, 1847, 1848, 2095, 33523, 986, 985, 1850, 33462};
constexpr int kCmdPaletteColour = 8279;
constexpr int kCmdWheelColour = 8280;
constexpr int kCmdMoreColours = 9949;
// The captions of the quick-shape parameter fields, one per parameter.
constexpr int kCmdFirstParameterCaption = 1794;
// Ids 1794 to 1797 therefore stand for parameters 0 to 3.
constexpr int kParameterCaptions = 4;
// The colour the picker starts from when the button holds none.
constexpr COLORREF kNoColourStart = 0x0000FF;

// The colour popup button whose popup holds control.
XtpColourPopupButton* OwningColourButton(const CXTPControl* control)
{
    // Goes from the control to the popup bar holding it, then to the button that opens that popup.
    // A null or a wrong type at either step gives null, so handlers can pass on the result of a
    // failed cast.
    auto* popup = control ? dynamic_cast<CXTPPopupBar*>(control->GetParent()) : nullptr;
    return popup ? dynamic_cast<XtpColourPopupButton*>(popup->GetControlPopup()) : nullptr;
}

CXTPControl* NotifiedControl(NMHDR* header)
{
    // The cast holds only for notifications that carry an NMXTPCONTROL, so call this only from
    // handlers of such codes.
    return header ? reinterpret_cast<NMXTPCONTROL*>(header)->pControl : nullptr;
}

} // namespace

// The palette, wheel and picker ids are the same in every popup built below, so the id does not
// tell which button is meant. The handlers find it through the control that sent the notification.
BEGIN_MESSAGE_MAP(CBaseMt, XtpBaseCommandTarget)
    ON_NOTIFY(CBN_XTP_EXECUTE, kCmdPaletteColour, &CBaseMt::OnPaletteColourPicked)
    ON_NOTIFY(CBN_XTP_EXECUTE, kCmdMoreColours, &CBaseMt::OnMoreColours)
    ON_UPDATE_COMMAND_UI(kCmdPaletteColour, &CBaseMt::OnUpdatePaletteColour)
    ON_NOTIFY(XtpColourPopupButton::kNotifyFillChanged, kCmdWheelColour, &CBaseMt::OnWheelColourPicked)
    ON_UPDATE_COMMAND_UI(kCmdWheelColour, &CBaseMt::OnUpdateWheelColour)
    ON_COMMAND(CBaseMt::kSelectOnCreateCommand, &CBaseMt::OnToggleSelectOnCreate)
    ON_UPDATE_COMMAND_UI(CBaseMt::kSelectOnCreateCommand, &CBaseMt::OnUpdateSelectOnCreate)
    ON_COMMAND(CBaseMt::kFillOnCreateCommand, &CBaseMt::OnToggleFillOnCreate)
    ON_UPDATE_COMMAND_UI(CBaseMt::kFillOnCreateCommand, &CBaseMt::OnUpdateFillOnCreate)
END_MESSAGE_MAP()

bool CBaseMt::IsColourPopupCommand(int command)
{
    return std::find(std::begin(kColourPopupCommands), std::end(kColourPopupCommands), command)
           != std::end(kColourPopupCommands);
}

// Returns false and leaves record->control alone for other ids, or when the document or the bars
// are absent. Otherwise the button gets a popup with palette, wheel and picker entry, and passes
// to the record once it is complete.
bool CBaseMt::CreateContextBarControl(XTPCreateControlRecord* record)
{
    if (!record || !IsColourPopupCommand(record->id))
        return false;
    CVantilDoc* document = GetDocument();
    CXTPCommandBars* bars = record->bar ? record->bar->GetCommandBars() : nullptr;
    if (!OC_VERIFY(document && bars))
        return false;
    auto button = std::make_unique<XtpColourPopupButton>();
    button->SetStyle(xtpButtonIconAndCaption);
    CXTPPopupBar* popup = button->GetCommandBar();
    popup->SetBarID(UINT(record->id));
    popup->EnableCustomization(false);
    bars->AdoptPopupBar(*popup);
    auto palette = std::make_unique<XtpDocumentPaletteControl>(document);
    // The id has to be set before the move into the popup, which empties this pointer.
    // SyncPopupPalette and the message map both depend on it.
    palette->SetID(kCmdPaletteColour);
    palette->Refresh();
    palette->SetBeginGroup(true);
    popup->GetControls()->Add(std::move(palette));
    auto wheel = std::make_unique<XtpColourWheelControl>();
    wheel->SetID(kCmdWheelColour);
    wheel->SetBeginGroup(true);
    popup->GetControls()->Add(std::move(wheel));
    CXTPControl* more = popup->GetControls()->Add(xtpControlButton, kCmdMoreColours);
    more->SetCaption(LoadResString(kCmdMoreColours));
    more->SetBeginGroup(true);
    record->control = std::move(button);
    return true;
}

void CBaseMt::SyncPopupPalette(CCmdUI* cmdUI)
{
    auto* button = cmdUI ? dynamic_cast<XtpColourPopupButton*>(CXTPControl::FromUI(cmdUI)) : nullptr;
    CXTPPopupBar* popup = button ? button->GetCommandBar() : nullptr;
    auto* palette =
        popup ? dynamic_cast<XtpDocumentPaletteControl*>(popup->GetControls()->FindControl(kCmdPaletteColour)) : nullptr;
    if (!palette || palette->IsCurrent())
        return;
    // Reached only when the palette is out of date. The selection is set after the refresh so that
    // it applies to the refreshed entries.
    palette->Refresh();
    palette->SetSelectedFill(button->GetFill());
}

void CBaseMt::InitContextBarControl(CXTPControl* control)
{
    if (!control)
        return;
    const int id = control->GetID();
    if (IsColourPopupCommand(id)) {
        control->SetFlags(control->GetFlags() & ~xtpFlagAdoptLastPicked);
        return;
    }
    if (id < kCmdFirstParameterCaption || id >= kCmdFirstParameterCaption + kParameterCaptions)
        return;
    // The name of that parameter of the only selected object when it is a quick shape; empty otherwise.
    CSelection* selection = GetSelection();
    const CPtr<CQShapeDo> shape =
        selection && selection->GetCount() == 1 ? selection->GetObjects().front().Cast<CQShapeDo>() : nullptr;
    QString caption;
    // Id 1796 asks for parameter 2, and a shape with only two handles fails this test. The empty
    // caption is still set below, which clears a name left from an earlier selection.
    if (shape && id - kCmdFirstParameterCaption < shape->GetHandleCount())
        shape->GetShapeInfo().GetHandleName(caption, id - kCmdFirstParameterCaption);
    control->SetCaption(caption);
}

void CBaseMt::OnPaletteColourPicked(NMHDR* header, LRESULT*)
{
    auto* palette = dynamic_cast<XtpDocumentPaletteControl*>(NotifiedControl(header));
    XtpColourPopupButton* button = OwningColourButton(palette);
    if (!palette || !button)
        return;
    button->SetFill(palette->GetSelectedFill());
}

void CBaseMt::OnMoreColours(NMHDR* header, LRESULT*)
{
    XtpColourPopupButton* button = OwningColourButton(NotifiedControl(header));
    if (!button)
        return;
    const OrvexGDI::CColour* current = button->GetFill() ? button->GetFill()->GetLastColour() : nullptr;
    OC_VERIFY(current);
    // The dialog gets a clone, so cancelling leaves the button's colour as it was. Without a
    // colour it starts from 0x0000FF, which is pure red because a COLORREF keeps red in its low
    // byte.
    std::unique_ptr<CColourPickerDlg> dialog =
        current ? std::make_unique<CColourPickerDlg>(current->Clone())
                : std::make_unique<CColourPickerDlg>(kNoColourStart, nullptr);
    if (current)
        dialog->m_strName = current->GetName();
    if (dialog->DoModal() != IDOK || !dialog->GetColour())
        return;
    // Whatever kind of fill the button had, accepting the dialog replaces it with a new solid fill
    // that the button owns.
    button->AdoptFill(std::make_unique<OrvexGDI::CFillSolid>(*dialog->GetColour()));
}

// Runs opposite to OnPaletteColourPicked: there the palette's choice goes to the button, here the
// button's fill is shown as the palette's selection.
void CBaseMt::OnUpdatePaletteColour(CCmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    cmdUI->Enable(TRUE);
    auto* palette = dynamic_cast<XtpDocumentPaletteControl*>(CXTPControl::FromUI(cmdUI));
    if (XtpColourPopupButton* button = OwningColourButton(palette))
        palette->SetSelectedFill(button->GetFill());
}

void CBaseMt::OnWheelColourPicked(NMHDR* header, LRESULT*)
{
    auto* wheel = dynamic_cast<XtpColourWheelControl*>(NotifiedControl(header));
    // A failed cast leaves wheel null, and OwningColourButton then returns null, so wheel is used
    // only when it is valid.
    if (XtpColourPopupButton* button = OwningColourButton(wheel))
        button->SetFill(wheel->GetFill());
}

void CBaseMt::OnUpdateWheelColour(CCmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    cmdUI->Enable(TRUE);
    auto* wheel = dynamic_cast<XtpColourWheelControl*>(CXTPControl::FromUI(cmdUI));
    // Copies from button to wheel, so the wheel also follows a fill chosen through the palette or
    // the picker.
    if (XtpColourPopupButton* button = OwningColourButton(wheel))
        wheel->SetFill(button->GetFill());
}
