// The view's projection planes (its own transforms, the commands' and the snapping host's agree), what a click
// on a framed picture hits, the connectors redrawn with their objects, and the cross-fade redraw.
#include "commandtargets/ToolCt.h"
#include "decor/instruction/InstructionDo.h"
#include "document/CommandRouting.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VnDocModel.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCInUIThread.h"
#include "platform/gdi/FillSolid.h"
#include "platform/uicore/CmdTarget.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "tools/BaseMt.h"
#include "view/Instruction.h"
#include "view/ProjectionLink.h"
#include "view/ProjectionSettings.h"
#include "document/Selection.h"
#include "view/SnappingManager.h"
#include "commands/SoloModeManager.h"
#include "view/ViewSpaces.h"
#include "view/ui/VantilView.h"
#include "view/ui/VantilViewSnapHost.h"
#include "view/ui/ViewRenderer.h"
#include "RenderedViewFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The rendered view of one page, with squares to put on it.
struct PlanesViewFixture : CRenderedViewFixture {
    // The brush and the pen take the same fill, so a sampled pixel has the one colour whether it
    // falls on the outline or inside the box. The box is in spread units, and the object is on no
    // layer until the test adds it.
    CPtr<CPolyCurveDo> Square(const CRect& box, COLORREF colour)
    {
        O2DPolyCurve curves;
        curves.AddRect(box);
        CPtr<CPolyCurveDo> object = MakePtr<CPolyCurveDo>(curves);
        const OrvexGDI::CFillSolid fill(colour, QString());
        object->SetBrushFill(&fill, false, false);
        object->SetPenFill(&fill);
        return object;
    }
    // Looked up again on each call, always on the first spread, so it follows a change of the
    // current layer.
    CLayer& Layer() { return *doc.GetSpread(0)->GetCurrentLayer(); }
    // Gives the point in the view's plane, as HitTestPoint takes it. Mouse events and grabbed
    // pictures need ScreenPointOf instead.
    CPoint ViewPointOf(const CPoint& spreadPoint) const
    {
        CPoint point = spreadPoint;
        view->GetSpreadToTileTransform(0, true).ApplyTo(point);
        return point;
    }
};

// A tool and an instruction object that note what reaches them.
class InstructionProbeMt : public CBaseMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CInstructionProbeMt"); }
    void OnMouseMove(UINT, const CPoint&) override { log << QStringLiteral("tool move"); }
    void OnLButtonDown(UINT, const CPoint&) override { log << QStringLiteral("tool down"); }
    void OnLButtonUp(UINT, const CPoint&) override { log << QStringLiteral("tool up"); }
    void OnRButtonDown(UINT, const CPoint&) override { log << QStringLiteral("tool right"); }
    // The instruction probe writes to this same list, so the entries keep the order in which the
    // tool and the object were reached.
    QStringList log;
};

// Being both a curve and an IInstruction, it can lie on a layer like any drawn object and still
// take hovers and clicks from the view.
class InstructionProbeDo : public CPolyCurveDo, public IInstruction {
public:
    InstructionProbeDo(const O2DPolyCurve& curves, QStringList& log) : CPolyCurveDo(curves), m_log(log) {}
    // Stretches x tenfold and leaves y alone, so a log entry tells a mapped point from a raw one:
    // client (5, 6) is noted as "hover 50,6". Were the client point handed on unmapped, the entry
    // would read "hover 5,6".
    CPoint MapPoint(const CPoint& client, const CViewSpaces&) const override { return CPoint(client.x * 10, client.y); }
    void OnHover(const CPoint& p) override { m_log << QStringLiteral("hover %1,%2").arg(p.x).arg(p.y); }
    void OnClick(const CPoint& p) override { m_log << QStringLiteral("click %1,%2").arg(p.x).arg(p.y); }

private:
    // The list belongs to the tool, so the tool must still exist whenever this object is hovered
    // or clicked.
    QStringList& m_log;
};

// Sends the event directly instead of posting it, so the handlers have run when this returns and
// the log can be read at once.
void SendProbeMouse(QWidget* viewport, QEvent::Type type, const QPoint& at, Qt::MouseButton button)
{
    // Qt reports the buttons held after the event: a press includes its own button, a release no
    // longer does. A move sent with NoButton comes out with none held.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Takes the menu commands sent to the main window.
class PlanesMainWindowProbe : public CCmdTarget {
public:
    // Takes the main frame's route for as long as the probe lives. The destructor clears the route
    // instead of putting an earlier one back, so two probes must not overlap.
    PlanesMainWindowProbe() { SetMainFrameRoute(this); }
    ~PlanesMainWindowProbe() override { SetMainFrameRoute(nullptr); }
    // Answers TRUE to every message, so the sender sees each one as handled, but notes just the
    // commands. Messages with another code leave no trace in the list.
    BOOL OnCmdMsg(UINT id, int code, void*, AFX_CMDHANDLERINFO*) override
    {
        if (code == CN_COMMAND)
            sent.push_back(id);
        return TRUE;
    }
    std::vector<UINT> sent;
};

// Compares what the transforms do, not their coefficients. An affine map is settled by three
// points that are not on one line, and the first three are such points; the fourth adds a negative
// coordinate and a longer distance.
void ExpectSamePlaneTransform(const O2DLtGeneral& a, const O2DLtGeneral& b, const char* what)
{
    for (const CPoint& p : {CPoint(0, 0), CPoint(72000, 0), CPoint(0, 72000), CPoint(-36000, 144000)}) {
        // Points of doubles: whole-number points would round away the small differences that the
        // tolerance is there to measure.
        O2DDblPoint pa(p.x, p.y), pb(p.x, p.y);
        a.ApplyTo(pa);
        b.ApplyTo(pb);
        EXPECT_NEAR(pa.x, pb.x, 1e-6) << what;
        EXPECT_NEAR(pa.y, pb.y, 1e-6) << what;
    }
}

} // namespace

TEST(ViewPlanesTest, EachPlaneUsesItsSettingsTypeAboutThePoint)
{
    PlanesViewFixture t;
    ProjectionSettings settings;
    // Six different values, so a plane that picked up another type's settings would give another
    // transform and fail.
    settings.Set(20, 80, 40, 0.7, 0.75, 0.9);
    // The getter hands out the view's own settings, so this assignment changes them in place.
    t.view->GetProjectionSettings() = settings;
    const CPoint at(100000, 50000);
    struct Case {
        int plane;
        int type;   // -1: the identity
    };
    // The plane number is not the type number: planes 1, 2 and 3 use types 2, 0 and 1. Planes 0
    // and 4 leave the points as they are. Code that passed the plane straight on as the type would
    // fail on each of the three projecting planes.
    for (const Case c : {Case{0, -1}, Case{1, 2}, Case{2, 0}, Case{3, 1}, Case{4, -1}}) {
        t.view->SetProjectionPlane(c.plane);
        // A projecting plane is built about the point, so the expected transform depends on where
        // it is asked for as well as on the type.
        const O2DLtGeneral expected = c.type < 0 ? O2DLtGeneral() : O2DLtGeneral(at, settings.GetPlaneTransform(c.type));
        ExpectSamePlaneTransform(t.view->GetPlaneTransform(at), expected, "the view's plane");
        // The drawing-plane command projects with the same transform the view draws with.
        ExpectSamePlaneTransform(ProjectionLink::PlaneTransform(settings, c.plane, at), expected, "the commands' plane");
        // About a rectangle: its centre.
        ExpectSamePlaneTransform(t.view->GetPlaneTransformAt(CRect(at.x - 1000, at.y - 2000, at.x + 1000, at.y + 2000)),
                            expected, "about the centre");
        // The point itself stays where it is on every plane.
        O2DDblPoint fixed(at.x, at.y);
        t.view->GetPlaneTransform(at).ApplyTo(fixed);
        EXPECT_NEAR(fixed.x, at.x, 1e-6);
        EXPECT_NEAR(fixed.y, at.y, 1e-6);
    }
}

TEST(ViewPlanesTest, ChangingThePlaneEmptiesTheTrackedRectangleOnlyWhenItChanges)
{
    PlanesViewFixture t;
    t.view->SetTrackedRect(CRect(1, 2, 3, 4));
    // The view starts on plane 0, so this sets the value it already has.
    t.view->SetProjectionPlane(0);
    EXPECT_EQ(t.view->GetTrackedRect(), CRect(1, 2, 3, 4)) << "unchanged plane: nothing happens";
    // A real change: the tracked rectangle was measured under the old plane, and it must come out
    // empty.
    t.view->SetProjectionPlane(1);
    EXPECT_TRUE(t.view->GetTrackedRect().IsRectEmpty());
}

TEST(ViewPlanesTest, TheSnappingHostAnswersThePlaneAndTheIsolatedGroup)
{
    PlanesViewFixture t;
    // Declared after the fixture and therefore destroyed before it, so the host does not outlive
    // the view it was made for.
    const std::unique_ptr<ISnapHost> host = MakeVantilSnapHost(*t.view);
    const CPoint origin(36000, 36000);
    ExpectSamePlaneTransform(host->GetPlaneTransform(origin), O2DLtGeneral(), "no plane");
    // The plane changes after the host was made, so the next check passes only if the host asks
    // the view at each call instead of keeping the plane it found at first.
    t.view->SetProjectionPlane(2);
    ExpectSamePlaneTransform(host->GetPlaneTransform(origin), t.view->GetPlaneTransform(origin), "the view's plane");

    EXPECT_FALSE(host->GetSoloScopeObject()) << "outside solo mode the whole spread snaps";
    const CPtr<CPolyCurveDo> square = t.Square(CRect(72000, 72000, 144000, 144000), RGB(255, 0, 0));
    // The layer is changed here without a command's notices: no drawing pass may be reading it meanwhile.
    ASSERT_TRUE(t.WaitUntilRendered());
    t.Layer().AddObject(CPtr<CBaseDo>(square.get()));
    CSelection& selection = *t.doc.GetSelection();
    // The selection has to hold the square before solo mode is entered, since EnterSolo isolates
    // what it is given. The 0 is the index of the spread.
    selection.AddObjectOnSpread(CPtr<CBaseDo>(square.get()), 0);
    // The square lies directly on the layer, in no group of its own. Entering solo mode wraps it
    // in one, so its parent afterwards is the solo container.
    t.view->GetSoloMode()->EnterSolo(selection, true);
    ASSERT_TRUE(t.view->IsSoloModeActive());
    const CPtr<CBaseDo> scope = host->GetSoloScopeObject();
    // Stops here on a null scope, because the checks below would then compare null pointers and
    // could say nothing useful.
    ASSERT_TRUE(scope);
    EXPECT_EQ(scope.get(), t.view->GetSoloMode()->GetSoloContainer().get());
    EXPECT_EQ(square->GetParent().get(), scope.get()) << "the wrapped square's group is the scope";
}

TEST(ViewPlanesTest, AClickOnAFramedObjectHitsTheFrameInItsPlace)
{
    PlanesViewFixture t;
    // All three squares use this box, so its centre lies on every one of them and the hit order
    // depends on stacking alone.
    const CRect box(72000, 72000, 216000, 216000);
    // Added before the frame, so it lies beneath it.
    const CPtr<CPolyCurveDo> below = t.Square(box, RGB(0, 255, 0));
    t.Layer().AddObject(CPtr<CBaseDo>(below.get()));
    CPtr<CPortholeDo> frame = MakePtr<CPortholeDo>();
    // The click point lies on both of the frame's children, yet the first hit must be the frame
    // and neither of them.
    frame->Add(CPtr<CBaseDo>(t.Square(box, RGB(0, 0, 255)).get()));
    frame->Add(CPtr<CBaseDo>(t.Square(box, RGB(255, 0, 0)).get()));
    t.Layer().AddObject(CPtr<CBaseDo>(frame.get()));

    // Both ways of asking must name the frame first, so the flag makes no difference for a click
    // on its content.
    for (const bool itself : {false, true}) {
        int spread = -1;
        std::vector<CPtr<CBaseDo>> hits;
        t.view->HitTestPoint(spread, hits, t.ViewPointOf(box.CenterPoint()), itself);
        EXPECT_EQ(spread, 0);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().get(), frame.get()) << "object itself: " << itself;
        // The frame takes its content's place: whatever lies beneath still follows it.
        const auto lower = std::find(hits.begin(), hits.end(), CPtr<CBaseDo>(below.get()));
        EXPECT_TRUE(lower != hits.end()) << "object itself: " << itself;
    }
}

TEST(ViewPlanesTest, TheCrossFadeEndsOnTheNewPictureAtOnce)
{
    PlanesViewFixture t;
    // The first pass must have ended, or the picture grabbed below could still lack the white
    // page.
    ASSERT_TRUE(t.WaitUntilRendered());
    const CRect box(216000, 216000, 504000, 360000);
    const QPoint centre = t.ScreenPointOf(box.CenterPoint());
    QImage before = t.view->GetViewport()->grab().toImage();
    // A point outside the image has no valid colour, so the comparisons that follow would mean
    // nothing.
    ASSERT_TRUE(before.rect().contains(centre));
    EXPECT_EQ(before.pixelColor(centre), QColor(Qt::white));

    // The square is added without telling the view: only the cross-fade's own pass can show it.
    t.Layer().AddObject(CPtr<CBaseDo>(t.Square(box, RGB(200, 0, 0)).get()));
    // The picture is grabbed right after this call, with no wait between, so the new picture must
    // already be in place when it returns.
    t.view->CrossFadeRedraw();
    const QImage after = t.view->GetViewport()->grab().toImage();
    EXPECT_EQ(after.pixelColor(centre), QColor(200, 0, 0));
    EXPECT_EQ(after.pixelColor(1, 1), QColor(180, 180, 180)) << "the desk, unchanged";
    EXPECT_TRUE(t.view->GetTrackedRect().IsRectEmpty());
    // A later pass in the background must keep the square too. Without this second look, a pass
    // that brought the old picture back would go unnoticed.
    ASSERT_TRUE(t.WaitUntilRendered());
    EXPECT_EQ(t.view->GetViewport()->grab().toImage().pixelColor(centre), QColor(200, 0, 0));
}

TEST(ViewPlanesTest, SwitchingTheClippedDisplayRedrawsByCrossFade)
{
    PlanesViewFixture t;
    ASSERT_TRUE(t.WaitUntilRendered());
    const CRect box(216000, 216000, 504000, 360000);
    t.Layer().AddObject(CPtr<CBaseDo>(t.Square(box, RGB(0, 0, 200)).get()));
    // Flips whichever mode the view starts in, so the call is a real change. The square was added
    // without a notice, so its colour in the grab below comes from the redraw that this switch
    // causes.
    t.view->SetClippedMode(!t.view->IsClippedMode());
    EXPECT_EQ(t.view->GetViewport()->grab().toImage().pixelColor(t.ScreenPointOf(box.CenterPoint())),
              QColor(0, 0, 200));
}

TEST(ViewPlanesTest, ARecordingSpreadGivesMovesAndReleasesToItsInstructionObjects)
{
    PlanesViewFixture t;
    // AddTool takes over the tool and hands back a plain pointer to it. The cast down is valid
    // because the object was made as an InstructionProbeMt in this very statement.
    auto* tool = static_cast<InstructionProbeMt*>(
        CToolCt::FromView(*t.view)->AddTool(std::make_unique<InstructionProbeMt>()));
    t.view->SetMouseTool(tool, true);
    O2DPolyCurve curves;
    // The mapped points used below, (50, 6) and (70, 8), both lie inside this box.
    curves.AddRect(CRect(0, 0, 1000, 1000));
    t.Layer().AddObject(CPtr<CBaseDo>(MakePtr<InstructionProbeDo>(curves, tool->log).get()));
    QWidget* viewport = t.view->GetViewport();

    EXPECT_FALSE(t.view->IsSpreadInstructionRecording());
    SendProbeMouse(viewport, QEvent::MouseMove, QPoint(5, 6), Qt::NoButton);
    EXPECT_EQ(tool->log, QStringList{QStringLiteral("tool move")}) << "not recording: the tool alone";

    t.view->SetSpreadInstructionRecording(true);
    EXPECT_TRUE(t.view->IsSpreadInstructionRecording());
    // Emptied so that the list below holds the recording part alone.
    tool->log.clear();
    SendProbeMouse(viewport, QEvent::MouseMove, QPoint(5, 6), Qt::NoButton);
    SendProbeMouse(viewport, QEvent::MouseButtonPress, QPoint(7, 8), Qt::LeftButton);
    SendProbeMouse(viewport, QEvent::MouseButtonRelease, QPoint(7, 8), Qt::LeftButton);
    SendProbeMouse(viewport, QEvent::MouseButtonPress, QPoint(7, 8), Qt::RightButton);
    // A move reaches the object first and then the tool. The left release reaches the object and
    // not the tool. The left press and the right press leave no entry at all. The release at
    // client x 7 is noted as 70, which shows that it too went through MapPoint.
    const QStringList expected{QStringLiteral("hover 50,6"), QStringLiteral("tool move"), QStringLiteral("click 70,8")};
    EXPECT_EQ(tool->log, expected);

    // With recording off again, the tool gets the press that was held back before.
    t.view->SetSpreadInstructionRecording(false);
    tool->log.clear();
    SendProbeMouse(viewport, QEvent::MouseButtonPress, QPoint(7, 8), Qt::LeftButton);
    EXPECT_EQ(tool->log, QStringList{QStringLiteral("tool down")});
}

// A page button in the live view: the pointer over its first shape highlights it, and the release there turns
// the page; over its second shape (the highlighted look) nothing is highlighted and a release does nothing.
TEST(ViewPlanesTest, AnInstructionButtonUnderThePointerHighlightsAndTurnsThePage)
{
    PlanesViewFixture t;
    // Declared after the fixture, so the route is cleared before the view and the document go.
    PlanesMainWindowProbe mainWindow;
    const CRect normal(72000, 72000, 216000, 216000);
    const CRect highlighted(288000, 72000, 432000, 216000);
    auto button = MakePtr<CInstructionDo>();
    // The order of the two Add calls matters: the first shape is the normal look and the area that
    // reacts, the second is the highlighted look.
    button->Add(CPtr<CBaseDo>(t.Square(normal, RGB(200, 0, 0)).get()));
    button->Add(CPtr<CBaseDo>(t.Square(highlighted, RGB(0, 0, 200)).get()));
    button->SetKind(CInstructionDo::KindNextPage);
    t.Layer().AddObject(CPtr<CBaseDo>(button.get()));
    // A document counts its pages from its model; without one the view leaves the button's redraw notice alone.
    t.doc.GetDocModel()->SetPageCount(1);
    // The button reacts to the pointer only while its spread is recording, so this comes before
    // the first mouse event.
    t.view->SetSpreadInstructionRecording(true);
    QWidget* viewport = t.view->GetViewport();
    ASSERT_TRUE(t.WaitUntilRendered());

    const QPoint off = t.ScreenPointOf(highlighted.CenterPoint());
    // The pointer is over the place of the second shape, which is not drawn yet. The full click
    // that follows must send no command.
    SendProbeMouse(viewport, QEvent::MouseMove, off, Qt::NoButton);
    EXPECT_FALSE(button->IsHighlighted());
    SendProbeMouse(viewport, QEvent::MouseButtonPress, off, Qt::LeftButton);
    SendProbeMouse(viewport, QEvent::MouseButtonRelease, off, Qt::LeftButton);
    EXPECT_TRUE(mainWindow.sent.empty());

    const QPoint on = t.ScreenPointOf(normal.CenterPoint());
    // Counted before the move, so that a pass finishing quickly after it is still seen as a new
    // one.
    const int presented = t.PresentedPasses();
    SendProbeMouse(viewport, QEvent::MouseMove, on, Qt::NoButton);
    // The state changes within the event itself; the picture follows with the next pass.
    EXPECT_TRUE(button->IsHighlighted());
    // The view's own drawing shows the highlighted look in place of the normal one.
    ASSERT_TRUE(t.WaitForPassAfter(presented));
    const QImage shown = viewport->grab().toImage();
    // The highlighted look appears at its own place, away from the pointer, while the normal one
    // is gone from under it.
    EXPECT_EQ(shown.pixelColor(off), QColor(0, 0, 200));
    EXPECT_NE(shown.pixelColor(on), QColor(200, 0, 0));
    SendProbeMouse(viewport, QEvent::MouseButtonPress, on, Qt::LeftButton);
    SendProbeMouse(viewport, QEvent::MouseButtonRelease, on, Qt::LeftButton);
    // Comparing the whole list also shows that the click sent one command and no more.
    EXPECT_EQ(mainWindow.sent, std::vector<UINT>{32785}) << "the next-page command";
}

TEST(ViewPlanesTest, InSoloModeThePassDrawsOnlyTheIsolatedGroup)
{
    PlanesViewFixture t;
    // The two squares do not overlap, so each sampled centre speaks for one of them.
    const CRect inside(72000, 72000, 216000, 216000);
    const CRect outside(432000, 288000, 576000, 432000);
    const CPtr<CPolyCurveDo> isolated = t.Square(inside, RGB(200, 0, 0));
    t.Layer().AddObject(CPtr<CBaseDo>(t.Square(outside, RGB(0, 0, 200)).get()));
    t.Layer().AddObject(CPtr<CBaseDo>(isolated.get()));
    // Each step waits for a pass that was shown after it: a pass still running from before shows the old state.
    int presented = t.PresentedPasses();
    // The squares were added without a notice, so the view has to be told to draw them.
    t.view->InvalidateEverything();
    ASSERT_TRUE(t.WaitForPassAfter(presented));
    const QPoint in = t.ScreenPointOf(inside.CenterPoint());
    const QPoint out = t.ScreenPointOf(outside.CenterPoint());
    EXPECT_EQ(t.view->GetViewport()->grab().toImage().pixelColor(out), QColor(0, 0, 200));

    CSelection& selection = *t.doc.GetSelection();
    selection.AddObjectOnSpread(CPtr<CBaseDo>(isolated.get()), 0);
    // The count is taken again before each step: with the old number, the pass already shown would
    // satisfy the wait at once.
    presented = t.PresentedPasses();
    t.view->GetSoloMode()->EnterSolo(selection, false);
    ASSERT_TRUE(t.view->IsSoloModeActive());
    ASSERT_TRUE(t.WaitForPassAfter(presented));
    QImage solo = t.view->GetViewport()->grab().toImage();
    EXPECT_EQ(solo.pixelColor(in), QColor(200, 0, 0));
    EXPECT_EQ(solo.pixelColor(out), QColor(Qt::white)) << "outside the isolated group only the page shows";

    presented = t.PresentedPasses();
    // The square outside comes back after leaving, so solo mode left it out of the drawing without
    // taking it off the layer.
    t.view->GetSoloMode()->ExitSolo(false);
    ASSERT_TRUE(t.WaitForPassAfter(presented));
    EXPECT_EQ(t.view->GetViewport()->grab().toImage().pixelColor(out), QColor(0, 0, 200));
}

TEST(ViewPlanesTest, ASelectionOnOnePlaneSwitchesTheViewToIt)
{
    PlanesViewFixture t;
    // Notices reach the view's steps only for a project with pages.
    t.doc.GetDocModel()->SetPageCount(1);
    std::vector<CPtr<CBaseDo>> squares;
    // Squares 0 and 1 are on plane 2 and square 2 is on plane 3; the cases below name them by
    // these indexes.
    for (const int plane : {2, 2, 3}) {
        const CPtr<CPolyCurveDo> square = t.Square(CRect(0, 0, 1000, 1000), RGB(0, 0, 0));
        square->SetPerspective(plane);
        t.Layer().AddObject(CPtr<CBaseDo>(square.get()));
        squares.push_back(CPtr<CBaseDo>(square.get()));
    }
    // The expected plane depends on the cases before, since they all run in order on one view.
    struct Case {
        std::vector<int> selected;
        bool switchOnSelect;
        int plane;
        bool differ;
    };
    // The first case moves the view to plane 2, and the mixed one leaves it there and reports the
    // difference. Square 2 moves it to plane 3. An empty selection keeps plane 3 and counts as not
    // differing. In the last case square 0 is on plane 2, but with switching off the view stays on
    // 3.
    const Case cases[] = {
        {{0, 1}, true, 2, false},
        {{0, 2}, true, 2, true},     // mixed planes: the view keeps its plane
        {{2}, true, 3, false},
        {{}, true, 3, false},
        {{0}, false, 3, false},      // switching is off
    };
    CSelection& selection = *t.doc.GetSelection();
    for (const Case& c : cases) {
        selection.RemoveAll();
        for (const int i : c.selected)
            selection.AddObjectOnSpread(squares[static_cast<size_t>(i)], 0);
        // Set before the hint, because the view decides while it handles the hint.
        t.view->SetSwitchPlaneOnSelect(c.switchOnSelect);
        // The hint carries no selection, so the view has to look up the current one itself. The
        // result can be read as soon as the call returns.
        t.view->OnDocumentHint(Broadcast::SelectionChanged, nullptr);
        EXPECT_EQ(t.view->GetProjectionPlane(), c.plane) << c.selected.size();
        EXPECT_EQ(t.view->SelectionPlanesDiffer(), c.differ) << c.selected.size();
    }
}
