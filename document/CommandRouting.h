#pragma once
// SendCmdNotify and SendMainFrameCommand: how command targets and tools raise a control notification or a
// menu command through the ordinary routing, without reaching for a window. The main window installs itself as
// the route of menu commands when it exists.
#include "platform/uicore/CmdTarget.h"

// Fills the header (no window, id, code) and routes the notification through the target, as the control's own
// notification would. The handler's result (0 when none answered).
LRESULT SendCmdNotify(CCmdTarget* target, UINT id, UINT code, NMHDR& header);

// Routes the notification through the main window (and so the active view, its tool and targets), as
// SendCmdNotify does. Without a main window it is a failed check and 0.
LRESULT SendMainFrameNotify(UINT id, UINT code, NMHDR& header);

// The main window's route (null: none). The application installs it when the main window exists.
void SetMainFrameRoute(CCmdTarget* route);
// Runs the command through the main window's routing, synchronously. Without a main window it is a failed
// check and nothing runs. True when a handler took it.
bool SendMainFrameCommand(UINT id);
