#include "tools/FillCursors.h"
#include "tools/PointerCursor.h"

#include "platform/ui/CursorImage.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace {

// A fill handle: the disc the handles are drawn as.
void handleBadge(QPainter& painter) { painter.drawEllipse(QPointF(21.5, 21.5), 4.5, 4.5); }

// The fill's axis with a plus: a press there adds a key.
void axisBadge(QPainter& painter)
{
    painter.drawLine(QPointF(12.5, 27.5), QPointF(29.5, 27.5));
    painter.drawLine(QPointF(21.5, 16.5), QPointF(21.5, 24.5));
    painter.drawLine(QPointF(17.5, 20.5), QPointF(25.5, 20.5));
}

// A square shaded from black to white: the tool lays a fill out.
void fillBadge(QPainter& painter)
{
    QLinearGradient ramp(QPointF(15, 0), QPointF(28, 0));
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    painter.setBrush(ramp);
    painter.drawRect(QRectF(15.5, 16.5, 12, 12));
}

// A mesh point: a small filled square where two curves cross.
void meshPointBadge(QPainter& painter)
{
    painter.drawLine(QPointF(14.5, 22.5), QPointF(29.5, 22.5));
    painter.drawLine(QPointF(22.5, 15.5), QPointF(22.5, 29.5));
    painter.setBrush(Qt::black);
    painter.drawRect(QRectF(20.5, 20.5, 4, 4));
}

// A mesh curve: a bent line to drag into shape.
void meshCurveBadge(QPainter& painter)
{
    QPainterPath curve(QPointF(13.5, 28.5));
    curve.cubicTo(QPointF(17.5, 16.5), QPointF(25.5, 30.5), QPointF(29.5, 18.5));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 2.0));
    painter.drawPath(curve);
}

} // namespace

namespace FillCursors {

void Register()
{
    static const bool done = [] {
        const QPoint tip(1, 1);
        RegisterCursorImage(kFillHandle, PointerCursorWithBadge(handleBadge), tip);
        RegisterCursorImage(kFillAxis, PointerCursorWithBadge(axisBadge), tip);
        RegisterCursorImage(kFillTool, PointerCursorWithBadge(fillBadge), tip);
        RegisterCursorImage(kMeshPoint, PointerCursorWithBadge(meshPointBadge), tip);
        RegisterCursorImage(kMeshCurve, PointerCursorWithBadge(meshCurveBadge), tip);
        return true;
    }();
    (void)done;
}

} // namespace FillCursors
