/*
 * Decodes a batch of pictures on a worker thread and passes the results to the completion on the
 * user-interface thread. Start stores the jobs, Run takes and decodes them, PostResults parks the
 * results under the lock, and DeliverResults collects them. A generation number, raised by each
 * abort, tells current results from outdated ones.
 */
#include "document/BitmapSubSampleWorker.h"

#include "objects/BaseDo.h"
#include "platform/kernel/Verify.h"

#include "document/UIThreadNotice.h"

#include <QObject>

CBitmapSubSampleWorker::CBitmapSubSampleWorker(Decoder decoder, Completion completion)
    : m_decoder(std::move(decoder)), m_completion(std::move(completion)),
      m_mailbox(std::make_unique<QObject>())
{
}

CBitmapSubSampleWorker::~CBitmapSubSampleWorker()
{
    // Run uses the members, so the worker must have stopped before they are destroyed.
    Abort();
}

void CBitmapSubSampleWorker::Start(std::vector<SubSampleJob> jobs)
{
    if (!OC_VERIFY(!IsExecuting()))
        return;
    {
        const std::lock_guard lock(m_jobsLock);
        m_jobs = std::move(jobs);
    }
    OCReusableWorkerThread::Start();
}

void CBitmapSubSampleWorker::Abort()
{
    // Raised first, so a delivery already queued no longer matches: results posted under
    // generation 3 are dropped once this makes it 4.
    ++m_generation;
    if (IsExecuting())
        OCReusableWorkerThread::Abort();
    // Waiting comes before the clearing below; otherwise Run could still post results afterwards.
    WaitUntilFinished(-1);
    const std::lock_guard lock(m_jobsLock);
    m_posted.clear();
    m_hasPosted = false;
}

void CBitmapSubSampleWorker::ClearJobs()
{
    const std::lock_guard lock(m_jobsLock);
    m_jobs.clear();
}

void CBitmapSubSampleWorker::Run()
{
    const quint64 generation = m_generation.load();
    std::vector<SubSampleJob> jobs;
    {
        const std::lock_guard lock(m_jobsLock);
        // Taking the whole batch lets decoding go on without holding the lock. ClearJobs has no
        // effect on jobs already taken.
        jobs.swap(m_jobs);
    }
    const std::function<bool()> aborting = [this] { return IsAborting(); };
    std::vector<SubSampleResult> results;
    for (const SubSampleJob& job : jobs) {
        if (IsAborting())
            return;
        if (!job.object || !m_decoder)
            continue;
        // A picture that fails to decode gives no result, so nothing is redrawn for it.
        if (std::function<bool(CBaseDo&)> install = m_decoder(job.object, job.level, aborting))
            results.push_back({job.object, std::move(install)});
    }
    if (!IsAborting())
        PostResults(std::move(results), generation);
}

void CBitmapSubSampleWorker::PostResults(std::vector<SubSampleResult> results, quint64 generation)
{
    {
        const std::lock_guard lock(m_jobsLock);
        m_posted = std::move(results);
        m_postedGeneration = generation;
        m_hasPosted = true;
    }
    PostNoticeToUIThread(m_mailbox.get(), [this] { DeliverResults(); });
}

void CBitmapSubSampleWorker::DeliverResults()
{
    // The worker posts as its last act: once it has gone, the next batch may start from the completion.
    WaitUntilFinished(-1);
    std::vector<SubSampleResult> results;
    {
        const std::lock_guard lock(m_jobsLock);
        if (!m_hasPosted || m_postedGeneration != m_generation.load())
            return;
        results.swap(m_posted);
        m_hasPosted = false;
    }
    // Called with the lock released, because the completion may call Start, which takes the same
    // lock.
    if (m_completion)
        m_completion(std::move(results));
}
