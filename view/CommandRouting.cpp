#include "view/CommandRouting.h"

#include "platform/kernel/Verify.h"

namespace {

ICommandRoute* s_mainFrameRoute = nullptr;

} // namespace

void SendCmdNotify(ICommandRoute* target, unsigned id, int code, NotifyHeader& header)
{
    header.window = nullptr;
    header.id = id;
    header.code = code;
    if (!OC_VERIFY(target))
        return;
    long result = 0;
    CommandNotify notify{&result, &header};
    target->OnCmdMsg(id, CommandRouting::NotifyCode(code), &notify);
}

void SetMainFrameRoute(ICommandRoute* route)
{
    s_mainFrameRoute = route;
}

bool SendMainFrameCommand(unsigned id)
{
    if (!OC_VERIFY(s_mainFrameRoute))
        return false;
    return s_mainFrameRoute->OnCmdMsg(id, 0, nullptr);
}
