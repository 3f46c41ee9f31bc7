// The folder watcher stays in its folder's tree: links below it (to the root of the disk, out of the tree, round
// in a loop) are not followed, and folders deeper than it watches report nothing. inotify hands one watcher's
// events over in the order they happened, so a file written inside the tree after one written elsewhere tells
// that the other would have been reported by then.
#include "platform/common/OCFileSystemWatcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

class WatcherReports {
public:
    void Add(const QString& path)
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        m_paths << path;
        m_changed.notify_all();
    }

    // Waits until path has been reported; the paths reported up to then. A generous bound keeps a failure short.
    QStringList WaitFor(const QString& path)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_paths.contains(path); });
        return m_paths;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QStringList m_paths;
};

bool WriteWatchedFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

TEST(OCFileSystemWatcher, WatchesItsTreeOnlyNotWhereLinksLeadNorBeyondItsDepth)
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("tree"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(tree + QStringLiteral("/sub")));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QFile::link(QStringLiteral("/"), tree + QStringLiteral("/disk")));
    ASSERT_TRUE(QFile::link(tree, tree + QStringLiteral("/sub/loop")));
    ASSERT_TRUE(QFile::link(elsewhere, tree + QStringLiteral("/out")));
    QString deep = tree;
    for (int depth = 1; depth <= 17; ++depth) {
        deep += QStringLiteral("/d%1").arg(depth);
        ASSERT_TRUE(QDir().mkpath(deep));
    }

    WatcherReports reported;
    OCFileSystemWatcher watcher(tree, true);
    watcher.SetHandler([&reported](const OCFileSystemWatcher::Event& event) { reported.Add(event.path); });
    ASSERT_TRUE(watcher.Start());

    ASSERT_TRUE(WriteWatchedFile(elsewhere + QStringLiteral("/far.pack")));
    ASSERT_TRUE(WriteWatchedFile(deep + QStringLiteral("/deep.pack")));
    const QString sixteenDown = deep.section(QLatin1Char('/'), 0, -2) + QStringLiteral("/sixteen.pack");
    ASSERT_TRUE(WriteWatchedFile(sixteenDown));
    const QString inside = tree + QStringLiteral("/sub/inside.pack");
    ASSERT_TRUE(WriteWatchedFile(inside));
    const QStringList paths = reported.WaitFor(inside);
    watcher.Stop();

    EXPECT_TRUE(paths.contains(inside));
    EXPECT_TRUE(paths.contains(sixteenDown)) << "16 folders down is watched";
    for (const QString& path : paths)
        EXPECT_TRUE(path.startsWith(tree + QLatin1Char('/')) && !path.contains(QLatin1String("deep.pack")) &&
                    !path.contains(QLatin1String("far.pack")))
            << path.toStdString();
}
