#include "view/ActiveViewLink.h"

#include <utility>

namespace ActiveViewLink {

namespace {

Hooks& InstalledViewHooks()
{
    static Hooks hooks;
    return hooks;
}

} // namespace

Hooks Install(Hooks hooks) { return std::exchange(InstalledViewHooks(), std::move(hooks)); }

int ShownSpreadIndex()
{
    const Hooks& hooks = InstalledViewHooks();
    return hooks.shownSpreadIndex ? hooks.shownSpreadIndex() : -1;
}

int ColourTarget()
{
    const Hooks& hooks = InstalledViewHooks();
    return hooks.colourTarget ? hooks.colourTarget() : 0;
}

void FocusView()
{
    if (const Hooks& hooks = InstalledViewHooks(); hooks.focus)
        hooks.focus();
}

BusyScope::BusyScope()
{
    const Hooks& hooks = InstalledViewHooks();
    if (hooks.beginBusy)
        m_end = hooks.beginBusy();
}

BusyScope::~BusyScope()
{
    if (m_end)
        m_end();
}

} // namespace ActiveViewLink
