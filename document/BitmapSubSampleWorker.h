#pragma once
// CBitmapSubSampleWorker: the document's sub-sampling worker. It decodes each picture of a batch into a buffer
// of its own, away from the user-interface thread and without touching the picture's geometry; what it
// decoded is installed, and the areas redrawn, by the document on the user-interface thread.
#include "document/BitmapSubSampleThread.h"

#include "platform/common/OCReusableWorkerThread.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QObject;

class CBitmapSubSampleWorker : public BitmapSubSampleThread, private OCReusableWorkerThread {
public:
    // Decodes the object's display copy at the level (worker thread; aborting says when to give up) and
    // returns what installs it on the user-interface thread, or an empty function when decoding failed.
    using Decoder = std::function<std::function<bool(CBaseDo&)>(const CPtr<CBaseDo>& object, quint8 level,
                                                                 const std::function<bool()>& aborting)>;
    // Takes the results of a batch that was not aborted, on the user-interface thread.
    using Completion = std::function<void(std::vector<SubSampleResult>)>;

    // Made on the user-interface thread, which the completions are posted to.
    CBitmapSubSampleWorker(Decoder decoder, Completion completion);
    ~CBitmapSubSampleWorker() override;

    bool IsExecuting() const override { return OCReusableWorkerThread::IsExecuting(); }
    // Refused (a failed check) while a batch is being worked on.
    void Start(std::vector<SubSampleJob> jobs) override;
    // Stops the batch between two pictures and waits for the worker; its results are never handed back,
    // even when they were already posted.
    void Abort() override;
    void ClearJobs() override;

private:
    void Run() override;
    void PostResults(std::vector<SubSampleResult> results, quint64 generation);
    void DeliverResults();

    const Decoder m_decoder;
    const Completion m_completion;
    std::mutex m_jobsLock;
    std::vector<SubSampleJob> m_jobs;   // m_jobsLock
    std::vector<SubSampleResult> m_posted;   // m_jobsLock: the results on their way to the completion
    quint64 m_postedGeneration = 0;          // m_jobsLock
    bool m_hasPosted = false;                // m_jobsLock
    // Raised by every abort; a posted result of an older batch is dropped.
    std::atomic<quint64> m_generation{0};
    // Lives on the user-interface thread; a posted delivery dies with it.
    std::unique_ptr<QObject> m_mailbox;
};
