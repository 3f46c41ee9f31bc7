/*
 * Passes a step of -1 to the shared repeat loop, which then copies from the run's last member back
 * to its first, onto frames counting down from the run's start.
 */
#include "commands/CmdRepeatBackward.h"

#include "platform/common/OCResString.h"

namespace {

constexpr unsigned kCmdRepeatBackwardDescription = 200;   // "Repeat Backward"

} // namespace

CCmdRepeatBackward::CCmdRepeatBackward(int frameCount) : CCmdRepeatForward(frameCount, -1) {}

CCmdRepeatBackward::CCmdRepeatBackward(const CCmdRepeatBackward& other) : Kernel::CRefCount(), CCmdRepeatForward(other)
{
}

QString CCmdRepeatBackward::GetDescription(int) const { return LoadResString(kCmdRepeatBackwardDescription); }
CPtr<OCCmd> CCmdRepeatBackward::Clone() const { return MakePtr<CCmdRepeatBackward>(*this); }
