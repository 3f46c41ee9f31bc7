/*
 * Runs picture adjustments on worker threads and brings the results back to the clients that asked
 * for them. StartJob launches a worker at once or queues the request; the worker filters its own
 * clone and reports through OnJobFinished, which arranges for CollectResult to run. CollectResult
 * removes the job, fills the free slot from the queue and then calls the client. The running list,
 * the queue and the poster share m_lock, which OnJobFinished also takes for a moment on the worker
 * thread.
 */
#include "colour/AdjustImageThread.h"

#include "platform/common/OCInUIThread.h"
#include "platform/common/OCWorkerThread.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/Verify.h"
#include "platform/raster/EffectFilter.h"
#include "platform/raster/FilterParams.h"


#include <algorithm>
#include <atomic>

// One job's worker: applies the adjustments to its own copy of the picture. It never touches the picture
// object or the document.
class AdjustImageThread : public OCWorkerThread, public OrvexGDI::CEffectFilterProgress {
public:
    AdjustImageThread(AdjustImageThreadOwner* owner, const CPtr<OrvexGDI::CBitmap>& bitmap,
                      const OrvexGDI::CFilterParams& params)
        : m_params(params.Clone()), m_owner(owner)
    {
        // The clone is made on the launching thread, before Start, so the worker never reads the
        // caller's bitmap. A bitmap that is not a CLtBitmap leaves m_picture empty, and Go then
        // reports UnsupportedFormat.
        if (const auto* lt = dynamic_cast<const OrvexGDI::CLtBitmap*>(bitmap.get()))
            m_picture = lt->CloneToSupported(m_params->ImageSupport(), 0xFFFFFF, nullptr);
        SetProgressDesiredRange(0, 100);
    }
    // Stops the thread while m_picture and m_params still exist, since Go uses both.
    ~AdjustImageThread() override { AbortAndWait(); }

    const CPtr<OrvexGDI::CLtBitmap>& GetPicture() const { return m_picture; }
    int GetResult() const { return m_result.load(); }
    bool IsCancelled() const override { return IsAborting(); }

protected:
    void Go() override
    {
        if (m_picture) {
            std::unique_ptr<OrvexGDI::CEffectFilter> filter = m_params->CreateFilter();
            filter->SetProgress(this);
            m_result = filter->Apply(*m_picture);
        } else {
            m_result = OrvexGDI::CEffectFilter::UnsupportedFormat;
        }
        // Comes after m_result is set, and for failed or aborted jobs too: a finished job keeps
        // its slot until it is collected.
        m_owner->OnJobFinished(this);
    }

private:
    CPtr<OrvexGDI::CLtBitmap> m_picture;
    std::unique_ptr<OrvexGDI::CFilterParams> m_params;
    AdjustImageThreadOwner* m_owner;
    std::atomic<int> m_result{-2};
};

struct AdjustImageThreadManager::Job {
    std::unique_ptr<AdjustImageThread> worker;
    AdjustImageThreadClient* client = nullptr;
};

struct AdjustImageThreadManager::Waiting {
    AdjustImageThreadClient* client = nullptr;
    CPtr<OrvexGDI::CBitmap> bitmap;
    std::unique_ptr<OrvexGDI::CFilterParams> params;
};

AdjustImageThreadClient::~AdjustImageThreadClient()
{
    AdjustImageThreadManager::Instance().CancelClientJob(this);
}

AdjustImageThreadManager::AdjustImageThreadManager() = default;

AdjustImageThreadManager::~AdjustImageThreadManager()
{
    // No worker outlives the manager.
    while (GetRunningCount() > 0)
        AbortFirstJob();
}

AdjustImageThreadManager& AdjustImageThreadManager::Instance()
{
    static AdjustImageThreadManager manager;
    return manager;
}

bool AdjustImageThreadManager::StartJob(AdjustImageThreadClient* client, const CPtr<OrvexGDI::CBitmap>& bitmap,
                                        const OrvexGDI::CFilterParams& params)
{
    if (!client || !bitmap)
        return false;
    const std::lock_guard lock(m_lock);
    m_waiting.remove_if([client](const Waiting& w) { return w.client == client; });
    if (static_cast<int>(m_jobs.size()) < kMaxRunning)
        return Launch(client, bitmap, params);
    m_waiting.push_back(Waiting{client, bitmap, params.Clone()});
    return false;
}

bool AdjustImageThreadManager::Launch(AdjustImageThreadClient* client, const CPtr<OrvexGDI::CBitmap>& bitmap,
                                      const OrvexGDI::CFilterParams& params)
{
    auto worker = std::make_unique<AdjustImageThread>(this, bitmap, params);
    AdjustImageThread* started = worker.get();
    // Listed before Start, so that even a worker that ends at once is found by CollectResult. The
    // caller holds m_lock, so the entry removed after a failed start is still this one.
    m_jobs.push_back(Job{std::move(worker), client});
    if (!started->Start()) {
        m_jobs.pop_back();
        return false;
    }
    return true;
}

void AdjustImageThreadManager::StartWaiting()
{
    while (static_cast<int>(m_jobs.size()) < kMaxRunning && !m_waiting.empty()) {
        Waiting next = std::move(m_waiting.front());
        m_waiting.pop_front();
        Launch(next.client, next.bitmap, *next.params);
    }
}

void AdjustImageThreadManager::CancelClientJob(AdjustImageThreadClient* client)
{
    const std::lock_guard lock(m_lock);
    m_waiting.remove_if([client](const Waiting& w) { return w.client == client; });
    for (Job& job : m_jobs) {
        if (job.client == client) {
            // The aborted job stays listed and counts towards kMaxRunning until it is collected.
            // The loop goes on after a match because one client can own both running jobs.
            job.worker->Abort();
            job.client = nullptr;
        }
    }
}

bool AdjustImageThreadManager::CollectResult(AdjustImageThread* worker)
{
    AdjustImageThreadClient* client = nullptr;
    CPtr<OrvexGDI::CBitmap> picture;
    {
        const std::lock_guard lock(m_lock);
        const auto it =
            std::find_if(m_jobs.begin(), m_jobs.end(), [worker](const Job& j) { return j.worker.get() == worker; });
        // The pointer is only compared up to here, never followed, as an unlisted worker may
        // already be destroyed.
        if (it == m_jobs.end())
            return false;
        // The notice is sent from inside Go, so the thread may still be on its way out. Waiting
        // under the lock works because OnJobFinished has released it before posting.
        it->worker->WaitUntilFinished(-1);
        client = it->worker->IsAborting() ? nullptr : it->client;
        if (it->worker->GetResult() == OrvexGDI::CEffectFilter::Ok)
            picture = CPtr<OrvexGDI::CBitmap>(it->worker->GetPicture().get());
        m_jobs.erase(it);
        StartWaiting();
    }
    // The client takes its own lock to keep the picture, and starts new jobs under it: it is told after the
    // manager's lock is given back, so the two locks are never taken in both orders. Clients go away only on this
    // thread, and their going cancels their jobs first.
    if (client && picture)
        client->OnAdjustedBitmap(picture);
    return true;
}

void AdjustImageThreadManager::AbortFirstJob()
{
    std::unique_ptr<AdjustImageThread> worker;
    {
        const std::lock_guard lock(m_lock);
        if (m_jobs.empty())
            return;
        // Taking the worker out of the list lets the wait below run without m_lock. Waiting with
        // it held would deadlock, since the worker needs it in OnJobFinished before it can end.
        worker = std::move(m_jobs.front().worker);
        m_jobs.pop_front();
    }
    worker->AbortAndWait();
}

int AdjustImageThreadManager::GetRunningCount() const
{
    const std::lock_guard lock(m_lock);
    return static_cast<int>(m_jobs.size());
}

int AdjustImageThreadManager::GetWaitingCount() const
{
    const std::lock_guard lock(m_lock);
    return static_cast<int>(m_waiting.size());
}

void AdjustImageThreadManager::SetPoster(Poster poster)
{
    const std::lock_guard lock(m_lock);
    m_poster = std::move(poster);
}

void AdjustImageThreadManager::OnJobFinished(AdjustImageThread* worker)
{
    Poster poster;
    {
        // The poster is copied under the lock and called outside it, so SetPoster can replace it
        // meanwhile.
        const std::lock_guard lock(m_lock);
        poster = m_poster;
    }
    if (poster && poster(worker))
        return;
    // A worker whose job was removed meanwhile is not looked at: CollectResult finds it unlisted.
    OCInUIThreadPost([this, worker] { CollectResult(worker); });
}
