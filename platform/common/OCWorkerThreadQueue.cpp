/*
 * Runs queued workers one at a time: Go starts each, waits for it and reports progress, and leaves
 * the loop when the queue is aborted or a worker does not start. m_current is the link to OnAbort,
 * which passes an abort on to the worker running at that moment. An aborted loop returns normally,
 * so OnExit still calls the done callback.
 */
#include "platform/common/OCWorkerThreadQueue.h"

OCWorkerThreadQueue::~OCWorkerThreadQueue()
{
    // Go uses this class's members, so it must have ended before they are destroyed.
    AbortAndWait();
}

bool OCWorkerThreadQueue::AddThread(std::unique_ptr<OCWorkerThread> worker)
{
    if (!worker || IsStarted())
        return false;
    const std::lock_guard lock(m_lock);
    m_workers.push_back(std::move(worker));
    return true;
}

int OCWorkerThreadQueue::GetThreadCount() const
{
    const std::lock_guard lock(m_lock);
    return int(m_workers.size());
}

OCWorkerThread* OCWorkerThreadQueue::GetThread(int index) const
{
    const std::lock_guard lock(m_lock);
    return index >= 0 && index < int(m_workers.size()) ? m_workers[size_t(index)].get() : nullptr;
}

OCWorkerThread* OCWorkerThreadQueue::GetCurrentThread() const
{
    const std::lock_guard lock(m_lock);
    return m_current;
}

void OCWorkerThreadQueue::Go()
{
    const int total = GetThreadCount();
    for (int i = 0; i < total && !IsAborting(); ++i) {
        OCWorkerThread* worker = GetThread(i);
        {
            const std::lock_guard lock(m_lock);
            m_current = worker;
        }
        // An abort between the check and the start reaches the worker through OnAbort's look at m_current.
        if (IsAborting() || !worker->Start()) {
            const std::lock_guard lock(m_lock);
            m_current = nullptr;
            break;
        }
        if (IsAborting())
            worker->Abort();
        worker->WaitUntilFinished(-1);
        if (!IsAborting() && m_progress)
            m_progress(i + 1, total);
        const std::lock_guard lock(m_lock);
        m_current = nullptr;
    }
}

void OCWorkerThreadQueue::OnExit()
{
    if (m_done)
        m_done();
}

void OCWorkerThreadQueue::OnAbort()
{
    // The worker's OnAbort runs under m_lock, so it must not call the queue's getters that take
    // the same lock.
    const std::lock_guard lock(m_lock);
    if (m_current)
        m_current->Abort();
}
