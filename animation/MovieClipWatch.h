#pragma once
// CMovieClipWatch: the movie files a document's clips use, watched on disk, one watcher per distinct file for as
// long as a clip uses it. Every document has at most one, however many views show it. The watchers' threads
// only pass events on: they are handled on the user-interface thread. A modified file asks whether to reload its
// clips (each takes a fresh copy; a copy that fails is told and the clip keeps the one it had); a renamed file's
// clips follow the new name, whose file a new watcher then watches while the old one stops.
#include "platform/kernel/Ptr.h"

#include <QObject>
#include <QString>

#include <boost/signals2/connection.hpp>

#include <map>
#include <memory>
#include <vector>

class CBaseDo;
class CMovieClipDo;
class CVantilDoc;
class OCFileSystemWatcher;


class CMovieClipWatch {
public:
    // The views of a document hold its watch: the first makes it, the last one leaving ends it.
    static void Acquire(CVantilDoc& document);
    static void Release(CVantilDoc& document);
    static CMovieClipWatch* Find(const CVantilDoc& document);

    explicit CMovieClipWatch(CVantilDoc& document);
    ~CMovieClipWatch();
    CMovieClipWatch(const CMovieClipWatch&) = delete;
    CMovieClipWatch& operator=(const CMovieClipWatch&) = delete;

    // The files watched now and how many clips use each.
    std::vector<QString> GetWatchedFiles() const;
    int GetUsers(const QString& path) const;

    void OnClipAdded(const CBaseDo* object);
    void OnClipRemoved(const CBaseDo* object);
    // A watcher's event (its action and full path), on the user-interface thread.
    void OnFileEvent(int action, const QString& path);

private:
    struct Entry {
        std::unique_ptr<OCFileSystemWatcher> watcher;
        int users = 0;
    };
    void watch(const QString& path, int users);
    void onModified(const QString& path);
    void onRenamed(const QString& from, const QString& to);
    std::vector<CMovieClipDo*> clipsOf(const QString& path) const;

    CVantilDoc& m_document;
    std::map<QString, Entry> m_entries;
    QString m_renameOldName;
    bool m_asking = false;
    QObject m_context;   // queued events die with it
    std::vector<boost::signals2::connection> m_connections;
};
