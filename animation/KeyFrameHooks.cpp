// The animation code offers the document its re-tweening when the model library loads.
#include "animation/KeyFrameUpdate.h"
#include "document/KeyframeUpdateHook.h"

namespace {

void keyFrameHookUpdateRun(CVantilDoc& document, quint32 id, int frame)
{
    KeyFrameHelper::UpdateObjectFromFrame(document, id, frame, true);
}

const bool s_keyframeHooksInstalled = [] {
    KeyframeUpdateHook::Install(&keyFrameHookUpdateRun);
    return true;
}();

} // namespace
