/*
 * A slider that moves over a list of values, which need not be evenly spaced although their
 * positions are drawn so. AddRange builds the list, and a position is an index into it. Mouse
 * events turn x into a position and go through MoveTo, which sets the value and tells the owner
 * through m_moved. Painting goes the other way, from m_value to the nearest position to x.
 */
#include "platform/ui/SizeSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace OrvexUiGdi {

namespace {
constexpr int kSizeSliderMargin = 6;
}

CSizeSlider::CSizeSlider(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

CSizeSlider::~CSizeSlider() = default;

void CSizeSlider::ClearRanges()
{
    m_values.clear();
    update();
}

// Keeps the list strictly ascending by skipping a value not above the last. (8, 4, 1) and then
// (12, 2, 4) give 8, 9, 10, 11, 12, 16, 20.
void CSizeSlider::AddRange(double start, int steps, double step)
{
    // A range starts where the one before ends, so its first value is not listed twice.
    for (int i = 0; i <= steps; ++i) {
        const double value = start + i * step;
        if (m_values.empty() || value > m_values.back())
            m_values.push_back(value);
    }
    update();
}

double CSizeSlider::GetValueAt(int position) const
{
    // Must come before the clamp, whose upper bound would fall below its lower one for an empty
    // list.
    if (m_values.empty())
        return 0.0;
    return m_values[size_t(std::clamp(position, 0, GetPositionCount() - 1))];
}

// On a tie the lower position wins: between 8 and 10, the value 9 gives that of 8. An empty list
// gives 0, which is then no valid index.
int CSizeSlider::GetPositionOf(double value) const
{
    int best = 0;
    for (int i = 1; i < GetPositionCount(); ++i)
        if (std::abs(m_values[size_t(i)] - value) < std::abs(m_values[size_t(best)] - value))
            best = i;
    return best;
}

// Keeps the value as given, even when it is not in the list, and does not call m_moved.
void CSizeSlider::SetValue(double value)
{
    m_value = value;
    update();
}

int CSizeSlider::GetPosition() const { return GetPositionOf(m_value); }

// Calls m_moved even when the value stays the same, so the end of a drag is always reported while
// the list has values.
void CSizeSlider::MoveTo(int position, bool dragEnded)
{
    if (m_values.empty())
        return;
    m_value = GetValueAt(position);
    update();
    if (m_moved)
        m_moved(m_value, dragEnded);
}

QRect CSizeSlider::channelRect() const
{
    // The side margin leaves room for half of the drawn triangle, 5 pixels, at both ends; the 8
    // pixels below are for the thumb.
    return rect().adjusted(kSizeSliderMargin, 2, -kSizeSliderMargin, -8);
}

int CSizeSlider::xOf(int position) const
{
    const QRect channel = channelRect();
    // At least 1, so that a list with a single value does not divide by zero.
    const int last = std::max(GetPositionCount() - 1, 1);
    return channel.left() + int(std::lround(double(channel.width()) * position / last));
}

int CSizeSlider::positionAt(int x) const
{
    const QRect channel = channelRect();
    const int last = std::max(GetPositionCount() - 1, 1);
    // The reverse of xOf, rounded to the nearest position. With the channel at 6, 88 wide, and 5
    // positions, x = 70 gives 64 / 88 * 4 = 2.9, so position 3.
    const double share = channel.width() > 0 ? double(x - channel.left()) / channel.width() : 0.0;
    return std::clamp(int(std::lround(share * last)), 0, last);
}

void CSizeSlider::DrawChannel(QPainter& painter, const QRect& channel)
{
    painter.fillRect(channel, palette().color(QPalette::Mid));
}

void CSizeSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawChannel(painter, channelRect());
    const int x = xOf(GetPosition());
    // Adds back what channelRect took off, so the thumb stands on the widget's lower edge.
    const int bottom = channelRect().bottom() + 8;
    const QImage thumb = GetThumb();
    if (!thumb.isNull()) {
        painter.drawImage(QPoint(x - thumb.width() / 2, bottom - thumb.height()), thumb);
    } else {
        QPainterPath triangle;
        triangle.moveTo(x, bottom - 7);
        triangle.lineTo(x + 5, bottom);
        triangle.lineTo(x - 5, bottom);
        triangle.closeSubpath();
        painter.fillPath(triangle, palette().color(QPalette::WindowText));
    }
    if (m_focusFrame && hasFocus())
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CSizeSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    MoveTo(positionAt(int(event->position().x())), false);
}

void CSizeSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        MoveTo(positionAt(int(event->position().x())), false);
}

// Only the left button ends the drag. A plain click therefore calls MoveTo twice, with dragEnded
// false on the press and true here.
void CSizeSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    MoveTo(positionAt(int(event->position().x())), true);
}

} // namespace OrvexUiGdi
