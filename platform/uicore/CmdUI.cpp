#include "platform/uicore/CmdUI.h"

#include "platform/kernel/Verify.h"
#include "platform/uicore/CmdTarget.h"

void CCmdUI::Enable(BOOL on)
{
    m_requestedEnable = on != FALSE;
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check)
{
    m_requestedCheck = check;
}

void CCmdUI::SetRadio(BOOL on)
{
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(const QString& text)
{
    m_requestedText = text;
}

void CCmdUI::SetVisible(bool visible)
{
    m_requestedVisible = visible;
}

void CCmdUI::ContinueRouting()
{
    m_bContinueRouting = TRUE;
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    // Separators and the "no command" id are never updated.
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;
    if (!OC_VERIFY(target))
        return FALSE;
    m_bEnableChanged = FALSE;
    const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // A handler that only checks or retitles leaves enabling to the same rule as no handler at all.
    if (disableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}
