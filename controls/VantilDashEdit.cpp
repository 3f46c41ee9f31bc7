/*
 * Paints the dash editor in layers: the window background, the band, the boxes over it and last
 * the thumb, so each layer covers the ones before. The thumb image is fetched once, in the
 * constructor, and is left out of the drawing when it is null.
 */
#include "controls/VantilDashEdit.h"

#include "document/ImageManager.h"

#include <QPainter>

CVantilDashEdit::CVantilDashEdit(int width, int boxSize, QWidget* parent) : CDashEdit(width, boxSize, parent)
{
    if (ImageManager* images = ImageManager::Instance())
        m_thumb = images->GetImage(QStringLiteral("Buttons/Slider Thumb Pointer.png"));
}

void CVantilDashEdit::Draw(QPainter& painter)
{
    const bool enabled = isEnabled();
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (HasPattern()) {
        const QRect band = boxRect(0).united(boxRect(GetPatternLength() - 1)).adjusted(-1, -1, 1, 1);
        painter.fillRect(band, enabled ? QColor(77, 189, 247) : QColor(64, 64, 64));
    }
    painter.setPen(enabled ? QColor(32, 32, 32) : QColor(96, 96, 96));
    for (int i = 0; i < GetBoxCount(); ++i) {
        const QColor inside = i >= GetPatternLength() ? QColor(Qt::lightGray) : IsDash(i) ? QColor(Qt::black) : QColor(Qt::white);
        painter.setBrush(inside);
        painter.drawRect(boxRect(i));
    }
    if (HasPattern() && !m_thumb.isNull()) {
        const QRect last = boxRect(GetPatternLength() - 1);
        // right() is the last pixel inside the box, so adding 1 gives its outer edge; taking off
        // half the thumb's width centres the thumb there.
        const int x = last.right() + 1 - m_thumb.width() / 2;
        painter.setOpacity(enabled ? 1.0 : 64.0 / 255.0);
        painter.drawImage(QPoint(x, last.bottom() + 3 - m_thumb.height()), m_thumb);
        painter.setOpacity(1.0);
    }
}
