/*
 * Draws small scenes through the render target interface and compares single pixels, or a whole
 * golden picture, with results that can be worked out by hand. Most tests follow one path: make a
 * target with Target(), set its transform, clip or group, draw, pop in the reverse order of the
 * pushes, then read back. GetDevicePixel gives the surface's premultiplied ARGB, while GetBitmap
 * gives a bitmap whose GetPixelARGB has the alpha divided out again, so the same paint has two
 * expected values when translucent. DrawScene takes the interface alone, so that one drawing can
 * go to the bitmap, PDF and SVG targets.
 */
#include "support/GoldenPicture.h"
#include "BrushTestSupport.h"
#include "support/TestData.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/BlendMode.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/VectorRenderTarget.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/Verify.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>

using Kernel::SupportedFormat;
using OrvexGDI::RenderTargetClipAreaOptions;
using OrvexGDI::RenderTargetTransparencyGroupOptions;
namespace ContainerFormat = OrvexGDI::ContainerFormat;

namespace {

// COLORREF keeps red in its lowest byte, whereas the pixels read back are 0xAARRGGBB: this red is
// 0x0000FF as a COLORREF and 0xFFFF0000 as an opaque pixel.
constexpr COLORREF kRenderTargetRed = RGB(255, 0, 0);
constexpr COLORREF kRenderTargetBlue = RGB(0, 0, 255);

struct PixelChannels {
    int a, r, g, b;
};

// Takes a packed 0xAARRGGBB value apart: 0x80402010 gives a = 128, r = 64, g = 32, b = 16.
PixelChannels Split(std::uint32_t p) { return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)}; }

// Compares channel by channel, since rounding in blending may shift a channel by one and a shift
// of one in alpha alone is 0x01000000 in the packed value. Both pixels are printed whole in hex on
// a failure, so the message shows the other channels too.
void ExpectNear(std::uint32_t actual, std::uint32_t expected, int tolerance = 1)
{
    const PixelChannels a = Split(actual), e = Split(expected);
    EXPECT_NEAR(a.a, e.a, tolerance) << std::hex << actual << " vs " << expected;
    EXPECT_NEAR(a.r, e.r, tolerance) << std::hex << actual << " vs " << expected;
    EXPECT_NEAR(a.g, e.g, tolerance) << std::hex << actual << " vs " << expected;
    EXPECT_NEAR(a.b, e.b, tolerance) << std::hex << actual << " vs " << expected;
}

// The check is EXPECT_TRUE because gtest's ASSERT macros return without a value and so cannot
// stand in a function that returns one. A failed creation is recorded and the null pointer still
// goes back to the caller.
CPtr<BitmapRenderTarget> Target(int w, int h)
{
    CPtr<BitmapRenderTarget> t = BitmapRenderTarget::Create(CSize(w, h));
    EXPECT_TRUE(t);
    return t;
}


// A brush of one colour composited with a blend mode.
CPtr<CGDIBrush> Blended(COLORREF c, int blend)
{
    // Cairo takes channels from 0 to 1, and dividing by 255.0 rather than 255 keeps the division
    // from being an integer one, which would turn 128 into 0.
    cairo_pattern_t* p = cairo_pattern_create_rgb(GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    CPtr<CGDIBrush> brush = MakePtr<CGDIBrush>(p, blend);
    // Gives up the reference that the create call returned. The brush is used after this point, so
    // it has to hold a reference of its own.
    cairo_pattern_destroy(p);
    return brush;
}

// Wraps a rectangle as the curve type that PushClipArea takes.
O2DPolyPolyCurve RectCurves(const CRect& r)
{
    O2DPolyCurve curves;
    curves.AddRect(r);
    O2DPolyPolyCurve all;
    all.Add(curves);
    return all;
}

// One scene for every kind of target: world units of 1/72000 inch, shown at 1 unit = 1/1000 device unit.
void DrawScene(IRenderTarget& target)
{
    // The third and sixth arguments are the x and y shifts, here 0. With this scale the first
    // rectangle covers device units 1 to 9, and the pen's width of 1000 is one device unit.
    target.SetViewTransform(O2DLtGeneral(0.001, 0, 0, 0, 0.001, 0));
    const CPtr<CGDIBrush> red = SolidBrush(kRenderTargetRed);
    const CPtr<CGDIPen> blue = MakePtr<CGDIPen>(kRenderTargetBlue, 255, 1000);
    target.DrawRectangle(CRect(1000, 1000, 9000, 9000), red, blue);
    // In device units the clip begins at x = 4 and so cuts nothing from the green rectangle, which
    // runs from 6 to 15.
    O2DPolyPolyCurve clip = RectCurves(CRect(4000, 0, 16000, 16000));
    target.PushClipArea(clip, RenderTargetClipAreaOptions());
    RenderTargetTransparencyGroupOptions half;
    half.opacity = 128;
    // The empty rectangle sets no limit on the group: other tests pass it too and expect their
    // drawing over the whole target.
    target.PushTransparencyGroup(nullptr, CRect(), half);
    target.DrawRectangle(CRect(6000, 6000, 15000, 15000), SolidBrush(RGB(0, 160, 0)), nullptr);
    // The group was pushed inside the clip, so it has to be popped before it. A pop that does not
    // match the latest push is reported and ignored.
    target.PopTransparencyGroup();
    target.PopClipArea();
    // Shifts in world units, before the view scales them: the line goes from (2, 10) to (14, 14)
    // in device units. It starts left of the clip's edge at 4, so it shows whole only because the
    // clip has been popped.
    target.PushWorldTransform(O2DLtGeneral(1, 0, 2000, 0, 1, 10000));
    const CPtr<CGDIPen> black = MakePtr<CGDIPen>(0, 255, 0);
    target.DrawLine(POINT{0, 0}, POINT{12000, 4000}, black);
    target.PopWorldTransform();
}

} // namespace

TEST(RenderTargetPaint, FillsAndStrokesInColourOrder)
{
    CPtr<BitmapRenderTarget> t = Target(20, 20);
    // A width of 2 centred on the edge at x = 2 covers x from 1 to 3, so pixels 1 and 2 are wholly
    // blue and need no tolerance. On the right the line ends at 13, which leaves pixel 15 empty.
    const CPtr<CGDIPen> pen = MakePtr<CGDIPen>(kRenderTargetBlue, 255, 2.0);
    t->DrawRectangle(CRect(2, 2, 12, 12), SolidBrush(kRenderTargetRed), pen);
    EXPECT_EQ(t->GetDevicePixel(7, 7), 0xFFFF0000u);    // red fill, red in bits 16..23
    EXPECT_EQ(t->GetDevicePixel(1, 7), 0xFF0000FFu);    // the line straddles the edge
    EXPECT_EQ(t->GetDevicePixel(2, 7), 0xFF0000FFu);
    EXPECT_EQ(t->GetDevicePixel(15, 7), 0u);
    const CPtr<CLtBitmap> bitmap = t->GetBitmap();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetPixelARGB(7, 7), 0xFFFF0000u);
}

// Colour (255, 64, 0) at alpha 128 is stored as 255 x 128 / 255 = 128 and 64 x 128 / 255 = 32,
// hence 0x80802000. The bitmap divides the alpha out again and gives 0x80FF4000. The way back
// starts from rounded values, so both checks allow a difference of one.
TEST(RenderTargetPaint, TranslucentPaintIsPremultipliedOnTheSurfaceOnly)
{
    CPtr<BitmapRenderTarget> t = Target(4, 4);
    t->DrawRectangle(CRect(0, 0, 4, 4), SolidBrush(RGB(255, 64, 0), 128), nullptr);
    ExpectNear(t->GetDevicePixel(1, 1), 0x80802000u);
    ExpectNear(t->GetBitmap()->GetPixelARGB(1, 1), 0x80FF4000u);
}

TEST(RenderTargetPaint, OpenShapesAreFilledOnlyWhenAsked)
{
    // Three sides of a square, with the side along x = 0 left out. Pixel (5, 5) is inside once the
    // missing side is taken as drawn.
    O2DCurve open;
    open.StartCurve(CPoint(0, 0));
    open.AddLine(CPoint(10, 0));
    open.AddLine(CPoint(10, 10));
    open.AddLine(CPoint(0, 10));
    O2DPolyCurve curves;
    curves.Add(open);
    for (const bool fillUnclosed : {false, true}) {
        SCOPED_TRACE(fillUnclosed);
        // A fresh target for each pass, so that the second cannot pass or fail on what the first
        // has drawn.
        CPtr<BitmapRenderTarget> t = Target(12, 12);
        t->SetFillUnclosed(fillUnclosed);
        t->DrawPolyCurve(curves, SolidBrush(kRenderTargetRed), nullptr);
        EXPECT_EQ(t->GetDevicePixel(5, 5), fillUnclosed ? 0xFFFF0000u : 0u);
    }
}

TEST(RenderTargetPaint, FillModeDecidesHoles)
{
    // Two nested squares running the same way: a hole only with even-odd.
    O2DPolyPolygon squares;
    squares.AddPolygon({CPoint(0, 0), CPoint(20, 0), CPoint(20, 20), CPoint(0, 20)});
    squares.AddPolygon({CPoint(5, 5), CPoint(15, 5), CPoint(15, 15), CPoint(5, 15)});
    // The polygons are closed explicitly, as an open shape is not filled unless SetFillUnclosed
    // asks for it.
    squares.SetClosed(true);
    struct Case { int mode; std::uint32_t centre; };
    // From the centre outwards two edges are crossed. Mode 1 counts crossings, and 2 is even, so
    // the centre is outside; mode 2 adds up directions, and 1 + 1 is not zero, so it is filled.
    // Pixel (2, 2) lies between the squares and is filled in both modes.
    for (const Case c : {Case{1, 0u}, Case{2, 0xFFFF0000u}}) {
        CPtr<BitmapRenderTarget> t = Target(20, 20);
        t->SetPolygonFillMode(c.mode);
        t->DrawPolyPolygon(squares, SolidBrush(kRenderTargetRed), nullptr);
        EXPECT_EQ(t->GetDevicePixel(10, 10), c.centre) << c.mode;
        EXPECT_EQ(t->GetDevicePixel(2, 2), 0xFFFF0000u);
    }
}

// A world x goes through the latest push first, then the earlier one, then the view: 0 becomes (0
// + 500) x 2 x 0.01 = 10, and 500 becomes 20. The square therefore fills columns 10 to 19. In the
// other order the shift would not be doubled and the square would start at column 5.
TEST(RenderTargetTransforms, WorldPushesComposeAndInvert)
{
    CPtr<BitmapRenderTarget> t = Target(40, 40);
    t->SetViewTransform(O2DLtGeneral(0.01, 0, 0, 0, 0.01, 0));   // 100 world units a pixel
    t->PushWorldTransform(O2DLtGeneral(2, 0, 0, 0, 2, 0));
    t->PushWorldTransform(O2DLtGeneral(1, 0, 500, 0, 1, 0));     // applies first: move, then double
    t->DrawRectangle(CRect(0, 0, 500, 500), SolidBrush(kRenderTargetRed), nullptr);
    EXPECT_EQ(t->GetDevicePixel(10, 5), 0xFFFF0000u);
    EXPECT_EQ(t->GetDevicePixel(9, 5), 0u);
    EXPECT_EQ(t->GetDevicePixel(20, 5), 0u);
    // Device x is 0.02 x world + 10, so the inverse is world = 50 x device - 500, which gives the
    // two values below.
    const O2DLtGeneral back = t->GetDeviceToWorldTransform();
    EXPECT_NEAR(back.GetM11(), 50.0, 1e-9);
    EXPECT_NEAR(back.GetM13(), -500.0, 1e-9);
    t->PopWorldTransform();
    t->PopWorldTransform();
    EXPECT_TRUE(t->GetWorldToDeviceTransform() == t->GetViewTransform());
    // With the view alone, 40 pixels are 4000 world units. A rectangle from 3900 still overlaps
    // the target's corner, while one that starts at 4100 lies beyond its right edge.
    EXPECT_TRUE(t->IsVisible(CRect(3900, 3900, 5000, 5000)));
    EXPECT_FALSE(t->IsVisible(CRect(4100, 0, 5000, 100)));
}

// Inside the group the opaque blue covers the red before the opacity of 128 is applied, which
// leaves 0x80000080. Fading each rectangle on its own would let about 64 of red through the blue.
TEST(RenderTargetGroups, ClippedGroupWithOpacity)
{
    CPtr<BitmapRenderTarget> t = Target(20, 20);
    t->PushClipRect(CRect(0, 0, 10, 20));
    EXPECT_EQ(t->GetDeviceClipRect(), CRect(0, 0, 10, 20));
    RenderTargetTransparencyGroupOptions options;
    options.opacity = 128;
    t->PushTransparencyGroup(nullptr, CRect(), options);
    t->DrawRectangle(CRect(0, 0, 20, 20), SolidBrush(kRenderTargetRed), nullptr);
    t->DrawRectangle(CRect(0, 0, 20, 20), SolidBrush(kRenderTargetBlue), nullptr);
    t->PopTransparencyGroup();
    t->PopClipArea();
    ExpectNear(t->GetDevicePixel(5, 5), 0x80000080u);   // the group fades as a whole: no red shows
    // Pixel 15 is inside both rectangles but right of the clip, which ends at x = 10 and also
    // bounds what the group puts down.
    EXPECT_EQ(t->GetDevicePixel(15, 5), 0u);
    EXPECT_EQ(t->GetDeviceClipRect(), CRect(0, 0, 20, 20));
}

// Paints each mode over an opaque backdrop in two ways, as a group's blend mode and as a brush's,
// and expects the same pixel from both.
TEST(RenderTargetGroups, BlendModesMixWithTheBackdrop)
{
    const COLORREF backdrop = RGB(200, 100, 50);
    const COLORREF paint = RGB(128, 128, 255);
    struct Case { int mode; COLORREF expected; };
    // Worked for red, with 200 below and 128 above: multiply is 200 x 128 / 255 = 100, screen is
    // 200 + 128 - 100 = 228, difference is 72 and exclusion is 200 + 128 - 2 x 100.4 = 127.
    // BlendModeCount is one past the last mode and is expected to paint like Normal.
    const Case cases[] = {
        {Fill::Normal, RGB(128, 128, 255)},   {Fill::Multiply, RGB(100, 50, 50)},
        {Fill::Screen, RGB(228, 178, 255)},   {Fill::Darken, RGB(128, 100, 50)},
        {Fill::Lighten, RGB(200, 128, 255)},  {Fill::Difference, RGB(72, 28, 205)},
        {Fill::Exclusion, RGB(127, 128, 205)}, {Fill::BlendModeCount, RGB(128, 128, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CPtr<BitmapRenderTarget> t = Target(4, 4);
        t->DrawRectangle(CRect(0, 0, 4, 4), SolidBrush(backdrop), nullptr);
        RenderTargetTransparencyGroupOptions options;
        options.blend = c.mode;
        t->PushTransparencyGroup(nullptr, CRect(), options);
        t->DrawRectangle(CRect(0, 0, 4, 4), SolidBrush(paint), nullptr);
        t->PopTransparencyGroup();
        const COLORREF e = c.expected;
        // Red moves from the low byte of the COLORREF to bits 16 to 23 of the pixel, and blue goes
        // the other way. The alpha is full because the backdrop is opaque.
        ExpectNear(t->GetDevicePixel(2, 2), 0xFF000000u | (GetRValue(e) << 16) | (GetGValue(e) << 8) | GetBValue(e));
        // The brush's own blend mode gives the same mix.
        CPtr<BitmapRenderTarget> u = Target(4, 4);
        u->DrawRectangle(CRect(0, 0, 4, 4), SolidBrush(backdrop), nullptr);
        u->DrawRectangle(CRect(0, 0, 4, 4), Blended(paint, c.mode), nullptr);
        EXPECT_EQ(u->GetDevicePixel(2, 2), t->GetDevicePixel(2, 2));
    }
}

// Erase reaches the red that was drawn before the push and takes it away, alpha included. With
// apply false, popping drops what was done since the push and the red stays as it was.
TEST(RenderTargetGroups, EraseActsInsideTheBlendBackground)
{
    for (const bool apply : {true, false}) {
        SCOPED_TRACE(apply);
        CPtr<BitmapRenderTarget> t = Target(10, 10);
        t->DrawRectangle(CRect(0, 0, 10, 10), SolidBrush(kRenderTargetRed), nullptr);
        // The rectangle's bottom is exclusive, so row 9 is outside. Both drawings below extend to
        // 10 and would change that row if the background did not hold them back.
        t->PushBlendBackground(CRect(0, 0, 10, 9));
        t->DrawRectangle(CRect(0, 0, 5, 10), Blended(kRenderTargetBlue, Fill::Erase), nullptr);
        t->DrawRectangle(CRect(0, 7, 10, 10), Blended(kRenderTargetBlue, Fill::Multiply), nullptr);
        t->PopBlendBackground(apply);
        EXPECT_EQ(t->GetDevicePixel(2, 2), apply ? 0u : 0xFFFF0000u);
        EXPECT_EQ(t->GetDevicePixel(7, 2), 0xFFFF0000u);
        EXPECT_EQ(t->GetDevicePixel(7, 8), apply ? 0xFF000000u : 0xFFFF0000u);   // red times blue is black
        EXPECT_EQ(t->GetDevicePixel(2, 9), 0xFFFF0000u);   // below the background's rectangle: untouched
        EXPECT_EQ(t->GetDevicePixel(7, 9), 0xFFFF0000u);
    }
}

// The two half-transparent rectangles overlap in columns 3 to 6. Without knockout, red over blue
// has alpha 128 + 128 x 127 / 255 = 192 and 64 of blue left, hence 0xC0800040. With knockout the
// red replaces the blue, and its own 0x80800000 remains.
TEST(RenderTargetGroups, KnockoutGroupLetsTheLastDrawingReplace)
{
    auto draw = [](bool knockout) {
        CPtr<BitmapRenderTarget> t = Target(10, 10);
        RenderTargetTransparencyGroupOptions options;
        options.knockout = knockout;
        t->PushTransparencyGroup(nullptr, CRect(), options);
        t->DrawRectangle(CRect(0, 0, 7, 10), SolidBrush(kRenderTargetBlue, 128), nullptr);
        t->DrawRectangle(CRect(3, 0, 10, 10), SolidBrush(kRenderTargetRed, 128), nullptr);
        t->PopTransparencyGroup();
        return t;
    };
    const CPtr<BitmapRenderTarget> plain = draw(false);
    const CPtr<BitmapRenderTarget> knockout = draw(true);
    ExpectNear(plain->GetDevicePixel(5, 5), 0xC0800040u);     // red over blue
    ExpectNear(knockout->GetDevicePixel(5, 5), 0x80800000u);  // red alone
    // Column 1 is under the blue rectangle alone, so knockout has nothing to replace and must
    // change nothing.
    EXPECT_EQ(knockout->GetDevicePixel(1, 5), plain->GetDevicePixel(1, 5));
}

// An isolated group starts out transparent, so the multiply brush paints its plain 100 (0x64),
// which then covers the grey. In a non-isolated group the brush sees the grey 200 below and gives
// 78 (0x4E).
TEST(RenderTargetGroups, NonIsolatedGroupBlendsWithWhatLiesBelow)
{
    auto draw = [](bool isolated) {
        CPtr<BitmapRenderTarget> t = Target(4, 4);
        t->DrawRectangle(CRect(0, 0, 4, 4), SolidBrush(RGB(200, 200, 200)), nullptr);
        RenderTargetTransparencyGroupOptions options;
        options.isolated = isolated;
        t->PushTransparencyGroup(nullptr, CRect(), options);
        t->DrawRectangle(CRect(0, 0, 4, 4), Blended(RGB(100, 100, 100), Fill::Multiply), nullptr);
        t->PopTransparencyGroup();
        return t->GetDevicePixel(1, 1);
    };
    ExpectNear(draw(true), 0xFF646464u);    // alone in the group, multiply has nothing to act on
    ExpectNear(draw(false), 0xFF4E4E4Eu);   // 200 x 100 / 255
}

TEST(RenderTargetGroups, MaskBitmapGivesTheGroupsOpacity)
{
    // Grey8 has one byte a pixel, so the index into a row is the column itself.
    CPtr<CLtBitmap> mask = CLtBitmap::Create(CSize(10, 10), SupportedFormat::Grey8);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            mask->GetRowData(y)[x] = x < 5 ? 255 : 64;
    CPtr<BitmapRenderTarget> t = Target(10, 10);
    t->PushTransparencyGroup(mask.get(), CRect(), RenderTargetTransparencyGroupOptions());
    t->DrawRectangle(CRect(0, 0, 10, 10), SolidBrush(kRenderTargetRed), nullptr);
    t->PopTransparencyGroup();
    EXPECT_EQ(t->GetDevicePixel(2, 2), 0xFFFF0000u);
    // Opaque red under a mask value of 64 keeps 64 / 255 of its opacity. On the premultiplied
    // surface alpha and red both come to 0x40.
    ExpectNear(t->GetDevicePixel(7, 2), 0x40400000u);
}

TEST(RenderTargetClip, FeatheredClipFadesAcrossItsEdge)
{
    CPtr<BitmapRenderTarget> t = Target(40, 10);
    RenderTargetClipAreaOptions options;
    options.feather = 9.0;
    // The left, top and bottom edges are 50 pixels outside the target, so the right edge at x = 20
    // is the one whose fade can be seen. Row 5 then shows a plain fall from opaque to clear.
    t->PushClipArea(RectCurves(CRect(-50, -50, 20, 60)), options);
    t->DrawRectangle(CRect(0, 0, 40, 10), SolidBrush(kRenderTargetRed), nullptr);
    t->PopClipArea();
    EXPECT_EQ(Split(t->GetDevicePixel(2, 5)).a, 255);
    // On the clip's edge the fade is about half-way. The wide tolerance leaves the exact shape of
    // the fall open; the loop below checks that it never rises again.
    EXPECT_NEAR(Split(t->GetDevicePixel(20, 5)).a, 128, 20);
    EXPECT_EQ(Split(t->GetDevicePixel(38, 5)).a, 0);
    // Starts above the highest alpha so that the first column passes whatever it holds.
    int last = 256;
    for (int x = 0; x < 40; ++x) {
        const int a = Split(t->GetDevicePixel(x, 5)).a;
        EXPECT_LE(a, last) << x;
        last = a;
    }
}

TEST(RenderTargetClip, UnbalancedPopsAreReportedAndIgnored)
{
    CPtr<BitmapRenderTarget> t = Target(8, 8);
    // The test compares a difference, because the count may already hold failures reported before
    // it started.
    const long before = OCAssertFailureCount();
    t->PopClipArea();
    t->PopTransparencyGroup();
    t->PushSimpleGroup();
    t->PopLayer();   // not what was pushed: the group stays open
    t->PopSimpleGroup();
    t->PopWorldTransform();
    // The four are the clip and the transparency group popped with nothing pushed, PopLayer on a
    // simple group, and the world transform. PopSimpleGroup matches the open group and adds none.
    EXPECT_EQ(OCAssertFailureCount() - before, 4);
    // A plain drawing must still reach the surface after the mismatched pops, so they may not
    // leave a clip or a group behind.
    t->DrawRectangle(CRect(0, 0, 8, 8), SolidBrush(kRenderTargetRed), nullptr);
    EXPECT_EQ(t->GetDevicePixel(4, 4), 0xFFFF0000u);
}

TEST(RenderTargetAbort, AnAbortedTargetDrawsNothing)
{
    CPtr<BitmapRenderTarget> t = Target(8, 8);
    // The context is given the target's own abort flag, so setting it through the context stops
    // the target, and a clone of the context sees it as well.
    CPtr<RenderTargetContext> context = MakePtr<RenderTargetContext>(CPtr<IRenderTarget>(t.get()), t->GetAbortFlag());
    EXPECT_FALSE(context->IsAborting());
    context->GetAbortFlag()->Set();
    EXPECT_TRUE(t->IsAborting());
    EXPECT_TRUE(context->Clone()->IsAborting());
    t->DrawRectangle(CRect(0, 0, 8, 8), SolidBrush(kRenderTargetRed), nullptr);
    // The pixel stays as the target was created: the drawing is dropped without an error.
    EXPECT_EQ(t->GetDevicePixel(4, 4), 0u);
}

TEST(RenderTargetBitmap, PicturesAreStretchedOntoTheirRectangle)
{
    CPtr<CLtBitmap> picture = CLtBitmap::Create(CSize(2, 1), SupportedFormat::BGRA32);
    // Bytes go blue, green, red, alpha, with the colour not premultiplied: blue 255 at alpha 128
    // arrives on the surface as 0x80000080.
    const std::uint8_t pixels[8] = {0, 0, 255, 255, 255, 0, 0, 128};   // red, translucent blue
    std::memcpy(picture->GetRowData(0), pixels, 8);
    CPtr<BitmapRenderTarget> t = Target(20, 10);
    t->DrawBitmap(picture.get(), CRect(0, 0, 20, 10), nullptr, nullptr, 0);
    // The two source pixels meet at x = 10, so both samples are taken well away from there.
    EXPECT_EQ(t->GetDevicePixel(3, 5), 0xFFFF0000u);
    ExpectNear(t->GetDevicePixel(15, 5), 0x80000080u);
}

TEST(RenderTargetBitmap, APictureShrunkFarIsAveragedNotSampled)
{
    // Black and white stripes one pixel wide, shown 30 pixels wide: each device pixel covers eight or nine
    // stripes and shows their mean, at the quality pictures draw with on the screen and in an export.
    CPtr<CLtBitmap> picture = CLtBitmap::Create(CSize(256, 256), SupportedFormat::BGRA32);
    for (int y = 0; y < 256; ++y) {
        std::uint8_t* row = picture->GetRowData(y);
        for (int x = 0; x < 256; ++x) {
            const std::uint8_t v = (x % 2) ? 255 : 0;
            row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = v;
            row[4 * x + 3] = 255;
        }
    }
    for (const int quality : {1, 2}) {
        SCOPED_TRACE(quality);
        CPtr<BitmapRenderTarget> t = Target(30, 30);
        t->DrawBitmap(picture.get(), CRect(0, 0, 30, 30), nullptr, nullptr, quality);
        // Eight stripes average 127.5 and nine average 113 or 142, all well within 40 of 128,
        // while picking single source pixels would give 0 or 255. The outermost columns are left
        // out because they border on the end of the picture.
        for (int x = 1; x < 29; ++x) {
            const int red = int((t->GetDevicePixel(x, 16) >> 16) & 0xFF);
            EXPECT_NEAR(red, 128, 40) << "column " << x;
        }
    }
}

TEST(RenderTargetVector, SameDrawingMakesPdfAndSvg)
{
    CPtr<BitmapRenderTarget> pixels = Target(16, 16);
    DrawScene(*pixels);
    // The bitmap is compared as a picture. The PDF and SVG made from the same scene are checked
    // for their structure instead.
    ExpectMatchesGolden(*pixels->GetBitmap(), QStringLiteral("gdi/scene.png"), 2);

    CPtr<VectorRenderTarget> pdf = VectorRenderTarget::CreateInMemory(VectorRenderTarget::Pdf, CSize(16, 16));
    ASSERT_TRUE(pdf);
    DrawScene(*pdf);
    ASSERT_TRUE(pdf->Finish());
    EXPECT_TRUE(pdf->GetData().startsWith("%PDF-"));
    EXPECT_TRUE(pdf->GetData().trimmed().endsWith("%%EOF"));
    pdf->DrawRectangle(CRect(0, 0, 5, 5), SolidBrush(kRenderTargetRed), nullptr);   // after finishing: harmless

    CPtr<VectorRenderTarget> svg = VectorRenderTarget::CreateInMemory(VectorRenderTarget::Svg, CSize(16, 16));
    ASSERT_TRUE(svg);
    DrawScene(*svg);
    ASSERT_TRUE(svg->Finish());
    QXmlStreamReader xml(svg->GetData());
    QString root;
    // Reads on to the end even after the root is found, since an error further down is noticed
    // only when the reader gets there.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && root.isEmpty())
            root = xml.name().toString();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(root, QStringLiteral("svg"));
    // Either spelling of pure red will do; what matters is that the scene's fill colour reached
    // the file.
    EXPECT_TRUE(svg->GetData().contains("rgb(100%,0%,0%)") || svg->GetData().contains("#ff0000"));
}

// Two scenes with one ShowPage between them make two pages, as Finish closes the last. Nothing may
// appear at the path before Finish.
TEST(RenderTargetVector, FileIsWrittenOnlyWhenFinished)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    CPtr<VectorRenderTarget> pdf = VectorRenderTarget::CreateFile(VectorRenderTarget::Pdf, path, CSize(100, 50));
    ASSERT_TRUE(pdf);
    DrawScene(*pdf);
    pdf->ShowPage();
    DrawScene(*pdf);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(pdf->Finish());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // The character after the name is part of the search, so that the page tree's "/Type /Pages"
    // is not counted as a page.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 2);
    // An empty size is refused at creation with a null pointer, whereas a path that cannot be
    // written still gives a target and is reported when Finish returns false.
    EXPECT_FALSE(VectorRenderTarget::CreateFile(VectorRenderTarget::Svg, path, CSize(0, 10)));
    CPtr<VectorRenderTarget> unwritable =
        VectorRenderTarget::CreateFile(VectorRenderTarget::Svg, QStringLiteral("/nonexistent/dir/x.svg"), CSize(10, 10));
    ASSERT_TRUE(unwritable);
    EXPECT_FALSE(unwritable->Finish());
}

TEST(RenderTargetGolden, EveryBlendModeOverAGradient)
{
    // One 16 x 16 tile per mode: a horizontal ramp below, a vertical ramp of another colour blended over it.
    const int modes = Fill::BlendModeCount - 1;
    CPtr<BitmapRenderTarget> t = Target(16 * modes, 16);
    cairo_pattern_t* below = cairo_pattern_create_linear(0, 0, 16, 0);
    cairo_pattern_add_color_stop_rgb(below, 0, 0.9, 0.2, 0.1);
    cairo_pattern_add_color_stop_rgb(below, 1, 0.1, 0.5, 0.9);
    cairo_pattern_t* above = cairo_pattern_create_linear(0, 0, 0, 16);
    // The upper ramp also goes from opaque to half transparent, so each tile shows its mode both
    // at full strength and mixed with the backdrop.
    cairo_pattern_add_color_stop_rgba(above, 0, 0.2, 0.8, 0.3, 1.0);
    cairo_pattern_add_color_stop_rgba(above, 1, 0.9, 0.9, 0.1, 0.5);
    for (int mode = 1; mode <= modes; ++mode) {
        // Moves the tile rather than the ramps: both are given over 0 to 16, the tile's own
        // coordinates. Mode 3, for example, lands at x = 32 to 48.
        t->PushWorldTransform(O2DLtGeneral(1, 0, 16 * (mode - 1), 0, 1, 0));
        t->DrawRectangle(CRect(0, 0, 16, 16), MakePtr<CGDIBrush>(below), nullptr);
        // Two units smaller on each side, which leaves a border of bare backdrop to compare with.
        t->DrawRectangle(CRect(2, 2, 14, 14), MakePtr<CGDIBrush>(above, mode), nullptr);
        t->PopWorldTransform();
    }
    // The patterns are shared by the brushes of every tile, so the test's own references are given
    // up only after the last one is drawn.
    cairo_pattern_destroy(below);
    cairo_pattern_destroy(above);
    ExpectMatchesGolden(*t->GetBitmap(), QStringLiteral("gdi/blend-modes.png"), 2);
}

TEST(RenderTargetAttributes, FillsTransparenciesAndLineStylesPaint)
{
    const CFillSolid red(kRenderTargetRed, QString());
    const CTransparencyFlat half(128);
    CLineStyleSolid line(4.0);
    const CPtr<CGDIBrush> brush = MakePtr<CGDIBrush>(&red, &half);
    const CPtr<CGDIPen> pen = MakePtr<CGDIPen>(nullptr, nullptr, &line);
    EXPECT_TRUE(pen->IsNull());   // a line style with no fill draws nothing
    const CFillSolid blue(kRenderTargetBlue, QString());
    const CPtr<CGDIPen> bluePen = MakePtr<CGDIPen>(&blue, nullptr, &line);
    CPtr<BitmapRenderTarget> t = Target(20, 20);
    t->DrawRectangle(CRect(4, 4, 16, 16), brush, bluePen);
    ExpectNear(t->GetDevicePixel(10, 10), 0x80800000u);
    EXPECT_EQ(t->GetDevicePixel(2, 10), 0xFF0000FFu);
    EXPECT_EQ(t->GetDevicePixel(5, 10), 0xFF0000FFu);   // inside the fill: the line is on top, opaque
    ExpectNear(t->GetDevicePixel(6, 10), 0x80800000u);
    EXPECT_EQ(t->GetDevicePixel(1, 10), 0u);
}

TEST(RenderTargetAttributes, LineBehindTheFillIsCoveredByIt)
{
    const CFillSolid red(kRenderTargetRed, QString());
    const CFillSolid blue(kRenderTargetBlue, QString());
    CLineStyleSolid line(4.0);
    // Turns the order of painting round. The line still covers 2 to 6, but the fill starts at 4
    // and hides its inner half, so blue is left in columns 2 and 3.
    line.SetBehindFill(true);
    CPtr<BitmapRenderTarget> t = Target(20, 20);
    t->DrawRectangle(CRect(4, 4, 16, 16), MakePtr<CGDIBrush>(&red, nullptr),
                     MakePtr<CGDIPen>(&blue, nullptr, &line));
    EXPECT_EQ(t->GetDevicePixel(5, 10), 0xFFFF0000u);   // the inner half of the line is under the fill
    EXPECT_EQ(t->GetDevicePixel(3, 10), 0xFF0000FFu);
}

TEST(RenderTargetAttributes, EdgeOfABrushUsesTheBrushPaint)
{
    const CFillSolid red(kRenderTargetRed, QString());
    CLineStyleSolid edge(4.0);
    CPtr<BitmapRenderTarget> t = Target(20, 20);
    // No pen is passed: the line comes from the brush's own edge style and takes the brush's red.
    // Pixel 3 is outside the fill, so its colour can come from the edge alone.
    t->DrawRectangle(CRect(4, 4, 16, 16), MakePtr<CGDIBrush>(&red, nullptr, &edge), nullptr);
    EXPECT_EQ(t->GetDevicePixel(3, 10), 0xFFFF0000u);   // outside the fill, on the edge band
    EXPECT_EQ(t->GetDevicePixel(1, 10), 0u);
}

// A closed square and an open hook in one shape, in world units of 1/100 pixel: the fill takes the square only,
// the line both, whichever is drawn first.
TEST(RenderTargetAttributes, OpenPartsAreLinedButNotFilledEitherSideOfTheFill)
{
    O2DCurve square;
    // In pixels the square runs from 2 to 8, and the hook goes from (10, 2) right to (18, 2) and
    // down to (18, 18).
    square.AddRect(CRect(200, 200, 800, 800));
    O2DCurve hook;
    hook.StartCurve(CPoint(1000, 200));
    hook.AddLine(CPoint(1800, 200));
    hook.AddLine(CPoint(1800, 1800));
    O2DPolyCurve curves;
    curves.Add(square);
    curves.Add(hook);
    const CFillSolid red(kRenderTargetRed, QString());
    const CFillSolid blue(kRenderTargetBlue, QString());
    for (const bool behind : {false, true}) {
        SCOPED_TRACE(behind);
        // 200 world units are 2 pixels under the view set below, so the line covers columns 1 and
        // 2 at the square's left edge and 17 and 18 along the hook.
        CLineStyleSolid line(200.0);
        line.SetBehindFill(behind);
        CPtr<BitmapRenderTarget> t = Target(20, 20);
        t->SetViewTransform(O2DLtGeneral(0.01, 0, 0, 0, 0.01, 0));
        t->DrawPolyCurve(curves, MakePtr<CGDIBrush>(&red, nullptr),
                         MakePtr<CGDIPen>(&blue, nullptr, &line));
        EXPECT_EQ(t->GetDevicePixel(5, 5), 0xFFFF0000u);
        EXPECT_EQ(t->GetDevicePixel(1, 5), 0xFF0000FFu);    // two pixels wide across the square's edge
        EXPECT_EQ(t->GetDevicePixel(18, 10), 0xFF0000FFu);  // along the hook
        EXPECT_EQ(t->GetDevicePixel(15, 5), 0u);            // the hook is not closed into a triangle
        // Closing the hook would draw a slanted side that is at about x = 15 in row 12. Pixels
        // (15, 5) and (16, 12) would then be inside the triangle and turn red.
        EXPECT_EQ(t->GetDevicePixel(16, 12), 0u);
    }
}

// Within a knockout group a drawing first clears under its line and fill, then paints them: both passes of
// every paint need the shape's path.
TEST(RenderTargetAttributes, KnockoutGroupPaintsTheFillAndTheLineOfAStyledShape)
{
    const CFillSolid red(kRenderTargetRed, QString());
    const CFillSolid blue(kRenderTargetBlue, QString());
    for (const bool behind : {false, true}) {
        SCOPED_TRACE(behind);
        CLineStyleSolid line(4.0);
        line.SetBehindFill(behind);
        CPtr<BitmapRenderTarget> t = Target(20, 20);
        RenderTargetTransparencyGroupOptions options;
        options.knockout = true;
        t->PushTransparencyGroup(nullptr, CRect(), options);
        t->DrawRectangle(CRect(4, 4, 16, 16), MakePtr<CGDIBrush>(&red, nullptr),
                         MakePtr<CGDIPen>(&blue, nullptr, &line));
        t->PopTransparencyGroup();
        EXPECT_EQ(t->GetDevicePixel(10, 10), 0xFFFF0000u);
        EXPECT_EQ(t->GetDevicePixel(3, 10), 0xFF0000FFu);
        // Column 5 belongs to both the line, from 2 to 6, and the fill, from 4 on. The shape
        // counts as one drawing, so its own order decides here, and the parts where they do not
        // overlap must both survive.
        EXPECT_EQ(t->GetDevicePixel(5, 10), behind ? 0xFFFF0000u : 0xFF0000FFu);
    }
}

TEST(RenderTargetClip, ClipRectangleFollowsEveryPushAndPop)
{
    CPtr<BitmapRenderTarget> t = Target(20, 20);
    EXPECT_EQ(t->GetDeviceClipRect(), CRect(0, 0, 20, 20));
    t->PushClipArea(RectCurves(CRect(5, 5, 10, 10)), RenderTargetClipAreaOptions());
    EXPECT_EQ(t->GetDeviceClipRect(), CRect(5, 5, 10, 10));
    EXPECT_FALSE(t->IsVisible(CRect(12, 12, 15, 15)));
    t->PushClipArea(RectCurves(CRect(8, 0, 20, 20)), RenderTargetClipAreaOptions());
    // The clip is the overlap of both areas: x from 8 to 10 and y from 5 to 10. Popping gives back
    // the earlier rectangle, not the whole target.
    EXPECT_EQ(t->GetDeviceClipRect(), CRect(8, 5, 10, 10));
    t->PopClipArea();
    EXPECT_EQ(t->GetDeviceClipRect(), CRect(5, 5, 10, 10));
    t->PushBlendBackground(CRect(6, 6, 8, 8));
    // A blend background narrows the clip rectangle too, and popping it restores the clip even
    // when its content is thrown away.
    EXPECT_EQ(t->GetDeviceClipRect(), CRect(6, 6, 8, 8));
    t->PopBlendBackground(false);
    EXPECT_EQ(t->GetDeviceClipRect(), CRect(5, 5, 10, 10));
    t->PopClipArea();
    EXPECT_EQ(t->GetDeviceClipRect(), CRect(0, 0, 20, 20));
    EXPECT_TRUE(t->IsVisible(CRect(12, 12, 15, 15)));
}

TEST(RenderTargetThreads, TargetsOnTwoThreadsShareBitmapsAndBrushes)
{
    CPtr<CLtBitmap> picture = CLtBitmap::Create(CSize(8, 8), SupportedFormat::BGRA32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x)
            picture->GetRowData(y)[x] = static_cast<std::uint8_t>(x * 8 + y);
    const CFillSolid green(RGB(0, 200, 0), QString());
    const CTransparencyFlat half(128);
    const CPtr<CGDIBrush> brush = MakePtr<CGDIBrush>(&green, &half);
    auto draw = [&] {
        // Each thread draws on a target of its own; the picture and the brush are what they share.
        CPtr<BitmapRenderTarget> t = BitmapRenderTarget::Create(CSize(32, 32));
        for (int i = 0; i < 50; ++i) {
            t->DrawBitmap(picture.get(), CRect(0, 0, 32, 32), nullptr, nullptr, 1);
            // The rectangle moves through sixteen positions and stays inside the target, its right
            // edge reaching 31 at most.
            t->DrawRectangle(CRect(i % 16, 0, 16 + i % 16, 32), brush, nullptr);
        }
        return t->GetBitmap();
    };
    // Each thread writes one of these pointers, and they are read after both joins, so they need
    // no lock.
    CPtr<CLtBitmap> first, second;
    std::thread a([&] { first = draw(); });
    std::thread b([&] { second = draw(); });
    a.join();
    b.join();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(*first == *second);
}

// Taking the drawing again after more drawing: a copy still held keeps what it showed, one let go is refilled
// with what the target shows now, and nothing its last taker set on it carries over.
TEST(RenderTargetBitmap, HeldCopiesKeepTheirPixelsAndReleasedOnesAreRefilled)
{
    const CPtr<BitmapRenderTarget> t = Target(8, 8);
    t->Clear(kRenderTargetRed, 255);
    // Holding this copy is what forces the next GetBitmap to return a different bitmap, because
    // the red pixels have to outlast the second Clear.
    const CPtr<CLtBitmap> held = t->GetBitmap();
    ASSERT_TRUE(held);
    t->Clear(kRenderTargetBlue, 128);
    CPtr<CLtBitmap> second = t->GetBitmap();
    ASSERT_TRUE(second);
    EXPECT_NE(held.get(), second.get());
    EXPECT_EQ(held->GetPixelARGB(3, 3), 0xFFFF0000u);
    ExpectNear(second->GetPixelARGB(3, 3), 0x800000FFu);

    second->SetDpi(300, 300);
    second->SetTransparent(false);
    ASSERT_TRUE(second->GetSurface());   // a drawing copy of the blue, which must not outlive the refill
    // Lets the copy go, after which the target may use it again. The settings above are there to
    // be noticed if they come back with the third bitmap.
    second = nullptr;
    // Green is the middle byte in a COLORREF and in a pixel alike, so the value reads the same in
    // both orders.
    t->Clear(0x00FF00, 255);
    const CPtr<CLtBitmap> third = t->GetBitmap();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->GetPixelARGB(0, 0), 0xFF00FF00u);
    EXPECT_EQ(third->GetPixelARGB(7, 7), 0xFF00FF00u);
    // Looks at the drawing copy as well as the bitmap's own pixels: a blue one left from the
    // second bitmap would show here though GetPixelARGB is right.
    const OrvexGDI::detail::CairoSurface drawn = third->GetSurface();
    ASSERT_TRUE(drawn);
    std::uint32_t drawnPixel = 0;
    std::memcpy(&drawnPixel, cairo_image_surface_get_data(drawn.get()), 4);
    EXPECT_EQ(drawnPixel, 0xFF00FF00u);
    EXPECT_EQ(third->GetXDpi(), 0.0);
    EXPECT_TRUE(third->IsTransparent());
    EXPECT_EQ(held->GetPixelARGB(3, 3), 0xFFFF0000u);
}
