// Reference pictures of blends: a red circle morphing into a blue star in six steps along an S-shaped path, the
// steps turned with the path; and a red square turning into a blue one in each of the five colour modes. All
// drawn on a grey ground.
#include "blends/BlendDo.h"
#include "blends/BlendGroup.h"
#include "document/Layer.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace {

constexpr int kBlendInch = 72000;
// Four by two inches at 60 pixels an inch.
constexpr int kBlendPictureWidth = 240;
constexpr int kBlendPictureHeight = 120;

CPtr<CBaseDo> FilledCurve(const O2DCurve& curve, COLORREF colour)
{
    const CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(curve);
    const OrvexGDI::CFillSolid fill(colour, QString());
    shape->SetBrushFill(&fill, false, false);
    return CPtr<CBaseDo>(shape.get());
}

CPtr<CBaseDo> RedCircle(const CPoint& centre, int radius)
{
    O2DCurve curve;
    curve.AppendEllipse(radius, radius, 0, 36000, centre.x, centre.y, true);
    curve.AddClose();
    return FilledCurve(curve, RGB(220, 30, 30));
}

// Five points, one of them straight up, so that a turn shows; drawn the way round the circle is.
CPtr<CBaseDo> BlueStar(const CPoint& centre, int radius)
{
    O2DCurve curve;
    for (int k = 0; k < 10; ++k) {
        const double a = k * M_PI / 5;
        const int r = k % 2 ? radius / 2 : radius;
        const CPoint p(centre.x - int(r * std::sin(a)), centre.y - int(r * std::cos(a)));
        if (k == 0)
            curve.StartCurve(p);
        else
            curve.AddLine(p);
    }
    curve.AddClose();
    return FilledCurve(curve, RGB(30, 60, 220));
}

CPtr<CBaseDo> Square(const CPoint& centre, int half, COLORREF colour)
{
    O2DCurve curve;
    curve.AddRect(CRect(centre.x - half, centre.y - half, centre.x + half, centre.y + half));
    return FilledCurve(curve, colour);
}

// The blend on a layer of its own, as the page holds it.
struct PlacedBlend {
    CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Layer"));
    CPtr<CBlendDo> blend;

    PlacedBlend(int steps, const CPtr<CBaseDo>& start, const CPtr<CBaseDo>& end, int colourBlend)
        : blend(MakePtr<CBlendDo>(steps, start, end, nullptr, nullptr, colourBlend))
    {
        layer->AddObject(CPtr<CBaseDo>(blend.get()));
    }
};

CPtr<OrvexGDI::CLtBitmap> BlendDrawnOnGrey(CBlendDo& blend)
{
    blend.UpdateBlend();
    CPtr<OrvexGDI::BitmapRenderTarget> target =
        OrvexGDI::BitmapRenderTarget::Create(CSize(kBlendPictureWidth, kBlendPictureHeight));
    if (!target)
        return nullptr;
    constexpr double scale = double(kBlendPictureWidth) / (4.0 * kBlendInch);
    target->SetViewTransform(O2DLtGeneral(scale, 0, 0, 0, scale, 0));
    target->DrawRectangle(CRect(0, 0, 4 * kBlendInch, 2 * kBlendInch),
                          MakePtr<OrvexGDI::CGDIBrush>(RGB(90, 90, 90)), nullptr);
    CPtr<OrvexGDI::RenderTargetContext> context =
        MakePtr<OrvexGDI::RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr);
    blend.DrawToContext(context.get());
    return target->GetBitmap();
}

} // namespace

TEST(BlendGoldens, ACircleMorphsIntoAStarAlongAnSPathTurningWithIt)
{
    const CPoint from(kBlendInch / 2, kBlendInch);
    const CPoint to(kBlendInch * 7 / 2, kBlendInch);
    PlacedBlend placed(6, RedCircle(from, kBlendInch / 3), BlueStar(to, kBlendInch * 2 / 5), 0);
    CBlendDo& blend = *placed.blend;
    O2DCurve s;
    s.StartCurve(from);
    s.AddCubicSimple(CPoint(kBlendInch * 3 / 2, -kBlendInch / 2), CPoint(kBlendInch * 5 / 2, kBlendInch * 5 / 2), to,
                     4, 4);
    O2DPolyCurve path;
    path.Add(s);
    blend.BakeTransforms() = path;
    blend.CurvesChanged();
    blend.SetRotateWithPath(true, 0, 1);
    const CPtr<OrvexGDI::CLtBitmap> bitmap = BlendDrawnOnGrey(blend);
    ASSERT_TRUE(bitmap);
    ExpectMatchesGolden(*bitmap, QStringLiteral("golden/blends/blend-circle-star-s-path.png"), 4);
}

TEST(BlendGoldens, EachColourModeTakesItsOwnWayFromRedToBlue)
{
    const char* const names[] = {"fade", "clockwise", "anticlockwise", "shortest", "longest"};
    std::vector<QImage> pictures;
    for (int mode = 0; mode < 5; ++mode) {
        SCOPED_TRACE(names[mode]);
        PlacedBlend placed(5, Square(CPoint(kBlendInch / 2, kBlendInch), kBlendInch / 4, RGB(230, 20, 20)),
                           Square(CPoint(kBlendInch * 7 / 2, kBlendInch), kBlendInch / 4, RGB(20, 20, 230)), mode);
        const CPtr<OrvexGDI::CLtBitmap> bitmap = BlendDrawnOnGrey(*placed.blend);
        ASSERT_TRUE(bitmap);
        ExpectMatchesGolden(*bitmap, QStringLiteral("golden/blends/blend-colour-%1.png").arg(QLatin1String(names[mode])),
                            4);
        pictures.push_back(bitmap->ToImage());
    }
    // Round the colour wheel one way is not round it the other way, nor a fade straight across; from red to blue
    // the shortest way is one of the two ways round and the longest the other.
    enum { Fade, Clockwise, Anticlockwise, Shortest, Longest };
    ASSERT_EQ(pictures.size(), 5u);
    EXPECT_NE(pictures[Clockwise], pictures[Anticlockwise]);
    EXPECT_NE(pictures[Fade], pictures[Clockwise]);
    EXPECT_NE(pictures[Fade], pictures[Anticlockwise]);
    EXPECT_NE(pictures[Shortest], pictures[Longest]);
    const bool shortestIsClockwise = pictures[Shortest] == pictures[Clockwise];
    EXPECT_TRUE(shortestIsClockwise || pictures[Shortest] == pictures[Anticlockwise]);
    EXPECT_EQ(pictures[Longest], pictures[shortestIsClockwise ? Anticlockwise : Clockwise]);
}
