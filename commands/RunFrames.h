#pragma once
// Small questions the run commands ask about frames, layers and members of a keyframe animation.
#include "platform/kernel/Ptr.h"

#include <QtGlobal>

#include <deque>

class CAnimationRun;
class CBaseDo;
class CLayer;
class CPoint;
class CSpread;

namespace RunFrames {

// The index of the layer among the spread's layers; -1 when it is not one of them.
int LayerIndexIn(const CSpread* spread, const CLayer* layer);
// The spread's layer at the index; a frame that lacks it gives its first layer.
CPtr<CLayer> LayerOnFrame(const CSpread& spread, int index);
// The centre of the object's geometric bounds, halves truncated toward zero.
CPoint CentreOf(CBaseDo& object);
// The run has a member on every frame from its first to its last.
bool HasNoGap(const CAnimationRun& run);
// One above the topmost object of the layer whose AnimationID is among the ids, taken in order (the last id with
// a match wins); 0 when none matches.
int PositionAbove(const CLayer& layer, const std::deque<quint32>& ids);

} // namespace RunFrames
