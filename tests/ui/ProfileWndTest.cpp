// The profile editor under synthetic mouse and key events: what a press, a drag, an arrow key and Delete do to
// the curve, where nodes are held, and which changes its owner hears of.
#include "platform/ui/ProfileWnd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using OrvexUiGdi::CProfileWnd;
using Change = CProfileWnd::Change;

namespace {

// Delivers the event synchronously, so the editor has handled it when this returns and the event
// can live on the stack.
void Mouse(QWidget& widget, QEvent::Type type, const QPointF& at)
{
    // Qt's held buttons describe the state after the event: a release no longer includes the left
    // button, while a press and a move do.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Takes both ends in curve coordinates and converts them with the editor's own ToWindow. The
// pointer jumps to the target in a single move and is released there.
void Drag(CProfileWnd& editor, const O2DDblPoint& from, const O2DDblPoint& to)
{
    Mouse(editor, QEvent::MouseButtonPress, editor.ToWindow(from));
    Mouse(editor, QEvent::MouseMove, editor.ToWindow(to));
    Mouse(editor, QEvent::MouseButtonRelease, editor.ToWindow(to));
}

// Sends the press straight to the widget, so the test needs no keyboard focus. No release follows.
void Key(QWidget& widget, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// A 210 x 210 editor: its square is 200 px a side, so a pixel is 0.005.
struct Editor {
    CProfileWnd editor;
    std::vector<Change> heard;
    Editor()
    {
        editor.FastCreate(QRect(0, 0, 210, 210), nullptr, 0.0, 1.0);
        // The handler keeps this Editor's address, so the object must stay where it was built for
        // as long as the editor can report changes.
        editor.SetChangeHandler([this](Change change) { heard.push_back(change); });
    }
    std::vector<O2DDblPoint> Nodes() const
    {
        std::vector<O2DDblPoint> nodes;
        for (int i = 0; i < editor.GetNodeCount(); ++i)
            nodes.push_back(editor.GetNode(i));
        return nodes;
    }
};

// Nodes 0 and 2 are the ends at x 0 and x 1, and node 1 is the only inner one. The tests below
// rely on these indices.
O2DDblCurve ThreeNodes()
{
    O2DDblCurve curve;
    curve.StartCurve({0.0, 0.0});
    curve.AddLine({0.5, 0.8});
    curve.AddLine({1.0, 1.0});
    return curve;
}

// The tolerance is just over one pixel (0.005), so a node may be off by a pixel's rounding but not
// by two pixels.
void ExpectNear(const O2DDblPoint& a, const O2DDblPoint& b)
{
    EXPECT_NEAR(a.x, b.x, 0.006);
    EXPECT_NEAR(a.y, b.y, 0.006);
}

} // namespace

TEST(ProfileWnd, WithoutACurveItShowsTheDiagonalAndTheFirstEditMakesACurve)
{
    Editor e;
    EXPECT_EQ(e.editor.GetPressure(), nullptr);
    // The diagonal's two ends count as nodes even while there is no curve to get.
    ASSERT_EQ(e.editor.GetNodeCount(), 2);

    Mouse(e.editor, QEvent::MouseButtonPress, e.editor.ToWindow({0.25, 0.75}));
    Mouse(e.editor, QEvent::MouseButtonRelease, e.editor.ToWindow({0.25, 0.75}));

    ASSERT_NE(e.editor.GetPressure(), nullptr);
    ASSERT_EQ(e.editor.GetNodeCount(), 3);
    ExpectNear(e.editor.GetNode(1), {0.25, 0.75});
    EXPECT_EQ(e.editor.GetSelectedNode(), 1);
    EXPECT_EQ(e.heard, (std::vector<Change>{Change::Added, Change::Moved})) << "the release ends the edit";
    // The curve passes through its new node.
    const O2DDblCurve& curve = *e.editor.GetPressure();
    // Node 1 is the curve's point 3, because a segment takes three points after the start: two
    // control points and its end.
    ExpectNear(curve.GetPoint(3), {0.25, 0.75});
}

TEST(ProfileWnd, DragsHoldEndsAtTheirXAndInnerNodesBetweenTheirNeighbours)
{
    struct Case {
        const char* what;
        O2DDblPoint from;
        O2DDblPoint to;
        O2DDblPoint node;   // where the dragged node ends
        int index;
    };
    // The two axes are held separately. Dragging the inner node to x 1.2 passes the end at 1.0, so
    // x stops one pixel short, 1.0 - 0.005 = 0.995, while y still follows to 0.5.
    const Case kCases[] = {
        {"inner node moves freely", {0.5, 0.8}, {0.4, 0.3}, {0.4, 0.3}, 1},
        {"inner node stops before its right neighbour", {0.5, 0.8}, {1.2, 0.5}, {0.995, 0.5}, 1},
        {"start keeps x 0", {0.0, 0.0}, {0.3, 0.6}, {0.0, 0.6}, 0},
        {"end keeps x 1", {1.0, 1.0}, {0.7, 0.5}, {1.0, 0.5}, 2},
        {"start stays within the square", {0.0, 0.0}, {0.2, 1.4}, {0.0, 1.0}, 0},
        {"end drops to 0 and no lower", {1.0, 1.0}, {1.0, -0.5}, {1.0, 0.0}, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Editor e;
        const O2DDblCurve start = ThreeNodes();
        e.editor.SetPressure(&start);
        Drag(e.editor, c.from, c.to);
        ASSERT_EQ(e.editor.GetNodeCount(), 3);
        ExpectNear(e.editor.GetNode(c.index), c.node);
        EXPECT_FALSE(e.editor.IsDragging());
        ASSERT_FALSE(e.heard.empty());
        // Only the last change is checked, which leaves open how many a drag reports on its way.
        EXPECT_EQ(e.heard.back(), Change::Moved);
        // The tolerance above would accept 1.0 for a node expected at 0.995, so this strict order
        // is what proves that no node reaches its neighbour.
        for (int i = 0; i + 1 < e.editor.GetNodeCount(); ++i)
            EXPECT_LT(e.editor.GetNode(i).x, e.editor.GetNode(i + 1).x);
    }
}

TEST(ProfileWnd, ArrowKeysNudgeTheSelectedNodeAndDeleteRemovesOnlyInnerNodes)
{
    Editor e;
    const O2DDblCurve start = ThreeNodes();
    e.editor.SetPressure(&start);
    EXPECT_TRUE(e.heard.empty()) << "a curve the program sets is no change";

    e.editor.SelectNode(1);
    Key(e.editor, Qt::Key_Right);
    Key(e.editor, Qt::Key_Up);
    // One key press moves the node by 0.01, from (0.5, 0.8) to (0.51, 0.81). That is more than the
    // tolerance, so a lost nudge would fail here.
    ExpectNear(e.editor.GetNode(1), {0.51, 0.81});
    EXPECT_EQ(e.heard, (std::vector<Change>{Change::Nudged, Change::Nudged}));

    e.editor.SelectNode(0);
    Key(e.editor, Qt::Key_Right);
    Key(e.editor, Qt::Key_Down);
    ExpectNear(e.editor.GetNode(0), {0.0, 0.0});
    // A nudge that is held back entirely changes nothing and is not reported, so the count stays
    // at the two from node 1.
    EXPECT_EQ(e.heard.size(), 2u) << "the start cannot leave x 0 nor go below 0";
    Key(e.editor, Qt::Key_Delete);
    EXPECT_EQ(e.editor.GetNodeCount(), 3) << "the ends stay";

    e.editor.SelectNode(1);
    Key(e.editor, Qt::Key_Delete);
    EXPECT_EQ(e.editor.GetNodeCount(), 2);
    // Removing a node clears the selection instead of passing it to a neighbour, which is why the
    // RemoveNode call below finds nothing to remove.
    EXPECT_EQ(e.editor.GetSelectedNode(), -1);
    EXPECT_EQ(e.heard.back(), Change::Removed);
    EXPECT_FALSE(e.editor.RemoveNode()) << "nothing selected";
}

TEST(ProfileWnd, APressOnTheCurveOutsideTheSquareOrOnAnEndAddsNothing)
{
    Editor e;
    Mouse(e.editor, QEvent::MouseButtonPress, QPointF(1, 1));   // in the margin's corner, far from a node
    Mouse(e.editor, QEvent::MouseButtonRelease, QPointF(1, 1));
    // One pixel right of the start is close enough to pick node 0, so the press selects it and
    // does not add a node at x 0.005.
    Mouse(e.editor, QEvent::MouseButtonPress, e.editor.ToWindow({0.0, 0.0}) + QPointF(1, 0));
    Mouse(e.editor, QEvent::MouseButtonRelease, e.editor.ToWindow({0.0, 0.0}) + QPointF(1, 0));
    EXPECT_EQ(e.editor.GetNodeCount(), 2);
    EXPECT_EQ(e.editor.GetSelectedNode(), 0) << "the press near the start picked it";
    EXPECT_TRUE(e.heard.empty());
    // Selecting is no edit: the diagonal is still only shown, and no curve has been made from it.
    EXPECT_EQ(e.editor.GetPressure(), nullptr);
}

TEST(ProfileWnd, ThePressureRangeIsHeldToTheUnitAndLowerNeverAboveUpper)
{
    struct Case {
        double upper, lower;
        double wantUpper, wantLower;
    };
    // Each bound is first held to 0..1, then lower gives way to upper: 0.3 and 0.6 end as 0.3 and
    // 0.3. A NaN upper becomes 0, which pulls the lower 0.5 down to 0 as well.
    const Case kCases[] = {{0.8, 0.2, 0.8, 0.2}, {1.5, -1.0, 1.0, 0.0}, {0.3, 0.6, 0.3, 0.3}, {NAN, 0.5, 0.0, 0.0}};
    for (const Case& c : kCases) {
        Editor e;
        e.editor.SetPressureRange(c.upper, c.lower);
        // NaN equals nothing, itself included, so a NaN kept as the range would fail this
        // comparison.
        EXPECT_DOUBLE_EQ(e.editor.GetUpperRange(), c.wantUpper);
        EXPECT_DOUBLE_EQ(e.editor.GetLowerRange(), c.wantLower);
    }
}
