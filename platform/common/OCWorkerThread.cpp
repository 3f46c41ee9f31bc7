/*
 * Runs a worker's body once on its own thread and lets other threads abort it or wait for it.
 * Start launches Run, which calls the virtual steps in order and then either raises m_finished and
 * wakes the waiters or, with auto-delete, detaches and deletes the object. Waiting relies on the
 * atomic flags; m_mutex covers the thread handle and the notify object.
 */
#include "platform/common/OCWorkerThread.h"

#include "platform/common/OCInUIThread.h"
#include "platform/common/OCThreadMessageEvent.h"
#include "platform/kernel/Verify.h"

#include <pthread.h>
#include <sched.h>
#include <string>
#include <system_error>

namespace {

void ApplyPriority(int priority)
{
    if (priority > THREAD_PRIORITY_LOWEST)
        return;
    sched_param param{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
}

} // namespace

OCWorkerThread::OCWorkerThread() = default;

OCWorkerThread::~OCWorkerThread()
{
    // An auto-deleting worker is deleted by its own thread, which is detached by then.
    if (m_autoDelete && m_started) {
        OC_VERIFY(m_finished.load());
        return;
    }
    AbortAndWait();
}

bool OCWorkerThread::Start(int priority)
{
    std::lock_guard lock(m_mutex);
    if (m_started.exchange(true))
        return false;
    try {
        // The worker takes m_mutex before it may delete itself, so m_thread is set by then.
        m_thread = std::thread([this, priority] { Run(priority); });
    } catch (const std::system_error&) {
        // m_started stays set although no thread exists, so waiters must find the worker finished.
        m_finished = true;
        return false;
    }
    return true;
}

void OCWorkerThread::Run(int priority)
{
    ApplyPriority(priority);
    // An exception skips the steps that are left, ExitInstance included, but the worker still
    // counts as finished.
    try {
        if (InitInstance()) {
            Go();
            OnExit();
        }
        ExitInstance();
    } catch (const std::exception& error) {
        const std::string text = std::string("exception in a worker thread: ") + error.what();
        OCAssertFailed(__FILE__, __LINE__, text.c_str());
    } catch (...) {   // nothing of ours throws anything but standard exceptions
        OCAssertFailed(__FILE__, __LINE__, "exception in a worker thread");
    }
    if (m_autoDelete) {
        {
            std::lock_guard lock(m_mutex);
            m_thread.detach();
            m_finished = true;
        }
        // The lock is released by now, since the mutex goes with the object; m_finished lets the
        // destructor return without waiting for this very thread.
        delete this;
        return;
    }
    m_finished = true;
    OCWakeWaiters();
}

void OCWorkerThread::Abort()
{
    m_aborting = true;
    OCWakeWaiters();
    OnAbort();
}

bool OCWorkerThread::WaitUntilFinished(int ms)
{
    // An auto-deleting worker that has finished is waiting for nothing: it is deleting itself.
    if (!m_started || (m_autoDelete && m_finished))
        return true;
    if (!OC_VERIFY(!m_autoDelete))
        return false;
    {
        // Taking the lock waits out a Start in progress, so the handle is set before it is
        // compared.
        std::lock_guard lock(m_mutex);
        if (!OC_VERIFY(m_thread.get_id() != std::this_thread::get_id()))
            return false;
    }
    // Waits unlocked because the worker itself needs m_mutex for PostMessageW.
    if (!OCWaitServingUI([this] { return m_finished.load(); }, ms))
        return false;
    std::lock_guard lock(m_mutex);
    // The first waiter joins; a later one finds the thread no longer joinable.
    if (m_thread.joinable())
        m_thread.join();
    return true;
}

void OCWorkerThread::AbortAndWait()
{
    if (IsExecuting())
        Abort();
    WaitUntilFinished(-1);
}

bool OCWorkerThread::WaitForAbort(int ms)
{
    return OCWaitServingUI([this] { return m_aborting.load(); }, ms);
}

void OCWorkerThread::SetNotifyWindow(QObject* notify)
{
    std::lock_guard lock(m_mutex);
    m_notify = notify;
}

bool OCWorkerThread::PostMessageW(UINT message, quintptr wParam, qintptr lParam)
{
    // Posting under the lock means that no message goes to the old object once SetNotifyWindow has
    // returned.
    std::lock_guard lock(m_mutex);
    return OCThreadMessageEvent::Post(m_notify, message, wParam, lParam);
}
