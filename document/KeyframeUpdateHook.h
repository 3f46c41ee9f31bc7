#pragma once
// The re-tweening of a run after one of its objects was edited lives with the animation code above this floor,
// which installs it here when the model library loads.
#include <QtGlobal>

class CVantilDoc;

namespace KeyframeUpdateHook {

// Recomputes the in-betweens around the object with that "ID" on the frame.
using UpdateRun = void (*)(CVantilDoc& document, quint32 id, int frame);

void Install(UpdateRun update);
// Null until the animation code installed it.
UpdateRun Get();

} // namespace KeyframeUpdateHook
