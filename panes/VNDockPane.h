#pragma once
// VNDockPane: the base of every studio pane. It holds the pane's title and the active document and view the
// dock farm hands it, receives every update hint through OnUpdatePane, routes drag and drop on its window to
// its drop-handler operations, and gives the defaults of the operations the farm asks of every pane.
#include "platform/ui/DockPane.h"
#include "platform/ui/OleDropTarget.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CDrawingScale;
class FillSwatchFlyout;
class OUIColourButton;
class CMenu;
class CVantilDoc;
class CVantilView;
class OCObject;

// The operations of a drop target, as a pane answers them.
class IOleDropTargetHandler {
public:
    virtual ~IOleDropTargetHandler() = default;
    virtual DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) = 0;
    virtual DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) = 0;
    virtual BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) = 0;
    // kDropExUnhandled leaves the drop to OnDrop.
    virtual DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT defaultEffect, DROPEFFECT allowed,
                                CPoint point) = 0;
    virtual void OnDragLeave(CWnd* wnd) = 0;
    virtual DROPEFFECT OnDragScroll(CWnd* wnd, DWORD keyState, CPoint point) = 0;
};

class COleDropTargetHandler : public IOleDropTargetHandler {
protected:
    // What the default enter, over and scroll answers give; none until a pane that takes drops changes it.
    DROPEFFECT m_defaultDropEffect = DROPEFFECT_NONE;
};

// A drop target that hands every operation to its handler.
class COleDropTargetRouter : public COleDropTarget {
public:
    explicit COleDropTargetRouter(COleDropTargetHandler* handler) : m_handler(handler) {}
    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT defaultEffect, DROPEFFECT allowed,
                        CPoint point) override;
    void OnDragLeave(CWnd* wnd) override;
    DROPEFFECT OnDragScroll(CWnd* wnd, DWORD keyState, CPoint point) override;

private:
    COleDropTargetHandler* m_handler;
};

class VNDockPane : public OUI::Dock::Pane, public COleDropTargetHandler {
public:
    // The title from the string table, or as given.
    VNDockPane(int paneId, UINT titleStringId, CSize minimumSize, CSize idealSize, CSize maximumSize);
    VNDockPane(int paneId, const QString& title, CSize minimumSize, CSize idealSize, CSize maximumSize);
    ~VNDockPane() override;

    QString GetTitle() const override { return m_title; }
    // The pane's controls take their state from the main window's update handlers; a control nobody handles
    // stays enabled.
    void OnUpdateCmdUI() override;

    // Every hint the farm fans out; hint 34 with no object also follows every non-null document handed in.
    virtual void OnUpdatePane(int hint, OCObject* hintObject) = 0;
    // The document's drawing scale after the view applied units or a new scale.
    virtual void OnScaleChanged(const CDrawingScale& scale);
    // The view's mouse feedback changed (its bits); the transform read-out follows what is dragged.
    virtual void OnViewFeedback(int feedback) {}
    // Fills text for the status bar while the mouse feedback (its bits) changes; false: nothing to say.
    virtual bool GetStatusBarText(QString& text, int feedback);
    // The help topic of the pane; 0 for none.
    virtual int GetHelpContext() const { return 0; }
    // The command that shows and hides the pane; 0 for none.
    virtual int GetShowHideCommand() const { return 0; }
    // The pane's own popup menu (owned by the pane), merged into its shed's menu; null for none.
    virtual CMenu* GetPaneMenu() { return nullptr; }
    virtual void OnDocumentClosing(CVantilDoc* document);
    // Stores both (either may be null); a non-null document is followed by OnUpdatePane(34, null). Overrides
    // call this first.
    virtual void SetDocumentView(CVantilDoc* document, CVantilView* view);

    // A colour button of the pane: the colour flyout opens under it, aligned with its left edge; true when the
    // button took another colour.
    virtual bool OnColourButton(OUIColourButton& button);
    // Runs the colour flyout at point (screen) on the project's palette: true, with colour set to it, when another
    // colour was chosen; false and colour unchanged otherwise.
    virtual bool PickColour(COLORREF& colour, const CPoint& point);
    // The flyout PickColour runs: the plain colours of the palette.
    virtual std::unique_ptr<FillSwatchFlyout> CreateColourFlyout();

    CVantilDoc* GetDocument() const { return m_document; }
    CVantilView* GetView() const { return m_view; }
    // True when the pane has a view and that view edits text.
    bool IsViewInTextContext() const;
    // The pane's drop target; a pane that takes drops registers it with its window.
    COleDropTargetRouter& GetDropTarget() { return m_dropTarget; }

    // Drops: the defaults take nothing.
    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT defaultEffect, DROPEFFECT allowed,
                        CPoint point) override;
    void OnDragLeave(CWnd* wnd) override;
    DROPEFFECT OnDragScroll(CWnd* wnd, DWORD keyState, CPoint point) override;

    // While the project gathers notices (CVantilDoc::CNoticeGathering) the farm keeps from the pane the codes it
    // catches up on later, and hands each of them once, without its payload, when the gathering closes.
    void GatherNotice(int code);
    void CatchUpGathered();
    // True when the pane's handling of code reads the project alone, never the payload, and only changes what the
    // pane shows, so that handling it once after many gives what handling each would have given.
    virtual bool CatchesUpLater(int code) const { return false; }

    // The hint a pane receives with every new document.
    static constexpr int kNewDocumentHint = 34;

    // Content made on first show. Called before Create: the pane's window is made empty, and what its creation
    // handler builds waits until the window is first shown or MakeContent is called; until then the window
    // handles no message. made runs once the content is there (to hand it the document and view).
    void DeferContent(std::function<void(VNDockPane&)> made);
    bool IsContentMade() const { return m_contentMade; }
    // Builds deferred content now; nothing when it is there already.
    void MakeContent() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // While a script drives the program nobody sees the panes: true when the pane's refresh is left to
    // OnDeferredRefresh, run once when the event loop runs again, rather than at every scripted step.
    bool DeferWhileScripted();
    virtual void OnDeferredRefresh() {}
    // The gathered codes, each once in the order they first came: each is handled as if it came without a payload.
    virtual void OnGatheredNotices(const std::vector<int>& codes);

private:
    std::vector<int> m_gatheredCodes; // in the order they first came
    bool m_refreshDeferred = false;
    bool m_contentMade = true;
    std::function<void(VNDockPane&)> m_contentMadeHandler;
    QString m_title;
    CVantilDoc* m_document = nullptr;
    CVantilView* m_view = nullptr;
    COleDropTargetRouter m_dropTarget;
};
