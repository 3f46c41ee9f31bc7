#pragma once
// OCWorkerThreadQueue: runs the workers it holds one after another, in the order added, on a thread of its own,
// and tells after each one how many have finished out of how many. Aborting the queue aborts the worker that
// runs and starts no more. The queue owns its workers; add them before Start.
//
// Locks: m_lock guards m_workers and m_current; the progress and done callbacks run on the queue's thread with
// no lock held.
#include "platform/common/OCWorkerThread.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class OCWorkerThreadQueue : public OCWorkerThread {
public:
    // (finished, total), on the queue's thread, after each worker ends; not after an abort has begun.
    using ProgressCallback = std::function<void(int finished, int total)>;
    // On the queue's thread once it has stopped (all done, or aborted).
    using DoneCallback = std::function<void()>;

    OCWorkerThreadQueue() = default;
    ~OCWorkerThreadQueue() override;

    // False once the queue has started: it runs what it was given.
    bool AddThread(std::unique_ptr<OCWorkerThread> worker);
    void SetProgressCallback(ProgressCallback callback) { m_progress = std::move(callback); }
    void SetDoneCallback(DoneCallback callback) { m_done = std::move(callback); }

    // State (any thread)
    int GetThreadCount() const;
    OCWorkerThread* GetThread(int index) const;
    // The worker running now; null between workers and after the last.
    OCWorkerThread* GetCurrentThread() const;

protected:
    void Go() override;
    void OnExit() override;
    void OnAbort() override;

private:
    mutable std::mutex m_lock;
    std::vector<std::unique_ptr<OCWorkerThread>> m_workers;
    OCWorkerThread* m_current = nullptr;
    ProgressCallback m_progress;
    DoneCallback m_done;
};
