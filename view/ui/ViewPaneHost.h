#pragma once
// IViewPaneHost: how drawing views reach the main window's studio panes (the dock farm installs itself). Every
// call does nothing without a host.
class CDrawingScale;
class CVantilDoc;
class CVantilView;
class OCObject;
class QString;

class IViewPaneHost {
public:
    virtual ~IViewPaneHost() = default;
    virtual void SetDocumentView(CVantilDoc* document, CVantilView* view) = 0;
    virtual void UpdatePanes(int hint, OCObject* hintObject) = 0;
    virtual void UpdateNavigatorPane(int hint) = 0;
    virtual void NotifyScaleChanged(const CDrawingScale& scale) = 0;
    // The mouse feedback changed (its bits): the transform read-out follows it.
    virtual void UpdateTransformPane(int feedback) = 0;
    // The front pane's status text, asked before the view's own sources; false when it has none.
    virtual bool GetStatusBarText(QString& text, int feedback) = 0;
};

void SetViewPaneHost(IViewPaneHost* host);
IViewPaneHost* GetViewPaneHost();
