/*
 * Paints a white, black-edged arrow on a transparent 32 x 32 image, then lets the caller add a
 * badge with the same painter.
 */
#include "tools/PointerCursor.h"

#include <QPainter>
#include <QPolygonF>

QImage PointerCursorWithBadge(const std::function<void(QPainter&)>& badge)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::white);
    // Corners at half pixels centre the one-pixel pen on whole pixels.
    painter.drawPolygon(QPolygonF({QPointF(1.5, 1.5), QPointF(1.5, 17.5), QPointF(5.5, 13.5), QPointF(8.5, 19.5),
                                   QPointF(10.5, 18.5), QPointF(7.5, 12.5), QPointF(12.5, 12.5)}));
    badge(painter);
    return image;
}
