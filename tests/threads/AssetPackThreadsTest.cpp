// A content pack shared between threads: a reader walks its tables under the pack lock while the
// user-interface thread adds assets, and a folder watcher reports a pack file from its own thread that the
// user-interface thread then loads; the pack list walked under its lock while a folder read on a thread of its own
// is taken in. These tests also run under ThreadSanitizer (scripts/test-tsan).
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/ContentAssetTables.h"
#include "objects/BaseDo.h"
#include "platform/common/OCInUIThread.h"
#include "platform/common/OCRecursiveLock.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

TEST(AssetPackThreads, ReaderUnderThePackLockMeetsAddsAndAWatchedFolder)
{
    // Packs copied into the folder are read on threads that hand their results to this one.
    OCInUIThreadInit();
    AssetPack pack;
    pack.SetName(QStringLiteral("Shared"));
    std::atomic<bool> done{false};
    std::atomic<int> walks{0};
    std::thread reader([&] {
        while (!done.load()) {
            const AssetPackLock guard(&pack);
            size_t named = 0;
            for (const CPtr<CAssetScrap>& scrap : *pack.GetScrapTable(true))
                named += scrap->GetKey().isEmpty() ? 0 : 1;
            EXPECT_EQ(named, pack.GetScrapTable(true)->GetCount());
            ++walks;
        }
    });

    QTemporaryDir folder;
    AssetPackManager manager;
    manager.LoadFromFolders({folder.path()}, true);
    {
        AssetPack written;
        written.SetName(QStringLiteral("Arrived"));
        CPtr<CAssetScrap> scrap = MakePtr<CAssetScrap>();
        written.GetScrapTable(false)->Add(scrap);
        ASSERT_TRUE(written.SaveAs(folder.filePath(QStringLiteral("Arrived.pack"))));
    }
    for (int i = 0; i < 200; ++i) {
        const AssetPackLock guard(&pack);
        pack.GetScrapTable(false)->Add(MakePtr<CAssetScrap>());
        pack.AssignAllKeysAndTags();
    }
    const QDeadlineTimer deadline(30000);
    while (!manager.FindPack(QStringLiteral("Arrived")) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    while (walks.load() == 0)
        std::this_thread::yield();
    done = true;
    reader.join();
    manager.StopFileSystemWatchers();
    ASSERT_TRUE(manager.FindPack(QStringLiteral("Arrived")));
    EXPECT_EQ(pack.GetScrapTable(false)->GetCount(), 200u);
}

TEST(AssetPackThreads, AFolderReadOnItsThreadIsTakenInWhileAnotherThreadWalksTheList)
{
    OCInUIThreadInit();
    QTemporaryDir folder;
    for (const char* name : {"Dawn", "Dusk", "Noon"}) {
        AssetPack written;
        written.SetName(QString::fromLatin1(name));
        written.GetScrapTable(false)->Add(MakePtr<CAssetScrap>());
        ASSERT_TRUE(written.SaveAs(folder.filePath(QString::fromLatin1(name) + QStringLiteral(".pack"))));
    }
    AssetPackManager manager;
    std::atomic<bool> done {false};
    std::atomic<int> walks {0};
    std::thread walker([&] {
        while (!done.load()) {
            const OCRecursiveLock guard(manager.GetLock());
            for (size_t i = 0; i < manager.GetPackCount(); ++i)
                EXPECT_FALSE(manager.GetPackAt(i)->GetName().isEmpty());
            ++walks;
        }
    });
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    manager.SetReadGate([released] { released.wait(); });
    manager.StartReading({{{folder.path()}, true}});
    while (walks.load() == 0)
        std::this_thread::yield();
    release.set_value();
    const QDeadlineTimer deadline(30000);
    while (manager.IsReading() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    done = true;
    walker.join();
    manager.StopFileSystemWatchers();
    EXPECT_FALSE(manager.IsReading());
    EXPECT_EQ(manager.GetPackCount(), 3u);
}
