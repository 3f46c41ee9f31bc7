/*
 * Shows a captured picture in a frameless window that follows a drag. Positions arrive in strip
 * coordinates and are mapped to the screen at each move, so the strip must outlive the drag.
 */
#include "platform/ui/OUIDragWnd.h"

#include "platform/ui/OUIStripCtrl.h"

#include <QPainter>

OUIDragWnd::OUIDragWnd(OUIStripCtrlInfo* item, const QRect& rect, OUIStripCtrl* strip)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_item(item), m_strip(strip), m_startRect(rect)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // An empty rect still gives a window of one pixel.
    resize(rect.size().expandedTo(QSize(1, 1)));
    if (strip)
        move(strip->mapToGlobal(rect.topLeft()));
}

OUIDragWnd::~OUIDragWnd() = default;

void OUIDragWnd::SetCapture(const QPixmap& pixels, const QRect& captured)
{
    m_capture = pixels;
    m_captured = captured;
    update();
}

void OUIDragWnd::FollowPointer(const QPoint& pressPoint, const QPoint& pointer)
{
    if (!m_strip)
        return;
    // With a start left of 40, a press at 50 and the pointer at 70, the left edge moves to 60.
    move(m_strip->mapToGlobal(m_startRect.topLeft() + (pointer - pressPoint)));
}

void OUIDragWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    // A capture starting at 38 for a start rect at 40 is drawn at -2.
    if (!m_capture.isNull())
        painter.drawPixmap(m_captured.topLeft() - m_startRect.topLeft(), m_capture);
}
