/*
 * Turns a drag position into a packed direction code and repeats line scrolls on a timer while
 * that code stays valid. Track asks the scroller whether it could move and arms the timer; each
 * tick then really scrolls, and a refusal in either place ends the run.
 */
#include "platform/ui/DragAutoScroll.h"

#include <utility>

namespace {

constexpr unsigned kLineUp = 0;
constexpr unsigned kLineDown = 1;
constexpr unsigned kNone = 0xFF;

unsigned axisCode(int at, int length)
{
    const int inset = CDragAutoScroll::kScrollInset;
    // A client too small for two bands scrolls in neither direction rather than in both at once.
    if (at < 0 || at >= length || length <= 2 * inset)
        return kNone;
    if (at < inset)
        return kLineUp;
    if (at >= length - inset)
        return kLineDown;
    return kNone;
}

} // namespace

CDragAutoScroll::CDragAutoScroll(Scroller scroll, std::function<void()> afterScroll, QObject* parent)
    : QObject(parent), m_scroll(std::move(scroll)), m_afterScroll(std::move(afterScroll))
{
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
}

unsigned CDragAutoScroll::DirectionCode(const QPoint& at, const QSize& client)
{
    if (at.x() < 0 || at.y() < 0 || at.x() >= client.width() || at.y() >= client.height())
        return kNoScroll;
    // In a 200 by 100 client, the point (5, 50) gives horizontal 0 and vertical 0xFF, packed as
    // 0xFF00. With neither axis in a band the result is 0xFFFF, which equals kNoScroll.
    const unsigned horizontal = axisCode(at.x(), client.width());
    const unsigned vertical = axisCode(at.y(), client.height());
    return horizontal | (vertical << 8);
}

void CDragAutoScroll::Track(const QPoint& at, const QSize& client)
{
    const unsigned code = DirectionCode(at, client);
    if (code == kNoScroll || !m_scroll || !m_scroll(code, false)) {
        Stop();
        return;
    }
    // Restarting the timer on every drag move would keep postponing the step.
    if (code == m_code && m_timer.isActive())
        return;
    // A new direction waits the delay again before its first step.
    m_code = code;
    m_timer.start(kScrollDelay);
}

void CDragAutoScroll::Stop()
{
    m_timer.stop();
    m_code = kNoScroll;
}

void CDragAutoScroll::step()
{
    if (m_code == kNoScroll || !m_scroll(m_code, true)) {
        Stop();
        return;
    }
    m_timer.setInterval(kScrollInterval);
    if (m_afterScroll)
        m_afterScroll();
}
