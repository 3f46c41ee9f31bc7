// The zoom slider's segment table, snapping and buttons, and the status bar's zoom box and slider acting on a view.
#include "app/VantilStatusBar.h"
#include "app/ZoomSliderCtrl.h"
#include "controls/ZoomToolbarCombo.h"
#include "platform/ui/OUIProgressCtrl.h"
#include "platform/common/OCResString.h"
#include "platform/ui/FrameWnd.h"
#include "document/CommandRouting.h"
#include "view/ui/VantilView.h"

#include "DrawingViewUnderTest.h"
#include "support/QtPrinters.h"
#include "support/VerifyRecorder.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The status bar's table: (start, step, steps) = (0.02, 0.046, 5), (0.25, 0.03, 25), (1, 0.08, 50), (5, 1.8, 25).
void AddStatusBarSegments(ZoomSliderCtrl& slider)
{
    // Each segment ends where the next begins: 0.02 + 5 × 0.046 = 0.25, 0.25 + 25 × 0.03 = 1, 1 +
    // 50 × 0.08 = 5 and 5 + 25 × 1.8 = 50. The boundaries are therefore positions 0, 5, 30, 80 and
    // 105, which the tests below rely on.
    slider.AddSegment(0.02, 0.046, 5);
    slider.AddSegment(0.25, 0.03, 25);
    slider.AddSegment(1.0, 0.08, 50);
    slider.AddSegment(5.0, 1.8, 25);
    // The range comes last because the total, 105, is the sum of the steps added above.
    slider.SetRange(0, slider.GetTotalSteps(), false);
}

// A slider window of 130 by 15 pixels on the status bar's table, with the 100 % tick.
struct SliderUnderTest {
    SliderUnderTest()
    {
        slider.Create(WS_VISIBLE, CRect(0, 0, 130, 15), nullptr, 32357);
        AddStatusBarSegments(slider);
        // Position 30 is the start of the third segment, where the zoom is exactly 1.0.
        slider.AddTick(30, 2, true);
        slider.SetShiftSuppressesSnap(true);
        slider.OnSize(0, 130, 15);
    }
    // The client x of a slider position on the track.
    int XOf(double position) const
    {
        const CRect& track = slider.GetTrackRect();
        // The range starts at 0, so the maximum alone scales the position. On a track 100 pixels
        // wide, position 30 gives 100 × 30 / 105 = 28.57, rounded to 29 pixels from the left edge.
        return track.left + int(std::lround(track.Width() * position / slider.GetRangeMax()));
    }
    ZoomSliderCtrl slider;
};

// Notes the commands the main window's route is asked to run.
class CommandLog : public CCmdTarget {
public:
    BOOL OnCmdMsg(UINT id, int code, void*, AFX_CMDHANDLERINFO*) override
    {
        // Other codes, such as queries for a command's state, are answered as handled too but not
        // logged, so ids holds real commands only.
        if (code == CN_COMMAND)
            ids.push_back(id);
        return TRUE;
    }
    std::vector<UINT> ids;
};

// Ends by clearing the route instead of restoring an earlier one, so these scopes must not be
// nested. The target has to outlive the scope, which is why a test declares its log first.
struct MainFrameRouteScope {
    explicit MainFrameRouteScope(CCmdTarget* route) { SetMainFrameRoute(route); }
    ~MainFrameRouteScope() { SetMainFrameRoute(nullptr); }
};

} // namespace

TEST(ZoomSliderTable, PositionsAndZoomsFollowTheSegments)
{
    ZoomSliderCtrl slider;
    AddStatusBarSegments(slider);
    EXPECT_EQ(slider.GetTotalSteps(), 105);
    // Position 13 lies eight steps into the second segment: 0.25 + 8 × 0.03 = 0.49. The other rows
    // are segment boundaries.
    const struct {
        int position;
        double zoom;
    } positions[] = {{0, 0.02}, {5, 0.25}, {13, 0.49}, {30, 1.0}, {80, 5.0}, {105, 50.0}};
    for (const auto& row : positions)
        EXPECT_NEAR(slider.PositionToZoom(row.position), row.zoom, 1e-9) << row.position;
    // Zooms between two positions go to the nearest one: 0.5 is 8.33 steps past 0.25, giving 5 + 8
    // = 13, and 1.1 is 1.25 steps past 1.0, giving 31. Zooms outside the table end at its first or
    // last position.
    const struct {
        double zoom;
        int position;
    } zooms[] = {{0.01, 0}, {0.02, 0}, {0.5, 13}, {1.0, 30}, {1.1, 31}, {5.0, 80}, {50.0, 105}, {100.0, 105}};
    for (const auto& row : zooms)
        EXPECT_EQ(slider.ZoomToPosition(row.zoom), row.position) << row.zoom;
}

TEST(ZoomSliderTable, APositionBeyondTheTableIsAFailedCheckAndZoomZero)
{
    ZoomSliderCtrl slider;
    AddStatusBarSegments(slider);
    // The recorder has to exist before the call whose failed check it counts.
    VerifyRecorder checks;
    // The table's last valid position is 105, so 106 is the first one beyond it.
    EXPECT_EQ(slider.PositionToZoom(106), 0.0);
    EXPECT_EQ(checks.Count(), 1);
}

TEST(ZoomSliderTable, WithoutSegmentsPositionAndZoomAreTheSameNumber)
{
    ZoomSliderCtrl slider;
    EXPECT_EQ(slider.PositionToZoom(42), 42.0);
    // Halves round away from zero in both directions, and with no table a negative zoom is not
    // raised to 0.
    EXPECT_EQ(slider.ZoomToPosition(2.5), 3);
    EXPECT_EQ(slider.ZoomToPosition(-2.5), -3);
}

TEST(ZoomSliderTable, SetZoomClampsToTheRange)
{
    ZoomSliderCtrl slider;
    AddStatusBarSegments(slider);
    // A range narrower than the table. Zoom 0.02 belongs to position 0 and zoom 40 to 80 + 35 /
    // 1.8, about 99, so both have to be pulled in to the range's ends.
    slider.SetRange(10, 90, false);
    slider.SetZoom(0.02);
    EXPECT_EQ(slider.GetPosition(), 10);
    slider.SetZoom(40.0);
    EXPECT_EQ(slider.GetPosition(), 90);
}

TEST(ZoomSliderInput, DraggingNearTheHundredPercentTickLandsOnItUnlessShiftIsHeld)
{
    SliderUnderTest under;
    ZoomSliderCtrl& slider = under.slider;
    // Two pixels on a track of about 100 pixels for 105 positions are two positions either side.
    for (const int offset : {-2, -1, 0, 1, 2})
        EXPECT_EQ(slider.PositionFromPoint(under.XOf(30) + offset, false), 30) << offset;
    // Six pixels are about six positions here, well outside the tick's reach.
    EXPECT_NE(slider.PositionFromPoint(under.XOf(30) + 6, false), 30);
    // Position 32 is close enough to be drawn to 30, so getting 32 back shows that the Shift
    // argument turned snapping off.
    EXPECT_EQ(slider.PositionFromPoint(under.XOf(32), true), 32);
}

TEST(ZoomSliderInput, PressingAndDraggingTheTrackPostsScrollPositionsToTheParent)
{
    SliderUnderTest under;
    ZoomSliderCtrl& slider = under.slider;
    // Position 60 is far from the tick at 30, so snapping cannot disturb the expected value.
    slider.OnLButtonDown(0, CPoint(under.XOf(60), 7));
    EXPECT_EQ(slider.GetPressedPart(), ZoomSliderCtrl::PartTrack);
    EXPECT_EQ(slider.GetPosition(), 60);
    // The drag goes 50 pixels past the track's end and must still count, because the press began
    // on the track.
    slider.OnMouseMove(MK_LBUTTON, CPoint(slider.GetTrackRect().right + 50, 7));
    EXPECT_EQ(slider.GetPosition(), 105);   // clamped to the range
    slider.OnLButtonUp(0, CPoint(slider.GetTrackRect().right + 50, 7));
    EXPECT_EQ(slider.GetPressedPart(), ZoomSliderCtrl::PartNone);
}

TEST(ZoomSliderInput, AButtonSendsItsCommandOnlyWhenReleasedInsideIt)
{
    SliderUnderTest under;
    ZoomSliderCtrl& slider = under.slider;
    CommandLog log;
    // Declared after the log, so the route is cleared before the log it points to is destroyed.
    const MainFrameRouteScope route(&log);
    const CPoint zoomIn = slider.GetZoomInRect().CenterPoint();
    const CPoint zoomOut = slider.GetZoomOutRect().CenterPoint();
    slider.OnLButtonDown(0, zoomIn);
    slider.OnLButtonUp(0, zoomIn);
    slider.OnLButtonDown(0, zoomOut);
    slider.OnLButtonUp(0, zoomOut);
    slider.OnLButtonDown(0, zoomIn);
    slider.OnLButtonUp(0, CPoint(slider.GetTrackRect().CenterPoint()));   // released outside: nothing
    // Three presses but two ids: the comparison checks the order of the commands as well as the
    // missing third one.
    EXPECT_EQ(log.ids, (std::vector<UINT>{ZoomSliderCtrl::kZoomInCommand, ZoomSliderCtrl::kZoomOutCommand}));
}

TEST(ZoomSliderInput, AButtonIsHotOnlyWhileThePressedMouseIsInsideIt)
{
    SliderUnderTest under;
    ZoomSliderCtrl& slider = under.slider;
    const CPoint zoomIn = slider.GetZoomInRect().CenterPoint();
    // With no button held, moving over a part is enough to make it hot.
    slider.OnMouseMove(0, zoomIn);
    EXPECT_EQ(slider.GetHotPart(), ZoomSliderCtrl::PartZoomIn);
    slider.OnLButtonDown(0, zoomIn);
    // The press belongs to the zoom-in button, so the zoom-out button under the mouse must not
    // light up in its place.
    slider.OnMouseMove(MK_LBUTTON, slider.GetZoomOutRect().CenterPoint());
    EXPECT_EQ(slider.GetHotPart(), ZoomSliderCtrl::PartNone);
    slider.OnMouseLeave();
    EXPECT_EQ(slider.GetHotPart(), ZoomSliderCtrl::PartNone);
    EXPECT_EQ(slider.GetTipText(zoomIn), QStringLiteral("Zoom In"));
    EXPECT_EQ(slider.GetTipText(slider.GetZoomOutRect().CenterPoint()), QStringLiteral("Zoom Out"));
    // The track has no tip of its own; only the two buttons do.
    EXPECT_TRUE(slider.GetTipText(slider.GetTrackRect().CenterPoint()).isEmpty());
}

TEST(ZoomToolbarComboList, HoldsThePercentagesAndThePageRows)
{
    ZoomToolbarCombo combo;
    ASSERT_TRUE(combo.Create(nullptr, WS_VISIBLE, CRect(0, 0, 80, 160), 32784));
    ASSERT_EQ(combo.GetCount(), 10);
    // The row starting with 100 carries 960, and so do the two page rows at the end. Item data
    // alone therefore cannot tell a page row from 100 %; the text or the index is needed.
    const int data[] = {4800, 1920, 1440, 960, 720, 480, 240, 96, 960, 960};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(combo.GetItemData(i), data[i]) << i;
    EXPECT_TRUE(combo.GetItemText(3).startsWith(QStringLiteral("100")));
    EXPECT_EQ(combo.GetItemText(8), LoadResString(2015));
    EXPECT_EQ(combo.GetItemText(9), LoadResString(2016));
    // The search ignores case but wants the whole text, so "Page" finds nothing although a row
    // begins with it.
    EXPECT_EQ(combo.FindStringExact(QStringLiteral("PAGE width")), 9);
    EXPECT_EQ(combo.FindStringExact(QStringLiteral("Page")), -1);
    EXPECT_EQ(combo.GetCurSel(), 0);
}

namespace {

// A status bar made on its own, acting on a drawing view of one A4-sized page.
struct StatusBarUnderTest : DrawingViewUnderTest {
    // The bar gets its view, rendering state and clock from callbacks instead of a main window.
    // They are set before CreateBar, so a look-up made during creation already finds them.
    StatusBarUnderTest()
    {
        bar.SetViewSource([this] { return view.get(); });
        // The lambdas read the fields at each call, so a test changes the bar's surroundings just
        // by assigning rendering or ticks.
        bar.SetRenderingProbe([this](const CVantilView&) { return rendering; });
        bar.SetTickSource([this] { return ticks; });
        EXPECT_EQ(bar.CreateBar(nullptr), 1);
        bar.GetWidget()->resize(1200, 24);
        QApplication::processEvents();
    }
    // This body runs before the members and the base are destroyed, so the window goes while the
    // view its callbacks return still exists.
    ~StatusBarUnderTest() { bar.DestroyWindow(); }

    CVantilStatusBar bar{nullptr};
    bool rendering = false;
    // A clock in milliseconds moved by hand, which makes the tests of held-back zooms independent
    // of real time.
    quint32 ticks = 1000;
};

} // namespace

TEST(StatusBarPanes, TheBarHasItsSeventeenPanesInOrder)
{
    StatusBarUnderTest under;
    CVantilStatusBar& bar = under.bar;
    // The order is part of the expectation, since the tests address panes by index: index 2 is the
    // page pane, 6 the stretching pane with id 0, 14 the zoom box and 15 the slider.
    const UINT ids[] = {1554, 32788, 1556, 32785, 1553, 1555, 0, 177, 33493, 33480, 1084, 32787, 1313, 2360, 32784, 32357, 32783};
    ASSERT_EQ(bar.GetCount(), 17);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(bar.GetItemID(i), ids[i]) << i;
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    bar.GetPaneInfo(2, id, style, width);
    EXPECT_EQ(width, 72);
    EXPECT_EQ(bar.GetPaneText(2), QStringLiteral("0 of 0"));
    bar.GetPaneInfo(6, id, style, width);
    EXPECT_EQ(style, SBPS_STRETCH);
    EXPECT_EQ(bar.GetPaneControl(14), bar.GetZoomCombo());
    EXPECT_EQ(bar.GetPaneControl(15), &bar.GetZoomSlider());
    EXPECT_EQ(bar.GetPaneInfoEx(0).flags, 0x4280u);
    EXPECT_EQ(bar.GetPaneInfoEx(0).tooltip, QStringLiteral("First Page"));
    EXPECT_EQ(bar.GetPaneInfoEx(13).flags, 0xE280u);
    // A new bar starts its slider at position 30, which is 100 %.
    EXPECT_EQ(bar.GetZoomSlider().GetPosition(), 30);
}

TEST(StatusBarPanes, APaneShowsWhatItsUpdateHandlerSays)
{
    StatusBarUnderTest under;
    CVantilStatusBar& bar = under.bar;
    under.view->SetZoomPercent(250);
    bar.UpdatePanes(under.view.get(), TRUE);
    EXPECT_TRUE(bar.IsPaneEnabled(15));
    // The view counts in percent and the slider in factors, hence the division. For 250 %, 2.5
    // lies 18.75 steps past 1.0, so the position is 30 + 19 = 49.
    EXPECT_EQ(bar.GetZoomSlider().GetPosition(), bar.GetZoomSlider().ZoomToPosition(under.Zoom() / 100.0));
    EXPECT_FALSE(bar.IsPaneEnabled(0));   // no handler for the page buttons here
}

// The page pane keeps its width for the English texts and widens for a longer one, as a translation gives; it
// stays that wide, so the panes beside it do not jump from page to page.
TEST(StatusBarPanes, ThePagePaneWidensToShowALongerTextWholeAndStaysThatWide)
{
    StatusBarUnderTest under;
    CVantilStatusBar& bar = under.bar;
    const auto shownWidth = [&bar](const QString& text) {
        bar.SetPaneText(2, text);
        // Lets a pending layout run first; otherwise the rectangle could still be the one from
        // before the new text.
        QApplication::processEvents();
        RECT rect{};
        bar.GetItemRect(2, &rect);
        return int(rect.right - rect.left);
    };
    EXPECT_EQ(shownWidth(QStringLiteral("1 of 1")), 72);
    const QString longer = QStringLiteral("Seite 12 von 120 (Umschlag)");
    const int widened = shownWidth(longer);
    // Measured with the bar's own font and strictly greater, so the text fits with room to spare
    // whatever font the platform supplies.
    EXPECT_GT(widened, QFontMetrics(bar.GetWidget()->font()).horizontalAdvance(longer));
    // The short text has to come after the long one: that is what tells a pane that stays wide
    // from one that fits each text.
    EXPECT_EQ(shownWidth(QStringLiteral("2 of 2")), widened);
}

TEST(StatusBarPrompts, EachPaneNamesItsPrompt)
{
    // Panes 0 and 177 share the general prompt 57345. Pane 1556 depends on the keyframe flag, 1702
    // without it and its own id with it, and the last two rows answer with the pane's own id.
    const struct {
        UINT pane;
        bool keyframe;
        UINT prompt;
    } rows[] = {{0, false, 57345},   {177, false, 57345}, {1556, false, 1702},
                {1556, true, 1556},  {1554, false, 1554}, {32357, true, 32357}};
    for (const auto& row : rows)
        EXPECT_EQ(CVantilStatusBar::PromptIdForPane(row.pane, row.keyframe), row.prompt) << row.pane;
}

TEST(StatusBarProgress, ACaptionedProgressGivesThePromptBackWhenItEnds)
{
    StatusBarUnderTest under;
    CVantilStatusBar& bar = under.bar;
    // Looks the prompt pane up by its id 0 instead of fixing its index.
    const int prompt = bar.CommandToIndex(0);
    bar.SetPaneText(prompt, QStringLiteral("Ready \"here\""));
    const QString caption = QStringLiteral("Saving");
    ASSERT_TRUE(bar.ShowProgress(&caption, 0, 10, 3, 1, 0, 0, 0xFF0000, 0x00FF00, false));
    OUIProgressCtrl* first = bar.GetProgress();
    ASSERT_TRUE(first);
    EXPECT_EQ(bar.GetPaneText(prompt), QStringLiteral("Saving "));
    // A second call during a running progress must not save the caption as the prompt to restore,
    // or the last check would find "Saving " instead of the first text.
    ASSERT_TRUE(bar.ShowProgress(&caption, 0, 10, 7, 1, 0, 0, 0xFF0000, 0x00FF00, false));
    EXPECT_EQ(bar.GetProgress(), first);   // reused, not a second control
    bar.SetProgressPos(9);
    bar.HideProgress();
    // After HideProgress the pointer kept in first must not be used any more.
    EXPECT_FALSE(bar.GetProgress());
    EXPECT_EQ(bar.GetPaneText(prompt), QStringLiteral("Ready \"here\""));
}

TEST(StatusBarZoom, TheZoomBoxZoomsToNumbersAndThePageRowsInAnyCase)
{
    StatusBarUnderTest under;
    CVantilStatusBar& bar = under.bar;
    ZoomToolbarCombo* combo = bar.GetZoomCombo();
    ASSERT_TRUE(combo);
    combo->SetText(QStringLiteral("250"));
    // The test calls the change handler itself after each SetText, as a choice in the box would.
    bar.OnZoomComboChange();
    EXPECT_EQ(under.Zoom(), 250);
    combo->SetText(QStringLiteral("letters"));   // zoom 0: the view ignores it
    bar.OnZoomComboChange();
    EXPECT_EQ(under.Zoom(), 250);
    combo->SetText(QStringLiteral("pAGE wIDTH"));
    bar.OnZoomComboChange();
    const int pageWidth = under.Zoom();
    // Guards the next comparison: had the text been ignored, the zoom would still be 250.
    EXPECT_NE(pageWidth, 250);
    // Asking the view directly must leave the zoom where the box put it, which shows that both
    // ways reach the same result.
    under.view->ZoomToSpreadWidth(-1);
    EXPECT_EQ(under.Zoom(), pageWidth);
    combo->SetText(QStringLiteral("FULL PAGE"));
    bar.OnZoomComboChange();
    const int fullPage = under.Zoom();
    under.view->ZoomToSpread(-1);
    EXPECT_EQ(under.Zoom(), fullPage);
}

TEST(StatusBarZoom, SliderMovesWhileTheViewRendersAreHeldBackAndAppliedByTheTimer)
{
    StatusBarUnderTest under;
    CVantilStatusBar& bar = under.bar;
    ZoomSliderCtrl& slider = bar.GetZoomSlider();
    // The scroll handler is given the slider's window handle as the sender of the message.
    const LPARAM fromSlider = LPARAM(slider.GetSafeHwnd());
    // The chosen zooms fall on exact positions, 40, 70 and 55, so rounding does not blur the
    // percentages compared.
    slider.SetZoom(1.8);   // positions of whole steps: 180 %, 420 % and 300 %
    bar.OnHScroll(0, fromSlider);
    EXPECT_EQ(under.Zoom(), 180);
    under.rendering = true;
    // The clock runs 1000 for the first applied zoom, 1100 for the held one, 1250 for the timer
    // and 1450 for the last move. That move comes 200 ms after the zoom applied at 1250.
    under.ticks += 100;   // within 150 ms of the last applied zoom
    slider.SetZoom(4.2);
    bar.OnHScroll(0, fromSlider);
    EXPECT_TRUE(bar.IsZoomHeldBack());
    EXPECT_EQ(under.Zoom(), 180);
    slider.SetZoom(3.0);
    bar.OnHScroll(0, fromSlider);   // a later move replaces the held one
    under.ticks += 150;
    // The timer is fired by hand, and it applies the latest held value, 300, not the 420 asked for
    // first.
    bar.OnTimer(CVantilStatusBar::kSliderTimer);
    EXPECT_FALSE(bar.IsZoomHeldBack());
    EXPECT_EQ(under.Zoom(), 300);
    under.ticks += 200;   // long enough after: applied at once though the view renders
    slider.SetZoom(1.0);
    bar.OnHScroll(0, fromSlider);
    EXPECT_EQ(under.Zoom(), 100);
}

TEST(StatusBarZoom, SetZoomPercentMovesTheSliderOnlyOnAChange)
{
    StatusBarUnderTest under;
    CVantilStatusBar& bar = under.bar;
    bar.SetZoomPercent(250);
    EXPECT_EQ(bar.GetZoomSlider().GetPosition(), 49);
    // Moves the slider without the bar's knowledge, so the next call shows what the bar compares
    // with: the percent it was last given, not the slider's position.
    bar.GetZoomSlider().SetZoom(1.0);
    bar.SetZoomPercent(250);   // the same percent: the slider is left as it is
    EXPECT_EQ(bar.GetZoomSlider().GetPosition(), 30);
}
