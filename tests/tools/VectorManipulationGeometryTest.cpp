// The geometry behind the brushing tools: the painted overlay traced into outlines, polylines widened into
// bands, and stroke regions applied to shapes, groups, pictures and frames.
#include "objects/ClipFrameDo.h"
#include "objects/GroupDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/PictureTestSupport.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "support/VerifyRecorder.h"
#include "tools/VectorManipulationToolHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace VMT = VectorManipulationToolHelper;
using PictureTest::SolidPicture;

namespace {

// A 32-bit overlay, clear, with the pixels for which painted answers true made opaque.
CPtr<OrvexGDI::CLtBitmap> Overlay(int w, int h, const std::function<bool(int, int)>& painted, int bpp = 32)
{
    auto bitmap = MakePtr<OrvexGDI::CLtBitmap>(w, h, bpp);
    const int bytes = bpp / 8;
    // Each byte of each pixel is written, so the test does not depend on what a new bitmap holds.
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = bitmap->GetRowData(y);
        for (int x = 0; x < w; ++x) {
            for (int b = 0; b < bytes; ++b)
                row[bytes * x + b] = 0;
            // Only a 32-bit pixel has an alpha byte, its fourth. A 24-bit overlay therefore stays
            // clear whatever painted answers, and serves only to be refused for its format.
            if (bytes == 4 && painted(x, y))
                row[4 * x + 3] = 255;
        }
    }
    return bitmap;
}

// The fill is set from the colour and the brush name. Tests that check a kept look build or fetch
// an equal fill and compare the two.
CPtr<CPolyCurveDo> Square(const CRect& r, COLORREF colour = RGB(200, 40, 40))
{
    O2DPolyCurve curves;
    curves.AddRect(r);
    auto square = MakePtr<CPolyCurveDo>(curves);
    const CFillSolid fill(colour, QStringLiteral("brush"));
    square->SetBrushFill(&fill, false, false);
    return square;
}

// A stroke region of closed rectangles (the second, when given, a hole of the first or another outline).
struct Region {
    O2DPolyCurve curve;
    O2DPolyPolygon polygons;
    explicit Region(std::initializer_list<CRect> rects)
    {
        for (const CRect& r : rects)
            curve.AddRect(r);
        // The polygons are flattened from the curve as it is now, so this has to come after the
        // last rectangle has been added.
        VMT::FlattenStroke(curve, polygons);
    }
    // The stroke only points at this region's own curve and polygons, so the region must outlive
    // each use of it. A temporary passed to Erase lasts until that call's full expression ends.
    VMT::Stroke Stroke() const { return {&curve, &polygons}; }
};

// Gives -1 for an object that is not a poly curve, so a group or a frame cannot be mistaken for a
// shape with some number of outlines.
int CurveCount(const CPtr<CBaseDo>& object)
{
    const auto curve = object.Cast<CPolyCurveDo>();
    return curve ? curve->GetPolyCurve()->GetSize() : -1;
}

// The answer of ApplyStrokeToObject is dropped and only the result list comes back. A test that
// needs to see a refusal has to call ApplyStrokeToObject itself.
VMT::ObjectList Erase(const CPtr<CBaseDo>& object, const Region& region, bool split)
{
    VMT::ObjectList results;
    VMT::ApplyOptions options;
    options.split = split;
    options.regroup = true;
    VMT::ApplyStrokeToObject(object, region.Stroke(), options, results);
    return results;
}

} // namespace

TEST(StrokeTrace, RefusesBadInputAndLeavesTheCurveAlone)
{
    const auto all = [](int, int) { return true; };
    O2DPolyCurve filled;
    filled.AddRect(CRect(0, 0, 10, 10));
    struct Case {
        const char* what;
        CPtr<OrvexGDI::CLtBitmap> overlay;
        bool startFilled;
    };
    // Each row breaks one requirement and meets the others, so a refusal can be put down to that
    // one: two pixels or more across, 32 bits, an empty curve to write to.
    const Case cases[] = {
        {"one pixel wide", Overlay(1, 8, all), false},
        {"24 bits", Overlay(8, 8, all, 24), false},
        {"curve not empty", Overlay(8, 8, all), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        O2DPolyCurve curve;
        if (c.startFilled)
            curve = filled;
        // Made anew for each row just before the call, so the count of one belongs to this refusal
        // alone.
        VerifyRecorder verify;
        EXPECT_FALSE(VMT::TraceStrokeBitmap(curve, *c.overlay, O2DLtGeneral()));
        EXPECT_EQ(verify.Count(), 1);
        // A refused call neither clears nor extends the curve: the row that starts with a
        // rectangle still has exactly that one.
        EXPECT_EQ(curve.GetSize(), c.startFilled ? 1 : 0);
    }
}

TEST(StrokeTrace, ABlockWithOneClearPixelCountsAsPaintedTwoDoNot)
{
    // A 16 x 16 overlay whose every 2 x 2 block has some clear pixels.
    struct Case {
        const char* what;
        std::function<bool(int, int)> painted;
        bool traced;
    };
    // In the first row only pixels with both coordinates even are clear, one in four of each
    // block. In the second the whole even columns are clear, two in four.
    const Case cases[] = {
        {"one clear pixel a block", [](int x, int y) { return x % 2 || y % 2; }, true},
        {"two clear pixels a block", [](int x, int) { return x % 2 == 1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        O2DPolyCurve curve;
        const auto overlay = Overlay(16, 16, c.painted);
        EXPECT_EQ(VMT::TraceStrokeBitmap(curve, *overlay, O2DLtGeneral(100, 0, 0, 0, 100, 0)), c.traced);
        if (c.traced) {
            // The whole overlay, scaled to the spread: 16 pixels of 100 units.
            EXPECT_EQ(curve.GetBBox(), CRect(0, 0, 1600, 1600));
        }
    }
}

TEST(StrokeTrace, APaintedRingTracesToAnOutlineAndItsHole)
{
    // The bounds are half open: the outer block is pixels 4 to 27, so its edges lie at 4 and 28,
    // and the hole's lie at 12 and 20.
    const auto ring = [](int x, int y) {
        const bool outer = x >= 4 && x < 28 && y >= 4 && y < 28;
        const bool inner = x >= 12 && x < 20 && y >= 12 && y < 20;
        return outer && !inner;
    };
    O2DPolyCurve curve;
    // The transform maps x to 10x + 500 and y to 10y. The outer edges at 4 and 28 become 540 and
    // 780 across, 40 and 280 down.
    ASSERT_TRUE(VMT::TraceStrokeBitmap(curve, *Overlay(32, 32, ring), O2DLtGeneral(10, 0, 500, 0, 10, 0)));
    ASSERT_EQ(curve.GetSize(), 2);
    EXPECT_EQ(curve.GetBBox(), CRect(540, 40, 780, 280));
    O2DPolyPolygon polygons;
    VMT::FlattenStroke(curve, polygons);
    // The hole is not part of the painted area.
    EXPECT_TRUE(O2DGeometry::IsPointInRegion(CPoint(560, 60), polygons));
    // This point goes back to overlay position (16, 16), the middle of the hole; the one before it
    // goes back to (6, 6), in the painted band.
    EXPECT_FALSE(O2DGeometry::IsPointInRegion(CPoint(660, 160), polygons));
}

TEST(StrokeOffset, WidensPolylinesWithSquareEndsAndBevels)
{
    struct Case {
        const char* what;
        O2DArrayPoint line;
        int width;
        int points;     // in the band, its closing copy included; 0 for none
        CRect box;
    };
    // The two-point line becomes four corners and a closing copy. Its band reaches half the width,
    // 100, to either side but does not run past the line's ends, so the box is 0 to 1000 across.
    const Case cases[] = {
        {"one point", {{5, 5}}, 200, 0, CRect()},
        {"all points equal", {{5, 5}, {5, 5}, {5, 5}}, 200, 0, CRect()},
        {"two points", {{0, 0}, {1000, 0}}, 200, 5, CRect(0, -100, 1000, 100)},
        // A sharp turn: the outer side is bevelled, never a spike far past the tip.
        {"zig-zag", {{0, 0}, {1000, 0}, {0, 100}}, 200, 0, CRect(-100, -100, 1100, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        O2DArrayPoint band;
        VMT::OffsetPolylineToStroke(band, c.line, c.width);
        if (c.points) {
            EXPECT_EQ(band.GetSize(), c.points);
        }
        // A null box marks the rows that must give no band at all. It cannot be told from the
        // point count, because the zig-zag also has 0 there, meaning that its points are not
        // counted.
        if (c.box.IsRectNull()) {
            EXPECT_TRUE(band.IsEmpty());
            continue;
        }
        ASSERT_TRUE(band.IsClosed());
        const CRect box = band.GetBBox();
        if (c.points) {
            EXPECT_EQ(box, c.box);
        } else {
            // Only left and right are held to limits. The turn is under 6 degrees, so a pointed
            // join would run about 2000 units past the tip at 1000, while a bevel stays within
            // half the width, 1100.
            EXPECT_LE(box.right, c.box.right);
            EXPECT_GE(box.left, c.box.left);
        }
    }
}

TEST(StrokeOffset, AClosedSquareGivesItsOuterAndInnerSquareInOneOutline)
{
    // The last point repeats the first, which makes this a closed line without ends to square off.
    const O2DArrayPoint square{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
    O2DArrayPoint band;
    VMT::OffsetPolylineToStroke(band, square, 200);
    ASSERT_TRUE(band.IsClosed());
    EXPECT_EQ(band.GetBBox(), CRect(-100, -100, 1100, 1100));
    // The band runs from 100 outside the line to 100 inside it. The first two points are 50 to
    // either side of the left edge, and the third is in the hollow middle.
    EXPECT_TRUE(band.IsPointInside(CPoint(-50, 500)));
    EXPECT_TRUE(band.IsPointInside(CPoint(50, 500)));
    EXPECT_FALSE(band.IsPointInside(CPoint(500, 500)));
}

TEST(StrokeApply, ErasingAcrossAShapeSplitsItOnlyWhenAsked)
{
    // The band sticks out 10000 above and below the square, so it cuts right through and leaves 0
    // to 30000 and 42000 to 72000.
    const Region band({CRect(30000, -10000, 42000, 82000)});
    const auto whole = Erase(CPtr<CBaseDo>(Square(CRect(0, 0, 72000, 72000))), band, false);
    ASSERT_EQ(whole.size(), 1u);
    // Without the split both parts stay in one object as two outlines; with it each part becomes
    // an object of its own.
    EXPECT_EQ(CurveCount(whole[0]), 2);
    // A new square is used, so that the second erase starts from an uncut shape.
    const auto pieces = Erase(CPtr<CBaseDo>(Square(CRect(0, 0, 72000, 72000))), band, true);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(CurveCount(pieces[0]), 1);
    EXPECT_EQ(CurveCount(pieces[1]), 1);
    // The pieces keep the shape's look.
    const CFillSolid red(RGB(200, 40, 40), QStringLiteral("brush"));
    EXPECT_TRUE(*pieces[1].Cast<CPolyCurveDo>()->GetBrushFill(false, false) == red);
}

TEST(StrokeApply, ErasingARingKeepsTheHoleWithItsOutline)
{
    // Outline and hole of the erased ring.
    const Region ring({CRect(10000, 10000, 62000, 62000), CRect(20000, 20000, 52000, 52000)});
    // The erased ring leaves an outer frame, which is an outline with a hole, and an island from
    // 20000 to 52000. Splitting must keep the frame's two curves together instead of making three
    // objects.
    const auto pieces = Erase(CPtr<CBaseDo>(Square(CRect(0, 0, 72000, 72000))), ring, true);
    ASSERT_EQ(pieces.size(), 2u);
    std::vector<int> counts{CurveCount(pieces[0]), CurveCount(pieces[1])};
    // Sorted because the order of the pieces is not part of what is being tested.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
}

TEST(StrokeApply, RegionsMissingCoveringOrLeavingSliversOfAShape)
{
    struct Case {
        const char* what;
        Region region;
        int results;
    };
    // In the last row the two rectangles together leave only the corner from 71800 to 72000 each
    // way. Its outline is 800 units long, and a point is 1000 units.
    const Case cases[] = {
        {"missing the box", Region({CRect(100000, 0, 120000, 20000)}), 1},
        {"covering everything", Region({CRect(-1000, -1000, 73000, 73000)}), 0},
        // What is left is a corner 200 units square: its outline is under the limit of one point.
        {"leaving a speck", Region({CRect(-1000, -1000, 73000, 71800), CRect(-1000, 71800, 71800, 73000)}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CPtr<CPolyCurveDo> square = Square(CRect(0, 0, 72000, 72000));
        const auto results = Erase(CPtr<CBaseDo>(square), c.region, false);
        ASSERT_EQ(int(results.size()), c.results);
        if (c.results) {
            // A stroke that misses still gives a result: the shape with its box unchanged, not an
            // empty list.
            EXPECT_EQ(results[0].Cast<CPolyCurveDo>()->GetPolyCurve()->GetBBox(), CRect(0, 0, 72000, 72000));
        }
    }
}

// Whether a stroke reaches a shape's outline, for shapes far from the region's edges (told by one point) and near
// them (told by the flattened outline).
TEST(StrokeApply, AStrokeMeetsAnOutlineWhenItCrossesHoldsOrCoversIt)
{
    struct Case {
        const char* what;
        Region region;
        bool meets;
    };
    // Two rows guard against shortcuts. In the hole row the region's box holds the whole square,
    // yet nothing painted comes nearer than 10000. In the last row the stroke touches no edge but
    // lies in the filled inside, and that counts as meeting.
    const Case cases[] = {
        {"far away", Region({CRect(200000, 0, 220000, 20000)}), false},
        {"covering it whole", Region({CRect(-1000, -1000, 73000, 73000)}), true},
        {"around it, in the region's hole", Region({CRect(-50000, -50000, 122000, 122000), CRect(-10000, -10000, 82000, 82000)}), false},
        {"crossing an edge", Region({CRect(60000, 30000, 90000, 40000)}), true},
        {"held inside it", Region({CRect(30000, 30000, 40000, 40000)}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CPtr<CPolyCurveDo> square = Square(CRect(0, 0, 72000, 72000));
        EXPECT_EQ(VMT::OutlineMeetsRegion(*square, c.region.polygons), c.meets);
    }
}

TEST(StrokeApply, APictureCutByAStrokeBecomesAFrameShowingTheRest)
{
    // 96 pixels at 96 to the inch make 72000 units, so the stroke up to 36000 takes exactly the
    // left half.
    const CPtr<CNewBitmapDo> picture = SolidPicture(96, 96, RGB(10, 200, 30), 96);   // one inch
    const auto results = Erase(CPtr<CBaseDo>(picture), Region({CRect(-1000, -1000, 36000, 73000)}), false);
    ASSERT_EQ(results.size(), 1u);
    const auto frame = results[0].Cast<CPortholeDo>();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->GetCount(), 2);
    // The picture itself is not cut: it stays a bitmap object as child 0, and the shape beside it
    // in the frame carries the cut.
    EXPECT_TRUE(frame->GetChild(0).Cast<CNewBitmapDo>());
    const CRect shape = frame->GetContent().Cast<CPolyCurveDo>()->GetPolyCurve()->GetBBox();
    // The picture's own outline, within a unit of rounding, less the erased half.
    EXPECT_EQ(shape.left, 36000);
    // The left edge can be checked exactly because it is the stroke's own edge; the other three
    // come from the picture's outline.
    EXPECT_NEAR(shape.top, 0, 1);
    EXPECT_NEAR(shape.right, 72000, 1);
    EXPECT_NEAR(shape.bottom, 72000, 1);
}

TEST(StrokeApply, AGroupWithOneResultGivesThatResultWithoutAGroup)
{
    auto group = MakePtr<CGroupDo>();
    group->Add(CPtr<CBaseDo>(Square(CRect(0, 0, 72000, 72000))));
    group->Add(CPtr<CBaseDo>(Square(CRect(100000, 0, 172000, 72000))));
    // The second square is erased completely.
    const auto results = Erase(CPtr<CBaseDo>(group), Region({CRect(90000, -1000, 180000, 80000)}), false);
    // The first square ends at 72000, short of the stroke at 90000, so it is the one result left
    // and needs no group round it.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].Cast<CPolyCurveDo>());
    // The same group is erased again, so the first erase must have left it whole. This stroke
    // trims both squares without using up either, and two results are put back into one group.
    const auto both = Erase(CPtr<CBaseDo>(group), Region({CRect(50000, -1000, 120000, 80000)}), false);
    ASSERT_EQ(both.size(), 1u);
    EXPECT_TRUE(both[0].Cast<CGroupDo>());
}

TEST(StrokeApply, ACropFrameCutIntoUnequalPiecesStaysAsItIs)
{
    // The holes shape is cut in two; the artwork, a picture beside it, is left in one piece.
    const CPtr<CNewBitmapDo> artwork = SolidPicture(96, 96, RGB(1, 2, 3));
    // Moved 200000 to the right, the artwork is well clear of the band at 30000 to 42000.
    artwork->Transform(O2DLtGeneral(1, 0, 200000, 0, 1, 0));
    const auto frame =
        MakePtr<CClipFrameDo>(CPtr<CBaseDo>(artwork), CPtr<CBaseDo>(Square(CRect(0, 0, 72000, 72000))));
    VMT::ObjectList results;
    VMT::ApplyOptions options;
    options.split = true;
    const Region band({CRect(30000, -10000, 42000, 82000)});
    // The shape gives two pieces and the artwork one, so they cannot be paired into new frames.
    // The call answers false and adds nothing to the results, which tells the caller to keep the
    // frame.
    EXPECT_FALSE(VMT::ApplyStrokeToObject(CPtr<CBaseDo>(frame), band.Stroke(), options, results));
    EXPECT_TRUE(results.empty());
}

TEST(StrokeCombine, UnitesOverlappingShapesWithTheFirstLookAndSkipsWhatTheFilterMisses)
{
    const auto red = Square(CRect(0, 0, 72000, 72000), RGB(255, 0, 0));
    const auto blue = Square(CRect(36000, 36000, 108000, 108000), RGB(0, 0, 255));
    const VMT::ObjectList both{CPtr<CBaseDo>(red), CPtr<CBaseDo>(blue)};
    // With no region to filter by, both squares are taken. They overlap from 36000 to 72000, so
    // the union is a single outline from 0 to 108000.
    const CPtr<CPolyCurveDo> united = VMT::CombineObjects(both, 3, nullptr, nullptr);
    ASSERT_TRUE(united);
    EXPECT_EQ(united->GetPolyCurve()->GetSize(), 1);
    EXPECT_EQ(united->GetPolyCurve()->GetBBox(), CRect(0, 0, 108000, 108000));
    EXPECT_TRUE(*united->GetBrushFill(false, false) == *red->GetBrushFill(false, false));

    const Region far({CRect(200000, 200000, 210000, 210000)});
    std::vector<int> skipped;
    // The region lies beyond both squares, so nothing is left to combine and no shape comes back.
    // The skipped list holds positions in the input list, not objects.
    EXPECT_FALSE(VMT::CombineObjects(both, 3, &far.polygons, &skipped));
    EXPECT_EQ(skipped, (std::vector<int>{0, 1}));
}
