/*
 * Ties a window to a document and a frame: updates end in a repaint, commands the window does not
 * handle go on to the document, and destroying the window unlinks the view from both.
 */
#include "platform/ui/View.h"

#include "platform/ui/FrameWnd.h"
#include "platform/uicore/Document.h"

#include <QWidget>

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView()
{
    if (GetSafeHwnd())
        DestroyWindow();
    // A view whose window was never created gets no WM_DESTROY, so its link to the document is cut
    // here.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL activate, CView* activated, CView*)
{
    // Of the views involved, only the one being activated takes the focus.
    if (activate && activated == this && GetWidget())
        GetWidget()->setFocus(Qt::OtherFocusReason);
}

void CView::OnActivateFrame(UINT, CFrameWnd*)
{
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra, handlerInfo);
}

void CView::OnDestroy()
{
    if (CFrameWnd* frame = GetParentFrame())
        frame->onViewGone(*this);
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}
