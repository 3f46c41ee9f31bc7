// Combining whole shapes: the join's outline combiner and the closed-curve combiner on two overlapping circles
// (the lens where they meet, the crescents where they do not), and the shape builder's regions on the same
// circles. Degenerate shapes and empty results fail and leave everything as it was.
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/GroupDo.h"
#include "objects/PictureTestSupport.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DStraightLine.h"
#include "view/CurveJoin.h"
#include "view/OutlineCombiner.h"
#include "document/Selection.h"
#include "view/ShapeBuilderRegions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr int kCircleRadius = 10000;
// Two circles of radius r whose centres lie r apart.
const double kCircleArea = std::numbers::pi * kCircleRadius * kCircleRadius;
// The lens of two circles at distance d is 2r²·acos(d/2r) - (d/2)·sqrt(4r² - d²). With d = r the
// cosine argument is 0.5 and the root becomes sqrt(3r²), which gives about 122.8 million here.
const double kLensArea = 2.0 * kCircleRadius * kCircleRadius * std::acos(0.5) -
                         0.5 * kCircleRadius * std::sqrt(3.0 * kCircleRadius * kCircleRadius);
// About 314.2 million less 122.8 million leaves 191.3 million for one crescent. The circles are
// equal, so this value holds for either side.
const double kCrescentArea = kCircleArea - kLensArea;
// Flattening the circles loses a little area.
constexpr double kAreaTolerance = 0.015;

O2DCurve CircleCurve(int cx, int cy, int r = kCircleRadius)
{
    O2DCurve circle;
    circle.AppendEllipse(r, r, 0, 36000, cx, cy, true);
    circle.SetIsClosed(true);
    return circle;
}

CPtr<CBaseDo> Circle(int cx, int cy, COLORREF colour = RGB(200, 0, 0), int r = kCircleRadius)
{
    CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(CircleCurve(cx, cy, r));
    const OrvexGDI::CFillSolid brush(colour, QString());
    shape->SetBrushFill(&brush, false, false);
    return CPtr<CBaseDo>(shape.get());
}

O2DPolyCurve PolyOf(const O2DCurve& curve)
{
    O2DPolyCurve curves;
    curves.Add(curve);
    return curves;
}

double AreaOfCurves(const O2DPolyCurve& curves)
{
    // The region is what gets measured; flat just receives the flattened polygon on the way. A
    // failed conversion counts as area 0, which lies far outside the tolerance of the areas
    // expected in this file.
    O2DPolyPolygon flat;
    O2DPolyPolygon region;
    return CurveJoin::CurveRegion(curves, flat, region) ? CurveJoin::RegionArea(region) : 0.0;
}

double AreaOf(const CPtr<CBaseDo>& object)
{
    // A null object or one that is not a poly-curve gives 0, so a result of the wrong type shows
    // up as a failed area check instead of a crash.
    const auto* curves = dynamic_cast<const CPolyCurveDo*>(object.get());
    return curves ? AreaOfCurves(*curves->GetTransformedCurves()) : 0.0;
}

void ExpectArea(double actual, double expected)
{
    // The tolerance is relative: the lens may be off by about 1.84 million units of area. An
    // expected area of 0 would leave no slack, so callers pass positive areas.
    EXPECT_NEAR(actual, expected, expected * kAreaTolerance);
}

COLORREF BrushColour(const CPtr<CBaseDo>& object)
{
    auto* filled = dynamic_cast<CFilledDo*>(object.get());
    const auto* solid = filled ? dynamic_cast<const OrvexGDI::CFillSolid*>(filled->GetBrushFill(false, true)) : nullptr;
    // RGB leaves the top byte zero, so a value with all bits set equals no colour built with it. A
    // missing or non-solid brush therefore fails a colour comparison.
    return solid ? solid->GetColour().GetRGB() : COLORREF(-1);
}

} // namespace

TEST(OutlineCombinerTest, TwoCirclesGiveTheLensTheCrescentAndTheirUnion)
{
    struct Case {
        int operation;
        double area;
        int curves;
    };
    // The union counts the lens once, so it is two circles less one lens, about 505.5 million. Xor
    // leaves both crescents, about 382.6 million; they meet just at the two crossing points, hence
    // two curves instead of one.
    const Case cases[] = {{OutlineCombiner::Add, 2 * kCircleArea - kLensArea, 1},
                          {OutlineCombiner::Subtract, kCrescentArea, 1},
                          {OutlineCombiner::Intersect, kLensArea, 1},
                          {OutlineCombiner::Xor, 2 * kCrescentArea, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Seed and input get different colours so that the last check can tell which of them the
        // result took its look from.
        const CPtr<CBaseDo> seed = Circle(0, 0, RGB(10, 20, 30));
        OutlineCombiner combiner(seed, c.operation);
        combiner.m_inputs.push_back(Circle(kCircleRadius, 0, RGB(200, 200, 200)));
        ASSERT_TRUE(combiner.Combine());
        ASSERT_EQ(combiner.GetResults().size(), 1u);
        const CPtr<CBaseDo> result(combiner.GetResults().front().get());
        ExpectArea(AreaOf(result), c.area);
        EXPECT_EQ(combiner.GetResults().front()->GetCurvesInCurveSpace().GetSize(), c.curves);
        EXPECT_EQ(BrushColour(result), RGB(10, 20, 30)) << "the result takes the seed's look";
    }
}

TEST(OutlineCombinerTest, ShapesWithoutAreaAndEmptyResultsFail)
{
    O2DCurve line;
    line.StartCurve(CPoint(0, 0));
    line.AddLine(CPoint(20000, 0));
    O2DCurve point;
    point.StartCurve(CPoint(5, 5));
    struct Case {
        const char* name;
        int operation;
        std::vector<CPtr<CBaseDo>> inputs;
    };
    // The covering circle has radius 30000 against the seed's 10000, so subtracting it leaves
    // nothing; its third argument, 0, is the colour. The shapes apart have centres 50000 apart and
    // radii of 10000, a gap of 30000. The line and the point enclose no area.
    const Case cases[] = {
        {"no inputs", OutlineCombiner::Add, {}},
        {"an open line", OutlineCombiner::Add, {CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(line).get())}},
        {"a single point", OutlineCombiner::Intersect, {CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(point).get())}},
        {"a shape covering the seed", OutlineCombiner::Subtract, {Circle(0, 0, 0, 3 * kCircleRadius)}},
        {"shapes apart", OutlineCombiner::Intersect, {Circle(5 * kCircleRadius, 0)}},
        {"an unknown operation", 7, {Circle(kCircleRadius, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new combiner per case means that the empty result list checked below comes from this
        // failure and not from an earlier run.
        OutlineCombiner combiner(Circle(0, 0), c.operation);
        combiner.m_inputs = c.inputs;
        EXPECT_FALSE(combiner.Combine());
        EXPECT_TRUE(combiner.GetResults().empty());
    }
}

TEST(CombineClosedCurvesTest, CombinesByItsOwnOperationNumbers)
{
    struct Case {
        int operation;
        double area;
    };
    // The areas identify the numbers: 0 is the union, 1 the intersection and 2 a difference. The
    // circles are the same size, so the area does not tell which one was subtracted from the
    // other. Callers must not mix these numbers up with the OutlineCombiner constants.
    const Case cases[] = {{0, 2 * kCircleArea - kLensArea}, {1, kLensArea}, {2, kCrescentArea}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        O2DPolyPolyCurve curves;
        curves.Add(PolyOf(CircleCurve(0, 0)));
        curves.Add(PolyOf(CircleCurve(kCircleRadius, 0)));
        O2DPolyCurve out;
        ASSERT_TRUE(CombineClosedCurves(curves, out, c.operation));
        ExpectArea(AreaOfCurves(out), c.area);
    }
}

TEST(CombineClosedCurvesTest, RefusesWhatCannotBeCombinedAndLeavesTheOutputAlone)
{
    // This is the same circle that combines successfully in the test above, with just the closed
    // flag cleared, so the refusal can be put down to the flag and not to the geometry.
    O2DCurve open = CircleCurve(kCircleRadius, 0);
    open.SetIsClosed(false);
    // The output starts as a small circle of radius 50 around (99, 99). It is unlike any input, so
    // clearing or overwriting it would change the curve count or the bounding box.
    const O2DPolyCurve untouched = PolyOf(CircleCurve(99, 99, 50));
    struct Case {
        const char* name;
        std::vector<O2DCurve> curves;
        int operation;
    };
    // The unknown operation is 3, one past the last number accepted above. Its two circles are
    // valid and overlap, so the number is the single reason to refuse.
    const Case cases[] = {{"one curve", {CircleCurve(0, 0)}, 0},
                          {"an open curve", {CircleCurve(0, 0), open}, 0},
                          {"an unknown operation", {CircleCurve(0, 0), CircleCurve(kCircleRadius, 0)}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        O2DPolyPolyCurve curves;
        for (const O2DCurve& curve : c.curves)
            curves.Add(PolyOf(curve));
        O2DPolyCurve out = untouched;
        EXPECT_FALSE(CombineClosedCurves(curves, out, c.operation));
        EXPECT_EQ(out.GetSize(), untouched.GetSize());
        EXPECT_EQ(out.GetBBox(), untouched.GetBBox());
    }
}

TEST(CombineClosedCurvesTest, TinyIslandsOfTheResultDisappear)
{
    O2DPolyCurve big;
    big.AddRect(CRect(0, 0, 10000, 10000));
    O2DPolyCurve tiny;
    // The square lies 40000 units to the right of the big one, so a union keeps it as a separate
    // island. If it survived, the result would have two curves and bounds reaching x = 50200.
    tiny.AddRect(CRect(50000, 0, 50200, 200));   // perimeter 800
    O2DPolyPolyCurve curves;
    curves.Add(big);
    curves.Add(tiny);
    O2DPolyCurve out;
    ASSERT_TRUE(CombineClosedCurves(curves, out, 0));
    EXPECT_EQ(out.GetSize(), 1);
    EXPECT_EQ(out.GetBBox(), CRect(0, 0, 10000, 10000));
}

// ---- Shape-builder regions ----

namespace {

class ShapeBuilderTest : public ::testing::Test {
protected:
    // Builds a document with one spread and both circles on layer 0. The left circle is added
    // before the right one, and the tests below rely on that stacking order when they compare
    // consumed shapes, pieces and colours.
    void SetUp() override
    {
        spread = MakePtr<CSpread>();
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        layer = spread->GetLayer(0);
        left = Circle(0, 0, RGB(255, 0, 0));
        right = Circle(kCircleRadius, 0, RGB(0, 0, 255));
        layer->AddObject(left);
        layer->AddObject(right);
    }
    // Returns a new engine whose callback reads the fixture when it is called. A test can
    // therefore set soloGroup or change the layer after SetUp and the next call sees it. The
    // callback captures this, so an engine must not outlive the fixture.
    ShapeBuilderRegions Engine()
    {
        return ShapeBuilderRegions([this] {
            ShapeBuilderView view;
            view.document = &doc;
            view.soloGroup = soloGroup;
            view.currentSpread = spread;
            return view;
        });
    }

    CVantilDoc doc;
    CPtr<CSpread> spread;
    CPtr<CLayer> layer;
    CPtr<CBaseDo> left;
    CPtr<CBaseDo> right;
    CPtr<CContainerDo> soloGroup;
};

// This point is 5000 from both centres and so inside both circles. The next one, at x = -5000, is
// 5000 from the left centre but 15000 from the right one.
const CPoint kInLens(kCircleRadius / 2, 0);
const CPoint kInLeftOnly(-kCircleRadius / 2, 0);

} // namespace

TEST_F(ShapeBuilderTest, TheRegionUnderAPointIsTheLensOrACrescent)
{
    struct Case {
        const char* name;
        CPoint point;
        bool found;
        double area;
    };
    // The third point is (-9700, 9700). It lies inside the left circle's bounding square but about
    // 13718 from the centre, beyond the radius of 10000, so a test of the bounds alone would
    // wrongly find a region.
    const Case cases[] = {{"in both", kInLens, true, kLensArea},
                          {"in the left only", kInLeftOnly, true, kCrescentArea},
                          {"in the bounds but in no circle", CPoint(-kCircleRadius + 300, kCircleRadius - 300), false, 0},
                          {"outside everything", CPoint(0, 5 * kCircleRadius), false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        O2DPolyPolygon region;
        EXPECT_EQ(Engine().FindRegionAt(c.point, region), c.found);
        if (c.found)
            ExpectArea(CurveJoin::RegionArea(region), c.area);
    }
}

TEST_F(ShapeBuilderTest, SplittingAtTheLensLeavesTwoCrescentsAndTheLensInStackingOrder)
{
    O2DPolyPolygon lens;
    ASSERT_TRUE(Engine().FindRegionAt(kInLens, lens));
    // Both passes use the same region and the same document. That works because the split reports
    // pieces without touching the layer, as the object count at the end of the loop confirms.
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        std::vector<ShapeBuilderPiece> pieces;
        std::vector<CPtr<CBaseDo>> consumed;
        ASSERT_TRUE(Engine().SplitAtRegion(kInLens, lens, pieces, consumed, keep));
        EXPECT_EQ(consumed, (std::vector<CPtr<CBaseDo>>{left, right}));
        ASSERT_EQ(pieces.size(), keep ? 3u : 2u);
        size_t at = 0;
        if (keep) {
            // The kept region belongs to no single source, so it has no candidate and carries -1
            // as its order. It comes first, which is why the crescents start at index 1 in this
            // pass and at 0 in the other.
            EXPECT_EQ(pieces[0].zOrder, -1);
            EXPECT_FALSE(pieces[0].candidate);
            ExpectArea(AreaOf(pieces[0].object), kLensArea);
            EXPECT_EQ(BrushColour(pieces[0].object), RGB(0, 0, 255)) << "the look of the last circle processed";
            at = 1;
        }
        EXPECT_EQ(pieces[at].candidate, left);
        EXPECT_EQ(pieces[at + 1].candidate, right);
        for (size_t i = at; i < pieces.size(); ++i)
            ExpectArea(AreaOf(pieces[i].object), kCrescentArea);
        EXPECT_EQ(BrushColour(pieces[at].object), RGB(255, 0, 0));
        EXPECT_EQ(layer->GetObjectCount(), 2) << "the document is the tool's to change";
    }
}

TEST_F(ShapeBuilderTest, CandidatesOfDifferentParentsAtTheSameIndexEachGetTheirPiece)
{
    // The right circle is the first child of a group: its stacking index equals the left circle's.
    layer->RemoveObject(right);
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>(right, CContainerDo::TypePlain);
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    // Both circles are selected directly, since one of them now sits inside a group instead of on
    // the layer.
    doc.GetSelection()->SetObjects({left, right}, 0);
    // The premise of the test: with equal stacking indexes, matching pieces to sources by index
    // alone would confuse the two circles. Their parents have to tell them apart.
    ASSERT_EQ(left->GetZOrder(), right->GetZOrder());

    O2DPolyPolygon lens;
    ASSERT_TRUE(Engine().FindRegionAt(kInLens, lens));
    std::vector<ShapeBuilderPiece> pieces;
    std::vector<CPtr<CBaseDo>> consumed;
    ASSERT_TRUE(Engine().SplitAtRegion(kInLens, lens, pieces, consumed, false));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].candidate, left);
    EXPECT_EQ(pieces[1].candidate, right);
}

TEST_F(ShapeBuilderTest, ADegenerateShapeUnderThePointFailsTheSplit)
{
    O2DCurve line;
    // The line runs from (-10000, 0) to (20000, 10) and passes x = 5000 at y = 5, five units from
    // the point being split. It has no area, so it leaves the region search alone but makes the
    // split fail.
    line.StartCurve(CPoint(-kCircleRadius, 0));
    line.AddLine(CPoint(2 * kCircleRadius, 10));
    layer->AddObject(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(line).get()));
    O2DPolyPolygon lens;
    ASSERT_TRUE(Engine().FindRegionAt(kInLens, lens)) << "a line bounds no region of its own";
    // Both output vectors start with an entry, so finding them empty afterwards proves that the
    // failed split cleared them.
    std::vector<ShapeBuilderPiece> pieces{ShapeBuilderPiece()};
    std::vector<CPtr<CBaseDo>> consumed{left};
    EXPECT_FALSE(Engine().SplitAtRegion(kInLens, lens, pieces, consumed, true));
    EXPECT_TRUE(pieces.empty());
    EXPECT_TRUE(consumed.empty());
    EXPECT_FALSE(Engine().SplitAtRegion(kInLens, O2DPolyPolygon(), pieces, consumed, true)) << "no region";
}

TEST_F(ShapeBuilderTest, InSoloModeWithNothingSelectedOnlyTheIsolatedChildrenCount)
{
    const CPtr<CBaseDo> inner = Circle(40 * kCircleRadius, 0);
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>(inner, CContainerDo::TypePlain);
    // Setting the group here is enough, because Engine reads the field on each call. The two
    // circles from SetUp stay on the layer, yet the lens point finds nothing once the group limits
    // the candidates.
    soloGroup = CPtr<CContainerDo>(group.get());
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    CSelection candidates(&doc);
    Engine().GatherCandidates(candidates);
    EXPECT_EQ(candidates.GetObjects(), std::vector<CPtr<CBaseDo>>{inner});
    O2DPolyPolygon region;
    EXPECT_FALSE(Engine().FindRegionAt(kInLens, region));
}

TEST_F(ShapeBuilderTest, ALineCollectsOnlyTheShapesWhoseOutlineItCrosses)
{
    struct Case {
        const char* name;
        CPoint from;
        CPoint to;
        std::vector<CPtr<CBaseDo>> expected;
    };
    // The corner of the left circle's bounds lies outside the circle.
    const int corner = kCircleRadius - 500;
    // With corner = 9500 the second line runs from (-11500, -7500) to (-7500, -11500). It cuts the
    // corner of the left bounds but stays about 13435 from the centre, outside the radius. The
    // third line ends at x = 15000, inside the right circle and short of the left one, which ends
    // at 10000.
    const Case cases[] = {
        {"through both", CPoint(-2 * kCircleRadius, 0), CPoint(3 * kCircleRadius, 0), {left, right}},
        {"across the left bounds' corner only", CPoint(-corner - 2000, -corner + 2000),
         CPoint(-corner + 2000, -corner - 2000), {}},
        {"into the right one", CPoint(3 * kCircleRadius, 0), CPoint(3 * kCircleRadius / 2, 0), {right}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        O2DStraightLine line;
        // The line must be finite: extended without end, the third case would run on along y = 0
        // and cross the left circle too.
        line.SetFinite(O2DDblPoint(c.from.x, c.from.y), O2DDblPoint(c.to.x, c.to.y));
        std::vector<CPtr<CBaseDo>> crossed;
        Engine().FindCrossedObjects(line, crossed);
        EXPECT_EQ(crossed, c.expected);
    }
}

TEST_F(ShapeBuilderTest, PiecesCutFromAPictureAreFilledWithThatPicture)
{
    layer->RemoveObject(right);
    const CPtr<CNewBitmapDo> picture = PictureTest::SolidPicture(8, 8, RGB(0, 200, 0));
    // The picture fills the square that bounded the right circle, x from 0 to 20000. Its overlap
    // with the left circle is therefore the half disc right of x = 0, and the lens point lies
    // inside it.
    picture->FitToRect(CRect(0, -kCircleRadius, 2 * kCircleRadius, kCircleRadius));
    layer->AddObject(CPtr<CBaseDo>(picture.get()));

    O2DPolyPolygon region;
    ASSERT_TRUE(Engine().FindRegionAt(kInLens, region));
    std::vector<ShapeBuilderPiece> pieces;
    std::vector<CPtr<CBaseDo>> consumed;
    ASSERT_TRUE(Engine().SplitAtRegion(kInLens, region, pieces, consumed, true));
    ASSERT_EQ(pieces.size(), 3u);
    // The kept region takes the look of the last source, the picture; so does the picture's own piece.
    for (const ShapeBuilderPiece& piece : {pieces[0], pieces[2]}) {
        const OrvexGDI::CFill* fill = piece.object->GetBrushFill(false, true);
        ASSERT_TRUE(fill);
        EXPECT_EQ(fill->GetFillType(), OrvexGDI::CFill::TypeBitmap);
    }
    // The left circle's piece sits between the kept region and the picture's piece. It keeps its
    // red brush, so the picture's fill does not spread to pieces cut from other shapes.
    EXPECT_EQ(pieces[1].candidate, left);
    EXPECT_EQ(BrushColour(pieces[1].object), RGB(255, 0, 0));
}

TEST(CurveFittingTest, APolygonThatFollowsNoSourceBecomesFewSmoothCurvesCloseToIt)
{
    O2DPolyPolygon flat;
    // Flattening turns the circle into a polygon with many short edges and no link to the curve it
    // came from, so the fit has the points alone to work from.
    PolyOf(CircleCurve(0, 0)).ExpandAdaptive(flat, 1);
    flat.SetClosed(true);
    // A square whose corners stay corners.
    O2DArrayPoint square;
    for (const CPoint& p : {CPoint(30000, 0), CPoint(40000, 0), CPoint(40000, 10000), CPoint(30000, 10000)})
        square.Add(p);
    flat.AddPolygon(square);

    O2DPolyCurve fitted;
    CurveJoin::FitCurvesToPolygon(flat, fitted);
    ASSERT_EQ(fitted.GetSize(), 2);
    const O2DArrayPoint circlePoints = flat.GetPolyAt(0);
    // Fewer than a quarter of the polygon's points may remain: 100 points would allow at most 24.
    // Copying the edges one by one would fail this check even though the area would match.
    EXPECT_LT(fitted.GetAt(0).GetPointCount(), circlePoints.GetSize() / 4) << "curves, not the polygon again";
    EXPECT_TRUE(fitted.GetAt(0).IsClosed());
    ExpectArea(AreaOfCurves(PolyOf(fitted.GetAt(0))), kCircleArea);
    ExpectArea(AreaOfCurves(PolyOf(fitted.GetAt(1))), 10000.0 * 10000.0);
}
