#include "tools/FillCursors.h"

#include "platform/ui/CursorImage.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace {

// The arrow pointer with a badge at its foot that says what a drag there does. White with a black edge, so that
// it shows on any ground; the tip of the arrow points.
QImage pointerWith(const std::function<void(QPainter&)>& badge)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({QPointF(1.5, 1.5), QPointF(1.5, 17.5), QPointF(5.5, 13.5), QPointF(8.5, 19.5),
                                   QPointF(10.5, 18.5), QPointF(7.5, 12.5), QPointF(12.5, 12.5)}));
    badge(painter);
    return image;
}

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
        RegisterCursorImage(kFillHandle, pointerWith(handleBadge), tip);
        RegisterCursorImage(kFillAxis, pointerWith(axisBadge), tip);
        RegisterCursorImage(kFillTool, pointerWith(fillBadge), tip);
        RegisterCursorImage(kMeshPoint, pointerWith(meshPointBadge), tip);
        RegisterCursorImage(kMeshCurve, pointerWith(meshCurveBadge), tip);
        return true;
    }();
    (void)done;
}

} // namespace FillCursors
