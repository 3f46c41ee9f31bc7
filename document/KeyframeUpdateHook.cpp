/*
 * Keeps one atomic function pointer, null at first; a later Install replaces it, and installing
 * null clears it.
 */
#include "document/KeyframeUpdateHook.h"

#include <atomic>

namespace {

std::atomic<KeyframeUpdateHook::UpdateRun> s_keyframeUpdateRun{nullptr};

} // namespace

namespace KeyframeUpdateHook {

void Install(UpdateRun update) { s_keyframeUpdateRun.store(update); }

UpdateRun Get() { return s_keyframeUpdateRun.load(); }

} // namespace KeyframeUpdateHook
