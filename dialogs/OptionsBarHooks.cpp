/*
 * Keeps one set of main window hooks in a function-local static, so readers get empty hooks, and a
 * null bars pointer, until some are installed.
 */
#include "dialogs/OptionsBarHooks.h"

namespace {

OptionsBarHooks& installedOptionsBarHooks()
{
    static OptionsBarHooks hooks;
    return hooks;
}

} // namespace

void SetOptionsBarHooks(OptionsBarHooks hooks)
{
    installedOptionsBarHooks() = std::move(hooks);
}

const OptionsBarHooks& GetOptionsBarHooks()
{
    return installedOptionsBarHooks();
}

CXTPCommandBars* GetOptionsCommandBars()
{
    const OptionsBarHooks& hooks = installedOptionsBarHooks();
    return hooks.commandBars ? hooks.commandBars() : nullptr;
}
