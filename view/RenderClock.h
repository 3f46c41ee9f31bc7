#pragma once
// The clock of the render schedule and the tick marks it sets. Marks are read and written by the
// user-interface thread and the render worker, so each is one atomic value.
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <limits>

// Milliseconds on a clock that never goes backwards. Tests give a clock of their own.
class IRenderClock {
public:
    virtual ~IRenderClock() = default;
    virtual qint64 NowMs() const = 0;
};

// The system's steady clock.
class CSteadyRenderClock : public IRenderClock {
public:
    qint64 NowMs() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

// A moment remembered by the schedule, or none (any thread).
class CRenderTickMark {
public:
    bool IsSet() const { return m_tick.load() != kUnset; }
    // Stores now when no moment is held; true when it did.
    bool SetIfUnset(qint64 now)
    {
        qint64 expected = kUnset;
        return m_tick.compare_exchange_strong(expected, now);
    }
    void Set(qint64 now) { m_tick.store(now); }
    void Unset() { m_tick.store(kUnset); }
    // True when a moment is held and at least interval milliseconds have passed since.
    bool HasElapsed(qint64 now, qint64 interval) const
    {
        const qint64 tick = m_tick.load();
        return tick != kUnset && now - tick >= interval;
    }

private:
    static constexpr qint64 kUnset = std::numeric_limits<qint64>::min();
    std::atomic<qint64> m_tick{kUnset};
};
