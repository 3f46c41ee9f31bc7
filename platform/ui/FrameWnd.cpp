/*
 * Builds a frame, fills it with views, keeps its caption and layout current and takes it down
 * again. LoadFrame creates the window; the WM_CREATE that follows reaches OnCreate, which passes
 * the context parked in m_pCreateContext on to CreateView. InitialUpdateFrame later activates the
 * first view and shows the frame. m_ownedViews owns the view objects, while m_pViewActive is a
 * plain pointer that onViewGone and OnDestroy reset. DelayUpdateFrameTitle and DelayRecalcLayout
 * set flags that OnIdleUpdateCmdUI works off. Closing runs from OnClose through
 * CloseFrameWithoutAsking to either the document's OnCloseDocument or DestroyWindow.
 */
#include "platform/ui/FrameWnd.h"

#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/OUIStatusBarEx.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/uicore/Document.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QStatusBar>

#include <algorithm>

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SYSCOMMAND()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // The views go first: they tell this frame as they go.
    if (GetSafeHwnd())
        DestroyWindow();
    // OnDestroy takes down the views' windows but not the objects; they die here, while the
    // frame's members still exist for onViewGone.
    m_ownedViews.clear();
}

QWidget* CFrameWnd::CreateWidget(QWidget* parent)
{
    auto* window = new QMainWindow(parent);
    // QMainWindow makes itself a top-level window even with a parent; this flag turns it back into
    // a child that sits inside the parent.
    if (parent)
        window->setWindowFlags(Qt::Widget);
    return window;
}

QMainWindow* CFrameWnd::GetMainWindow() const
{
    return qobject_cast<QMainWindow*>(GetWidget());
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resId, DWORD style, CWnd* parent, CCreateContext* context)
{
    if (!OC_VERIFY(!GetSafeHwnd()))
        return FALSE;
    // A resource string "Editor\nDoc" gives the title "Editor"; a string without a line feed is
    // taken whole.
    m_strTitle = LoadResString(resId).section(QLatin1Char('\n'), 0, 0);
    CREATESTRUCT cs;
    cs.hwndParent = parent ? parent->GetSafeHwnd() : nullptr;
    cs.style = style;
    cs.cx = 800;
    cs.cy = 600;
    if (!PreCreateWindow(cs))
        return FALSE;
    // The context belongs to the caller, so the pointer is set just for the span of Create and
    // cleared before the result is tested; a failed creation leaves no stale pointer either.
    m_pCreateContext = context;
    // Read from cs after PreCreateWindow, which may have changed it. RECT holds edges, not sizes:
    // x 100 with cx 800 gives a right edge of 900.
    const RECT rect{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    // WS_VISIBLE is held back so that the window does not appear before its menu bar is installed;
    // it is honoured further down.
    const BOOL created = Create(nullptr, m_strTitle, cs.style & ~WS_VISIBLE, rect, parent, cs.id);
    m_pCreateContext = nullptr;
    if (!created)
        return FALSE;
    if (GetMainWindow() && !GetParent()) {
        CWinApp* app = AfxGetApp();
        OUIMenuBar::Install(*this, resId, app ? app->m_pRecentFileList : nullptr);
    }
    if (cs.style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

// Returning -1 from WM_CREATE makes the creation fail, which is how a view that could not be made
// stops LoadFrame.
int CFrameWnd::OnCreate(CREATESTRUCT* cs)
{
    return OnCreateClient(cs, m_pCreateContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context)
{
    // A context without a factory is a frame without a view and counts as success; a factory whose
    // view fails does not.
    if (!context || !context->m_newView)
        return TRUE;
    return CreateView(context) != nullptr;
}

CView* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (!OC_VERIFY(context) || !context->m_newView)
        return nullptr;
    std::unique_ptr<CView> view = context->m_newView();
    if (!view)
        return nullptr;
    RECT client{};
    GetClientRect(&client);
    if (!view->Create(nullptr, QString(), WS_CHILD | WS_VISIBLE, client, this, id))
        return nullptr;
    // The document learns of the view after its window exists, so a view that failed above is
    // dropped without ever having been attached.
    if (context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(view.get());
    PlaceView(*view);
    m_ownedViews.push_back(std::move(view));
    return m_ownedViews.back().get();
}

void CFrameWnd::PlaceView(CView& view)
{
    if (QMainWindow* window = GetMainWindow())
        window->setCentralWidget(view.GetWidget());
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* const previous = m_pViewActive;
    if (view == previous)
        return;
    if (previous && notify)
        previous->OnActivateView(FALSE, view, previous);
    // Switched between the two calls: the old view still finds itself active while it is told to
    // stop, and the new one is already active when it is told to start.
    m_pViewActive = view;
    if (view && notify)
        view->OnActivateView(TRUE, view, previous);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL makeVisible)
{
    if (!m_pViewActive) {
        for (const std::unique_ptr<CView>& view : m_ownedViews) {
            if (view->GetSafeHwnd()) {
                // Activated silently, because the view hears OnActivateView below, once the frame
                // is on screen. Views whose window is gone stay in m_ownedViews and are skipped.
                SetActiveView(view.get(), FALSE);
                break;
            }
        }
    }
    if (makeVisible) {
        // Views get their first update when their frame is first shown; a hidden frame's views wait for it.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        ActivateFrame();
        if (m_pViewActive)
            m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
    }
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int cmdShow)
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    if (cmdShow == -1)
        cmdShow = widget->isMinimized() ? SW_RESTORE : SW_SHOW;
    ShowWindow(cmdShow);
    widget->raise();
    widget->activateWindow();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!GetSafeHwnd())
        return;
    CDocument* document = (GetStyle() & FWS_ADDTOTITLE) && addToTitle ? GetActiveDocument() : nullptr;
    UpdateFrameTitleForDocument(document ? document->GetTitle() : QString());
}

void CFrameWnd::UpdateFrameTitleForDocument(const QString& documentName)
{
    if (!GetSafeHwnd())
        return;
    if (documentName.isEmpty())
        SetWindowText(m_strTitle);
    else
        SetWindowText(m_strTitle.isEmpty() ? documentName : documentName + QStringLiteral(" - ") + m_strTitle);
}

void CFrameWnd::DelayRecalcLayout(BOOL)
{
    m_layoutDirty = true;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Cleared before the work, so that a DelayRecalcLayout made during the layout is kept for the
    // next idle pass.
    m_layoutDirty = false;
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    if (QLayout* layout = widget->layout()) {
        // activate() does nothing on a layout that is still valid, hence the invalidate first.
        layout->invalidate();
        layout->activate();
    }
}

void CFrameWnd::SetMessageText(UINT id)
{
    QString text;
    GetMessageString(id, text);
    SetMessageText(text);
}

void CFrameWnd::SetMessageText(const QString& text)
{
    QMainWindow* window = GetMainWindow();
    if (!window)
        return;
    // Only a bar the frame already has: asking QMainWindow for one would make it.
    auto* bar = window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar)
        return;
    // A bar of panes shows the text in its prompt pane, the first of id 0.
    if (auto* panes = dynamic_cast<OUIStatusBarEx*>(CWnd::FromWidget(bar))) {
        panes->SetPaneText(panes->CommandToIndex(0), text);
        return;
    }
    bar->showMessage(text);
}

void CFrameWnd::GetMessageString(UINT id, QString& message) const
{
    message = id ? LoadResString(id).section(QLatin1Char('\n'), 0, 0) : QString();
}

// A string id in wParam wins over a text in lParam; with both zero the text is cleared. lParam
// points to a QString of the sender, so the message has to be sent, not posted.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    if (wParam)
        SetMessageText(UINT(wParam));
    else if (lParam)
        SetMessageText(*reinterpret_cast<const QString*>(lParam));
    else
        SetMessageText(QString());
    return 0;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (m_titleDirty) {
        m_titleDirty = false;
        OnUpdateFrameTitle(TRUE);
    }
    if (m_layoutDirty)
        RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The view may close the frame: keep what is needed on the stack.
    if (CView* view = m_pViewActive; view && view->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, extra, handlerInfo);
}

void CFrameWnd::OnClose()
{
    CDocument* document = GetActiveDocument();
    if (document && !document->CanCloseFrame(this))
        return;
    CloseFrameWithoutAsking();
}

void CFrameWnd::CloseFrameWithoutAsking()
{
    CDocument* document = GetActiveDocument();
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // With an active document, the caller has already asked it; without one nothing has been
        // asked yet, so modified documents get their chance to refuse here.
        if (!document && !app->SaveAllModified())
            return;
        app->HideApplication();
        app->CloseAllDocuments(FALSE);
        // OnDestroy clears m_pMainWnd, so null means that closing the documents destroyed this
        // frame. From then on members of the frame must not be touched.
        if (!app->m_pMainWnd) {
            QCoreApplication::quit();
            return;
        }
        // Closing the documents may have closed this frame's own: look again.
        document = GetActiveDocument();
    }
    if (document && document->m_bAutoDelete) {
        const std::vector<CView*> views = document->GetViews();
        // A document shown in frames A and B survives the closing of A, with just PreCloseFrame
        // called; closing B afterwards finds no other frame and closes the document.
        const bool elsewhere = std::any_of(views.begin(), views.end(),
                                           [this](CView* view) { return view->GetParentFrame() != this; });
        if (!elsewhere) {
            // Closing the document destroys this frame.
            document->OnCloseDocument();
            return;
        }
        document->PreCloseFrame(this);
    }
    // Noted before DestroyWindow, since OnDestroy clears m_pMainWnd and the comparison would fail
    // afterwards.
    const bool mainWindow = app && app->m_pMainWnd == this;
    DestroyWindow();
    if (mainWindow)
        QCoreApplication::quit();
}

void CFrameWnd::OnDestroy()
{
    DestroyOwnedViews();
    m_pViewActive = nullptr;
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
}

void CFrameWnd::DestroyOwnedViews()
{
    // The vector itself stays unchanged here, so the loop is not disturbed when a view reports
    // back through onViewGone, which touches m_pViewActive alone.
    for (const std::unique_ptr<CView>& view : m_ownedViews) {
        if (view->GetSafeHwnd())
            view->DestroyWindow();
    }
}

void CFrameWnd::onViewGone(CView& view)
{
    if (m_pViewActive == &view)
        m_pViewActive = nullptr;
}

void CFrameWnd::OnSysCommand(UINT command, LPARAM)
{
    // The system uses the low four bits of the command for itself: 0xF062 masks to 0xF060, which
    // is SC_CLOSE.
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        SendMessage(WM_CLOSE);
        break;
    case SC_MAXIMIZE:
        ShowWindow(SW_SHOWMAXIMIZED);
        break;
    case SC_MINIMIZE:
        ShowWindow(SW_SHOWMINIMIZED);
        break;
    case SC_RESTORE:
        ShowWindow(SW_RESTORE);
        break;
    default:
        break;
    }
}
