#include "platform/common/OCReusableWorkerThread.h"

#include "platform/common/OCInUIThread.h"
#include "platform/kernel/Verify.h"

#include <string>
#include <system_error>

OCReusableWorkerThread::OCReusableWorkerThread() = default;

OCReusableWorkerThread::~OCReusableWorkerThread()
{
    AbortAndWait();
}

bool OCReusableWorkerThread::Start()
{
    std::lock_guard lock(m_mutex);
    if (m_executing.load())
        return false;
    // The last pass has ended; its thread only has to be collected.
    if (m_thread.joinable())
        m_thread.join();
    m_aborting = false;
    m_executing = true;
    try {
        m_thread = std::thread([this] { Pass(); });
    } catch (const std::system_error&) {
        m_executing = false;
        return false;
    }
    return true;
}

void OCReusableWorkerThread::Pass()
{
    try {
        Run();
    } catch (const std::exception& error) {
        const std::string text = std::string("exception in a worker thread: ") + error.what();
        OCAssertFailed(__FILE__, __LINE__, text.c_str());
    } catch (...) {   // nothing of ours throws anything but standard exceptions
        OCAssertFailed(__FILE__, __LINE__, "exception in a worker thread");
    }
    m_executing = false;
    OCWakeWaiters();
}

void OCReusableWorkerThread::Abort()
{
    m_aborting = true;
    OCWakeWaiters();
    OnAbort();
}

bool OCReusableWorkerThread::WaitUntilFinished(int ms)
{
    {
        std::lock_guard lock(m_mutex);
        if (!OC_VERIFY(m_thread.get_id() != std::this_thread::get_id()))
            return false;
    }
    if (!OCWaitServingUI([this] { return !m_executing.load(); }, ms))
        return false;
    JoinFinished();
    return true;
}

void OCReusableWorkerThread::AbortAndWait()
{
    if (IsExecuting())
        Abort();
    WaitUntilFinished(-1);
}

bool OCReusableWorkerThread::WaitForAbort(int ms)
{
    return OCWaitServingUI([this] { return m_aborting.load(); }, ms);
}

void OCReusableWorkerThread::JoinFinished()
{
    std::lock_guard lock(m_mutex);
    if (m_thread.joinable() && !m_executing.load())
        m_thread.join();
}
