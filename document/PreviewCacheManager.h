#pragma once
// CPreviewCacheManager: the document's keeper of preview cache entries. It learns from the document's hints and
// object signals which objects, layers and spreads changed, and when a command group closes it marks their
// entries stale and stops their workers, so that the next request renders afresh. Opening a command group stops
// every running worker, which must not read objects while a command changes them.
//
// Everything here runs on the user-interface thread. A request never waits for a worker: the entry's state is
// atomic and a finished preview reaches the entry, and its callbacks, on the user-interface thread. Stopping a
// worker waits a bounded time (CPreviewCacheInfo::kWorkerStopWaitMs).
#include "platform/kernel/Ptr.h"
#include "platform/win/Size.h"

#include <boost/signals2/connection.hpp>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class CBaseDo;
class CPreviewCacheInfo;
class CSelection;
class CVantilDoc;
class OCObject;
namespace OrvexGDI {
class CLtBitmap;
}

class CPreviewCacheManager {
public:
    // Connects to the document's object signals; document outlives the manager.
    explicit CPreviewCacheManager(CVantilDoc* document);
    // Stops and deletes the workers it started and cuts every connection to entries, which may outlive it.
    ~CPreviewCacheManager();
    CPreviewCacheManager(const CPreviewCacheManager&) = delete;
    CPreviewCacheManager& operator=(const CPreviewCacheManager&) = delete;

    // Every hint the document broadcasts: 7 objects edited, 10 layers edited, 17 colours, 38 and 39 a command
    // group opened and closed, 42 the document closing.
    void OnUpdate(int hint, OCObject* payload);
    // Queues the entries of object, its ancestors, its layer and spread (and in a key-frame animation the
    // spreads its animation run spans).
    void InvalidateObject(const CPtr<CBaseDo>& object);
    // Invalidates the selection's objects, then stops and invalidates every queued entry.
    void FlushPending(CSelection* selection);
    // Stops the workers of the entries (with invalidate the entries are stale in any case).
    void AbortWorkers(const std::vector<CPreviewCacheInfo*>& entries, bool invalidate);
    void AbortEntryWorker(CPreviewCacheInfo* entry, bool invalidate);
    // Stops every worker this manager started.
    void AbortAll(bool invalidate);

    // The preview of entry when a valid one of the asked size (any, without one) is cached; otherwise null, and
    // a worker renders it (a running worker of the same size is joined) and calls callback on the
    // user-interface thread when it is delivered.
    CPtr<OrvexGDI::CLtBitmap> Request(CPreviewCacheInfo* entry, std::function<void(CPreviewCacheInfo*)> callback,
                                      std::optional<CSize> size);

    // Inspect
    const std::vector<CPreviewCacheInfo*>& GetPending() const { return m_pending; }
    // The entries this manager watches (queued, with a worker it started, or flushed lately: up to
    // kIdleWatchLimit of those are kept); one connection each.
    size_t GetWatchedCount() const { return m_watched.size(); }
    static constexpr size_t kIdleWatchLimit = 1024;

private:
    void queueEntry(CPreviewCacheInfo* entry);
    void watchEntry(CPreviewCacheInfo* entry);
    void forgetEntry(CPreviewCacheInfo* entry);
    void pruneIdleWatches();
    void invalidateSelection(CSelection* selection);

    CVantilDoc* m_document;
    std::vector<CPreviewCacheInfo*> m_pending;
    std::vector<CPreviewCacheInfo*> m_working;   // entries given a worker by Request
    std::map<CPreviewCacheInfo*, boost::signals2::scoped_connection> m_watched;
    std::vector<boost::signals2::scoped_connection> m_documentConnections;
};

// The one way to ask for a preview (see CPreviewCacheManager::Request); size none when either side is below 1.
CPtr<OrvexGDI::CLtBitmap> RequestObjectPreview(CPreviewCacheManager* manager, CPreviewCacheInfo* entry,
                                               std::function<void(CPreviewCacheInfo*)> callback,
                                               std::optional<CSize> size);
