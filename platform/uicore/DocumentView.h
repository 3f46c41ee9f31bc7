#pragma once
// IDocumentView: what a document needs of each of its views. The views are windows (CView, in the window
// layer); the document keeps them through this interface so that it builds without Qt Widgets.
#include "platform/win/WinMessages.h"

class CDocument;
class CFrameWnd;
class CObject;
class CView;

class IDocumentView {
public:
    // The window-side view this link stands for.
    virtual CView* GetDocumentView() = 0;
    // The frame around the view, or null.
    virtual CFrameWnd* GetViewFrame() const = 0;
    // The document took the view (AddView) or let it go (null: RemoveView, or the document is gone).
    virtual void SetViewDocument(CDocument* document) = 0;
    // The document changed (UpdateAllViews): hint and object say what, sender is the view that changed it.
    virtual void OnDocumentUpdate(CView* sender, LPARAM hint, CObject* object) = 0;

protected:
    ~IDocumentView() = default;
};
