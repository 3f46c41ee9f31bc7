/*
 * Draws simple shapes into small bitmap contexts and reads single pixels back to pin down how a
 * render context behaves. Most tests start from a 10 x 10 bitmap showing one square inch, so world
 * coordinates, device pixels and the transform between them can be checked with round numbers.
 * Brushes, pens, edges and transforms are selected through session objects that undo their change
 * when their scope ends; clips, layers and backgrounds are pushed and popped in pairs. The later
 * tests cover the alpha plane, aborting from another thread, scrolling and the lock.
 */
#include "platform/gdi/BitmapRC.h"
#include "BrushTestSupport.h"
#include "platform/gdi/BlendMode.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/Clip.h"
#include "platform/gdi/EdgeSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/TransformSession.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/Verify.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using OrvexGDI::RCFlagBrushOnly;
using OrvexGDI::RCFlagPenOnly;

namespace {

constexpr COLORREF kRenderContextRed = RGB(255, 0, 0);
constexpr COLORREF kRenderContextBlue = RGB(0, 0, 255);
// World units to the inch. On the 10 pixel bitmap one pixel is 7200 units, the number that recurs
// below.
constexpr int kInch = 72000;

// An opaque pen whose width is in world units: 7200 is one pixel wide on the inch context.
CPtr<CGDIPen> Pen(COLORREF c, double width) { return MakePtr<CGDIPen>(c, 255, width); }

// A 10 x 10 pixel context showing one square inch.
std::unique_ptr<CBitmapRC> InchContext()
{
    auto rc = std::make_unique<CBitmapRC>();
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(rc->Create(CSize(10, 10), 32, CRect(0, 0, kInch, kInch)));
    return rc;
}

// Reads as 0xAARRGGBB, whereas RGB() builds a COLORREF with red in its lowest byte. A pixel never
// drawn on is 0.
std::uint32_t PixelAt(CBitmapRC& rc, int x, int y) { return rc.GetBitmap()->GetPixelARGB(x, y); }

} // namespace

TEST(RenderContextDraw, WorldRectangleMapsOntoTheBitmap)
{
    auto rc = InchContext();
    {
        CBrushSession brush(*rc, SolidBrush(kRenderContextRed));
        rc->Rectangle(CRect(0, 0, kInch / 2, kInch / 2));
    }
    EXPECT_EQ(PixelAt(*rc, 2, 2), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(*rc, 4, 4), 0xFFFF0000u);
    // Half an inch is 5 pixels and the right and bottom edges are exclusive, so pixel 4 is the
    // last one filled.
    EXPECT_EQ(PixelAt(*rc, 5, 5), 0u);
    CPoint p(5, 5);
    // Converts in place from device to world: 5 * 7200 = 36000, which is kInch / 2.
    rc->DPtoLP(p);
    EXPECT_EQ(p, CPoint(kInch / 2, kInch / 2));
    EXPECT_EQ(rc->GetLogicalClipRect(), CRect(0, 0, kInch, kInch));
}

// A reset gives the whole bitmap back: a device clip set before it must not cut what is drawn after it (a tool
// overlay that was clipped once drew only there from then on).
TEST(RenderContextDraw, AResetLiftsTheDeviceClip)
{
    auto rc = InchContext();
    rc->SetDeviceClipRect(CRect(0, 0, 3, 3));
    rc->Reset();
    EXPECT_EQ(rc->GetDeviceClipRect(), CRect(0, 0, 10, 10));
    rc->SetDeviceClipRect(CRect(0, 0, 10, 10));
    rc->Clear(kRenderContextBlue, 255);
    // (8, 8) lies outside the first 3 x 3 clip, so it turns blue only if that clip is really gone.
    EXPECT_EQ(PixelAt(*rc, 8, 8), 0xFF0000FFu);
}

TEST(RenderContextDraw, SessionsRestoreExactlyInReverseOrder)
{
    auto rc = InchContext();
    const CPtr<CGDIBrush> outer = SolidBrush(kRenderContextBlue);
    // Selected before the inner scope, so that restoring has to bring back this very brush and not
    // merely leave none.
    CBrushSession base(*rc, outer);
    const O2DLtGeneral before = rc->GetCurrentTransform();
    {
        CBrushSession brush(*rc, SolidBrush(kRenderContextRed));
        CPenSession pen(*rc, Pen(kRenderContextBlue, 7200));
        CEdgeSession edge(*rc, Pen(kRenderContextRed, 100));
        // Moves the world by 7200 units. The current transform maps world to device, which is why
        // its offset below reads 1.0, in pixels.
        CTransformSession move(*rc, O2DLtGeneral(1, 0, kInch / 10, 0, 1, 0));
        EXPECT_NE(rc->CurrentBrush(), outer);
        EXPECT_TRUE(rc->CurrentPen());
        EXPECT_NEAR(rc->GetCurrentTransform().GetM13(), 1.0, 1e-9);   // one pixel
    }
    EXPECT_EQ(rc->CurrentBrush(), outer);
    // No pen or edge was selected before the inner scope, so both are null again.
    EXPECT_FALSE(rc->CurrentPen());
    EXPECT_FALSE(rc->CurrentEdge());
    // Exact equality, not nearness: the earlier matrix has to come back unchanged, without the
    // rounding that undoing the move by arithmetic could leave.
    EXPECT_TRUE(rc->GetCurrentTransform() == before);
}

TEST(RenderContextDraw, BrushOnlyAndPenOnlyFlags)
{
    struct Case { unsigned flag; bool fill; bool line; };
    // Flag 0 switches nothing on and is the plain case, with both fill and line.
    const Case cases[] = {{0, true, true}, {RCFlagBrushOnly, true, false}, {RCFlagPenOnly, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        auto rc = InchContext();
        rc->SetRCFlag(c.flag, true);
        CBrushSession brush(*rc, SolidBrush(kRenderContextRed));
        CPenSession pen(*rc, Pen(kRenderContextBlue, 14400));   // two pixels, centred on the edge
        // The left edge lies at x = 1, so the two pixel line covers columns 0 and 1 and the fill
        // begins at column 1.
        rc->Rectangle(CRect(7200, 7200, 8 * 7200, 8 * 7200));
        EXPECT_EQ(PixelAt(*rc, 4, 4), c.fill ? 0xFFFF0000u : 0u);
        // Column 1 belongs to both. The line is drawn over the fill, so blue wins where there is a
        // line, and red shows only when the line is left out.
        EXPECT_EQ(PixelAt(*rc, 1, 4), c.line ? 0xFF0000FFu : c.fill ? 0xFFFF0000u : 0u);
        EXPECT_EQ(PixelAt(*rc, 0, 4), c.line ? 0xFF0000FFu : 0u);
    }
}

TEST(RenderContextDraw, OutlinesFillOpenCurvesOnlyWhenAsked)
{
    O2DCurve open;
    // Two sides of a triangle, never closed. Filled as if closed from the last point to the first,
    // it covers the part where x is greater than y, and (8, 2) is in it.
    open.StartCurve(CPoint(0, 0));
    open.AddLine(CPoint(kInch, 0));
    open.AddLine(CPoint(kInch, kInch));
    O2DPolyCurve curves;
    curves.Add(open);
    O2DPolyPolyCurve outline;
    outline.Add(curves);
    for (const bool fillUnclosed : {false, true}) {
        // A new context for each pass, so that the filled pass cannot colour the other.
        auto rc = InchContext();
        CBrushSession brush(*rc, SolidBrush(kRenderContextRed));
        rc->SetFillUnclosed(fillUnclosed);
        rc->DrawOutline(outline);
        EXPECT_EQ(PixelAt(*rc, 8, 2), fillUnclosed ? 0xFFFF0000u : 0u);
    }
}

TEST(RenderContextDraw, EllipsesAndPieSlices)
{
    auto rc = InchContext();
    CBrushSession brush(*rc, SolidBrush(kRenderContextRed));
    // Angles are in hundredths of a degree, from the right and counter-clockwise on screen: 0 to
    // 9000 is a quarter turn.
    rc->Ellipse(CRect(0, 0, kInch, kInch), 0, 9000);   // the upper right quarter
    EXPECT_EQ(PixelAt(*rc, 7, 2), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(*rc, 2, 2), 0u);
    EXPECT_EQ(PixelAt(*rc, 7, 7), 0u);
    // The middle of this pixel is about 6.4 pixels from the centre at (5, 5), beyond the radius of
    // 5.
    EXPECT_EQ(PixelAt(*rc, 9, 0), 0u);   // the corner lies outside the ellipse
    // Without angles the whole ellipse is drawn, so the lower left quarter fills too.
    rc->Ellipse(CRect(0, 0, kInch, kInch));
    EXPECT_EQ(PixelAt(*rc, 2, 7), 0xFFFF0000u);
}

TEST(RenderContextDraw, DeviceDrawingIgnoresTheWorld)
{
    auto rc = InchContext();
    // Three times the size and shifted: had DeviceRectangle gone through it, the square would not
    // land on pixels 6 and 7.
    CTransformSession move(*rc, O2DLtGeneral(3, 0, 5000, 0, 3, 0));
    CBrushSession brush(*rc, SolidBrush(kRenderContextRed));
    rc->DeviceRectangle(CRect(6, 6, 8, 8));
    EXPECT_EQ(PixelAt(*rc, 6, 6), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(*rc, 8, 8), 0u);
    EXPECT_EQ(PixelAt(*rc, 5, 6), 0u);
}

TEST(RenderContextDraw, ClipsPushAndPop)
{
    auto rc = InchContext();
    CBrushSession brush(*rc, SolidBrush(kRenderContextRed));
    CClip clip;
    // Clip rectangles are in device pixels, unlike the rectangle drawn through them: two strips
    // with a gap from column 3 to 7.
    clip.AddRect(CRect(0, 0, 3, 10));
    clip.AddRect(CRect(7, 0, 10, 10));
    rc->PushClip(clip);
    // This is the box round both strips. The gap is not visible in it, though it does hold back
    // the drawing, as pixel (5, 1) shows.
    EXPECT_EQ(rc->GetDeviceClipRect(), CRect(0, 0, 10, 10));
    rc->Rectangle(CRect(0, 0, kInch, kInch));
    rc->PopClip();
    EXPECT_EQ(PixelAt(*rc, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(*rc, 5, 1), 0u);
    EXPECT_EQ(PixelAt(*rc, 8, 1), 0xFFFF0000u);
    rc->SetDeviceClipRect(CRect(2, 2, 4, 4));
    EXPECT_EQ(rc->GetDeviceClipRect(), CRect(2, 2, 4, 4));
    rc->SetDeviceClipRect(CRect(0, 0, 6, 6));   // replaces, does not narrow
    EXPECT_EQ(rc->GetDeviceClipRect(), CRect(0, 0, 6, 6));
    CRect r(-5, 3, 20, 4);
    // Cuts the rectangle in place to the box round the clip, so -5 to 20 becomes 0 to 10, straight
    // across the gap.
    EXPECT_TRUE(OrvexGDI::ApplyClipping(clip, r));
    EXPECT_EQ(r, CRect(0, 3, 10, 4));
}

TEST(RenderContextLayers, KnockoutLayerAndBlendBackground)
{
    auto rc = InchContext();
    {
        CBrushSession red(*rc, SolidBrush(kRenderContextRed));
        rc->Rectangle(CRect(0, 0, kInch, kInch));
    }
    RenderContextLayer layer;
    layer.opacity = 255;
    // Knockout makes each object replace those before it in the layer instead of blending with
    // them; not isolated, the layer blends with the red already there.
    layer.knockout = true;
    layer.isolated = false;
    rc->PushBlendBackground(CRect(0, 0, 10, 10));
    rc->PushLayer(layer);
    {
        CBrushSession blue(*rc, SolidBrush(kRenderContextBlue, 128));
        rc->Rectangle(CRect(0, 0, kInch / 2, kInch));
        // Half blue over red leaves red 255 * 127 / 255 = 127 and blue 128. Blended with the first
        // rectangle instead, red would fall to about 63 and blue rise to about 191.
        rc->Rectangle(CRect(0, 0, kInch / 2, kInch));   // knocks out the first: still half blue over red
    }
    // Popped in the reverse order of the pushes, the layer before its background. The result is in
    // the bitmap only after both.
    rc->PopLayer();
    rc->PopBlendBackground(true);
    const std::uint32_t p = PixelAt(*rc, 2, 2);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 127, 2);
    EXPECT_NEAR(int(p & 0xFF), 128, 2);
    EXPECT_EQ(PixelAt(*rc, 8, 8), 0xFFFF0000u);
}

TEST(RenderContextAlpha, ColourAndAlphaAreViewsOfOneSurface)
{
    CAlphaBitmapRC rc;
    ASSERT_TRUE(rc.Create(CSize(4, 4), 32));
    {
        CBrushSession brush(rc, SolidBrush(RGB(200, 100, 0), 64));
        rc.Rectangle(CRect(0, 0, 2, 4));
    }
    EXPECT_EQ(rc.GetBitmap()->GetPixelARGB(0, 0) >> 24, 255u);   // colour plane alone is opaque
    const CPtr<CLtBitmap> alpha = rc.GetAlphaBitmap();
    ASSERT_TRUE(alpha);
    // The alpha plane holds one byte per pixel, so index 3 is column 3, outside the rectangle that
    // ends at column 2.
    EXPECT_EQ(std::as_const(*alpha).GetRowData(0)[0], 64);
    EXPECT_EQ(std::as_const(*alpha).GetRowData(0)[3], 0);
    // Until this call the bitmap reads as opaque; from here on it carries the drawn alpha of 64.
    rc.SetBitmapAlpha();
    CLtBitmap* bitmap = rc.GetBitmap();
    EXPECT_TRUE(bitmap->IsTransparent());
    const std::uint32_t p = bitmap->GetPixelARGB(1, 1);
    EXPECT_EQ(p >> 24, 64u);
    // At alpha 64 a red of 200 is stored as about 50, and 50 * 255 / 64 gives 199. The tolerance
    // is for this loss.
    EXPECT_NEAR(int((p >> 16) & 0xFF), 200, 3);   // un-premultiplied
    EXPECT_NEAR(int((p >> 8) & 0xFF), 100, 3);
    // Hands over the very bitmap seen before, not a copy, so the context needs a new surface for
    // what follows.
    CPtr<CLtBitmap> taken = rc.DetachLtBitmap();
    EXPECT_EQ(taken.get(), bitmap);
    EXPECT_EQ(rc.GetAlphaBitmap()->GetPixelARGB(1, 1) & 0xFF, 0u);   // the context starts afresh
}

TEST(RenderContextAlpha, TwentyFourBitContextsGiveOpaqueBitmaps)
{
    CBitmapRC rc;
    ASSERT_TRUE(rc.Create(CSize(3, 3), 24));
    // An empty size and a depth of 16 bits are refused. The context can still be used after both
    // failures: the drawing below gives a 24 bit bitmap.
    EXPECT_FALSE(rc.Create(CSize(0, 3), 32));
    EXPECT_FALSE(rc.Create(CSize(3, 3), 16));
    {
        CBrushSession brush(rc, SolidBrush(kRenderContextBlue, 128));
        rc.Rectangle(CRect(0, 0, 3, 3));
    }
    CPtr<CLtBitmap> bitmap = rc.DetachLtBitmap();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetBitsPerPixel(), 24);
}

TEST(RenderContextAbort, AbortStopsALongDrawFromAnotherThread)
{
    auto rc = InchContext();
    CBrushSession brush(*rc, SolidBrush(kRenderContextRed));
    // So many that the loop cannot plausibly finish before the abort comes; the comparison at the
    // end depends on it.
    constexpr int kObjects = 50'000'000;
    std::atomic<int> drawn{0};
    std::atomic<bool> started{false};
    std::thread worker([&] {
        // The worker holds the lock for its whole loop, so Abort has to work without waiting for
        // that lock.
        CRenderContextStack* locked = rc->GetLockedRC();
        for (int i = 0; i < kObjects && !locked->AbortDraw(); ++i) {
            locked->Rectangle(CRect(0, 0, 7200, 7200));
            drawn.store(i + 1);
            started.store(true);
        }
        locked->UnlockRenderContext();
    });
    // Waits until at least one object is drawn, so that the abort hits a draw under way and not
    // one yet to begin.
    while (!started.load())
        std::this_thread::yield();
    rc->Abort();
    worker.join();
    EXPECT_LT(drawn.load(), kObjects);
    EXPECT_TRUE(rc->AbortDraw());
    // Drawing on an aborted context leaves the pixels alone.
    CBrushSession blue(*rc, SolidBrush(kRenderContextBlue));
    rc->Rectangle(CRect(0, 0, kInch, kInch));
    // The worker only painted pixel (0, 0), so blue here could come from nothing but the rectangle
    // drawn after the abort.
    EXPECT_EQ(PixelAt(*rc, 8, 8), 0u);
    // The abort lasts until a reset; after it the context can be drawn on again.
    rc->Reset();
    EXPECT_FALSE(rc->AbortDraw());
}

TEST(RenderContextAbort, TruncateCountAllowsSoManyObjects)
{
    auto rc = InchContext();
    // Each pushed id counts as one object. The first push and pop leave the context going, and
    // after the second the limit of 2 is reached: popping gives nothing back.
    rc->SetTruncateDrawCount(2);
    EXPECT_FALSE(rc->AbortDraw());
    rc->PushAnimationObjectID(11);
    EXPECT_EQ(rc->GetAnimationObjectID(), 11);
    rc->PopAnimationObjectID();
    EXPECT_FALSE(rc->AbortDraw());
    rc->PushAnimationObjectID(12);
    rc->PopAnimationObjectID();
    EXPECT_TRUE(rc->AbortDraw());
    // With the largest int as the limit, the five pushes below cannot reach it.
    rc->SetTruncateDrawCount(0x7fffffff);
    for (int i = 0; i < 5; ++i)
        rc->PushAnimationObjectID(i);
    EXPECT_FALSE(rc->AbortDraw());
    // A limit of 0 aborts at once, before any object is pushed.
    rc->SetTruncateDrawCount(0);
    EXPECT_TRUE(rc->AbortDraw());
}

TEST(RenderContextScroll, PixelsMoveAndTheUncoveredBandIsInvalid)
{
    auto rc = InchContext();
    CBrushSession brush(*rc, SolidBrush(kRenderContextRed));
    rc->DeviceRectangle(CRect(0, 0, 2, 2));
    // The square from (0, 0) to (2, 2) moves 3 right and 1 down, to (3, 1). Where it was, the
    // pixels are cleared and not left behind.
    rc->Scroll(3, 1);
    EXPECT_EQ(PixelAt(*rc, 3, 1), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(*rc, 0, 0), 0u);
    ASSERT_EQ(rc->GetInvalidRegions().size(), 2u);
    // The shift uncovers a strip 3 wide on the left and one 1 high at the top. Both span the whole
    // bitmap, so they overlap in the corner.
    EXPECT_EQ(rc->GetInvalidRegions()[0], CRect(0, 0, 3, 10));
    EXPECT_EQ(rc->GetInvalidRegions()[1], CRect(0, 0, 10, 1));
    rc->RemoveInvalidRegions();
    EXPECT_TRUE(rc->GetInvalidRegions().empty());
}

TEST(RenderContextLock, LockIsRecursiveAndExcludesOtherThreads)
{
    auto rc = InchContext();
    rc->GetLockedRC();
    // Were the lock not recursive, this second call on the same thread would block for good.
    rc->GetLockedRC();
    std::atomic<bool> entered{false};
    std::thread other([&] {
        rc->GetLockedRC();
        entered = true;
        rc->UnlockRenderContext();
    });
    // Gives the other thread time to reach the lock. It must still be waiting there when the flag
    // is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(entered.load());
    rc->UnlockRenderContext();
    // One unlock for each lock. Joining before the second would wait for ever, as the other thread
    // could not get in.
    rc->UnlockRenderContext();
    other.join();
    EXPECT_TRUE(entered.load());
}

TEST(RenderContextDraw, PicturesDrawInsideTheirMaskPolygon)
{
    CPtr<CLtBitmap> picture = CLtBitmap::Create(CSize(1, 1), Kernel::SupportedFormat::BGR24);
    // Bytes run blue, green, red in this format, so index 2 is red. The single pixel is stretched
    // over the whole target.
    picture->GetRowData(0)[2] = 255;   // red
    CBitmapRC rc;
    ASSERT_TRUE(rc.Create(CSize(10, 10), 32));
    // Covers the upper left half, where x + y is below 10: (2, 2) is inside and (8, 8) outside.
    // The counts give the points of each polygon, one polygon here.
    const POINT triangle[3] = {{0, 0}, {10, 0}, {0, 10}};
    const int counts[1] = {3};
    rc.DrawBitmap(picture.get(), CRect(0, 0, 10, 10), triangle, counts, 1);
    EXPECT_EQ(rc.GetBitmap()->GetPixelARGB(2, 2), 0xFFFF0000u);
    EXPECT_EQ(rc.GetBitmap()->GetPixelARGB(8, 8), 0u);
    // The mask held for its own call only; without one the whole target is painted.
    rc.DrawBitmap(picture.get(), CRect(0, 0, 10, 10));
    EXPECT_EQ(rc.GetBitmap()->GetPixelARGB(8, 8), 0xFFFF0000u);
}
