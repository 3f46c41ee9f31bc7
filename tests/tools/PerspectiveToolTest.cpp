// The perspective tool on a view: a drag turns the one selected perspective by half a degree a pixel, Shift snaps
// the turn to 30 degrees, a drag that ends where it began records nothing, and a turn whose container left the
// selection is dropped. Its pointers and read-out follow what a drag there does; removed objects hand the view
// to the node tool that fits.
#include "ToolTestSupport.h"

#include "blends/CmdEnvelope.h"
#include "blends/Rotate3dDo.h"
#include "document/SelectionFeedback.h"
#include "document/VnDocModel.h"
#include "platform/geom/O2DOutline.h"
#include "tools/PerspectiveMt.h"

#include <gtest/gtest.h>

namespace {

using namespace tooltest;

// What the perspective holds: a plain curve, or a rectangle drawn as a quick shape (which only its own node tool
// edits).
enum class Held { Curve, QuickShape };

struct PerspectiveView : ToolView {
    explicit PerspectiveView(Held held = Held::Curve)
    {
        doc.GetCmdStack()->SetStackSize(20);
        square = held == Held::Curve ? AddSquare(QStringLiteral("square"), 72000, 72000, 144000)
                                     : AddQuickRectangle(CRect(72000, 72000, 216000, 216000));
        Select({square});
        doc.DoCommand(MakePtr<CCmdPerspective>(&doc, CCmdEnvelope::Apply, 0));
        container = CCmdPerspective::GetSingleRotate3d(doc.GetSelection());
        view->SetMouseToolByClass(QStringLiteral("CPerspectiveMt"), true);
        tool = dynamic_cast<CPerspectiveMt*>(view->GetMouseTool());
    }
    ~PerspectiveView() { CRotate3dDo::ResetPresets(); }

    CPtr<CBaseDo> square;
    CPtr<CRotate3dDo> container;
    CPerspectiveMt* tool = nullptr;
};

} // namespace

TEST(PerspectiveTool, HalfADegreeAPixelAndShiftSnapsToThirty)
{
    struct Case {
        CSize moved;
        bool zAxis, snap;
        CRotate3dDo::Angles expected;
    } const cases[] = {
        {{0, 2}, false, false, {1, 0, 0}},      // two pixels down: one degree about the horizontal axis
        {{2, 0}, false, false, {0, 1, 0}},      // two pixels right: one about the vertical axis
        {{0, 2}, true, false, {0, 0, -1}},      // with Ctrl, down turns in the page plane
        {{0, 90}, false, true, {60, 0, 0}},     // 45 degrees snaps up to 60
        {{0, 88}, false, true, {30, 0, 0}},     // 44 down to 30
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved.cx * 1000 + c.moved.cy);
        EXPECT_EQ(CPerspectiveMt::DragAngles({}, c.moved, c.zAxis, c.snap), c.expected);
    }
}

TEST(PerspectiveTool, ADragIsOneStepAndADragBackToTheStartNone)
{
    PerspectiveView t;
    ASSERT_NE(t.tool, nullptr);
    ASSERT_TRUE(t.container);
    // Three different angles, so that a step mixing them up shows.
    t.container->SetAngles({10, 20, 30});
    t.container->SetPersp(0.25);
    const int steps = t.UndoSteps();
    const CPoint middle = t.At(144000, 144000);
    t.Drag(middle, middle);
    EXPECT_EQ(t.UndoSteps(), steps);
    t.Drag(middle, ToolView::Offset(middle, 0, 40));
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Perspective"));
    const CRotate3dDo::Angles turned{30, 20, 30};
    EXPECT_EQ(t.container->GetAngles(), turned);
    EXPECT_EQ(CRotate3dDo::GetPreset(1), turned) << "the turn is the user's preset";

    // The step records the container's angles and depth: undo and redo change that very container and leave its
    // child where it is, rather than putting copies in their place.
    const CPtr<CBaseDo> child = t.container->GetChild(0);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(t.container->GetAngles(), (CRotate3dDo::Angles{10, 20, 30}));
        EXPECT_DOUBLE_EQ(t.container->GetPersp(), 0.25);
        ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
        EXPECT_EQ(t.container->GetAngles(), turned);
        EXPECT_DOUBLE_EQ(t.container->GetPersp(), 0.25);
    }
    ASSERT_EQ(t.doc.GetSelection()->GetCount(), 1);
    EXPECT_EQ(t.doc.GetSelection()->GetObjects().front().get(), t.container.get());
    EXPECT_EQ(t.container->GetChild(0), child);
}

TEST(PerspectiveTool, ATurnWhoseContainerLeftTheSelectionIsDropped)
{
    PerspectiveView t;
    ASSERT_NE(t.tool, nullptr);
    const int steps = t.UndoSteps();
    t.Select({});
    EXPECT_FALSE(t.tool->ApplyAngles(t.container, {30, 0, 0}));
    EXPECT_EQ(t.UndoSteps(), steps);
    EXPECT_EQ(t.container->GetAngles().tilt, 0);
}

TEST(PerspectiveTool, TheSliderAboveSetsTheDepthAsOneStep)
{
    PerspectiveView t;
    ASSERT_NE(t.tool, nullptr);
    ASSERT_DOUBLE_EQ(t.container->GetPersp(), 0.5);
    const int steps = t.UndoSteps();
    // The knob sits halfway along the slider, 7 pixels above the container.
    const CPoint knob = ToolView::Offset(t.At(144000, 72000), 0, -7);
    t.Drag(knob, ToolView::Offset(t.At(216000, 72000), 40, -7));
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_DOUBLE_EQ(t.container->GetPersp(), 1);
    EXPECT_EQ(t.container->GetAngles(), CRotate3dDo::Angles{}) << "the depth alone changes";
}

// Sliding the depth outlines the shape at the depth reached: the overlay redraws that outline.
TEST(PerspectiveTool, SlidingTheDepthOutlinesTheShapeAtThatDepth)
{
    PerspectiveView t;
    ASSERT_NE(t.tool, nullptr);
    t.container->Restore({40, 30, 0}, 0.0, 0);
    t.container->UpdateCachedGeometry();
    t.doc.GetSelection()->MarkChanged(false);
    CPoint left;
    CPoint right;
    ASSERT_TRUE(t.tool->GetDepthSlider(left, right));
    const auto toClient = [&](CPoint tile) {
        t.tool->GetTileToScreenTransform().ApplyTo(tile);
        return tile;
    };
    const CPoint knob = toClient(left);
    t.Move(knob);
    t.Down(knob);
    t.Move(ToolView::Offset(toClient(right), 20, 0), MK_LBUTTON);
    O2DOutline deep;
    t.container->GetPreviewOutline(deep, t.container->GetAngles(), 1.0);
    CRect outline = deep.GetBBox();
    t.tool->GetSpreadToTileTransform(0, true).ApplyToMaxRect(outline);
    outline.NormalizeRect();
    CRect stored = t.container->GetBounds();
    t.tool->GetSpreadToTileTransform(0, true).ApplyToMaxRect(stored);
    stored.NormalizeRect();
    ASSERT_FALSE(stored.left <= outline.left && stored.top <= outline.top && stored.right >= outline.right
                 && stored.bottom >= outline.bottom)
        << "the fixture must take the outline out of the stored frame";
    const CRect dirty = t.tool->GetOverlayDirtyRect();
    EXPECT_TRUE(dirty.left <= outline.left && dirty.top <= outline.top && dirty.right >= outline.right
                && dirty.bottom >= outline.bottom);
    t.Up(ToolView::Offset(toClient(right), 20, 0));
    EXPECT_DOUBLE_EQ(t.container->GetPersp(), 1);
}

TEST(PerspectiveTool, CtrlMidDragGoesOnFromTheAnglesReachedAndTheStatusShowsThem)
{
    PerspectiveView t;
    ASSERT_NE(t.tool, nullptr);
    const CPoint middle = t.At(144000, 144000);
    t.Hold(0);
    t.Move(middle);
    t.Down(middle);
    for (int step = 1; step <= 4; ++step)
        t.Move(ToolView::Offset(middle, 0, 5 * step), MK_LBUTTON);
    QString status;
    SelectionFeedback frame;
    ASSERT_TRUE(t.tool->GetStatusText(status, frame));
    EXPECT_EQ(status, QStringLiteral("Perspective:: 10.0, 0.0, 0.0"));

    // Ctrl from here on: the tilt reached stays, and the step Ctrl first comes with starts a new stretch that
    // turns in the page plane only (15 pixels further down after it).
    t.Hold(MK_CONTROL);
    const CPoint turned = ToolView::Offset(middle, 0, 20);
    for (int step = 1; step <= 4; ++step)
        t.Move(ToolView::Offset(turned, 0, 5 * step), MK_LBUTTON | MK_CONTROL);
    ASSERT_TRUE(t.tool->GetStatusText(status, frame));
    EXPECT_EQ(status, QStringLiteral("Perspective:: 10.0, 0.0, -7.5"));
    t.Up(ToolView::Offset(turned, 0, 20), MK_CONTROL);
    t.Hold(0);
    EXPECT_EQ(t.container->GetAngles(), (CRotate3dDo::Angles{10, 0, 352.5}));
}

TEST(PerspectiveTool, APressOnAnotherObjectOrOnThePageChangesNothing)
{
    PerspectiveView t;
    ASSERT_NE(t.tool, nullptr);
    const CPtr<CBaseDo> other = t.AddSquare(QStringLiteral("other"), 360000, 72000, 72000);
    t.Select({CPtr<CBaseDo>(t.container.get())});
    const int steps = t.UndoSteps();
    for (const CPoint& p : {t.At(396000, 108000), t.At(600000, 500000)}) {
        t.Click(p);
        ASSERT_EQ(t.doc.GetSelection()->GetCount(), 1);
        EXPECT_EQ(t.doc.GetSelection()->GetObjects().front().get(), t.container.get());
    }
    t.Drag(t.At(600000, 500000), t.At(380000, 90000));
    EXPECT_EQ(t.doc.GetSelection()->GetObjects().front().get(), t.container.get()) << "no marquee";
    EXPECT_EQ(t.UndoSteps(), steps);
}

TEST(PerspectiveTool, ThePointerSaysWhatADragThereDoes)
{
    PerspectiveView t;
    ASSERT_NE(t.tool, nullptr);
    const CPoint middle = t.At(144000, 144000);
    const CPoint knob = ToolView::Offset(t.At(144000, 72000), 0, -7);
    struct Case {
        const char* where;
        CPoint point;
        HCURSOR expected;
    } const hovering[] = {
        {"inside the perspective", middle, CPerspectiveMt::kTurnCursor},
        {"on the depth knob", knob, IDC_CROSS},
        {"on empty page", t.At(600000, 500000), 148},   // the node tool's
    };
    for (const Case& c : hovering) {
        SCOPED_TRACE(c.where);
        t.Move(c.point);
        HCURSOR cursor = 0;
        EXPECT_TRUE(t.tool->GetCursor(cursor));
        EXPECT_EQ(cursor, c.expected);
    }
    // The same while the drag runs that each starts (the depth first: at no angle it leaves the knob in place).
    for (const Case& c : {hovering[1], hovering[0]}) {
        SCOPED_TRACE(c.where);
        t.Move(c.point);
        t.Down(c.point);
        t.Move(ToolView::Offset(c.point, 12, 12), MK_LBUTTON);
        HCURSOR cursor = 0;
        EXPECT_TRUE(t.tool->GetCursor(cursor));
        EXPECT_EQ(cursor, c.expected);
        t.Up(ToolView::Offset(c.point, 12, 12));
    }
}

// Over the depth knob the status bar reads the depth a drag there starts from, as during that drag, and not
// the select tool's words; off the knob and the shape it is the node tool's again.
TEST(PerspectiveTool, OverTheDepthKnobTheStatusReadsTheDepth)
{
    PerspectiveView t;
    ASSERT_NE(t.tool, nullptr);
    t.Move(ToolView::Offset(t.At(144000, 72000), 0, -7));
    ASSERT_EQ(t.tool->GetHitMode(), CPerspectiveMt::kHitDepthKnob) << "the pointer is not on the knob";
    EXPECT_EQ(t.tool->GetStatusLine(), QString::asprintf("Perspective:: %.2f", t.container->GetPersp()));
    t.Move(t.At(144000, 144000));
    EXPECT_EQ(t.tool->GetStatusLine(), QStringLiteral("|Drag| to change perspective"));
}

TEST(PerspectiveTool, WhileTurningTheReadOutIsTheTurnedOutlineOnItsSpread)
{
    PerspectiveView t;
    ASSERT_NE(t.tool, nullptr);
    const CPoint middle = t.At(144000, 144000);
    t.Move(middle);
    t.Down(middle);
    for (int step = 1; step <= 4; ++step)
        t.Move(ToolView::Offset(middle, 10 * step, 0), MK_LBUTTON);
    // 40 pixels right: 20 degrees about the upright axis.
    O2DOutline turned;
    t.container->GetPreviewOutline(turned, {0, 20, 0}, t.container->GetPersp());
    SelectionFeedback shown;
    ASSERT_TRUE(t.tool->GetDragGeometry(shown));
    EXPECT_EQ(shown.GetBounds(), turned.GetBBox());
    EXPECT_TRUE(shown.GetTransform().IsIdentity());
    EXPECT_EQ(shown.GetSpreadIndex(), 0);
    EXPECT_NE(shown.GetBounds(), t.container->GetBounds()) << "the outline being turned, not the stored one";
    t.Up(ToolView::Offset(middle, 40, 0));

    // Between drags, the selection's frame.
    SelectionFeedback frame;
    t.doc.GetSelection()->GetFrameInfo(frame);
    ASSERT_TRUE(t.tool->GetDragGeometry(shown));
    EXPECT_EQ(shown.GetBounds(), frame.GetBounds());
}

// The frame the tool draws as soon as it is current is the perspective's, not the flat box it was made from.
TEST(PerspectiveTool, TheFrameAfterApplyingIsTheTurnedOne)
{
    PerspectiveView t;
    // A second square made a perspective with a turned preset.
    const CPtr<CBaseDo> square = t.AddSquare(QStringLiteral("turned"), 360000, 72000, 144000);
    t.Select({square});
    const CRect flat = t.doc.GetSelection()->GetFrameRect();
    t.doc.DoCommand(MakePtr<CCmdPerspective>(&t.doc, CCmdEnvelope::Apply, 2));
    const CPtr<CRotate3dDo> container = CCmdPerspective::GetSingleRotate3d(t.doc.GetSelection());
    ASSERT_NE(container, nullptr);
    ASSERT_NE(container->GetBounds(), flat) << "the preset must change the box";
    EXPECT_EQ(t.doc.GetSelection()->GetFrameRect(), container->GetBounds());
    EXPECT_EQ(t.doc.GetSelection()->GetBounds(), container->GetBounds());
    EXPECT_EQ(t.view->GetToolChangeDepth(), 0) << "the overlay is drawn again once the command is done";
}

// Each overlay pass clears what it asks to redraw and what the pass before asked: while turning that must hold
// the outline being turned (or the last one is left behind as a trail), and on release the turned frame.
TEST(PerspectiveTool, TheOverlayRedrawsTheTurnedOutlineWhileDraggingAndTheTurnedFrameAfter)
{
    PerspectiveView t;
    ASSERT_NE(t.tool, nullptr);
    const auto inTile = [&](CRect spreadRect) {
        t.tool->GetSpreadToTileTransform(0, true).ApplyToMaxRect(spreadRect);
        spreadRect.NormalizeRect();
        return spreadRect;
    };
    const auto covers = [](const CRect& outer, const CRect& inner) {
        return !inner.IsRectEmpty() && outer.left <= inner.left && outer.top <= inner.top
               && outer.right >= inner.right && outer.bottom >= inner.bottom;
    };
    const CRect before = inTile(t.container->GetBounds());
    const CPoint middle = t.At(144000, 144000);
    t.Move(middle);
    t.Down(middle);
    struct Step {
        int dx;
        int dy;
        CRotate3dDo::Angles angles;
    };
    // Far enough that each outline leaves the stored frame and the one before.
    const Step steps[] = {{60, 0, {0, 30, 0}}, {60, 80, {40, 30, 0}}, {140, 80, {40, 70, 0}}};
    CRect last;
    for (const Step& step : steps) {
        t.Move(ToolView::Offset(middle, step.dx, step.dy), MK_LBUTTON);
        O2DOutline turned;
        t.container->GetPreviewOutline(turned, step.angles, t.container->GetPersp());
        const CRect outline = inTile(turned.GetBBox());
        const CRect dirty = t.tool->GetOverlayDirtyRect();
        EXPECT_TRUE(covers(dirty, outline)) << step.dx << "," << step.dy;
        EXPECT_TRUE(covers(dirty, before)) << "the frame stays drawn while turning";
        last = outline;
    }
    ASSERT_FALSE(covers(before, last)) << "the fixture must turn the outline out of the stored frame";
    t.Up(ToolView::Offset(middle, 140, 80));

    // The frame now measures the turned container, and the pass after the release redraws it.
    const CRect after = inTile(t.container->GetBounds());
    ASSERT_NE(after, before);
    SelectionFeedback frame;
    t.doc.GetSelection()->GetFrameInfo(frame);
    EXPECT_EQ(frame.GetBounds(), t.container->GetBounds());
    EXPECT_TRUE(covers(t.tool->GetOverlayDirtyRect(), after));
}

TEST(PerspectiveTool, RemovedObjectsHandTheViewToTheNodeToolThatFits)
{
    struct Case {
        Held held;
        const char* nodeTool;
    } const cases[] = {
        {Held::Curve, "CCurveNodeMt"},
        // The container is deselected before the rectangle is selected: the tool is picked for the rectangle.
        {Held::QuickShape, "CQsNodeMt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodeTool);
        PerspectiveView t(c.held);
        ASSERT_NE(t.tool, nullptr);
        // A view follows the document's notices once the project has a page.
        t.doc.GetDocModel()->SetPageCount(1);
        ASSERT_TRUE(t.view->IsCurrentToolOfClass(QStringLiteral("CPerspectiveMt")));
        // A change that removes nothing keeps the tool.
        t.Drag(t.At(144000, 144000), t.At(144000, 150000));
        EXPECT_TRUE(t.view->IsCurrentToolOfClass(QStringLiteral("CPerspectiveMt")));
        // Taking the perspective off removes the container: the node tool of what it held takes over.
        t.doc.DoCommand(MakePtr<CCmdPerspective>(&t.doc, CCmdEnvelope::Remove));
        ASSERT_EQ(t.doc.GetSelection()->GetCount(), 1);
        EXPECT_EQ(t.doc.GetSelection()->GetObjects().front().get(), t.square.get());
        const auto* now = dynamic_cast<const CBaseMt*>(t.view->GetMouseTool());
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->GetToolClassName(), QString::fromLatin1(c.nodeTool));
        EXPECT_TRUE(now->AcceptsSelection(t.doc.GetSelection()));
    }
}
