/*
 * Draws the held colour inside a one pixel frame, leaving the plain background when there is no
 * colour or it is unknown.
 */
#include "platform/ui/ColourCellButton.h"

#include "platform/gdi/Colour.h"

#include <QPainter>

namespace OrvexUiGdi {

ColourCellButton::ColourCellButton(const QString& text, int width, int height, QWidget* parent)
    : ColourControl(parent), m_text(text)
{
    // Both sizes must be positive; 24 by 0 fixes neither.
    if (width > 0 && height > 0)
        setFixedSize(width, height);
    if (!text.isEmpty())
        setToolTip(text);
}

void ColourCellButton::OnDraw(QPainter& painter)
{
    ColourControl::OnDraw(painter);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    if (const OrvexGDI::CColour* colour = GetColour(); colour && !IsUnknownColour())
        PaintColourSample(painter, inside, *colour);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.setBrush(Qt::NoBrush);
    // A one pixel outline reaches one pixel past the rectangle's size, so it is shrunk to keep the
    // right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (IsDisabled())
        painter.fillRect(inside, QColor(128, 128, 128, 128));
}

} // namespace OrvexUiGdi
