/*
 * Keeps the installed help handler in one function-local static, which OCSetHelpHandler swaps and
 * OCWinHelp calls when it is not empty.
 */
#include "platform/ui/WinHelp.h"

#include <utility>

namespace {

OCHelpHandler& installedHandler()
{
    static OCHelpHandler handler;
    return handler;
}

} // namespace

OCHelpHandler OCSetHelpHandler(OCHelpHandler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}

void OCWinHelp(DWORD data, UINT command)
{
    if (const OCHelpHandler& handler = installedHandler())
        handler(data, command);
}
