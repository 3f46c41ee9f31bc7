/*
 * Implements a popup slider that converts between pointer positions and whole-number values. Mouse
 * events go through track, which stores the value and repaints, and then call the handlers;
 * SetValue and SetRange change the value silently. m_pressed ties moves and releases to a press
 * that began on the slider.
 */
#include "controls/XtpSlider.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kSliderInset = 8;
constexpr int kSliderHeight = 16;

} // namespace

XtpSlider::XtpSlider(QWidget* parent) : QWidget(parent, Qt::Popup)
{
    setFixedSize(m_length + 2 * kSliderInset, kSliderHeight);
}

XtpSlider::~XtpSlider() = default;

void XtpSlider::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // A reversed range collapses to its minimum, so 10 and 5 give 10..10; std::clamp needs bounds
    // in order. The old value is then fitted to the new range.
    m_maximum = std::max(minimum, maximum);
    SetValue(m_value);
}

void XtpSlider::SetValue(int value)
{
    m_value = std::clamp(value, m_minimum, m_maximum);
    update();
}

void XtpSlider::SetLength(int length)
{
    m_length = std::max(length, 0);
    setFixedSize(m_length + 2 * kSliderInset, kSliderHeight);
}

int XtpSlider::ValueAt(int x) const
{
    if (m_length == 0)
        return m_minimum;
    // With 0..100 on 200 pixels, x = 108 gives 100 * 100 / 200 = 50. Positions beyond the track
    // are clamped to its ends.
    const long long span = (long long)(m_maximum - m_minimum) * (x - kSliderInset) / m_length;
    return int(std::clamp<long long>(m_minimum + span, m_minimum, m_maximum));
}

int XtpSlider::ThumbAt() const
{
    if (m_maximum == m_minimum)
        return kSliderInset;
    // The reverse of ValueAt: value 50 of 0..100 on 200 pixels stands at 200 * 50 / 100 + 8 = 108.
    const long long along = (long long)m_length * (m_value - m_minimum) / (m_maximum - m_minimum) + kSliderInset;
    return int(std::clamp<long long>(along, kSliderInset, m_length + kSliderInset));
}

void XtpSlider::PopupUnder(const QRect& anchor)
{
    // QRect's bottom is the last row inside it, so one more pixel places the slider directly below
    // the anchor.
    move(anchor.bottomLeft() + QPoint(0, 1));
    show();
}

void XtpSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const int right = width() - kSliderInset;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(kSliderInset, 6, right, 6);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(kSliderInset, 7, right, 7);
    const int x = ThumbAt();
    const QPoint thumb[] = {{x, 8}, {x + 4, 12}, {x - 4, 12}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Text));
    painter.drawPolygon(thumb, 3);
}

void XtpSlider::track(int x)
{
    m_value = ValueAt(x);
    update();
}

void XtpSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);   // a press outside closes the popup
        return;
    }
    m_pressed = true;
    track(int(event->position().x()));
    if (m_onMoved)
        m_onMoved();
}

void XtpSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return;
    track(int(event->position().x()));
    if (m_onMoved)
        m_onMoved();
}

void XtpSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    track(int(event->position().x()));
    // Hidden before the handler runs, so the command finds the slider closed and the final value
    // in place.
    hide();
    if (m_onReleased)
        m_onReleased();
}
