/*
 * Keeps the colour and source of a drag and paints a cursor from that colour; BeginTransfer has to
 * come first, since UpdateCursor shows the swatch while the drag flag is set.
 */
#include "controls/BaseColourTransferStore.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QWidget>

void BaseColourTransferStore::BeginTransfer(COLORREF colour, int source)
{
    m_colour = colour;
    m_source = source;
    m_dragging = true;
}

void BaseColourTransferStore::UpdateCursor(QWidget& window)
{
    if (m_dragging)
        window.setCursor(MakeCursor());
    else
        window.setCursor(Qt::ArrowCursor);
}

QCursor BaseColourTransferStore::MakeCursor()
{
    QPixmap picture(kCursorSize, kCursorSize);
    picture.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is handed to the cursor.
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(GetRValue(m_colour), GetGValue(m_colour), GetBValue(m_colour)));
        // A one pixel outline reaches one pixel past the given size, so 33 fills all 34.
        painter.drawRect(0, 0, kCursorSize - 1, kCursorSize - 1);
        // The arrow, its tip at the hot spot.
        const QPolygon arrow({QPoint(0, 0), QPoint(0, 16), QPoint(4, 12), QPoint(7, 19), QPoint(9, 18), QPoint(6, 11),
                              QPoint(11, 11)});
        painter.translate(kHotSpot, kHotSpot);
        painter.setBrush(Qt::white);
        painter.drawPolygon(arrow);
    }
    ++m_cursors;
    return QCursor(picture, kHotSpot, kHotSpot);
}
