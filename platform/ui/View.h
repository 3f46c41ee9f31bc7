#pragma once
// CView: a window that shows a document. The document keeps its views and tells them of changes (OnUpdate);
// the frame around the view makes it active (OnActivateView) and passes it commands first: the view tries its
// own handlers, then its document's.
#include "platform/ui/Wnd.h"
#include "platform/uicore/DocumentView.h"

class CDocument;
class CFrameWnd;

class CView : public CWnd, public IDocumentView {
public:
    CView();
    ~CView() override;

    // The document the view shows; null before a document takes it and after it lets it go.
    CDocument* GetDocument() const { return m_pDocument; }

    // The document is ready to show: the base runs OnUpdate(null, 0, null).
    virtual void OnInitialUpdate();
    // The document changed; sender is the view that changed it (null: the document itself). The base repaints.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* object);
    // The view becomes active (activate) or stops being so; activated and deactivated are the views involved.
    // The base gives the active view the focus.
    virtual void OnActivateView(BOOL activate, CView* activated, CView* deactivated);
    // The view's frame is activated (WA_ACTIVE, WA_CLICKACTIVE) or deactivated (WA_INACTIVE). Nothing here.
    virtual void OnActivateFrame(UINT state, CFrameWnd* frame);

    // The view, then its document.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // IDocumentView
    CView* GetDocumentView() override { return this; }
    CFrameWnd* GetViewFrame() const override { return GetParentFrame(); }
    void SetViewDocument(CDocument* document) override { m_pDocument = document; }
    void OnDocumentUpdate(CView* sender, LPARAM hint, CObject* object) override { OnUpdate(sender, hint, object); }

protected:
    // The view leaves its document and its frame.
    void OnDestroy();
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

    CDocument* m_pDocument = nullptr;

    DECLARE_MESSAGE_MAP()
};
