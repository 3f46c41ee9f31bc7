#pragma once
// Image-adjustment workers: a picture hands its bitmap and adjustments to the process-wide manager, which runs
// them on a worker thread while the picture keeps drawing what it had; the result comes back to the picture
// on the user-interface thread. At most two jobs run at once; further jobs wait in a queue (one per client:
// a newer request replaces a waiting older one) and start as running ones end.
//
// Locking: the manager's lock (re-entrant) guards the running list and the queue, and is held while a result is
// handed to its client, so that a client being destroyed on another thread waits until the hand-over ended.
// Workers never take it: they only post their end to the user-interface thread.
#include "platform/kernel/Ptr.h"

#include <functional>
#include <list>
#include <memory>
#include <mutex>

namespace OrvexGDI {
class CBitmap;
class CFilterParams;
}

class AdjustImageThread;

// What receives finished adjustments (pictures derive from it). Destroying a client withdraws it from its
// jobs: no result reaches it afterwards.
class AdjustImageThreadClient {
public:
    virtual ~AdjustImageThreadClient();
    // The adjusted bitmap (user-interface thread).
    virtual void OnAdjustedBitmap(const CPtr<OrvexGDI::CBitmap>& bitmap) = 0;
};

// How a worker says it has finished.
class AdjustImageThreadOwner {
public:
    virtual void OnJobFinished(AdjustImageThread* worker) = 0;
    virtual ~AdjustImageThreadOwner() = default;
};

class AdjustImageThreadManager : public AdjustImageThreadOwner {
public:
    // Message number of the job-finished notice the main window receives.
    static constexpr unsigned kJobFinishedMessage = 0x8000 + 124;
    static constexpr int kMaxRunning = 2;

    static AdjustImageThreadManager& Instance();
    ~AdjustImageThreadManager() override;

    // Starts a job for client on a copy of bitmap with a copy of params. True when it started now; false when
    // it waits for a running job to end (or nothing was given).
    bool StartJob(AdjustImageThreadClient* client, const CPtr<OrvexGDI::CBitmap>& bitmap,
                  const OrvexGDI::CFilterParams& params);
    // Withdraws client: its waiting job is dropped and its running job aborted; no result reaches it.
    void CancelClientJob(AdjustImageThreadClient* client);
    // User-interface thread, for the job-finished notice: ends the worker's job, hands its bitmap to its client
    // when it succeeded and was not withdrawn, and starts a waiting job. False when the worker is not listed.
    bool CollectResult(AdjustImageThread* worker);
    // Aborts, waits for and removes the oldest running job (the main frame calls it when it closes).
    void AbortFirstJob();
    // Jobs running, and waiting.
    int GetRunningCount() const;
    int GetWaitingCount() const;

    // How a worker's end reaches the user-interface thread; by default a queued call on the application
    // object. The main frame installs its own: it posts itself the job-finished notice for the worker and calls
    // CollectResult when the notice comes. A poster that could not post (false) leaves the worker to the
    // default, so that no job is left uncollected.
    using Poster = std::function<bool(AdjustImageThread* worker)>;
    void SetPoster(Poster poster);

    // AdjustImageThreadOwner (worker thread)
    void OnJobFinished(AdjustImageThread* worker) override;

private:
    AdjustImageThreadManager();
    struct Job;
    struct Waiting;
    // Starts waiting jobs while there is room (lock held).
    void StartWaiting();
    bool Launch(AdjustImageThreadClient* client, const CPtr<OrvexGDI::CBitmap>& bitmap,
                const OrvexGDI::CFilterParams& params);

    mutable std::recursive_mutex m_lock;
    std::list<Job> m_jobs;           // running, in start order
    std::list<Waiting> m_waiting;    // in request order
    Poster m_poster;
};
