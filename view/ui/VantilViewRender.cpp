// The drawing view's rendering side in its first, plain form: the client is painted with the desk colour and
// every change repaints everything. Render scheduling, back buffers and the render thread replace it.
#include "view/ui/VantilView.h"

#include "document/Spread.h"
#include "document/VantilDoc.h"

#include <QPainter>
#include <QPolygon>
#include <QWidget>

void CVantilView::OnUpdate(CView*, LPARAM, CObject*)
{
    InvalidateEverything();
}

void CVantilView::OnDocumentHint(int code, OCObject*)
{
    OnUpdate(nullptr, code, nullptr);
}

void CVantilView::OnPaintClient(QPainter& painter, const QRect& area)
{
    const COLORREF desk = GetDeskColour(false);
    painter.fillRect(area, QColor(desk & 0xFF, (desk >> 8) & 0xFF, (desk >> 16) & 0xFF));
    // Until the document is rendered, the shown spread's pages stand as white sheets.
    const CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (document && spread) {
        const O2DLtGeneral toClient = GetSpreadToScreenTransform(m_currentSpread, true);
        painter.setPen(Qt::darkGray);
        painter.setBrush(Qt::white);
        for (int i = 0; i < spread->GetPageCount(); ++i) {
            const CRect page = spread->GetPageRect(i);
            CPoint corners[] = {page.TopLeft(), CPoint(page.right, page.top), page.BottomRight(),
                                CPoint(page.left, page.bottom)};
            QPolygon sheet;
            for (CPoint& corner : corners) {
                toClient.ApplyTo(corner);
                sheet << QPoint(corner.x, corner.y);
            }
            painter.drawPolygon(sheet);
        }
    }
    m_needsRedraw = false;
}

void CVantilView::RedrawAll()
{
    StopRender();
    InvalidateEverything();
}

void CVantilView::InvalidateEverything()
{
    m_needsRedraw = true;
    if (QWidget* viewport = GetViewport())
        viewport->update();
}

void CVantilView::StopRender()
{
    m_renderState = 0;
}

void CVantilView::RedrawIfNeeded()
{
    if (!m_needsRedraw)
        return;
    if (IsBusy()) {
        m_redrawPending = true;
        return;
    }
    m_redrawPending = false;
    if (QWidget* viewport = GetViewport())
        viewport->update();
}

void CVantilView::QueueInvalidRect(int, const CRect&)
{
    InvalidateEverything();
}

void CVantilView::PollRender()
{
}

void CVantilView::SetDisplayMode(int mode)
{
    if (mode == m_displayMode)
        return;
    m_displayMode = mode;
    RedrawAll();
}
