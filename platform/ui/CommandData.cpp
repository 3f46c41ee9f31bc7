#include "platform/ui/CommandData.h"

#include "platform/ui/Wnd.h"
#include "platform/win/WinMessages.h"

namespace {

// Commands run on the interface thread only; a nested send keeps the outer sender and gives it back after.
CWnd* s_commandDataSender = nullptr;

class CommandDataScope {
public:
    explicit CommandDataScope(CWnd* control)
        : m_previous(s_commandDataSender)
    {
        s_commandDataSender = control;
    }
    ~CommandDataScope() { s_commandDataSender = m_previous; }
    CommandDataScope(const CommandDataScope&) = delete;
    CommandDataScope& operator=(const CommandDataScope&) = delete;

private:
    CWnd* m_previous;
};

} // namespace

LRESULT OCSendCommandData(CWnd* target, CWnd* control)
{
    if (!target || !control)
        return 0;
    const CommandDataScope scope(control);
    return target->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(control->GetDlgCtrlID()), 0), 0);
}

CWnd* OCGetCommandData() { return s_commandDataSender; }
