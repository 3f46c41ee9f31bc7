#pragma once
// KeyFrameHelper: questions about an object's run across the frames (spreads) of a keyframe animation.
#include "platform/kernel/Ptr.h"

#include <QtGlobal>

#include <optional>
#include <utility>

class CBaseDo;
class CSpread;
class CVantilDoc;

namespace KeyFrameHelper {

// The object belongs to a run of more than one member.
bool IsObjectInRun(const CBaseDo& object);
// The member of the object's run that lies on the spread; null without run or member.
CPtr<CBaseDo> GetRunMemberOnSpread(const CBaseDo& object, const CSpread* spread);
// The first and last frame of the unbroken stretch of frames around the object's own frame on which its run has
// a member; none when the object lies on no spread of the document.
std::optional<std::pair<int, int>> GetObjectFrameSpan(const CVantilDoc& document, const CBaseDo& object);
// The run's member on the highest frame; null without run.
CPtr<CBaseDo> GetLastKeyObject(const CVantilDoc& document, const CBaseDo& object);
// The object is the first (IsRunStart) or the last (IsRunEnd) of its run by frame: true as well when it has no
// run or lies on no frame of the document.
bool IsRunStart(const CVantilDoc& document, const CBaseDo& object);
bool IsRunEnd(const CVantilDoc& document, const CBaseDo& object);
// Makes the object with that "ID" a key object (clears its ghost flag); false when not found.
bool UnghostObjectById(CVantilDoc& document, quint32 id);

} // namespace KeyFrameHelper
