#include "commands/CmdRunBackward.h"

#include "platform/common/OCResString.h"

namespace {

constexpr unsigned kCmdRunBackwardDescription = 280;   // "Run Backward"

} // namespace

CCmdRunBackward::CCmdRunBackward(int frameCount) : CCmdRunForward(frameCount, -1) {}

CCmdRunBackward::CCmdRunBackward(const CCmdRunBackward& other) : Kernel::CRefCount(), CCmdRunForward(other) {}

QString CCmdRunBackward::GetDescription(int) const { return LoadResString(kCmdRunBackwardDescription); }
CPtr<OCCmd> CCmdRunBackward::Clone() const { return MakePtr<CCmdRunBackward>(*this); }
