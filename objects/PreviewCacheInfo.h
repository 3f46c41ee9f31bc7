#pragma once
// CPreviewCacheInfo: the preview cache entry that every draw object, layer and spread owns: the last preview
// rendered of its subject, whether that preview still counts, and the worker rendering a new one. The entry's
// lock is held by a worker for the whole of its rendering; the document's preview manager marks entries stale
// and stops their workers.
#include "platform/common/OCCriticalSection.h"
#include "platform/kernel/Ptr.h"

#include <boost/signals2/signal.hpp>

#include <atomic>
#include <memory>

class CBaseDo;
class CLayer;
class CObjectHost;
class CSpread;
class OCWorkerThread;

namespace OrvexGDI {
class CLtBitmap;
}

class CPreviewCacheInfo {
public:
    enum Kind { KindObject = 0, KindLayer = 1, KindSpread = 2 };
    using GoneSignal = boost::signals2::signal<void(CPreviewCacheInfo*)>;

    // Create: an entry of its owner, not valid, without preview or worker. The owner outlives its entry.
    explicit CPreviewCacheInfo(CBaseDo* object);
    explicit CPreviewCacheInfo(CObjectHost* layer);
    explicit CPreviewCacheInfo(CSpread* spread);
    // Raises the gone signal, then stops the worker (nothing it rendered is delivered) and waits for it a
    // bounded time; a worker still running then finishes on its own (RetireWorker).
    ~CPreviewCacheInfo();
    CPreviewCacheInfo(const CPreviewCacheInfo&) = delete;
    CPreviewCacheInfo& operator=(const CPreviewCacheInfo&) = delete;

    // Subject: an object entry also knows the object's layer and that layer's spread, a layer entry its spread.
    Kind GetKind() const { return m_kind; }
    CBaseDo* GetObject() const { return m_object; }
    CLayer* GetLayer() const;
    CSpread* GetSpread() const;

    // State
    bool IsValid() const { return m_valid.load(); }
    void SetValid(bool valid) { m_valid.store(valid); }
    CPtr<OrvexGDI::CLtBitmap> GetPreview() const;
    void SetPreview(const CPtr<OrvexGDI::CLtBitmap>& preview);
    CPtr<OrvexGDI::CLtBitmap> GetSecondBitmap() const;
    void SetSecondBitmap(const CPtr<OrvexGDI::CLtBitmap>& bitmap);
    // Forgets the cached preview; the next request renders afresh.
    void DropPreview();

    // Worker: the entry owns it until the manager takes it to stop it.
    OCWorkerThread* GetWorker() const { return m_worker.get(); }
    void SetWorker(std::unique_ptr<OCWorkerThread> worker);
    // Lets go of an executing worker (the entry is then not valid) and returns it; null when there is none or it
    // has finished. With invalidate the entry is not valid in any case.
    std::unique_ptr<OCWorkerThread> TakeRunningWorker(bool invalidate);

    // How long stopping a worker waits for it before leaving it to finish on its own.
    static constexpr int kWorkerStopWaitMs = 2000;
    // Keeps an aborted worker that has not finished yet until it has; finished ones kept earlier are deleted.
    // User-interface thread.
    static void RetireWorker(std::unique_ptr<OCWorkerThread> worker);
    // Aborts worker and waits for it at most kWorkerStopWaitMs, then retires it. User-interface thread.
    static void StopWorker(std::unique_ptr<OCWorkerThread> worker);
    // Waits for every retired worker (ms -1: no limit); true when none is left.
    static bool WaitForRetiredWorkers(int ms);

    OCCriticalSection& GetLock() const { return m_lock; }
    // Made on first use: most entries are never queued.
    GoneSignal& Gone();

private:
    Kind m_kind;
    CBaseDo* m_object = nullptr;
    CObjectHost* m_layer = nullptr;
    CSpread* m_spread = nullptr;
    std::atomic<bool> m_valid{false};
    CPtr<OrvexGDI::CLtBitmap> m_preview;
    CPtr<OrvexGDI::CLtBitmap> m_secondBitmap;
    std::unique_ptr<OCWorkerThread> m_worker;
    mutable OCCriticalSection m_lock;
    std::unique_ptr<GoneSignal> m_gone;
};
