#pragma once
// A worker that runs its body Run once per Start and can be started again after a pass. The owner stops it
// before destroying it (AbortAndWait in the derived destructor); the base's destructor does the same, but
// only after the derived members are gone.
#include <atomic>
#include <mutex>
#include <thread>

class OCReusableWorkerThread {
public:
    OCReusableWorkerThread();
    virtual ~OCReusableWorkerThread();
    OCReusableWorkerThread(const OCReusableWorkerThread&) = delete;
    OCReusableWorkerThread& operator=(const OCReusableWorkerThread&) = delete;

    // Starts one pass and returns at once; false while a pass is running or no thread could be made.
    bool Start();
    // Raises the abort flag of the running pass and calls OnAbort; does not wait (any thread).
    virtual void Abort();
    // Waits until no pass is running (ms -1: no limit); true then. Serves OCInUIThreadDo on the UI thread.
    bool WaitUntilFinished(int ms = -1);
    void AbortAndWait();

    // State (any thread)
    bool IsAborting() const { return m_aborting.load(); }
    bool IsExecuting() const { return m_executing.load(); }
    // For the body: sleeps until aborted or ms passed (-1: no limit); true when aborting.
    bool WaitForAbort(int ms);

protected:
    virtual void Run() = 0;
    virtual void OnAbort() {}

private:
    void Pass();
    void JoinFinished();

    std::thread m_thread;
    std::mutex m_mutex;   // guards m_thread
    std::atomic<bool> m_executing{false};
    std::atomic<bool> m_aborting{false};
};
