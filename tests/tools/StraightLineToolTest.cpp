// The straight line tool on an offscreen view: new lines, 15-degree steps with Shift, extending the selected
// line at either end, closing it, setting a line into it, and a press without movement.
#include "SelectToolFixture.h"

#include "document/Preferences.h"
#include "platform/common/OCCmd.h"
#include "platform/geom/O2DCurve.h"
#include "platform/ui/KeyState.h"
#include "tools/StraightLineMt.h"
#include "view/SnappingManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace selecttool_test {

namespace {

// The fixture for the line tests, with the tool already active when a test begins. A test that
// selects a shape behind the tool's back has to call UpdateExtendTarget itself. The destructor
// releases the keys, as KeyState outlives the view.
struct LineView : ToolView {
    LineView()
    {
        view->GetSnappingManager()->SetOn(false);
        tool = dynamic_cast<CStraightLineMt*>(Use("CStraightLineMt"));
    }
    ~LineView() { KeyState::Reset(); }
    // Returns the one selected object, or null when none or several are selected. The tests find a
    // newly drawn line this way, so they also rely on the tool selecting what it draws.
    CPtr<CPolyCurveDo> Only() const
    {
        const CSelection* selection = doc.GetSelection();
        return selection->GetCount() == 1 ? selection->GetObjects().front().Cast<CPolyCurveDo>() : nullptr;
    }
    // Returns a copy, so a curve taken before a drag keeps its old nodes and has to be fetched
    // again afterwards.
    O2DCurve CurveOf(const CPtr<CPolyCurveDo>& object) const { return object->GetPolyCurve()->GetAt(0); }
    // The node's place in client pixels at the time of the call. Node numbers shift when a node is
    // added in front.
    QPoint At(const CPtr<CPolyCurveDo>& object, int point) const { return Client(CurveOf(object).GetPoint(point)); }

    CStraightLineMt* tool = nullptr;
};

// In client pixels, unlike the spread coordinates used elsewhere.
const QPoint kStart(200, 200);

} // namespace

TEST(StraightLineTool, DrawingOnEmptyPageCreatesATwoNodeLineAndPressingWithoutMovingNothing)
{
    LineView t;
    ASSERT_NE(t.tool, nullptr);
    // A press and release on one spot must leave neither an object nor an undo step.
    t.Drag(kStart, kStart);
    EXPECT_EQ(t.ObjectCount(), 0);
    EXPECT_EQ(t.Steps(), 0);

    t.Drag(kStart, kStart + QPoint(120, 0));
    ASSERT_EQ(t.ObjectCount(), 1);
    EXPECT_EQ(t.Steps(), 1);
    const auto line = t.Only();
    ASSERT_TRUE(line);
    const O2DCurve curve = t.CurveOf(line);
    EXPECT_EQ(curve.GetPointCount(), 2);
    EXPECT_FALSE(curve.IsClosed());
    EXPECT_EQ(curve.GetFirstPoint().y, curve.GetLastPoint().y);
    // The new line is at once the one to extend, which lets the next drag from one of its ends go
    // on from there.
    EXPECT_EQ(t.tool->GetExtendTarget(), line);
}

TEST(StraightLineTool, ShiftKeepsTheLineToFifteenDegreeSteps)
{
    // No angle is itself a multiple of 15, so a line left as drawn would fail. The nearest steps
    // are 15, 30, 45 and 75 degrees.
    const int angles[] = {10, 25, 50, 80};
    for (const int degrees : angles) {
        SCOPED_TRACE(degrees);
        LineView t;
        const double r = 150;
        // The sine is negated because y grows downwards in the window, while the angles are
        // counted upwards.
        const QPoint end = kStart + QPoint(int(std::lround(r * std::cos(degrees * M_PI / 180))),
                                           -int(std::lround(r * std::sin(degrees * M_PI / 180))));
        // Shift is set in KeyState as well as in the events, and released before the checks.
        KeyState::SetDown(VK_SHIFT, true);
        t.Drag(kStart, end, Qt::ShiftModifier);
        KeyState::SetDown(VK_SHIFT, false);
        const auto line = t.Only();
        ASSERT_TRUE(line);
        const O2DCurve curve = t.CurveOf(line);
        const CSize d = curve.GetLastPoint() - curve.GetFirstPoint();
        const double angle = std::atan2(-double(d.cy), double(d.cx)) * 180 / M_PI;
        // The distance to the nearest multiple of 15, taken from either side. An angle of 44.9
        // gives a remainder of 14.9, which is past 7.5 and so counts as 0.1. Adding 360 keeps the
        // remainder positive for negative angles.
        EXPECT_NEAR(std::fmod(angle + 360, 15.0) < 7.5 ? std::fmod(angle + 360, 15.0) : 15 - std::fmod(angle + 360, 15.0),
                    0.0, 0.2);
    }
}

TEST(StraightLineTool, DragsFromTheEndsOfTheSelectedLineExtendItAndCloseIt)
{
    LineView t;
    t.Drag(kStart, kStart + QPoint(120, 0));
    const auto line = t.Only();
    ASSERT_TRUE(line);
    // From the last node: a new last node.
    t.Drag(t.At(line, 1), t.At(line, 1) + QPoint(0, 100));
    EXPECT_EQ(t.ObjectCount(), 1);
    EXPECT_EQ(t.CurveOf(line).GetPointCount(), 3);
    // From the first node: a new first node.
    const CPoint oldFirst = t.CurveOf(line).GetFirstPoint();
    t.Drag(t.At(line, 0), t.At(line, 0) + QPoint(-60, 60));
    O2DCurve curve = t.CurveOf(line);
    ASSERT_EQ(curve.GetPointCount(), 4);
    // The old first node is now number 1, so the new node went in front of it and not at the other
    // end.
    EXPECT_EQ(curve.GetPoint(1), oldFirst);
    EXPECT_EQ(t.ObjectCount(), 1);
    // From the last node onto the first: the polyline closes.
    t.Drag(t.At(line, 3), t.At(line, 0) + QPoint(2, 1));
    curve = t.CurveOf(line);
    EXPECT_TRUE(curve.IsClosed());
    // One step each for drawing, the two extensions and the closing.
    EXPECT_EQ(t.Steps(), 4);
    t.doc.GetCmdStack()->Undo();
    EXPECT_FALSE(t.CurveOf(line).IsClosed());
}

TEST(StraightLineTool, ALineWithBothEndsOnTheSelectedCurveIsSetIntoIt)
{
    LineView t;
    // An open zigzag: the new line replaces the stretch between its ends.
    O2DCurve zigzag;
    zigzag.StartCurve(CPoint(144000, 144000));
    zigzag.AddLine(CPoint(216000, 216000));
    zigzag.AddLine(CPoint(288000, 144000));
    zigzag.AddLine(CPoint(360000, 216000));
    zigzag.EndCurve();
    auto object = MakePtr<CPolyCurveDo>(zigzag);
    // Added to the layer directly, which makes no undo step; the count of 1 below is the inserted
    // line alone.
    t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(object));
    t.Selection().AddObjectOnSpread(CPtr<CBaseDo>(object), 0);
    // The tool was activated before this shape existed, so it has to be told to look at the
    // selection again.
    t.tool->UpdateExtendTarget();
    // The middle of the zigzag's first stretch, and below it the middle of the third. The line
    // between them cuts off both inner corners.
    const QPoint a = (t.Client(CPoint(144000, 144000)) + t.Client(CPoint(216000, 216000))) / 2;
    const QPoint b = (t.Client(CPoint(288000, 144000)) + t.Client(CPoint(360000, 216000))) / 2;
    t.Drag(a, b);
    EXPECT_EQ(t.ObjectCount(), 1);
    EXPECT_EQ(t.Steps(), 1);
    const O2DCurve curve = object->GetPolyCurve()->GetAt(0);
    // First node, the two new ends, the last node.
    EXPECT_EQ(curve.GetPointCount(), 4);
    EXPECT_EQ(curve.GetFirstPoint(), CPoint(144000, 144000));
    EXPECT_EQ(curve.GetLastPoint(), CPoint(360000, 216000));
    EXPECT_EQ(t.doc.GetCmdStack()->GetUndo()->GetDescription(100), QStringLiteral("Insert Line"));
}

TEST(StraightLineTool, CtrlMakesTheLineToolEditNodes)
{
    LineView t;
    t.Drag(kStart, kStart + QPoint(120, 0));
    const auto line = t.Only();
    ASSERT_TRUE(line);
    const CPoint first = t.CurveOf(line).GetFirstPoint();
    KeyState::SetDown(VK_CONTROL, true);
    // The same drag without Ctrl would add a node in front of the first. Here the count stays at
    // two and the node itself moves down.
    t.Drag(t.At(line, 0), t.At(line, 0) + QPoint(0, 40), Qt::ControlModifier);
    KeyState::SetDown(VK_CONTROL, false);
    const O2DCurve curve = t.CurveOf(line);
    EXPECT_EQ(curve.GetPointCount(), 2);
    EXPECT_GT(curve.GetFirstPoint().y, first.y);
    EXPECT_EQ(t.ObjectCount(), 1);
}

} // namespace selecttool_test
