// The selection highlight of a run laid along a path: one turned box per selected glyph on the curve, and the
// straight highlight without a path.
#include "textengine/LayoutFixture.h"

#include "platform/gdi/BitmapRC.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "text/CurveTextRenderer.h"
#include "text/CurvedTextSelectionHighlighter.h"
#include "view/CurveMetrics.h"

#include <gtest/gtest.h>

namespace curved_highlight_test {

class CurvedTextHighlightTest : public PrivateFontsTest {};

TEST_F(CurvedTextHighlightTest, EachSelectedGlyphIsOneBoxOnTheCurve)
{
    textengine_test::LaidStory laid = textengine_test::MakeLaidStory(QStringLiteral("curved"), {0, 0, 400000, 100000});
    O2DCurve down;
    down.StartCurve(CPoint(0, 0));
    down.AddLine(CPoint(0, 400000));
    O2DPolyCurve path;
    path.Add(down);
    auto metrics = std::make_shared<CurveMetrics>();
    metrics->Build(path);
    const CCurveRunPlacer placer(metrics, {{0, 0.0, 0.0}});

    OrvexGDI::CBitmapRC rc;
    ASSERT_TRUE(rc.Create(CSize(100, 100), 32, CRect(-50000, 0, 50000, 100000)));
    CCurvedTextSelectionHighlighter curved(rc, &placer, O2DLtGeneral(), 0);
    curved.VisitRange(laid.Layout(), 1, 4);
    EXPECT_EQ(curved.GetPolygonCount(), 3);

    // Without a path the selected stretch is one straight box.
    CCurvedTextSelectionHighlighter straight(rc, nullptr, O2DLtGeneral(), 0);
    straight.VisitRange(laid.Layout(), 1, 4);
    EXPECT_EQ(straight.GetPolygonCount(), 1);
}

} // namespace curved_highlight_test
