#include "panes/VNDockPane.h"

#include "dialogs/FillSwatchFlyout.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/OUIColourButton.h"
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

bool VNDockPane::OnColourButton(OUIColourButton& button)
{
    COLORREF colour = button.GetColour();
    const QPoint below = button.mapToGlobal(QPoint(0, button.height()));
    if (!PickColour(colour, CPoint(below.x(), below.y())))
        return false;
    button.SetColour(colour);
    return true;
}

bool VNDockPane::PickColour(COLORREF& colour, const CPoint& point)
{
    const std::unique_ptr<FillSwatchFlyout> flyout = CreateColourFlyout();
    if (!flyout)
        return false;
    flyout->SetDocument(m_document);
    flyout->SetCreateDim(CRect(0, 0, 136, 138));
    // The colour shown is held, and selected when the palette lists it.
    flyout->SetOwner(this, std::make_unique<OrvexGDI::CRGBColour>(colour, QString(), 0, 255));
    flyout->TrackFlyout(point, this);
    // Closed without a choice, or with no colour or the colour already set: nothing changes.
    const OrvexGDI::CColour* chosen = flyout->GetLBPressed() ? nullptr : flyout->GetColour();
    if (!chosen || chosen->GetRGB() == colour)
        return false;
    colour = chosen->GetRGB();
    return true;
}

std::unique_ptr<FillSwatchFlyout> VNDockPane::CreateColourFlyout() { return std::make_unique<FillSwatchFlyout>(false, false); }
