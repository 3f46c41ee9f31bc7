#pragma once
// XtpSplitButtons: what makes command routing work with split buttons. A split button's update goes to the
// handler of the command it currently runs (its execute id), an entry picked from a tool-bar split button's
// popup becomes the button's command and icon, and update handlers can make a split button show one of its
// entries. The command-target base calls these from its routing and its map.
#include "platform/win/WinMessages.h"
#include "platform/win/WinTypes.h"

class CCmdUI;
class CXTPControl;
class CXTPControlPopup;

class XtpSplitButtons {
public:
    // The id an OnCmdMsg call is looked up under: for the update of a bar control with an execute id of 1 or
    // more, that execute id (the CCmdUI keeps the control's own id); else id itself.
    static UINT RoutedId(UINT id, int code, void* extra);
    // The popup takes the control's command and icon.
    static void AdoptPopupCommand(CXTPControlPopup& popup, const CXTPControl& control);
    // When ui is about a split button, the entry with commandId in its popup becomes its command; an id not in
    // the popup, or an update of anything else, changes nothing.
    static void SetPopupCommand(CCmdUI* ui, int commandId);
    // A control was run (notification 101 with NMXTPCONTROL): an entry of a popup that a tool-bar popup
    // control with flag 4 opens becomes that control's command. Anything else changes nothing.
    static void OnControlExecuted(NMHDR* header);
};
