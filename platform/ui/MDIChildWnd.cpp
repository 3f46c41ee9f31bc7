/*
 * Runs a document's child window: makes it inside the MDI frame, shows it, passes commands and
 * activation to its view, and takes it down. LoadFrame records the MDI frame first, since
 * CreateWidget needs it to find the area, and the window stays hidden until ActivateFrame. When
 * the window goes, OnDestroy hands the activation over and PostNcDestroy then reports the child
 * gone. OnMDIActivate tells the view of each change of activation and refreshes the captions.
 */
#include "platform/ui/MDIChildWnd.h"

#include "platform/kernel/Verify.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/uicore/Document.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

// OnDestroy and OnMDIActivate are reached through this table; without these entries neither the
// handover nor the view's activation would run.
BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_DESTROY()
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd()
{
    // Done here because virtual calls made from the base destructor would no longer reach this
    // class's PostNcDestroy.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CMDIChildWnd::LoadFrame(UINT resId, DWORD style, CWnd* parent, CCreateContext* context)
{
    auto* frame = dynamic_cast<CMDIFrameWnd*>(parent ? parent : AfxGetMainWnd());
    if (!OC_VERIFY(frame) || !OC_VERIFY(frame->GetMDIClient()))
        return FALSE;
    m_pMDIFrame = frame;
    if (!CFrameWnd::LoadFrame(resId, style & ~WS_VISIBLE, frame, context))
        return FALSE;
    placeCascaded();
    return TRUE;
}

void CMDIChildWnd::placeCascaded()
{
    // Restored children open staggered over three quarters of the area, as the desktop places new windows.
    QMdiArea* area = m_pMDIFrame->GetMDIClient();
    QMdiSubWindow* sub = GetSubWindow();
    const QSize space = area->viewport()->size();
    const QSize size(std::max(space.width() * 3 / 4, 320), std::max(space.height() * 3 / 4, 240));
    // This child is already in the list, hence the minus one. In an area of 1000 by 800 the size
    // is 750 by 600 and the room 200, so the second child opens at 24 and the tenth at 216 % 200 =
    // 16. The room is at least 1, which avoids a remainder by zero when the area is smaller than
    // the child.
    const int step = 24 * (int(area->subWindowList().size()) - 1);
    const int room = std::max(std::min(space.width() - size.width(), space.height() - size.height()), 1);
    const int offset = step % room;
    sub->setGeometry(offset, offset, size.width(), size.height());
}

QWidget* CMDIChildWnd::CreateWidget(QWidget*)
{
    QMdiArea* area = m_pMDIFrame ? m_pMDIFrame->GetMDIClient() : nullptr;
    if (!OC_VERIFY(area))
        return nullptr;
    auto* sub = new QMdiSubWindow;
    // The window decides whether it closes; its widget goes when the window is destroyed.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    area->addSubWindow(sub);
    // An explicit hide keeps Qt from showing the child together with the area.
    sub->hide();
    return sub;
}

QMdiSubWindow* CMDIChildWnd::GetSubWindow() const
{
    return qobject_cast<QMdiSubWindow*>(GetWidget());
}

void CMDIChildWnd::PlaceView(CView& view)
{
    if (QMdiSubWindow* sub = GetSubWindow())
        sub->setWidget(view.GetWidget());
}

void CMDIChildWnd::OnDestroy()
{
    if (m_pMDIFrame)
        m_pMDIFrame->handOverActivation(*this);
    CFrameWnd::OnDestroy();
}

void CMDIChildWnd::PostNcDestroy()
{
    if (m_pMDIFrame)
        m_pMDIFrame->onChildGone(*this);
}

void CMDIChildWnd::MDIActivate()
{
    if (m_pMDIFrame)
        m_pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize()
{
    if (m_pMDIFrame)
        m_pMDIFrame->MDIMaximize(this);
}

void CMDIChildWnd::MDIRestore()
{
    if (m_pMDIFrame)
        m_pMDIFrame->MDIRestore(this);
}

void CMDIChildWnd::MDIDestroy()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

void CMDIChildWnd::ActivateFrame(int cmdShow)
{
    QMdiSubWindow* sub = GetSubWindow();
    if (!sub || !m_pMDIFrame)
        return;
    // A maximised active child wins over this child's own minimised state. When neither applies,
    // cmdShow stays -1 and the default case just shows the window.
    if (cmdShow == -1) {
        // A new child follows the state of the one that was active.
        BOOL maximised = FALSE;
        m_pMDIFrame->MDIGetActive(&maximised);
        if (maximised || sub->isMaximized())
            cmdShow = SW_SHOWMAXIMIZED;
        else if (sub->isMinimized())
            cmdShow = SW_RESTORE;
    }
    switch (cmdShow) {
    case SW_SHOWMAXIMIZED:
        sub->showMaximized();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        sub->showMinimized();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        sub->showNormal();
        break;
    case SW_HIDE:
        sub->hide();
        return;
    default:
        sub->show();
        break;
    }
    m_pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!GetSafeHwnd())
        return;
    // Comes before the style test, so the MDI frame's caption is refreshed even for a child
    // without FWS_ADDTOTITLE.
    if (m_pMDIFrame)
        m_pMDIFrame->OnUpdateFrameTitle(addToTitle);
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* document = GetActiveDocument();
    if (addToTitle && document)
        SetWindowText(document->GetTitle());
}

BOOL CMDIChildWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CView* view = GetActiveView(); view && view->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

void CMDIChildWnd::OnMDIActivate(BOOL activate, CWnd* activated, CWnd*)
{
    CView* view = GetActiveView();
    if (!activate && view)
        view->OnActivateView(FALSE, view, view);
    // A child losing the activation still passes TRUE when another gains it; FALSE goes out only
    // when no child follows.
    OnUpdateFrameTitle(activate || activated != nullptr);
    if (activate && view)
        view->OnActivateView(TRUE, view, view);
    if (view && GetSafeHwnd())
        view->OnActivateFrame(activate ? WA_ACTIVE : WA_INACTIVE, this);
}
