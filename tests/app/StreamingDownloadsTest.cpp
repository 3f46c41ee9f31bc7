// Downloads queued on other threads reach the main window, which starts them on the user-interface thread; once the
// window is gone, what is still posted to it is freed.
#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/net/OCBlob.h"
#include "platform/net/OCStreamingListener.h"
#include "platform/net/OCStreamingQueue.h"

#include "support/LocalHttpResponder.h"
#include "support/StreamingListener.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace streamingdownloads_test {

using test_support::RecordingListener;
using test_support::WaitForStreaming;

// Runs the download queue against the real main window and a local server. SetUp points the shared
// queue at a temporary cache and attaches a recording listener before the application starts. A
// test then registers a blob from a worker thread and waits until the listener or the posted count
// shows what became of it. TearDown closes the application first, lets active downloads end, and
// then takes the listener and the window off the queue, which outlives the fixture.
class MainWindowDownloads : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cache.isValid());
        queue.SetCacheLocation(cache.path());
        queue.AttachListener(&listener);
        app = std::make_unique<MivoApplication>();
        ASSERT_TRUE(app->InitInstance());
        ASSERT_NE(app->GetMainFrame(), nullptr);
    }
    void TearDown() override
    {
        Stop();
        WaitForStreaming([this] { return queue.ActiveItems() == 0; });
        queue.DetachListener(&listener);
        queue.SetNotificationWindow({}, {});
        OCSetResponder(nullptr);
    }
    void Stop()
    {
        // A test may already have called Stop, so TearDown can find app empty and must then do
        // nothing here.
        if (app && app->IsStarted())
            app->ExitInstance();
        app.reset();
    }
    bool RegisterFromWorker(const QString& name, const std::shared_ptr<OCBlob>& holder)
    {
        bool registered = false;
        std::thread worker([&] {
            // The leading slash is cut from the name but kept in the address:
            // "/designers/logo.png" is registered as "designers/logo.png".
            registered = queue.RegisterMissingBlob(QStringLiteral("Pellowin"), name.mid(1), server.UrlOf(name), holder);
        });
        // Joining before the return makes the worker's write to registered visible here and keeps
        // the captured locals alive long enough.
        worker.join();
        return registered;
    }

    OCStreamingQueue& queue = OCStreamingQueue::GetInstance();
    QTemporaryDir cache;
    LocalHttpResponder server;
    RecordingListener listener;
    std::unique_ptr<MivoApplication> app;
};

TEST_F(MainWindowDownloads, ADownloadQueuedOnAWorkerIsStartedByTheMainWindow)
{
    server.Serve(QStringLiteral("/designers/logo.png"), "logo");
    const auto holder = std::make_shared<OCBlob>();
    ASSERT_TRUE(RegisterFromWorker(QStringLiteral("/designers/logo.png"), holder));
    ASSERT_TRUE(WaitForStreaming([this] { return !listener.blobs.empty(); }));
    EXPECT_EQ(listener.blobs.front(), holder);
    // The download was queued on the worker, yet the listener must be told on the application's
    // own thread.
    EXPECT_EQ(listener.threads.front(), QCoreApplication::instance()->thread());
    EXPECT_EQ(holder->GetData(), QByteArray("logo"));
    EXPECT_EQ(queue.PostedItems(), 0u);
}

TEST_F(MainWindowDownloads, WhatIsPostedToAClosedMainWindowIsFreedUnstarted)
{
    server.Serve(QStringLiteral("/late.png"), "late");
    Stop();
    RegisterFromWorker(QStringLiteral("/late.png"), std::make_shared<OCBlob>());
    EXPECT_TRUE(WaitForStreaming([this] { return queue.PostedItems() == 0; }));
    // No request at the server shows that the item was dropped, not fetched and then ignored.
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_TRUE(listener.blobs.empty());
}

} // namespace streamingdownloads_test
