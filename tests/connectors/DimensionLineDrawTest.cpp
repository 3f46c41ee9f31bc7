// The five kinds of dimension line drawn: extension lines without ends, the dimension line (or arc) with the
// line style's arrowheads, and the measurement beside it.
#include "DimensionTestSupport.h"
#include "support/GoldenPicture.h"
#include "support/InchUnits.h"

#include "connectors/DimensionLineDo.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtGeneral.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Builds one line ready to draw. Without a text point the router keeps its own placement, which
// the automatic kind relies on.
CPtr<CDimensionLineDo> DrawnLine(int kind, std::vector<CPoint> points, std::optional<CPoint> text)
{
    auto line = MakePtr<CDimensionLineDo>();
    line->SetRouter(CDimensionRouter::Create(kind));
    for (int i = 0; i < int(points.size()); ++i)
        line->SetLocation(i, points[size_t(i)]);
    OrvexGDI::CLineStyleSolid thin(800);
    thin.SetStartLineEnd(LineEnd::Arrow);
    thin.SetFinishLineEnd(LineEnd::Arrow);
    const OrvexGDI::CFillSolid black(RGB(0, 0, 0), QStringLiteral("black"));
    line->SetPenFill(&black);
    // The full mask takes over the width and both arrowheads together; which sub-paths then show
    // an arrowhead is decided by the line itself.
    line->SetLineStyle(&thin, unsigned(OrvexGDI::CLineStyle::MaskAll));
    if (text)
        line->GetRouter()->SetNode(kind == CDimensionRouter::kAngle ? 3 : 1, *text);
    // With no other lines to stack against, the automatic kind takes its first distance from the
    // edge. This has to happen before Reroute, or the layout would not use it.
    if (kind == CDimensionRouter::kAuto)
        line->GetRouter()->AutoPlace({});
    line->Reroute(false);
    return line;
}

} // namespace

using DimensionLineDraw = InchUnitsFixture;

TEST_F(DimensionLineDraw, FiveKindsDrawTheirLinesArrowsAndMeasurements)
{
    // The coordinates keep all five within 380000 by 260000 units. In the last one, kind 7, the
    // third point is the vertex and the first two are the arm ends.
    const std::vector<CPtr<CDimensionLineDo>> lines = {
        DrawnLine(4, {CPoint(20000, 60000), CPoint(140000, 70000)}, CPoint(80000, 30000)),
        DrawnLine(5, {CPoint(200000, 20000), CPoint(190000, 150000)}, CPoint(240000, 85000)),
        DrawnLine(6, {CPoint(20000, 120000), CPoint(120000, 200000)}, CPoint(50000, 190000)),
        DrawnLine(8, {CPoint(150000, 230000), CPoint(280000, 230000)}, std::nullopt),
        DrawnLine(7, {CPoint(300000, 140000), CPoint(300000, 20000), CPoint(280000, 160000)}, CPoint(340000, 60000)),
    };
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(380, 260));
    ASSERT_TRUE(target);
    // A thousand units make one pixel, so the 380 by 260 bitmap covers the whole group and the 800
    // wide pen draws just under a pixel.
    target->SetViewTransform(O2DLtGeneral(0.001, 0, 0, 0, 0.001, 0));
    CPtr<RenderTargetContext> context =
        MakePtr<RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr);
    for (const CPtr<CDimensionLineDo>& line : lines)
        line->DrawToContext(context.get());
    CPtr<OrvexGDI::CLtBitmap> bitmap = target->GetBitmap();
    ASSERT_TRUE(bitmap);
    ExpectMatchesGolden(*bitmap, QStringLiteral("connectors/dimension-kinds.png"), 8);
}
