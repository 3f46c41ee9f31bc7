#include "document/PreviewCacheManager.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/ObjectPreviewThread.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "objects/PreviewCacheInfo.h"
#include "platform/gdi/LtBitmap.h"
#include "document/LayersEditHint.h"
#include "document/Selection.h"

#include <algorithm>

namespace {

constexpr int kLayerHintStopsWorkers = CLayersEditHint::kAdded | CLayersEditHint::kRemoved | CLayersEditHint::kChanged;

CPreviewCacheInfo* spreadEntryOf(const CLayer* layer)
{
    CSpread* spread = layer ? layer->GetSpread() : nullptr;
    return spread ? &spread->GetPreviewCacheInfo() : nullptr;
}

} // namespace

CPreviewCacheManager::CPreviewCacheManager(CVantilDoc* document) : m_document(document)
{
    if (!m_document)
        return;
    const auto invalidate = [this](const CPtr<CBaseDo>& object) { InvalidateObject(object); };
    m_documentConnections.emplace_back(m_document->ObjectInserted().connect(invalidate));
    m_documentConnections.emplace_back(m_document->ObjectRemoved().connect(invalidate));
}

CPreviewCacheManager::~CPreviewCacheManager()
{
    // Finished workers go too: nothing of theirs may outlast the document.
    AbortAll(true);
    // The scoped connections go with the members: entries kept alive elsewhere (clipboard, undo) never call a
    // manager that is gone.
}

void CPreviewCacheManager::watchEntry(CPreviewCacheInfo* entry)
{
    if (m_watched.count(entry))
        return;
    m_watched.emplace(entry, entry->Gone().connect([this](CPreviewCacheInfo* gone) { forgetEntry(gone); }));
}

void CPreviewCacheManager::queueEntry(CPreviewCacheInfo* entry)
{
    if (!entry)
        return;
    watchEntry(entry);
    m_pending.push_back(entry);
}

void CPreviewCacheManager::forgetEntry(CPreviewCacheInfo* entry)
{
    std::erase(m_pending, entry);
    std::erase(m_working, entry);
    // Called from the entry's gone signal: disconnecting the running slot is allowed, and the entry is going.
    if (auto found = m_watched.find(entry); found != m_watched.end()) {
        found->second.release();
        m_watched.erase(found);
    }
}

void CPreviewCacheManager::InvalidateObject(const CPtr<CBaseDo>& object)
{
    if (!object)
        return;
    for (CPtr<CBaseDo> at = object; at; at = at->GetParent())
        queueEntry(&at->GetPreviewCacheInfo());
    CLayer* layer = object->GetLayerLink();
    if (!layer)
        return;
    queueEntry(&layer->GetPreviewCacheInfo());
    queueEntry(spreadEntryOf(layer));
    if (!m_document || !m_document->IsKeyframeAnimation())
        return;
    if (const CPtr<CAnimationRun> run = object->GetAnimationRun()) {
        for (const CBaseDo* member : run->GetObjects())
            if (member)
                queueEntry(spreadEntryOf(member->GetLayerLink()));
    }
}

void CPreviewCacheManager::invalidateSelection(CSelection* selection)
{
    if (!selection)
        return;
    // Walked in place (every edit notice comes here): queueing entries and watching them never touches the
    // selection.
    for (const auto& object : selection->GetObjects())
        InvalidateObject(object);
}

void CPreviewCacheManager::FlushPending(CSelection* selection)
{
    invalidateSelection(selection);
    const std::vector<CPreviewCacheInfo*> pending = std::move(m_pending);
    m_pending.clear();
    AbortWorkers(pending, true);
    // A command after a command invalidates the same entries (the object, its layer, its spread): their watches
    // stay, since connecting and disconnecting each time cost more than the rest of the flush. Idle ones go once
    // there are many.
    if (m_watched.size() > kIdleWatchLimit)
        pruneIdleWatches();
}

void CPreviewCacheManager::pruneIdleWatches()
{
    std::erase_if(m_watched, [this](const auto& watched) {
        CPreviewCacheInfo* entry = watched.first;
        return std::find(m_working.begin(), m_working.end(), entry) == m_working.end() &&
               std::find(m_pending.begin(), m_pending.end(), entry) == m_pending.end();
    });
}

void CPreviewCacheManager::AbortWorkers(const std::vector<CPreviewCacheInfo*>& entries, bool invalidate)
{
    std::vector<std::unique_ptr<OCWorkerThread>> running;
    for (CPreviewCacheInfo* entry : entries) {
        if (!entry)
            continue;
        // A finished worker may still have its delivery on the way: the abort cancels it, and the worker goes.
        if (OCWorkerThread* worker = entry->GetWorker(); worker && !worker->IsExecuting() && invalidate) {
            worker->Abort();
            entry->SetWorker(nullptr);
        }
        if (std::unique_ptr<OCWorkerThread> worker = entry->TakeRunningWorker(invalidate)) {
            worker->Abort();
            running.push_back(std::move(worker));
        }
    }
    // All were asked to stop first, so the waits overlap.
    for (std::unique_ptr<OCWorkerThread>& worker : running)
        CPreviewCacheInfo::StopWorker(std::move(worker));
}

void CPreviewCacheManager::AbortEntryWorker(CPreviewCacheInfo* entry, bool invalidate)
{
    AbortWorkers({entry}, invalidate);
}

void CPreviewCacheManager::AbortAll(bool invalidate)
{
    const std::vector<CPreviewCacheInfo*> working = m_working;
    AbortWorkers(working, invalidate);
}

void CPreviewCacheManager::OnUpdate(int hint, OCObject* payload)
{
    switch (hint) {
    case Broadcast::ObjectsEdited: {
        auto* selection = dynamic_cast<CSelection*>(payload);
        invalidateSelection(selection ? selection : (m_document ? m_document->GetSelection() : nullptr));
        break;
    }
    case Broadcast::LayersEdited: {
        const auto* layers = dynamic_cast<const CLayersEditHint*>(payload);
        if (!layers || !(layers->m_flags & kLayerHintStopsWorkers))
            break;
        std::vector<CPreviewCacheInfo*> entries;
        for (const CPtr<CLayer>& layer : layers->m_layers) {
            if (!layer)
                continue;
            entries.push_back(&layer->GetPreviewCacheInfo());
            entries.push_back(spreadEntryOf(layer.get()));
        }
        AbortWorkers(entries, true);
        break;
    }
    case Broadcast::ColoursChanged: AbortAll(true); break;
    case Broadcast::GroupOpened:
        m_pending.clear();
        // Workers read the objects a command is about to change: they stop now and render again when asked.
        AbortAll(true);
        break;
    case Broadcast::GroupClosed: {
        auto* selection = dynamic_cast<CSelection*>(payload);
        FlushPending(selection ? selection : (m_document ? m_document->GetSelection() : nullptr));
        break;
    }
    case Broadcast::DocumentClosing: AbortAll(true); break;
    default: break;
    }
}

CPtr<OrvexGDI::CLtBitmap> CPreviewCacheManager::Request(CPreviewCacheInfo* entry,
                                                         std::function<void(CPreviewCacheInfo*)> callback,
                                                         std::optional<CSize> size)
{
    if (!entry)
        return nullptr;
    if (entry->IsValid()) {
        if (CPtr<OrvexGDI::CLtBitmap> preview = entry->GetPreview()) {
            if (!size || preview->GetSize() == *size)
                return preview;
        }
    }
    auto* running = dynamic_cast<CObjectPreviewThread*>(entry->GetWorker());
    if (running && running->IsDeliveryPending() && entry->IsValid() && (!size || running->GetSize() == *size)) {
        // The render under way (or its result on the way) serves this request too.
        running->AddCallback(std::move(callback));
        return nullptr;
    }
    // A render of another size is stopped without waiting for it: it finishes on its own and delivers nothing.
    if (std::unique_ptr<OCWorkerThread> other = entry->TakeRunningWorker(false)) {
        other->Abort();
        CPreviewCacheInfo::RetireWorker(std::move(other));
    }
    if (OCWorkerThread* finished = entry->GetWorker()) {
        // A finished worker whose delivery has not arrived yet: its preview is of the old request.
        finished->Abort();
        entry->SetWorker(nullptr);
    }
    auto worker = std::make_unique<CObjectPreviewThread>(*entry, size);
    worker->AddCallback(std::move(callback));
    CObjectPreviewThread* started = worker.get();
    entry->SetWorker(std::move(worker));
    entry->SetValid(true);
    watchEntry(entry);
    if (std::find(m_working.begin(), m_working.end(), entry) == m_working.end())
        m_working.push_back(entry);
    started->Start(THREAD_PRIORITY_BELOW_NORMAL);
    return nullptr;
}

CPtr<OrvexGDI::CLtBitmap> RequestObjectPreview(CPreviewCacheManager* manager, CPreviewCacheInfo* entry,
                                               std::function<void(CPreviewCacheInfo*)> callback,
                                               std::optional<CSize> size)
{
    if (size && (size->cx < 1 || size->cy < 1))
        size.reset();
    if (!manager)
        return nullptr;
    return manager->Request(entry, std::move(callback), size);
}
