#include "platform/common/OCFileSystemWatcher.h"

#include <QDirIterator>
#include <QFile>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <unordered_map>

namespace {

constexpr uint32_t kWatchMask = IN_CREATE | IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE;
// How far below the watched folder folders are watched, and how many in all: a wide tree costs a bounded walk
// and a bounded share of the user's inotify watches.
constexpr int kMaxWatchDepth = 16;
constexpr size_t kMaxWatchedFolders = 4096;

int ActionOf(uint32_t mask)
{
    if (mask & IN_MOVED_TO)
        return OCFileSystemWatcher::RenamedNewName;
    if (mask & IN_MOVED_FROM)
        return OCFileSystemWatcher::RenamedOldName;
    if (mask & IN_CREATE)
        return OCFileSystemWatcher::Added;
    if (mask & IN_DELETE)
        return OCFileSystemWatcher::Removed;
    return OCFileSystemWatcher::Modified;
}

} // namespace

struct OCFileSystemWatcher::Impl {
    int inotify = -1;
    int wake = -1;
    struct Folder {
        QString path;
        int depth = 0;
    };
    // Only the watcher's thread touches the map once it runs.
    std::unordered_map<int, Folder> folders;

    ~Impl()
    {
        if (inotify >= 0)
            close(inotify);
        if (wake >= 0)
            close(wake);
    }
};

OCFileSystemWatcher::OCFileSystemWatcher(const QString& folder, bool subtree)
    : m_impl(std::make_unique<Impl>()), m_folder(folder), m_subtree(subtree)
{
}

OCFileSystemWatcher::~OCFileSystemWatcher() { Stop(); }

bool OCFileSystemWatcher::AddWatches(const QString& folder, int depth)
{
    if (depth > kMaxWatchDepth || m_impl->folders.size() >= kMaxWatchedFolders)
        return false;
    // The watched folder itself may be a link; below it links are not followed, so the watches stay in its tree.
    const uint32_t mask = depth == 0 ? kWatchMask : kWatchMask | IN_DONT_FOLLOW | IN_ONLYDIR;
    const int wd = inotify_add_watch(m_impl->inotify, QFile::encodeName(folder).constData(), mask);
    if (wd < 0)
        return false;
    // inotify gives a folder reached again (mounted inside its own tree) the watch it has already: the walk stops
    // there instead of going round the loop for ever.
    if (!m_impl->folders.emplace(wd, Impl::Folder {folder, depth}).second)
        return true;
    if (!m_subtree)
        return true;
    QDirIterator below(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    while (below.hasNext())
        AddWatches(below.next(), depth + 1);
    return true;
}

bool OCFileSystemWatcher::Start()
{
    if (IsRunning() || m_folder.isEmpty())
        return false;
    m_impl->inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    m_impl->wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_impl->inotify < 0 || m_impl->wake < 0 || !AddWatches(m_folder, 0))
        return false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void OCFileSystemWatcher::Stop()
{
    if (!m_thread.joinable())
        return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(m_impl->wake, &one, sizeof one);
    m_thread.join();
}

void OCFileSystemWatcher::Run()
{
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        pollfd fds[2] = {{m_impl->wake, POLLIN, 0}, {m_impl->inotify, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0)
            continue;
        if (fds[0].revents)
            return;
        const ssize_t length = read(m_impl->inotify, buffer, sizeof buffer);
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const auto folder = m_impl->folders.find(event->wd);
            if (folder == m_impl->folders.end())
                continue;
            // A folder that went gives its place back to the count of watched folders.
            if ((event->mask & IN_IGNORED) != 0) {
                m_impl->folders.erase(folder);
                continue;
            }
            if (event->len == 0)
                continue;
            const QString path = folder->second.path + QLatin1Char('/') + QFile::decodeName(event->name);
            if ((event->mask & IN_ISDIR) != 0) {
                // A link made later is no folder to inotify: it is not followed either.
                if (m_subtree && (event->mask & (IN_CREATE | IN_MOVED_TO)))
                    AddWatches(path, folder->second.depth + 1);
                continue;
            }
            // A finished write is what matters; the writes before it come as modifications.
            if (m_handler)
                m_handler(Event{ActionOf(event->mask), path});
        }
    }
}
