/*
 * Paints one colour and turns left-button press, move and release into a drag run by the store it
 * was given. The panel keeps no drag state: it asks the store whether a drag is on, and passes
 * moves and releases outside one to QWidget.
 */
#include "controls/ColourPanel.h"

#include "controls/BaseColourTransferStore.h"

#include <QMouseEvent>
#include <QPainter>

ColourPanel::ColourPanel(BaseColourTransferStore& store, int source, QWidget* parent)
    : QWidget(parent), m_store(store), m_source(source)
{
}

COLORREF ColourPanel::GetColourAt(const QPoint&) const { return m_colour; }

void ColourPanel::ShowColour(COLORREF colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void ColourPanel::SetColour(COLORREF colour)
{
    m_store.SetColour(colour);
    ShowColour(colour);
}

void ColourPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(GetRValue(m_colour), GetGValue(m_colour), GetBValue(m_colour)));
    // A one-pixel outline reaches one pixel beyond the rectangle's size: in a 20 by 20 panel the
    // frame covers 1 to 18, which leaves a one-pixel margin.
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

void ColourPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_store.BeginTransfer(GetColourAt(event->position().toPoint()), m_source);
}

void ColourPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (m_store.IsDragging())
        m_store.UpdateCursor(*this);
    QWidget::mouseMoveEvent(event);
}

void ColourPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_store.IsDragging())
        return QWidget::mouseReleaseEvent(event);
    m_store.Drop(event->globalPosition().toPoint());
    // The drag ends only after the drop, and before the cursor is brought up to date.
    m_store.SetDragging(false);
    m_store.UpdateCursor(*this);
}
