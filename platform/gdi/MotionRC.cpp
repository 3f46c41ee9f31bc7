/*
 * Gives the motion hooks empty bodies, so a deriving context overrides just those it needs.
 */
#include "platform/gdi/MotionRC.h"

namespace OrvexGDI {

CMotionClip::~CMotionClip() = default;

CMotionRC::CMotionRC() = default;

CMotionRC::~CMotionRC() = default;

void CMotionRC::SetMotionTransform(MotionTransform) {}
void CMotionRC::SetMaskDepth(int, int) {}
void CMotionRC::SetMorphDrawing(bool) {}
void CMotionRC::SetButtonDrawing(bool) {}
void CMotionRC::StartObject() {}
void CMotionRC::EndObject() {}
void CMotionRC::SetAnimationInfo(long, const QString&, const void*) {}
void CMotionRC::EndMorphDrawStep() {}
void CMotionRC::EndButtonDrawStep() {}
// False makes the caller send the placement again, the right answer for a context that keeps no
// earlier frame.
bool CMotionRC::CanRecyclePlace(long)
{
    return false;
}
void CMotionRC::EmbedClip(const CRect&, std::shared_ptr<CMotionClip>, int) {}
void CMotionRC::SetCameraView() {}
void CMotionRC::PlayBackgroundSound(const QString&) {}
void CMotionRC::SetFrameActions(const QString&) {}
// The callback is not called here, so callers get no progress from this base.
void CMotionRC::EndAnimationFrame(const std::function<void(int)>&, bool, int, bool, bool) {}

} // namespace OrvexGDI
