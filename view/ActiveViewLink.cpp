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

void Install(Hooks hooks) { InstalledViewHooks() = std::move(hooks); }

int ShownSpreadIndex()
{
    const Hooks& hooks = InstalledViewHooks();
    return hooks.shownSpreadIndex ? hooks.shownSpreadIndex() : -1;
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
