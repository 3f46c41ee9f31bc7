#pragma once
// OCFileSystemWatcher: reports changes of the files in a folder and, when asked, in every folder below it, from a
// thread of its own (inotify). The handler runs on that thread: it must hand what it needs to other threads
// itself. Folders made later below a watched subtree are watched from when they appear. Links below the folder are
// not followed, and the subtree is watched 16 folders deep and up to 4096 folders.
#include <QString>

#include <functional>
#include <memory>
#include <thread>

class OCFileSystemWatcher {
public:
    enum Action : int {
        Added = 1,
        Removed = 2,
        Modified = 3,
        RenamedOldName = 4,
        RenamedNewName = 5,
    };
    struct Event {
        int action = 0;
        QString path;
    };
    using Handler = std::function<void(const Event&)>;

    OCFileSystemWatcher(const QString& folder, bool subtree);
    // Stops the thread and waits for it.
    ~OCFileSystemWatcher();
    OCFileSystemWatcher(const OCFileSystemWatcher&) = delete;
    OCFileSystemWatcher& operator=(const OCFileSystemWatcher&) = delete;

    // Set before Start.
    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    // False when the folder cannot be watched or the watcher runs already.
    bool Start();
    bool IsRunning() const { return m_thread.joinable(); }
    // Asks the thread to end and waits for it; the handler is not called afterwards.
    void Stop();
    const QString& GetFolder() const { return m_folder; }

private:
    void Run();
    bool AddWatches(const QString& folder, int depth);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    QString m_folder;
    bool m_subtree;
    Handler m_handler;
    std::thread m_thread;
};
