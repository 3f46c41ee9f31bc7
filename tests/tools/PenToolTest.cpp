// The pen on an offscreen view in its three modes: clicks and drags make new curves, continue and close them,
// insert nodes on segments and delete inner nodes, each one undo step; Esc forgets a first click.
#include "SelectToolFixture.h"

#include "view/SnappingManager.h"

#include "platform/common/OCCmd.h"
#include "platform/geom/O2DCurve.h"
#include "platform/ui/KeyState.h"
#include "tools/PenMt.h"

#include <gtest/gtest.h>

namespace selecttool_test {

namespace {

// Drives the pen with synthetic mouse and key input and checks the curves, undo steps, selection
// and drag feedback that result. PenView fixes the pen mode and switches snapping off before it
// makes the tool current, and its destructor puts mode and keys back for the next test. Tests give
// positions in client pixels; Spread turns them into the coordinates curve points use, and Near
// compares the two with a tolerance. CurveOf returns a curve by value, so a test fetches it again
// after each edit. A test that leaves a press open sends the release and clears the dragging flag
// itself.
struct PenView : ToolView {
    explicit PenView(int mode)
    {
        // With snapping on, a node could land away from the pixel clicked and miss the position
        // checks.
        view->GetSnappingManager()->SetOn(false);
        // The mode is set on the class, not on a tool object, so it outlives this view and the
        // destructor has to set it back.
        CPenMt::SetPenMode(mode);
        tool = dynamic_cast<CPenMt*>(Use("CPenMt"));
    }
    ~PenView()
    {
        // A failed ASSERT leaves a test before its own key-up lines run; the reset here keeps Ctrl
        // or Alt from staying down for the next test.
        KeyState::Reset();
        CPenMt::SetPenMode(CPenMt::kSmartMode);
    }
    // Null unless exactly one object is selected, so a non-null result also shows that the pen
    // left its new curve selected.
    CPtr<CPolyCurveDo> Only() const
    {
        const CSelection* selection = doc.GetSelection();
        return selection->GetCount() == 1 ? selection->GetObjects().front().Cast<CPolyCurveDo>() : nullptr;
    }
    O2DCurve CurveOf(const CPtr<CPolyCurveDo>& object) const { return object->GetPolyCurve()->GetAt(0); }
    // Description of the newest undo step, or an empty string when there is none.
    QString LastStep() const
    {
        const OCCmd* last = doc.GetCmdStack()->GetUndo(0);
        return last ? last->GetDescription(100) : QString();
    }
    void Click(const QPoint& at) { Drag(at, at); }
    // Goes in two steps, client pixels to paper coordinates and from there to the spread. Feedback
    // bounds are in paper coordinates, so tests that check those stop after ClientToPaper.
    CPoint Spread(const QPoint& client) const
    {
        CPoint tile = view->ClientToPaper(CPoint(client.x(), client.y()));
        view->GetTileToSpreadTransform(0, true).ApplyTo(tile);
        return tile;
    }

    CPenMt* tool = nullptr;
};

// The three points make a right angle at kB: 200 pixels across from kA, then 150 down to kC.
const QPoint kA(200, 200);
const QPoint kB(400, 200);
const QPoint kC(400, 350);

// Counts nodes without their control points. A curved segment stores two control points between
// its nodes, so 2 nodes take 4 points, 3 take 7 and 4 take 10; a line stores nodes only.
int Nodes(const O2DCurve& curve) { return curve.GetOnCurveCount(); }

// The tolerance holds for each axis on its own and includes the limit.
bool Near(const CPoint& a, const CPoint& b, int tolerance) { return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance; }

} // namespace

TEST(PenTool, TwoClicksMakeACurveOfTheModesKindAndAThirdContinuesIt)
{
    struct Case {
        int mode;
        int pointsAfterTwo;
        int nodeMove;   // the move type of the new nodes
    };
    // Line mode stores just the two nodes; the other modes store node, control, control, node. A
    // nodeMove of -1 skips the move type check for smooth mode.
    const Case cases[] = {{CPenMt::kLineMode, 2, 1}, {CPenMt::kSmartMode, 4, 4}, {CPenMt::kSmoothMode, 4, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PenView t(c.mode);
        ASSERT_NE(t.tool, nullptr);
        t.Click(kA);
        // The first click only leaves a pending point. The object and its single undo step come
        // with the second.
        EXPECT_EQ(t.ObjectCount(), 0);
        EXPECT_TRUE(t.tool->HasPendingFirstPoint());
        t.Click(kB);
        ASSERT_EQ(t.ObjectCount(), 1);
        EXPECT_EQ(t.Steps(), 1);
        EXPECT_EQ(t.LastStep(), QStringLiteral("Create Curve"));
        const auto object = t.Only();
        ASSERT_TRUE(object);
        O2DCurve curve = t.CurveOf(object);
        EXPECT_EQ(curve.GetPointCount(), c.pointsAfterTwo);
        EXPECT_TRUE(Near(curve.GetFirstPoint(), t.Spread(kA), 1000));
        EXPECT_TRUE(Near(curve.GetLastPoint(), t.Spread(kB), 1000));
        if (c.nodeMove > 0)
            EXPECT_EQ(curve.GetPointMoveType(curve.GetPointCount() - 1), c.nodeMove);
        // The new end node is selected: the next click continues from it.
        ASSERT_EQ(t.Selection().GetNodeSelection().size(), 1u);
        // The node index counts control points too: in a curve of 4 points the end node is 3, not
        // 1.
        EXPECT_EQ(t.Selection().GetNodeSelection().front().nNodeIndex, curve.GetPointCount() - 1);
        t.Click(kC);
        curve = t.CurveOf(object);
        EXPECT_EQ(Nodes(curve), 3);
        EXPECT_TRUE(Near(curve.GetLastPoint(), t.Spread(kC), 1000));
        EXPECT_EQ(t.LastStep(), QStringLiteral("Edit Curve"));
        EXPECT_EQ(t.Steps(), 2);
        // One undo takes back only the third click; the object stays and has its two nodes again.
        t.doc.GetCmdStack()->Undo();
        EXPECT_EQ(Nodes(t.CurveOf(object)), 2);
    }
}

TEST(PenTool, SmoothDragsPullTheHandlesAndTheIncomingOneIsTheirMirror)
{
    PenView t(CPenMt::kSmoothMode);
    t.Drag(kA, kA + QPoint(0, -60));
    EXPECT_EQ(t.ObjectCount(), 0);
    t.Drag(kB, kB + QPoint(0, 60));
    const auto object = t.Only();
    ASSERT_TRUE(object);
    // The points run kA, its outgoing control, kB's incoming control, kB. The second drag ends at
    // (400, 260), so the incoming control is its mirror through kB, (400, 140).
    const O2DCurve curve = t.CurveOf(object);
    ASSERT_EQ(curve.GetPointCount(), 4);
    EXPECT_TRUE(Near(curve.GetPoint(1), t.Spread(kA + QPoint(0, -60)), 1000)) << "the first drag's handle";
    EXPECT_TRUE(Near(curve.GetPoint(2), t.Spread(kB + QPoint(0, -60)), 1000)) << "the second drag mirrored";
    // The next segment leaves the node along the second drag.
    t.Click(kC);
    const O2DCurve longer = t.CurveOf(object);
    // Three more points follow the first four. Point 4 is kB's outgoing control: the 4-point curve
    // had no place for it, so the tool kept the second drag until this click.
    ASSERT_EQ(longer.GetPointCount(), 7);
    EXPECT_TRUE(Near(longer.GetPoint(4), t.Spread(kB + QPoint(0, 60)), 1000));
}

TEST(PenTool, TheNextSegmentAtTheStartLeavesTheNewNodeSmoothlyAlongTheDrag)
{
    PenView t(CPenMt::kSmoothMode);
    t.Click(kA);
    t.Click(kB);
    const auto object = t.Only();
    ASSERT_TRUE(object);
    // The first node selected (Esc lets the last go first), a drag from a new point beyond it, then a click
    // further on.
    t.Escape();
    // The Esc has to come first: while the last node is selected, a click on the other end is the
    // gesture that closes a curve.
    t.Click(kA);
    const QPoint p(150, 350);
    const QPoint pulled = p + QPoint(0, 60);
    t.Drag(p, pulled);
    t.Click(QPoint(100, 450));
    const O2DCurve curve = t.CurveOf(object);
    ASSERT_EQ(Nodes(curve), 4);
    // New points go in at the front, so the last click is point 0 and p, which was point 0 after
    // its own drag, is now point 3. The side towards the new segment is point 2 at (150, 410),
    // where the drag ended; the side towards the old curve is point 4 at (150, 290).
    ASSERT_EQ(curve.GetPointCount(), 10);
    EXPECT_TRUE(Near(curve.GetPoint(3), t.Spread(p), 1000));
    EXPECT_TRUE(Near(curve.GetPoint(4), t.Spread(p - QPoint(0, 60)), 1000)) << "the drag's mirror";
    EXPECT_TRUE(Near(curve.GetPoint(2), t.Spread(pulled), 1000)) << "the new segment leaves along the drag";
}

TEST(PenTool, ClickingTheOtherEndClosesTheCurve)
{
    for (const int mode : {int(CPenMt::kLineMode), int(CPenMt::kSmartMode), int(CPenMt::kSmoothMode)}) {
        SCOPED_TRACE(mode);
        PenView t(mode);
        t.Click(kA);
        t.Click(kB);
        t.Click(kC);
        const auto object = t.Only();
        ASSERT_TRUE(object);
        // The node at kC is still selected, so hovering over the start node already announces the
        // closing before the press.
        t.Mouse(QEvent::MouseMove, kA);
        EXPECT_TRUE(t.tool->WouldClose());
        t.Click(kA);
        const O2DCurve curve = t.CurveOf(object);
        EXPECT_TRUE(curve.IsClosed());
        // A closed curve's list ends on its first node again.
        EXPECT_EQ(Nodes(curve), 4);
        // Exact equality, not Near: the curve ends on the start node itself and not on a new point
        // at the mouse position.
        EXPECT_EQ(curve.GetLastPoint(), curve.GetFirstPoint());
        EXPECT_EQ(t.ObjectCount(), 1);
        t.doc.GetCmdStack()->Undo();
        EXPECT_FALSE(t.CurveOf(object).IsClosed());
    }
}

TEST(PenTool, ClicksOnACurveInsertOnSegmentsAndDeleteInnerNodes)
{
    PenView t(CPenMt::kLineMode);
    t.Click(kA);
    t.Click(kB);
    t.Click(kC);
    const auto object = t.Only();
    ASSERT_TRUE(object);
    // On the first segment: a new node there.
    const QPoint middle = (kA + kB) / 2;
    // The end node at kC is still selected, yet a click on the curve itself inserts a node at
    // (300, 200) rather than adding a segment from that end.
    t.Click(middle);
    O2DCurve curve = t.CurveOf(object);
    ASSERT_EQ(Nodes(curve), 4);
    EXPECT_TRUE(Near(curve.GetPoint(1), t.Spread(middle), 1000));
    EXPECT_EQ(t.LastStep(), QStringLiteral("Edit Curve"));
    // On that inner node: it goes again.
    t.Click(middle);
    // The same pixel now hits an inner node and not a segment, so the same click does the
    // opposite.
    curve = t.CurveOf(object);
    EXPECT_EQ(Nodes(curve), 3);
    EXPECT_EQ(t.ObjectCount(), 1);
}

TEST(PenTool, InSmoothModeABandFollowsTheMouseFromTheSelectedEndNode)
{
    struct Case {
        int mode;
        bool band;
    };
    for (const Case c : {Case{CPenMt::kSmoothMode, true}, Case{CPenMt::kLineMode, false}}) {
        PenView t(c.mode);
        EXPECT_FALSE(t.tool->ShowsRubberBand()) << "no curve yet";
        t.Click(kA);
        t.Click(kB);
        ASSERT_TRUE(t.Only()) << c.mode;
        // True in line mode as well; what differs between the modes is how far the feedback bounds
        // reach, checked below.
        EXPECT_TRUE(t.tool->ShowsRubberBand()) << c.mode;
        // At (550, 380) the mouse is well off the segment from kA to kB, so the curve's own extent
        // cannot account for a hit.
        const QPoint far(kB.x() + 150, kB.y() + 180);
        t.Mouse(QEvent::MouseMove, far);
        const CPoint tile = t.view->ClientToPaper(CPoint(far.x(), far.y()));
        CRect bounds = t.tool->GetFeedbackBounds();
        // PtInRect finds nothing in a rectangle whose edges are swapped, so the bounds are
        // normalized first.
        bounds.NormalizeRect();
        EXPECT_EQ(bounds.PtInRect(tile), c.band) << "the band reaches the mouse, mode " << c.mode;
        KeyState::SetDown(VK_CONTROL, true);
        EXPECT_FALSE(t.tool->ShowsRubberBand()) << "Ctrl edits nodes";
        KeyState::SetDown(VK_CONTROL, false);
    }
}

TEST(PenTool, EscForgetsTheFirstClickAndCtrlEditsNodes)
{
    PenView t(CPenMt::kLineMode);
    t.Click(kA);
    ASSERT_TRUE(t.tool->HasPendingFirstPoint());
    t.Escape();
    EXPECT_FALSE(t.tool->HasPendingFirstPoint());
    t.Click(kB);
    EXPECT_EQ(t.ObjectCount(), 0) << "the second click starts afresh";

    // Esc in the middle of the second press forgets the first click too, and the press makes nothing.
    t.Drag(kC, kC + QPoint(30, 0), Qt::NoModifier, false);
    // The press at kC was left without its release, so Esc arrives while the second point is still
    // being placed.
    t.Escape();
    EXPECT_FALSE(t.tool->HasPendingFirstPoint());
    EXPECT_EQ(t.ObjectCount(), 0);
    // The late release must neither make a curve nor count as a first click. The next two clicks
    // show it: kB makes nothing, and only kC completes a curve.
    t.Mouse(QEvent::MouseButtonRelease, kC + QPoint(30, 0));
    t.dragging = false;
    t.Click(kB);
    EXPECT_EQ(t.ObjectCount(), 0);
    t.Click(kC);
    const auto object = t.Only();
    ASSERT_TRUE(object);
    const CPoint first = t.CurveOf(object).GetFirstPoint();
    // Key state and event modifiers are separate inputs, so a test that holds Ctrl during a drag
    // sets both.
    KeyState::SetDown(VK_CONTROL, true);
    // The curve starts at kB, since the click at kA was forgotten. The drag therefore moves its
    // first node 40 pixels down and adds none.
    t.Drag(kB, kB + QPoint(0, 40), Qt::ControlModifier);
    KeyState::SetDown(VK_CONTROL, false);
    const O2DCurve curve = t.CurveOf(object);
    EXPECT_EQ(Nodes(curve), 2);
    EXPECT_GT(curve.GetFirstPoint().y, first.y);
}

TEST(PenTool, APressShowsThePieceItChangesAsTheReleaseLeavesIt)
{
    // A drag from the inner node of a three-node line: the piece runs from the node before to the node after,
    // with the node where the mouse is.
    PenView t(CPenMt::kLineMode);
    t.Click(kA);
    t.Click(kB);
    t.Click(kC);
    const auto object = t.Only();
    ASSERT_TRUE(object);
    const QPoint moved = kB + QPoint(-40, -50);
    t.Drag(kB, moved, Qt::NoModifier, false);
    const CPenMtDragHelper& helper = t.tool->GetHelper();
    ASSERT_EQ(helper.GetWorkingCurves().size(), 1u);
    ASSERT_EQ(helper.GetPieceMap().size(), 1u);
    // A reference into the helper's list, which the release empties: read it only while the press
    // is open.
    const O2DCurve& piece = helper.GetWorkingCurves().front();
    const CPenMtDragHelper::PieceMapEntry entry = helper.GetPieceMap().front();
    EXPECT_EQ(entry.selectionIndex, 0);
    EXPECT_EQ(entry.curveIndex, 0);
    EXPECT_EQ(entry.first, 0);
    // The entry gives the range of document points that the piece stands for. The neighbours of
    // node 1 are 0 and 2, which here is the whole curve.
    EXPECT_EQ(entry.last, t.CurveOf(object).GetPointCount() - 1);
    ASSERT_EQ(Nodes(piece), 3);
    EXPECT_TRUE(Near(piece.GetPoint(1), t.Spread(moved), 1000)) << "the node follows the mouse";
    EXPECT_TRUE(Near(t.CurveOf(object).GetPoint(1), t.Spread(kB), 1000)) << "the document waits for the release";
    CRect bounds = t.tool->GetFeedbackBounds();
    bounds.NormalizeRect();
    EXPECT_TRUE(bounds.PtInRect(t.view->ClientToPaper(CPoint(moved.x(), moved.y()))));
    t.Mouse(QEvent::MouseButtonRelease, moved);
    t.dragging = false;
    EXPECT_TRUE(helper.GetWorkingCurves().empty());
    EXPECT_TRUE(helper.GetPieceMap().empty());
    EXPECT_TRUE(Near(t.CurveOf(object).GetPoint(1), t.Spread(moved), 1000));
}

TEST(PenTool, TheWorkingPieceOfEachKindOfPressEndsWhereTheMouseIs)
{
    struct Case {
        int mode;
        QPoint press;
        int nodes;   // in the working piece
        bool mapped;
    };
    const QPoint beyond = kC + QPoint(120, 0);
    for (const Case c : {Case{CPenMt::kSmoothMode, beyond, 2, true}, Case{CPenMt::kLineMode, beyond, 2, true},
                         Case{CPenMt::kSmartMode, beyond, 2, true}}) {
        SCOPED_TRACE(c.mode);
        PenView t(c.mode);
        t.Click(kA);
        t.Click(kB);
        ASSERT_TRUE(t.Only());
        // An extension from the selected end node: the joined node and the new one.
        t.Drag(c.press, c.press, Qt::NoModifier, false);
        // The piece is read after a one-pixel move, and the end point check below allows 2000
        // instead of 1000.
        t.Mouse(QEvent::MouseMove, c.press + QPoint(0, 1));
        const CPenMtDragHelper& helper = t.tool->GetHelper();
        ASSERT_EQ(helper.GetWorkingCurves().size(), 1u);
        EXPECT_EQ(helper.GetPieceMap().size(), c.mapped ? 1u : 0u);
        const O2DCurve& piece = helper.GetWorkingCurves().front();
        EXPECT_GE(Nodes(piece), c.nodes);
        EXPECT_TRUE(Near(piece.GetLastPoint(), t.Spread(c.press), 2000));
        // The piece begins at kA and not at the joined node kB, so the segment before the join is
        // part of it. That is why the node count is checked as a minimum.
        EXPECT_TRUE(Near(piece.GetFirstPoint(), t.Spread(kA), 1000));
        t.Mouse(QEvent::MouseButtonRelease, c.press + QPoint(0, 1));
        t.dragging = false;
    }
    // The second press of a new curve shows the segment it makes, without a map entry.
    PenView t(CPenMt::kSmoothMode);
    t.Click(kA);
    t.Drag(kB, kB + QPoint(0, 40), Qt::NoModifier, false);
    const CPenMtDragHelper& helper = t.tool->GetHelper();
    ASSERT_EQ(helper.GetWorkingCurves().size(), 1u);
    // There is no object in the document yet, so there is no range of points for an entry to name.
    EXPECT_TRUE(helper.GetPieceMap().empty());
    EXPECT_TRUE(Near(helper.GetWorkingCurves().front().GetFirstPoint(), t.Spread(kA), 1000));
    EXPECT_TRUE(Near(helper.GetWorkingCurves().front().GetLastPoint(), t.Spread(kB), 1000));
    t.Mouse(QEvent::MouseButtonRelease, kB + QPoint(0, 40));
    t.dragging = false;
}

TEST(PenTool, TheHandlesOfThePulledNodeAndOfTheSelectedEndNodeAreDrawn)
{
    PenView t(CPenMt::kSmoothMode);
    // The first press of a new curve: the node boxed, both handles.
    t.Drag(kA, kA + QPoint(0, -60), Qt::NoModifier, false);
    CPenMtDragHelper::HandleMarks marks;
    ASSERT_TRUE(t.tool->GetHelper().GetHandleMarks(marks));
    EXPECT_TRUE(marks.box);
    EXPECT_TRUE(marks.outSide);
    EXPECT_TRUE(marks.inSide);
    EXPECT_TRUE(Near(marks.node, t.Spread(kA), 1000));
    EXPECT_TRUE(Near(marks.out, t.Spread(kA + QPoint(0, -60)), 1000));
    EXPECT_TRUE(Near(marks.in, t.Spread(kA + QPoint(0, 60)), 1000)) << "the mirror of the drag";
    t.Mouse(QEvent::MouseButtonRelease, kA + QPoint(0, -60));
    t.dragging = false;
    t.Drag(kB, kB + QPoint(0, 60));
    ASSERT_TRUE(t.Only());
    // Between presses: the selected end node's outgoing handle along the last drag.
    ASSERT_TRUE(t.tool->GetHelper().GetHandleMarks(marks));
    EXPECT_FALSE(marks.box);
    EXPECT_FALSE(marks.inSide);
    EXPECT_TRUE(Near(marks.node, t.Spread(kB), 1000));
    EXPECT_TRUE(Near(marks.out, t.Spread(kB + QPoint(0, 60)), 1000));
    CRect bounds = t.tool->GetFeedbackBounds();
    bounds.NormalizeRect();
    // The marks are in spread coordinates and the bounds in paper coordinates, so the marker goes
    // by way of client pixels.
    const QPoint marker = t.Client(marks.out);
    EXPECT_TRUE(bounds.PtInRect(t.view->ClientToPaper(CPoint(marker.x(), marker.y()))));
    // Smart and line mode draw no pen handles.
    CPenMt::SetPenMode(CPenMt::kLineMode);
    // The tool was made in smooth mode and is the same one: the helper goes by the mode at the
    // time of the call.
    EXPECT_FALSE(t.tool->GetHelper().GetHandleMarks(marks));
}

TEST(PenTool, WithCtrlTheOutgoingHandleMarkerIsHitAndDraggedToTurnTheNextSegment)
{
    PenView t(CPenMt::kSmoothMode);
    t.Drag(kA, kA + QPoint(0, -60));
    t.Drag(kB, kB + QPoint(0, 60));
    const auto object = t.Only();
    ASSERT_TRUE(object);
    CPenMtDragHelper::HandleMarks marks;
    ASSERT_TRUE(t.tool->GetHelper().GetHandleMarks(marks));
    const CPenMtDragHelper& helper = t.tool->GetHelper();
    EXPECT_TRUE(helper.HitTestOutHandle(marks.out, 100));
    // The tolerance is a straight distance and includes its limit: (60, 80) is exactly 100 away,
    // while (61, 80) is about 100.6 and misses, though each axis alone is within 100.
    EXPECT_TRUE(helper.HitTestOutHandle(marks.out + CSize(60, 80), 100)) << "within the tolerance";
    EXPECT_FALSE(helper.HitTestOutHandle(marks.out + CSize(61, 80), 100));
    EXPECT_FALSE(helper.HitTestOutHandle(marks.node, 100)) << "the node is not the marker";

    QPoint marker = t.Client(marks.out);
    t.Mouse(QEvent::MouseMove, marker);
    EXPECT_FALSE(t.tool->IsOnOutHandleMarker()) << "only with Ctrl";
    KeyState::SetDown(VK_CONTROL, true);
    // The pointer moves one pixel on each axis and still counts as on the marker.
    marker += QPoint(1, 1);
    t.Mouse(QEvent::MouseMove, marker, Qt::ControlModifier);
    EXPECT_TRUE(t.tool->IsOnOutHandleMarker());
    // Dragged to the right of the node: the next segment leaves the node that way.
    const QPoint turned = kB + QPoint(70, 0);
    // Only the handle kept for the next segment turns, from (400, 260) to (470, 200); node and
    // curve stay as they are.
    t.Drag(marker, turned, Qt::ControlModifier);
    KeyState::SetDown(VK_CONTROL, false);
    const int before = t.CurveOf(object).GetPointCount();
    EXPECT_EQ(before, 4) << "the curve itself is unchanged";
    // Ctrl is up again by now, since with it held the pen edits nodes instead of adding a segment.
    // Point 4 is kB's outgoing control and shows the turned handle.
    t.Click(kC);
    const O2DCurve curve = t.CurveOf(object);
    ASSERT_EQ(curve.GetPointCount(), 7);
    EXPECT_TRUE(Near(curve.GetPoint(4), t.Spread(turned), 1000));
}

TEST(PenTool, TheFirstClickOfANewCurveIsDrawnWithTheHandlePulledThereBothWays)
{
    CPenMtDragHelper::HandleMarks marks;
    {
        // This view lives in its own block so that its destructor, which sets the mode to smart,
        // runs before the second view sets smooth mode.
        PenView t(CPenMt::kSmoothMode);
        EXPECT_FALSE(t.tool->GetHelper().GetPendingMarks(marks)) << "nothing before the first click";
        t.Drag(kA, kA + QPoint(0, -60));
        // The pending marks remain after the release, until the second press or Esc.
        ASSERT_TRUE(t.tool->GetHelper().GetPendingMarks(marks));
        EXPECT_TRUE(marks.box);
        EXPECT_TRUE(marks.outSide);
        EXPECT_TRUE(marks.inSide);
        EXPECT_TRUE(Near(marks.node, t.Spread(kA), 1000));
        EXPECT_TRUE(Near(marks.out, t.Spread(kA + QPoint(0, -60)), 1000));
        EXPECT_TRUE(Near(marks.in, t.Spread(kA + QPoint(0, 60)), 1000)) << "the mirror of the pulled handle";
        CRect bounds = t.tool->GetFeedbackBounds();
        bounds.NormalizeRect();
        for (const CPoint& end : {marks.out, marks.in}) {
            const QPoint client = t.Client(end);
            EXPECT_TRUE(bounds.PtInRect(t.view->ClientToPaper(CPoint(client.x(), client.y()))));
        }
        // The second press draws the piece it makes instead.
        t.Drag(kB, kB + QPoint(0, 60), Qt::NoModifier, false);
        EXPECT_FALSE(t.tool->GetHelper().GetPendingMarks(marks));
        t.Mouse(QEvent::MouseButtonRelease, kB + QPoint(0, 60));
        t.dragging = false;
        EXPECT_FALSE(t.tool->GetHelper().GetPendingMarks(marks)) << "the curve is made";
    }
    // A plain first click: the point alone.
    PenView click(CPenMt::kSmoothMode);
    click.Click(kC);
    ASSERT_TRUE(click.tool->GetHelper().GetPendingMarks(marks));
    EXPECT_TRUE(marks.box);
    // A click pulls no handle, so only the box is left to draw.
    EXPECT_FALSE(marks.outSide);
    EXPECT_FALSE(marks.inSide);
    click.Escape();
    EXPECT_FALSE(click.tool->GetHelper().GetPendingMarks(marks));
}

TEST(PenTool, CtrlAndAltFreezeTheIncomingHandleWhereItWasShown)
{
    // The segment from the selected end node at kB to a press at kC: three steps down, then the keys, then a
    // step aside and down, the release there.
    struct Case {
        const char* name;
        bool ctrl;
        bool alt;
        bool releasedBeforeLast;
        QPoint in;   // where the new node's incoming control point ends, relative to kC
    };
    // This step is about 94.3 pixels long. Scaled to 60 it is (31.8, 50.9), which rounded and
    // reversed gives the (-32, -51) of the case with Ctrl alone.
    const QPoint last(50, 80);
    const Case cases[] = {
        {"no keys: the mirror of the drag", false, false, false, -last},
        {"Ctrl and Alt: frozen", true, true, false, QPoint(0, -60)},
        // 60 pixels long, turned opposite the last step (50, 80).
        {"Ctrl alone: as long as it was, opposite the drag", true, false, false, QPoint(-32, -51)},
        {"Alt alone: stays", false, true, false, QPoint(0, -60)},
        {"both let go: follows again", true, true, true, -last},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PenView t(CPenMt::kSmoothMode);
        t.Drag(kA, kA + QPoint(0, -60));
        t.Drag(kB, kB + QPoint(0, 60));
        const auto object = t.Only();
        ASSERT_TRUE(object);
        t.Mouse(QEvent::MouseMove, kC);
        // The press is sent by hand because the keys change between the moves, so the test also
        // keeps the dragging flag itself.
        t.dragging = true;
        t.Mouse(QEvent::MouseButtonPress, kC);
        // The last of these steps leaves the incoming control at (0, -60), the value that the
        // frozen cases must keep.
        for (int y : {20, 40, 60})
            t.Mouse(QEvent::MouseMove, kC + QPoint(0, y));
        Qt::KeyboardModifiers keys;
        if (c.ctrl)
            keys |= Qt::ControlModifier;
        if (c.alt)
            keys |= Qt::AltModifier;
        KeyState::SetDown(VK_CONTROL, c.ctrl);
        KeyState::SetDown(VK_MENU, c.alt);
        // The keys first come with this step, which itself no longer moves a frozen handle: it
        // stays at (0, -60) and does not go to (-20, -70).
        t.Mouse(QEvent::MouseMove, kC + QPoint(20, 70), keys);
        // The freeze lasts only while the keys are held: once they are up, the next move mirrors
        // the drag again, at (-50, -80).
        if (c.releasedBeforeLast) {
            KeyState::SetDown(VK_CONTROL, false);
            KeyState::SetDown(VK_MENU, false);
            keys = Qt::NoModifier;
        }
        t.Mouse(QEvent::MouseMove, kC + last, keys);
        t.Mouse(QEvent::MouseButtonRelease, kC + last, keys);
        t.dragging = false;
        KeyState::SetDown(VK_CONTROL, false);
        KeyState::SetDown(VK_MENU, false);
        const O2DCurve curve = t.CurveOf(object);
        ASSERT_EQ(curve.GetPointCount(), 7);
        EXPECT_TRUE(Near(curve.GetLastPoint(), t.Spread(kC), 1000));
        // Point 5 is the control before the new node, which is point 6 and stays at kC however far
        // the drag goes.
        EXPECT_TRUE(Near(curve.GetPoint(5), t.Spread(kC + c.in), 1000));
    }
}

} // namespace selecttool_test
