// The screen and wire-frame contexts as the view uses them: an aborted update keeps what it did not draw, and
// wire frames stay one-pixel black outlines whatever layers, textures and text ask for.
#include "BrushTestSupport.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/GDIFont.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/Renderer.h"
#include "platform/gdi/ScreenRC.h"
#include "platform/gdi/WireFrameRC.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives a CScreenRC and a CWireFrameRC with scripted drawing and checks the outcome through
// region lists, call counts and pixels. Render counts the call before it runs the draw callback,
// so a callback can act on a chosen call by reading calls. With no callback set nothing is drawn,
// but the call still counts.
struct ScreenContextsRenderer : CRenderer {
    std::function<void(CRenderContextStack*)> draw;
    int calls = 0;
    void Render(CRenderContextStack* rc) override
    {
        ++calls;
        if (draw)
            draw(rc);
    }
};

// Pixels that are neither transparent nor black.
int ColouredPixels(const CLtBitmap& b)
{
    // Both tests must hold: a half-transparent black pixel at a smoothed edge has alpha but no
    // colour, so it is not counted.
    int coloured = 0;
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x)
            if ((b.GetPixelARGB(x, y) >> 24) != 0 && (b.GetPixelARGB(x, y) & 0xFFFFFF) != 0)
                ++coloured;
    return coloured;
}

} // namespace

TEST(ScreenRCUpdateTest, AnAbortedUpdateKeepsTheRegionsItDidNotFinish)
{
    CScreenRC screen;
    ASSERT_TRUE(screen.SetRect(CRect(0, 0, 60, 40)));
    // The list must start empty, because it is compared exactly further down.
    screen.RemoveInvalidRegions(true);
    const std::vector<CRect> regions = {CRect(0, 0, 10, 10), CRect(20, 0, 30, 10), CRect(40, 0, 50, 10)};
    for (const CRect& r : regions)
        screen.AddInvalidRegion(r);
    ScreenContextsRenderer renderer;
    renderer.draw = [&](CRenderContextStack* rc) {
        // calls is already 2 while the second region is being drawn, since Render counts first.
        if (renderer.calls == 2)
            rc->Abort();   // the second region is cut short
    };
    screen.Update(&renderer);
    EXPECT_EQ(renderer.calls, 2);
    // The region cut short stays whole in the list, ahead of the one never started.
    EXPECT_EQ(screen.GetInvalidRegions(), (std::vector<CRect>{regions[1], regions[2]}));

    screen.SetAbortDraw(false);
    renderer.draw = nullptr;
    screen.Update(&renderer);
    // Two calls from the first update plus one for each of the two regions left.
    EXPECT_EQ(renderer.calls, 4);
    EXPECT_TRUE(screen.GetInvalidRegions().empty());
}

TEST(WireFrameRCKindsTest, LayersTexturesAndTextStayBlackHairlines)
{
    CWireFrameRC rc;
    ASSERT_TRUE(rc.Create(CSize(80, 40), 32));
    const CFillSolid paper(RGB(0, 200, 0), QString());
    {
        // The sessions end with this block, before the bitmap is read; the pushes inside are
        // popped in reverse order.
        CBrushSession brush(rc, SolidBrush(RGB(255, 0, 0)));
        CPenSession pen(rc, MakePtr<CGDIPen>(RGB(0, 0, 255), 255, 5.0));
        rc.PushLayer(RenderContextLayer{40, false, true, 2});   // faint, multiplied
        rc.PushPaperTexture(&paper, 0, 1.0);
        rc.Rectangle(CRect(4, 4, 30, 30));
        rc.PushFont(CGDIFont::CreatePointFont(-24, QStringLiteral("DejaVu Sans"), 700));
        rc.TextOutW(POINT{34, 30}, QStringLiteral("Wo"), nullptr, nullptr);
        rc.PopFont();
        rc.PopPaperTexture();
        rc.PopLayer();
    }
    CLtBitmap& b = *rc.GetBitmap();
    EXPECT_EQ(ColouredPixels(b), 0) << "no fill, texture or coloured line";
    // (10, 4) lies on the top edge of the rectangle, (17, 17) at its centre.
    EXPECT_EQ(b.GetPixelARGB(10, 4) & 0xFFFFFF, 0u);
    EXPECT_GT(b.GetPixelARGB(10, 4) >> 24, 100u) << "a layer's opacity does not fade the outline";
    EXPECT_EQ(b.GetPixelARGB(17, 17), 0u) << "inside stays empty";
    // The rectangle ends at x 30, so counting from x 34 leaves its outline out of the sum.
    int inked = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 34; x < 80; ++x)
            inked += (b.GetPixelARGB(x, y) >> 24) != 0;
    EXPECT_GT(inked, 10) << "the text shows as outlines (a fill would be red)";
}
