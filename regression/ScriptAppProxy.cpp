#include "regression/ScriptAppProxy.h"

#include "platform/common/OCPaperSize.h"
#include "platform/win/Rect.h"
#include "regression/ScriptDocHandle.h"
#include "regression/ScriptProxies.h"

#include <exception>
#include <new>

CScriptAppProxy::CScriptAppProxy(OrvexRegression::ScriptCore* core, IScriptApplication* application)
    : m_application(application)
{
    OpenContext(core, false, "Application", core ? core->Now() : 0);
}

CScriptDocProxy CScriptAppProxy::OpenDocument(const char* path)
{
    OrvexRegression::ScriptCore* core = GetScriptCore();
    if (m_application && path && core) {
        const QString widePath = QString::fromUtf8(path);
        try {
            const clock_t start = core->Now();
            if (CVantilDoc* document = m_application->OpenScriptDocument(widePath))
                return CScriptDocProxy(MakePtr<CScriptDocHandle>(this, document, start));
            core->ReportWarning(QStringLiteral("Failed to open document: %1").arg(widePath));
        } catch (const std::bad_alloc&) {
            core->ReportException(QStringLiteral("Memory allocation failed while opening document: %1").arg(widePath));
        } catch (const std::exception& error) {
            // No structured exceptions here: a C++ exception is named by its text.
            core->ReportException(QStringLiteral("Exception raised while opening document: %1: %2")
                                      .arg(widePath, QString::fromUtf8(error.what())));
        } catch (...) {
            core->ReportException(QStringLiteral("General exception raised while opening document: %1").arg(widePath));
        }
    }
    return CScriptDocProxy(MakePtr<CScriptDocHandle>(this));
}

CScriptDocProxy CScriptAppProxy::createDocument(const OCPaperSize* paper, const RECT& margins)
{
    OrvexRegression::ScriptCore* core = GetScriptCore();
    if (m_application && core) {
        const clock_t start = core->Now();
        CVantilDoc* document = nullptr;
        if (paper) {
            try {
                document = m_application->CreateScriptDocument(*paper, margins);
            } catch (const std::exception& error) {
                core->ReportWarning(QByteArray("Exception raised while creating document: ") + error.what());
            } catch (...) {
                core->ReportWarning(QByteArray("Exception of unknown kind raised while creating document"));
            }
        }
        if (document)
            return CScriptDocProxy(MakePtr<CScriptDocHandle>(this, document, start));
        core->ReportWarning(QByteArray("Failed to create document"));
    }
    return CScriptDocProxy(MakePtr<CScriptDocHandle>(this));
}

CScriptDocProxy CScriptAppProxy::CreateDocument(int paper, int orientation, const RECT& margins)
{
    OCPaperSize size = OCPaperSize::FromCode(qint16(paper));
    // A code the program does not know gives no sheet: no document.
    const bool known = paper != 0 && size.GetCode() == paper;
    size.SetIsPortrait(orientation != 1);
    return createDocument(known ? &size : nullptr, margins);
}

CScriptDocProxy CScriptAppProxy::CreateDocument(int paper, int orientation, int left, int top, int right, int bottom)
{
    return CreateDocument(paper, orientation, RECT{left, top, right, bottom});
}

CScriptDocProxy CScriptAppProxy::CreateDocumentCustom(const SIZE& size, const RECT& margins)
{
    return CreateDocumentCustom(size.cx, size.cy, margins);
}

CScriptDocProxy CScriptAppProxy::CreateDocumentCustom(int width, int height, const RECT& margins)
{
    if (width <= 0 || height <= 0)
        return createDocument(nullptr, margins);
    const OCPaperSize size = OCPaperSize::FromSize(CSize(width, height));
    return createDocument(&size, margins);
}

CScriptDocProxy CScriptAppProxy::CreateDocumentCustom(int width, int height, int left, int top, int right, int bottom)
{
    return CreateDocumentCustom(width, height, RECT{left, top, right, bottom});
}
