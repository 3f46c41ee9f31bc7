/*
 * Supplies the look of the line-width slider: a thumb image, fetched on first use and then kept,
 * and a wedge painted in two passes whose thicker outline changes colour with HasCapture().
 */
#include "controls/VantilSizeSlider.h"

#include "document/ImageManager.h"

#include <QPainter>
#include <QPolygonF>

CVantilSizeSlider::CVantilSizeSlider(QWidget* parent) : CSizeSlider(parent) {}

void CVantilSizeSlider::LoadThumb()
{
    if (m_thumbLoaded)
        return;
    // Set before the fetch, so an attempt that yields no image is not repeated either; m_thumb
    // then stays null.
    m_thumbLoaded = true;
    if (ImageManager* images = ImageManager::Instance())
        m_thumb = images->GetImage(QStringLiteral("Buttons/Slider Thumb Pointer.png"));
}

QImage CVantilSizeSlider::GetThumb()
{
    LoadThumb();
    return m_thumb;
}

void CVantilSizeSlider::DrawChannel(QPainter& painter, const QRect& r)
{
    const QPolygonF wedge({QPointF(r.left() + 2, r.bottom() - 2), QPointF(r.right() - 2, r.bottom() - 2),
                           QPointF(r.right() - 2, r.top() + 2)});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(59, 89, 129), 0.5));
    painter.setBrush(QColor(63, 93, 132));
    painter.drawPolygon(wedge);
    painter.setPen(QPen(HasCapture() ? QColor(46, 61, 80) : QColor(89, 126, 175), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(wedge);
    painter.restore();
}
