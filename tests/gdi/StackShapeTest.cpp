// A shape with a fill and a line drawn on a render-context stack and through a render target: the same picture,
// a line behind the fill included.
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

using namespace OrvexGDI;

namespace {

// Draws one square by two routes, with brush and pen pushed on a CBitmapRC and with both passed to
// a BitmapRenderTarget, and compares the pixels. Both routes map the same world rectangle onto the
// bitmap, so shapes are given in world units and results read in pixels. The rows of kShapes vary
// the outline, the filling of open curves and the order of line and fill. The second test uses the
// stack alone and checks single pixels.
constexpr int kStackShapeSide = 32;
constexpr int kUnit = 100;   // world units a pixel
constexpr std::uint32_t kYellow = 0xFFFFFF00u;
constexpr std::uint32_t kStackShapeBlack = 0xFF000000u;

// A square from 8 to 24 pixels, closed or left open along its left side.
O2DPolyCurve Square(bool closed)
{
    O2DCurve curve;
    curve.StartCurve(CPoint(8 * kUnit, 8 * kUnit));
    curve.AddLine(CPoint(24 * kUnit, 8 * kUnit));
    curve.AddLine(CPoint(24 * kUnit, 24 * kUnit));
    curve.AddLine(CPoint(8 * kUnit, 24 * kUnit));
    // Closing joins the last point to the first, which gives the left side its line.
    if (closed)
        curve.AddClose();
    O2DPolyCurve curves;
    curves.Add(curve);
    return curves;
}

struct Shape {
    const char* name;
    bool closed;
    // Asks for an open curve to be filled as if its ends were joined.
    bool fillUnclosed;
    bool behind;   // the line lies behind the fill
};

// Yellow fill, black line four pixels wide.
CPtr<CGDIPen> Line(bool behind)
{
    const CFillSolid black(RGB(0, 0, 0), QString());
    // The width is in world units: 4 * 100 = 400 units, or four pixels.
    CLineStyleSolid style(4 * kUnit);
    style.SetBehindFill(behind);
    return MakePtr<CGDIPen>(&black, nullptr, &style);
}

CPtr<CGDIBrush> Fill()
{
    const CFillSolid yellow(RGB(255, 255, 0), QString());
    return MakePtr<CGDIBrush>(&yellow, nullptr);
}

// 32 * 100 = 3200 units a side, shown on 32 pixels.
const CRect kWorld(0, 0, kStackShapeSide * kUnit, kStackShapeSide * kUnit);

CPtr<CLtBitmap> OnStack(const Shape& shape)
{
    CBitmapRC rc;
    // The world rectangle given here sets the mapping; a failure gives null, which the tests
    // assert against.
    if (!rc.Create(CSize(kStackShapeSide, kStackShapeSide), 32, kWorld))
        return nullptr;
    rc.PushBrush(Fill());
    rc.PushPen(Line(shape.behind));
    rc.SetFillUnclosed(shape.fillUnclosed);
    rc.DrawPolyCurve(Square(shape.closed));
    rc.PopPen();
    rc.PopBrush();
    // The context ends with this function, so the bitmap is detached to outlive it.
    return rc.DetachLtBitmap();
}

CPtr<CLtBitmap> ThroughTarget(const Shape& shape)
{
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kStackShapeSide, kStackShapeSide));
    if (!target)
        return nullptr;
    // Gives the target the mapping that Create sets up on the stack; without it the square's
    // coordinates would lie far outside the 32 pixels.
    target->SetViewTransform(O2DLtGeneral(target->GetDeviceClipRect(), kWorld));
    target->SetFillUnclosed(shape.fillUnclosed);
    // The temporary brush and pen last until this statement ends, so their raw pointers serve for
    // this call only.
    target->DrawPolyCurve(Square(shape.closed), Fill().get(), Line(shape.behind).get());
    return target->GetBitmap();
}

const Shape kShapes[] = {
    {"closed", true, false, false},
    {"closed, line behind", true, false, true},
    {"open, not filled", false, false, false},
    {"open, filled as if closed", false, true, false},
    {"open, filled, line behind", false, true, true},
};

} // namespace

TEST(StackShapeTest, TheStackDrawsAFilledAndOutlinedShapeAsTheTargetDoes)
{
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const CPtr<CLtBitmap> stack = OnStack(shape);
        const CPtr<CLtBitmap> target = ThroughTarget(shape);
        ASSERT_TRUE(stack && target);
        int worst = 0;
        for (int y = 0; y < kStackShapeSide; ++y) {
            for (int x = 0; x < kStackShapeSide; ++x) {
                const std::uint32_t a = stack->GetPixelARGB(x, y), b = target->GetPixelARGB(x, y);
                // The shifts 0, 8, 16 and 24 visit all four channels, so a difference in alpha
                // counts like one in colour.
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
            }
        }
        // One level of rounding may differ: 0xFF against 0xFE passes, 0xFF against 0xFD does not.
        EXPECT_LE(worst, 1);
    }
}

TEST(StackShapeTest, ALineBehindTheFillShowsOnlyOutsideIt)
{
    for (const Shape& shape : kShapes) {
        // Leaves the two closed rows, which differ only in whether the line lies behind.
        if (!shape.closed || shape.fillUnclosed)
            continue;
        SCOPED_TRACE(shape.name);
        const CPtr<CLtBitmap> stack = OnStack(shape);
        ASSERT_TRUE(stack);
        // The line is centred on the edge at x 24: pixel 22 is its inner half, pixel 25 its outer one.
        EXPECT_EQ(stack->GetPixelARGB(22, 16), shape.behind ? kYellow : kStackShapeBlack);
        EXPECT_EQ(stack->GetPixelARGB(25, 16), kStackShapeBlack);
        // The line reaches two pixels to each side of an edge, so between pixels 10 and 22 there
        // is only fill, whichever is on top.
        EXPECT_EQ(stack->GetPixelARGB(16, 16), kYellow);
    }
}
