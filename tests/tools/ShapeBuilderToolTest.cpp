// The shape builder on an offscreen view: hovering two overlapping circles highlights the lens or a crescent, a
// click makes the lens a shape of its own, Alt-click leaves only the crescents, a line across three shapes joins
// them in one step (one shape alone is not joined), and a Shift rectangle collects the shapes it covers on screen.
#include "SelectToolFixture.h"

#include "document/Layer.h"
#include "platform/common/OCCmd.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/KeyState.h"
#include "tools/ShapeBuilderMt.h"
#include "view/CurveJoin.h"
#include "view/SnappingManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace selecttool_test {

namespace {

// The circles' centres lie one radius apart, so each centre sits on the other's outline. The area
// formulas below count on this distance being kRadius; moving a centre means working them out
// again.
constexpr int kRadius = 72000;
const CPoint kLeftCentre(216000, 216000);
const CPoint kRightCentre(216000 + kRadius, 216000);

// The fixture for the builder tests. Snapping is off so that the mouse stays at the points a test
// names, and KeyState, which is shared by the whole program, is reset at the end so that no key
// carries over to the next test.
struct BuilderView : ToolView {
    BuilderView() { view->GetSnappingManager()->SetOn(false); }
    ~BuilderView() { KeyState::Reset(); }

    CPtr<CBaseDo> AddCircle(const CPoint& centre)
    {
        O2DCurve circle;
        circle.AppendEllipse(kRadius, kRadius, 0, 36000, centre.x, centre.y, true);
        circle.SetIsClosed(true);
        return AddCurve(circle);
    }
    // Puts the shape straight into the layer, on top of those already there. The curve must be
    // closed by the caller.
    CPtr<CBaseDo> AddCurve(const O2DCurve& curve)
    {
        CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(curve);
        const OrvexGDI::CFillSolid brush(RGB(0, 120, 200), QString());
        shape->SetBrushFill(&brush, false, false);
        CPtr<CBaseDo> object(shape.get());
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(object);
        return object;
    }
    // Activates the tool and returns it, or null if the view did not make it. Activation works on
    // the selection, so a test sets up its shapes and selection first.
    CShapeBuilderMt* Builder() { return dynamic_cast<CShapeBuilderMt*>(Use("CShapeBuilderMt")); }
    void Hover(const CPoint& spread) { Mouse(QEvent::MouseMove, Client(spread)); }
    // The move comes first so that the tool has the region under the mouse before the button goes
    // down. The Alt key travels in the events' modifiers.
    void Click(const CPoint& spread, bool alt)
    {
        const Qt::KeyboardModifiers keys = alt ? Qt::AltModifier : Qt::NoModifier;
        const QPoint at = Client(spread);
        Mouse(QEvent::MouseMove, at, keys);
        dragging = true;
        Mouse(QEvent::MouseButtonPress, at, keys);
        Mouse(QEvent::MouseButtonRelease, at, keys);
        dragging = false;
    }
    // Gives one area for each object in the layer, smallest first, so that tests need not know the
    // stacking order. An object that is no poly curve or yields no region counts as 0.0 and so
    // still shows up in the number of areas.
    std::vector<double> Areas() const
    {
        std::vector<double> out;
        // The transformed curves are measured, so that a shape's transform counts in its area.
        for (const CPtr<CBaseDo>& object : doc.GetSpread(0)->GetCurrentLayer()->GetObjects()) {
            const auto* curves = dynamic_cast<const CPolyCurveDo*>(object.get());
            O2DPolyPolygon flat;
            O2DPolyPolygon region;
            out.push_back(curves && CurveJoin::CurveRegion(*curves->GetTransformedCurves(), flat, region)
                              ? CurveJoin::RegionArea(region)
                              : 0.0);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

// The products start with a double on purpose: 72 000 squared is 5 184 000 000, more than a 32-bit
// int holds.
const double kCircleArea = std::numbers::pi * kRadius * kRadius;
// The overlap of two circles of radius r whose centres are r apart: 2r² acos(1/2) less
// (r/2)√(3r²), about 1.23 r². A whole circle is 3.14 r², which leaves 1.91 r² for a crescent. The
// crescent is worked out from the two constants above it, so it must stay below them.
const double kLensArea = 2.0 * kRadius * kRadius * std::acos(0.5) - 0.5 * kRadius * std::sqrt(3.0 * kRadius * kRadius);
const double kCrescentArea = kCircleArea - kLensArea;
// This point is 36 000 from both centres. The next one is 36 000 from the left centre but 108 000
// from the right one, outside that circle's 72 000.
const CPoint kInLens(216000 + kRadius / 2, 216000);
const CPoint kInLeftOnly(216000 - kRadius / 2, 216000);

// Compares two lists place by place, so the expected areas must be written smallest first. The 2%
// leaves room for outlines measured as polygons and is far less than the gap between lens and
// crescent. A wrong count ends this helper only; the calling test goes on.
void ExpectAreas(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], expected[i] * 0.02);
}

} // namespace

TEST(ShapeBuilderTool, HoverHighlightsTheRegionUnderTheMouse)
{
    BuilderView v;
    v.AddCircle(kLeftCentre);
    v.AddCircle(kRightCentre);
    CShapeBuilderMt* builder = v.Builder();
    ASSERT_NE(builder, nullptr);
    v.Hover(kInLens);
    EXPECT_NEAR(CurveJoin::RegionArea(builder->GetRegion()), kLensArea, kLensArea * 0.02);
    v.Hover(kInLeftOnly);
    EXPECT_NEAR(CurveJoin::RegionArea(builder->GetRegion()), kCrescentArea, kCrescentArea * 0.02);
    // Clear of both circles, which reach no further than x 360 000 and y 288 000: leaving the
    // shapes must drop the highlight.
    v.Hover(CPoint(600000, 500000));
    EXPECT_TRUE(builder->GetRegion().IsEmpty());
}

TEST(ShapeBuilderTool, AClickInsertsTheLensAndAltClickRemovesIt)
{
    struct Case {
        const char* name;
        bool alt;
        std::vector<double> areas;
    };
    // A click cuts the lens out of both circles and keeps it once, so the three areas add up to
    // what the circles covered together; with Alt the lens is gone and only two shapes remain.
    const Case kCases[] = {{"click", false, {kLensArea, kCrescentArea, kCrescentArea}},
                           {"alt-click", true, {kCrescentArea, kCrescentArea}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new view for each case, so that neither shapes nor undo steps carry over.
        BuilderView v;
        v.AddCircle(kLeftCentre);
        v.AddCircle(kRightCentre);
        ASSERT_NE(v.Builder(), nullptr);
        const int steps = v.Steps();
        v.Click(kInLens, c.alt);
        EXPECT_EQ(v.Steps(), steps + 1);
        ExpectAreas(v.Areas(), c.areas);
        // A single undo must bring back both whole circles, since the click changed them in one
        // step.
        ASSERT_TRUE(v.doc.GetCmdStack()->Undo());
        ExpectAreas(v.Areas(), {kCircleArea, kCircleArea});
    }
}

// A shape wholly inside the region leaves no piece: the pieces of the shapes above it still go back below the
// shape that was above them all.
TEST(ShapeBuilderTool, PiecesKeepTheirPlaceBelowAnUntouchedShapeWhenAShapeUnderThemLeavesNone)
{
    BuilderView v;
    const auto box = [&v](const CRect& r) {
        O2DCurve curve(r);
        curve.SetIsClosed(true);
        return v.AddCurve(curve);
    };
    // From the bottom up: two equal boxes with a small one between them, then one far to the right
    // that the click does not reach.
    box(CRect(100000, 100000, 300000, 300000));
    box(CRect(180000, 180000, 220000, 220000));
    box(CRect(100000, 100000, 300000, 300000));
    const CPtr<CBaseDo> top = box(CRect(500000, 100000, 600000, 200000));
    ASSERT_NE(v.Builder(), nullptr);
    v.Click(CPoint(200000, 200000), true);
    // Of the four boxes only the small one disappears; the two large ones each leave a frame
    // around the hole.
    ASSERT_EQ(v.ObjectCount(), 3);
    EXPECT_EQ(v.doc.GetSpread(0)->GetCurrentLayer()->GetObjects().back(), top);
}

TEST(ShapeBuilderTool, ActivatingWithOneShapeSelectedDeselectsIt)
{
    BuilderView v;
    const CPtr<CBaseDo> left = v.AddCircle(kLeftCentre);
    v.AddCircle(kRightCentre);
    // Selected before the tool is activated, since it is the activation that must let go of a lone
    // shape.
    v.doc.GetSelection()->AddObjectOnSpread(left, 0);
    ASSERT_NE(v.Builder(), nullptr);
    EXPECT_TRUE(v.doc.GetSelection()->IsEmpty());
}

TEST(ShapeBuilderTool, ALineAcrossThreeShapesJoinsThemInOneStep)
{
    BuilderView v;
    // Boxes 72 000 wide with gaps of 78 000, so the join has to work for shapes that do not touch.
    // The lines below run at y 436 000, through the middle of all three; the first ends at x 200
    // 000, in the gap after the first box.
    for (int x : {100000, 250000, 400000}) {
        O2DCurve box(CRect(x, 400000, x + 72000, 472000));
        box.SetIsClosed(true);
        v.AddCurve(box);
    }
    ASSERT_NE(v.Builder(), nullptr);
    const int steps = v.Steps();
    // Across one shape only: nothing.
    v.Drag(v.Client(CPoint(90000, 436000)), v.Client(CPoint(200000, 436000)));
    EXPECT_EQ(v.Steps(), steps);
    v.Drag(v.Client(CPoint(90000, 436000)), v.Client(CPoint(500000, 436000)));
    EXPECT_EQ(v.Steps(), steps + 1);
    EXPECT_EQ(v.ObjectCount(), 1);
    ASSERT_TRUE(v.doc.GetCmdStack()->Undo());
    EXPECT_EQ(v.ObjectCount(), 3);
}

// The rectangle is compared with the shapes on the spread, wherever the spread lies in the view's space.
TEST(ShapeBuilderTool, AShiftRectangleCollectsTheShapesItCoversOnScreen)
{
    BuilderView v;
    // The rectangle below ends at x 340 000, past the second box's right edge at 322 000 and well
    // short of the third box at 550 000.
    for (int x : {100000, 250000, 550000}) {
        O2DCurve box(CRect(x, 400000, x + 72000, 472000));
        box.SetIsClosed(true);
        v.AddCurve(box);
    }
    CShapeBuilderMt* builder = v.Builder();
    ASSERT_NE(builder, nullptr);
    const QPoint from = v.Client(CPoint(90000, 390000));
    const QPoint to = v.Client(CPoint(340000, 480000));
    // CollectAlong is given points in the view's space, so the spread points go through client
    // pixels and back, the way the mouse's points do.
    const CPoint start = v.view->ClientToPaper(CPoint(from.x(), from.y()));
    const CPoint end = v.view->ClientToPaper(CPoint(to.x(), to.y()));
    EXPECT_EQ(builder->CollectAlong(start, end, true).size(), 2u);
    const int steps = v.Steps();
    v.Drag(v.Client(CPoint(90000, 390000)), v.Client(CPoint(340000, 480000)), Qt::ShiftModifier);
    EXPECT_EQ(v.Steps(), steps + 1);
    // The two covered boxes become one and the third stays as it was.
    EXPECT_EQ(v.ObjectCount(), 2);
}

} // namespace selecttool_test
