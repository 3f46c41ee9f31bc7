// The pen on an offscreen view in its three modes: clicks and drags make new curves, continue and close them,
// insert nodes on segments and delete inner nodes, each one undo step; Esc forgets a first click.
#include "SelectToolFixture.h"

#include "view/SnappingManager.h"

#include "platform/geom/O2DCurve.h"
#include "platform/ui/KeyState.h"
#include "tools/PenMt.h"

#include <gtest/gtest.h>

namespace selecttool_test {

namespace {

struct PenView : ToolView {
    explicit PenView(int mode)
    {
        view->GetSnappingManager()->SetOn(false);
        CPenMt::SetPenMode(mode);
        tool = dynamic_cast<CPenMt*>(Use("CPenMt"));
    }
    ~PenView()
    {
        KeyState::Reset();
        CPenMt::SetPenMode(CPenMt::kSmartMode);
    }
    CPtr<CPolyCurveDo> Only() const
    {
        const CSelection* selection = doc.GetSelection();
        return selection->GetCount() == 1 ? selection->GetObjects().front().Cast<CPolyCurveDo>() : nullptr;
    }
    O2DCurve CurveOf(const CPtr<CPolyCurveDo>& object) const { return object->GetPolyCurve()->GetAt(0); }
    QString LastStep() const
    {
        const OCCmd* last = doc.GetCmdStack()->GetUndo(0);
        return last ? last->GetDescription(100) : QString();
    }
    void Click(const QPoint& at) { Drag(at, at); }
    CPoint Spread(const QPoint& client) const
    {
        CPoint tile = view->ClientToPaper(CPoint(client.x(), client.y()));
        view->GetTileToSpreadTransform(0, true).ApplyTo(tile);
        return tile;
    }

    CPenMt* tool = nullptr;
};

const QPoint kA(200, 200);
const QPoint kB(400, 200);
const QPoint kC(400, 350);

int Nodes(const O2DCurve& curve) { return curve.GetOnCurveCount(); }

bool Near(const CPoint& a, const CPoint& b, int tolerance) { return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance; }

} // namespace

TEST(PenTool, TwoClicksMakeACurveOfTheModesKindAndAThirdContinuesIt)
{
    struct Case {
        int mode;
        int pointsAfterTwo;
        int nodeMove;   // the move type of the new nodes
    };
    const Case cases[] = {{CPenMt::kLineMode, 2, 1}, {CPenMt::kSmartMode, 4, 4}, {CPenMt::kSmoothMode, 4, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PenView t(c.mode);
        ASSERT_NE(t.tool, nullptr);
        t.Click(kA);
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
        EXPECT_EQ(t.Selection().GetNodeSelection().front().nNodeIndex, curve.GetPointCount() - 1);
        t.Click(kC);
        curve = t.CurveOf(object);
        EXPECT_EQ(Nodes(curve), 3);
        EXPECT_TRUE(Near(curve.GetLastPoint(), t.Spread(kC), 1000));
        EXPECT_EQ(t.LastStep(), QStringLiteral("Edit Curve"));
        EXPECT_EQ(t.Steps(), 2);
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
    const O2DCurve curve = t.CurveOf(object);
    ASSERT_EQ(curve.GetPointCount(), 4);
    EXPECT_TRUE(Near(curve.GetPoint(1), t.Spread(kA + QPoint(0, -60)), 1000)) << "the first drag's handle";
    EXPECT_TRUE(Near(curve.GetPoint(2), t.Spread(kB + QPoint(0, -60)), 1000)) << "the second drag mirrored";
    // The next segment leaves the node along the second drag.
    t.Click(kC);
    const O2DCurve longer = t.CurveOf(object);
    ASSERT_EQ(longer.GetPointCount(), 7);
    EXPECT_TRUE(Near(longer.GetPoint(4), t.Spread(kB + QPoint(0, 60)), 1000));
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
        t.Mouse(QEvent::MouseMove, kA);
        EXPECT_TRUE(t.tool->WouldClose());
        t.Click(kA);
        const O2DCurve curve = t.CurveOf(object);
        EXPECT_TRUE(curve.IsClosed());
        // A closed curve's list ends on its first node again.
        EXPECT_EQ(Nodes(curve), 4);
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
    t.Click(middle);
    O2DCurve curve = t.CurveOf(object);
    ASSERT_EQ(Nodes(curve), 4);
    EXPECT_TRUE(Near(curve.GetPoint(1), t.Spread(middle), 1000));
    EXPECT_EQ(t.LastStep(), QStringLiteral("Edit Curve"));
    // On that inner node: it goes again.
    t.Click(middle);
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
        EXPECT_TRUE(t.tool->ShowsRubberBand()) << c.mode;
        const QPoint far(kB.x() + 150, kB.y() + 180);
        t.Mouse(QEvent::MouseMove, far);
        const CPoint tile = t.view->ClientToPaper(CPoint(far.x(), far.y()));
        CRect bounds = t.tool->GetFeedbackBounds();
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
    t.Escape();
    EXPECT_FALSE(t.tool->HasPendingFirstPoint());
    EXPECT_EQ(t.ObjectCount(), 0);
    t.Mouse(QEvent::MouseButtonRelease, kC + QPoint(30, 0));
    t.dragging = false;
    t.Click(kB);
    EXPECT_EQ(t.ObjectCount(), 0);
    t.Click(kC);
    const auto object = t.Only();
    ASSERT_TRUE(object);
    const CPoint first = t.CurveOf(object).GetFirstPoint();
    KeyState::SetDown(VK_CONTROL, true);
    t.Drag(kB, kB + QPoint(0, 40), Qt::ControlModifier);
    KeyState::SetDown(VK_CONTROL, false);
    const O2DCurve curve = t.CurveOf(object);
    EXPECT_EQ(Nodes(curve), 2);
    EXPECT_GT(curve.GetFirstPoint().y, first.y);
}

} // namespace selecttool_test
