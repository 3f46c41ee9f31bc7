/*
 * Keeps a per-document count of the clips using each movie file and reacts when such a file
 * changes on disk. Acquire and Release share one watch per document through a static map. The
 * constructor and the document's insert and remove signals feed the counts, and a count's first
 * use starts a watcher while its last use stops it. Watcher events are queued to OnFileEvent,
 * which leads to a reload question or moves the clips to a new name.
 */
#include "animation/MovieClipWatch.h"

#include "animation/MovieClipDo.h"
#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ObjectVisitor.h"
#include "platform/common/OCFileSystemWatcher.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "render/ViewRedrawHint.h"

#include <QFileInfo>

namespace {

constexpr unsigned kClipModifiedQuestion = 2279;
constexpr unsigned kClipCopyFailed = 8271;

struct ClipWatchHolder {
    std::unique_ptr<CMovieClipWatch> watch;
    int holders = 0;
};

std::map<const CVantilDoc*, ClipWatchHolder>& ClipWatches()
{
    static std::map<const CVantilDoc*, ClipWatchHolder> watches;
    return watches;
}

const CMovieClipDo* AsClip(const CBaseDo* object) { return dynamic_cast<const CMovieClipDo*>(object); }

QString WatchedPathOf(const CMovieClipDo& clip) { return clip.GetMovieFile().GetSourceFile().Get(); }

// Every object of the document.
template <class Visit> void ForEachObject(const CVantilDoc& document, Visit visit)
{
    CObjectVisitor visitor([&](const CPtr<CBaseDo>& object, CObjectVisitor&) {
        if (object)
            visit(*object);
    });
    visitor.VisitDocument(const_cast<CVantilDoc*>(&document));
}

} // namespace

void CMovieClipWatch::Acquire(CVantilDoc& document)
{
    // Indexing creates a missing record with zero holders, so the first call makes the watch.
    // Every Acquire needs its own Release.
    ClipWatchHolder& holder = ClipWatches()[&document];
    if (holder.holders++ == 0)
        holder.watch = std::make_unique<CMovieClipWatch>(document);
}

void CMovieClipWatch::Release(CVantilDoc& document)
{
    auto found = ClipWatches().find(&document);
    if (found == ClipWatches().end())
        return;
    // Erasing the record destroys the watch, which stops its watchers; pointers from Find are
    // invalid afterwards.
    if (--found->second.holders <= 0)
        ClipWatches().erase(found);
}

CMovieClipWatch* CMovieClipWatch::Find(const CVantilDoc& document)
{
    const auto found = ClipWatches().find(&document);
    return found == ClipWatches().end() ? nullptr : found->second.watch.get();
}

CMovieClipWatch::CMovieClipWatch(CVantilDoc& document) : m_document(document)
{
    m_connections.emplace_back(
        document.ObjectInserted().connect([this](const CPtr<CBaseDo>& object) { OnClipAdded(object.get()); }));
    m_connections.emplace_back(
        document.ObjectRemoved().connect([this](const CPtr<CBaseDo>& object) { OnClipRemoved(object.get()); }));
    // Clips already in the document send no insert signal, so they are counted here.
    ForEachObject(document, [this](const CBaseDo& object) { OnClipAdded(&object); });
}

CMovieClipWatch::~CMovieClipWatch()
{
    // Disconnecting first keeps a late insert or remove signal from calling into an object being
    // destroyed.
    for (boost::signals2::connection& connection : m_connections)
        connection.disconnect();
    // The threads end before the context their events are queued on.
    for (auto& [path, entry] : m_entries) {
        if (entry.watcher)
            entry.watcher->Stop();
    }
}

std::vector<QString> CMovieClipWatch::GetWatchedFiles() const
{
    std::vector<QString> files;
    for (const auto& [path, entry] : m_entries) {
        if (entry.users > 0)
            files.push_back(path);
    }
    return files;
}

int CMovieClipWatch::GetUsers(const QString& path) const
{
    const auto found = m_entries.find(path);
    return found == m_entries.end() ? 0 : found->second.users;
}

void CMovieClipWatch::watch(const QString& path, int users)
{
    Entry& entry = m_entries[path];
    entry.users = users;
    // A running watcher is kept and just the count changes; one that has stopped is replaced
    // below.
    if (entry.watcher && entry.watcher->IsRunning())
        return;
    // The watcher looks at the file's folder and passes on what concerns the file, and any name a file of the
    // folder is renamed to (the other half of a rename of the file).
    const QFileInfo info(path);
    entry.watcher = std::make_unique<OCFileSystemWatcher>(info.absolutePath(), false);
    QObject* context = &m_context;
    const QString file = info.absoluteFilePath();
    // This handler runs on the watcher's thread, so it leaves the members alone and works on its
    // own copy of the file path.
    entry.watcher->SetHandler([this, context, file](const OCFileSystemWatcher::Event& event) {
        const bool ours = QFileInfo(event.path).absoluteFilePath() == file;
        if (!ours && event.action != OCFileSystemWatcher::RenamedNewName)
            return;
        const int action = event.action;
        const QString where = event.path;
        // The action and path are copied because the event is gone by the time the queued call
        // runs. Destroying the context drops calls still waiting.
        QMetaObject::invokeMethod(context, [this, action, where] { OnFileEvent(action, where); }, Qt::QueuedConnection);
    });
    entry.watcher->Start();
}

void CMovieClipWatch::OnClipAdded(const CBaseDo* object)
{
    const CMovieClipDo* clip = AsClip(object);
    const QString path = clip ? WatchedPathOf(*clip) : QString();
    // A null object, one that is not a clip, and a clip without a source file all end here,
    // uncounted.
    if (path.isEmpty())
        return;
    const auto found = m_entries.find(path);
    watch(path, found == m_entries.end() ? 1 : found->second.users + 1);
}

void CMovieClipWatch::OnClipRemoved(const CBaseDo* object)
{
    const CMovieClipDo* clip = AsClip(object);
    const auto found = clip ? m_entries.find(WatchedPathOf(*clip)) : m_entries.end();
    if (found == m_entries.end())
        return;
    // Other clips still use the file, so its watcher stays.
    if (--found->second.users > 0)
        return;
    if (found->second.watcher)
        found->second.watcher->Stop();
    m_entries.erase(found);
}

void CMovieClipWatch::OnFileEvent(int action, const QString& path)
{
    switch (action) {
    case OCFileSystemWatcher::Modified:
        onModified(path);
        break;
    case OCFileSystemWatcher::RenamedOldName:
        m_renameOldName = path;
        break;
    case OCFileSystemWatcher::RenamedNewName:
        // A rename from a.flv to b.flv arrives as two events: the first stores a.flv, the second
        // takes it and clears it. New names come through for the whole folder, so one without a
        // stored old name is ignored.
        if (!m_renameOldName.isEmpty())
            onRenamed(std::exchange(m_renameOldName, QString()), path);
        break;
    default:
        break;
    }
}

std::vector<CMovieClipDo*> CMovieClipWatch::clipsOf(const QString& path) const
{
    std::vector<CMovieClipDo*> clips;
    ForEachObject(m_document, [&](const CBaseDo& object) {
        const CMovieClipDo* clip = AsClip(&object);
        if (clip && WatchedPathOf(*clip) == path)
            clips.push_back(const_cast<CMovieClipDo*>(clip));
    });
    return clips;
}

void CMovieClipWatch::onModified(const QString& path)
{
    // A write comes as several events; one question covers them all.
    if (m_asking)
        return;
    const std::vector<CMovieClipDo*> clips = clipsOf(path);
    if (clips.empty())
        return;
    // The message box can run an event loop that delivers further queued events; the flag makes
    // those nested calls return at once.
    m_asking = true;
    const QString question = LoadResString(kClipModifiedQuestion).replace(QLatin1String("%s"), path);
    const bool reload = OCMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
    m_asking = false;
    if (!reload)
        return;
    bool failed = false;
    // The clips are looked up again because they may have changed while the question was open,
    // leaving the earlier pointers stale. ReloadFile stands first in the expression so that one
    // failure does not skip the remaining clips.
    for (CMovieClipDo* clip : clipsOf(path))
        failed = !clip->ReloadFile() || failed;
    if (failed)
        OCMessageBox(LoadResString(kClipCopyFailed).replace(QLatin1String("%s"), path), MB_OK | MB_ICONWARNING);
    // The redraw follows even after a failure, as other clips may have reloaded.
    CViewRedrawHint redraw(CViewRedrawHint::kRedrawWaiting);
    m_document.BroadcastHint(Broadcast::Redraw, &redraw);
}

void CMovieClipWatch::onRenamed(const QString& from, const QString& to)
{
    const auto found = m_entries.find(from);
    if (found == m_entries.end())
        return;
    for (CMovieClipDo* clip : clipsOf(from))
        clip->RepointFile(to);
    // The count is read before the entry is erased, which invalidates the iterator.
    const int users = found->second.users;
    // The old file's watcher stops; the new name gets one of its own.
    if (found->second.watcher)
        found->second.watcher->Stop();
    m_entries.erase(found);
    const auto existing = m_entries.find(to);
    // The new name may be in use already: two clips moved from one file onto a file with one clip
    // give a count of three.
    watch(to, users + (existing == m_entries.end() ? 0 : existing->second.users));
}
