/*
 * Paints one object centred inside a margin. OnPaint supplies the client rectangle; DrawObject
 * fills it, takes off the margin, lets FitAspect reduce the rest to the object's proportions and
 * draws a picture rendered at just that size. Painting reads the object and the aspect flag as
 * they stand, and a new object asks for a repaint itself.
 */
#include "controls/DoPane.h"

#include "document/ObjectPreviewHelper.h"
#include "objects/BaseDo.h"
#include "platform/gdi/LtBitmap.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace {
// The space between the window's edge and the object.
constexpr int kDoPaneMargin = 10;
}

BEGIN_MESSAGE_MAP(CDoPane, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CDoPane::CDoPane() = default;

CDoPane::~CDoPane() = default;

void CDoPane::SetObject(const CPtr<CBaseDo>& object)
{
    m_object = object;
    Invalidate(TRUE);
}

void CDoPane::FitAspect(CRect& rect, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    const int width = rect.Width();
    const int height = rect.Height();
    // Cross-multiplying compares the proportions without dividing, and 64 bits keep the products
    // from overflowing. For a 200 by 100 rect and a square object of 100, 20000 is not below
    // 10000, so the height stays, the fitted width is 100 and left moves in by 50.
    if (static_cast<long long>(width) * h < static_cast<long long>(height) * w) {
        const int fitted = static_cast<int>(static_cast<long long>(width) * h / w);
        rect.top += (height - fitted) / 2;
        rect.bottom = rect.top + fitted;
    } else {
        const int fitted = static_cast<int>(static_cast<long long>(height) * w / h);
        rect.left += (width - fitted) / 2;
        rect.right = rect.left + fitted;
    }
}

void CDoPane::FitAspect(CRect& rect) const
{
    if (!m_keepAspectRatio || !m_object)
        return;
    const CRect bounds = m_object->GetBounds();
    FitAspect(rect, bounds.Width(), bounds.Height());
}

void CDoPane::DrawObject(QPainter& painter, const CRect& rect) const
{
    const QWidget* widget = GetWidget();
    painter.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                     widget ? widget->palette().color(QPalette::Window) : QColor(Qt::lightGray));
    if (!m_object)
        return;
    CRect inner(rect.left + kDoPaneMargin, rect.top + kDoPaneMargin, rect.right - kDoPaneMargin,
                rect.bottom - kDoPaneMargin);
    FitAspect(inner);
    // A client of 20 pixels or less either way has nothing left inside the margins, and rounding
    // down can flatten a very thin object to zero.
    if (inner.Width() <= 0 || inner.Height() <= 0)
        return;
    const CPtr<OrvexGDI::CLtBitmap> picture =
        ObjectPreviewHelper::RenderObjectPreview(m_object, CSize(inner.Width(), inner.Height()), false);
    if (picture)
        painter.drawImage(QRect(inner.left, inner.top, inner.Width(), inner.Height()), picture->ToImage());
}

void CDoPane::OnPaint()
{
    QPainter* painter = GetPaintPainter();
    if (!painter)
        return;
    CRect client;
    GetClientRect(&client);
    DrawObject(*painter, client);
}
