/*
 * Lets a popup button act for one of its entries. AdoptPopupCommand stores the entry's command and
 * icon on the button, called from SetPopupCommand during an update or from OnControlExecuted after
 * a pick. RoutedId then sends the button's updates to that command's handler.
 */
#include "platform/ui/XtpSplitButtons.h"

#include "platform/ui/XTPCommandBars.h"
#include "platform/uicore/CmdTarget.h"
#include "platform/uicore/CmdUI.h"

UINT XtpSplitButtons::RoutedId(UINT id, int code, void* extra)
{
    // The cast below is valid just for updates, whose extra is a CCmdUI; other codes carry other
    // data.
    if (code != CN_UPDATE_COMMAND_UI || !extra)
        return id;
    const CXTPControl* control = CXTPControl::FromUI(static_cast<CCmdUI*>(extra));
    return control && control->GetExecuteID() >= 1 ? UINT(control->GetExecuteID()) : id;
}

void XtpSplitButtons::AdoptPopupCommand(CXTPControlPopup& popup, const CXTPControl& control)
{
    // An entry with id 5 and no execute id gives the button 5.
    popup.SetExecuteID(control.GetExecuteID() > 0 ? control.GetExecuteID() : control.GetID());
    popup.SetIconID(control.GetIconID() > 0 ? control.GetIconID() : control.GetID());
}

void XtpSplitButtons::SetPopupCommand(CCmdUI* ui, int commandId)
{
    auto* popup = dynamic_cast<CXTPControlPopup*>(CXTPControl::FromUI(ui));
    if (!popup || !popup->GetCommandBar())
        return;
    if (const CXTPControl* entry = popup->GetCommandBar()->GetControls()->FindControl(commandId))
        AdoptPopupCommand(*popup, *entry);
}

void XtpSplitButtons::OnControlExecuted(NMHDR* header)
{
    const CXTPControl* control = header ? reinterpret_cast<NMXTPCONTROL*>(header)->pControl : nullptr;
    if (!control)
        return;
    const auto* bar = dynamic_cast<const CXTPPopupBar*>(control->GetParent());
    CXTPControlPopup* popup = bar ? bar->GetControlPopup() : nullptr;
    if (!popup || !popup->GetParent() || !popup->GetParent()->IsToolBar())
        return;
    if (popup->GetFlags() & xtpFlagAdoptLastPicked)
        AdoptPopupCommand(*popup, *control);
}
