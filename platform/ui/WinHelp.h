#pragma once
// The program's help entry: dialogs ask for a help context; the application installs the handler that opens the
// help pages. Without a handler a request does nothing.
#include "platform/win/WinTypes.h"

#include <functional>

// Commands of a help request, with their Win32 values.
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_FINDER = 0x000B;
// A dialog without a help context of its own asks for this one: the base plus its template id.
constexpr DWORD kDialogHelpContextBase = 0x20000;
constexpr DWORD DialogHelpContext(UINT templateId) { return kDialogHelpContextBase + templateId; }

using OCHelpHandler = std::function<void(DWORD data, UINT command)>;
// Installs the handler (an empty one removes it) and gives back the one it replaces. User-interface thread.
OCHelpHandler OCSetHelpHandler(OCHelpHandler handler);
// Passes the request to the installed handler.
void OCWinHelp(DWORD data, UINT command);
