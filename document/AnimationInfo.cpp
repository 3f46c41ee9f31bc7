/*
 * Keeps the members that handle frame pointers where CLtBitmap is a complete type.
 */
#include "document/AnimationInfo.h"

#include "platform/gdi/LtBitmap.h"

CAnimationInfo::CAnimationInfo() = default;

CAnimationInfo::~CAnimationInfo() = default;

bool CAnimationInfo::CopyFrames(FrameList& list) const
{
    list = m_frames;
    return true;
}
