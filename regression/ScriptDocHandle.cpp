/*
 * Keeps a list of the living document handles, so that a document going away can be taken from all
 * of them in one pass. Both constructors open the output context and then enter the handle in the
 * list, and the destructor takes it out. The functions at the end pass a text on to the script
 * core that the handle reports through.
 */
#include "regression/ScriptDocHandle.h"

#include "document/VantilDoc.h"
#include "regression/ScriptAppProxy.h"

#include <algorithm>
#include <vector>

namespace {

// The entries are raw pointers that own nothing, so a handle must leave the list before its memory
// goes.
std::vector<CScriptDocHandle*>& LiveScriptDocHandles()
{
    static std::vector<CScriptDocHandle*> handles;
    return handles;
}

} // namespace

CScriptDocHandle::CScriptDocHandle(CScriptAppProxy* app, CVantilDoc* document, clock_t start)
    : m_app(app), m_document(document), m_bound(true)
{
    OpenContext(app ? app->GetScriptCore() : nullptr, true, document ? document->GetPathName().toUtf8() : QByteArray(),
                start);
    LiveScriptDocHandles().push_back(this);
}

CScriptDocHandle::CScriptDocHandle(CScriptAppProxy* app) : m_app(app)
{
    OpenContext(app ? app->GetScriptCore() : nullptr, false, QByteArray(), 0);
    LiveScriptDocHandles().push_back(this);
}

CScriptDocHandle::~CScriptDocHandle() { std::erase(LiveScriptDocHandles(), this); }

void CScriptDocHandle::ForgetDocumentEverywhere(const CVantilDoc* document)
{
    if (!document)
        return;
    for (CScriptDocHandle* handle : LiveScriptDocHandles()) {
        // The handle stays bound, so its proxies then say that the document is closed, not that it
        // was never valid.
        if (handle->m_document == document)
            handle->m_document = nullptr;
    }
}

void ReportError(const CScriptDocHandle* handle, const QByteArray& text)
{
    if (handle && handle->Core())
        handle->Core()->ReportError(text);
}

void ReportWarning(const CScriptDocHandle* handle, const QByteArray& text)
{
    if (handle && handle->Core())
        handle->Core()->ReportWarning(text);
}

void ReportFailure(const CScriptDocHandle* handle, const QByteArray& text)
{
    if (handle && handle->Core())
        handle->Core()->ReportFailure(text);
}

void ReportException(const CScriptDocHandle* handle, const QByteArray& text)
{
    if (handle && handle->Core())
        handle->Core()->ReportException(text);
}

void ReportIndexError(const CScriptDocHandle* handle, const QByteArray& text)
{
    if (handle && handle->Core())
        handle->Core()->ReportIndexError(text);
}
