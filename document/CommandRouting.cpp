#include "document/CommandRouting.h"

#include "platform/kernel/Verify.h"

namespace {

CCmdTarget* s_mainFrameRoute = nullptr;

} // namespace

LRESULT SendCmdNotify(CCmdTarget* target, UINT id, UINT code, NMHDR& header)
{
    header.hwndFrom = nullptr;
    header.idFrom = id;
    header.code = code;
    if (!OC_VERIFY(target))
        return 0;
    LRESULT result = 0;
    AFX_NOTIFY notify{&result, &header};
    target->OnCmdMsg(id, NotifyCmdCode(code), &notify, nullptr);
    return result;
}

LRESULT SendMainFrameNotify(UINT id, UINT code, NMHDR& header)
{
    if (!OC_VERIFY(s_mainFrameRoute))
        return 0;
    return SendCmdNotify(s_mainFrameRoute, id, code, header);
}

void SetMainFrameRoute(CCmdTarget* route)
{
    s_mainFrameRoute = route;
}

bool SendMainFrameCommand(UINT id)
{
    if (!OC_VERIFY(s_mainFrameRoute))
        return false;
    return s_mainFrameRoute->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr) != FALSE;
}
