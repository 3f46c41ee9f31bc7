#pragma once
// OCSendCommandData and OCGetCommandData: a command that carries the control that sent it. A toolbar combo sends
// its own id as a command; the handler that runs for it asks which control sent it and reads the control's
// text. The sender is known only while the command runs, so a handler reached any other way sees none.
#include "platform/win/WinMessages.h"
#include "platform/win/WinTypes.h"

class CWnd;

// Sends the control's id as a WM_COMMAND (no notification code, no window handle) to target, with the control
// as command data for as long as the command runs. Nothing is sent without a target or a control.
LRESULT OCSendCommandData(CWnd* target, CWnd* control);
// The control of the command being sent now, or null.
CWnd* OCGetCommandData();
