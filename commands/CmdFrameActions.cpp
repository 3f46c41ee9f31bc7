#include "commands/CmdFrameActions.h"

#include "document/Spread.h"
#include "platform/common/OCResString.h"

#include <utility>

namespace {
constexpr unsigned kFrameActionsText = 466;
}

CCmdFrameActions::CCmdFrameActions(const CPtr<CSpread>& frame, const QString& actions)
    : m_frame(frame), m_actions(actions)
{
}

QString CCmdFrameActions::GetDescription(int) const
{
    return LoadResString(kFrameActionsText);
}

bool CCmdFrameActions::BaseDo(IOCCmdTarget*)
{
    if (!m_frame)
        return false;
    swap();
    return true;
}

bool CCmdFrameActions::Undo()
{
    swap();
    return true;
}

bool CCmdFrameActions::Redo()
{
    swap();
    return true;
}

void CCmdFrameActions::swap()
{
    if (!m_frame)
        return;
    QString old = m_frame->GetFrameActions();
    m_frame->SetFrameActions(m_actions);
    m_actions = std::move(old);
}
