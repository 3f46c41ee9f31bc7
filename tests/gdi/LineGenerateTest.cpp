// A line traced into filled pieces (CLineStyle::Generate and the line-end shapes) covers what Stroke paints:
// each case strokes a path and fills the pieces into two images and compares them.
#include "FillTestSupport.h"

#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyleCalligraphic.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/MetaFileLineEnds.h"
#include "platform/gdi/ObjectsLineVisitor.h"
#include "platform/geom/O2DArrayDblPoint.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using namespace OrvexGDI;
using PaintTest::Image;

// Path units per pixel: the pieces are rounded to whole units, as on a page.
constexpr double kPathUnitsPerPixel = 100.0;
// At 100 units a pixel the image spans 22000 by 14000 path units. The test paths keep within 1000
// to 20000 across and 3000 to 11000 down, which leaves a margin for the line width, mitres and
// external ends.
constexpr int kImageWidth = 220;
constexpr int kImageHeight = 140;

// Fills every piece it is given into an image.
class PieceFillingVisitor : public CObjectsLineVisitor {
public:
    // The scale sits on the context, so contours can be handed to Cairo in path units: x = 20000
    // lands on pixel 200. StrokedPath sets the same scale, without which the two images could not
    // be compared.
    PieceFillingVisitor() : image(kImageWidth, kImageHeight) { cairo_scale(image.cr(), 1.0 / kPathUnitsPerPixel, 1.0 / kPathUnitsPerPixel); }

    void OnPolygon(const O2DPolyPolygon& polygon) override
    {
        ++pieces;
        contours += polygon.GetPolyCount();
        cairo_t* cr = image.cr();
        // All contours of a polygon go into one path before the single fill. Under the winding
        // rule an inner contour cuts a hole only where it runs opposite to the outer one; filled
        // one at a time, the contours of a ring would cover its middle.
        for (int c = 0; c < polygon.GetPolyCount(); ++c) {
            const O2DArrayPoint contour = polygon.GetPolyAt(c);
            for (int i = 0; i < contour.GetSize(); ++i)
                (i == 0 ? cairo_move_to : cairo_line_to)(cr, contour[i].x, contour[i].y);
            cairo_close_path(cr);
        }
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    }

    Image image;
    int pieces = 0;
    int contours = 0;
};

Image StrokedPath(const CLineStyle& style, const std::vector<O2DDblPoint>& points, bool closed)
{
    Image image(kImageWidth, kImageHeight);
    cairo_scale(image.cr(), 1.0 / kPathUnitsPerPixel, 1.0 / kPathUnitsPerPixel);
    for (size_t i = 0; i < points.size(); ++i)
        (i == 0 ? cairo_move_to : cairo_line_to)(image.cr(), points[i].x, points[i].y);
    if (closed)
        cairo_close_path(image.cr());
    const detail::CairoPattern black(cairo_pattern_create_rgba(0, 0, 0, 1));
    EXPECT_TRUE(style.Stroke(image.cr(), black.get()));
    return image;
}

// The pieces of the line along the path, line ends first, as the conversion asks for them.
void TracePieces(const CLineStyle& style, const std::vector<O2DDblPoint>& points, bool closed, CLineStyleVisitor& visitor)
{
    O2DArrayDblPoint path;
    for (const O2DDblPoint& p : points)
        path.Add(p);
    // A closed path has no ends to decorate. For an open one the end shapes come first, and the
    // outline is built from the same path object afterwards, so a path that the end step shortens
    // for internal ends would reach Generate in its shortened form.
    if (!closed) {
        if (style.IsInternalEnds())
            CMetaFileLineEnds::ProcessInternal(visitor, path, style);
        else
            CMetaFileLineEnds::ProcessExternal(visitor, path, style);
    }
    O2DOutline outline;
    outline.Add(O2DPolyPolygon(path.ToArrayPoint(), closed), closed);
    style.Generate(outline, visitor);
}

struct PieceDifference {
    int painted = 0;   // pixels the stroke covers
    int differing = 0;
};

// Pixels whose coverage differs by more than half.
PieceDifference ComparePieces(const Image& stroked, const Image& filled)
{
    // Raw's top byte is the alpha. The count works in both directions: a pixel filled but not
    // stroked differs as much as one stroked but not filled. Coverage 255 against 127 gives 128
    // and is let pass, 255 against 126 counts, so antialiased edges that round differently do not
    // add up.
    PieceDifference d;
    for (int y = 0; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            const int a = int(stroked.Raw(x, y) >> 24);
            const int b = int(filled.Raw(x, y) >> 24);
            d.painted += a > 0 ? 1 : 0;
            d.differing += std::abs(a - b) > 128 ? 1 : 0;
        }
    }
    return d;
}

const std::vector<O2DDblPoint> kTraceZigzag = {{2000, 11000}, {6000, 3000}, {11000, 10000}, {16000, 3000}, {20000, 9000}};
const std::vector<O2DDblPoint> kTraceSquare = {{4000, 3000}, {18000, 3000}, {18000, 11000}, {4000, 11000}};

std::unique_ptr<CLineStyle> TraceSolid(double width, const std::function<void(CLineStyle&)>& set = {})
{
    auto style = std::make_unique<CLineStyleSolid>(width);
    // The mitre settings go in before the caller's function runs, so a case may replace the join.
    // An empty function tests false and is skipped.
    style->SetJoin(CLineStyle::JoinMitre);
    style->SetMitre(10);
    if (set)
        set(*style);
    return style;
}

TEST(LineGenerateTest, ThePiecesCoverWhatTheStrokePaints)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<CLineStyle>()> style;
        const std::vector<O2DDblPoint>* path;
        bool closed;
        int pieces;   // -1: not checked
    };
    // The expected counts add up the parts: a plain line or ring is one piece, a line split into
    // two or three gives that many, and an end shape adds one, so a line with two ends is 3.
    const Case kCases[] = {
        {"solid, butt caps", [] { return TraceSolid(1200); }, &kTraceZigzag, false, 1},
        {"round caps and joins", [] { return TraceSolid(1200, [](CLineStyle& s) { s.SetCap(CLineStyle::CapRound); s.SetJoin(CLineStyle::JoinRound); }); }, &kTraceZigzag, false, 1},
        {"square caps, bevel joins", [] { return TraceSolid(1200, [](CLineStyle& s) { s.SetCap(CLineStyle::CapSquare); s.SetJoin(CLineStyle::JoinBevel); }); }, &kTraceZigzag, false, 1},
        {"closed ring", [] { return TraceSolid(1500); }, &kTraceSquare, true, 1},
        {"two equal lines", [] { return TraceSolid(1800, [](CLineStyle& s) { s.SetDoubleLine(1); }); }, &kTraceZigzag, false, 2},
        {"thick, thin middle, thick", [] { return TraceSolid(2400, [](CLineStyle& s) { s.SetDoubleLine(3); }); }, &kTraceSquare, true, 3},
        {"inside the path", [] { return TraceSolid(1500, [](CLineStyle& s) { s.SetEdgeSide(CLineStyle::EdgeInner); }); }, &kTraceSquare, true, 1},
        {"outside the path", [] { return TraceSolid(1500, [](CLineStyle& s) { s.SetEdgeSide(CLineStyle::EdgeOuter); }); }, &kTraceSquare, true, 1},
        {"dashed, butt caps",
         [] {
             auto dashed = std::make_unique<CLineStyleDashed>(1000);
             dashed->SetJoin(CLineStyle::JoinMitre);
             dashed->SetSegmentSpacing({200, 150});
             return std::unique_ptr<CLineStyle>(std::move(dashed));
         },
         &kTraceZigzag, false, -1},
        {"arrow ends beyond the line",
         [] { return TraceSolid(800, [](CLineStyle& s) { s.SetStartLineEnd(LineEnd::Arrow); s.SetFinishLineEnd(LineEnd::Dot); }); },
         &kTraceZigzag, false, 3},
        {"arrow ends inside the line",
         [] {
             return TraceSolid(800, [](CLineStyle& s) {
                 s.SetStartLineEnd(LineEnd::BarbedArrow);
                 s.SetFinishLineEnd(LineEnd::Arrow);
                 s.SetIsInternalEnds(true);
             });
         },
         &kTraceZigzag, false, 3},
        {"calligraphic nib", [] { return std::unique_ptr<CLineStyle>(std::make_unique<CLineStyleCalligraphic>(1600)); }, &kTraceZigzag, false, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CLineStyle> style = c.style();
        PieceFillingVisitor visitor;
        TracePieces(*style, *c.path, c.closed, visitor);
        const Image stroked = StrokedPath(*style, *c.path, c.closed);
        const PieceDifference d = ComparePieces(stroked, visitor.image);
        // The limit below is an integer division, two percent of the stroked pixels: 5000 painted
        // allow at most 99 to differ. With nothing painted the limit would be 0, so this stops
        // first with a clearer failure.
        ASSERT_GT(d.painted, 0);
        EXPECT_LT(d.differing, d.painted / 50) << d.differing << " of " << d.painted << " pixels differ";
        if (c.pieces >= 0) {
            EXPECT_EQ(visitor.pieces, c.pieces);
        }
    }
}

TEST(LineGenerateTest, EachDashIsAPieceAndARingHasAHole)
{
    // 400-unit dashes and gaps along a straight line of 8000 units: ten dashes.
    CLineStyleDashed dashed(1000);
    dashed.SetSegmentSpacing({40, 40});
    PieceFillingVisitor dashes;
    // The dashes start at 1000, 1800 and so on up to 8200; the last one ends at 8600 and the gap
    // after it reaches the end of the line at 9000.
    TracePieces(dashed, {{1000, 5000}, {9000, 5000}}, false, dashes);
    EXPECT_EQ(dashes.pieces, 10);

    PieceFillingVisitor ring;
    // The ring is one polygon of two contours, outer and inner. With 750 units on either side of
    // the path the hole runs from 4750 to 17250 and from 3750 to 10250, so pixel (110, 70), at
    // 11000 by 7000 units, is its centre.
    TracePieces(*TraceSolid(1500), kTraceSquare, true, ring);
    EXPECT_EQ(ring.contours, 2);
    EXPECT_EQ(ring.image.Raw(110, 70) >> 24, 0u) << "the middle of the square stays empty";
}

TEST(LineGenerateTest, NothingToTraceGivesNoPieces)
{
    struct Case {
        const char* what;
        std::unique_ptr<CLineStyle> style;
        std::vector<O2DDblPoint> path;
    };
    Case cases[] = {
        {"no line", std::make_unique<CLineStyleNone>(), kTraceZigzag},
        {"zero width", TraceSolid(0), kTraceZigzag},
        {"one point", TraceSolid(1000), {{5000, 5000}}},
        {"one point twice", TraceSolid(1000), {{5000, 5000}, {5000, 5000}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The arrow makes the ends part of the test: an end shape without a line would be counted
        // as a piece. Zero width is nothing here although Stroke paints it one device pixel wide.
        c.style->SetStartLineEnd(LineEnd::Arrow);
        PieceFillingVisitor visitor;
        TracePieces(*c.style, c.path, false, visitor);
        EXPECT_EQ(visitor.pieces, 0);
    }
}

} // namespace
