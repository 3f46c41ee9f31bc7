// Drawing filled curves on both render paths, checked by pixels and against a reference picture.
#include "support/GoldenPicture.h"
#include "support/TestData.h"
#include "FilledDoTestSupport.h"

#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/gdi/TransparencyFlat.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace FilledTest;
using namespace OrvexGDI;

namespace {

// 20000 units shown on 40 pixels: one pixel is 500 units.
constexpr int kPixels = 40;
// Forty pixels of 500 units each give the 20000 units. A pixel's centre lies at (index + 0.5) *
// 500, which is how the pixel positions in the tests below are worked out.
const CRect kWorld(0, 0, 20000, 20000);

// The fills and the style are locals that end with this function, so the object has to keep copies
// of its own. The line style is set with the full mask and leaves nothing of an earlier line
// behind.
void SetLook(CFilledDo& object, COLORREF brush, COLORREF pen, double width)
{
    const CFillSolid fill(brush, QStringLiteral("brush"));
    const CFillSolid line(pen, QStringLiteral("pen"));
    const CLineStyleSolid style(width);
    object.SetBrushFill(&fill, false, false);
    object.SetPenFill(&line);
    object.SetLineStyle(&style, static_cast<unsigned>(CLineStyle::MaskAll));
}

// Draws through the render-target path.
CPtr<CLtBitmap> RenderToTarget(CBaseDo& object, const CSize& size = CSize(kPixels, kPixels), double scale = 0.002)
{
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(size);
    EXPECT_TRUE(target);
    // EXPECT records the failure but does not leave the function. The null result lets the
    // caller's ASSERT stop the test before a pixel is read.
    if (!target)
        return nullptr;
    // The default scale of 0.002 is 1 / 500, so 20000 units become 40 pixels and both render paths
    // show the same area.
    target->SetViewTransform(O2DLtGeneral(scale, 0, 0, 0, scale, 0));
    CPtr<RenderTargetContext> context = MakePtr<RenderTargetContext>(CPtr<IRenderTarget>(target.get()), nullptr);
    object.DrawToContext(context.get());
    return target->GetBitmap();
}

// Draws through the render-context stack.
CPtr<CLtBitmap> DrawToStack(CBaseDo& object)
{
    CBitmapRC rc;
    EXPECT_TRUE(rc.Create(CSize(kPixels, kPixels), 32, kWorld));
    object.Draw(&rc);
    // The render context ends with this function, so the bitmap is detached from it and handed to
    // the caller.
    return rc.DetachLtBitmap();
}

Argb PixelAt(const CLtBitmap& bitmap, int x, int y) { return Split(bitmap.GetPixelARGB(x, y)); }

// Alpha has to be exactly 255, while each colour channel may differ by the tolerance. Sample
// points must therefore lie inside a shape, away from softened edges.
void ExpectColour(const Argb& p, int r, int g, int b, int tolerance = 8)
{
    EXPECT_EQ(p.a, 255);
    EXPECT_NEAR(p.r, r, tolerance);
    EXPECT_NEAR(p.g, g, tolerance);
    EXPECT_NEAR(p.b, b, tolerance);
}

using Painter = CPtr<CLtBitmap> (*)(CBaseDo&);
// RenderToTarget takes three parameters, and default arguments are not part of a function
// pointer's type. This wrapper gives it the one-parameter form that Painter asks for.
CPtr<CLtBitmap> RenderDefault(CBaseDo& object) { return RenderToTarget(object); }

struct Path {
    const char* name;
    Painter paint;
};
const Path kPaths[] = {{"render target", RenderDefault}, {"render-context stack", DrawToStack}};

} // namespace

TEST(FilledDoDraw, FillAndLineLandWhereTheyBelong)
{
    for (const Path& path : kPaths) {
        SCOPED_TRACE(path.name);
        CPtr<CPolyCurveDo> square = Curve(Rect(CRect(5000, 5000, 15000, 15000)));
        SetLook(*square, RGB(255, 0, 0), RGB(0, 0, 255), 2000);
        CPtr<CLtBitmap> bitmap = path.paint(*square);
        ASSERT_TRUE(bitmap);
        ExpectColour(PixelAt(*bitmap, 20, 20), 255, 0, 0);   // the interior
        // The 2000-wide line is centred on the edge at 5000 and covers 4000 to 6000. Pixel 10 has
        // its centre at 10.5 * 500 = 5250, inside that band; pixel 20 above lies at 10250, well
        // within the fill.
        ExpectColour(PixelAt(*bitmap, 10, 20), 0, 0, 255);   // on the left edge, 5000 units in
        EXPECT_EQ(PixelAt(*bitmap, 2, 2).a, 0);              // outside
    }
}

TEST(FilledDoDraw, OpenCurveIsFilledAsIfClosed)
{
    for (const Path& path : kPaths) {
        SCOPED_TRACE(path.name);
        // The side from (5000, 15000) back to (5000, 5000) is absent and nothing closes the curve.
        // The fill must still cover the centre pixel on both paths.
        CPtr<CPolyCurveDo> open =
            Curve(Polyline({CPoint(5000, 5000), CPoint(15000, 5000), CPoint(15000, 15000), CPoint(5000, 15000)}));
        const CFillSolid green(RGB(0, 200, 0), QStringLiteral("green"));
        open->SetBrushFill(&green, false, false);
        CPtr<CLtBitmap> bitmap = path.paint(*open);
        ASSERT_TRUE(bitmap);
        ExpectColour(PixelAt(*bitmap, 20, 20), 0, 200, 0);
    }
}

TEST(FilledDoDraw, HiddenObjectsAndNoFillDrawNothing)
{
    CPtr<CPolyCurveDo> square = Curve(Rect(CRect(5000, 5000, 15000, 15000)));
    // A new curve has no brush fill and no line, so the centre pixel stays fully transparent.
    CPtr<CLtBitmap> unfilled = RenderToTarget(*square);
    ASSERT_TRUE(unfilled);
    EXPECT_EQ(PixelAt(*unfilled, 20, 20).a, 0);

    SetLook(*square, RGB(255, 0, 0), RGB(0, 0, 255), 2000);
    // Set after the look, so the object would paint if it were visible. Each path has to honour
    // the flag by itself.
    square->SetFlag(CBaseDo::kFlagHidden, true);
    for (const Path& path : kPaths) {
        SCOPED_TRACE(path.name);
        CPtr<CLtBitmap> bitmap = path.paint(*square);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(PixelAt(*bitmap, 20, 20).a, 0);
    }
}

// The centre lies inside both rectangles, which run the same way round. The alternate rule counts
// two crossings, an even number, and leaves a hole; the winding rule adds them to a non-zero sum
// and fills it.
TEST(FilledDoDraw, FillRuleDecidesTheHole)
{
    O2DPolyCurve curves;
    curves.Add(Rect(CRect(2000, 2000, 18000, 18000)));
    curves.Add(Rect(CRect(7000, 7000, 13000, 13000)));
    CPtr<CPolyCurveDo> frame = MakePtr<CPolyCurveDo>(curves);
    SetLook(*frame, RGB(255, 0, 0), RGB(0, 0, 255), 0);
    // SetLook was called with width 0, but a line of width 0 is still a line. The none style
    // removes it, so the pixels depend on the fill alone.
    const CLineStyleNone none;
    frame->SetLineStyle(&none, static_cast<unsigned>(CLineStyle::MaskAll));
    CPtr<CLtBitmap> alternate = RenderToTarget(*frame);
    ASSERT_TRUE(alternate);
    EXPECT_EQ(PixelAt(*alternate, 20, 20).a, 0);
    frame->SetWinding(true);
    CPtr<CLtBitmap> winding = RenderToTarget(*frame);
    ASSERT_TRUE(winding);
    ExpectColour(PixelAt(*winding, 20, 20), 255, 0, 0);
}

TEST(FilledDoDraw, MatchesTheReferencePicture)
{
    // A few curves with different fills and lines, drawn together in one target.
    CPtr<CPolyCurveDo> square = Curve(Rect(CRect(4000, 4000, 36000, 36000)));
    SetLook(*square, RGB(230, 40, 40), RGB(20, 20, 120), 3000);

    O2DCurve ellipse;
    // Radii 16000 and 12000 around (70000, 20000), over the full turn from 0 to 36000. The oval
    // spans 54000..86000 by 8000..32000, exactly the box the gradient's controls are set to below.
    ellipse.AppendEllipse(16000, 12000, 0, 36000, 70000, 20000, true);
    ellipse.AddClose();
    CPtr<CPolyCurveDo> oval = Curve(ellipse);
    auto gradient = std::make_unique<CFillLinear>();
    gradient->Add(CRGBColour(RGB(250, 220, 0), QStringLiteral("a")), 0);
    gradient->Add(CRGBColour(RGB(0, 120, 250), QStringLiteral("b")), 10000);
    gradient->SetDefaultControls(CRect(54000, 8000, 86000, 32000));
    oval->SetBrushFill(gradient.get(), false, false);
    CLineStyleDashed dashes(1500);
    dashes.SetSegmentSpacing({300, 200});
    const CFillSolid black(RGB(0, 0, 0), QStringLiteral("black"));
    oval->SetPenFill(&black);
    oval->SetLineStyle(&dashes, static_cast<unsigned>(CLineStyle::MaskAll));

    CPtr<CPolyCurveDo> arrow = Curve(Polyline({CPoint(8000, 60000), CPoint(40000, 44000), CPoint(80000, 70000)}));
    CLineStyleSolid thick(2500);
    thick.SetFinishLineEnd(LineEnd::Arrow);
    const CFillSolid green(RGB(0, 150, 60), QStringLiteral("green"));
    arrow->SetPenFill(&green);
    arrow->SetLineStyle(&thick, static_cast<unsigned>(CLineStyle::MaskAll));

    // Overlaps the square, the oval and the arrow, so its half transparency is blended over fills,
    // a gradient and a line in one picture.
    CPtr<CPolyCurveDo> glass = Curve(Rect(CRect(20000, 20000, 60000, 56000)));
    const CFillSolid violet(RGB(120, 0, 200), QStringLiteral("violet"));
    glass->SetBrushFill(&violet, false, false);
    const CTransparencyFlat half(128);
    glass->SetTransparency(&half);

    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(96, 80));
    ASSERT_TRUE(target);
    // At 0.001 one pixel is 1000 units, and 96 by 80 pixels show 96000 by 80000 units, enough for
    // all four objects.
    target->SetViewTransform(O2DLtGeneral(0.001, 0, 0, 0, 0.001, 0));
    CPtr<RenderTargetContext> context = MakePtr<RenderTargetContext>(CPtr<IRenderTarget>(target.get()), nullptr);
    // The order is part of the picture: later objects cover earlier ones, and the half-transparent
    // rectangle has to come last to let the others show through.
    for (CPolyCurveDo* object : {square.get(), oval.get(), arrow.get(), glass.get()})
        object->DrawToContext(context.get());
    CPtr<CLtBitmap> bitmap = target->GetBitmap();
    ASSERT_TRUE(bitmap);

    ExpectMatchesGolden(*bitmap, QStringLiteral("objects/filled-curves.png"), 3);
}
