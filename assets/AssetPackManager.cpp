#include "assets/AssetPackManager.h"

#include "assets/AssetPack.h"
#include "assets/AssetPackFolders.h"
#include "assets/OnlineContentAccess.h"
#include "document/ActiveVantilDoc.h"
#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCFileSystemWatcher.h"
#include "platform/common/OCInUIThread.h"
#include "platform/common/OCRecursiveLock.h"
#include "platform/common/OCRegistry.h"
#include "platform/kernel/Verify.h"
#include "platform/net/OCBlob.h"
#include "platform/net/OCStreamingListener.h"
#include "platform/net/OCStreamingQueue.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <map>
#include <set>
#include <thread>

#include <sys/stat.h>

// The files the watchers reported, each waiting on the user-interface thread until its size and time have stood
// still long enough for a copy to be complete.
class AssetPackFileSettler : public QObject {
public:
    explicit AssetPackFileSettler(AssetPackManager& manager) : m_manager(manager)
    {
        m_timer.setInterval(100);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Check(); });
    }

    void Add(const QString& path, bool userFolder)
    {
        Pending& pending = m_pending[path];
        pending.userFolder = userFolder;
        Observe(path, pending, true);
        if (!m_timer.isActive())
            m_timer.start();
    }

    bool IsPending(const QString& path) const { return m_pending.count(path) != 0; }

private:
    struct Pending {
        bool userFolder = false;
        qint64 size = -1;
        QDateTime time;
        QElapsedTimer still;
    };

    static void Observe(const QString& path, Pending& pending, bool changed)
    {
        const QFileInfo file(path);
        const qint64 size = file.exists() ? file.size() : -1;
        const QDateTime time = file.lastModified();
        if (changed || size != pending.size || time != pending.time) {
            pending.size = size;
            pending.time = time;
            pending.still.start();
        }
    }

    void Check()
    {
        std::vector<std::pair<QString, bool>> settled;
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            Observe(it->first, it->second, false);
            if (it->second.size < 0) {
                it = m_pending.erase(it);   // gone again before it settled
                continue;
            }
            if (it->second.still.elapsed() < AssetPackManager::kSettleMilliseconds) {
                ++it;
                continue;
            }
            settled.emplace_back(it->first, it->second.userFolder);
            it = m_pending.erase(it);
        }
        if (m_pending.empty())
            m_timer.stop();
        for (const auto& [path, userFolder] : settled)
            m_manager.LoadSettledFile(path, userFolder);
    }

    AssetPackManager& m_manager;
    QTimer m_timer;
    std::map<QString, Pending> m_pending;
};

// The tags documents asked of the download queue, each waiting for its pack (named, since the pack may be gone
// or replaced by the time the document arrives). Arrivals come on the user-interface thread, where the list
// changes too.
class AssetPackTagRequests : public OCStreamingListener {
public:
    AssetPackTagRequests(AssetPackManager& manager, OCStreamingQueue& queue) : m_manager(manager), m_queue(queue)
    {
        m_queue.AttachListener(this);
    }
    ~AssetPackTagRequests() override { m_queue.DetachListener(this); }
    AssetPackTagRequests(const AssetPackTagRequests&) = delete;
    AssetPackTagRequests& operator=(const AssetPackTagRequests&) = delete;

    OCStreamingQueue& GetQueue() const { return m_queue; }

    void Await(const std::shared_ptr<OCBlob>& document, const QString& packName)
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        m_awaited[document.get()] = {document, packName};
    }

    bool OnBlobReceived(const std::shared_ptr<OCBlob>& blob) override
    {
        QString packName;
        {
            const std::lock_guard<std::mutex> guard(m_mutex);
            const auto found = m_awaited.find(blob.get());
            if (found == m_awaited.end())
                return false;
            packName = found->second.second;
            m_awaited.erase(found);
        }
        const OCRecursiveLock guard(m_manager.GetLock());
        if (AssetPack* pack = m_manager.FindPack(packName))
            pack->OnTagsDocument(blob->GetData());
        return true;
    }

private:
    AssetPackManager& m_manager;
    OCStreamingQueue& m_queue;
    std::mutex m_mutex;
    std::map<const OCBlob*, std::pair<std::shared_ptr<OCBlob>, QString>> m_awaited;   // guarded by m_mutex
};

namespace {

std::function<void()>& PacksAddedNotifier()
{
    static std::function<void()> notifier;
    return notifier;
}

std::function<void(const QString&)>& RefusalNotifier()
{
    static std::function<void(const QString&)> notifier;
    return notifier;
}

QDateTime PackFileTime(const QString& path)
{
    const QFileInfo file(path);
    return file.exists() ? file.lastModified().toUTC() : QDateTime();
}

} // namespace

AssetPackManager& AssetPackManager::GetInstance()
{
    // Made first, the download queue outlives the manager, which stops listening to it when it goes.
    OCStreamingQueue::GetInstance();
    static AssetPackManager manager;
    return manager;
}

AssetPackManager::AssetPackManager() : m_settler(std::make_unique<AssetPackFileSettler>(*this)) {}

AssetPackManager::~AssetPackManager()
{
    m_tagRequests.reset();
    StopFileSystemWatchers();
    // Packs still being read finish first; their results, never delivered, go with the settler.
    for (Reader& reader : m_readers)
        reader.thread.join();
    if (m_read)
        m_read->thread.join();
    m_settler.reset();
    m_readers.clear();
    m_packs.clear();
}

void AssetPackManager::SetPacksAddedNotifier(std::function<void()> notifier)
{
    PacksAddedNotifier() = std::move(notifier);
}

void AssetPackManager::SetRefusalNotifier(std::function<void(const QString&)> notifier)
{
    RefusalNotifier() = std::move(notifier);
}

void AssetPackManager::TellRefusal(const AssetPack& pack)
{
    if (pack.GetRefusal().isEmpty())
        return;
    // Once for each state of the file: a refresh does not tell it again, a new copy of it does.
    const QFileInfo file(pack.GetPath());
    const QString told = QStringLiteral("%1|%2|%3").arg(file.absoluteFilePath()).arg(file.size())
                             .arg(file.lastModified().toMSecsSinceEpoch());
    if (!m_refusalsTold.insert(told).second)
        return;
    qWarning("[AssetPackManager] pack refused: %s", qUtf8Printable(pack.GetRefusal()));
    if (RefusalNotifier())
        RefusalNotifier()(pack.GetRefusal());
}

void AssetPackManager::NotifyPacksAdded()
{
    if (CVantilDoc* document = GetActiveVantilDoc()) {
        document->BroadcastHint(Broadcast::PacksChanged);
        return;
    }
    if (PacksAddedNotifier())
        PacksAddedNotifier()();
}

// ---- Tags ----

QString AssetPackManager::TagsCachePath(const QString& packName, const QString& locale)
{
    return QStringLiteral("\\Packs\\%1\\Tags\\%2.xml").arg(packName, locale);
}

QString AssetPackManager::TagsWebPath(const QString& packName)
{
    return QStringLiteral("/packs/%1/tags/").arg(packName);
}

void AssetPackManager::LoadPackTags()
{
    LoadPackTags(OnlineContentAccess::Program(), OCStreamingQueue::GetInstance());
}

void AssetPackManager::LoadPackTags(const OnlineContentAccess& access, OCStreamingQueue& queue)
{
    if (!m_tagRequests || &m_tagRequests->GetQueue() != &queue)
        m_tagRequests = std::make_unique<AssetPackTagRequests>(*this, queue);
    const bool online = access.IsAllowed();
    const QString base = access.GetWebBase();
    const QString locale = access.GetLocale();
    const QString channel = QString::fromLatin1(OnlineContentAccess::kCacheChannel);
    const OCRecursiveLock guard(m_lock);
    for (const std::unique_ptr<AssetPack>& pack : m_packs) {
        if (!pack->HasUsableName())
            continue;
        const QString cachePath = TagsCachePath(pack->GetName(), locale);
        if (const std::shared_ptr<OCBlob> cached = queue.TryBlobFromCache(channel, cachePath)) {
            pack->OnTagsDocument(cached->GetData());
            continue;
        }
        const QUrl address = online ? BuildWebUrl(base, TagsWebPath(pack->GetName()), {}) : QUrl();
        if (!address.isValid())
            continue;
        auto document = std::make_shared<OCBlob>();
        m_tagRequests->Await(document, pack->GetName());
        queue.RegisterMissingBlob(channel, cachePath, address, document);
    }
}

// ---- Refresh ----

std::vector<AssetPackManager::FolderGroup> AssetPackManager::RefreshFolders() const
{
    FolderGroup installed;
    GetPackFolders(installed.folders, false, false, false);
    GetPackFolders(installed.folders, false, true, false);
    GetPackFolders(installed.folders, false, false, true);
    GetPackFolders(installed.folders, false, true, true);

    FolderGroup user;
    user.userFolder = true;
    const QString userFolder = GetUserPackFolder();
    if (!userFolder.isEmpty())
        user.folders << userFolder;
    GetPackFolders(user.folders, true, false, false);
    GetPackFolders(user.folders, true, true, false);
    return {installed, user};
}

void AssetPackManager::Refresh(bool requestOnline)
{
    if (requestOnline)
        RequestOnlineCatalogue();
    if (FinishReading())
        return;
    const OCRecursiveLock guard(m_lock);
    StopFileSystemWatchers();
    for (const FolderGroup& group : RefreshFolders())
        LoadFromFolders(group.folders, group.userFolder);
    DropEmptyPacks();
}

void AssetPackManager::StartRefresh()
{
    if (m_read)
        return;
    StopFileSystemWatchers();
    StartReading(RefreshFolders());
}

void AssetPackManager::RequestOnlineCatalogue()
{
    if (m_onlineRequest)
        m_onlineRequest();
}

QSet<QString> AssetPackManager::LoadedNames() const
{
    const OCRecursiveLock guard(m_lock);
    QSet<QString> names;
    for (const std::unique_ptr<AssetPack>& pack : m_packs)
        names.insert(pack->GetName().toLower());
    return names;
}

void AssetPackManager::StartReading(std::vector<FolderGroup> groups)
{
    if (m_read)
        return;
    auto read = std::make_unique<BackgroundRead>();
    for (FolderGroup& group : groups)
        read->groups.push_back({std::move(group), {}, {}});
    read->loadedNames = LoadedNames();
    read->gate = m_readGate;
    const unsigned serial = ++m_readSerial;
    BackgroundRead* reading = read.get();
    // The packs go back through our own hand-over, so thread checkers see them ordered; the settler goes with the
    // manager, so a take-in that comes after it is dropped.
    const QPointer<QObject> settler(m_settler.get());
    read->thread = std::thread([this, reading, settler, serial] {
        ReadGroups(*reading);
        OCInUIThreadPost([this, settler, serial] {
            if (settler && m_read && m_readSerial == serial)
                TakeIn(std::move(m_read));
        });
    });
    m_read = std::move(read);
}

void AssetPackManager::ReadGroups(BackgroundRead& read)
{
    if (read.gate)
        read.gate();
    QSet<QString> namesTaken = read.loadedNames;
    for (GroupRead& group : read.groups) {
        QStringList names;
        QStringList paths;
        for (const QString& folder : group.group.folders)
            ScanFolder(folder, names, paths);
        RemoveDuplicatePacks(names, paths);
        group.candidates = MakeCandidates(names, paths, group.group.userFolder, namesTaken);
        OpenCandidates(group.candidates, group.opened);
    }
}

bool AssetPackManager::FinishReading()
{
    if (!m_read)
        return false;
    TakeIn(std::move(m_read));
    return true;
}

void AssetPackManager::TakeIn(std::unique_ptr<BackgroundRead> read)
{
    read->thread.join();
    {
        const OCRecursiveLock guard(m_lock);
        for (GroupRead& group : read->groups) {
            TakeCandidates(group.candidates, group.opened);
            InitialiseFileSystemWatchers(group.group.folders, group.group.userFolder);
        }
        DropEmptyPacks();
    }
    // What waited may start another read; it runs after this one is wholly done.
    for (const std::function<void()>& then : std::exchange(m_whenRead, {}))
        then();
}

void AssetPackManager::WhenRead(std::function<void()> then)
{
    if (!then)
        return;
    if (!m_read) {
        then();
        return;
    }
    m_whenRead.push_back(std::move(then));
}

void AssetPackManager::DropEmptyPacks()
{
    const OCRecursiveLock guard(m_lock);
    for (size_t i = 0; i < m_packs.size();) {
        AssetPack* pack = m_packs[i].get();
        if (pack->IsSummaryRead() && pack->IsEmpty())
            RemovePack(pack);
        else
            ++i;
    }
}

void AssetPackManager::GetPackFolders(QStringList& list, bool userScope, bool olderProduct, bool scope8)
{
    // The installation's store stands for the machine-wide scope too.
    const int kind = userScope && !scope8 ? OCAppRegistry::kSharedUserValues : OCAppRegistry::kSharedInstallValues;
    const OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(kind);
    if (!registry)
        return;
    const QString key = olderProduct ? QStringLiteral("Tavelle\\Bravanes") : QStringLiteral("Mivora\\Bravanes");
    QStringList subKeys;
    if (!registry->GetKeyList(key, subKeys))
        return;
    for (const QString& subKey : subKeys) {
        QString location;
        registry->Get(QStringLiteral("%1\\%2").arg(key, subKey), QStringLiteral("Location"), location);
        // The installation names its own folders relative to itself.
        if (!location.isEmpty() && kind == OCAppRegistry::kSharedInstallValues && QDir::isRelativePath(location))
            location = QDir(OCAppRegistry::Instance()->GetInstallFolder()).filePath(location);
        if (!location.isEmpty() && !list.contains(location))
            list << location;
    }
}

QString AssetPackManager::GetUserPackFolder() { return ::GetUserPackFolder(); }

void AssetPackManager::LoadFromFolders(const QStringList& folders, bool userFolder)
{
    QStringList names;
    QStringList paths;
    for (const QString& folder : folders)
        ScanFolder(folder, names, paths);
    RemoveDuplicatePacks(names, paths);
    LoadPacks(names, paths, userFolder);
    InitialiseFileSystemWatchers(folders, userFolder);
}

namespace {

// How far below a pack folder packs are looked for, and how much of its tree is looked at, so that a folder that
// reaches far (a whole disk named as a pack folder) costs a bounded walk.
constexpr int kMaxPackFolderDepth = 16;
constexpr int kMaxPackFolders = 4096;
constexpr int kMaxPackFolderEntries = 100000;

struct PackFolderScan {
    // The pack folder's own place, every link resolved.
    QString tree;
    // The folders already scanned, by device and inode, so that a mount of a folder inside itself is not walked
    // round.
    std::set<std::pair<dev_t, ino_t>> scanned;
    int folders = 0;
    int entries = 0;
    QStringList& names;
    QStringList& paths;

    bool InTree(const QString& canonical) const
    {
        if (canonical.isEmpty())
            return false;
        const QString below = tree.endsWith(QLatin1Char('/')) ? tree : tree + QLatin1Char('/');
        return canonical == tree || canonical.startsWith(below);
    }
};

bool ByFileName(const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); }

void scanPackFolder(const QString& folder, int depth, PackFolderScan& scan)
{
    struct stat st {};
    if (depth > kMaxPackFolderDepth || scan.folders >= kMaxPackFolders ||
        ::stat(QFile::encodeName(folder).constData(), &st) != 0 || !scan.scanned.emplace(st.st_dev, st.st_ino).second)
        return;
    ++scan.folders;
    std::vector<QFileInfo> packs;
    std::vector<QFileInfo> subfolders;
    QDirIterator entries(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    while (entries.hasNext() && scan.entries < kMaxPackFolderEntries) {
        entries.next();
        ++scan.entries;
        const QFileInfo entry = entries.fileInfo();
        // A link to a folder is never walked: one into the tree leads where the walk goes anyway, and one out of
        // it (to the root of the disk, say) would make the whole disk pack folders. A linked pack file is taken
        // when the file lies in the tree.
        if (entry.isDir()) {
            if (!entry.isSymLink())
                subfolders.push_back(entry);
            continue;
        }
        if (!entry.fileName().endsWith(QLatin1String(".pack"), Qt::CaseInsensitive))
            continue;
        if (!entry.isSymLink() || scan.InTree(entry.canonicalFilePath()))
            packs.push_back(entry);
    }
    std::sort(packs.begin(), packs.end(), ByFileName);
    std::sort(subfolders.begin(), subfolders.end(), ByFileName);
    for (const QFileInfo& file : packs) {
        scan.names << file.completeBaseName();
        scan.paths << file.absoluteFilePath();
    }
    for (const QFileInfo& sub : subfolders)
        scanPackFolder(sub.absoluteFilePath(), depth + 1, scan);
}

} // namespace

void AssetPackManager::ScanFolder(const QString& folder, QStringList& names, QStringList& paths)
{
    if (folder.isEmpty())
        return;
    PackFolderScan scan {QFileInfo(folder).canonicalFilePath(), {}, 0, 0, names, paths};
    if (!scan.tree.isEmpty())
        scanPackFolder(folder, 0, scan);
}

void AssetPackManager::RemoveDuplicatePacks(QStringList& names, QStringList& paths)
{
    QStringList keptNames;
    QStringList keptPaths;
    const int n = static_cast<int>(std::min(names.size(), paths.size()));
    for (int i = 0; i < n; ++i) {
        const QString lower = names[i].toLower();
        const auto match = std::find_if(keptNames.begin(), keptNames.end(),
                                        [&lower](const QString& kept) { return kept.toLower() == lower; });
        if (match == keptNames.end()) {
            keptNames << names[i];
            keptPaths << paths[i];
            continue;
        }
        const qsizetype at = match - keptNames.begin();
        const QDateTime keptTime = PackFileTime(keptPaths[at]);
        const QDateTime newTime = PackFileTime(paths[i]);
        if (keptTime.isValid() && newTime.isValid() && keptTime >= newTime)
            continue;
        keptNames.removeAt(at);
        keptPaths.removeAt(at);
        keptNames << names[i];
        keptPaths << paths[i];
    }
    names = keptNames;
    paths = keptPaths;
}

std::vector<std::unique_ptr<AssetPack>> AssetPackManager::MakeCandidates(const QStringList& names,
                                                                         const QStringList& paths, bool userFolder,
                                                                         QSet<QString>& namesTaken)
{
    const qsizetype n = std::min(names.size(), paths.size());
    std::vector<std::unique_ptr<AssetPack>> candidates;
    for (qsizetype i = 0; i < n; ++i) {
        const QString lower = names[i].toLower();
        if (namesTaken.contains(lower))
            continue;
        namesTaken.insert(lower);
        auto pack = std::make_unique<AssetPack>();
        pack->SetUserFolderFlag(userFolder ? 1 : 0);
        pack->SetPath(paths[i]);
        pack->SetName(names[i]);
        candidates.push_back(std::move(pack));
    }
    return candidates;
}

void AssetPackManager::OpenCandidates(std::vector<std::unique_ptr<AssetPack>>& candidates, std::vector<char>& opened)
{
    const long count = static_cast<long>(candidates.size());
    opened.assign(candidates.size(), 0);
    // Each iteration checks and opens a pack of its own: its archive, session and text root are touched by no
    // other. The header the check reads is the one the opening uses.
#pragma omp parallel for schedule(dynamic, 4) if (count > 1)
    for (long i = 0; i < count; ++i) {
        AssetPack& pack = *candidates[static_cast<size_t>(i)];
        opened[static_cast<size_t>(i)] = pack.CheckSchema(false) && pack.Open();
    }
}

int AssetPackManager::TakeCandidates(std::vector<std::unique_ptr<AssetPack>>& candidates, const std::vector<char>& opened)
{
    int added = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (!opened[i]) {
            TellRefusal(*candidates[i]);
            continue;
        }
        // A pack of the same name may have come in another way while this one was read.
        if (FindPackNoCase(candidates[i]->GetName()))
            continue;
        AddPack(std::move(candidates[i]));
        ++added;
    }
    if (added)
        NotifyPacksAdded();
    return added;
}

int AssetPackManager::LoadPacks(const QStringList& names, const QStringList& paths, bool userFolder)
{
    const OCRecursiveLock guard(m_lock);
    QSet<QString> namesTaken = LoadedNames();
    std::vector<std::unique_ptr<AssetPack>> candidates = MakeCandidates(names, paths, userFolder, namesTaken);
    std::vector<char> opened;
    OpenCandidates(candidates, opened);
    return TakeCandidates(candidates, opened);
}

bool AssetPackManager::LoadPackFile(const QString& path, bool userFolder)
{
    return LoadPacks({QFileInfo(path).completeBaseName()}, {path}, userFolder) == 1;
}

void AssetPackManager::LoadSettledFile(const QString& path, bool userFolder)
{
    AssetPack* loaded = FindPackByPath(path);
    if (loaded && loaded->GetFileTime() == PackFileTime(path))
        return;
    auto fresh = std::make_unique<AssetPack>();
    fresh->SetUserFolderFlag(loaded ? loaded->GetUserFolderFlag() : (userFolder ? 1 : 0));
    fresh->SetPath(path);
    fresh->SetName(loaded ? loaded->GetName() : QFileInfo(path).completeBaseName());
    AssetPack* reading = fresh.get();
    // The pack is read on a thread of its own, so that a large or hostile one never holds up the window; the
    // list changes back on the user-interface thread.
    Reader& reader = m_readers.emplace_back();
    reader.pack = std::move(fresh);
    // The result goes back through our own hand-over, so thread checkers see it ordered; the settler goes
    // before the manager, so a result that arrives after it is dropped.
    const QPointer<QObject> settler(m_settler.get());
    reader.thread = std::thread([this, reading, settler] {
        const bool opened = reading->CheckSchema(false) && reading->Open();
        OCInUIThreadPost([this, reading, opened, settler] {
            if (settler)
                FinishSettledLoad(reading, opened);
        });
    });
}

void AssetPackManager::FinishSettledLoad(AssetPack* reading, bool opened)
{
    const auto held = std::find_if(m_readers.begin(), m_readers.end(),
                                   [reading](const Reader& r) { return r.pack.get() == reading; });
    if (!OC_VERIFY(held != m_readers.end()))
        return;
    // The thread has posted this and ends at once.
    held->thread.join();
    std::unique_ptr<AssetPack> pack = std::move(held->pack);
    m_readers.erase(held);
    const QString path = pack->GetPath();
    bool loaded = false;
    if (!opened) {
        TellRefusal(*pack);
    } else {
        const OCRecursiveLock guard(m_lock);
        // The file may have come in another way meanwhile (an import, a refresh): the pack loaded then stays.
        AssetPack* previous = FindPackByPath(path);
        AssetPack* sameName = FindPackNoCase(pack->GetName());
        if (!sameName || sameName == previous) {
            RemovePack(previous);
            AddPack(std::move(pack));
            loaded = true;
        }
    }
    qInfo("[AssetPackManager] pack file settled: %s, result: %s", qUtf8Printable(path), loaded ? "OK" : "Failed");
    if (loaded)
        NotifyPacksAdded();
}

// ---- The list and its index ----

void AssetPackManager::AddPack(std::unique_ptr<AssetPack> pack)
{
    if (!OC_VERIFY(pack))
        return;
    const OCRecursiveLock guard(m_lock);
    const auto held = std::find_if(m_packs.begin(), m_packs.end(),
                                   [&pack](const std::unique_ptr<AssetPack>& p) { return p.get() == pack.get(); });
    if (held != m_packs.end()) {
        (void)pack.release();   // the list owns it already
        return;
    }
    const QString lower = pack->GetName().toLower();
    const auto where = std::find_if(m_packs.begin(), m_packs.end(), [&lower](const std::unique_ptr<AssetPack>& p) {
        return p->GetName().toLower().compare(lower) > 0;
    });
    const size_t position = static_cast<size_t>(where - m_packs.begin());
    const QString id = pack->GetName();
    m_packs.insert(where, std::move(pack));
    IndexPack(id, position);
}

bool AssetPackManager::RemovePack(AssetPack* pack)
{
    if (!pack)
        return false;
    const OCRecursiveLock guard(m_lock);
    const auto where = std::find_if(m_packs.begin(), m_packs.end(),
                                    [pack](const std::unique_ptr<AssetPack>& p) { return p.get() == pack; });
    if (where == m_packs.end())
        return false;
    std::unique_ptr<AssetPack> owned = std::move(*where);
    m_packs.erase(where);
    UnindexPack(owned->GetName());
    // A thread still inside the pack finishes before it goes.
    owned->Lock();
    owned->Unlock();
    return true;
}

void AssetPackManager::IndexPack(const QString& id, size_t position)
{
    for (auto& [key, at] : m_index) {
        if (at >= position)
            ++at;
    }
    m_index[id] = position;
}

void AssetPackManager::UnindexPack(const QString& id)
{
    const auto entry = m_index.find(id);
    if (entry == m_index.end())
        return;
    const size_t position = entry->second;
    m_index.erase(entry);
    for (auto& [key, at] : m_index) {
        if (at >= position)
            --at;
    }
}

int AssetPackManager::GetPackIndex(const QString& id) const
{
    const OCRecursiveLock guard(m_lock);
    const auto entry = m_index.find(id);
    return entry == m_index.end() ? -1 : static_cast<int>(entry->second);
}

AssetPack* AssetPackManager::FindPack(const QString& id) const
{
    const OCRecursiveLock guard(m_lock);
    const auto entry = m_index.find(id);
    return entry == m_index.end() ? nullptr : m_packs[entry->second].get();
}

AssetPack* AssetPackManager::FindPackForKey(const QString& key) const
{
    const QString id = key.section(QLatin1Char('|'), 0, 0);
    return id.isEmpty() ? nullptr : FindPack(id);
}

AssetPack* AssetPackManager::FindPackNoCase(const QString& id) const
{
    const OCRecursiveLock guard(m_lock);
    const QString lower = id.toLower();
    for (const auto& [key, at] : m_index) {
        if (key.toLower() == lower)
            return m_packs[at].get();
    }
    return nullptr;
}

AssetPack* AssetPackManager::FindPackByPath(const QString& path) const
{
    const OCRecursiveLock guard(m_lock);
    for (const std::unique_ptr<AssetPack>& pack : m_packs) {
        if (pack->GetPath() == path)
            return pack.get();
    }
    return nullptr;
}

// ---- Watching ----

void AssetPackManager::InitialiseFileSystemWatchers(const QStringList& folders, bool userFolder)
{
    for (const QString& folder : folders) {
        auto watcher = std::make_unique<OCFileSystemWatcher>(folder, true);
        watcher->SetHandler([this, userFolder](const OCFileSystemWatcher::Event& event) {
            OnPackFileEvent(event.action, event.path, userFolder);
        });
        if (watcher->Start())
            m_watchers.push_back(std::move(watcher));
    }
}

void AssetPackManager::StopFileSystemWatchers()
{
    for (const std::unique_ptr<OCFileSystemWatcher>& watcher : m_watchers)
        watcher->Stop();
    m_watchers.clear();
}

// On a watcher's thread: the file is queued, and the user-interface thread is asked to take it.
void AssetPackManager::OnPackFileEvent(int action, const QString& path, bool userFolder)
{
    if (action != OCFileSystemWatcher::Added && action != OCFileSystemWatcher::Modified &&
        action != OCFileSystemWatcher::RenamedNewName)
        return;
    if (QFileInfo(path).suffix().compare(QLatin1String("pack"), Qt::CaseInsensitive) != 0)
        return;
    {
        const std::lock_guard<std::mutex> guard(m_reportedMutex);
        m_reported.push_back({path, userFolder});
    }
    QMetaObject::invokeMethod(m_settler.get(), [this] { TakeReportedFiles(); }, Qt::QueuedConnection);
}

bool AssetPackManager::IsFilePending(const QString& path) const { return m_settler->IsPending(path); }

void AssetPackManager::TakeReportedFiles()
{
    std::vector<ReportedFile> reported;
    {
        const std::lock_guard<std::mutex> guard(m_reportedMutex);
        reported.swap(m_reported);
    }
    for (const ReportedFile& file : reported)
        m_settler->Add(file.path, file.userFolder);
}
