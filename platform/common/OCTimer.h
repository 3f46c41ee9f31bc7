#pragma once
// Measures elapsed time on the steady clock, in milliseconds.
#include <QString>

#include <chrono>

class OCTimer {
public:
    // The priority option is accepted and ignored: the measurement does not need it here.
    explicit OCTimer(const QString& name = QString(), bool raisePriority = false);

    void Start();
    // Stops the timer and gives the milliseconds from Start to now.
    double Stop();
    // Milliseconds from Start to Stop, or to now while running; 0 before the first Start.
    double GetElapsed() const;
    bool IsRunning() const { return m_running; }
    const QString& GetName() const { return m_name; }

private:
    using Clock = std::chrono::steady_clock;
    QString m_name;
    Clock::time_point m_start{};
    Clock::time_point m_stop{};
    bool m_running = false;
};
