/*
 * Keeps two clock readings and derives the elapsed milliseconds from them on request.
 */
#include "platform/common/OCTimer.h"

OCTimer::OCTimer(const QString& name, bool) : m_name(name) {}

void OCTimer::Start()
{
    m_start = Clock::now();
    m_stop = m_start;
    m_running = true;
}

double OCTimer::Stop()
{
    // A second Stop keeps the first stop time and returns the same result.
    if (m_running) {
        m_stop = Clock::now();
        m_running = false;
    }
    return GetElapsed();
}

double OCTimer::GetElapsed() const
{
    const Clock::time_point end = m_running ? Clock::now() : m_stop;
    return std::chrono::duration<double, std::milli>(end - m_start).count();
}
