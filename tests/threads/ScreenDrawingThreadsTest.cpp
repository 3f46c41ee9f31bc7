// The screen drawing engine draws tiles on several threads at once, each through the same objects, fills and
// fonts, while other threads queue rectangles and abort. These tests also run under ThreadSanitizer
// (scripts/test-tsan).
#include "objects/FilledDoTestSupport.h"
#include "support/ScreenScene.h"

#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/gdi/ScreenDrawing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace FilledTest;
using namespace OrvexGDI;

namespace {

// At the helper's scale of 0.0025 the 320 by 240 picture shows 128000 by 96000 document units. The
// scene's top left corners stay below 120000 and 90000, so each object starts inside the picture,
// though some run past its right or bottom edge.
constexpr int kScreenThreadsWidth = 320;
constexpr int kScreenThreadsHeight = 240;

// Objects drawn by every tile at once: ramps (whose rasters are cached in the fill), flat fills, solid and
// dashed lines.
class ObjectSceneClient : public ScreenDrawingClient {
public:
    // The objects are built once, and the render methods only walk the list. The same instances
    // therefore serve every tile thread, and both engines where a test compares two.
    ObjectSceneClient()
    {
        for (int i = 0; i < 24; ++i) {
            // For i = 14 this gives x = 126000 % 120000 = 6000 and y = 98000 % 90000 = 8000, with
            // a box 52000 wide and 33000 high. On screen that runs from (15, 20) to (145, 102.5),
            // so an object can span many tiles and be drawn by several threads at once.
            const int x = (i * 9000) % 120000, y = (i * 7000) % 90000;
            const CRect box(x, y, x + 20000 + (i % 5) * 8000, y + 15000 + (i % 3) * 9000);
            CPtr<CPolyCurveDo> object = Curve(Rect(box));
            if (i % 2 == 0) {
                CFillLinear ramp;
                ramp.Clear();
                ramp.Add(CRGBColour(RGB(i * 10, 40, 200)), 0);
                ramp.Add(CRGBColour(RGB(250, i * 10, 20)), 10000);
                ramp.SetControls({double(box.left), double(box.top)}, {double(box.right), double(box.bottom)});
                object->SetBrushFill(&ramp, false, false);
            } else {
                const CFillSolid flat(RGB(20, 200 - i * 5, 90), QStringLiteral("flat"));
                object->SetBrushFill(&flat, false, false);
            }
            // Multiples of three get a line, so ramps (0, 6, 12, 18) and flat fills (3, 9, 15, 21)
            // are both drawn with and without one. Widths run from 600 to 1650 units, about 1.5 to
            // 4 pixels.
            if (i % 3 == 0) {
                const CLineStyleSolid line(600.0 + i * 50);
                object->SetLineStyle(&line, static_cast<unsigned>(CLineStyle::MaskAll));
            }
            m_objects.push_back(object);
        }
    }

    void RenderBackground(const CPtr<IRenderTarget>& target, const CPtr<AbortFlag>&) override
    {
        // The brush is made anew in each call, so tiles do not share it. The rectangle reaches
        // 2500 pixels each way from the origin at the test scale, which still covers the picture
        // after the small scrolls below.
        const CPtr<CGDIBrush> desk = MakePtr<CGDIBrush>(RGB(230, 230, 230), BYTE(255));
        target->DrawRectangle(CRect(-1000000, -1000000, 1000000, 1000000), desk.get(), nullptr);
    }

    void RenderForeground(const CPtr<IRenderTarget>& target, const CPtr<AbortFlag>& abort) override
    {
        // Each call wraps its own target and abort flag in its own context; what the threads share
        // is the list of objects.
        const CPtr<RenderTargetContext> context = MakePtr<RenderTargetContext>(target, abort);
        for (const CPtr<CPolyCurveDo>& object : m_objects) {
            // The flag is looked at between objects, so an abort leaves the later ones out of this
            // target. A test that aborts must queue the area again before it compares pictures.
            if (abort->IsSet())
                return;
            object->DrawToContext(context.get());
        }
    }

private:
    std::vector<CPtr<CPolyCurveDo>> m_objects;
};

// Every setting is in place before Create. The ASSERT needs a void function and, when it fails,
// leaves only this helper, so the calling test still goes on.
void PrepareThreadsEngine(ScreenDrawing& engine, ScreenDrawingClient& client, int threadMode)
{
    engine.SetClient(&client);
    engine.SetWantSeparateBackground(true);
    engine.SetWantTiledRendering(true, 48);
    engine.SetThreadMode(threadMode);
    engine.SetViewTransform(O2DLtGeneral(0.0025, 0, 0, 0, 0.0025, 0));
    ASSERT_TRUE(engine.Create(CSize(kScreenThreadsWidth, kScreenThreadsHeight)));
}

} // namespace

TEST(ScreenDrawingThreads, ObjectsDrawnInTilesOnManyThreadsMatchOneThread)
{
    ObjectSceneClient client;
    ScreenDrawing parallel, serial;
    PrepareThreadsEngine(parallel, client, 4);
    PrepareThreadsEngine(serial, client, 1);
    // No rectangle is queued before these calls. The test counts on the first pass of a newly
    // created engine to draw the picture.
    ASSERT_TRUE(parallel.DrawInvalidRegion());
    ASSERT_TRUE(serial.DrawInvalidRegion());
    CPtr<CLtBitmap> a, b;
    ASSERT_TRUE(parallel.CopyToBitmap(a, nullptr));
    ASSERT_TRUE(serial.CopyToBitmap(b, nullptr));
    // The bitmaps themselves are compared, not the pointers, so a difference between threaded and
    // serial drawing fails the test.
    EXPECT_TRUE(*a == *b);
}

TEST(ScreenDrawingThreads, PassesRaceQueuedRectanglesAndAborts)
{
    ObjectSceneClient client;
    ScreenDrawing engine;
    PrepareThreadsEngine(engine, client, 4);
    std::atomic<bool> done{false};
    std::thread other([&] {
        for (int i = 0; !done.load(); ++i) {
            // The rectangles stay inside the picture: the largest right edge is 199 + 60 = 259 and
            // the largest bottom edge is 149 + 40 = 189.
            engine.AddInvalidDocRect(CRect(i % 200, i % 150, i % 200 + 60, i % 150 + 40));
            if (i % 7 == 0)
                engine.AbortRenderering();
            std::this_thread::yield();
        }
    });
    // The result is not checked here, because the other thread may abort any of these passes.
    for (int pass = 0; pass < 30; ++pass)
        engine.DrawInvalidRegion();
    // The flag must be set before the join, since the other thread loops until it sees it. After
    // the join nobody can abort, so the next pass can be required to succeed.
    done = true;
    other.join();

    // Whatever the aborts left is drawn by a quiet pass, and the picture is that of an undisturbed one.
    engine.AddInvalidDocRect(CRect(0, 0, kScreenThreadsWidth, kScreenThreadsHeight));
    ASSERT_TRUE(engine.DrawInvalidRegion());
    ScreenDrawing quiet;
    PrepareThreadsEngine(quiet, client, 1);
    ASSERT_TRUE(quiet.DrawInvalidRegion());
    CPtr<CLtBitmap> a, b;
    ASSERT_TRUE(engine.CopyToBitmap(a, nullptr));
    ASSERT_TRUE(quiet.CopyToBitmap(b, nullptr));
    EXPECT_TRUE(*a == *b);
}

// The interface thread copies the picture out for presentation, scrolls and queues rectangles while passes run.
TEST(ScreenDrawingThreads, PassesRaceCopiesAndScrolls)
{
    ObjectSceneClient client;
    ScreenDrawing engine;
    PrepareThreadsEngine(engine, client, 4);
    std::atomic<bool> done{false};
    CPoint scrolled;
    std::thread ui([&] {
        CPtr<CLtBitmap> shown;
        for (int i = 0; !done.load(); ++i) {
            engine.CopyToBitmap(shown, nullptr, i % 2 ? 255 : 128);
            // The steps cycle through -1, 0, 1 and -2 to 2, and each cycle adds up to zero. The
            // total therefore never drifts: x stays at -1 or 0 and y between -3 and 0.
            const int dx = i % 3 - 1, dy = i % 5 - 2;
            engine.Scroll(dx, dy, 4);
            scrolled.x += dx;
            scrolled.y += dy;
            // The translation is the sum of all scrolls so far, so that newly drawn pixels line up
            // with those the scroll moved. Without it the picture would mix two offsets.
            engine.SetViewTransform(O2DLtGeneral(0.0025, 0, scrolled.x, 0, 0.0025, scrolled.y));
            engine.AddInvalidDocRect(CRect(i % 250, 0, i % 250 + 30, 30));
            std::this_thread::yield();
        }
    });
    for (int pass = 0; pass < 30; ++pass)
        engine.DrawInvalidRegion();
    done = true;
    ui.join();
    // Rectangles were queued and scrolled while passes ran; whatever is still waiting must have
    // been kept within the picture.
    for (const CRect& r : engine.GetInvalidRects())
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= kScreenThreadsWidth && r.bottom <= kScreenThreadsHeight);

    // A full pass at rest gives the picture of a fresh engine at the same view.
    engine.AddInvalidDocRect(CRect(0, 0, kScreenThreadsWidth, kScreenThreadsHeight));
    ASSERT_TRUE(engine.DrawInvalidRegion());
    ScreenDrawing quiet;
    PrepareThreadsEngine(quiet, client, 1);
    // The helper set the unscrolled view, so the fresh engine takes over the final scrolled one
    // before its first pass. Otherwise the pictures would differ by the remaining offset.
    quiet.SetViewTransform(engine.GetViewTransform());
    ASSERT_TRUE(quiet.DrawInvalidRegion());
    CPtr<CLtBitmap> a, b;
    ASSERT_TRUE(engine.CopyToBitmap(a, nullptr));
    ASSERT_TRUE(quiet.CopyToBitmap(b, nullptr));
    EXPECT_TRUE(*a == *b);
}

TEST(ScreenDrawingThreads, SharedBrushesAndFontsFromManyTiles)
{
    ScreenSceneTest::SceneClient client(ScreenSceneTest::MakeScene(kScreenThreadsWidth, kScreenThreadsHeight, 20));
    // Kept for the life of the process: letting Cairo's scaled fonts go trips ThreadSanitizer on a static mutex
    // inside Cairo, which it cannot follow.
    static CGDIFont* const kThreadsFont = CGDIFont::CreatePointFont(-40, QStringLiteral("DejaVu Sans")).Detach();
    client.font = kThreadsFont;
    ScreenDrawing parallel, serial;
    // Both engines get the same client and the same tile setting and differ only in thread mode.
    // The font is set on the client before this loop, so no thread can be drawing while it
    // changes.
    for (auto [engine, mode] : {std::pair{&parallel, 4}, std::pair{&serial, 1}}) {
        engine->SetClient(&client);
        engine->SetWantTiledRendering(true, 40);
        engine->SetThreadMode(mode);
        ASSERT_TRUE(engine->Create(CSize(kScreenThreadsWidth, kScreenThreadsHeight)));
        ASSERT_TRUE(engine->DrawInvalidRegion());
    }
    CPtr<CLtBitmap> a, b;
    ASSERT_TRUE(parallel.CopyToBitmap(a, nullptr));
    ASSERT_TRUE(serial.CopyToBitmap(b, nullptr));
    EXPECT_TRUE(*a == *b);
}
