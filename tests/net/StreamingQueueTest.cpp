// The streaming queue downloads into its cache and the waiting holders, tells its listeners on the user-interface
// thread, refuses paths that leave the cache and bodies over its bound, and frees items whose window is gone.
#include "platform/net/OCBlob.h"
#include "platform/net/OCStreamingItem.h"
#include "platform/net/OCStreamingListener.h"
#include "platform/net/OCStreamingQueue.h"

#include "support/FileBytes.h"
#include "support/LocalHttpResponder.h"
#include "support/QtPrinters.h"
#include "support/StreamingListener.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace streamingqueue_test {

using test_support::RecordingListener;
using test_support::WaitForStreaming;

// The queue is one process-wide instance, so what a test changes on it outlasts the test. SetUp
// points it at a fresh cache folder and adds the listener; TearDown takes back the listener, the
// size bound and the window callbacks, some of which refer to a test's locals.
class StreamingQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cache.isValid());
        ASSERT_TRUE(server.IsListening());
        queue.SetCacheLocation(cache.path());
        queue.AttachListener(&listener);
    }
    void TearDown() override
    {
        // Downloads have to end before the listener, server and cache folder are destroyed,
        // because the queue lives on and could still work with them.
        WaitForStreaming([this] { return queue.ActiveItems() == 0; });
        queue.DetachListener(&listener);
        queue.SetMaxBlobSize(OCStreamingQueue::kMaxBlobSize);
        queue.SetNotificationWindow({}, {});
    }
    QString CachePath(const QString& relative) const { return QDir(cache.path()).filePath(relative); }

    OCStreamingQueue& queue = OCStreamingQueue::GetInstance();
    QTemporaryDir cache;
    LocalHttpResponder server;
    RecordingListener listener;
};

TEST_F(StreamingQueue, DownloadLandsInTheCacheAndTheHoldersAndListenersHearOnTheUiThread)
{
    server.Serve(QStringLiteral("/packs/Roses/preview.wdp"), "rose picture");
    RecordingListener detached;
    queue.AttachListener(&detached);
    queue.DetachListener(&detached);
    const auto holder = std::make_shared<OCBlob>();
    const auto holder2 = std::make_shared<OCBlob>();

    // The path uses backslashes and starts with one, yet the file must land at
    // Pellowin/packs/Roses/preview.wdp below the cache folder.
    ASSERT_TRUE(queue.RegisterMissingBlob(QStringLiteral("Pellowin"), QStringLiteral("\\packs\\Roses\\preview.wdp"),
                                          server.UrlOf(QStringLiteral("/packs/Roses/preview.wdp")), holder, holder2));
    ASSERT_TRUE(WaitForStreaming([this] { return !listener.blobs.empty(); }));

    // One notification for the download, carrying the first holder, although both holders receive
    // the data.
    EXPECT_EQ(listener.blobs, std::vector<std::shared_ptr<OCBlob>>{holder});
    EXPECT_EQ(listener.threads.front(), QCoreApplication::instance()->thread());
    EXPECT_TRUE(detached.blobs.empty());
    EXPECT_EQ(holder->GetData(), QByteArray("rose picture"));
    EXPECT_EQ(holder2->GetData(), QByteArray("rose picture"));
    EXPECT_EQ(ReadAll(CachePath(QStringLiteral("Pellowin/packs/Roses/preview.wdp"))), QByteArray("rose picture"));

    const std::shared_ptr<OCBlob> cached =
        queue.TryBlobFromCache(QStringLiteral("Pellowin"), QStringLiteral("\\packs\\Roses\\preview.wdp"));
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->GetData(), QByteArray("rose picture"));
    EXPECT_EQ(queue.TryBlobFromCache(QStringLiteral("Pellowin"), QStringLiteral("\\packs\\Tulips\\preview.wdp")),
              nullptr);
}

TEST_F(StreamingQueue, CacheFilesAreFoundWithEitherSeparator)
{
    // The file is put in place by hand, so finding it shows that the lookup goes by the disk and
    // not by a record of past downloads.
    ASSERT_TRUE(QDir().mkpath(CachePath(QStringLiteral("Pellowin/designers"))));
    WriteAll(CachePath(QStringLiteral("Pellowin/designers/logo.png")), "logo");
    for (const QString& path : {QStringLiteral("\\designers\\logo.png"), QStringLiteral("designers/logo.png")}) {
        const std::shared_ptr<OCBlob> blob = queue.TryBlobFromCache(QStringLiteral("Pellowin"), path);
        ASSERT_NE(blob, nullptr) << path.toStdString();
        EXPECT_EQ(blob->GetData(), QByteArray("logo"));
    }
}

TEST_F(StreamingQueue, PathsThatLeaveTheCacheAreRefusedWithoutARequest)
{
    struct Case {
        const char* channel;
        const char* path;
    };
    // The second path climbs from packs to Pellowin and then to the cache folder itself, where
    // secret.txt does exist. It is still refused: a path has to stay below its channel folder, not
    // merely inside the cache. The last four cases break the rule for the channel, which has to be
    // a single folder name.
    const Case cases[] = {
        {"Pellowin", "..\\secret.txt"},
        {"Pellowin", "\\packs\\..\\..\\secret.txt"},
        {"Pellowin", "packs/../../secret.txt"},
        {"Pellowin", "/etc/passwd"},
        {"Pellowin", "\\\\server\\share\\x.png"},
        {"Pellowin", "C:\\x.png"},
        {"Pellowin", ""},
        {"Pellowin", "\\"},
        {"..", "x.png"},
        {"a/b", "x.png"},
        {"/tmp", "x.png"},
        {"", "x.png"},
    };
    // A file beside the cache that a refused path would reach.
    WriteAll(CachePath(QStringLiteral("secret.txt")), "secret");
    // The address itself is good, so a refusal can only come from the channel or path, and a
    // request sent by mistake would be counted.
    server.Serve(QStringLiteral("/x.png"), "x");
    for (const Case& c : cases) {
        const QString channel = QString::fromLatin1(c.channel);
        const QString path = QString::fromLatin1(c.path);
        SCOPED_TRACE(std::string(c.channel) + " | " + c.path);
        // The file name, the lookup and the download have to keep the same rule; a laxer one could
        // read or write outside the channel folder.
        EXPECT_FALSE(queue.CacheFileOf(channel, path).has_value());
        EXPECT_EQ(queue.TryBlobFromCache(channel, path), nullptr);
        EXPECT_FALSE(queue.RegisterMissingBlob(channel, path, server.UrlOf(QStringLiteral("/x.png")),
                                               std::make_shared<OCBlob>()));
    }
    // Gives a start that was merely queued the chance to run before the requests are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_EQ(queue.ActiveItems(), 0u);
}

TEST_F(StreamingQueue, AddressesOtherThanHttpAreRefused)
{
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x.png", "not an address"}) {
        EXPECT_FALSE(queue.RegisterMissingBlob(QStringLiteral("Pellowin"), QStringLiteral("x.png"),
                                               QUrl(QString::fromLatin1(url)), std::make_shared<OCBlob>()))
            << url;
    }
}

TEST_F(StreamingQueue, BodiesOverTheBoundAndFailedAnswersAreNeitherCachedNorDelivered)
{
    struct Case {
        const char* name;
        int bodySize;
        bool sendLength;
        bool served;
        bool delivered;
    };
    // The bound is inclusive: with 64 set, a body of 64 bytes arrives and one of 65 does not.
    // Without a stated length the excess can show only while the body comes in, so both ways are
    // tried.
    const Case cases[] = {
        {"at the bound", 64, true, true, true},
        {"over the bound, length stated", 65, true, true, false},
        {"over the bound, length unstated", 65, false, true, false},
        {"not found", 0, true, false, false},
    };
    queue.SetMaxBlobSize(64);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The listener serves all cases of the loop; a blob left from the first would make the
        // later ones look delivered.
        listener.blobs.clear();
        server.SetSendLength(c.sendLength);
        // A name for each case, such as /not_found.bin, keeps a file cached by one case from being
        // seen in another.
        const QString name = QStringLiteral("/%1.bin").arg(QString::fromLatin1(c.name).replace(' ', '_'));
        if (c.served)
            server.Serve(name, QByteArray(c.bodySize, 'b'));
        const auto holder = std::make_shared<OCBlob>();
        const int requestsBefore = server.Requests();
        // True means only that the download was taken on; the cases that fail later return true as
        // well.
        ASSERT_TRUE(queue.RegisterMissingBlob(QStringLiteral("Pellowin"), name.mid(1), server.UrlOf(name), holder));
        // Waits on the item count because a failed download tells the listener nothing.
        ASSERT_TRUE(WaitForStreaming([this] { return queue.ActiveItems() == 0; }));
        // Asked of the server, not taken from the cache; Qt's network layer may send the request again when the
        // server closed the kept-alive connection first.
        EXPECT_GT(server.Requests(), requestsBefore);
        EXPECT_EQ(!listener.blobs.empty(), c.delivered);
        EXPECT_EQ(holder->GetData().size(), c.delivered ? c.bodySize : 0);
        EXPECT_EQ(QFileInfo::exists(CachePath(QStringLiteral("Pellowin") + name)), c.delivered);
    }
}

TEST_F(StreamingQueue, MoreDownloadsThanSocketsAllArriveInTurn)
{
    // Two full rounds of the sockets and one more, so some items have to wait for a socket to come
    // free.
    constexpr int kDownloads = OCStreamingQueue::kSocketCount * 2 + 1;
    std::vector<std::shared_ptr<OCBlob>> holders;
    for (int i = 0; i < kDownloads; ++i) {
        const QString name = QStringLiteral("/turn%1.png").arg(i);
        server.Serve(name, QByteArray::number(i));
        holders.push_back(std::make_shared<OCBlob>());
        ASSERT_TRUE(
            queue.RegisterMissingBlob(QStringLiteral("Pellowin"), name.mid(1), server.UrlOf(name), holders.back()));
    }
    ASSERT_TRUE(WaitForStreaming([this] { return listener.blobs.size() == std::size_t(kDownloads); }));
    for (int i = 0; i < kDownloads; ++i)
        EXPECT_EQ(holders[i]->GetData(), QByteArray::number(i));
    EXPECT_EQ(queue.ActiveItems(), 0u);
}

TEST_F(StreamingQueue, ItemsFromOtherThreadsArePostedToTheWindowWhichStartsThem)
{
    server.Serve(QStringLiteral("/worker.png"), "from a worker");
    std::vector<quintptr> posted;   // the window's message queue
    std::mutex postedLock;
    // The first callback posts a ticket and returns whether that worked; the second tells whether
    // the window is gone.
    queue.SetNotificationWindow(
        [&](quintptr ticket) {
            const std::lock_guard<std::mutex> guard(postedLock);
            posted.push_back(ticket);
            return true;
        },
        [] { return false; });
    const auto holder = std::make_shared<OCBlob>();
    bool registered = false;
    std::thread worker([&] {
        registered = queue.RegisterMissingBlob(QStringLiteral("Pellowin"), QStringLiteral("worker.png"),
                                               server.UrlOf(QStringLiteral("/worker.png")), holder);
    });
    // Joining first makes the worker's writes visible, so registered and posted can be read
    // without the lock from here on.
    worker.join();
    ASSERT_TRUE(registered);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(queue.PostedItems(), 1u);
    EXPECT_EQ(server.Requests(), 0) << "nothing starts off the user-interface thread";

    // The receiver trades the ticket for its item and starts it itself, on this thread. A ticket
    // seen twice gives null, so a repeated message cannot start an item again.
    OCStreamingItem* item = queue.AcceptPosted(posted.front());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(queue.AcceptPosted(posted.front()), nullptr) << "a ticket is taken once";
    item->StartStreaming(queue.GetNextSocket());
    ASSERT_TRUE(WaitForStreaming([this] { return !listener.blobs.empty(); }));
    EXPECT_EQ(holder->GetData(), QByteArray("from a worker"));
    EXPECT_EQ(queue.PostedItems(), 0u);
}

TEST_F(StreamingQueue, ItemsFromOtherThreadsAreRefusedOrFreedWithoutAWindow)
{
    // Registers from a short-lived thread, since a call from the test's own thread would start the
    // download without needing a window.
    const auto registerFromWorker = [this] {
        bool registered = false;
        std::thread worker([&] {
            registered = queue.RegisterMissingBlob(QStringLiteral("Pellowin"), QStringLiteral("lost.png"),
                                                   server.UrlOf(QStringLiteral("/lost.png")),
                                                   std::make_shared<OCBlob>());
        });
        worker.join();
        return registered;
    };
    EXPECT_FALSE(registerFromWorker()) << "no window yet";

    // A failed post makes the registration fail, and the item must not stay behind in the posted
    // count.
    queue.SetNotificationWindow([](quintptr) { return false; }, [] { return false; });
    EXPECT_FALSE(registerFromWorker()) << "the post failed";
    EXPECT_EQ(queue.PostedItems(), 0u);

    // Posted to a window that went before the message arrived: the item is freed behind it.
    queue.SetNotificationWindow([](quintptr) { return true; }, [] { return true; });
    EXPECT_TRUE(registerFromWorker());
    // Nobody accepts the ticket here. The second callback reports the window gone, so the queue
    // drops the item by itself and the count falls to zero.
    EXPECT_TRUE(WaitForStreaming([this] { return queue.PostedItems() == 0; }));
    EXPECT_EQ(server.Requests(), 0);
}

} // namespace streamingqueue_test
