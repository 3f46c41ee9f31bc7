#pragma once
// CDragAutoScroll: while a drag rests in the band along an edge of a scrolling window, scrolls the window a
// line at a time, first after a short delay and then at a steady interval, for as long as the cursor stays in
// the band and the window can still scroll that way. After each step it lets the window update what the drag
// shows, since the place under the cursor has moved.
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QTimer>

#include <functional>

class CDragAutoScroll final : public QObject {
public:
    // Pixels from an edge within which a drag scrolls, and the timings of a run (milliseconds).
    static constexpr int kScrollInset = 11;
    static constexpr int kScrollDelay = 50;
    static constexpr int kScrollInterval = 50;
    // Packed scroll codes: low byte horizontal, high byte vertical, each 0 line up/left, 1 line down/right, 0xFF
    // none.
    static constexpr unsigned kNoScroll = 0xFFFF;

    // scroll(code, doScroll): whether the window can scroll (doScroll false) or scrolled (true) that way.
    using Scroller = std::function<bool(unsigned code, bool doScroll)>;
    CDragAutoScroll(Scroller scroll, std::function<void()> afterScroll, QObject* parent = nullptr);

    // The drag is at `at` in a client of `client` size: starts, keeps or ends a run.
    void Track(const QPoint& at, const QSize& client);
    void Stop();
    bool IsRunning() const { return m_timer.isActive(); }

    static unsigned DirectionCode(const QPoint& at, const QSize& client);

private:
    void step();

    Scroller m_scroll;
    std::function<void()> m_afterScroll;
    QTimer m_timer;
    unsigned m_code = kNoScroll;
};
