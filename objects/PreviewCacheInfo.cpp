#include "objects/PreviewCacheInfo.h"

#include "objects/BaseDo.h"
#include "objects/ObjectHost.h"
#include "platform/common/OCWorkerThread.h"
#include "platform/gdi/LtBitmap.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

namespace {
using Lock = std::lock_guard<OCCriticalSection>;

// Aborted workers that outlived their bounded wait; they hold counted references to what they draw. Never
// destroyed: deleting a worker may release the last reference to an object whose entry retires a worker again.
std::vector<std::unique_ptr<OCWorkerThread>>& retiredPreviewWorkers()
{
    static auto* workers = new std::vector<std::unique_ptr<OCWorkerThread>>;
    return *workers;
}

void sweepRetiredPreviewWorkers()
{
    auto& workers = retiredPreviewWorkers();
    std::vector<std::unique_ptr<OCWorkerThread>> finished;
    for (std::unique_ptr<OCWorkerThread>& worker : workers)
        if (worker && !worker->IsExecuting())
            finished.push_back(std::move(worker));
    std::erase_if(workers, [](const std::unique_ptr<OCWorkerThread>& w) { return !w; });
    // Deleted with the list consistent again: what they release may retire further workers.
    finished.clear();
}
} // namespace

void CPreviewCacheInfo::RetireWorker(std::unique_ptr<OCWorkerThread> worker)
{
    sweepRetiredPreviewWorkers();
    if (worker && worker->IsExecuting())
        retiredPreviewWorkers().push_back(std::move(worker));
}

void CPreviewCacheInfo::StopWorker(std::unique_ptr<OCWorkerThread> worker)
{
    if (!worker)
        return;
    worker->Abort();
    if (worker->IsExecuting())
        worker->WaitUntilFinished(kWorkerStopWaitMs);
    RetireWorker(std::move(worker));
}

bool CPreviewCacheInfo::WaitForRetiredWorkers(int ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Deleting workers may retire more (their subjects' entries going), so wait until the list stays empty.
    while (!retiredPreviewWorkers().empty()) {
        int left = -1;
        if (ms >= 0) {
            left = int(std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  deadline - std::chrono::steady_clock::now())
                                                  .count()));
            if (left == 0)
                break;
        }
        OCWorkerThread* first = retiredPreviewWorkers().front().get();
        if (first && !first->WaitUntilFinished(left))
            break;
        sweepRetiredPreviewWorkers();
    }
    sweepRetiredPreviewWorkers();
    return retiredPreviewWorkers().empty();
}

CPreviewCacheInfo::CPreviewCacheInfo(CBaseDo* object) : m_kind(KindObject), m_object(object) {}

CPreviewCacheInfo::CPreviewCacheInfo(CObjectHost* layer) : m_kind(KindLayer), m_layer(layer) {}

CPreviewCacheInfo::CPreviewCacheInfo(CSpread* spread) : m_kind(KindSpread), m_spread(spread) {}

CPreviewCacheInfo::~CPreviewCacheInfo()
{
    // Whoever queued the entry forgets it before the worker is stopped.
    if (m_gone)
        (*m_gone)(this);
    // Even a finished worker may still have its delivery on the way: the abort cancels it.
    if (m_worker)
        StopWorker(std::move(m_worker));
    m_preview = nullptr;
    m_secondBitmap = nullptr;
}

CPreviewCacheInfo::GoneSignal& CPreviewCacheInfo::Gone()
{
    if (!m_gone)
        m_gone = std::make_unique<GoneSignal>();
    return *m_gone;
}

CLayer* CPreviewCacheInfo::GetLayer() const
{
    if (m_kind == KindObject)
        return m_object ? m_object->GetLayerLink() : nullptr;
    return m_layer ? m_layer->GetHostLayer() : nullptr;
}

CSpread* CPreviewCacheInfo::GetSpread() const
{
    if (m_kind == KindSpread)
        return m_spread;
    const CObjectHost* layer = m_kind == KindObject ? (m_object ? m_object->GetHost() : nullptr) : m_layer;
    return layer ? layer->GetSpread() : nullptr;
}

CPtr<OrvexGDI::CLtBitmap> CPreviewCacheInfo::GetPreview() const
{
    const Lock lock(m_lock);
    return m_preview;
}

void CPreviewCacheInfo::SetPreview(const CPtr<OrvexGDI::CLtBitmap>& preview)
{
    const Lock lock(m_lock);
    m_preview = preview;
    // A copy scaled from the previous preview no longer shows the subject.
    m_secondBitmap = nullptr;
}

CPtr<OrvexGDI::CLtBitmap> CPreviewCacheInfo::GetSecondBitmap() const
{
    const Lock lock(m_lock);
    return m_secondBitmap;
}

void CPreviewCacheInfo::SetSecondBitmap(const CPtr<OrvexGDI::CLtBitmap>& bitmap)
{
    const Lock lock(m_lock);
    m_secondBitmap = bitmap;
}

void CPreviewCacheInfo::DropPreview()
{
    const Lock lock(m_lock);
    m_preview = nullptr;
}

void CPreviewCacheInfo::SetWorker(std::unique_ptr<OCWorkerThread> worker)
{
    m_worker = std::move(worker);
}

std::unique_ptr<OCWorkerThread> CPreviewCacheInfo::TakeRunningWorker(bool invalidate)
{
    if (invalidate)
        m_valid.store(false);
    if (!m_worker || !m_worker->IsExecuting())
        return nullptr;
    m_valid.store(false);
    return std::move(m_worker);
}
