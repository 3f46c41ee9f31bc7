#include "platform/common/OCChangeStamp.h"

#include <atomic>

namespace OCChangeStamp {

namespace {

std::atomic<quint64> g_changeStamp{1};
// Initial-exec: read straight from the thread block rather than through a lookup call, as every edit of every
// object bumps the stamp. The library is linked, never opened late.
[[gnu::tls_model("initial-exec")]] thread_local int t_quietDepth = 0;
[[gnu::tls_model("initial-exec")]] thread_local int t_stepDepth = 0;
[[gnu::tls_model("initial-exec")]] thread_local bool t_pending = false;

void bumpNow()
{
    t_pending = false;
    g_changeStamp.fetch_add(1, std::memory_order_acq_rel);
}

} // namespace

// Gathering inside a step is sound because the stamp is only ever compared for equality with a value noted
// earlier: a reader on this thread moves it before reading, so it sees each change where it happened (a
// re-tween run inside a command after a move); a reader on another thread that noted the stamp during the
// step is told by the step's own end, which comes after every change the step made. A locked add for every
// edit of every object was a large part of a move of many objects.
quint64 Current()
{
    if (t_pending)
        bumpNow();
    return g_changeStamp.load(std::memory_order_acquire);
}

void Bump()
{
    if (t_quietDepth != 0)
        return;
    if (t_stepDepth != 0) {
        t_pending = true;
        return;
    }
    bumpNow();
}

CQuiet::CQuiet() { ++t_quietDepth; }

CQuiet::~CQuiet() { --t_quietDepth; }

CStep::CStep() { ++t_stepDepth; }

CStep::~CStep()
{
    if (--t_stepDepth == 0 && t_pending)
        bumpNow();
}

} // namespace OCChangeStamp
