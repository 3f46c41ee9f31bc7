/*
 * Implements a small dialog button that can show a picture or text, carry a split arrow, or act as
 * a plain separator. A click becomes a WM_COMMAND to the nearest enclosing CWnd. The arrow's area
 * is defined once in arrowRect, and presses, tooltips and painting all rely on it. Changes of
 * style or picture renew both the layout and the drawing, since sizeHint depends on them.
 */
#include "platform/ui/FlexiDlgButton.h"

#include "platform/ui/CtrlId.h"
#include "platform/ui/OUIControl.h"
#include "platform/ui/Wnd.h"
#include "platform/win/WinMessages.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QToolTip>

namespace {

constexpr int kFlexiSeparatorWidth = 6;
// Added on each side of the content: a 16 x 16 picture asks for 22 x 22, before any split arrow.
constexpr int kFlexiPadding = 3;

// The search starts at the parent, so the button is never its own target; it gives null when no
// ancestor belongs to a CWnd.
CWnd* flexiCommandTarget(const QWidget* button)
{
    for (QWidget* up = button->parentWidget(); up; up = up->parentWidget()) {
        if (CWnd* window = CWnd::FromWidget(up))
            return window;
    }
    return nullptr;
}

} // namespace

FlexiDlgButton::FlexiDlgButton(int style, QWidget* parent) : QAbstractButton(parent)
{
    SetStyle(style);
    setMouseTracking(true);
    connect(this, &QAbstractButton::clicked, this, [this] { sendCommand(); });
}

bool FlexiDlgButton::CreateFromStatic(QWidget* parent, int staticId)
{
    return OUIPlaceInsteadOfStatic(*this, parent, staticId);
}

bool FlexiDlgButton::FastCreate(int id, QWidget* parent, const QRect& rect)
{
    return OUIPlaceAsChild(*this, id, parent, rect);
}

void FlexiDlgButton::SetStyle(int style)
{
    m_style = style;
    // A separator only divides its neighbours: it takes no clicks and no focus.
    setEnabled(style != kSeparator);
    setFocusPolicy(style == kSeparator ? Qt::NoFocus : Qt::TabFocus);
    updateGeometry();
    update();
}

bool FlexiDlgButton::SetBitmap(const QImage& strip, int index, int cellSize)
{
    // Without a cell size the cells are squares as high as the strip.
    const int cell = cellSize > 0 ? cellSize : strip.height();
    // A 96 x 16 strip holds cells 0 to 5: index 6 would need 7 * 16 = 112 pixels and is refused. A
    // refusal leaves the earlier picture in place.
    if (strip.isNull() || cell <= 0 || index < 0 || (index + 1) * cell > strip.width())
        return false;
    // The height is capped because QImage::copy fills anything beyond the image with blank pixels.
    m_picture = strip.copy(index * cell, 0, cell, std::min(cell, strip.height()));
    updateGeometry();
    update();
    return true;
}

void FlexiDlgButton::SetTooltips(const QString& button, const QString& menu)
{
    m_tooltip = button;
    m_menuTooltip = menu;
    UpdateToolTips();
}

void FlexiDlgButton::UpdateToolTips()
{
    // The choice reflects where the pointer is at the time of this call; event decides afresh for
    // each tooltip it shows.
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    const bool arrow = isOnArrow(pointer) && !m_menuTooltip.isEmpty();
    setToolTip(arrow ? m_menuTooltip : m_tooltip);
}

QSize FlexiDlgButton::sizeHint() const
{
    if (m_style == kSeparator)
        return QSize(kFlexiSeparatorWidth, 18);
    QSize content = m_picture.isNull() ? QSize(16, 16) : m_picture.size();
    if (isText())
        content = QSize(fontMetrics().horizontalAdvance(text()), fontMetrics().height());
    QSize size = content + QSize(2 * kFlexiPadding, 2 * kFlexiPadding);
    if (isSplit())
        size.rwidth() += kSplitArrowWidth;
    return size;
}

QRect FlexiDlgButton::arrowRect() const
{
    return QRect(width() - kSplitArrowWidth, 0, kSplitArrowWidth, height());
}

bool FlexiDlgButton::isOnArrow(const QPoint& point) const
{
    return isSplit() && arrowRect().contains(point);
}

void FlexiDlgButton::mousePressEvent(QMouseEvent* event)
{
    // Noted before the base class handles the press, so the value is already set when the release
    // raises clicked.
    m_menuPressed = isOnArrow(event->position().toPoint());
    QAbstractButton::mousePressEvent(event);
}

bool FlexiDlgButton::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // An arrow without a tooltip of its own falls back to the button's.
        const QString tip = isOnArrow(help->pos()) && !m_menuTooltip.isEmpty() ? m_menuTooltip : m_tooltip;
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        // Ends the handling here, so QWidget does not go on to show the toolTip property itself.
        return true;
    }
    return QAbstractButton::event(event);
}

void FlexiDlgButton::sendCommand()
{
    // With no target the command is dropped. The last argument is 0, so the receiver can tell the
    // button only by its id.
    if (CWnd* target = flexiCommandTarget(this))
        target->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(this)), BN_CLICKED), 0);
}

void FlexiDlgButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    if (m_style == kSeparator) {
        painter.setPen(colours.color(QPalette::Mid));
        // Between buttons of a row it stands upright; laid out wider than high it is a rule across the pane.
        if (width() > height()) {
            const int y = height() / 2;
            painter.drawLine(0, y, width() - 1, y);
        } else {
            const int x = width() / 2;
            // The line stops 2 pixels short of each end: at height 18 it runs from y = 2 to y =
            // 15.
            painter.drawLine(x, 2, x, height() - 3);
        }
        return;
    }
    if (isDown() || underMouse() || isChecked()) {
        painter.setPen(colours.color(QPalette::Mid));
        painter.setBrush(isDown() || isChecked() ? colours.color(QPalette::Midlight) : colours.color(QPalette::Light));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    QRect content = rect();
    if (isSplit()) {
        // Text or picture is centred in what the arrow leaves free, not in the whole button.
        content.setRight(arrowRect().left() - 1);
        const QRect arrow = arrowRect();
        const QPoint tip(arrow.center().x(), arrow.center().y() + 2);
        // A downward triangle 3 pixels high: with the arrow's centre at y = 10 the tip is at 12
        // and the base at 9.
        const QPoint points[3] = {tip + QPoint(-3, -3), tip + QPoint(3, -3), tip};
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.color(isEnabled() ? QPalette::ButtonText : QPalette::Mid));
        painter.drawPolygon(points, 3);
    }
    if (isText()) {
        painter.setPen(colours.color(isEnabled() ? QPalette::ButtonText : QPalette::Mid));
        painter.drawText(content, Qt::AlignCenter, text());
        return;
    }
    if (m_picture.isNull())
        return;
    // QRect::center rounds down for even sizes, and the 1 makes up for it: at width 22 the centre
    // is 10, and a 16-pixel picture starts at 10 - 8 + 1 = 3, equal to the padding.
    const QPoint at(content.center().x() - m_picture.width() / 2 + 1, content.center().y() - m_picture.height() / 2 + 1);
    // The painter ends with this function, so the opacity needs no resetting.
    if (!isEnabled())
        painter.setOpacity(0.4);
    painter.drawImage(at, m_picture);
}
