#include "objects/DrawPreferences.h"

#include <atomic>

namespace {

// Constant-initialised, so that a source set while the program's statics start up is never overwritten.
std::atomic<CDrawPreferences::Source> g_drawPreferencesSource{nullptr};

} // namespace

const CDrawPreferences* CDrawPreferences::Instance()
{
    const Source source = g_drawPreferencesSource.load(std::memory_order_acquire);
    return source ? source() : nullptr;
}

void CDrawPreferences::SetSource(Source source)
{
    g_drawPreferencesSource.store(source, std::memory_order_release);
}
