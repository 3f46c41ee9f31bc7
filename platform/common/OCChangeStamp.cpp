#include "platform/common/OCChangeStamp.h"

#include <atomic>

namespace OCChangeStamp {

namespace {

std::atomic<quint64> g_changeStamp{1};
// Initial-exec: read straight from the thread block rather than through a lookup call, as every edit of every
// object bumps the stamp. The library is linked, never opened late.
[[gnu::tls_model("initial-exec")]] thread_local int t_quietDepth = 0;

} // namespace

quint64 Current() { return g_changeStamp.load(std::memory_order_acquire); }

void Bump()
{
    if (t_quietDepth == 0)
        g_changeStamp.fetch_add(1, std::memory_order_acq_rel);
}

CQuiet::CQuiet() { ++t_quietDepth; }

CQuiet::~CQuiet() { --t_quietDepth; }

} // namespace OCChangeStamp
