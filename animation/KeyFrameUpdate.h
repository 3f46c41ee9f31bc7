#pragma once
// Recomputing the ghosts of a keyframe animation after a key object or the frames changed.
#include "platform/kernel/Ptr.h"

#include <QtGlobal>

class CBaseDo;
class CSpread;
class CVantilDoc;

namespace KeyFrameHelper {

// Recomputes the in-between frames around the object with that "ID" on the frame: between the keys on both
// sides of a key object, or the whole stretch between the keys around a ghost. With rebuild the keys further
// along the run are placed again on the changed path.
void UpdateObjectFromFrame(CVantilDoc& document, quint32 id, int frame, bool rebuild);
// UpdateObjectFromFrame for every animated top-level object on the frame.
void UpdateFrame(CVantilDoc& document, int frame);

// The object is the first (last) member of its run; true as well without a run.
bool IsFirstInRun(const CBaseDo& object);
bool IsLastInRun(const CBaseDo& object);
// A top-level object of the spread is a key object.
bool HasUnghostedObject(const CSpread* spread);
// Sets the ghost flag of the object with that "ID"; false when there is none.
bool GhostObjectById(CVantilDoc& document, quint32 id);

} // namespace KeyFrameHelper
