#pragma once
// A worker thread with an abort flag. The body runs once: Start, then InitInstance, Go, OnExit and ExitInstance
// on the new thread. A started worker cannot be started again.
//
// The owner aborts, waits and deletes it, or sets auto-delete and never touches it after Start. A worker whose
// body uses members of a derived class must be stopped (AbortAndWait) in that class's destructor: the base's
// destructor also stops a running worker, but only after the derived members are gone.
#include "platform/win/WinTypes.h"

#include <QtGlobal>

#include <atomic>
#include <mutex>
#include <thread>

class QObject;

// Thread priorities, with their Win32 values.
inline constexpr int THREAD_PRIORITY_IDLE = -15;
inline constexpr int THREAD_PRIORITY_LOWEST = -2;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
inline constexpr int THREAD_PRIORITY_HIGHEST = 2;
inline constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;

class OCWorkerThread {
public:
    OCWorkerThread();
    // Aborts and waits for a running worker.
    virtual ~OCWorkerThread();
    OCWorkerThread(const OCWorkerThread&) = delete;
    OCWorkerThread& operator=(const OCWorkerThread&) = delete;

    // Control. Start is false when the worker was started before or no thread could be made. Priorities at or
    // below THREAD_PRIORITY_LOWEST run the worker when nothing else wants the processor; others are normal.
    bool Start(int priority = THREAD_PRIORITY_NORMAL);
    // Raises the abort flag and calls OnAbort on this thread; does not wait (any thread).
    virtual void Abort();
    // Waits until the worker has finished (ms -1: no limit); true when it has, or was never started. On the
    // user-interface thread, calls the worker makes through OCInUIThreadDo are served meanwhile.
    bool WaitUntilFinished(int ms = -1);
    void AbortAndWait();
    // The worker deletes itself after ExitInstance; set it before Start.
    void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }

    // State (any thread)
    bool IsAborting() const { return m_aborting.load(); }
    bool IsExecuting() const { return m_started.load() && !m_finished.load(); }
    bool IsStarted() const { return m_started.load(); }
    // For the body: sleeps until aborted or ms passed (-1: no limit); true when aborting.
    bool WaitForAbort(int ms);

    // Messages: posted as OCThreadMessageEvent to the notify object, which frees what they carry. An object that
    // goes away while the worker may still post clears itself first with SetNotifyWindow(nullptr).
    void SetNotifyWindow(QObject* notify);
    bool PostMessageW(UINT message, quintptr wParam = 0, qintptr lParam = 0);

protected:
    // On the worker: InitInstance false skips Go and OnExit.
    virtual bool InitInstance() { return true; }
    virtual void Go() = 0;
    virtual void OnExit() {}
    virtual void ExitInstance() {}
    // On the thread that calls Abort.
    virtual void OnAbort() {}

private:
    void Run(int priority);

    std::thread m_thread;
    std::mutex m_mutex;          // guards m_thread and m_notify
    QObject* m_notify = nullptr;
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_aborting{false};
    std::atomic<bool> m_autoDelete{false};
};
