#include "commands/CmdUpdateBackward.h"

#include "platform/common/OCResString.h"

namespace {

constexpr unsigned kCmdUpdateBackwardDescription = 220;   // "Update Backward"

} // namespace

CCmdUpdateBackward::CCmdUpdateBackward(int variant, int frameCount) : CCmdUpdateForward(variant, frameCount, -1) {}

CCmdUpdateBackward::CCmdUpdateBackward(const CCmdUpdateBackward& other) : Kernel::CRefCount(), CCmdUpdateForward(other)
{
}

QString CCmdUpdateBackward::GetDescription(int) const { return LoadResString(kCmdUpdateBackwardDescription); }
CPtr<OCCmd> CCmdUpdateBackward::Clone() const { return MakePtr<CCmdUpdateBackward>(*this); }
