// The selection highlight: of a run laid along a path, one turned box per selected glyph on the curve; of straight
// text, one box per line stretch, painted from the line's top to its bottom and nowhere else.
#include "textengine/LayoutFixture.h"

#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PenSession.h"
#include "platform/textengine_ui/TextSelectionHighlighter.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "text/CurveTextRenderer.h"
#include "text/CurvedTextSelectionHighlighter.h"
#include "render/CurveMetrics.h"

#include <gtest/gtest.h>

namespace curved_highlight_test {

// Counts the polygons a highlighter emits for a range of laid glyphs and, for straight text, also
// paints them and probes single pixels. Text on a curve goes through a highlighter that is given a
// run placer; straight text goes through the same class without one, or through the plain
// selection highlighter. The straight tests share a paint helper that gives back both the bitmap
// and the polygon count, so a test can compare what was counted with what shows.
class CurvedTextHighlightTest : public PrivateFontsTest {};

TEST_F(CurvedTextHighlightTest, EachSelectedGlyphIsOneBoxOnTheCurve)
{
    textengine_test::LaidStory laid = textengine_test::MakeLaidStory(QStringLiteral("curved"), {0, 0, 400000, 100000});
    // The path runs along the y axis, so glyphs placed on it are turned against the straight
    // layout they come from.
    O2DCurve down;
    down.StartCurve(CPoint(0, 0));
    down.AddLine(CPoint(0, 400000));
    O2DPolyCurve path;
    path.Add(down);
    auto metrics = std::make_shared<CurveMetrics>();
    metrics->Build(path);
    // The metrics are built from the path before the placer gets them. The highlighter takes the
    // placer by address, so the placer is declared first and outlives it.
    const CCurveRunPlacer placer(metrics, {{0, 0.0, 0.0}});

    OrvexGDI::CBitmapRC rc;
    ASSERT_TRUE(rc.Create(CSize(100, 100), 32, CRect(-50000, 0, 50000, 100000)));
    CCurvedTextSelectionHighlighter curved(rc, &placer, O2DLtGeneral(), 0);
    // The end is exclusive: glyphs 1, 2 and 3 are visited, which makes three boxes on the curve.
    curved.VisitRange(laid.Layout(), 1, 4);
    EXPECT_EQ(curved.GetPolygonCount(), 3);

    // Without a path the selected stretch is one straight box.
    CCurvedTextSelectionHighlighter straight(rc, nullptr, O2DLtGeneral(), 0);
    straight.VisitRange(laid.Layout(), 1, 4);
    EXPECT_EQ(straight.GetPolygonCount(), 1);
}

} // namespace curved_highlight_test

namespace straight_highlight_test {

class StraightHighlightTest : public PrivateFontsTest {};

// Red wherever the highlight of [first, end) of laid's text paints, on white.
CPtr<OrvexGDI::CLtBitmap> PaintStraightHighlight(const textengine_test::LaidStory& laid, int first, int end,
                                                 int* polygons)
{
    OrvexGDI::CBitmapRC rc;
    // 200000 by 100000 units on 200 by 100 pixels is the scale of 1000 units a pixel that
    // StraightHighlightIsRed divides by.
    EXPECT_TRUE(rc.Create(CSize(200, 100), 32, CRect(0, 0, 200000, 100000)));
    rc.Clear(RGB(255, 255, 255), 255);
    {
        // The brush and pen hold only inside this block, which ends before the bitmap is detached.
        // The null pen keeps an outline from widening the boxes.
        OrvexGDI::CBrushSession brush(rc, MakePtr<CGDIBrush>(RGB(255, 0, 0)));
        OrvexGDI::CPenSession pen(rc, CGDIPen::GetNull());
        OuiLettrix::CTextSelectionHighlighter highlighter(rc);
        highlighter.VisitRange(laid.Layout(), first, end);
        *polygons = highlighter.GetPolygonCount();
    }
    return rc.DetachLtBitmap();
}

// The mask drops the alpha byte, so only the colour is compared. Coordinates are cut to whole
// pixels: x 5400 reads column 5.
bool StraightHighlightIsRed(const OrvexGDI::CLtBitmap& bitmap, double x, double y)
{
    // One pixel per thousand units.
    return (bitmap.GetPixelARGB(int(x / 1000.0), int(y / 1000.0)) & 0xFFFFFF) == 0xFF0000;
}

TEST_F(StraightHighlightTest, SelectedGlyphsOfEachLineArePaintedTopToBottomAndNothingElse)
{
    // Two lines: the selection runs from inside the first to inside the second.
    textengine_test::LaidStory laid =
        textengine_test::MakeLaidStory(QStringLiteral("alpha beta gamma delta"), {0, 0, 90000, 100000});
    const auto& lines = laid.Lines();
    ASSERT_GE(lines.size(), 2u);
    // Glyphs 0 and 1 stay outside the selection. On the second line the first three glyphs are
    // inside, and glyph `end` is the first one outside.
    const int first = 2;
    const int end = lines[1].GetFirst() + 3;
    int polygons = 0;
    const CPtr<OrvexGDI::CLtBitmap> bitmap = PaintStraightHighlight(laid, first, end, &polygons);
    EXPECT_EQ(polygons, 2);

    struct Probe {
        const char* what;
        int line;
        int glyph;
        bool red;
    };
    // GetEnd is exclusive, so GetEnd() - 2 is the glyph before the line's final one. The probe
    // after the selection takes end + 1, one glyph clear of the edge.
    const Probe probes[] = {
        {"before the selection", 0, 0, false},
        {"first selected glyph", 0, 2, true},
        {"last glyph of the first line", 0, lines[0].GetEnd() - 2, true},
        {"start of the second line", 1, lines[1].GetFirst(), true},
        {"after the selection", 1, end + 1, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const Lettrix::CLinePart& line = lines[std::size_t(p.line)];
        const Lettrix::CLaidGlyph* glyph = line.GetLaid(p.glyph);
        ASSERT_NE(glyph, nullptr);
        // Probing the middle of the advance and of the line height keeps the pixel away from box
        // edges, where rounding could land on a neighbour.
        const double middle = glyph->x + glyph->advance / 2.0;
        const double y = (line.GetTop() + line.GetBottom()) / 2.0;
        EXPECT_EQ(StraightHighlightIsRed(*bitmap, middle, y), p.red);
    }
    // Below the text nothing is painted.
    EXPECT_FALSE(StraightHighlightIsRed(*bitmap, 5000.0, lines.back().GetBottom() + 5000.0));
}

TEST_F(StraightHighlightTest, EmptyOrReversedRangesPaintNothing)
{
    textengine_test::LaidStory laid = textengine_test::MakeLaidStory(QStringLiteral("nothing"), {0, 0, 190000, 100000});
    for (const auto& [first, end] : {std::pair {3, 3}, std::pair {5, 2}}) {
        SCOPED_TRACE(first);
        // Starting at -1 shows that the 0 expected below was written by the helper.
        int polygons = -1;
        const CPtr<OrvexGDI::CLtBitmap> bitmap = PaintStraightHighlight(laid, first, end, &polygons);
        EXPECT_EQ(polygons, 0);
        EXPECT_FALSE(StraightHighlightIsRed(*bitmap, 2000.0, 5000.0));
    }
}

} // namespace straight_highlight_test
