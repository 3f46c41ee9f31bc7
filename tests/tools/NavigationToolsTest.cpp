// The tools that change only the view: the hand, the magnifier and the canvas turn. Each works through the
// view's own input path, and none of them touches the undo stack or the modified flag.
#include "SelectToolFixture.h"

#include "platform/common/OCUnit.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPUnitEdit.h"
#include "support/QtPrinters.h"
#include "tools/PanMt.h"
#include "tools/RotateCanvasMt.h"
#include "tools/ZoomMt.h"
#include "view/ui/ToolOverlay.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <cmath>
#include <functional>
#include <numbers>

namespace selecttool_test {

namespace {

// The tests send these numbers through OnCmdMsg and then check by dynamic_cast which tool came up,
// so a number that no longer leads to its tool fails at the ASSERT before any gesture is tried.
constexpr UINT kNavZoomToolCommand = 32787;
constexpr UINT kNavPanToolCommand = 1313;
constexpr UINT kNavCanvasToolCommand = 2360;

// A box on the page, selected, at 100 percent, with the project clean.
struct NavView : ToolView {
    // The order matters: the zoom is set before Settle so the later coordinate conversions use the
    // final scale, and the modified flag is cleared last so that nothing done here counts as a
    // change made by a gesture.
    NavView()
    {
        box = AddBox(CRect(144000, 144000, 288000, 216000));
        view->SetZoom(100, 100);
        Settle();
        doc.SetModifiedFlag(false);
    }
    // Makes a tool current by its command, as the toolbar does (the tool to revert to is remembered).
    CBaseMt* UseCommand(UINT command)
    {
        // The command runs before Tool() is asked, so the result is the tool now current. Callers
        // cast it to the class they expect; a command that did nothing shows up as a failed cast.
        view->OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
        return Tool();
    }
    int Zoom() const { return view->GetZoom(100); }
    // The paper point shown at a client point.
    CPoint PaperAt(const QPoint& client) const { return view->ClientToPaper(CPoint(client.x(), client.y())); }
    // The paper length of one client pixel at the present zoom, without its sign. It shrinks as
    // the zoom grows, so the tests ask for it after the gesture, when they compare.
    int Pixel() const { return std::abs(view->ClientToPaper(CSize(1, 1)).cx); }
    // The move comes first so that the tool has seen the pointer at this place, with these keys,
    // before the button goes down.
    void RightClick(const QPoint& at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        Mouse(QEvent::MouseMove, at, keys);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Qt's buttons value is the state after the event: the press includes the right
            // button, the release no longer does.
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton;
            QMouseEvent event(type, QPointF(at), Viewport()->mapToGlobal(QPointF(at)), Qt::RightButton, held, keys);
            QApplication::sendEvent(Viewport(), &event);
        }
    }
    // A click is a drag of no length, so it takes the same press and release path as the real
    // drags in these tests.
    void Click(const QPoint& at, Qt::KeyboardModifiers keys = Qt::NoModifier) { Drag(at, at, keys); }
    // Qt sends a double click as press, release, double click, release, with the double click
    // event in place of the second press. That second half does not go through Drag, so the
    // fixture's dragging flag is raised and lowered here around it.
    void DoubleClick(const QPoint& at)
    {
        Click(at);
        dragging = true;
        Mouse(QEvent::MouseButtonDblClick, at);
        Mouse(QEvent::MouseButtonRelease, at);
        dragging = false;
    }
    // The tool keeps its pivot in paper coordinates. The client point holds only for the view's
    // mapping at the time of the call, so ask for it after any zoom or rotation has been set.
    QPoint Pivot(const CRotateCanvasMt& canvas) const
    {
        const CPoint client = view->PaperToClient(canvas.GetPivot());
        return QPoint(client.x, client.y);
    }

    CPtr<CBaseDo> box;
};

// The tolerance is in paper units and applies to each axis by itself. Callers pass two pixels'
// worth, because mouse positions are whole pixels and the conversion to paper and back rounds.
void ExpectPointNear(const CPoint& actual, const CPoint& expected, int tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace

TEST(PanTool, DragKeepsThePageUnderTheMouseEvenFromTheSelection)
{
    NavView t;
    ASSERT_NE(dynamic_cast<CPanMt*>(t.UseCommand(kNavPanToolCommand)), nullptr);
    // Starting on the selected box pans all the same: the box stays where it is.
    const QPoint from = t.Client(CPoint(216000, 180000));
    const QPoint to = from + QPoint(-120, 70);
    // This has to be read before the drag, since panning changes which paper point lies under a
    // client point. Afterwards the same paper point is looked for 120 pixels further left and 70
    // further down.
    const CPoint grabbed = t.PaperAt(from);
    const CRect boxBefore = t.box->GetBounds();
    t.Drag(from, to);
    ExpectPointNear(t.PaperAt(to), grabbed, 2 * t.Pixel());
    // A pan that moved the box instead would also keep the grabbed point under the mouse, so the
    // bounds and the selection are checked as well.
    EXPECT_EQ(t.box->GetBounds(), boxBefore);
    EXPECT_EQ(t.Selection().GetCount(), 1);
    HCURSOR cursor = 0;
    EXPECT_TRUE(t.Tool()->GetCursor(cursor));
    EXPECT_EQ(cursor, 439u);
}

TEST(ZoomTool, ClicksStepTheZoomAboutThePoint)
{
    struct Case {
        const char* name;
        bool right;
        Qt::KeyboardModifiers keys;
        int zoom;
    };
    // One step is a factor of 1.25: from 100 a click gives 125 and a step out gives 100 / 1.25 =
    // 80. Shift and the right button each reverse the direction, so both together zoom in again.
    const Case cases[] = {
        {"click", false, Qt::NoModifier, 125},
        {"shift click", false, Qt::ShiftModifier, 80},
        {"right click", true, Qt::NoModifier, 80},
        {"shift right click", true, Qt::ShiftModifier, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view for each case, so that every step starts from 100 and not from the zoom the
        // case before left.
        NavView t;
        ASSERT_NE(dynamic_cast<CZoomMt*>(t.UseCommand(kNavZoomToolCommand)), nullptr);
        const QPoint at(300, 200);
        const CPoint under = t.PaperAt(at);
        if (c.right)
            t.RightClick(at, c.keys);
        else
            t.Click(at, c.keys);
        EXPECT_EQ(t.Zoom(), c.zoom);
        ExpectPointNear(t.PaperAt(at), under, 2 * t.Pixel());
    }
}

TEST(ZoomTool, TinyMarqueeIsAClickAtItsStartAndAMarqueeFillsTheWindow)
{
    NavView t;
    t.UseCommand(kNavZoomToolCommand);
    const QPoint start(250, 150);
    const CPoint under = t.PaperAt(start);
    // Two pixels across and three down still count as a click: one step to 125. The fixed point is
    // where the button went down, not where it came up.
    t.Drag(start, start + QPoint(2, 3));
    EXPECT_EQ(t.Zoom(), 125);
    ExpectPointNear(t.PaperAt(start), under, 2 * t.Pixel());

    NavView u;
    u.UseCommand(kNavZoomToolCommand);
    const QPoint a(200, 150);
    const QPoint b(400, 250);
    // The marked area is converted to paper before the drag, while the old zoom still applies;
    // afterwards the same client points show other paper.
    const CRect marquee(u.PaperAt(a), u.PaperAt(b));
    u.Drag(a, b);
    // More than a click's 125, so this drag was taken as a marquee and not as a click at its
    // start.
    EXPECT_GT(u.Zoom(), 150);
    // What was marked is all in sight.
    CRect visible = u.view->ClientToPaper(CRect(CPoint(0, 0), u.view->GetClientSize()));
    // PtInRect needs left below right and top below bottom, which a converted rectangle need not
    // have.
    visible.NormalizeRect();
    // PtInRect leaves out the right and bottom edges, so the lower right corner is tested one
    // paper unit further in.
    EXPECT_TRUE(visible.PtInRect(marquee.TopLeft()) && visible.PtInRect(CPoint(marquee.right - 1, marquee.bottom - 1)));
}

TEST(ZoomTool, CtrlDragPansWithoutZooming)
{
    NavView t;
    auto* zoom = dynamic_cast<CZoomMt*>(t.UseCommand(kNavZoomToolCommand));
    ASSERT_NE(zoom, nullptr);
    const QPoint from(300, 300);
    const CPoint grabbed = t.PaperAt(from);
    // The mode is chosen on the move, before any button is down, so the Ctrl key has to be in this
    // event too.
    t.Mouse(QEvent::MouseMove, from, Qt::ControlModifier);
    EXPECT_EQ(zoom->GetHitMode(), HitMode::Pan);
    t.Drag(from, from + QPoint(80, -40), Qt::ControlModifier);
    EXPECT_EQ(t.Zoom(), 100);
    ExpectPointNear(t.PaperAt(from + QPoint(80, -40)), grabbed, 2 * t.Pixel());
}

TEST(RotateCanvasTool, DragTurnsTheViewByTheAngleSweptAboutThePivot)
{
    struct Case {
        const char* name;
        int startRotation;
        double toDegrees;
        Qt::KeyboardModifiers keys;
        int rotation;
    };
    // Rotations are in hundredths of a degree, from 0 up to 35999. The last case starts at 1
    // degree and sweeps 2 degrees back: 100 - 200 = -100, which wraps to 35900. With Shift, a
    // sweep of 37 degrees settles on 30.
    const Case cases[] = {
        {"quarter turn", 0, 90.0, Qt::NoModifier, 9000},
        {"steps with Shift", 0, 37.0, Qt::ShiftModifier, 3000},
        {"wraps below zero", 100, -2.0, Qt::NoModifier, 35900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavView t;
        // The rotation is set before the pivot is read, because it changes the mapping that Pivot
        // uses.
        t.view->SetViewRotation(c.startRotation);
        auto* canvas = dynamic_cast<CRotateCanvasMt*>(t.UseCommand(kNavCanvasToolCommand));
        ASSERT_NE(canvas, nullptr);
        const QPoint pivot = t.Pivot(*canvas);
        const double radians = c.toDegrees * std::numbers::pi / 180.0;
        const QPoint from = pivot + QPoint(200, 0);
        // Client y grows downwards, so the sine is negated to make positive angles run
        // anticlockwise on the screen. The arm of 200 pixels keeps the rounding small: -2 degrees
        // ends 7 pixels below the pivot, which is 2.005 degrees and still rounds to 200
        // hundredths.
        const QPoint to = pivot + QPoint(int(std::lround(200 * std::cos(radians))), -int(std::lround(200 * std::sin(radians))));
        t.Drag(from, to, c.keys);
        EXPECT_EQ(t.view->GetRotation(), c.rotation);
    }
}

// The page picture of the canvas turn is a faint tint with an outline: the drawing under it stays in sight.
TEST(RotateCanvasTool, ThePageIconOnlyTintsWhatLiesUnderIt)
{
    NavView t;
    auto* canvas = dynamic_cast<CRotateCanvasMt*>(t.UseCommand(kNavCanvasToolCommand));
    ASSERT_NE(canvas, nullptr);
    canvas->RedrawOverlay();
    t.Settle();
    // With no overlay there is a null image, which the next line reports instead of reading pixels
    // from it.
    const QImage overlay = t.view->GetToolOverlay() ? t.view->GetToolOverlay()->GetImage() : QImage();
    ASSERT_FALSE(overlay.isNull());
    // Inside the icon, clear of the hand above the pivot and the angle below it.
    const QPoint inside = t.Pivot(*canvas) + QPoint(-45, -20);
    ASSERT_TRUE(overlay.rect().contains(inside));
    EXPECT_GT(qAlpha(overlay.pixel(inside)), 0) << "the icon is drawn";
    EXPECT_LT(qAlpha(overlay.pixel(inside)), 64) << "and only tints";
}

TEST(RotateCanvasTool, EscapeRestoresDuringADragAndLeavesOtherwise)
{
    NavView t;
    // Another tool is made current first, so that the second Escape has one to go back to.
    t.Use("CSelectMt");
    auto* canvas = dynamic_cast<CRotateCanvasMt*>(t.UseCommand(kNavCanvasToolCommand));
    ASSERT_NE(canvas, nullptr);
    const QPoint pivot = t.Pivot(*canvas);
    // The last argument leaves the button down, so the Escape below arrives in the middle of the
    // drag, with the view already turned from 0 to 9000.
    t.Drag(pivot + QPoint(150, 0), pivot + QPoint(0, -150), Qt::NoModifier, false);
    EXPECT_EQ(t.view->GetRotation(), 9000);
    t.Escape();
    EXPECT_EQ(t.view->GetRotation(), 0);
    // The release still comes after the cancelled drag. It must neither turn the view again nor
    // leave the tool, and the dragging flag is lowered here because Drag did not finish the
    // gesture.
    t.Mouse(QEvent::MouseButtonRelease, pivot + QPoint(0, -150));
    t.dragging = false;
    EXPECT_EQ(t.Tool(), canvas);

    // From the right of the pivot to below it is a quarter turn clockwise: 0 - 9000 wraps to
    // 27000. With the button up, Escape then leaves the tool and keeps this turn.
    t.Drag(pivot + QPoint(150, 0), pivot + QPoint(0, 150));
    EXPECT_EQ(t.view->GetRotation(), 27000);
    t.Escape();
    EXPECT_NE(t.Tool(), canvas);
    EXPECT_EQ(t.view->GetRotation(), 27000);
}

TEST(RotateCanvasTool, AngleBoxResetAndDoubleClickSetTheRotation)
{
    NavView t;
    auto* canvas = dynamic_cast<CRotateCanvasMt*>(t.UseCommand(kNavCanvasToolCommand));
    ASSERT_NE(canvas, nullptr);
    // The class is registered before the factory is asked for it by name.
    CXTPUnitEdit::RegisterClass();
    std::unique_ptr<CXTPControl> made = CXTPControlFactory::Create("CXTPUnitEdit");
    auto* edit = dynamic_cast<CXTPUnitEdit*>(made.get());
    ASSERT_NE(edit, nullptr);
    edit->SetID(int(CRotateCanvasMt::kCanvasAngleControl));
    const int params[7] = {1, 1, 0, 359, OCUnit::kDegrees, 0, 0};
    edit->Init(RECT{0, 0, 0, 0}, params);
    // Commits are sent to the view, and with the ID set above they arrive as the canvas angle.
    edit->SetNotifyTarget(t.view.get());

    // The box shows the view's angle without telling anyone.
    t.view->SetViewRotation(1250);
    edit->UpdateThrough(t.view.get());
    EXPECT_EQ(edit->GetEdit()->text(), OCUnit(12.5, OCUnit::kDegrees).Format({OCUnit::kDegrees, 1.0}, 0, 2));
    // Filling the box must not send its value back as a new rotation.
    EXPECT_EQ(t.view->GetRotation(), 1250);

    edit->GetEdit()->setText(QStringLiteral("45"));
    EXPECT_TRUE(edit->GetUnitCtrl()->Commit());
    EXPECT_EQ(t.view->GetRotation(), 4500);
    // A negative angle is accepted and wrapped: -90 becomes 270 degrees. Text that is no number
    // makes Commit return false and leaves the rotation as it was.
    edit->GetEdit()->setText(QStringLiteral("-90"));
    EXPECT_TRUE(edit->GetUnitCtrl()->Commit());
    EXPECT_EQ(t.view->GetRotation(), 27000);
    edit->GetEdit()->setText(QStringLiteral("north"));
    EXPECT_FALSE(edit->GetUnitCtrl()->Commit());
    EXPECT_EQ(t.view->GetRotation(), 27000);

    t.view->OnCmdMsg(CRotateCanvasMt::kResetCanvasCommand, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(t.view->GetRotation(), 0);
    // The view is turned again first, as the reset above has already brought it to 0 and the
    // double click would have nothing to show.
    t.view->SetViewRotation(4500);
    t.DoubleClick(QPoint(100, 100));
    EXPECT_EQ(t.view->GetRotation(), 0);
}

TEST(NavigationTools, ViewGesturesTouchNeitherUndoNorTheModifiedFlag)
{
    struct Case {
        const char* name;
        std::function<void(NavView&)> gesture;
    };
    const Case cases[] = {
        {"pan drag",
         [](NavView& t) {
             t.UseCommand(kNavPanToolCommand);
             t.Drag(QPoint(300, 300), QPoint(200, 250));
         }},
        {"zoom in then out",
         [](NavView& t) {
             t.UseCommand(kNavZoomToolCommand);
             t.Click(QPoint(300, 300));
             t.Click(QPoint(300, 300), Qt::ShiftModifier);
         }},
        {"zoom marquee",
         [](NavView& t) {
             t.UseCommand(kNavZoomToolCommand);
             t.Drag(QPoint(200, 200), QPoint(350, 300));
         }},
        {"canvas turn and reset",
         [](NavView& t) {
             auto* canvas = dynamic_cast<CRotateCanvasMt*>(t.UseCommand(kNavCanvasToolCommand));
             const QPoint pivot = t.Pivot(*canvas);
             t.Drag(pivot + QPoint(100, 0), pivot + QPoint(0, -100));
             t.view->OnCmdMsg(CRotateCanvasMt::kResetCanvasCommand, CN_COMMAND, nullptr, nullptr);
         }},
        {"middle pan in the canvas tool",
         [](NavView& t) {
             t.UseCommand(kNavCanvasToolCommand);
             // The middle button goes in as window messages. The first parameter holds the buttons
             // still down, hence 0 for the release.
             t.view->SendMessage(WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(300, 300));
             t.view->SendMessage(WM_MOUSEMOVE, MK_MBUTTON, MAKELPARAM(250, 280));
             t.view->SendMessage(WM_MBUTTONUP, 0, MAKELPARAM(250, 280));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each gesture gets a clean view with no undo steps, so a failure belongs to the gesture
        // named in the trace.
        NavView t;
        const CRect boxBefore = t.box->GetBounds();
        c.gesture(t);
        EXPECT_EQ(t.Steps(), 0);
        EXPECT_FALSE(t.doc.IsModified());
        EXPECT_EQ(t.box->GetBounds(), boxBefore);
    }
}

} // namespace selecttool_test
