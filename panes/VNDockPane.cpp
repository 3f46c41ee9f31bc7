#include "panes/VNDockPane.h"

#include "platform/common/OCResString.h"
#include "platform/ui/WinApp.h"
#include "view/ui/VantilView.h"
#include "view/ui/ViewRenderer.h"

#include <QTimer>
#include <QWidget>

#include <utility>

DROPEFFECT COleDropTargetRouter::OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point)
{
    return m_handler->OnDragEnter(wnd, data, keyState, point);
}

DROPEFFECT COleDropTargetRouter::OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point)
{
    return m_handler->OnDragOver(wnd, data, keyState, point);
}

BOOL COleDropTargetRouter::OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point)
{
    return m_handler->OnDrop(wnd, data, effect, point);
}

DROPEFFECT COleDropTargetRouter::OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT defaultEffect,
                                          DROPEFFECT allowed, CPoint point)
{
    return m_handler->OnDropEx(wnd, data, defaultEffect, allowed, point);
}

void COleDropTargetRouter::OnDragLeave(CWnd* wnd) { m_handler->OnDragLeave(wnd); }

DROPEFFECT COleDropTargetRouter::OnDragScroll(CWnd* wnd, DWORD keyState, CPoint point)
{
    return m_handler->OnDragScroll(wnd, keyState, point);
}

VNDockPane::VNDockPane(int paneId, UINT titleStringId, CSize minimumSize, CSize idealSize, CSize maximumSize)
    : VNDockPane(paneId, LoadResString(titleStringId), minimumSize, idealSize, maximumSize)
{
}

VNDockPane::VNDockPane(int paneId, const QString& title, CSize minimumSize, CSize idealSize, CSize maximumSize)
    : OUI::Dock::Pane(paneId, -1, minimumSize, idealSize, maximumSize), m_title(title), m_dropTarget(this)
{
}

VNDockPane::~VNDockPane() = default;

void VNDockPane::OnUpdateCmdUI()
{
    if (CCmdTarget* main = AfxGetMainWnd(); main && GetWidget())
        UpdateDialogControls(main, FALSE);
}

void VNDockPane::OnScaleChanged(const CDrawingScale&) {}

bool VNDockPane::GetStatusBarText(QString&, int) { return false; }

void VNDockPane::OnDocumentClosing(CVantilDoc*) {}

void VNDockPane::SetDocumentView(CVantilDoc* document, CVantilView* view)
{
    m_document = document;
    m_view = view;
    if (document)
        OnUpdatePane(kNewDocumentHint, nullptr);
}

bool VNDockPane::IsViewInTextContext() const { return m_view && m_view->IsTextContext(); }

DROPEFFECT VNDockPane::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return m_defaultDropEffect; }
DROPEFFECT VNDockPane::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return m_defaultDropEffect; }
BOOL VNDockPane::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
DROPEFFECT VNDockPane::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) { return kDropExUnhandled; }
void VNDockPane::OnDragLeave(CWnd*) {}
DROPEFFECT VNDockPane::OnDragScroll(CWnd*, DWORD, CPoint) { return m_defaultDropEffect; }

bool VNDockPane::DeferWhileScripted()
{
    QWidget* widget = GetWidget();
    if (!CViewRenderer::IsScreenDrawingSuspended() || !widget)
        return false;
    if (std::exchange(m_refreshDeferred, true))
        return true;
    QTimer::singleShot(0, widget, [this] {
        m_refreshDeferred = false;
        OnDeferredRefresh();
    });
    return true;
}
