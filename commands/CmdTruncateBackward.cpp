/*
 * Passes step -1 to the base class, whose truncate then removes the members from the run's first
 * frame up to the one before the current frame; only title and clone type differ otherwise.
 */
#include "commands/CmdTruncateBackward.h"

#include "platform/common/OCResString.h"

namespace {

constexpr unsigned kCmdTruncateBackwardDescription = 212;   // "Delete Backward"

} // namespace

CCmdTruncateBackward::CCmdTruncateBackward() : CCmdTruncateForward(-1) {}

CCmdTruncateBackward::CCmdTruncateBackward(const CCmdTruncateBackward& other)
    : Kernel::CRefCount(), CCmdTruncateForward(other)
{
}

QString CCmdTruncateBackward::GetDescription(int) const { return LoadResString(kCmdTruncateBackwardDescription); }
CPtr<OCCmd> CCmdTruncateBackward::Clone() const { return MakePtr<CCmdTruncateBackward>(*this); }
