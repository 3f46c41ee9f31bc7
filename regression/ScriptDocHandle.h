#pragma once
// CScriptDocHandle: what every script proxy of a document holds to reach it. A handle is bound (made for a document
// that was opened or created) or unbound (made when that failed). It never keeps a document pointer that outlives
// the document: every live handle is known, and a document that closes or goes away is taken from all of them,
// which then refuse as closed documents.
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/regression/ScriptCore.h"

#include <QByteArray>

class CScriptAppProxy;
class CVantilDoc;

class CScriptDocHandle : public virtual Kernel::CRefCount, public OrvexRegression::OutputContext {
public:
    // Bound to the document, its output context a document context named by the path and stamped with start.
    CScriptDocHandle(CScriptAppProxy* app, CVantilDoc* document, clock_t start);
    // Unbound: a plain output context and never a document.
    explicit CScriptDocHandle(CScriptAppProxy* app);
    ~CScriptDocHandle() override;
    CScriptDocHandle(const CScriptDocHandle&) = delete;
    CScriptDocHandle& operator=(const CScriptDocHandle&) = delete;

    CScriptAppProxy* GetAppProxy() const { return m_app; }
    CVantilDoc* GetDocument() const { return m_document; }
    bool IsBound() const { return m_bound; }
    // Has a document and is bound: the test every proxy applies.
    bool IsUsable() const { return m_document && m_bound; }
    // Forgets the document (Close, or the document went away).
    void ForgetDocument() { m_document = nullptr; }
    // The script core that reports for this handle (none when the script has ended).
    OrvexRegression::ScriptCore* Core() const { return GetScriptCore(); }

    // Every handle of the document forgets it.
    static void ForgetDocumentEverywhere(const CVantilDoc* document);

private:
    CScriptAppProxy* m_app;
    CVantilDoc* m_document = nullptr;
    bool m_bound = false;
};

// Reports through a handle's core, doing nothing when there is none.
void ReportError(const CScriptDocHandle* handle, const QByteArray& text);
void ReportWarning(const CScriptDocHandle* handle, const QByteArray& text);
void ReportFailure(const CScriptDocHandle* handle, const QByteArray& text);
void ReportException(const CScriptDocHandle* handle, const QByteArray& text);
void ReportIndexError(const CScriptDocHandle* handle, const QByteArray& text);
