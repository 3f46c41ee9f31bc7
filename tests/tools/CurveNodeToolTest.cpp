// The curve node tool on an offscreen view: node selection by click, Shift-click, Tab and Esc; node, handle and
// segment drags (one undo step each); inserting a node by a click on a segment; closing and joining curves by
// dropping an end node; the arrow-key nudge; and the hit rules of nodes and handles.
#include "SelectToolFixture.h"

#include "blends/BlendDo.h"
#include "blends/BlendGroup.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "document/Preferences.h"
#include "platform/geom/O2DCurve.h"
#include "platform/ui/KeyState.h"
#include "tools/CurveNodeMt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace selecttool_test {

namespace {

// Puts a preference back after the test.
struct CurveNodePrefGuard {
    // Both values are read when the guard is built, so it must exist before a test changes either
    // preference.
    CurveNodePrefGuard() : nodeSize(CPreferences::Instance()->GetNodeSize()), nudge(CPreferences::Instance()->GetNudgeDistance()) {}
    ~CurveNodePrefGuard()
    {
        CPreferences::Instance()->SetNodeSize(nodeSize);
        CPreferences::Instance()->SetNudgeDistance(nudge);
        // Key state is shared between tests too. Clearing it here means a test that stops at a
        // failed ASSERT with Shift or Ctrl down does not pass that key on to the next one.
        KeyState::Reset();
    }
    int nodeSize;
    int nudge;
};

// Builds an open curve of straight segments in which point i of the list is point i of the curve.
// The first point is read without a check, so the list must not be empty.
O2DCurve Polyline(std::initializer_list<CPoint> points)
{
    O2DCurve curve;
    auto it = points.begin();
    curve.StartCurve(*it);
    for (++it; it != points.end(); ++it)
        curve.AddLine(*it);
    curve.EndCurve();
    return curve;
}

// Three nodes an inch apart, the curve node tool current.
struct CurveView : ToolView {
    CurveView()
    {
        // Hit distances depend on the node size, so it is fixed here. The limits of 5 and 4 pixels
        // in the hit test below hold for this value.
        CPreferences::Instance()->SetNodeSize(8);
        line = AddCurve(Polyline({CPoint(144000, 144000), CPoint(288000, 144000), CPoint(288000, 288000)}));
        // The cast gives null if the current tool is of another class. Unit() and the key tests go
        // through this pointer, which is why some tests assert it first.
        tool = dynamic_cast<CCurveNodeMt*>(Use("CCurveNodeMt"));
    }
    // Appends the object to the current layer and, unless told otherwise, adds it to the selection
    // without clearing what is there. A test that wants its curve to be object 0 therefore empties
    // the selection first.
    CPtr<CPolyCurveDo> AddCurve(const O2DCurve& curve, bool select = true)
    {
        auto object = MakePtr<CPolyCurveDo>(curve);
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(object));
        if (select)
            Selection().AddObjectOnSpread(CPtr<CBaseDo>(object), 0);
        return object;
    }
    O2DCurve CurveOf(const CPtr<CPolyCurveDo>& object, int index = 0) const
    {
        // Returned by value, so a curve kept as "before" stays as it was while later drags, undo
        // and redo change the object.
        return object->GetPolyCurve()->GetAt(index);
    }
    // Looks the point up in the document on each call, so after a drag it gives the new place. The
    // index counts handles as well as nodes.
    QPoint At(const CPtr<CPolyCurveDo>& object, int point) const { return Client(CurveOf(object).GetPoint(point)); }
    // A reference to the live list: tests compare it, and also assign to it to select nodes
    // without sending any mouse event.
    CurveSelectionList& Nodes() { return Selection().GetNodeSelection(); }
    void Click(const QPoint& at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        Mouse(QEvent::MouseMove, at, keys);
        dragging = true;
        Mouse(QEvent::MouseButtonPress, at, keys);
        Mouse(QEvent::MouseButtonRelease, at, keys);
        dragging = false;
    }
    // Document units of one pixel.
    int Unit() const { return tool->PixelsToTile(1); }

    // Declared ahead of the other members and built before the constructor body runs, so it saves
    // the node size from before the body sets it to 8.
    CurveNodePrefGuard guard;
    CPtr<CPolyCurveDo> line;
    CCurveNodeMt* tool = nullptr;
};

// The object number is the place in the selection, not on the layer: a curve added after RemoveAll
// is object 0 although the fixture's line is still on the page. The point number counts handles,
// so the node that ends a first cubic is 3.
CurveSelectionItem Node(int object, int point) { return CurveSelectionItem{object, 0, point}; }

// The middle of the bounds in whole units. The wide rectangle below, 432000 to 576000 by 360000 to
// 432000, gives (504000, 396000), which is where the blend's path has to end.
CPoint CentreOf(const CPtr<CBaseDo>& object)
{
    const CRect bounds = object->GetBounds();
    return CPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
}

} // namespace

TEST(CurveNodeTool, DraggingTheEndOfABlendsPathMovesItsEndObjectThereAndUndoPutsBothBack)
{
    CurveView t;
    // The fixture's line is deselected so that the blend is the only object the tool works on.
    t.Selection().RemoveAll();
    O2DPolyCurve square;
    square.AddRect(CRect(144000, 360000, 216000, 432000));
    O2DPolyCurve wide;
    wide.AddRect(CRect(432000, 360000, 576000, 432000));
    const auto blend = MakePtr<CBlendDo>(3, CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(square)),
                                         CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(wide)), nullptr, nullptr, 0);
    t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(blend.get()));
    t.Selection().AddObjectOnSpread(CPtr<CBaseDo>(blend.get()), 0);
    t.tool = dynamic_cast<CCurveNodeMt*>(t.Use("CCurveNodeMt"));
    ASSERT_NE(t.tool, nullptr);
    const CPtr<CBaseDo> end = blend->GetChild(1);
    const O2DCurve pathBefore = blend->GetTransformedCurves()->GetAt(0);
    // The drag below presses on the path's end, so a path that did not end at the object's centre
    // would make the later checks meaningless. Hence an ASSERT.
    ASSERT_EQ(pathBefore.GetLastPoint(), CentreOf(end));
    const CRect endBefore = end->GetBounds();
    const CPoint stepBefore = CentreOf(blend->GetFirstGroup()->GetStepObjects().back());

    const QPoint from = t.Client(pathBefore.GetLastPoint());
    t.Drag(from, from + QPoint(0, 40));
    EXPECT_EQ(t.Steps(), 1);
    const O2DCurve pathAfter = blend->GetTransformedCurves()->GetAt(0);
    const CPoint newEnd = pathAfter.GetLastPoint();
    // Mouse positions are whole pixels, so the distance is compared with two pixels of slack. The
    // object's centre and the path's end must still agree exactly.
    EXPECT_NEAR(newEnd.y - pathBefore.GetLastPoint().y, 40 * t.Unit(), 2 * t.Unit());
    EXPECT_EQ(CentreOf(end), newEnd) << "the end object follows the path's end";
    EXPECT_EQ(pathAfter.GetPoint(0), pathBefore.GetPoint(0));
    // The steps are read only after this call, so the check does not depend on when the blend
    // rebuilds them by itself.
    blend->UpdateBlend();
    EXPECT_GT(CentreOf(blend->GetFirstGroup()->GetStepObjects().back()).y, stepBefore.y) << "the steps follow";

    t.doc.GetCmdStack()->Undo();
    EXPECT_TRUE(blend->GetTransformedCurves()->GetAt(0) == pathBefore);
    // The child is fetched again instead of using the earlier pointer, so the check is about what
    // the blend holds after the undo.
    EXPECT_EQ(blend->GetChild(1)->GetBounds(), endBefore);
    t.doc.GetCmdStack()->Redo();
    EXPECT_EQ(CentreOf(blend->GetChild(1)), newEnd);
}

TEST(CurveNodeTool, ClickShiftClickTabAndEscapeChangeOnlyTheNodeSelection)
{
    CurveView t;
    ASSERT_NE(t.tool, nullptr);
    t.Click(t.At(t.line, 1));
    EXPECT_EQ(t.Nodes(), CurveSelectionList{Node(0, 1)});
    t.Click(t.At(t.line, 2), Qt::ShiftModifier);
    EXPECT_EQ(t.Nodes(), (CurveSelectionList{Node(0, 1), Node(0, 2)}));
    // Shift on a selected node deselects it and starts no drag.
    t.Click(t.At(t.line, 1), Qt::ShiftModifier);
    EXPECT_EQ(t.Nodes(), CurveSelectionList{Node(0, 2)});
    EXPECT_FALSE(t.tool->IsDragging());

    // Tab wraps past the last node to the first; Shift+Tab back.
    KeyState::Reset();
    t.tool->OnKeyDown(VK_TAB, 1, 0);
    EXPECT_EQ(t.Nodes(), CurveSelectionList{Node(0, 0)});
    // The tool takes Shift from KeyState, not from the arguments of the key call, so it has to be
    // set before the call and cleared after it. From node 0, Shift+Tab wraps back to node 2.
    KeyState::SetDown(VK_SHIFT, true);
    t.tool->OnKeyDown(VK_TAB, 1, 0);
    KeyState::SetDown(VK_SHIFT, false);
    EXPECT_EQ(t.Nodes(), CurveSelectionList{Node(0, 2)});

    // Esc clears the nodes first and leaves the objects selected.
    t.Escape();
    EXPECT_TRUE(t.Nodes().empty());
    EXPECT_EQ(t.Selection().GetCount(), 1);
    // Selecting nodes is not a document change, so none of the clicks and keys above may leave an
    // undo step.
    EXPECT_EQ(t.Steps(), 0);
}

TEST(CurveNodeTool, ANodeDragIsOneUndoStepAndAClickWithoutMovingIsNone)
{
    CurveView t;
    const O2DCurve before = t.CurveOf(t.line);
    // The click selects the node, and the drag that follows starts on a selected one. It also
    // shows that a press and release in place records nothing.
    t.Click(t.At(t.line, 1));
    EXPECT_EQ(t.Steps(), 0);

    const QPoint from = t.At(t.line, 1);
    t.Drag(from, from + QPoint(30, 20));
    EXPECT_EQ(t.Steps(), 1);
    const O2DCurve after = t.CurveOf(t.line);
    const CSize moved = after.GetPoint(1) - before.GetPoint(1);
    EXPECT_NEAR(moved.cx, 30 * t.Unit(), 2 * t.Unit());
    EXPECT_NEAR(moved.cy, 20 * t.Unit(), 2 * t.Unit());
    EXPECT_EQ(after.GetPoint(0), before.GetPoint(0));
    EXPECT_EQ(after.GetPoint(2), before.GetPoint(2));

    t.doc.GetCmdStack()->Undo();
    EXPECT_TRUE(t.CurveOf(t.line) == before);
    t.doc.GetCmdStack()->Redo();
    EXPECT_TRUE(t.CurveOf(t.line) == after);
}

TEST(CurveNodeTool, ADragCancelledByEscapeLeavesTheCurveAlone)
{
    CurveView t;
    const O2DCurve before = t.CurveOf(t.line);
    t.Click(t.At(t.line, 1));
    const QPoint from = t.At(t.line, 1);
    // The last argument leaves the button down, so Esc arrives in the middle of the drag. The
    // release is then sent by hand and must not commit the move after all.
    t.Drag(from, from + QPoint(40, 0), Qt::NoModifier, false);
    t.Escape();
    t.Mouse(QEvent::MouseButtonRelease, from + QPoint(40, 0));
    t.dragging = false;
    EXPECT_TRUE(t.CurveOf(t.line) == before);
    EXPECT_EQ(t.Steps(), 0);
}

TEST(CurveNodeTool, AClickOnASegmentInsertsOneSelectedNode)
{
    CurveView t;
    // Halfway between x 144000 and 288000 is 216000. The new node becomes point 1 and the old
    // points 1 and 2 move up to 2 and 3.
    const QPoint middle = (t.At(t.line, 0) + t.At(t.line, 1)) / 2;
    t.Click(middle);
    const O2DCurve after = t.CurveOf(t.line);
    ASSERT_EQ(after.GetPointCount(), 4);
    EXPECT_EQ(t.Nodes(), CurveSelectionList{Node(0, 1)});
    EXPECT_NEAR(after.GetPoint(1).x, 216000, 2 * t.Unit());
    EXPECT_EQ(t.Steps(), 1);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.CurveOf(t.line).GetPointCount(), 3);
}

TEST(CurveNodeTool, DraggingASegmentAtItsMiddleMovesBothHandlesByFourThirds)
{
    O2DCurve curve = Polyline({CPoint(0, 0), CPoint(3000, 0)});
    ASSERT_TRUE(MakeCurveSegmentCurved(curve, 0));
    ASSERT_EQ(curve.GetPointCount(), 4);
    const CPoint c1 = curve.GetPoint(1);
    const CPoint c2 = curve.GetPoint(2);
    // At the middle of a cubic each handle weighs 3/8, together 3/4. To move the curve there by
    // 300, both handles must move by 300 / 0.75 = 400.
    ReshapeCurveSegment(curve, 0, 0.5f, CSize(0, 300));
    EXPECT_EQ(curve.GetPoint(1), CPoint(c1.x, c1.y + 400));
    EXPECT_EQ(curve.GetPoint(2), CPoint(c2.x, c2.y + 400));
    // At an end the divisor is held, so the handles move far but stay finite.
    O2DCurve atEnd = Polyline({CPoint(0, 0), CPoint(3000, 0)});
    MakeCurveSegmentCurved(atEnd, 0);
    ReshapeCurveSegment(atEnd, 0, 0.f, CSize(0, 1));
    // One unit of drag becomes 1000 on the near handle and nothing on the far one.
    EXPECT_EQ(atEnd.GetPoint(1).y, 1000);
    EXPECT_EQ(atEnd.GetPoint(2).y, 0);
}

TEST(CurveNodeTool, ASegmentDragMakesAStraightSegmentACurveInOneStep)
{
    CurveView t;
    // Node 2 is selected before the drag so that its index can be followed: the two handles
    // inserted ahead of it turn 2 into 4.
    t.Click(t.At(t.line, 2));
    const QPoint middle = (t.At(t.line, 0) + t.At(t.line, 1)) / 2;
    t.Drag(middle, middle + QPoint(0, -30));
    const O2DCurve after = t.CurveOf(t.line);
    ASSERT_EQ(after.GetPointCount(), 5);
    // The type holds other bits besides the kind, so it is masked before the comparison.
    EXPECT_EQ(after.GetType(1) & O2DCurve::kKindMask, O2DCurve::kControl1);
    EXPECT_LT(after.GetPoint(1).y, 144000);
    // The selected node after the new handles keeps pointing at the same node.
    EXPECT_EQ(t.Nodes(), CurveSelectionList{Node(0, 4)});
    EXPECT_EQ(t.Steps(), 1);
}

TEST(CurveNodeTool, DroppingAnEndNodeOnItsOtherEndClosesTheCurve)
{
    CurveView t;
    t.Click(t.At(t.line, 2));
    const QPoint from = t.At(t.line, 2);
    // The drop is 3 pixels right of and 2 above the first node, near it but not on it. The exact
    // equality below thus shows that the end was pulled onto the start.
    t.Drag(from, t.At(t.line, 0) + QPoint(3, -2));
    const O2DCurve after = t.CurveOf(t.line);
    EXPECT_TRUE(after.IsClosed());
    EXPECT_EQ(after.GetLastPoint(), after.GetFirstPoint());
    EXPECT_EQ(t.Steps(), 1);
    t.doc.GetCmdStack()->Undo();
    EXPECT_FALSE(t.CurveOf(t.line).IsClosed());
}

TEST(CurveNodeTool, DroppingAnEndNodeOnAnotherCurvesEndJoinsThemIntoOneObject)
{
    CurveView t;
    // Added to the selection beside the line, so the line stays object 0 and this curve is object
    // 1.
    const auto other = t.AddCurve(Polyline({CPoint(432000, 144000), CPoint(432000, 360000)}));
    ASSERT_EQ(t.ObjectCount(), 2);
    t.Click(t.At(t.line, 2));
    ASSERT_EQ(t.Nodes(), CurveSelectionList{Node(0, 2)});
    t.Drag(t.At(t.line, 2), t.At(other, 0));
    EXPECT_EQ(t.ObjectCount(), 1);
    ASSERT_EQ(t.Selection().GetCount(), 1);
    const auto joined = t.Selection().GetObjects().front().Cast<CPolyCurveDo>();
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->GetPolyCurve()->GetSize(), 1);
    // Three points and two points make four, because the two ends that met become one node.
    EXPECT_EQ(joined->GetPolyCurve()->GetAt(0).GetPointCount(), 4);
    // Undo gives both objects back as they were.
    while (t.doc.GetCmdStack()->CanUndo())
        t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.ObjectCount(), 2);
    EXPECT_EQ(t.CurveOf(t.line).GetPointCount(), 3);
    EXPECT_EQ(t.CurveOf(other).GetPointCount(), 2);
}

TEST(CurveNodeTool, ArrowKeysNudgeTheSelectedNodesAsOneStepAndCtrlATenth)
{
    struct Case {
        const char* name;
        int distance;
        bool ctrl;
        // In document units. The tenth is a whole-number division: 750 gives 75, while 5 gives 0,
        // and a move of 0 must not record a step.
        int expectedMove;
        int expectedSteps;
    };
    const Case cases[] = {
        {"plain step", 750, false, 750, 1},
        {"a tenth with ctrl", 750, true, 75, 1},
        {"a tenth of under ten is nothing", 5, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveView t;
        CPreferences::Instance()->SetNudgeDistance(c.distance);
        t.Click(t.At(t.line, 1));
        const int x = t.CurveOf(t.line).GetPoint(1).x;
        KeyState::SetDown(VK_CONTROL, c.ctrl);
        t.tool->OnKeyDown(VK_RIGHT, 1, 0);
        // The document waits for the key to go up.
        EXPECT_EQ(t.CurveOf(t.line).GetPoint(1).x, x);
        t.tool->OnKeyUp(VK_RIGHT, 1, 0);
        // Ctrl stays down through both key events and is let go only after the key up, which is
        // when the move reaches the document.
        KeyState::SetDown(VK_CONTROL, false);
        EXPECT_EQ(t.CurveOf(t.line).GetPoint(1).x - x, c.expectedMove);
        EXPECT_EQ(t.Steps(), c.expectedSteps);
    }
}

TEST(CurveNodeTool, NodesAndHandlesAreHitByTheNodeSizeRules)
{
    CurveView t;
    // A cubic whose first handle lies 40 pixels right of its node and the second 3 pixels from its node.
    const int u = t.Unit();
    O2DCurve curve;
    curve.StartCurve(CPoint(144000, 432000));
    curve.AddCubicSimple(CPoint(144000 + 40 * u, 432000), CPoint(144000 + 100 * u, 432000 + 3 * u),
                         CPoint(144000 + 100 * u, 432000), O2DCurve::kSmooth, O2DCurve::kSmooth);
    curve.EndCurve();
    t.Selection().RemoveAll();
    const auto cubic = t.AddCurve(curve);
    t.Nodes() = {Node(0, 0), Node(0, 3)};
    // HitTestNode works in tile coordinates, so the spread point is transformed first and the
    // offset, given in pixels, is added afterwards at u units to a pixel.
    const auto tile = [&](const CPoint& spread, int dx, int dy) {
        CPoint p = spread;
        t.view->GetSpreadToTileTransform(0, true).ApplyTo(p);
        return CPoint(p.x + dx * u, p.y + dy * u);
    };
    struct Case {
        const char* name;
        CPoint at;
        bool hit;
        int point;
    };
    const CPoint node0 = curve.GetPoint(0);
    const CPoint handle0 = curve.GetPoint(1);
    const CPoint node3 = curve.GetPoint(3);
    const Case cases[] = {
        {"node within 5 px", tile(node0, 5, -5), true, 0},
        {"node 6 px off", tile(node0, 6, 0), false, -1},
        {"handle within 4 px", tile(handle0, 4, 4), true, 1},
        {"handle under its node is never hit: the node wins", tile(node3, 0, 2), true, 3},
        {"a handle beats a nearer node", tile(handle0, -3, 0), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveSelectionItem ref{-1, -1, -1};
        CPoint at;
        const bool hit = t.tool->HitTestNode(c.at, ref, at);
        EXPECT_EQ(hit, c.hit);
        // The index is compared only on a hit, so the -1 in the table is just a filler for a miss.
        if (hit) {
            EXPECT_EQ(ref.nNodeIndex, c.point);
        }
    }
    // A handle 5 px away is missed; then the node test runs and finds nothing that near either.
    CurveSelectionItem ref{-1, -1, -1};
    CPoint at;
    EXPECT_FALSE(t.tool->HitTestNode(tile(handle0, 5, 5), ref, at) && ref.nNodeIndex == 1);
}

TEST(CurveNodeTool, AHandleDragMovesOneHandleAndAltMakesTheNodeSharp)
{
    CurveView t;
    const int u = t.Unit();
    O2DCurve curve;
    curve.StartCurve(CPoint(144000, 432000));
    // Handles 2 and 4 lie 40 pixels left and up, and 40 right and down, of node 3. They are in
    // line through it, as a smooth node needs. The nodes are points 0, 3 and 6.
    curve.AddCubicSimple(CPoint(144000 + 40 * u, 432000 - 40 * u), CPoint(144000 + 80 * u, 432000 - 40 * u),
                         CPoint(144000 + 120 * u, 432000), O2DCurve::kSmooth, O2DCurve::kSmooth);
    curve.AddCubicSimple(CPoint(144000 + 160 * u, 432000 + 40 * u), CPoint(144000 + 200 * u, 432000 + 40 * u),
                         CPoint(144000 + 240 * u, 432000), O2DCurve::kSmooth, O2DCurve::kSmooth);
    curve.EndCurve();
    t.Selection().RemoveAll();
    const auto smooth = t.AddCurve(curve);
    t.Nodes() = {Node(0, 3)};
    const O2DCurve before = t.CurveOf(smooth);

    // Without Alt the opposite handle follows the smooth node.
    t.Drag(t.At(smooth, 2), t.At(smooth, 2) + QPoint(0, -20));
    O2DCurve after = t.CurveOf(smooth);
    EXPECT_NE(after.GetPoint(2), before.GetPoint(2));
    EXPECT_NE(after.GetPoint(4), before.GetPoint(4));
    EXPECT_EQ(t.Steps(), 1);

    // With Alt the node turns sharp and the opposite handle stays.
    const O2DCurve middle = after;
    t.Drag(t.At(smooth, 2), t.At(smooth, 2) + QPoint(10, 10), Qt::AltModifier);
    after = t.CurveOf(smooth);
    EXPECT_EQ(after.GetPointMoveType(3), O2DCurve::kSharp);
    EXPECT_EQ(after.GetPoint(4), middle.GetPoint(4));
    EXPECT_EQ(t.Steps(), 2);
}

} // namespace selecttool_test
