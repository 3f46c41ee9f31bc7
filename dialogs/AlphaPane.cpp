/*
 * Draws one cell of a strip from two images prepared ahead: the strip as given and a grey copy
 * that SetStrip makes once, so painting only picks between them. SourceRect chooses the cell, and
 * a change of the enabled state asks for a new painting.
 */
#include "dialogs/AlphaPane.h"

#include <QEvent>
#include <QImage>
#include <QPainter>

namespace {

// The strip in grey, each pixel keeping its own transparency, so the face shows through around the picture.
QImage GreyStrip(const QImage& strip)
{
    if (strip.isNull())
        return {};
    // ARGB32 holds plain, not premultiplied, colours, so each scan line can be read as QRgb and
    // the grey level does not depend on the alpha.
    QImage grey = strip.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int level = qGray(line[x]);
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
        }
    }
    return grey;
}

} // namespace

CAlphaPane::CAlphaPane(QWidget* parent) : QWidget(parent)
{
}

void CAlphaPane::SetStrip(const QImage& strip, int cellWidth, int cell)
{
    m_strip = strip;
    m_disabled = GreyStrip(strip);
    m_cellWidth = cellWidth;
    m_cell = cell;
    update();
}

QRect CAlphaPane::SourceRect() const
{
    if (m_strip.isNull())
        return {};
    // With a strip 120 by 24, width -1 and cell 2, this gives x 48 and a cell of 24 by 24.
    const int width = m_cellWidth < 0 ? m_strip.height() : m_cellWidth;
    return {width * m_cell, 0, width, m_strip.height()};
}

void CAlphaPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect source = SourceRect();
    QRect cell(QPoint(), source.size());
    cell.moveCenter(rect().center());
    cell.translate(0, 1);
    painter.fillRect(cell.adjusted(-1, 0, 1, 1), palette().button());
    if (source.isEmpty())
        return;
    if (isEnabled()) {
        painter.drawImage(cell, m_strip, source);
        return;
    }
    // 64 of 255 is about a quarter strength.
    painter.setOpacity(kDisabledOpacity / 255.0);
    painter.drawImage(cell, m_disabled, source);
}

void CAlphaPane::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        repaint();
}
