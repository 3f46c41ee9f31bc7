// The quick-shape tools: creating shapes by dragging, dragging a shape's parameter handles along their tracks
// (one undo step each, none for a drag that changes nothing), and the quick-shape select variant's free scaling.
#include "SelectToolFixture.h"

#include "commandtargets/BaseCt.h"
#include "dialogs/QuickShapeCreatorDialog.h"
#include "document/BroadcastCodes.h"
#include "document/Guides.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/FillSolid.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/uicore/CmdUI.h"

#include "objects/QShapeDo.h"
#include "support/PreferencesSnapshot.h"
#include "support/QtPrinters.h"
#include "tools/QShapeMt.h"
#include "tools/QsNodeMt.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QToolBar>

namespace selecttool_test {

namespace {

// Compared with the ids GetContextCommands returns for a quick shape: first in the list while the
// select tool is current, absent while CQShapeMt is.
constexpr int kEditQuickShapeCommand = 2804;

// A three by two inch rounded rectangle (one handle on the left side, range 1000) selected.
struct ShapeView : ToolView {
    // The shape is built, put on the layer and selected before Use runs, so the tool starts with
    // its selection already in place. For a tool that is not a CQShapeMt the cast leaves qs null,
    // and such tests go through Tool() instead.
    explicit ShapeView(const char* tool = "CQShapeMt")
    {
        shape = MakePtr<CQShapeDo>();
        shape->SetShapeType(0);
        // 216000 by 144000 units, which is three by two inches at 72000 units to the inch.
        shape->FitShapeToRect(CRect(144000, 144000, 360000, 288000), O2DLtGeneral());
        shape->ResetHandles(-1);
        // Added straight to the layer and not through a command, so Steps() is still 0 when a test
        // begins and counts only what the test does.
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(shape));
        Selection().AddObjectOnSpread(CPtr<CBaseDo>(shape), 0);
        Use(tool);
        qs = dynamic_cast<CQShapeMt*>(Tool());
    }
    // Where handle i is drawn, in client pixels.
    QPoint HandleAt(int i)
    {
        // The CRect only carries two points: left and top hold the track's start, right and bottom
        // its end. It must not be normalised, or a track running up or to the left would lose its
        // direction. The track is in the shape's own coordinates, hence the local transform before
        // the conversion to pixels. The result depends on the current value, so ask again after
        // each edit.
        const CQShapeMt::Track track = qs->GetHandleTrack(*shape, i);
        CPoint point = shape->GetHandlePoint(i, CRect(track.start.x, track.start.y, track.end.x, track.end.y));
        shape->GetLocalTransform().ApplyTo(point);
        return Client(point);
    }

    CPtr<CQShapeDo> shape;
    CQShapeMt* qs = nullptr;
};

// Writes down the ending of a parameter preview when it reaches the view's routing.
class QsPreviewEndRecorderCt : public CBaseCt {
public:
    // Counts only the plain command. A call with info set merely asks who would handle the id, so
    // it must not count as an ending. Returning TRUE stops the routing here; everything else goes
    // on to the base class.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        if (code == CN_COMMAND && !extra && !info && id == 1937) {
            ++ended;
            return TRUE;
        }
        return CBaseCt::OnCmdMsg(id, code, extra, info);
    }
    int ended = 0;
};

} // namespace

TEST(QuickShapeTool, DraggingAHandleAlongItsTrackIsOneUndoableEdit)
{
    ShapeView t;
    ASSERT_NE(t.qs, nullptr);
    ASSERT_EQ(t.shape->GetHandleCount(), 1);
    const int before = t.shape->GetHandleValue(0);
    // Taken before the drag, since the handle's drawn position moves with its value.
    const QPoint handle = t.HandleAt(0);
    t.Mouse(QEvent::MouseMove, handle);
    EXPECT_EQ(t.qs->GetHitMode(), CQShapeMt::kHitShapeHandle);
    EXPECT_EQ(t.qs->GetShapeCursorId(), 148);

    // The left track is vertical: only the vertical movement counts.
    t.Drag(handle, handle + QPoint(25, 20));
    EXPECT_EQ(t.Steps(), 1);
    const int after = t.shape->GetHandleValue(0);
    // The handle went down 20 pixels and the value rose, so this track runs from top to bottom.
    // The 25 pixels sideways add nothing.
    EXPECT_GT(after, before);
    // One Undo has to bring back the exact old value and one Redo the exact new one, so the moves
    // in between must not have left steps of their own.
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.shape->GetHandleValue(0), before);
    t.doc.GetCmdStack()->Redo();
    EXPECT_EQ(t.shape->GetHandleValue(0), after);
    EXPECT_EQ(t.qs->GetFeedbackShape(), nullptr);
}

TEST(QuickShapeTool, AHandleDragPastTheTrackEndClampsAndOneBackToItsStartRecordsNothing)
{
    ShapeView t;
    const QPoint handle = t.HandleAt(0);
    // 400 pixels reach beyond the lower end of the track, so the value stops at 1000, the top of
    // its range.
    t.Drag(handle, handle + QPoint(0, 400));
    EXPECT_EQ(t.shape->GetHandleValue(0), 1000);
    // The first drag was a real edit and has its own step; only what the second gesture adds to
    // this count matters.
    const int steps = t.Steps();

    const QPoint end = t.HandleAt(0);
    t.Mouse(QEvent::MouseMove, end);
    // Drag takes just a start and an end, so a path that goes out and comes back is sent event by
    // event, with the fixture's dragging flag set around it by hand. The last move is back at the
    // press point: the value passes through something below 1000 and is 1000 again at the release,
    // which leaves nothing to record.
    t.dragging = true;
    t.Mouse(QEvent::MouseButtonPress, end);
    t.Mouse(QEvent::MouseMove, end + QPoint(0, -30));
    t.Mouse(QEvent::MouseMove, end);
    t.Mouse(QEvent::MouseButtonRelease, end);
    t.dragging = false;
    EXPECT_EQ(t.Steps(), steps);
    EXPECT_EQ(t.shape->GetHandleValue(0), 1000);
}

TEST(QuickShapeTool, EscapeDuringAHandleDragPutsTheShapeBack)
{
    ShapeView t;
    const int before = t.shape->GetHandleValue(0);
    const QPoint handle = t.HandleAt(0);
    // The final false leaves the mouse button down, so Escape arrives in the middle of the drag.
    t.Drag(handle, handle + QPoint(0, 30), Qt::NoModifier, false);
    t.Escape();
    // The button still comes up after Escape. This late release must find no drag to finish, or it
    // would commit the value that was just taken back.
    t.Mouse(QEvent::MouseButtonRelease, handle + QPoint(0, 30));
    EXPECT_EQ(t.shape->GetHandleValue(0), before);
    EXPECT_EQ(t.Steps(), 0);
}

TEST(QuickShapeTool, ADegenerateTrackOrRangeLeavesTheHandleWhereItIs)
{
    CQShapeDo shape;
    shape.SetShapeType(0);
    shape.FitShapeToRect(CRect(0, 0, 1000, 1000), O2DLtGeneral());
    // 460 lies well inside the range, so a jump to either end would show in the check below.
    shape.SetHandleValue(0, 460);
    // A track without length: no value to read from it.
    shape.SetHandleFromPoint(0, CRect(50, 50, 50, 50), CPoint(50, 900));
    // Start and end are both (50, 50), so the track's length is zero and the point's position
    // along it would mean dividing by zero. The point at y 900 is therefore ignored and 460 stays.
    EXPECT_EQ(shape.GetHandleValue(0), 460);
    // A real track still works and clamps.
    shape.SetHandleFromPoint(0, CRect(0, 0, 0, 1000), CPoint(0, 5000));
    // The track is 1000 long and the point lies at 5000, five times its length, so the value is
    // cut back to 1000.
    EXPECT_EQ(shape.GetHandleValue(0), 1000);
}

TEST(QuickShapeTool, DraggingOnEmptyPageCreatesAShapeAndATinyDragCreatesNothing)
{
    ToolView t;
    auto* tool = dynamic_cast<CQShapeMt*>(t.Use("CQShapeMt"));
    ASSERT_NE(tool, nullptr);
    tool->SetShapeType(3);
    const QPoint from = t.Client(CPoint(360000, 360000));
    // Two pixels by one is too small to count as drawing a shape. It must leave neither an object
    // nor an undo step, and the next drag from the same point must work normally.
    t.Drag(from, from + QPoint(2, 1));
    EXPECT_EQ(t.ObjectCount(), 0);
    EXPECT_EQ(t.Steps(), 0);

    t.Drag(from, from + t.Pixels(72000, 36000));
    ASSERT_EQ(t.ObjectCount(), 1);
    EXPECT_EQ(t.Steps(), 1);
    const auto created = t.doc.GetSpread(0)->GetCurrentLayer()->GetObjects().front().Cast<CQShapeDo>();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->GetShapeType(), 3);
    // The drag is made in whole client pixels, so the width matches the 72000 units asked for only
    // to within rounding.
    EXPECT_NEAR(created->GetBounds().Width(), 72000, 3000);
    // Creation is a single step, so one Undo empties the page again.
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.ObjectCount(), 0);
}

TEST(QuickShapeTool, ARedShapesDefaultsUpdatedFromTheSelectionMakeTheNextQuickShapeRed)
{
    // Only Update Defaults From Selection may carry the look over here.
    CPreferences* preferences = CPreferences::Instance();
    const bool synchronising = preferences->GetSynchronizeDefaults();
    preferences->SetSynchronizeDefaults(false);
    ToolView t;
    const CPtr<CBaseDo> red = t.AddBox(CRect(36000, 36000, 108000, 108000));
    const OrvexGDI::CFillSolid redFill(RGB(255, 0, 0), QString());
    red->SetBrushFill(&redFill, false, false);
    t.doc.BroadcastHint(Broadcast::SelectionChanged);
    constexpr UINT kUpdateDefaultsFromSelection = 33143;
    // Sent through the view's command routing; TRUE means that something there handled it.
    EXPECT_TRUE(t.view->OnCmdMsg(kUpdateDefaultsFromSelection, CN_COMMAND, nullptr, nullptr));

    auto* tool = dynamic_cast<CQShapeMt*>(t.Use("CQShapeMt"));
    ASSERT_NE(tool, nullptr);
    const QPoint from = t.Client(CPoint(360000, 360000));
    t.Drag(from, from + t.Pixels(72000, 36000));
    ASSERT_EQ(t.ObjectCount(), 2);
    // The new shape lies behind the red box in the list, so it is back(). Looking at front() would
    // find the box itself, and the colour check would pass without proving anything.
    const CPtr<CBaseDo> created = t.doc.GetSpread(0)->GetCurrentLayer()->GetObjects().back();
    const OrvexGDI::CFill* fill = created->GetBrushFill(false, false);
    ASSERT_TRUE(fill && fill->GetLastColour());
    EXPECT_EQ(fill->GetLastColour()->GetRGB(), RGB(255, 0, 0));
    preferences->SetSynchronizeDefaults(synchronising);
}

TEST(QuickShapeTool, EscapeWhileDraggingOutAShapeCreatesNothingAndLeavesNoOutline)
{
    ToolView t;
    auto* tool = dynamic_cast<CQShapeMt*>(t.Use("CQShapeMt"));
    ASSERT_NE(tool, nullptr);
    const QPoint from = t.Client(CPoint(360000, 360000));
    t.Drag(from, from + t.Pixels(72000, 36000), Qt::NoModifier, false);
    // The outline has to exist in mid-drag; otherwise the null check at the end would also pass if
    // no outline had ever been shown.
    ASSERT_NE(tool->GetFeedbackShape(), nullptr);
    t.Escape();
    t.Mouse(QEvent::MouseButtonRelease, from + t.Pixels(72000, 36000));
    EXPECT_EQ(t.ObjectCount(), 0);
    EXPECT_EQ(t.Steps(), 0);
    EXPECT_EQ(tool->GetFeedbackShape(), nullptr);
}

TEST(QuickShapeTool, ADoubleClickOnThePageCreatesAShapeThere)
{
    struct Case {
        const char* name;
        bool control;      // Ctrl held: no dialog
        int dialogResult;  // how the creator dialog ends (0: it must not open)
        CSize size;        // of the created shape; empty for none
    };
    const Case kCases[] = {
        {"Ctrl: a one-inch shape at once", true, 0, CSize(72000, 72000)},
        {"the creator's shape", false, IDOK, CSize(144000, 72000)},
        {"the creator cancelled", false, IDCANCEL, CSize()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The creator dialog keeps its entries from one use to the next, so each case clears them
        // to avoid starting with the size of the case before.
        CQuickShapeCreatorDialog::ResetRemembered();
        ToolView t;
        auto* tool = dynamic_cast<CQShapeMt*>(t.Use("CQShapeMt"));
        ASSERT_NE(tool, nullptr);
        tool->SetShapeType(2);
        int opened = 0;
        // The hook answers the dialog in place of a user. It has to be installed before the mouse
        // events, as the double click opens the dialog from within its handler, and the previous
        // hook goes back afterwards.
        const CDialog::ModalHook previous = CDialog::SetModalHook([&opened, &c](CDialog& dialog) {
            ++opened;
            auto* creator = dynamic_cast<CQuickShapeCreatorDialog*>(&dialog);
            ASSERT_NE(creator, nullptr);
            // Two inches by one is 144000 by 72000 units, the size the IDOK case expects. The
            // cancelled case enters it too, so cancelling must discard a valid size.
            creator->EnterSize(QStringLiteral("2in"), QStringLiteral("1in"));
            if (c.dialogResult == IDOK)
                creator->OnOK();
            else
                creator->OnCancel();
        });
        const CPoint corner(216000, 144000);
        const QPoint at = t.Client(corner);
        const Qt::KeyboardModifiers keys = c.control ? Qt::ControlModifier : Qt::NoModifier;
        // Ctrl is given both in each event's modifiers and in the global key state. The global
        // state outlives the events, so it is released below before the next case runs.
        KeyState::SetDown(VK_CONTROL, c.control);
        // This is the order Qt delivers: the second press arrives as the double click, after a
        // complete first click. That first click must not create anything itself, or the object
        // count would not be 1.
        t.Mouse(QEvent::MouseMove, at, keys);
        t.Mouse(QEvent::MouseButtonPress, at, keys);
        t.Mouse(QEvent::MouseButtonRelease, at, keys);
        t.Mouse(QEvent::MouseButtonDblClick, at, keys);
        t.Mouse(QEvent::MouseButtonRelease, at, keys);
        KeyState::SetDown(VK_CONTROL, false);
        CDialog::SetModalHook(previous);
        EXPECT_EQ(opened, c.dialogResult != 0 ? 1 : 0);
        // Only the cancelled case has no width; it has no created shape to look at, so the
        // remaining checks are skipped.
        if (c.size.cx == 0) {
            EXPECT_EQ(t.ObjectCount(), 0);
            EXPECT_EQ(t.Steps(), 0);
            continue;
        }
        ASSERT_EQ(t.ObjectCount(), 1);
        EXPECT_EQ(t.Steps(), 1);
        const auto created = t.doc.GetSpread(0)->GetCurrentLayer()->GetObjects().front().Cast<CQShapeDo>();
        ASSERT_TRUE(created);
        EXPECT_EQ(created->GetShapeType(), 2);
        const CRect frame = created->GetBounds();
        // Its top-left corner where the double click was, within a couple of pixels.
        const int px = std::abs(t.view->ClientToPaper(CSize(1, 1)).cx);
        EXPECT_NEAR(frame.left, corner.x, 2 * px);
        EXPECT_NEAR(frame.top, corner.y, 2 * px);
        // The corner comes from a mouse position and is off by up to a couple of pixels, but the
        // size comes from numbers, so it is held to 10 units.
        EXPECT_NEAR(frame.Width(), c.size.cx, 10);
        EXPECT_NEAR(frame.Height(), c.size.cy, 10);
    }
}

TEST(QuickShapeTool, ShiftMakesTheNewShapeASquare)
{
    ToolView t;
    t.Use("CQShapeMt");
    const QPoint from = t.Client(CPoint(144000, 144000));
    // The drag is twice as wide as high, 144000 by 72000. Shift takes the shorter side, so both
    // sides should come out near 72000.
    t.Drag(from, from + t.Pixels(144000, 72000), Qt::ShiftModifier);
    ASSERT_EQ(t.ObjectCount(), 1);
    const CRect bounds = t.doc.GetSpread(0)->GetCurrentLayer()->GetObjects().front()->GetBounds();
    EXPECT_NEAR(bounds.Width(), bounds.Height(), 2000);
    EXPECT_NEAR(bounds.Height(), 72000, 3000);
}

TEST(QuickShapeTool, TheSelectVariantScalesQuickShapesFreelyAtTheCorners)
{
    // Asking for the select tool gives its quick-shape variant, because a quick shape is already
    // selected when Use runs.
    ShapeView t("CSelectMt");
    EXPECT_EQ(t.Tool()->GetToolClassName(), QStringLiteral("CQuickShapeSelectMt"));
    const CRect frame = t.shape->GetBounds();
    const CPoint corner(frame.right, frame.bottom);
    // The frame is 216000 by 144000 and the corner moves by 108000 and 14400: 324000 / 216000 =
    // 1.5 across and 158400 / 144000 = 1.1 down. Two different factors show that the corner does
    // not keep the proportions.
    t.Drag(t.Client(corner), t.Client(CPoint(corner.x + frame.Width() / 2, corner.y + frame.Height() / 10)));
    ASSERT_EQ(t.Steps(), 1);
    const CRect after = t.shape->GetBounds();
    const double sx = double(after.Width()) / frame.Width();
    const double sy = double(after.Height()) / frame.Height();
    EXPECT_NEAR(sx, 1.5, 0.03);
    EXPECT_NEAR(sy, 1.1, 0.03);
}

TEST(QuickShapeTool, TheHandleToolTakesOnlyAQuickShapeAndOffersNoTransformHandles)
{
    ShapeView t("CQsNodeMt");
    auto* node = dynamic_cast<CQsNodeMt*>(t.Tool());
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->AcceptsSelection(&t.Selection()));
    EXPECT_TRUE(node->GetScaleHandles().IsEmpty());
    // The right edge of the frame is no handle for this tool, and nothing is created there.
    const CRect frame = t.Selection().GetFrameRect();
    const QPoint edge = t.Client(CPoint(frame.right, (frame.top + frame.bottom) / 2));
    // The drag starts 40 pixels to the right of the frame, on empty page. CQShapeMt would draw a
    // new shape from there; this tool must leave the fixture's shape as the only object.
    t.Drag(edge + QPoint(40, 0), edge + QPoint(120, 40));
    EXPECT_EQ(t.Steps(), 0);
    EXPECT_EQ(t.ObjectCount(), 1);

    // The same tool is asked about a selection in another view: the answer depends on the
    // selection passed in, not on the tool's own, and a plain box is refused.
    ToolView other;
    other.AddBox(CRect(0, 0, 1000, 1000));
    EXPECT_FALSE(node->AcceptsSelection(&other.Selection()));
}

TEST(QuickShapeTool, TheHandleToolOffersABackButtonThatReturnsToTheSelectTool)
{
    constexpr int kBackToSelect = 2799;
    ShapeView t("CQsNodeMt");
    CBaseMt* node = t.Tool();
    ASSERT_EQ(node->GetToolClassName(), QStringLiteral("CQsNodeMt"));
    node->RedrawOverlay();
    t.Settle();
    const std::vector<CanvasButton> buttons = node->GetCanvasButtons();
    EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(),
                            [](const CanvasButton& b) { return b.command == kBackToSelect; }));
    // The command goes through the view and changes the current tool, so the checks below ask
    // Tool() afresh instead of using node.
    t.view->OnCmdMsg(kBackToSelect, CN_COMMAND, nullptr, nullptr);
    // The select tool, in the variant it hands a quick shape to.
    EXPECT_EQ(t.Tool()->GetToolClassName(), QStringLiteral("CQuickShapeSelectMt"));
    EXPECT_EQ(t.Selection().GetCount(), 1) << "the shape stays selected";
}

TEST(QuickShapeTool, AQuickShapeOffersItsEditCommandUnlessAQuickShapeToolIsCurrent)
{
    ShapeView t("CSelectMt");
    // GetContextCommands is given neither a view nor a tool, so the view has to be the active one
    // for its current tool to count.
    t.view->OnActivateView(TRUE, t.view.get(), nullptr);
    std::vector<int> commands;
    t.shape->GetContextCommands(commands);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front(), kEditQuickShapeCommand);

    t.Use("CQShapeMt");
    // The same vector is used again; without the clear, the edit command from the first call could
    // still be counted.
    commands.clear();
    t.shape->GetContextCommands(commands);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), kEditQuickShapeCommand), 0);
}

TEST(QuickShapeTool, TheContextBarOffersOneCaptionAndFieldPerHandle)
{
    ShapeView t;
    // Starts at a value other than the expected one, so the 6 below must have been written by the
    // call.
    int topic = -1;
    const std::vector<int> commands = t.qs->BuildContextBarCommands(&topic);
    // The zeros separate groups and do not become controls on the bar. Each handle adds a pair,
    // 1794 + i and 1798 + i, so the one handle here gives 1794 and 1798. The closing 2209 is the
    // lock button, which belongs to rectangles.
    const std::vector<int> expected = {1802, 187, 0, 1199, 183, 0, 184, 0, 1794, 1798, 2209};
    EXPECT_EQ(commands, expected);
    EXPECT_EQ(topic, 6);
}

TEST(QuickShapeTool, OnlyAKindThatLocksItsGeometryOffersLockGeometry)
{
    // Locking keeps a rectangle's corner radius; no other kind reads the lock, so none offers the button.
    struct Case { const char* kind; int type; std::vector<int> parameters; bool lock; };
    const Case kCases[] = {
        {"rectangle", 0, {1794, 1798}, true},
        {"ellipse", 1, {1794, 1798, 1795, 1799}, false},
        {"star, four handles", 5, {1794, 1798, 1795, 1799, 1796, 1800, 1797, 1801}, false},
        {"face, one handle", 9, {1794, 1798}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        ShapeView t;
        // The type changes on the shape that is already selected, so the command list must be
        // worked out from the shape as it is at the time of the call.
        t.shape->SetShapeType(c.type);
        std::vector<int> expected = {1802, 187, 0, 1199, 183, 0, 184, 0};
        expected.insert(expected.end(), c.parameters.begin(), c.parameters.end());
        if (c.lock)
            expected.push_back(2209);
        // The topic pointer is optional; null only means that the caller does not want it.
        EXPECT_EQ(t.qs->BuildContextBarCommands(nullptr), expected);
    }
}

TEST(QuickShapeTool, EscapeMidHandleDragRestoresTheShapeAndEndsAParameterPreview)
{
    ShapeView t;
    auto recorder = std::make_unique<QsPreviewEndRecorderCt>();
    // The view takes ownership of the recorder; this plain pointer is for reading the count and is
    // good only while the view keeps its target.
    QsPreviewEndRecorderCt* ended = recorder.get();
    t.view->AddCommandTarget(std::move(recorder));
    const int before = t.shape->GetHandleValue(0);
    const QPoint handle = t.HandleAt(0);
    t.Drag(handle, handle + QPoint(0, 60), Qt::NoModifier, false);
    ASSERT_TRUE(t.qs->IsDragging());
    t.Escape();
    EXPECT_EQ(t.shape->GetHandleValue(0), before);
    EXPECT_EQ(t.Steps(), 0);
    // Exactly one ending for one cancelled drag: none would leave the preview open, and two would
    // end it twice.
    EXPECT_EQ(ended->ended, 1);
}

TEST(QuickShapeTool, AnotherQuickShapeUnderTheMouseIsSelectedByAClickAndADragThereStillCreates)
{
    ShapeView t;
    t.view->OnActivateView(TRUE, t.view.get(), nullptr);
    CPtr<CQShapeDo> other = MakePtr<CQShapeDo>();
    other->SetShapeType(0);
    other->FitShapeToRect(CRect(432000, 144000, 576000, 288000), O2DLtGeneral());
    t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(other));
    // The centre of the other shape: 432000 + 72000 across and 144000 + 72000 down, well clear of
    // the selected shape, which ends at 360000.
    const QPoint inside = t.Client(CPoint(504000, 216000));
    t.Mouse(QEvent::MouseMove, inside);
    EXPECT_EQ(t.qs->GetHitMode(), CQShapeMt::kHitSelectOrCreate);
    // A drag with the same start and end is a click. It replaces the selection with the shape
    // under the mouse and creates nothing.
    t.Drag(inside, inside);
    ASSERT_EQ(t.Selection().GetCount(), 1);
    EXPECT_EQ(t.Selection().GetObjects().front().get(), other.get());
    EXPECT_EQ(t.ObjectCount(), 2);

    // Empty page stays a place to create, and a drag over the other shape creates a new one.
    t.Mouse(QEvent::MouseMove, t.Client(CPoint(600000, 500000)));
    EXPECT_EQ(t.qs->GetHitMode(), CQShapeMt::kHitCreate);
    t.Drag(inside, inside + QPoint(60, 40));
    // The drag began inside a shape that is now selected, yet it neither moved nor resized that
    // shape: a third object was drawn over it.
    EXPECT_EQ(t.ObjectCount(), 3);
}

} // namespace selecttool_test

namespace selecttool_test {

TEST(QuickShapeTool, TheStatusBarSaysWhatAPressOrADragWouldDoWhereTheMouseIs)
{
    ShapeView t;
    t.qs->SetShapeType(5);
    // Each call asks the tool again, so the text belongs to the latest mouse position.
    // GetStatusText must also return true each time, meaning that the tool has a text of its own
    // to show.
    const auto status = [&t] {
        QString text;
        SelectionFeedback frame;
        EXPECT_TRUE(t.qs->GetStatusText(text, frame));
        return text;
    };
    const QString hold = QStringLiteral("Hold |Ctrl| to toggle create about centre.");

    // Empty page: a drag makes a shape of the tool's type.
    t.Mouse(QEvent::MouseMove, t.Client(CPoint(144000, 500000)));
    ASSERT_EQ(t.qs->GetHitMode(), CQShapeMt::kHitCreate);
    EXPECT_EQ(status(), QStringLiteral("|Drag| to create a Quick Star. ") + hold);

    // Inside the selected shape: a click keeps it, a drag makes a new star.
    t.Mouse(QEvent::MouseMove, t.Client(CPoint(252000, 216000)));
    ASSERT_EQ(t.qs->GetHitMode(), CQShapeMt::kHitSelectOrCreate);
    EXPECT_EQ(status(), QStringLiteral("|Click| to select the shape. |Drag| to create a new Quick Star."));

    // On a handle: its value and what dragging it does.
    t.Mouse(QEvent::MouseMove, t.HandleAt(0));
    ASSERT_EQ(t.qs->GetHitMode(), CQShapeMt::kHitShapeHandle);
    EXPECT_TRUE(status().endsWith(QStringLiteral(". |Click && drag| handle to change value."))) << qPrintable(status());

    // Dragging out a new shape: where it goes, then the keys.
    const QPoint from = t.Client(CPoint(144000, 432000));
    // The button stays down so that the text can be read while the shape is being drawn; the
    // Escape at the end drops the drag.
    t.Drag(from, from + t.Pixels(72000, 72000), Qt::NoModifier, false);
    ASSERT_EQ(t.qs->GetHitMode(), CQShapeMt::kHitCreating);
    const QString dragging = status();
    EXPECT_TRUE(dragging.startsWith(QStringLiteral("Quick Star: "))) << qPrintable(dragging);
    EXPECT_TRUE(dragging.endsWith(QStringLiteral(". ") + hold + QStringLiteral(" Press |Esc| to cancel")))
        << qPrintable(dragging);
    t.Escape();
}

} // namespace selecttool_test

namespace selecttool_test {

TEST(QuickShapeTool, TheSelectedShapesHandlesAreDrawnOnTheirTracks)
{
    // A star has a handle on each side: every one must show, on the page around the shape, and the page away
    // from the tracks stays clear.
    ShapeView t;
    t.shape->SetShapeType(5);
    // The picture starts 72000 units above and to the left of the shape and is 144000 units larger
    // each way, which leaves a margin of 72000 on every side for handles drawn outside the frame.
    const QPoint origin = t.Client(CPoint(72000, 72000));
    const QSize size = QSize(t.Pixels(360000, 288000).x(), t.Pixels(360000, 288000).y());
    OrvexGDI::CAlphaBitmapRC rc;
    const CRect client(origin.x(), origin.y(), origin.x() + size.width(), origin.y() + size.height());
    ASSERT_TRUE(rc.Create(CSize(size.width(), size.height()), 32, t.view->ClientToPaper(client)));
    t.qs->RenderHandlesAndButtons(&rc);
    rc.SetBitmapAlpha();
    const CPtr<OrvexGDI::CLtBitmap> picture = rc.DetachLtBitmap();
    ASSERT_TRUE(picture);
    ASSERT_EQ(t.shape->GetHandleCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Pixel (0, 0) of the picture is the client point origin, so positions in the view are
        // shifted by it before a pixel is read.
        const QPoint at = t.HandleAt(i) - origin;
        ASSERT_TRUE(QRect(QPoint(0, 0), size).contains(at));
        // The top byte of an ARGB value is its alpha. Above 64 of 255 means clearly visible, not
        // just a faint edge.
        EXPECT_GT(picture->GetPixelARGB(at.x(), at.y()) >> 24, 64u) << "the handle shows";
    }
    const QPoint inside = t.Client(CPoint(190000, 250000)) - origin;
    EXPECT_EQ(picture->GetPixelARGB(inside.x(), inside.y()) >> 24, 0u) << "nothing is drawn over the shape itself";
}

} // namespace selecttool_test

namespace selecttool_test {

TEST(QuickShapeTool, TheBarOffersTheTypeOnAnEmptyPageAndTheSelectedShapesParameters)
{
    ToolView t;
    QToolBar host;
    CXTPToolBar bar(&host);
    // The tool fetches its bar through this source, so it is set before the tool is chosen and the
    // bar is first built.
    CBaseMt::SetContextBarSource([&bar] { return &bar; });
    auto* tool = dynamic_cast<CQShapeMt*>(t.Use("CQShapeMt"));
    ASSERT_NE(tool, nullptr);
    tool->SetShapeType(5);
    const auto shown = [&bar] {
        std::vector<int> ids;
        for (int i = 0; i < bar.GetControls()->GetCount(); ++i)
            ids.push_back(bar.GetControls()->GetAt(i)->GetID());
        return ids;
    };
    tool->RebuildContextBar();
    // The list is read from the real controls: the group separators are gone, and with no shape
    // selected there are no handle parameters.
    EXPECT_EQ(shown(), (std::vector<int>{1802, 187, 1199, 183, 184})) << "nothing selected: type and line";

    const QPoint from = t.Client(CPoint(144000, 144000));
    t.Drag(from, from + t.Pixels(144000, 144000));
    ASSERT_EQ(t.ObjectCount(), 1);
    // The view selects what was drawn (or clicked) while the tool stays current; the bar follows at once.
    t.view->SelectObject(t.doc.GetSpread(0)->GetCurrentLayer()->GetObjects().front(), 0, true);
    EXPECT_EQ(tool, t.Tool()) << "the tool stays current";
    // RebuildContextBar is not called again; the selection change alone must refresh the bar. The
    // star's four handles give the pairs 1794 and 1798 up to 1797 and 1801, and no lock button.
    EXPECT_EQ(shown(), (std::vector<int>{1802, 187, 1199, 183, 184, 1794, 1798, 1795, 1799, 1796, 1800, 1797, 1801}))
        << "the new star's four parameters";
    // The source refers to the local toolbar, which ends with this test, so it must not stay
    // installed for later ones.
    CBaseMt::SetContextBarSource(nullptr);
}

} // namespace selecttool_test

namespace selecttool_test {

TEST(QuickShapeTool, TheTypeComboChoosesTheNextShapeWhileNothingIsSelected)
{
    ToolView t;
    const auto typeComboEnabled = [&t] {
        CCmdUI ui;
        ui.m_nID = 187;
        // TRUE asks for the control to be disabled when nothing on the route handles the id, so an
        // unhandled command reads as false, as does one for which no state was requested.
        ui.DoUpdate(t.view.get(), TRUE);
        return ui.GetRequestedEnable().value_or(false);
    };
    EXPECT_FALSE(typeComboEnabled()) << "the select tool with nothing selected";
    t.Use("CQShapeMt");
    EXPECT_TRUE(typeComboEnabled()) << "the quick-shape tool: the kind of the next shape";
}

} // namespace selecttool_test

namespace selecttool_test {

TEST(QuickShapeTool, AShapeIsStartedOnARulerGuideRatherThanTheGuideMoved)
{
    PreferencesSnapshot saved;
    CPreferences::Instance()->SetShowGuides(true);
    CPreferences::Instance()->SetLockGuides(false);
    ToolView t;
    t.doc.GetSpread(0)->GetVGuides().Add(360000);
    const QPoint onGuide = t.Client(CPoint(360000, 432000));
    t.Use("CSelectMt");
    t.Mouse(QEvent::MouseMove, onGuide);
    // Proves that the guide can be grabbed at this very point. Without it, the create mode below
    // could simply mean that no guide was in reach.
    ASSERT_EQ(t.Tool()->GetHitMode(), HitMode::GuideVertical) << "the select tool picks the guide up";
    auto* tool = dynamic_cast<CQShapeMt*>(t.Use("CQShapeMt"));
    ASSERT_NE(tool, nullptr);
    // The hit mode is worked out as the mouse moves, so the newly chosen tool needs a move of its
    // own before it is asked.
    t.Mouse(QEvent::MouseMove, onGuide + QPoint(1, 0));
    EXPECT_EQ(tool->GetHitMode(), CQShapeMt::kHitCreate);
    t.Drag(onGuide, onGuide + t.Pixels(72000, 72000));
    EXPECT_EQ(t.ObjectCount(), 1);
    // The count alone would miss a guide that had been dragged along, so its position is checked
    // as well.
    EXPECT_EQ(t.doc.GetSpread(0)->GetVGuides().GetPositions().size(), 1u);
    EXPECT_EQ(t.doc.GetSpread(0)->GetVGuides().GetPositions().front(), 360000) << "the guide stays where it was";
}

} // namespace selecttool_test

namespace selecttool_test {

TEST(QuickShapeTool, SelectingACurveInTheHandleToolHandsOverToTheNodeToolThatFitsIt)
{
    ShapeView t("CQsNodeMt");
    ASSERT_EQ(t.Tool()->GetToolClassName(), QStringLiteral("CQsNodeMt"));
    const CPtr<CBaseDo> box = t.AddBox(CRect(432000, 144000, 576000, 288000), false);
    // Nothing calls Use here: selecting an object that the handle tool does not take must switch
    // the tool by itself.
    t.view->SelectObject(box, 0, true);
    ASSERT_NE(t.Tool(), nullptr);
    EXPECT_TRUE(t.Tool()->IsNodeTool());
    EXPECT_NE(t.Tool()->GetToolClassName(), QStringLiteral("CQsNodeMt"));
    t.view->SelectObject(CPtr<CBaseDo>(t.shape), 0, true);
    EXPECT_EQ(t.Tool()->GetToolClassName(), QStringLiteral("CQsNodeMt")) << "and back for a quick shape";
}

} // namespace selecttool_test
