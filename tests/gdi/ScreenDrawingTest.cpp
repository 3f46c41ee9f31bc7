// The screen drawing engine: tiles drawn at once, aborts, scrolling, the separate background and the copy out.
#include "support/ScreenScene.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/ScreenDrawing.h"

#include <gtest/gtest.h>

using namespace ScreenSceneTest;

namespace {

constexpr int kScreenTestWidth = 300;
constexpr int kScreenTestHeight = 200;
constexpr int kScreenTestTile = 64;   // small, so that a small scene spans many tiles

CPtr<CLtBitmap> DrawnPicture(ScreenDrawing& engine)
{
    CPtr<CLtBitmap> picture;
    EXPECT_TRUE(engine.CopyToBitmap(picture, nullptr));
    return picture;
}

// The number of pixels whose channels differ by more than tolerance.
int PixelsApart(const CLtBitmap& a, const CLtBitmap& b, int tolerance = 0)
{
    int apart = 0;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            const std::uint32_t p = a.GetPixelARGB(x, y), q = b.GetPixelARGB(x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > tolerance) {
                    ++apart;
                    break;
                }
            }
        }
    }
    return apart;
}

long long AreaOf(const std::vector<CRect>& rects)
{
    long long area = 0;
    for (const CRect& r : rects)
        area += static_cast<long long>(r.Width()) * r.Height();
    return area;
}

struct ScreenEngineSetup {
    bool separate = true;
    int threadMode = 0;
    int tile = kScreenTestTile;
};

void Prepare(ScreenDrawing& engine, SceneClient& client, const ScreenEngineSetup& setup)
{
    engine.SetClient(&client);
    engine.SetWantSeparateBackground(setup.separate);
    engine.SetWantTiledRendering(true, setup.tile);
    engine.SetThreadMode(setup.threadMode);
    ASSERT_TRUE(engine.Create(CSize(kScreenTestWidth, kScreenTestHeight)));
}

} // namespace

TEST(ScreenDrawingTest, TilesDrawnTogetherGiveThePixelsOfOneThread)
{
    SceneClient together(MakeScene(kScreenTestWidth, kScreenTestHeight, 40));
    SceneClient alone(MakeScene(kScreenTestWidth, kScreenTestHeight, 40));
    ScreenDrawing parallel, serial, whole;
    Prepare(parallel, together, {true, 0});
    Prepare(serial, alone, {true, 1});
    ASSERT_TRUE(parallel.DrawInvalidRegion());
    ASSERT_TRUE(serial.DrawInvalidRegion());
    const int tiles = ((kScreenTestWidth + kScreenTestTile - 1) / kScreenTestTile)
                      * ((kScreenTestHeight + kScreenTestTile - 1) / kScreenTestTile);
    EXPECT_EQ(together.backgroundCalls.load(), tiles);
    EXPECT_EQ(together.foregroundCalls.load(), tiles);
    EXPECT_EQ(AreaOf(together.Clips()), kScreenTestWidth * kScreenTestHeight) << "tiles neither overlap nor miss";
    const CPtr<CLtBitmap> a = DrawnPicture(parallel), b = DrawnPicture(serial);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(PixelsApart(*a, *b), 0);

    // Untiled, on one surface: seams at tile borders would show here.
    SceneClient once(MakeScene(kScreenTestWidth, kScreenTestHeight, 40));
    whole.SetClient(&once);
    whole.SetWantTiledRendering(false);
    ASSERT_TRUE(whole.Create(CSize(kScreenTestWidth, kScreenTestHeight)));
    ASSERT_TRUE(whole.DrawInvalidRegion());
    EXPECT_EQ(once.foregroundCalls.load(), 1);
    // Cairo rounds a clipped edge's coverage a little differently: within a few levels, never a seam.
    EXPECT_EQ(PixelsApart(*a, *DrawnPicture(whole), 4), 0);
}

TEST(ScreenDrawingTest, AbortStopsBetweenTilesAndLeavesTheRestToRedraw)
{
    SceneClient client(MakeScene(kScreenTestWidth, kScreenTestHeight, 12));
    ScreenDrawing engine;
    Prepare(engine, client, {false, 1});
    // The third tile's first object asks the pass to stop: the client sees it before its next object.
    std::atomic<int> objectsAfterAbort{0};
    std::atomic<bool> aborted{false};
    client.afterObject = [&](int) {
        if (aborted)
            ++objectsAfterAbort;
        if (client.foregroundCalls == 3 && !aborted) {
            aborted = true;
            engine.AbortRenderering();
        }
    };
    EXPECT_FALSE(engine.DrawInvalidRegion());
    EXPECT_EQ(client.foregroundCalls.load(), 3) << "no tile starts after the abort";
    EXPECT_EQ(objectsAfterAbort.load(), 0);
    // The two finished tiles are valid; the cut one and all later ones are not.
    const long long total = kScreenTestWidth * kScreenTestHeight;
    EXPECT_EQ(AreaOf(engine.GetInvalidRects()), total - 2 * kScreenTestTile * kScreenTestTile);

    // The abort is spent: the next pass draws exactly what was left.
    client.afterObject = nullptr;
    client.ForgetClips();
    EXPECT_TRUE(engine.DrawInvalidRegion());
    EXPECT_TRUE(engine.GetInvalidRects().empty());
    EXPECT_EQ(AreaOf(client.Clips()), total - 2 * kScreenTestTile * kScreenTestTile);

    // An abort with no pass running is dropped: it stops nothing later.
    engine.AddInvalidDocRect(CRect(0, 0, 10, 10));
    engine.AbortRenderering();
    const int before = client.backgroundCalls;
    EXPECT_TRUE(engine.DrawInvalidRegion());
    EXPECT_EQ(client.backgroundCalls.load(), before + 1);
    EXPECT_TRUE(engine.GetInvalidRects().empty());
}

TEST(ScreenDrawingTest, ScrollKeepsTheMovedPixelsAndRedrawsOnlyTheUncoveredBand)
{
    struct Case { int dx, dy; };
    const Case kCases[] = {{0, 30}, {0, -17}, {45, 0}, {-70, 0}, {25, -12}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        SceneClient client(MakeScene(kScreenTestWidth, kScreenTestHeight, 30));
        ScreenDrawing engine;
        // Tiles as big as the buffer: each clip is then exactly one band.
        Prepare(engine, client, {true, 0, 1024});
        ASSERT_TRUE(engine.DrawInvalidRegion());
        client.ForgetClips();

        // The view moves by (dx, dy): the world lands that much further on the window.
        engine.Scroll(c.dx, c.dy, 4);
        engine.SetViewTransform(O2DLtGeneral(1, 0, c.dx, 0, 1, c.dy));
        const long long band = static_cast<long long>(std::abs(c.dy)) * kScreenTestWidth
                               + static_cast<long long>(std::abs(c.dx)) * (kScreenTestHeight - std::abs(c.dy));
        EXPECT_EQ(AreaOf(engine.GetInvalidRects()), band);
        ASSERT_TRUE(engine.DrawInvalidRegion());
        // Two bands make one L-shaped clip, whose extent is no measure of it.
        if (c.dx == 0 || c.dy == 0) {
            EXPECT_EQ(AreaOf(client.Clips()), band) << "only the band is drawn";
        }

        SceneClient fresh(MakeScene(kScreenTestWidth, kScreenTestHeight, 30));
        ScreenDrawing reference;
        Prepare(reference, fresh, {true, 0, 1024});
        reference.SetViewTransform(O2DLtGeneral(1, 0, c.dx, 0, 1, c.dy));
        ASSERT_TRUE(reference.DrawInvalidRegion());
        EXPECT_EQ(PixelsApart(*DrawnPicture(engine), *DrawnPicture(reference), 1), 0);
    }
}

TEST(ScreenDrawingTest, ScrollMovesQueuedRectanglesAndAFarScrollRedrawsAll)
{
    SceneClient client(MakeScene(kScreenTestWidth, kScreenTestHeight, 4));
    ScreenDrawing engine;
    Prepare(engine, client, {true, 0});
    ASSERT_TRUE(engine.DrawInvalidRegion());
    engine.AddInvalidDocRect(CRect(100, 100, 120, 110));
    engine.Scroll(0, -50);
    const std::vector<CRect> invalid = engine.GetInvalidRects();
    EXPECT_NE(std::find(invalid.begin(), invalid.end(), CRect(100, 50, 120, 60)), invalid.end());
    engine.Scroll(kScreenTestWidth, 0);
    EXPECT_EQ(AreaOf(engine.GetInvalidRects()), kScreenTestWidth * kScreenTestHeight);
}

TEST(ScreenDrawingTest, SeparateBackgroundIsCompositedUnderTheForeground)
{
    constexpr COLORREF kDesk = RGB(255, 0, 0);
    SceneClient client({SceneShape{LoopAround(CRect(100, 50, 200, 150)), MakePtr<CGDIBrush>(RGB(0, 0, 255), BYTE(255)),
                                   nullptr}},
                       kDesk);
    ScreenDrawing engine;
    Prepare(engine, client, {true, 0});
    ASSERT_TRUE(engine.DrawInvalidRegion());
    CPtr<CLtBitmap> picture = DrawnPicture(engine);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetPixelARGB(5, 5), 0xFFFF0000u);
    EXPECT_EQ(picture->GetPixelARGB(150, 100), 0xFF0000FFu);

    // Without erase and without a background drawn, the old background stays; the foreground is drawn over.
    client.drawBackground = false;
    engine.SetWantErase(false);
    engine.AddInvalidDocRect(CRect(0, 0, kScreenTestWidth, kScreenTestHeight));
    ASSERT_TRUE(engine.DrawInvalidRegion());
    picture = DrawnPicture(engine);
    EXPECT_EQ(picture->GetPixelARGB(5, 5), 0xFFFF0000u);
    EXPECT_EQ(picture->GetPixelARGB(150, 100), 0xFF0000FFu);

    // With erase the foreground's old pixels go: only what the client draws now shows over the background.
    client.drawBackground = true;
    client.drawForeground = false;
    engine.SetWantErase(true);
    engine.AddInvalidDocRect(CRect(0, 0, kScreenTestWidth, kScreenTestHeight));
    ASSERT_TRUE(engine.DrawInvalidRegion());
    picture = DrawnPicture(engine);
    EXPECT_EQ(picture->GetPixelARGB(150, 100), 0xFFFF0000u);

    // A copy with opacity lays the picture over what the bitmap held; a rectangle limits it.
    CPtr<CLtBitmap> faded = CLtBitmap::Create(engine.GetSize(), Kernel::SupportedFormat::BGRA32);
    ASSERT_TRUE(faded);
    faded->SetAlphaToValue(255);   // opaque black
    const CRect part(0, 0, 50, 50);
    ASSERT_TRUE(engine.CopyToBitmap(faded, &part, 128));
    const std::uint32_t mixed = faded->GetPixelARGB(10, 10);
    EXPECT_EQ(mixed >> 24, 0xFFu);
    EXPECT_NEAR(int((mixed >> 16) & 0xFF), 128, 2);
    EXPECT_EQ(faded->GetPixelARGB(60, 60), 0xFF000000u);
}

TEST(ScreenDrawingTest, BuffersAndTargets)
{
    ScreenDrawing engine;
    EXPECT_FALSE(engine.Create(CSize(0, 10)));
    EXPECT_FALSE(engine.GetRenderTarget());
    CPtr<CLtBitmap> none;
    EXPECT_FALSE(engine.CopyToBitmap(none, nullptr));
    EXPECT_TRUE(engine.DrawInvalidRegion()) << "nothing to draw is no failure";

    engine.SetWantSeparateBackground(false);
    ASSERT_TRUE(engine.Create(CSize(40, 30)));
    EXPECT_EQ(engine.GetBufferBytes(), 40 * 30 * 4);
    engine.SetWantSeparateBackground(true);
    ASSERT_TRUE(engine.Create(CSize(40, 30)));
    EXPECT_EQ(engine.GetBufferBytes(), 2 * 40 * 30 * 4);
    EXPECT_EQ(AreaOf(engine.GetInvalidRects()), 40 * 30);
    engine.AddInvalidDocRect(CRect(-5, -5, 10, 10));
    engine.AddInvalidDocRect(CRect(50, 50, 60, 60));   // outside: dropped

    const CPtr<IRenderTarget> target = engine.GetRenderTarget();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->GetDeviceClipRect(), CRect(0, 0, 40, 30));
    target->DrawRectangle(CRect(0, 0, 40, 30), MakePtr<CGDIBrush>(RGB(0, 255, 0), BYTE(255)).get(), nullptr);
    CPtr<CLtBitmap> picture;
    ASSERT_TRUE(engine.CopyToBitmap(picture, nullptr));
    EXPECT_EQ(picture->GetPixelARGB(20, 20), 0xFF00FF00u);
}

// The surfaces a pass or a copy keeps for the next one hold the last drawing: a later pass and copy of the same
// area show only what is drawn then, never what the kept surfaces held.
TEST(ScreenDrawingTest, ASecondPassAndCopyOfTheSameAreaShowOnlyTheNewDrawing)
{
    SceneClient client({SceneShape{LoopAround(CRect(100, 50, 200, 150)), MakePtr<CGDIBrush>(RGB(0, 0, 255), BYTE(255)),
                                   nullptr}},
                       RGB(255, 0, 0));
    client.drawBackground = false;
    const CRect part(80, 40, 220, 160);
    for (const bool separate : {false, true}) {
        SCOPED_TRACE(separate ? "separate background" : "one layer");
        ScreenDrawing engine;
        Prepare(engine, client, {separate, 1, 1000});
        client.drawForeground = true;
        ASSERT_TRUE(engine.DrawInvalidRegion());
        CPtr<CLtBitmap> picture;
        ASSERT_TRUE(engine.CopyToBitmap(picture, &part));
        EXPECT_EQ(picture->GetPixelARGB(150, 100), 0xFF0000FFu);

        client.drawForeground = false;
        engine.AddInvalidDocRect(part);
        ASSERT_TRUE(engine.DrawInvalidRegion());
        ASSERT_TRUE(engine.CopyToBitmap(picture, &part));
        EXPECT_EQ(picture->GetPixelARGB(150, 100) >> 24, 0u) << "the erased area shows through";

        client.drawForeground = true;
        engine.AddInvalidDocRect(part);
        ASSERT_TRUE(engine.DrawInvalidRegion());
        ASSERT_TRUE(engine.CopyToBitmap(picture, &part));
        EXPECT_EQ(picture->GetPixelARGB(150, 100), 0xFF0000FFu);
    }
}
