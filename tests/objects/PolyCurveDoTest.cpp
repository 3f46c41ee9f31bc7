// Curve objects: placement and scale, bounds with line widths and line ends, outlines, names, hit tests,
// conversion and copies.
#include "FilledDoTestSupport.h"

#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"

#include <gtest/gtest.h>

using namespace FilledTest;
using namespace OrvexGDI;

namespace {

const CRect kSquare(0, 0, 10000, 10000);

void SetLine(CFilledDo& object, double width)
{
    const CLineStyleSolid line(width);
    object.SetLineStyle(&line, static_cast<unsigned>(CLineStyle::MaskAll));
}

void SetRedFill(CFilledDo& object)
{
    const CFillSolid red(RGB(255, 0, 0), QStringLiteral("red"));
    object.SetBrushFill(&red, false, false);
}

// A square with a square hole, both contours running the same way.
CPtr<CPolyCurveDo> Frame()
{
    // The inner contour leaves a band 3000 wide on every side. Because both contours run the same
    // way, their windings add up to two inside the inner square: the alternate rule leaves that
    // area unpainted, the winding rule paints it.
    O2DPolyCurve curves;
    curves.Add(Rect(kSquare));
    curves.Add(Rect(CRect(3000, 3000, 7000, 7000)));
    return MakePtr<CPolyCurveDo>(curves);
}

} // namespace

TEST(PolyCurveDo, ScalingMovesTheScaleIntoTheLocalTransform)
{
    CPtr<CPolyCurveDo> curve = Curve(Rect(kSquare));
    curve->Transform(O2DLtGeneral(O2DLtScale(2.0)));
    // The placement is held in two transforms. The scale goes into the local one and the page
    // transform stays free of scale, yet both together still put the far corner at 10000 * 2 =
    // 20000.
    EXPECT_TRUE(curve->GetTransform().GetScale().IsIdentity());
    EXPECT_TRUE(curve->GetLocalTransformValue().IsAlmostEqual(O2DLtScale(2.0), 1e-9));
    EXPECT_EQ(curve->GetBounds(), CRect(0, 0, 20000, 20000));
    EXPECT_EQ(curve->GetFrameRect(false), CRect(0, 0, 20000, 20000));

    // A move afterwards shifts the page bounds but not the frame of the curve space.
    curve->Transform(O2DLtGeneral(1, 0, 500, 0, 1, -500));
    // The arguments read row by row, x' = 1x + 0y + 500 and y' = 0x + 1y - 500, so the doubled
    // square runs from 500 to 20500 across and from -500 to 19500 down. The frame rectangle
    // includes the local scale but not the page move.
    EXPECT_EQ(curve->GetBounds(), CRect(500, -500, 20500, 19500));
    EXPECT_EQ(curve->GetFrameRect(false), CRect(0, 0, 20000, 20000));
}

TEST(PolyCurveDo, RotatedAndScaledPlacementMatchesTheTransformedGeometry)
{
    // Here x' = 40000 - 3y and y' = 2x + 1000, so the square should land on x 10000 to 40000 and y
    // 1000 to 21000. Different factors on the two axes show up a scale that is split off on the
    // wrong side of the rotation.
    const O2DLtGeneral t(0, -3, 40000, 2, 0, 1000);   // a quarter turn with different scales and a move
    CPtr<CPolyCurveDo> curve = Curve(Rect(kSquare));
    curve->Transform(t);
    // The expected box comes from transforming the bare curves, which know nothing of the split
    // into page and local transform. The object must reach the same box although its page
    // transform ends up without a scale.
    O2DPolyCurve expected;
    expected.Add(Rect(kSquare));
    expected.Transform(t);
    EXPECT_EQ(curve->GetBounds(), expected.GetBBox());
    EXPECT_TRUE(curve->GetTransform().GetScale().IsIdentity());
}

TEST(PolyCurveDo, LineBoundsGrowByTheLineAndItsEnds)
{
    CPtr<CPolyCurveDo> square = Curve(Rect(kSquare));
    EXPECT_EQ(square->GetLineBounds(), kSquare);
    SetLine(*square, 1000);
    // A line changes only the line bounds; the plain bounds stay those of the geometry.
    EXPECT_EQ(square->GetBounds(), kSquare);
    const CRect lined = square->GetLineBounds();
    // Half of the 1000 wide line lies outside the edge, so the box must reach at least -500 and
    // 10500. The tests use limits instead of exact values because the box may be larger than the
    // stroke, here by up to 1000 on the right.
    EXPECT_LE(lined.left, -500);
    EXPECT_GE(lined.right, 10500);
    EXPECT_LE(lined.right, 11500);   // round joins, no mitre spikes far out

    // Arrowheads reach beyond the end of an open line.
    CPtr<CPolyCurveDo> line = Curve(Polyline({CPoint(0, 5000), CPoint(10000, 5000)}));
    CLineStyleSolid style(500);
    style.SetStartLineEnd(LineEnd::Arrow);
    style.SetFinishLineEnd(LineEnd::Arrow);
    line->SetLineStyle(&style, static_cast<unsigned>(CLineStyle::MaskAll));
    const CRect ends = line->GetLineBounds();
    // Half the line width is 250, so a plain stroke would be 500 high and even a square cap would
    // end 250 past each end. The strict comparisons therefore pass only if the arrowheads are
    // counted, both along the line and across it.
    EXPECT_LT(ends.left, -250);
    EXPECT_GT(ends.right, 10250);
    EXPECT_GT(ends.Height(), 500);
    EXPECT_EQ(line->GetRenderBounds(), ends);
}

TEST(PolyCurveDo, EmptyCurveHasOneUnitBounds)
{
    CPtr<CPolyCurveDo> empty = MakePtr<CPolyCurveDo>();
    EXPECT_TRUE(empty->IsEmpty());
    // An empty object still answers with a box one unit wide, so code that divides by the width of
    // the bounds does not meet a zero here.
    EXPECT_EQ(empty->GetBounds().Width(), 1);
    // With no curve to look at, the answer is false; "all curves are closed" is not taken as true
    // for an empty set.
    EXPECT_FALSE(empty->IsShapeClosed());
}

TEST(PolyCurveDo, OutlineFallsBackToTheBoundsAboveTheWireBoxLimit)
{
    // The limit is static and so shared by all drawing objects, not a setting of the one under
    // test. Four curves are one more than the limit of 3, which makes the inexact outline collapse
    // to a single box.
    CBaseDo::SetWireBoxLimit(3);
    O2DPolyCurve curves;
    for (int i = 0; i < 4; ++i)
        curves.Add(Rect(CRect(i * 1000, 0, i * 1000 + 500, 500)));
    CPtr<CPolyCurveDo> many = MakePtr<CPolyCurveDo>(curves);
    O2DPolyPolyCurve outline;
    many->GetOutline(outline, false);
    ASSERT_EQ(outline.GetSize(), 1);
    EXPECT_EQ(outline.GetAt(0).GetSize(), 1);
    EXPECT_EQ(outline.GetAt(0).GetBBox(), many->GetBounds());

    // Passing true asks for the exact outline, which keeps all four curves whatever the limit
    // says.
    O2DPolyPolyCurve exact;
    many->GetOutline(exact, true);
    EXPECT_EQ(exact.GetAt(0).GetSize(), 4);

    // Three curves with a limit of 3 still give the real outline, so the limit itself is allowed
    // and only a larger count falls back to the box.
    curves.RemoveAt(3);
    CPtr<CPolyCurveDo> atLimit = MakePtr<CPolyCurveDo>(curves);
    O2DPolyPolyCurve three;
    atLimit->GetOutline(three, false);
    EXPECT_EQ(three.GetAt(0).GetSize(), 3);
    // Without this call the limit of 3 would still be in force for tests that run later in the
    // same process.
    CBaseDo::SetWireBoxLimit(-1);
}

TEST(PolyCurveDo, NamesFollowTheCurves)
{
    EXPECT_EQ(Curve(Rect(kSquare))->GetTypeName(), QStringLiteral("Closed Curve"));
    EXPECT_EQ(Curve(Polyline({CPoint(0, 0), CPoint(10, 10)}))->GetTypeName(), QStringLiteral("Curve"));
    // Both contours of the frame are closed, yet the name is not "Closed Curve": the number of
    // curves is decisive before closedness is looked at.
    EXPECT_EQ(Frame()->GetTypeName(), QStringLiteral("PolyCurve"));
}

TEST(PolyCurveDo, ClosedCurvesObstructUntilTold)
{
    CPtr<CPolyCurveDo> closed = Curve(Rect(kSquare));
    CPtr<CPolyCurveDo> open = Curve(Polyline({CPoint(0, 0), CPoint(10, 10)}));
    // Until a value is set, the answer follows from whether the curve is closed. An explicit value
    // then wins in both directions, so a closed curve can be told not to obstruct and an open one
    // can be told to.
    EXPECT_TRUE(closed->IsObstructing());
    EXPECT_FALSE(open->IsObstructing());
    closed->SetObstructing(false);
    EXPECT_FALSE(closed->IsObstructing());
    open->SetObstructing(true);
    EXPECT_TRUE(open->IsObstructing());
}

TEST(PolyCurveDo, LineOnlyIsAnOpenCurveWithoutFill)
{
    CPtr<CPolyCurveDo> open = Curve(Polyline({CPoint(0, 0), CPoint(10, 10)}));
    EXPECT_TRUE(open->IsLineOnly());
    // The curve is still open after this, but the fill alone ends the line-only state. Both
    // conditions are needed, as the closed square without a fill shows below.
    SetRedFill(*open);
    EXPECT_FALSE(open->IsLineOnly());
    EXPECT_FALSE(Curve(Rect(kSquare))->IsLineOnly());
}

TEST(PolyCurveDo, BakeTransformsPutsThePlacementIntoTheCurves)
{
    CPtr<CPolyCurveDo> curve = Curve(Rect(kSquare));
    curve->Transform(O2DLtGeneral(2, 0, 100, 0, 2, 100));
    const CRect placed = curve->GetBounds();
    // The result is a reference to curves held by the object, so it is valid only while the object
    // lives. CurvesChanged follows before any bounds are read, since the curves have just been
    // rewritten in place. The square runs from 0 * 2 + 100 = 100 to 10000 * 2 + 100 = 20100 before
    // and after; only the place where the placement is kept changes.
    const O2DPolyCurve& baked = curve->BakeTransforms();
    curve->CurvesChanged();
    EXPECT_TRUE(curve->GetTransform().IsIdentity());
    EXPECT_TRUE(curve->GetLocalTransformValue().IsIdentity());
    EXPECT_EQ(baked.GetBBox(), placed);
    EXPECT_EQ(curve->GetBounds(), placed);
}

TEST(PolyCurveDo, CopyTakesCurvesTransformsAndLookButNotObstructable)
{
    CPtr<CPolyCurveDo> source = Frame();
    source->Transform(O2DLtGeneral(3, 0, 0, 0, 3, 0));
    SetRedFill(*source);
    SetLine(*source, 400);
    source->SetWinding(true);
    source->SetObstructing(false);
    // The target starts with one tiny curve and none of the source's look, so each match below can
    // only come from the copy.
    CPtr<CPolyCurveDo> copy = Curve(Rect(CRect(0, 0, 5, 5)));
    copy->CopyFrom(source.get());
    EXPECT_EQ(copy->GetBounds(), source->GetBounds());
    EXPECT_EQ(copy->GetCurveCount(), 2);
    EXPECT_TRUE(*copy->GetBrushFill(false, false) == *source->GetBrushFill(false, false));
    EXPECT_TRUE(*copy->GetLineStyle() == *source->GetLineStyle());
    EXPECT_TRUE(copy->GetWinding());
    // The source was told not to obstruct, but the copy must still answer true: this one setting
    // stays with the object it was made on.
    EXPECT_TRUE(copy->IsObstructable());
}

TEST(PolyCurveDo, ConvertingAFrameGivesOneCurveObjectWithTheSameLook)
{
    CPtr<CPolyCurveDo> source = Frame();
    SetRedFill(*source);
    SetLine(*source, 400);
    const CTransparencyFlat half(128);
    source->SetTransparency(&half);
    source->Transform(O2DLtGeneral(2, 0, 50, 0, 2, 50));

    // The second argument decides whether the look comes along with the geometry. True takes fill
    // and transparency over; the last test passes false and gets an object without a fill.
    CPtr<CPolyCurveDo> converted = MakePtr<CPolyCurveDo>(CPtr<CBaseDo>(source), true);
    EXPECT_EQ(converted->GetBounds(), source->GetBounds());
    EXPECT_TRUE(*converted->GetBrushFill(false, false) == *source->GetBrushFill(false, false));
    EXPECT_TRUE(*converted->GetTransparency() == half);

    DrawObjectList pieces;
    source->ConvertToCurves(pieces);
    // The frame is one poly-curve, so it stays one object with two contours. Split into two
    // objects, the inner contour would become a filled square of its own and the hole would be
    // lost.
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->GetBounds(), source->GetBounds());
}

TEST(PolyCurveDo, KeyPointsStartWithTheNodes)
{
    CPtr<CPolyCurveDo> line = Curve(Polyline({CPoint(0, 0), CPoint(1000, 0), CPoint(1000, 2000)}));
    line->Transform(O2DLtGeneral(1, 0, 10, 0, 1, 20));
    O2DArrayPoint points;
    line->GetKeyPoints(points);
    // Other key points may follow the nodes, so only a minimum is required and only the first
    // three are compared. They are given in page space: node (1000, 2000) moved by (10, 20) gives
    // (1010, 2020).
    ASSERT_GE(points.GetSize(), 3);
    EXPECT_EQ(points[0], CPoint(10, 20));
    EXPECT_EQ(points[1], CPoint(1010, 20));
    EXPECT_EQ(points[2], CPoint(1010, 2020));
    EXPECT_EQ(line->GetNodeCount(), 3);
    // Three nodes on an open polyline make two segments, so the single-segment test must fail.
    EXPECT_FALSE(line->AllCurvesSingleSegment());
}

TEST(PolyCurveDo, HorizontalAndVerticalLines)
{
    // The line lies at y = 7 and not at 0, so the answer has to come from the missing height and
    // not from the position.
    EXPECT_TRUE(Curve(Polyline({CPoint(0, 7), CPoint(900, 7)}))->IsHorizontalLine());
    EXPECT_FALSE(Curve(Polyline({CPoint(0, 7), CPoint(900, 7)}))->IsVerticalLine());
    EXPECT_TRUE(Curve(Polyline({CPoint(3, 0), CPoint(3, 900)}))->IsVerticalLine());
    EXPECT_FALSE(Curve(Rect(kSquare))->IsHorizontalLine());
}

// The selection drops every object's frame after each command without taking the object's lock: a frame kept
// from before an edit of the curves must never be handed out after that drop, with or without the line.
TEST(PolyCurveDo, FramesWorkedOutBeforeACurveEditAreDroppedWithTheRenderCache)
{
    CPtr<CPolyCurveDo> curve = Curve(Polyline({CPoint(0, 7), CPoint(900, 7)}));
    SetLine(*curve, 200);
    // Both frames are asked for before the edit so that each has been worked out once. Only then
    // can the test tell a frame that was dropped from one that was never held.
    const CRect flat = curve->GetFrameRect(false);
    const CRect flatLined = curve->GetFrameRect(true);
    ASSERT_TRUE(curve->IsHorizontalLine());

    const CPtr<CPolyCurveDo> taller = Curve(Rect(kSquare));
    curve->SetCurvesFrom(*taller);
    curve->DiscardFreezeCache();
    EXPECT_FALSE(curve->IsHorizontalLine());
    EXPECT_EQ(curve->GetFrameRect(false), kSquare);
    const CRect lined = curve->GetFrameRect(true);
    EXPECT_NE(lined, flatLined);
    // Half of the 200 wide line lies outside the square, which gives at least -100 on the left and
    // 10100 at the bottom.
    EXPECT_LE(lined.left, -100);
    EXPECT_GE(lined.bottom, 10100);

    // Dropped twice, and worked out again in between: each drop counts.
    curve->DiscardFreezeCache();
    EXPECT_EQ(curve->GetFrameRect(false), kSquare);
    // Going back to the first polyline must bring back exactly the first two rectangles. A frame
    // left over from the square in between would show up here.
    curve->SetCurvesFrom(*Curve(Polyline({CPoint(0, 7), CPoint(900, 7)})));
    curve->DiscardFreezeCache();
    EXPECT_EQ(curve->GetFrameRect(false), flat);
    EXPECT_EQ(curve->GetFrameRect(true), flatLined);
    EXPECT_TRUE(curve->IsHorizontalLine());
}

TEST(FilledDoHitTest, PointsAgainstFillStrokeAndOutside)
{
    struct Case {
        const char* name;
        CPoint point;
        int tolerance;
        bool filled, lined, outlineOnly, forceInterior, hit;
    };
    // The 1000 wide stroke on the edge at x = 10000 covers 9500 to 10500, so 10400 hits and 11200
    // misses. The point (10300, -300) is about 424 away from the corner (10000, 0), inside a
    // tolerance of 500 but outside 100, and it hits without any fill or line. In the middle of the
    // square, outline-only overrides an existing fill and the forced interior makes up for a
    // missing one.
    const Case cases[] = {
        {"inside the fill", {5000, 5000}, 0, true, false, false, false, true},
        {"inside, no fill", {5000, 5000}, 0, false, false, false, false, false},
        {"inside, outline only", {5000, 5000}, 0, true, true, true, false, false},
        {"inside, interior forced", {5000, 5000}, 0, false, false, false, true, true},
        {"on the stroke", {10000, 5000}, 0, false, true, false, false, true},
        {"within the stroke, outside", {10400, 5000}, 0, false, true, false, false, true},
        {"beyond the stroke", {11200, 5000}, 0, true, true, false, false, false},
        {"near a node, within tolerance", {10300, -300}, 500, false, false, false, false, true},
        {"near a node, beyond tolerance", {10300, -300}, 100, false, false, false, false, false},
        {"far outside", {50000, 50000}, 1000, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new square, so no fill or line carries over from the case before.
        CPtr<CPolyCurveDo> square = Curve(Rect(kSquare));
        if (c.filled)
            SetRedFill(*square);
        if (c.lined)
            SetLine(*square, 1000);
        EXPECT_EQ(square->HitTest(c.point, c.tolerance, c.outlineOnly, false, c.forceInterior), c.hit);
    }
}

TEST(FilledDoHitTest, HolesFollowTheFillRule)
{
    CPtr<CPolyCurveDo> frame = Frame();
    SetRedFill(*frame);
    // x = 1500 lies in the band between the outer edge at 0 and the hole at 3000.
    EXPECT_TRUE(frame->HitTest(CPoint(1500, 5000)));
    EXPECT_FALSE(frame->HitTest(CPoint(5000, 5000)));   // the hole of an alternate fill is not painted
    frame->SetWinding(true);
    EXPECT_TRUE(frame->HitTest(CPoint(5000, 5000)));
}

TEST(FilledDoHitTest, ThinLineModeIgnoresTheLineWidth)
{
    CPtr<CPolyCurveDo> square = Curve(Rect(kSquare));
    SetLine(*square, 1000);
    // The point is 400 outside the edge, within half of the 1000 wide line. With a tolerance of 0,
    // only the line width can make it a hit, and the last argument takes that width away.
    EXPECT_TRUE(square->HitTest(CPoint(10400, 5000), 0, true, false));
    EXPECT_FALSE(square->HitTest(CPoint(10400, 5000), 0, true, true));
}

TEST(PolyCurveDo, ThreeDEffectsNeedEveryCurveClosedAndNewTextAnEmptyShape)
{
    EXPECT_TRUE(Frame()->Supports3dEffects());
    O2DPolyCurve mixed;
    mixed.Add(Rect(kSquare));
    // One open curve among closed ones is enough to rule out the 3D effects.
    mixed.Add(Polyline({CPoint(0, 0), CPoint(10, 10)}));
    CPtr<CPolyCurveDo> partlyOpen = MakePtr<CPolyCurveDo>(mixed);
    EXPECT_FALSE(partlyOpen->Supports3dEffects());
    EXPECT_TRUE(partlyOpen->SupportsTextKind(0));
    EXPECT_FALSE(partlyOpen->SupportsTextKind(4));
    EXPECT_FALSE(partlyOpen->SupportsTextKind(2));
}

namespace {

// A filled shape made of separate poly-curves, placed by its accumulated transform.
class PiecesShape : public CFilledDo {
public:
    explicit PiecesShape(int pieces) : m_pieces(pieces) {}
    // Each piece is added as a poly-curve of its own, and this is what makes ConvertToCurves
    // return one object per piece. The transform is applied here, so callers receive page
    // coordinates and must not place the curves again.
    void GetCurves(O2DPolyPolyCurve& curves) override
    {
        for (int i = 0; i < m_pieces; ++i) {
            O2DPolyCurve piece;
            piece.Add(Rect(CRect(i * 2000, 0, i * 2000 + 1000, 1000)));
            piece.Transform(GetTransform());
            curves.Add(piece);
        }
    }
    bool IsShapeClosed() const override { return true; }

private:
    int m_pieces;
};

} // namespace

TEST(PolyCurveDo, BreakingAShapeGivesOneCurveObjectPerPieceWithItsLook)
{
    CPtr<PiecesShape> shape = MakePtr<PiecesShape>(3);
    SetRedFill(*shape);
    SetLine(*shape, 200);
    const CTransparencyFlat half(100);
    shape->SetTransparency(&half);
    DrawObjectList pieces;
    shape->ConvertToCurves(pieces);
    // The count is a hard stop because the loop below works out each expected box from the index:
    // piece 2, for example, runs from 4000 to 5000.
    ASSERT_EQ(pieces.size(), 3u);
    for (size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        auto* piece = dynamic_cast<CPolyCurveDo*>(pieces[i].get());
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->GetBounds(), CRect(int(i) * 2000, 0, int(i) * 2000 + 1000, 1000));
        EXPECT_TRUE(*piece->GetBrushFill(false, false) == *shape->GetBrushFill(false, false));
        EXPECT_TRUE(*piece->GetLineStyle() == *shape->GetLineStyle());
        EXPECT_TRUE(*piece->GetTransparency() == half);
    }
}

TEST(PolyCurveDo, ConvertingAShapeBakesEveryPieceIntoOneCurveObject)
{
    CPtr<PiecesShape> shape = MakePtr<PiecesShape>(2);
    SetRedFill(*shape);
    shape->Transform(O2DLtGeneral(2, 0, 100, 0, 2, 300));
    CPtr<CPolyCurveDo> converted = MakePtr<CPolyCurveDo>(CPtr<CBaseDo>(shape.get()), true);
    EXPECT_EQ(converted->GetCurveCount(), 2);
    // GetCurves has already applied the placement to the pieces. If the new object kept the
    // shape's transform as well, the curves would be moved and scaled twice.
    EXPECT_TRUE(converted->GetTransform().IsIdentity());
    EXPECT_EQ(converted->GetCurvesInCurveSpace().GetBBox(), shape->GetBounds());
    // The two pieces together span 0 to 3000 by 0 to 1000. Doubled and moved by (100, 300), that
    // gives 100 to 6100 across and 300 to 2300 down.
    EXPECT_EQ(converted->GetBounds(), CRect(100, 300, 6100, 2300));
    EXPECT_TRUE(*converted->GetBrushFill(false, false) == *shape->GetBrushFill(false, false));

    CPtr<CPolyCurveDo> shapeOnly = MakePtr<CPolyCurveDo>(CPtr<CBaseDo>(shape.get()), false);
    EXPECT_TRUE(shapeOnly->GetBrushFill(false, false)->IsNone());
}
