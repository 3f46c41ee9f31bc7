#pragma once
// CScriptAppProxy: the global `app` of every regression script. It opens and creates documents through the
// application (IScriptApplication, which the application installs) and hands out document proxies; it is the
// application's own output context.
#include "platform/regression/ScriptCore.h"
#include "platform/win/WinTypes.h"

#include <QString>

class CScriptDocProxy;
class CVantilDoc;
class OCPaperSize;

// What scripts ask of the application.
class IScriptApplication {
public:
    virtual ~IScriptApplication() = default;
    // The opened document, or null; may throw.
    virtual CVantilDoc* OpenScriptDocument(const QString& path) = 0;
    // A new document of the paper size and page margins, with nothing of its set-up undoable; null on failure.
    virtual CVantilDoc* CreateScriptDocument(const OCPaperSize& paper, const RECT& margins) = 0;
};

class CScriptAppProxy : public OrvexRegression::OutputContext {
public:
    CScriptAppProxy(OrvexRegression::ScriptCore* core, IScriptApplication* application);

    CScriptDocProxy OpenDocument(const char* path);
    CScriptDocProxy CreateDocument(int paper, int orientation, const RECT& margins);
    CScriptDocProxy CreateDocument(int paper, int orientation, int left, int top, int right, int bottom);
    CScriptDocProxy CreateDocumentCustom(const SIZE& size, const RECT& margins);
    CScriptDocProxy CreateDocumentCustom(int width, int height, const RECT& margins);
    CScriptDocProxy CreateDocumentCustom(int width, int height, int left, int top, int right, int bottom);
    bool UseLegacyRenderer() const { return m_legacyRenderer; }
    void SetLegacyRenderer(bool use) { m_legacyRenderer = use; }

private:
    CScriptDocProxy createDocument(const OCPaperSize* paper, const RECT& margins);

    IScriptApplication* m_application;   // not owned
    bool m_legacyRenderer = false;
};
