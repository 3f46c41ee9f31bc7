// A press on the selection waits for the mouse without running an event loop of its own; hit modes, cursors
// and status texts follow the mouse; drags hold the capture; events the tool cannot serve change nothing.
#include "ToolTestSupport.h"

#include "platform/ui/Wnd.h"
#include "tools/ToolDrag.h"
#include "support/QtPrinters.h"

#include <QElapsedTimer>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using tooltest::ToolView;

// A tool that records how each press on the selection was settled and which drags began.
class PressProbeMt : public CBaseMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CPressProbeMt"); }
    int ResolvePress(PressOutcome outcome, bool fits) override
    {
        outcomes.push_back(outcome);
        return CBaseMt::ResolvePress(outcome, fits);
    }
    void OnDragStart() override
    {
        dragModes.push_back(GetHitMode());
        CBaseMt::OnDragStart();
    }
    std::vector<PressOutcome> outcomes;
    std::vector<int> dragModes;
};

struct PressView : ToolView {
    PressView()
    {
        probe = static_cast<PressProbeMt*>(CToolCt::FromView(*view)->AddTool(std::make_unique<PressProbeMt>()));
        view->SetMouseTool(probe, false);
        square = AddSquare(QStringLiteral("a"), 216000, 144000);
        Select({square});
        centre = At(252000, 180000);
    }
    // Runs the event loop until the waiting press has settled; the cap only keeps a broken timer from hanging.
    void WaitUntilPressSettles() const
    {
        QElapsedTimer clock;
        clock.start();
        while (probe->IsPressPending() && clock.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    PressProbeMt* probe = nullptr;
    CPtr<CBaseDo> square;
    CPoint centre;
};

} // namespace

TEST(ToolPress, APressOnTheSelectionWaitsWithoutBlocking)
{
    PressView t;
    t.Move(t.centre);
    EXPECT_EQ(t.probe->GetHitMode(), HitMode::MoveArea);
    t.Down(t.centre);
    // The press returned at once and waits for the release, a move or the timer.
    EXPECT_TRUE(t.probe->IsPressPending());
    EXPECT_FALSE(t.probe->IsDragging());
    t.Up(t.centre);
    EXPECT_FALSE(t.probe->IsPressPending());
    EXPECT_EQ(t.probe->outcomes, std::vector<PressOutcome>{PressOutcome::Released});
    EXPECT_TRUE(t.probe->dragModes.empty());
    EXPECT_EQ(t.Selected(), QStringList{QStringLiteral("a")});
}

TEST(ToolPress, AMoveOrTheTimerTurnsThePressIntoADrag)
{
    {
        PressView t;
        t.Move(t.centre);
        t.Down(t.centre);
        t.Move(ToolView::Offset(t.centre, 5, 0), MK_LBUTTON);
        EXPECT_EQ(t.probe->outcomes, std::vector<PressOutcome>{PressOutcome::Moved});
        // The square fits the window: the drag shows the picture.
        EXPECT_EQ(t.probe->dragModes, std::vector<int>{HitMode::DragOutPicture});
        EXPECT_TRUE(t.probe->IsDragging());
        EXPECT_EQ(CWnd::GetCapture(), t.view.get());
        t.Up(ToolView::Offset(t.centre, 5, 0));
        EXPECT_FALSE(t.probe->IsDragging());
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
    }
    {
        PressView t;
        t.Move(t.centre);
        t.Down(t.centre);
        t.WaitUntilPressSettles();
        EXPECT_EQ(t.probe->outcomes, std::vector<PressOutcome>{PressOutcome::TimedOut});
        EXPECT_TRUE(t.probe->IsDragging());
        t.Up(t.centre);
        EXPECT_FALSE(t.probe->IsDragging());
    }
}

TEST(ToolPress, ShiftOnTheSelectionNeverWaitsOrDrags)
{
    PressView t;
    t.Hold(MK_SHIFT);
    t.Move(t.centre, MK_SHIFT);
    t.Down(t.centre, MK_SHIFT);
    EXPECT_FALSE(t.probe->IsPressPending());
    t.Move(ToolView::Offset(t.centre, 20, 0), MK_SHIFT | MK_LBUTTON);
    t.Up(ToolView::Offset(t.centre, 20, 0), MK_SHIFT);
    t.Hold(0);
    EXPECT_TRUE(t.probe->dragModes.empty());
    EXPECT_TRUE(t.Selected().isEmpty());
}

TEST(ToolPress, UndoDuringAWaitingPressCannotRunInsideIt)
{
    // With no event loop inside the press, a close or an undo that arrives meanwhile runs after the press
    // handler returned; Escape then simply drops the waiting press.
    PressView t;
    t.Move(t.centre);
    t.Down(t.centre);
    ASSERT_TRUE(t.probe->IsPressPending());
    t.Escape();
    EXPECT_FALSE(t.probe->IsPressPending());
    // The wait running out afterwards finds no press to settle.
    t.probe->OnPressTimeout();
    EXPECT_TRUE(t.probe->dragModes.empty());
    EXPECT_FALSE(t.probe->IsDragging());
    EXPECT_EQ(t.Selected(), QStringList{QStringLiteral("a")});
}

TEST(ToolPress, ASecondPressDuringACapturedDragChangesNothing)
{
    PressView t;
    t.Select({});
    const CPoint from = t.At(36000, 36000);
    t.Move(from);
    t.Down(from);
    t.Move(t.At(150000, 120000), MK_LBUTTON);
    ASSERT_TRUE(t.probe->IsDragging());
    const int mode = t.probe->GetHitMode();
    t.Down(t.At(400000, 400000));
    t.Send(WM_RBUTTONDOWN, MK_RBUTTON, t.At(400000, 400000));
    t.Send(WM_MBUTTONDOWN, MK_MBUTTON, t.At(400000, 400000));
    EXPECT_TRUE(t.probe->IsDragging());
    EXPECT_EQ(t.probe->GetHitMode(), mode);
    EXPECT_EQ(t.probe->dragModes, std::vector<int>{HitMode::Marquee});
    EXPECT_TRUE(t.probe->OnKeyDown(VK_DELETE, 1, 0));
    EXPECT_EQ(t.commands->commands, std::vector<int>{});
    t.Up(t.At(150000, 120000));
    EXPECT_FALSE(t.probe->IsDragging());
}

TEST(ToolPress, EventsAfterTheViewLetGoChangeNothing)
{
    PressView t;
    t.probe->SetView(nullptr);
    t.probe->OnMouseMove(0, t.centre);
    t.probe->OnLButtonDown(MK_LBUTTON, t.centre);
    t.probe->OnLButtonUp(0, t.centre);
    t.probe->OnMButtonDown(MK_MBUTTON, t.centre);
    t.probe->OnRButtonDown(MK_RBUTTON, t.centre);
    t.probe->OnMouseWheel(MK_CONTROL, t.centre, 1.0f);
    EXPECT_FALSE(t.probe->OnKeyDown(VK_RIGHT, 1, 0));
    EXPECT_FALSE(t.probe->OnKeyUp(VK_RIGHT, 1, 0));
    t.probe->OnCancelMode();
    t.probe->RedrawOverlay();
    EXPECT_FALSE(t.probe->IsDragging());
    EXPECT_FALSE(t.probe->IsNudging());
    EXPECT_EQ(t.Selected(), QStringList{QStringLiteral("a")});
    t.probe->SetView(t.view.get());
}

TEST(ToolPress, EventsWithoutADocumentChangeNothing)
{
    tooltest::BaseProbeMt loose;
    // A tool no view ever took.
    loose.OnMouseMove(0, CPoint(10, 10));
    loose.OnLButtonDown(MK_LBUTTON, CPoint(10, 10));
    loose.OnLButtonUp(0, CPoint(10, 10));
    loose.OnLButtonDblClk(MK_LBUTTON, CPoint(10, 10));
    EXPECT_FALSE(loose.OnKeyDown(VK_TAB, 1, 0));
    loose.BeginDrag(0, CPoint(10, 10));
    EXPECT_FALSE(loose.IsDragging());
}

TEST(ToolHitModes, TheModeCursorAndStatusFollowTheMouse)
{
    struct Case {
        const char* name;
        CPoint spreadPoint;
        bool locked;
        int mode;
        HCURSOR cursor;
        const char* statusStart;
    };
    // The square spans 216000..288000 by 144000..216000; 6 pixels are 9000 units.
    const Case cases[] = {
        {"inside the frame", CPoint(252000, 180000), false, HitMode::MoveArea, 2615, nullptr},
        {"on the frame's border band", CPoint(216000 + 3000, 180000), false, HitMode::Border, 12027, "Move"},
        {"just outside the border band", CPoint(216000 - 6000, 180000), false, HitMode::Border, 12027, "Move"},
        {"empty canvas", CPoint(500000, 500000), false, HitMode::None, 2615, "|Click| to select."},
        {"on a locked selection", CPoint(252000, 180000), true, HitMode::Locked, 247, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressView t;
        if (c.locked)
            t.square->SetFlag(CBaseDo::kFlagLockedPosition, true);
        t.Move(t.At(c.spreadPoint.x, c.spreadPoint.y));
        EXPECT_EQ(t.probe->GetHitMode(), c.mode);
        HCURSOR cursor = 0;
        EXPECT_TRUE(t.probe->GetCursor(cursor));
        EXPECT_EQ(cursor, c.cursor);
        if (c.statusStart) {
            EXPECT_TRUE(t.probe->GetStatusLine().startsWith(QString::fromLatin1(c.statusStart)))
                << t.probe->GetStatusLine().toStdString();
        }
    }
}

TEST(ToolHitModes, ASmallFrameIsAllMoveArea)
{
    // A frame narrower than two tolerances (12 pixels) has no border band inside it.
    PressView t;
    const CPtr<CBaseDo> thin = t.AddSquare(QStringLiteral("thin"), 432000, 144000, 12000);
    t.Select({thin});
    t.Move(t.At(432000 + 1000, 144000 + 6000));
    EXPECT_EQ(t.probe->GetHitMode(), HitMode::MoveArea);
}

TEST(ToolHitModes, TheMarqueeStatusShowsTheRectangle)
{
    PressView t;
    t.Select({});
    const CPoint from = t.At(36000, 36000);
    t.Move(from);
    t.Down(from);
    t.Move(t.At(108000, 108000), MK_LBUTTON);
    EXPECT_TRUE(t.probe->GetStatusLine().startsWith(QStringLiteral("Selecting: "))) << t.probe->GetStatusLine().toStdString();
    HCURSOR cursor = 0;
    t.probe->GetCursor(cursor);
    EXPECT_EQ(cursor, 2615u);
    t.Up(t.At(108000, 108000));
}

TEST(ToolPan, TheMiddleButtonPansAndEscapeScrollsBack)
{
    PressView t;
    const CPoint origin = t.view->ClientToPaper(CPoint(0, 0));
    t.Send(WM_MBUTTONDOWN, MK_MBUTTON, CPoint(300, 300));
    EXPECT_EQ(t.probe->GetHitMode(), HitMode::Pan);
    HCURSOR cursor = 0;
    t.probe->GetCursor(cursor);
    EXPECT_EQ(cursor, 439u);
    t.Move(CPoint(340, 320), MK_MBUTTON);
    // The document point under the anchor stays under the mouse.
    const CPoint moved = t.view->ClientToPaper(CPoint(0, 0));
    EXPECT_NEAR(origin.x - moved.x, 40 * 1500, 1500);
    EXPECT_NEAR(origin.y - moved.y, 20 * 1500, 1500);
    t.Escape();
    EXPECT_EQ(t.view->ClientToPaper(CPoint(0, 0)), origin);
    EXPECT_FALSE(t.probe->IsDragging());
}

namespace {

// A drag that writes down what the tool asks of it; the one whose finish ends the tool's drag state checks that
// it is still whole afterwards.
class RecordingDrag : public CToolDrag {
public:
    RecordingDrag(CBaseMt& tool, std::vector<std::string>& log, bool endsDragInFinish)
        : m_tool(tool), m_log(log), m_endsDragInFinish(endsDragInFinish)
    {
    }
    void Start() override { m_log.push_back("start"); }
    void Move(UINT) override { m_log.push_back("move"); }
    void Finish(UINT) override
    {
        m_log.push_back("finish");
        if (m_endsDragInFinish)
            m_tool.ResetDragState();
        m_log.push_back(m_tool.GetDrag() == this ? "still current" : "taken off");
    }
    void Cancel() override { m_log.push_back("cancel"); }

private:
    CBaseMt& m_tool;
    std::vector<std::string>& m_log;
    bool m_endsDragInFinish;
};

class DragProbeMt : public CBaseMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CDragProbeMt"); }
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override
    {
        if (hitMode != HitMode::Tool)
            return CBaseMt::MakeDrag(hitMode);
        return std::make_unique<RecordingDrag>(*this, log, endsDragInFinish);
    }
    std::vector<std::string> log;
    bool endsDragInFinish = false;
};

} // namespace

TEST(ToolDrag, ADragObjectRunsFromPressToReleaseOrCancelAndNeverBoth)
{
    struct Case {
        const char* name;
        bool escape;
        bool endsDragInFinish;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"released", false, false, {"start", "move", "move", "finish", "still current"}},
        {"cancelled", true, false, {"start", "move", "move", "cancel"}},
        // Its finish ends the tool's drag state: the drag is taken off but runs to its end, uncancelled.
        {"ends the drag while finishing", false, true, {"start", "move", "move", "finish", "taken off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolView t;
        auto* probe = static_cast<DragProbeMt*>(CToolCt::FromView(*t.view)->AddTool(std::make_unique<DragProbeMt>()));
        t.view->SetMouseTool(probe, false);
        probe->endsDragInFinish = c.endsDragInFinish;
        const CPoint from = t.At(100000, 100000);
        t.Move(from);
        probe->BeginDragInMode(HitMode::Tool, MK_LBUTTON, probe->ClientToTile(from));
        ASSERT_NE(probe->GetDrag(), nullptr);
        t.Move(ToolView::Offset(from, 30, 20), MK_LBUTTON);
        if (c.escape)
            t.Escape();
        else
            t.Up(ToolView::Offset(from, 30, 20));
        EXPECT_EQ(probe->log, c.expected);
        EXPECT_EQ(probe->GetDrag(), nullptr);
        EXPECT_FALSE(probe->IsDragging());
    }
}
