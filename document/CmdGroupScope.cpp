#include "document/CmdGroupScope.h"

#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "platform/common/OCCmd.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

CCmdGroupScope::CCmdGroupScope(CVantilDoc* document, const QString& description) : m_document(document)
{
    if (OC_VERIFY(m_document))
        m_document->BeginCommand(description);
}

CCmdGroupScope::~CCmdGroupScope()
{
    if (m_document)
        m_document->EndCommand(m_fullRedraw);
}

bool CCmdGroupScope::DoCommand(const CPtr<OCCmd>& command)
{
    return m_document && m_document->DoCommand(command, m_document->GetSelection());
}

bool CCmdGroupScope::DoCommandOn(const CPtr<OCCmd>& command, CSelection* target)
{
    return m_document && m_document->DoCommand(command, target);
}

bool CCmdGroupScope::DoTextCommand(const CPtr<OCCmd>& command, CSelection* target)
{
    return m_document && m_document->DoTextCommand(command, target);
}

void CCmdGroupScope::SetDescription(const QString& text, bool overwrite)
{
    if (CVantilCmdStack* stack = m_document ? m_document->GetCmdStack() : nullptr)
        stack->SetDescription(text, overwrite);
}
