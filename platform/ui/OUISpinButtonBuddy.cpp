/*
 * Paints a two-halved arrow button and turns a held left press into a run of scroll codes for the
 * handler. The press records its half in m_held, sends one code at once and starts the timer,
 * whose ticks repeat that code until the release clears m_held and sends kEndScroll. An event
 * filter on the attached edit copies its enabled state, visibility and moves to the button.
 */
#include "platform/ui/OUISpinButtonBuddy.h"

#include <QEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>

namespace {
constexpr int kSpinFirstRepeatMs = 400;
constexpr int kSpinRepeatMs = 60;
} // namespace

OUISpinButtonBuddy::OUISpinButtonBuddy(QWidget* parent) : QWidget(parent), m_repeat(new QTimer(this))
{
    m_repeat->setInterval(kSpinRepeatMs);
    QObject::connect(m_repeat, &QTimer::timeout, this, [this] {
        // The press starts the timer at 400 ms and the first tick brings it down to 60 ms, so a
        // click shorter than 400 ms gives a single step.
        m_repeat->setInterval(kSpinRepeatMs);
        if (m_held >= 0)
            scroll(m_held);
    });
}

void OUISpinButtonBuddy::AttachTo(QWidget* edit)
{
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = edit;
    if (!m_buddy)
        return;
    m_buddy->installEventFilter(this);
    // Only the enabled state is taken over here; visibility and position follow later events of
    // the edit, so the caller places the button beside it.
    setEnabled(m_buddy->isEnabled());
}

void OUISpinButtonBuddy::scroll(int code)
{
    if (m_handler)
        m_handler(code);
}

void OUISpinButtonBuddy::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    const int half = height() / 2;
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    const QStyle::PrimitiveElement arrows[2] = {QStyle::PE_IndicatorArrowUp, QStyle::PE_IndicatorArrowDown};
    for (int i = 0; i < 2; ++i) {
        option.rect = halves[i];
        option.state = isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
        if (m_held == i)
            option.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
        style()->drawPrimitive(arrows[i], &option, &painter, this);
    }
}

void OUISpinButtonBuddy::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_held = event->position().y() < height() / 2.0 ? kLineUp : kLineDown;
    update();
    scroll(m_held);
    m_repeat->setInterval(kSpinFirstRepeatMs);
    m_repeat->start();
}

void OUISpinButtonBuddy::mouseReleaseEvent(QMouseEvent* event)
{
    // Without a recorded left press no end code is sent.
    if (event->button() != Qt::LeftButton || m_held < 0)
        return;
    m_repeat->stop();
    m_held = -1;
    update();
    scroll(kEndScroll);
}

bool OUISpinButtonBuddy::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_buddy)
        return false;
    switch (event->type()) {
    case QEvent::EnabledChange: setEnabled(m_buddy->isEnabled()); break;
    case QEvent::Show: show(); break;
    case QEvent::Hide: hide(); break;
    case QEvent::Move: {
        // Moving (not resizing) the edit keeps the button where it stood beside it.
        const auto* move = static_cast<QMoveEvent*>(event);
        // An edit moved from x 10 to x 30 takes a button at x 60 to x 80.
        this->move(pos() + move->pos() - move->oldPos());
        break;
    }
    case QEvent::Destroy: m_buddy = nullptr; break;
    default: break;
    }
    return false;
}
