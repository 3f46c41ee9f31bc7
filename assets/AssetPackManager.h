#pragma once
// AssetPackManager: the installed content packs. It finds the ".pack" files in the pack folders the settings list
// and in the user's own pack folder (each with its subfolders), opens each as an AssetPack, keeps them sorted by
// id with an index from id to position, and watches the folders so that a pack copied in later appears without
// a restart.
//
// Threads: the list changes on the user-interface thread only. Watchers report files from their own threads into
// a queue under a mutex; the user-interface thread takes them from there, waits until a file's size and time have
// stood still for 500 ms, and then has it read on a thread of its own (a pack already loaded from that file is
// read again), adding it to the list when the reading is done. A read of all the folders (StartReading) scans and
// opens on a thread of its own too, and the user-interface thread takes its packs in. Another thread that reads
// the list holds GetLock().
#include "platform/common/OCCriticalSection.h"

#include <QHashFunctions>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

class AssetPack;
class OCFileSystemWatcher;
class OCStreamingQueue;
class OnlineContentAccess;
class AssetPackFileSettler;
class AssetPackTagRequests;

class AssetPackManager {
public:
    // How long a reported file must keep its size and time before it is loaded.
    static constexpr int kSettleMilliseconds = 500;

    static AssetPackManager& GetInstance();
    AssetPackManager();
    ~AssetPackManager();
    AssetPackManager(const AssetPackManager&) = delete;
    AssetPackManager& operator=(const AssetPackManager&) = delete;

    // Rescans every pack folder and loads the packs not loaded yet; installed folders before the user's, so an
    // installed pack wins over a user's pack of the same id. Empty packs whose summary was read are dropped.
    // With requestOnline the online catalogue is asked for too (when a requester is installed). While a read
    // StartRefresh began is in flight, it waits for that read and takes it in rather than reading again.
    void Refresh(bool requestOnline);
    // For the start of the program: Refresh's folders are scanned and their packs opened on a thread of their
    // own while the start goes on; they are taken in on the user-interface thread once they are ready.
    void StartRefresh();
    // Asks for the online catalogue, when a requester is installed.
    void RequestOnlineCatalogue();

    // Folders whose packs are read together: the installed ones or the user's.
    struct FolderGroup {
        QStringList folders;
        bool userFolder = false;
    };
    // Scans the groups' folders and opens their packs on a thread of its own; nothing of the list changes until
    // the packs are taken in, on the user-interface thread once the read is done (its event loop must run), or
    // at once by FinishReading. Taken in, the groups' packs are added as LoadFromFolders would (refusals told,
    // folders watched), empty packs are dropped and what WhenRead was given runs. Does nothing while an earlier
    // read is in flight.
    void StartReading(std::vector<FolderGroup> groups);
    // Waits for the read StartReading began and takes it in now; false when none was in flight.
    bool FinishReading();
    // True from StartReading until its read is taken in.
    bool IsReading() const { return m_read != nullptr; }
    // Runs then on the user-interface thread once no read is in flight: at once, or when the read is taken in.
    void WhenRead(std::function<void()> then);
    // For tests: a read's thread calls the gate before it scans, so that a test can hold the read back.
    void SetReadGate(std::function<void()> gate) { m_readGate = std::move(gate); }

    // Lookups
    AssetPack* FindPack(const QString& id) const;
    // The pack of an asset key ("<id>|<position>"); null for an empty id.
    AssetPack* FindPackForKey(const QString& key) const;
    AssetPack* FindPackNoCase(const QString& id) const;
    AssetPack* FindPackByPath(const QString& path) const;
    size_t GetPackCount() const { return m_packs.size(); }
    AssetPack* GetPackAt(size_t index) const { return index < m_packs.size() ? m_packs[index].get() : nullptr; }
    // The position of an id in the sorted list, from the index; -1 when not loaded.
    int GetPackIndex(const QString& id) const;

    // Changing the list (user-interface thread)
    void AddPack(std::unique_ptr<AssetPack> pack);
    bool RemovePack(AssetPack* pack);
    // Loads one file as a pack of the user's group or of the installed one; true when a pack was added.
    bool LoadPackFile(const QString& path, bool userFolder);

    // The folders the settings list under "Mivora\Bravanes" (or the older product's "Tavelle\Bravanes"), from
    // the user's shared store or the installation's.
    static void GetPackFolders(QStringList& list, bool userScope, bool olderProduct, bool scope8);
    static QString GetUserPackFolder();
    // Every ".pack" below the folder: the folder's own files first, then each subfolder's, by name. Links to
    // folders are not walked, linked files are taken only from inside the folder's tree, and the walk is bounded
    // (16 folders deep, 4096 folders, 100000 entries).
    static void ScanFolder(const QString& folder, QStringList& names, QStringList& paths);
    // Of names equal without regard to case, the newer file stays (the first found when times are equal).
    static void RemoveDuplicatePacks(QStringList& names, QStringList& paths);
    // Opens new packs of names not loaded yet; the number added.
    int LoadPacks(const QStringList& names, const QStringList& paths, bool userFolder);
    void LoadFromFolders(const QStringList& folders, bool userFolder);

    // Drops the packs whose summary was read and whose tables hold nothing.
    void DropEmptyPacks();
    void StopFileSystemWatchers();
    // A reported file waits for its size and time to settle.
    bool IsFilePending(const QString& path) const;
    // Takes the files the watchers reported (user-interface thread); AssetPackFileSettler calls it.
    void TakeReportedFiles();
    // Reads a reported file that has settled on a thread of its own; once read, on the user-interface thread, a
    // pack loaded from the same file is replaced by it and "packs were added" is told, or its refusal is told.
    // Nothing is read when the loaded pack's file has not changed.
    void LoadSettledFile(const QString& path, bool userFolder);

    // Where "packs were added" goes when no project is active (the interface's panes); tests listen here too.
    static void SetPacksAddedNotifier(std::function<void()> notifier);
    // Where the reason a pack file was refused goes (the file's name, the message and the reason), once for each
    // state of the file (it is logged in any case). Called on the user-interface thread, maybe under the list's
    // lock: a notifier that shows a box shows it later.
    static void SetRefusalNotifier(std::function<void(const QString& text)> notifier);
    // What Refresh(true) calls to ask for the online catalogue.
    void SetOnlineRequest(std::function<void()> request) { m_onlineRequest = std::move(request); }

    // Asks for every loaded pack's tags document in the access's locale: from the download cache at once,
    // otherwise through the queue, which hands it to the pack of that name when it arrives. Nothing is asked of
    // the web while online content is off. The manager listens to the queue until it goes.
    void LoadPackTags(const OnlineContentAccess& access, OCStreamingQueue& queue);
    // Of the program's online access and download queue.
    void LoadPackTags();
    // Where a pack's tags document is cached in the download cache and asked for below the web base.
    static QString TagsCachePath(const QString& packName, const QString& locale);
    static QString TagsWebPath(const QString& packName);

    OCCriticalSection& GetLock() { return m_lock; }

private:
    struct ReportedFile {
        QString path;
        bool userFolder;
    };

    void FinishSettledLoad(AssetPack* reading, bool opened);
    void IndexPack(const QString& id, size_t position);
    void UnindexPack(const QString& id);
    void InitialiseFileSystemWatchers(const QStringList& folders, bool userFolder);
    void OnPackFileEvent(int action, const QString& path, bool userFolder);
    static void NotifyPacksAdded();
    void TellRefusal(const AssetPack& pack);
    // The packs of the names not in namesTaken (lower case), one a name, not opened; their names join it.
    static std::vector<std::unique_ptr<AssetPack>> MakeCandidates(const QStringList& names, const QStringList& paths,
                                                                  bool userFolder, QSet<QString>& namesTaken);
    // The lower-cased ids of the loaded packs.
    QSet<QString> LoadedNames() const;
    struct BackgroundRead;
    // On a read's thread: scans, makes and opens the candidates of every group.
    static void ReadGroups(BackgroundRead& read);
    // Joins the read's thread and takes its packs in.
    void TakeIn(std::unique_ptr<BackgroundRead> read);
    static void OpenCandidates(std::vector<std::unique_ptr<AssetPack>>& candidates, std::vector<char>& opened);
    // Adds the opened candidates whose names are still free and tells the refusals; the number added.
    int TakeCandidates(std::vector<std::unique_ptr<AssetPack>>& candidates, const std::vector<char>& opened);
    std::vector<FolderGroup> RefreshFolders() const;

    std::vector<std::unique_ptr<AssetPack>> m_packs;
    std::unordered_map<QString, size_t> m_index;
    std::vector<std::unique_ptr<OCFileSystemWatcher>> m_watchers;
    mutable OCCriticalSection m_lock;
    std::function<void()> m_onlineRequest;
    // The refused files already told about, by path, size and time.
    std::set<QString> m_refusalsTold;

    // Files reported by the watchers' threads, waiting for the user-interface thread.
    std::mutex m_reportedMutex;
    std::vector<ReportedFile> m_reported;
    std::unique_ptr<AssetPackFileSettler> m_settler;
    // Packs being read, each on its own thread, which touches only its pack; the list of them is the
    // user-interface thread's.
    struct Reader {
        std::unique_ptr<AssetPack> pack;
        std::thread thread;
    };
    std::vector<Reader> m_readers;
    // The read StartReading began: the folders and, once its thread has read them, the packs of each group. The
    // thread alone touches the groups until it is joined; the pointer is the user-interface thread's.
    struct GroupRead {
        FolderGroup group;
        std::vector<std::unique_ptr<AssetPack>> candidates;
        std::vector<char> opened;
    };
    struct BackgroundRead {
        std::vector<GroupRead> groups;
        QSet<QString> loadedNames;
        std::function<void()> gate;
        std::thread thread;
    };
    std::unique_ptr<BackgroundRead> m_read;
    // Which read a posted take-in is for: one taken in early by FinishReading is not taken in again.
    unsigned m_readSerial = 0;
    std::function<void()> m_readGate;
    std::vector<std::function<void()>> m_whenRead;
    std::unique_ptr<AssetPackTagRequests> m_tagRequests;
};
