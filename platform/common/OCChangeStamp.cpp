#include "platform/common/OCChangeStamp.h"

#include <atomic>

namespace OCChangeStamp {

namespace {

std::atomic<quint64> g_changeStamp{1};
thread_local int t_quietDepth = 0;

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
