// The preview that grows out of a thumbnail: its growth on a clock of the test's, how it closes, and how a web
// preview that arrives late takes the place of the smaller one shown.
#include "assets/OnlineContentAccess.h"
#include "assets/OnlinePreviewSource.h"
#include "assetui/AssetMipMapPreviewWindow.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/net/OCStreamingQueue.h"

#include "support/LocalHttpResponder.h"
#include "support/SolidPng.h"
#include "support/StreamingListener.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace {

CPtr<OrvexGDI::MipMap> PreviewMipMap(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    return MakePtr<OrvexGDI::MipMap>(OrvexGDI::CLtBitmap::FromImage(picture),
                                     std::vector<CPtr<OrvexGDI::CLtBitmap>>{}, CSize(16, 16), 4);
}

// The release is sent without a press before it, since the release is what the window answers. The
// point (10, 40) lies inside the picture, which begins 8 from the left and 29 from the top of the
// window.
void ReleaseLeftButton(QWidget& window)
{
    const QPointF local(10, 40);
    QMouseEvent release(QEvent::MouseButtonRelease, local, window.mapToGlobal(local), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
}

class LocalPreviewAccess : public OnlineContentAccess {
public:
    QString GetWebBase() const override { return base; }
    bool IsAllowed() const override { return true; }
    QString base;
};

} // namespace

TEST(AssetMipMapPreviewWindow, GrowsInProportionAndStopsAtTheTarget)
{
    struct Case {
        QSize start;
        QSize target;
        qint64 ms;
        QSize size;
        bool done;
    };
    // Each side grows in proportion to the time over 200 ms, rounded: at 100 ms 120 + 136 / 2 =
    // 188 and 120 + 72 / 2 = 156. At 199 ms the height rounds to 192 already, yet done waits for
    // the full time. A side whose target is smaller takes it at once.
    const Case cases[] = {
        {{120, 120}, {256, 192}, 0, {120, 120}, false},
        {{120, 120}, {256, 192}, 100, {188, 156}, false},
        {{120, 120}, {256, 192}, 199, {255, 192}, false},
        {{120, 120}, {256, 192}, 200, {256, 192}, true},
        {{120, 120}, {256, 192}, 500, {256, 192}, true},
        // Smaller than the cell both ways: the final size at the first tick.
        {{120, 120}, {64, 48}, 0, {64, 48}, true},
        // Smaller one way, larger the other: the larger side still grows to the end.
        {{120, 120}, {256, 100}, 10, {127, 100}, false},
        {{120, 120}, {256, 100}, 200, {256, 100}, true},
        // Halves round away from zero: 0.25 x 2 = 0.5 grows one pixel.
        {{120, 120}, {122, 122}, 50, {121, 121}, false},
    };
    for (const Case& c : cases) {
        const AssetMipMapPreviewWindow::Growth growth = AssetMipMapPreviewWindow::GrowthAt(c.start, c.target, c.ms);
        EXPECT_EQ(growth.size, c.size) << c.ms << " ms to " << c.target.width() << "x" << c.target.height();
        EXPECT_EQ(growth.done, c.done) << c.ms << " ms to " << c.target.width() << "x" << c.target.height();
    }
}

TEST(AssetMipMapPreviewWindow, OpensOverTheCellAndGrowsOnItsClock)
{
    EXPECT_EQ(AssetMipMapPreviewWindow::OpenMipMapPreview({}, QRect(100, 100, 120, 120), nullptr, "None", {}), nullptr);

    qint64 now = 1000;
    QPointer<AssetMipMapPreviewWindow> window =
        AssetMipMapPreviewWindow::OpenMipMapPreview(PreviewMipMap(512, 384), QRect(100, 100, 120, 120), nullptr,
                                                    QStringLiteral("Roses - Embellishment"), {});
    ASSERT_TRUE(window);
    // The clock is put in before the first Tick, so the elapsed time is what the test adds to now
    // and not real time. It starts at 1000, so growth has to count from the opening and not from
    // zero.
    window->SetClock([&now] { return now; });
    // The frame: 8 left and right, 29 above, 30 below the picture.
    EXPECT_EQ(window->geometry(), QRect(92, 71, 136, 179));
    window->Tick();
    EXPECT_EQ(window->GetTargetSize(), QSize(256, 192));
    EXPECT_TRUE(window->IsGrowing());
    now += 100;
    window->Tick();
    // Half of the 200 ms gives half the growth, and the top left corner stays at (100, 100): the
    // picture spreads to the right and downwards.
    EXPECT_EQ(window->GetPictureArea(), QRect(100, 100, 188, 156));
    now += 100;
    window->Tick();
    EXPECT_EQ(window->GetPictureArea(), QRect(100, 100, 256, 192));
    EXPECT_FALSE(window->IsGrowing());
    EXPECT_FALSE(window->grab().isNull());
    window->close();
}

TEST(AssetMipMapPreviewWindow, AClickClosesItUnlessItsHandlerSaysNo)
{
    struct Case {
        const char* name;
        bool hasHandler;
        bool handlerCloses;
        bool staysOpen;
    };
    const Case cases[] = {
        {"no handler", false, false, false},
        {"handler accepts", true, true, false},
        {"handler refuses", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        AssetMipMapPreviewWindow::PreviewClickHandler handler;
        if (c.hasHandler)
            handler = [&calls, &c] { ++calls; return c.handlerCloses; };
        QPointer<AssetMipMapPreviewWindow> window = AssetMipMapPreviewWindow::OpenMipMapPreview(
            PreviewMipMap(64, 64), QRect(0, 0, 120, 120), nullptr, QString(), handler);
        ASSERT_TRUE(window);
        ReleaseLeftButton(*window);
        EXPECT_EQ(calls, c.hasHandler ? 1 : 0);
        // The window is still read here, so a closing click may hide it but must not destroy it on
        // the spot.
        EXPECT_EQ(window->isVisible(), c.staysOpen);
        if (window)
            window->close();
    }
}

TEST(AssetMipMapPreviewWindow, ALargerWebPreviewArrivingLateReplacesTheSmallOneAndTheWindowGrowsToIt)
{
    QTemporaryDir cache;
    LocalHttpResponder server;
    ASSERT_TRUE(cache.isValid() && server.IsListening());
    OCStreamingQueue queue;
    queue.SetCacheLocation(cache.path());
    LocalPreviewAccess access;
    access.base = server.UrlOf(QString()).toString();
    // The two sizes differ in colour too, so the pixel read below tells that the larger picture
    // itself is shown and not the small one stretched.
    server.Serve(QStringLiteral("/packs/Roses/Scrap/7.wdp"), SolidPng(40, 30, 0, qRgb(0, 0, 200)));
    server.Serve(QStringLiteral("/packs/Roses/Scrap/7_256x256.wdp"), SolidPng(200, 150, 0, qRgb(200, 0, 0)));
    const OnlinePreviewSource source(access, queue);
    const QRect cell(100, 100, 120, 120);
    const auto open = [&] {
        return AssetMipMapPreviewWindow::OpenStreamedPreview(source, QStringLiteral("Roses"), 1, 7,
                                                             QStringLiteral("Roses - Embellishment"), cell, nullptr, {});
    };

    // Not even the small preview is there: nothing opens, and it downloads for the next rest on the cell.
    EXPECT_EQ(open(), nullptr);
    // The queue has to run empty here so that the small preview is in the cache for the next open.
    ASSERT_TRUE(test_support::WaitForStreaming([&queue] { return queue.ActiveItems() == 0; }));

    QPointer<AssetMipMapPreviewWindow> window = open();
    ASSERT_TRUE(window);
    qint64 now = 0;
    window->SetClock([&now] { return now; });
    // 40 x 30 is smaller than the cell both ways, so the first tick goes straight to the final
    // size.
    window->Tick();
    EXPECT_EQ(window->GetPicture().size(), QSize(40, 30));
    EXPECT_EQ(window->GetTargetSize(), QSize(40, 30));
    EXPECT_EQ(window->GetPictureArea().size(), QSize(40, 30));

    // The second open showed the small preview while the larger was still to come; this wait lets
    // it arrive and take its place in the open window.
    ASSERT_TRUE(test_support::WaitForStreaming([&queue] { return queue.ActiveItems() == 0; }));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetPicture().size(), QSize(200, 150));
    EXPECT_EQ(window->GetPicture().pixel(100, 75), qRgb(200, 0, 0));
    EXPECT_EQ(window->GetTargetSize(), QSize(200, 150));
    EXPECT_TRUE(window->IsGrowing());
    // The test's clock stood still during the download, so the window counts as growing until the
    // full growth time is added by hand.
    now += AssetMipMapPreviewWindow::kGrowthMs;
    window->Tick();
    EXPECT_EQ(window->GetPictureArea(), QRect(100, 100, 200, 150));
    EXPECT_FALSE(window->IsGrowing());

    // Hovered again, the larger preview comes from the cache at once. (The windows go before the test's queue.)
    delete window.data();
    // A QPointer does not own its window, hence the delete above; this one is owned and, declared
    // after the queue, goes before it.
    const std::unique_ptr<AssetMipMapPreviewWindow> again(open());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetPicture().size(), QSize(200, 150));
    // One request in all: a second would mean that the new hover went to the server again.
    EXPECT_EQ(server.RequestsOf(QStringLiteral("/packs/Roses/Scrap/7_256x256.wdp")), 1);
}
