#pragma once
// CFrameWnd: a window that frames views, on a QMainWindow. It holds a menu bar made from its resource, knows its
// active view (and through it the active document), routes commands to that view first, then to itself, then to
// the application, and keeps its caption in step with the document it shows.
#include "platform/ui/Wnd.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CDocTemplate;
class CDocument;
class CView;
class QMainWindow;

// Frame styles
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;   // the caption shows the active document's title
constexpr DWORD FWS_PREFIXTITLE = 0x00004000;  // accepted: the document's title always comes first here
constexpr DWORD FWS_SNAPTOBARS = 0x00002000;

// The control id of a frame's first view.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

// What a frame is made for: the document it shows and how to make its view.
struct CCreateContext {
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
    CView* m_pLastView = nullptr;
    // Makes the frame's view; without one the frame has no view.
    std::function<std::unique_ptr<CView>()> m_newView;
};

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // The frame's own title: the application's name for a main window.
    QString m_strTitle;
    // Kept for the callers that set it; keyboard shortcuts go through the main window's own layer.
    HACCEL m_hAccelTable = nullptr;

    // ---- Life ----
    // Makes the frame: the title is the first field of string resId, PreCreateWindow may change what is made,
    // WM_CREATE makes the client (and the view the context asks for), and menu resource resId becomes the menu
    // bar, with the application's recent files. Not shown: the caller shows it. FALSE when the window or its
    // client could not be made (nothing of it stays then).
    virtual BOOL LoadFrame(UINT resId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                           CCreateContext* context = nullptr);
    // Before the window is made: cs holds its place and style, m_strTitle its caption. TRUE goes on.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // The QMainWindow behind the frame; null without a window (and for frames of other widgets).
    QMainWindow* GetMainWindow() const;

    // ---- Views and documents ----
    CView* GetActiveView() const { return m_pViewActive; }
    // Makes view the active one: the one that had it hears OnActivateView(FALSE, …) first, the new one
    // OnActivateView(TRUE, …) and gets the focus (with notify).
    void SetActiveView(CView* view, BOOL notify = TRUE);
    // The active view's document; null when the frame has no active view (an MDI frame has none of its own:
    // ask its active child).
    virtual CDocument* GetActiveDocument();
    // The frame whose view is active: the frame itself here, the active child of an MDI frame.
    virtual CFrameWnd* GetActiveFrame();
    // Makes a view from context->m_newView as this frame's child with the id, and attaches it to the context's
    // document. The frame keeps it. Null when there is no factory or the view's window failed.
    virtual CView* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
    // The document is ready: the first view becomes active when none is, every view gets OnInitialUpdate, and
    // with makeVisible the frame shows, activated, and its view hears that it is active. The caption follows.
    virtual void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
    // Shows the frame (cmdShow -1: as it was, restored when minimised), raises and activates it.
    virtual void ActivateFrame(int cmdShow = -1);

    // ---- Caption ----
    // With FWS_ADDTOTITLE and addToTitle, the caption is "document title - frame title"; otherwise the frame's
    // title alone.
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    // The caption for a document of that name: "name - frame title", or the frame title alone without a name.
    void UpdateFrameTitleForDocument(const QString& documentName);
    void SetTitle(const QString& title) { m_strTitle = title; }
    QString GetTitle() const { return m_strTitle; }
    // The caption and the layout are brought up to date in the next idle pass.
    void DelayUpdateFrameTitle() { m_titleDirty = true; }
    void DelayRecalcLayout(BOOL notify = TRUE);

    // The close of OnClose for callers that have already asked the active document whether the frame may close.
    void CloseFrameWithoutAsking();

    // ---- Layout and status ----
    // Lays the bars and the client out again.
    virtual void RecalcLayout(BOOL notify = TRUE);
    // Shows the text (or string id's status text) on the frame's status bar, when it has one.
    void SetMessageText(UINT id);
    void SetMessageText(const QString& text);
    // The status text of a command: string id up to its first line feed; empty when there is none.
    virtual void GetMessageString(UINT id, QString& message) const;

    // ---- Commands ----
    // The active view (which tries its document), then the frame, then the application.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

protected:
    // A QMainWindow.
    QWidget* CreateWidget(QWidget* parent) override;
    // Makes what fills the frame: the context's view. FALSE fails the frame.
    virtual BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context);
    // Puts the view's widget where the frame shows it (the central widget here).
    virtual void PlaceView(CView& view);
    // The creation context LoadFrame was given, while the window is being made.
    CCreateContext* GetCreateContext() const { return m_pCreateContext; }

    // Handlers
    int OnCreate(CREATESTRUCT* cs);
    // Closing: the active document may refuse (CanCloseFrame); the main window saves all modified documents
    // (a refusal keeps everything open), closes them and quits; a frame holding the last views of its
    // document closes the document; otherwise the frame goes.
    void OnClose();
    void OnDestroy();
    // SC_CLOSE closes (WM_CLOSE), SC_MAXIMIZE, SC_MINIMIZE and SC_RESTORE change the frame's state.
    void OnSysCommand(UINT command, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);

    // Views the frame made (CreateView) go with the frame's window.
    void DestroyOwnedViews();

    DECLARE_MESSAGE_MAP()

private:
    friend class CView;
    // A view of this frame is going.
    void onViewGone(CView& view);

    CView* m_pViewActive = nullptr;
    std::vector<std::unique_ptr<CView>> m_ownedViews;
    CCreateContext* m_pCreateContext = nullptr;
    bool m_titleDirty = false;
    bool m_layoutDirty = false;
};

// ---- Map entries for frame messages ----
#define ON_WM_SYSCOMMAND() \
    MIVORA_MAP_ENTRY(WM_SYSCOMMAND, 0, 0, 0, Message, self->OnSysCommand(UINT(args.wParam), args.lParam); return 0;)
