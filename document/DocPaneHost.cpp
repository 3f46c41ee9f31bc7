/*
 * Keeps one host pointer for the process; a suspension remembers the host it found, so it resumes
 * that same one.
 */
#include "document/DocPaneHost.h"

namespace {
IDocPaneHost* s_docPaneHost = nullptr;
}

void SetDocPaneHost(IDocPaneHost* host) { s_docPaneHost = host; }

IDocPaneHost* GetDocPaneHost() { return s_docPaneHost; }

CPaneSuspension::CPaneSuspension() : m_host(s_docPaneHost)
{
    if (m_host)
        m_host->DetachAndSuspendPanes();
}

CPaneSuspension::~CPaneSuspension()
{
    if (m_host)
        m_host->ResumePanes();
}
