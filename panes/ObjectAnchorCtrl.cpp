/*
 * Shows nine points in a 3 x 3 grid over an object's outline, turned by a given angle, and lets a
 * click select one. OnSize lays out upright cells, updateCellShapes turns them into the polygons
 * that HitTest searches, and painting turns the cells by the same angle. A change of size or angle
 * therefore has to renew the polygons, or clicks would no longer match the picture.
 */
#include "panes/ObjectAnchorCtrl.h"

#include "platform/common/OCResString.h"
#include "platform/geom/O2DDblPoint.h"
#include "platform/geom/O2DLtRotate.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

namespace {

// Grid column and row of each point, and its name's string.
struct AnchorPoint {
    int column;
    int row;
    UINT nameId;
};
// The place in this table is the point's number, used for cells, names, hot point and selection
// alike. OnSize also relies on entry 7 being the bottom right, so the order can't change freely.
constexpr AnchorPoint kAnchorPoints[CObjectAnchorCtrl::kPointCount] = {
    {1, 0, 1224}, {1, 2, 1333}, {0, 1, 1521}, {2, 1, 1334}, {0, 0, 1516},
    {2, 0, 1352}, {0, 2, 1534}, {2, 2, 1699}, {1, 1, 2053},
};
constexpr int kAnchorMargin = 4;

// Leaving the control has no window message here: the widget tells the control.
class AnchorWidget final : public QWidget {
public:
    // The widget calls back through this reference, so the control has to outlive it.
    AnchorWidget(CObjectAnchorCtrl& control, QWidget* parent) : QWidget(parent), m_control(control)
    {
        setMouseTracking(true);
    }

protected:
    bool event(QEvent* event) override
    {
        // An enabled state that changes needs a repaint, since OnPaint draws a different picture
        // when disabled.
        if (event->type() == QEvent::Leave)
            m_control.OnMouseLeave();
        else if (event->type() == QEvent::EnabledChange)
            update();
        return QWidget::event(event);
    }

private:
    CObjectAnchorCtrl& m_control;
};

} // namespace

BEGIN_MESSAGE_MAP(CObjectAnchorCtrl, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CObjectAnchorCtrl::CObjectAnchorCtrl() = default;

CObjectAnchorCtrl::~CObjectAnchorCtrl() = default;

BOOL CObjectAnchorCtrl::Create(const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(nullptr, QString(), WS_CHILD | WS_VISIBLE, rect, parent, id);
}

QWidget* CObjectAnchorCtrl::CreateWidget(QWidget* parent) { return new AnchorWidget(*this, parent); }

QString CObjectAnchorCtrl::GetPointName(int point)
{
    return point >= 0 && point < kPointCount ? LoadResString(kAnchorPoints[point].nameId) : QString();
}

void CObjectAnchorCtrl::SetRotation(int angle)
{
    m_angle = angle;
    // Must follow the new angle, which turned() reads from m_angle.
    updateCellShapes();
    if (IsWindowVisible())
        Invalidate();
}

void CObjectAnchorCtrl::SetSelectedPoint(int point)
{
    // A number out of range keeps the old selection. Unlike a click, this neither repaints nor
    // tells the parent.
    if (point >= 0 && point < kPointCount)
        m_selected = point;
}

void CObjectAnchorCtrl::OnSize(UINT, int cx, int cy)
{
    if (cx <= 0 || cy <= 0)
        return;
    m_client = QRectF(0, 0, cx, cy);
    const QRectF inner = m_client.adjusted(kAnchorMargin, kAnchorMargin, -kAnchorMargin, -kAnchorMargin);
    // Whole-pixel cells: a width of 100 leaves 92 inside the margins and cells of 30 at 4, 34 and
    // 64, with the 2 spare pixels at the right.
    const int w = int(inner.width()) / 3;
    const int h = int(inner.height()) / 3;
    for (int i = 0; i < kPointCount; ++i)
        m_cells[size_t(i)] = QRectF(inner.left() + kAnchorPoints[i].column * w, inner.top() + kAnchorPoints[i].row * h, w, h);
    // Runs between cell centres, so the outline passes through the outer eight points; in a 100 x
    // 100 control it spans 19 to 79.
    m_objectRect = QRectF(m_cells[kTopLeft].center(), m_cells[7].center());
    updateCellShapes();
}

QPolygonF CObjectAnchorCtrl::turned(const QRectF& rect) const
{
    const O2DLtRotate rotation(m_angle);
    // Turning about the client centre needs the corners relative to it. They are taken in order
    // round the rectangle, so the polygon doesn't cross itself.
    const QPointF centre = m_client.center();
    QPolygonF polygon;
    for (const QPointF& corner : {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()}) {
        O2DDblPoint p(corner.x() - centre.x(), corner.y() - centre.y());
        rotation.ApplyTo(p);
        polygon << QPointF(p.x + centre.x(), p.y + centre.y());
    }
    return polygon;
}

void CObjectAnchorCtrl::updateCellShapes()
{
    for (int i = 0; i < kPointCount; ++i)
        m_polygons[size_t(i)] = turned(m_cells[size_t(i)]);
}

int CObjectAnchorCtrl::HitTest(const QPointF& point) const
{
    for (int i = 0; i < kPointCount; ++i) {
        // Tests the turned shapes, so a click matches what is drawn at any angle; between all
        // cells the result is -1.
        if (m_polygons[size_t(i)].containsPoint(point, Qt::OddEvenFill))
            return i;
    }
    return -1;
}

void CObjectAnchorCtrl::OnMouseMove(UINT, CPoint point)
{
    const int hit = HitTest(QPointF(point.x, point.y));
    QWidget* widget = GetWidget();
    if (hit < 0) {
        QToolTip::hideText();
        return;
    }
    // Repaints only when the pointer enters another cell, not on every move.
    if (hit != m_hot) {
        m_hot = hit;
        Invalidate();
    }
    if (widget)
        QToolTip::showText(widget->mapToGlobal(QPoint(point.x, point.y)), GetPointName(hit), widget);
}

void CObjectAnchorCtrl::OnMouseLeave()
{
    m_hot = -1;
    Invalidate();
}

void CObjectAnchorCtrl::OnLButtonUp(UINT, CPoint point)
{
    const int hit = HitTest(QPointF(point.x, point.y));
    if (hit < 0)
        return;
    // Stored before the parent is told, because SendMessage runs its handler at once and that may
    // ask for the selection.
    m_selected = hit;
    Invalidate();
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID()), 0), 0);
}

void CObjectAnchorCtrl::OnPaint()
{
    QPainter* painter = GetPaintPainter();
    QWidget* widget = GetWidget();
    if (!painter || !widget)
        return;
    // Antialiased painting gives the sub-pixel precision the drawing needs.
    painter->setRenderHint(QPainter::Antialiasing);
    const QPalette palette = widget->palette();
    painter->fillRect(m_client, palette.color(QPalette::Button));
    // A disabled control shows only the upright outline, without rotation or points.
    if (!IsWindowEnabled()) {
        painter->setPen(QPen(palette.color(QPalette::Disabled, QPalette::Text), 0.9));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(m_objectRect);
        return;
    }
    painter->setPen(QPen(palette.color(QPalette::Highlight), 0.9));
    painter->setBrush(palette.color(QPalette::Base));
    // Drawn before the points, which would otherwise be covered by its fill.
    painter->drawPolygon(turned(m_objectRect));
    painter->setPen(Qt::NoPen);
    for (int i = 0; i < kPointCount; ++i) {
        // The hot and the selected point are drawn larger: a 30-pixel cell gives 24 instead of 22.
        // Only the selected one also takes the highlight colour.
        const double shrink = (i == m_hot || i == m_selected) ? 3.0 : 4.0;
        const QRectF dot = m_cells[size_t(i)].adjusted(shrink, shrink, -shrink, -shrink);
        painter->setBrush(i == m_selected ? palette.color(QPalette::Highlight)
                                          : palette.color(QPalette::Disabled, QPalette::Text));
        painter->drawPolygon(turned(dot));
    }
}
