/*
 * Connects command routing to XtpSplitButtons: OnCmdMsg swaps the id before the base class looks
 * up a handler, and the message map hands executed controls to OnControlExecuted.
 */
#include "platform/ui/XtpBaseCommandTarget.h"

#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XtpSplitButtons.h"

// The map takes the notification for control ids 0 to 65535, so one handler serves them all.
BEGIN_MESSAGE_MAP(XtpBaseCommandTarget, OCBaseCommandTarget)
    ON_NOTIFY_RANGE(XTP_FN_CONTROLEXECUTED, 0, 65535, &XtpBaseCommandTarget::OnControlExecuted)
END_MESSAGE_MAP()

BOOL XtpBaseCommandTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    return OCBaseCommandTarget::OnCmdMsg(XtpSplitButtons::RoutedId(id, code, extra), code, extra, handlerInfo);
}

void XtpBaseCommandTarget::AdoptPopupCommand(CXTPControlPopup& popup, const CXTPControl& control)
{
    XtpSplitButtons::AdoptPopupCommand(popup, control);
}

void XtpBaseCommandTarget::SetPopupCommand(CCmdUI* ui, int commandId)
{
    XtpSplitButtons::SetPopupCommand(ui, commandId);
}

void XtpBaseCommandTarget::OnControlExecuted(UINT, NMHDR* header, LRESULT*)
{
    XtpSplitButtons::OnControlExecuted(header);
}
