// CVantilDoc: older undo events, the auto-key step's commands, bitmap sub-sampling, export sessions and closing.
#include "document/VantilDoc.h"

#include "document/DocumentRecorder.h"
#include "document/BitmapResourceVisitor.h"
#include "document/BroadcastCodes.h"
#include "document/DocumentChangeWorker.h"
#include "document/DocumentCommandHooks.h"
#include "document/ResourceManager.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "objects/BaseDo.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCThreadMessageEvent.h"
#include "platform/kernel/Verify.h"
#include "document/BitmapSubSampleThread.h"
#include "document/Selection.h"
#include "document/UndoEvent.h"
#include "render/ViewRedrawHint.h"

#include <QObject>
#include <QPointer>

#include <algorithm>
#include <mutex>
#include <optional>

namespace {

// Posted to the main window when a key-frame export session ends.
constexpr UINT kExportSessionEnded = 874;
// "Please close any keyframe animation export sessions before closing this document."
constexpr unsigned kCloseExportSessionsFirst = 2303;

// Guards the making of each document's state: rendering threads queue sub-samples too.
std::mutex s_stateMaking;
// The main window; a QPointer, so that a window that went is never posted to.
QPointer<QObject> s_mainWindow;
// Held across both the null test and the post, so that SetMainWindow cannot swap the window
// between them.
std::mutex s_mainWindowLock;

} // namespace

// Per-document state, made on first use by eventsState(). Each of the two locks covers only the
// lists marked with it, and the code here never holds both at once.
struct VantilDocEventsState {
    mutable OCCriticalSection subSampleLock;
    std::vector<SubSampleJob> pendingSubSamples;   // under subSampleLock
    std::unique_ptr<BitmapSubSampleThread> subSampleThread;

    mutable OCCriticalSection exportSessionLock;
    // Sessions are plain addresses here: they are compared but never dereferenced or owned.
    std::vector<const void*> runningExportSessions;   // under exportSessionLock
    std::vector<const void*> finishedExportSessions;  // under exportSessionLock

    // True only while OnCloseDocument runs its own steps; a refused close sets it back to false.
    bool closing = false;
};

// Const because the const getters need the state too, hence the cast when it is made. The lock
// covers the making alone. The pointer is not replaced once set, so the returned reference stays
// good as long as the document does.
VantilDocEventsState& CVantilDoc::eventsState() const
{
    const std::lock_guard lock(s_stateMaking);
    if (!m_eventsState)
        const_cast<CVantilDoc*>(this)->m_eventsState = std::make_shared<VantilDocEventsState>();
    return *m_eventsState;
}

// ---- Undo events ----

void CVantilDoc::AddUndoEvent(std::unique_ptr<CUndoEvent> event, const QString& description, bool temporary)
{
    if (!OC_VERIFY(event))
        return;
    const auto wrap = DocumentCommandHooks::Get().undoEvent;
    if (!OC_VERIFY(wrap))
        return;
    CPtr<OCCmd> command = wrap(std::move(event), description, this);
    if (!OC_VERIFY(command))
        return;
    // Set before AddCommand, so the command already carries the mark when it is added.
    command->SetTemporary(temporary);
    AddCommand(command);
}

// Takes a ready edit instead of an event object and reports what DoCommand returns; a missing edit
// or hook gives false and runs nothing.
bool CVantilDoc::DoEdit(UndoEventEdit edit, const QString& description)
{
    if (!OC_VERIFY(edit))
        return false;
    const auto make = DocumentCommandHooks::Get().undoEdit;
    if (!OC_VERIFY(make))
        return false;
    return DoCommand(make(std::move(edit), description, this));
}

// ---- Auto-key step ----

void CVantilDoc::noteKeptCommand(const OCCmd& command)
{
    // A command that changed nothing left no step, and nothing for the auto-key step to follow.
    if (command.ChangedNothing())
        return;
    // Set before the hook is looked up, so a command counts as run even when its kind cannot be
    // told.
    m_commandRan = true;
    const auto kindOf = DocumentCommandHooks::Get().kindOf;
    if (!OC_VERIFY(kindOf))
        return;
    const DocumentCommandHooks::KeptCommandKind kind = kindOf(command);
    // The flags are only ever raised here: after an insert followed by a move both are true, and
    // addAutoKeyCommands sees the sum of the commands noted.
    if (kind.insertsObjects)
        m_objectWasInserted = true;
    if (kind.movesOnly)
        m_objectsWereMoved = true;
}

// Turns the flags gathered by noteKeptCommand into at most one further step on the command stack.
// Without a keyframed object in the selection, only an insertion in mode 0 or 1 adds a step; with
// one, the mode and the moved flag choose what is updated.
void CVantilDoc::addAutoKeyCommands()
{
    CSelection& selection = *m_selection;
    if (!selection.HasKeyframedObject()) {
        if (!m_objectWasInserted || (m_autoKeyMode != 0 && m_autoKeyMode != 1))
            return;
        const auto runForward = DocumentCommandHooks::Get().runForward;
        if (!OC_VERIFY(runForward))
            return;
        stack().AddDo(runForward(), &selection);
        CViewRedrawHint hint(CViewRedrawHint::kUndoMark);
        updateAllViews(Broadcast::Redraw, &hint);
        notifyDockFarm(Broadcast::Redraw, &hint);
        return;
    }
    using DocumentCommandHooks::KeyUpdate;
    std::optional<KeyUpdate> update;
    // Mode 2 updates placement whether or not something moved, mode 0 only after a move. Mode 3
    // updates attributes only when nothing moved, so a move in mode 3 adds no step, and neither
    // does mode 1.
    if ((m_objectsWereMoved && m_autoKeyMode == 0) || m_autoKeyMode == 2)
        update = KeyUpdate::Placement;
    else if (!m_objectsWereMoved && m_autoKeyMode == 3)
        update = KeyUpdate::Attributes;
    const auto updateForward = DocumentCommandHooks::Get().updateForward;
    if (!update || !OC_VERIFY(updateForward))
        return;
    stack().AddDo(updateForward(*update), &selection);
}

// ---- Bitmap sub-sampling ----

void CVantilDoc::QueueSubSample(const CPtr<CBaseDo>& object, quint8 level)
{
    if (!object)
        return;
    VantilDocEventsState& state = eventsState();
    const std::lock_guard lock(state.subSampleLock);
    auto& pending = state.pendingSubSamples;
    const auto it = std::find_if(pending.begin(), pending.end(),
                                 [&](const SubSampleJob& job) { return job.object == object; });
    // One entry per object, keeping the lowest level asked for: requests for 3, then 1, then 2
    // leave a single job at level 1.
    if (it != pending.end())
        it->level = std::min(it->level, level);
    else
        pending.push_back({object, level});
}

void CVantilDoc::StartSubSampling()
{
    VantilDocEventsState& state = eventsState();
    // While the thread is busy the requests simply stay queued; OnSubSampleFinished calls here
    // again for them.
    if (!state.subSampleThread || state.subSampleThread->IsExecuting())
        return;
    std::vector<SubSampleJob> jobs;
    {
        // The queue is emptied by a swap under the lock, and the thread is started after its
        // release, so other threads can go on queueing meanwhile.
        const std::lock_guard lock(state.subSampleLock);
        jobs.swap(state.pendingSubSamples);
    }
    if (!jobs.empty())
        state.subSampleThread->Start(std::move(jobs));
}

void CVantilDoc::OnSubSampleFinished(std::vector<SubSampleResult> results)
{
    std::vector<std::pair<const CSpread*, CRect>> areas;
    for (SubSampleResult& result : results) {
        // A result whose object is gone from it, or whose apply reports false, causes no redraw.
        if (!result.object || !result.apply || !result.apply(*result.object))
            continue;
        // An object that is on no spread still has its result applied, but there is no area to
        // redraw.
        if (const CSpread* spread = result.object->GetSpread())
            areas.emplace_back(spread, result.object->GetRenderBounds());
    }
    if (!IsAuxiliary() && !areas.empty())
        RedrawSpreadRects(areas);
    if (GetPendingSubSampleCount() > 0)
        StartSubSampling();
}

// Takes ownership and destroys the thread set before. With null, StartSubSampling does nothing and
// requests keep waiting in the queue.
void CVantilDoc::SetSubSampleThread(std::unique_ptr<BitmapSubSampleThread> thread)
{
    eventsState().subSampleThread = std::move(thread);
}

void CVantilDoc::AbortSubSampling()
{
    VantilDocEventsState& state = eventsState();
    if (state.subSampleThread) {
        state.subSampleThread->Abort();
        state.subSampleThread->ClearJobs();
    }
    // The waiting requests outlive the resource manager about to be replaced: their pictures must not keep
    // pointing at it.
    std::vector<SubSampleJob> pending;
    {
        const std::lock_guard lock(state.subSampleLock);
        // Copied, not swapped out: the requests must stay queued for a later StartSubSampling,
        // while the visiting below runs without the lock.
        pending = state.pendingSubSamples;
    }
    CResourceManager* manager = GetResourceManager();
    if (!manager)
        return;
    for (const SubSampleJob& job : pending) {
        CBitmapResourceVisitor pictures(false);
        pictures.VisitObject(job.object);
        for (const CPtr<OrvexGDI::BitmapResource>& resource : pictures.GetResources()) {
            // Only pictures tied to this document's current manager are detached; those of another
            // manager keep theirs.
            if (resource && resource->GetManager() == manager)
                resource->AttachToManager(nullptr);
        }
    }
}

// Counts the requests still waiting, not the jobs already handed to the thread.
int CVantilDoc::GetPendingSubSampleCount() const
{
    VantilDocEventsState& state = eventsState();
    const std::lock_guard lock(state.subSampleLock);
    return static_cast<int>(state.pendingSubSamples.size());
}

// ---- Export sessions ----

void CVantilDoc::AddExportSession(const void* session)
{
    VantilDocEventsState& state = eventsState();
    const std::lock_guard lock(state.exportSessionLock);
    state.runningExportSessions.push_back(session);
}

void CVantilDoc::EndExportSession(const void* session)
{
    VantilDocEventsState& state = eventsState();
    {
        const std::lock_guard lock(state.exportSessionLock);
        auto& running = state.runningExportSessions;
        // Moves every entry equal to the session behind the others, keeping their order: with A,
        // B, A running, ending A leaves B running and adds A twice to the finished list. An
        // unknown session changes neither list.
        const auto ended = std::stable_partition(running.begin(), running.end(),
                                                 [session](const void* s) { return s != session; });
        state.finishedExportSessions.insert(state.finishedExportSessions.end(), ended, running.end());
        running.erase(ended, running.end());
    }
    // Taken after the session lock is released, so the two are never nested. The message is posted
    // for each call, with no session named in it.
    const std::lock_guard lock(s_mainWindowLock);
    if (s_mainWindow)
        OCThreadMessageEvent::Post(s_mainWindow.data(), kExportSessionEnded, 0, 0);
}

bool CVantilDoc::HasRunningExportSession() const
{
    VantilDocEventsState& state = eventsState();
    const std::lock_guard lock(state.exportSessionLock);
    return !state.runningExportSessions.empty();
}

void CVantilDoc::SetMainWindow(QObject* window)
{
    const std::lock_guard lock(s_mainWindowLock);
    s_mainWindow = window;
}

// ---- Closing ----

bool CVantilDoc::OnCloseDocument()
{
    VantilDocEventsState& state = eventsState();
    // Set before the views are told to stop, so that IsClosing already answers true while they
    // handle the hint.
    state.closing = true;
    CViewRedrawHint stop(CViewRedrawHint::kStopRender);
    updateAllViews(Broadcast::Redraw, &stop);
    // Tested before DocumentClosing goes out, so listeners do not hear of a close that is refused
    // here.
    if (HasRunningExportSession()) {
        OCMessageBox(LoadResString(kCloseExportSessionsFirst), MB_OK);
        state.closing = false;
        return false;
    }
    if (!IsAuxiliary()) {
        // Listeners get the document with every notification; the closing one carries nothing more.
        BroadcastHint(Broadcast::DocumentClosing);
        if (m_changeWorker)
            m_changeWorker->Rescan(0);
    }
    // Must come before the base call, after which the document and this state may no longer exist.
    // The recorder therefore sees IsClosing as false.
    state.closing = false;
    // Closed by the person (the save prompt answered): the copy would only come back as a stale project.
    DeleteAutoSaveCopy();
    if (IDocumentRecorder* recorder = GetDocumentRecorder())
        recorder->OnClosing(*this);
    // Last: a template that holds the document destroys it here.
    return CDocument::OnCloseDocument();
}

bool CVantilDoc::IsClosing() const { return eventsState().closing; }
