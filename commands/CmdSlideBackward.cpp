/*
 * Runs the inherited slide with a step of -1, so that frame numbers fall instead of rise; do and
 * undo come from the base class unchanged.
 */
#include "commands/CmdSlideBackward.h"

#include "platform/common/OCResString.h"

namespace {

constexpr unsigned kCmdSlideBackwardDescription = 283;   // "Slide Backward"

} // namespace

CCmdSlideBackward::CCmdSlideBackward(int frameCount) : CCmdSlideForward(frameCount, -1) {}

CCmdSlideBackward::CCmdSlideBackward(const CCmdSlideBackward& other) : Kernel::CRefCount(), CCmdSlideForward(other) {}

QString CCmdSlideBackward::GetDescription(int) const { return LoadResString(kCmdSlideBackwardDescription); }
CPtr<OCCmd> CCmdSlideBackward::Clone() const { return MakePtr<CCmdSlideBackward>(*this); }
