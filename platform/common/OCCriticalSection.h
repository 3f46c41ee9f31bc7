#pragma once
// A re-entrant lock shared between threads (any thread). It never fails.
#include <mutex>

class OCCriticalSection {
public:
    OCCriticalSection() = default;
    OCCriticalSection(const OCCriticalSection&) = delete;
    OCCriticalSection& operator=(const OCCriticalSection&) = delete;

    void Lock() { m_mutex.lock(); }
    void Unlock() { m_mutex.unlock(); }
    bool TryLock() { return m_mutex.try_lock(); }
    // Spinning is left to the system's mutex.
    void SetSpinCount(unsigned) {}

    // So that std::lock_guard and std::unique_lock take it too.
    void lock() { Lock(); }
    void unlock() { Unlock(); }
    bool try_lock() { return TryLock(); }

private:
    std::recursive_mutex m_mutex;
};
