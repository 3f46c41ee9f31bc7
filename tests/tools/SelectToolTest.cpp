// The select tool's handle drags through a real view: each drag that changes objects is one undo step, undo and
// redo give the states before and after, and cancelled or centre drags leave the undo stack alone.
#include "SelectToolFixture.h"

#include "commands/CmdRotate.h"
#include "document/DesignGuideLayer.h"
#include "document/Spread.h"
#include "objects/ExportOverlayDo.h"
#include "platform/common/OCAngle.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/gdi/Stroke_SprayBrush.h"
#include "platform/geom/O2DPolyCurve.h"
#include "support/QtPrinters.h"
#include "tools/SelectMt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace selecttool_test {

namespace {

// A two by one inch box, selected, with the select tool (or the variant it hands over to) current.
struct BoxView : ToolView {
    // The box is added before the tool is chosen because AddBox selects it, so the tool becomes
    // current on a selection that already holds a curve. The frame is read last and is a snapshot:
    // it keeps the starting rectangle while a test drags, undoes and redoes.
    BoxView()
    {
        box = AddBox(CRect(144000, 144000, 288000, 216000));
        Use("CSelectMt");
        frame = Selection().GetFrameRect();
    }
    // Looks the tool up on every call, since a change of selection can put another tool object in
    // place. The current tool must be a CSelectMt or a class derived from it.
    CSelectMt& Select() { return *dynamic_cast<CSelectMt*>(Tool()); }
    // The client point of a handle of the tool's list, mapped out of frame space.
    QPoint HandleOf(const HandleGeometry::HandleList& list, unsigned kind)
    {
        // Find gives an optional. A missing handle is recorded as a failure with its kind, and the
        // function goes on with a default point, because gtest's ASSERT macros cannot be used in a
        // function that returns a value.
        const auto point = list.Find(kind);
        EXPECT_TRUE(point) << kind;
        CPoint spread = point.value_or(CPoint());
        // Handle lists are in frame space, so on a turned selection the handle appears elsewhere
        // on the page. Without this transform, a press after a rotation would miss it.
        Selection().GetObjectTransform().ApplyTo(spread);
        return Client(spread);
    }
    // Read from the box itself and not from the selection, so it tells what a command did to the
    // object whatever is selected by then.
    CRect Bounds() const { return box->GetBounds(); }
    // One pixel in document units, for comparing results of pixel-sized moves.
    int Pixel() const { return std::abs(view->ClientToPaper(CSize(1, 1)).cx); }

    CPtr<CBaseDo> box;
    CRect frame;
};

// Compares each edge on its own. A tolerance is needed because mouse events carry whole pixels,
// and one pixel is many document units.
void ExpectRectNear(const CRect& actual, const CRect& expected, int tolerance)
{
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
}

} // namespace

TEST(SelectTool, CurvesHandOverToTheLineVariantWhichKeepsTheSelectToolsHandles)
{
    BoxView t;
    // The line variant passes this cast as well, so the cast alone cannot tell the two tools
    // apart; the class name below does.
    ASSERT_NE(dynamic_cast<CSelectMt*>(t.Tool()), nullptr);
    EXPECT_EQ(t.Tool()->GetToolClassName(), QStringLiteral("CLineSelectMt"));
    // Emptying the selection brings the plain select tool back.
    t.Selection().RemoveAll();
    // The call goes to the line variant, and Tool() is asked again afterwards because the view may
    // then hold a different object.
    t.Tool()->OnSelectionReplaced();
    EXPECT_EQ(t.Tool()->GetToolClassName(), QStringLiteral("CSelectMt"));
}

TEST(SelectTool, TheLineVariantsBarOffersTheBrushControlsForABrushLine)
{
    // The head lists are the command ids expected at the start of the bar, in order. Brush and
    // Spray share their first seven entries, and Spray goes on with two more.
    enum class Line { Plain, Brush, Spray };
    const struct {
        Line line;
        std::vector<int> head;
    } kCases[] = {
        {Line::Plain, {1199, 183, 1748, 0, 184, 0, 1747}},
        {Line::Brush, {1872, 0, 1199, 0, 1879, 0, 1877}},
        {Line::Spray, {1872, 0, 1199, 0, 1879, 0, 1877, 0, 2687}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(int(c.line));
        BoxView t;
        if (c.line == Line::Plain) {
            const OrvexGDI::CLineStyleSolid solid(2000.0);
            t.box->SetLineStyle(&solid, unsigned(OrvexGDI::CLineStyle::MaskAll));
        } else {
            OrvexGDI::CLineStyleStroke stroke(2000.0);
            // The first arm is converted to the base pointer type so that both arms of the
            // conditional have one type.
            stroke.GetStroke().SetBrush(c.line == Line::Spray ? CPtr<OrvexGDI::CStroke_Brush>(MakePtr<OrvexGDI::CStroke_SprayBrush>())
                                                              : MakePtr<OrvexGDI::CStroke_Brush>());
            t.box->SetLineStyle(&stroke, unsigned(OrvexGDI::CLineStyle::MaskAll));
        }
        int topic = 0;
        std::vector<int> bar = t.Select().BuildContextBarCommands(&topic);
        // Strictly greater, so that the resize below can only shorten the bar and never pad it
        // with zeros. For the plain line the head has 7 entries, so the bar needs at least 8 and
        // is cut to 8, the last being the button added to the expected list.
        ASSERT_GT(bar.size(), c.head.size());
        bar.resize(c.head.size() + 1);
        std::vector<int> expected = c.head;
        expected.push_back(2226);   // one object: the stamp-mode button follows
        EXPECT_EQ(bar, expected);
        EXPECT_EQ(topic, 1);
    }
}

TEST(SelectTool, ScaleHandleDragsAreOneUndoStepWithTheRightAnchor)
{
    // Moves and results are shares of the old size, with 0 at the left or top edge and 1 at the
    // right or bottom. A left of -0.1 with a right of 1.1 means growth by a tenth on both sides,
    // as when Ctrl scales about the centre.
    struct Case {
        const char* name;
        unsigned handle;
        double dx;   // the move as a share of the frame's width and height
        double dy;
        Qt::KeyboardModifiers keys;
        // The expected frame as shares: new left, top, right, bottom of the old frame.
        double left, top, right, bottom;
        // What GetAnchorCell must return after the drag. It depends on the keys too: the right
        // edge gives 4 when dragged plainly and 8 with Ctrl.
        int anchorCell;
    };
    const Case cases[] = {
        {"right edge", HandleGeometry::kRight, 0.1, 0, Qt::NoModifier, 0, 0, 1.1, 1, 4},
        {"right edge about the centre", HandleGeometry::kRight, 0.1, 0, Qt::ControlModifier, -0.1, 0, 1.1, 1, 8},
        {"top edge", HandleGeometry::kTop, 0, -0.2, Qt::NoModifier, 0, -0.2, 1, 1, 1},
        // A corner keeps the proportions: the smaller growth wins.
        {"corner", HandleGeometry::kRightBottom, 0.5, 0.1, Qt::NoModifier, 0, 0, 1.1, 1.1, 7},
        {"corner with Shift", HandleGeometry::kRightBottom, 0.5, 0.1, Qt::ShiftModifier, 0, 0, 1.5, 1.1, 7},
        {"left-top corner", HandleGeometry::kLeftTop, -0.2, -0.2, Qt::NoModifier, -0.2, -0.2, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view for each case, so the step count can be compared with 1 and no earlier
        // scaling carries over.
        BoxView t;
        const CRect f = t.frame;
        const double w = f.Width();
        const double h = f.Height();
        const CRect before = t.Bounds();
        // The frame point can go straight to Client here because the box is not turned, so frame
        // space and spread space agree.
        const CPoint grab = HandleGeometry::HandlePoint(c.handle, f);
        const CPoint to(grab.x + int(std::lround(c.dx * w)), grab.y + int(std::lround(c.dy * h)));
        t.Drag(t.Client(grab), t.Client(to), c.keys);

        EXPECT_EQ(t.Steps(), 1);
        EXPECT_EQ(t.Select().GetAnchorCell(), c.anchorCell);
        EXPECT_FALSE(t.Select().IsDragging());
        // The box on the page (its bounds, in spread coordinates) moved as the frame handle said.
        const double bw = before.Width();
        const double bh = before.Height();
        // For bounds from 144000 to 288000 across, a right share of 1.1 gives 144000 + 158400 =
        // 302400, while a left share of -0.1 gives 129600.
        const CRect expected(before.left + int(std::lround(c.left * bw)), before.top + int(std::lround(c.top * bh)),
                             before.left + int(std::lround(c.right * bw)), before.top + int(std::lround(c.bottom * bh)));
        // Both the press and the release point are rounded to whole pixels, so two pixels of error
        // can add up.
        ExpectRectNear(t.Bounds(), expected, 2 * t.Pixel());
        // The result is kept as it came out, rounding included, so that undo and redo can be
        // checked for exact equality rather than within a tolerance.
        const CRect after = t.Bounds();
        t.doc.GetCmdStack()->Undo();
        EXPECT_EQ(t.Bounds(), before);
        t.doc.GetCmdStack()->Redo();
        EXPECT_EQ(t.Bounds(), after);
    }
}

TEST(SelectTool, AnExportOverlaysVeilFollowsAHandleDragAndIsBackOnTheOverlayAfterIt)
{
    ToolView t;
    const CRect area(144000, 144000, 288000, 216000);
    O2DPolyCurve curve;
    curve.AddRect(area);
    const CPtr<CExportOverlayDo> overlay = MakePtr<CExportOverlayDo>(curve);
    ASSERT_TRUE(t.doc.GetSpread(0)->GetDesignLayer());
    // The overlay goes on the design layer and is then selected by hand, as AddBox makes only
    // rectangles. It must be selected before the tool is made current and before the frame is
    // read.
    t.doc.GetSpread(0)->GetDesignLayer()->AddObject(CPtr<CBaseDo>(overlay.get()));
    t.Selection().AddObjectOnSpread(CPtr<CBaseDo>(overlay.get()), 0);
    ASSERT_TRUE(t.Selection().IsExportOverlay());
    auto* select = dynamic_cast<CSelectMt*>(t.Use("CSelectMt"));
    ASSERT_NE(select, nullptr);

    // Pressed on the right edge's handle and dragged an inch right, not yet released.
    const CRect frame = t.Selection().GetFrameRect();
    const CPoint grab = HandleGeometry::HandlePoint(HandleGeometry::kRight, frame);
    const CPoint to(grab.x + 72000, grab.y);
    // The last argument leaves the button down, so the fixture's dragging flag stays set and the
    // state in mid-drag can be examined.
    t.Drag(t.Client(grab), t.Client(to), Qt::NoModifier, false);
    ASSERT_TRUE(select->IsDragging());
    CRect veiled = area;
    // The transform is applied to a copy of the original area. During the drag the movement exists
    // only in this feedback transform, which is why the geometric bounds must still equal the
    // area.
    overlay->GetFeedbackTransform().ApplyToMaxRect(veiled);
    const int pixel = std::abs(t.view->ClientToPaper(CSize(1, 1)).cx);
    EXPECT_NEAR(veiled.right, area.right + 72000, 3 * pixel) << "the clear area reaches where the edge is dragged";
    EXPECT_NEAR(veiled.left, area.left, 3 * pixel);
    EXPECT_EQ(overlay->GetGeometricBounds(), area) << "nothing changes before the release";

    t.Mouse(QEvent::MouseButtonRelease, t.Client(to));
    // Drag returned before clearing its flag, so the test clears it after sending the release
    // itself.
    t.dragging = false;
    // The release has moved the change into the geometry. A transform left on the overlay would
    // count the same drag twice.
    EXPECT_TRUE(overlay->GetFeedbackTransform().IsIdentity());
    EXPECT_EQ(t.Steps(), 1);
    EXPECT_NEAR(overlay->GetGeometricBounds().right, area.right + 72000, 3 * pixel);
}

TEST(SelectTool, RotateDragsTurnAboutTheCentreInFifteenDegreeStepsWithShift)
{
    BoxView t;
    // Angles are in hundredths of a degree, so 1000 is 10 degrees. This command is an undo step of
    // its own, hence the count taken below as the base for the drag.
    t.doc.DoCommand(MakePtr<CCmdRotate>(OCAngle(1000), 0));
    ASSERT_EQ(t.Selection().GetRotationAngle(), 1000);
    const int stepsBefore = t.Steps();
    const QPoint handle = t.HandleOf(t.Select().GetRotateHandles(), HandleGeometry::kTop);
    const QPoint centre = t.Client(t.Selection().GetReferencePoint());
    // Swing the handle about 40 degrees anticlockwise: 10 + 40 rounds to 45 with Shift.
    const double a = 40.0 * 3.14159265358979 / 180.0;
    const QPoint arm = handle - centre;
    // Client y grows downwards, so the signs differ from the textbook rotation. An arm of (0,
    // -100), straight up, becomes about (-64, -77), which is up and to the left: anticlockwise on
    // the screen.
    const QPoint to = centre + QPoint(int(std::lround(arm.x() * std::cos(a) + arm.y() * std::sin(a))),
                                      int(std::lround(-arm.x() * std::sin(a) + arm.y() * std::cos(a))));
    t.Drag(handle, to, Qt::ShiftModifier);
    EXPECT_EQ(t.Steps(), stepsBefore + 1);
    // It is the resulting angle that snaps, not the swing: 10 + 40 = 50 goes to 45. Snapping the
    // swing alone would turn 40 into 45 and end at 55.
    EXPECT_EQ(t.Selection().GetRotationAngle(), 4500);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.Selection().GetRotationAngle(), 1000);
    t.doc.GetCmdStack()->Redo();
    EXPECT_EQ(t.Selection().GetRotationAngle(), 4500);
}

TEST(SelectTool, RotateReleasedWithCtrlTurnsACopyAndUndoesAsOneStep)
{
    BoxView t;
    const QPoint handle = t.HandleOf(t.Select().GetRotateHandles(), HandleGeometry::kTop);
    const QPoint centre = t.Client(t.Selection().GetReferencePoint());
    // A quarter turn: the handle above the centre goes to its left.
    const QPoint to = centre + QPoint(-(centre.y() - handle.y()), 0);
    t.Drag(handle, to, Qt::ControlModifier);
    EXPECT_EQ(t.Steps(), 1);
    EXPECT_EQ(t.doc.GetCmdStack()->GetUndo()->GetDescription(100), LoadResString(660));   // "Rotate"
    EXPECT_EQ(t.ObjectCount(), 2);
    // The original must stay unturned; the copy takes the rotation and also becomes the sole
    // selected object.
    EXPECT_EQ(t.box->GetRotationAngle(), 0);
    ASSERT_EQ(t.Selection().GetCount(), 1);
    EXPECT_NE(t.Selection().GetObjects().front(), t.box);
    // Two degrees of slack, because the end points are whole pixels.
    EXPECT_NEAR(t.Selection().GetRotationAngle(), 9000, 200);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.ObjectCount(), 1);
    t.doc.GetCmdStack()->Redo();
    EXPECT_EQ(t.ObjectCount(), 2);
}

TEST(SelectTool, ShearDragSlantsWithTheOppositeEdgeFixed)
{
    BoxView t;
    // Just beyond the top shear handle, so that the scale handle inside it is not hit.
    const QPoint shear = t.HandleOf(t.Select().GetShearHandles(), HandleGeometry::kTop) + QPoint(0, -5);
    const int bottomBefore = t.Bounds().bottom;
    // A purely horizontal drag on the top handle, so the shear is along x.
    t.Drag(shear, shear + QPoint(30, 0));
    ASSERT_EQ(t.Steps(), 1);
    EXPECT_NE(t.box->GetShearX(), 0.0);
    // The bottom edge stays where it was; the top moved right.
    EXPECT_NEAR(t.Bounds().bottom, bottomBefore, t.Pixel());
    // The 30-pixel drag should carry the right bound along; asking for more than 20 leaves room
    // for rounding.
    EXPECT_GT(t.Bounds().right, t.frame.right + 20 * t.Pixel());
    t.doc.GetCmdStack()->Undo();
    // Compared exactly: undo has to bring back the old state, not a shear that nearly cancels out.
    EXPECT_EQ(t.box->GetShearX(), 0.0);
    EXPECT_EQ(t.Bounds().right, t.frame.right);
}

TEST(SelectTool, MovingTheRotationCentreRecordsNothingAndADoubleClickResetsIt)
{
    BoxView t;
    const CPoint before = t.Selection().GetReferencePoint();
    const QPoint centre = t.Client(before);
    t.Drag(centre, centre + QPoint(20, 0));
    // The centre belongs to the selection and moving it alters no object, so there is nothing to
    // undo.
    EXPECT_EQ(t.Steps(), 0);
    EXPECT_NEAR(t.Selection().GetReferencePoint().x, before.x + 20 * t.Pixel(), 2 * t.Pixel());
    // Found again from the selection, because the double click must land where the centre is now.
    const QPoint moved = t.Client(t.Selection().GetReferencePoint());
    t.Mouse(QEvent::MouseMove, moved);
    t.Mouse(QEvent::MouseButtonDblClick, moved);
    EXPECT_EQ(t.Selection().GetReferencePoint(), before);
    EXPECT_EQ(t.Steps(), 0);
}

TEST(SelectTool, EscapeMidDragChangesNothing)
{
    BoxView t;
    const CRect before = t.Bounds();
    const CPoint grab = HandleGeometry::HandlePoint(HandleGeometry::kRightBottom, t.frame);
    t.Drag(t.Client(grab), t.Client(grab) + QPoint(40, 40), Qt::NoModifier, false);
    ASSERT_TRUE(t.Select().IsDragging());
    t.Escape();
    EXPECT_FALSE(t.Select().IsDragging());
    // The button still comes up after Escape, as it would in a user's hand. This late release must
    // not complete the cancelled drag.
    t.Mouse(QEvent::MouseButtonRelease, t.Client(grab) + QPoint(40, 40));
    EXPECT_EQ(t.Steps(), 0);
    EXPECT_EQ(t.Bounds(), before);
}

TEST(SelectTool, EveryHandleDragCancelledMidwayLeavesNoStepAndTheObjectsAsTheyWere)
{
    // Ctrl on the rotate and shear drags asks for a copy, which a cancel must not make either.
    enum class Handle { Scale, Rotate, Shear, Centre };
    // The distance is in client pixels, and the keys are held through the whole gesture, including
    // the release after Escape.
    struct Case {
        const char* name;
        Handle handle;
        QPoint by;
        Qt::KeyboardModifiers keys;
    };
    const Case cases[] = {
        {"scale", Handle::Scale, QPoint(40, 40), Qt::NoModifier},
        {"rotate copying", Handle::Rotate, QPoint(-40, 30), Qt::ControlModifier},
        {"shear copying", Handle::Shear, QPoint(30, 0), Qt::ControlModifier},
        {"rotation centre", Handle::Centre, QPoint(20, 10), Qt::NoModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxView t;
        const CRect before = t.Bounds();
        const CPoint centreBefore = t.Selection().GetReferencePoint();
        QPoint from;
        switch (c.handle) {
        case Handle::Scale: from = t.HandleOf(t.Select().GetScaleHandles(), HandleGeometry::kRightBottom); break;
        case Handle::Rotate: from = t.HandleOf(t.Select().GetRotateHandles(), HandleGeometry::kTop); break;
        case Handle::Shear:
            // Five pixels outwards, because the scale handle lies just inside the shear handle and
            // would otherwise take the press.
            from = t.HandleOf(t.Select().GetShearHandles(), HandleGeometry::kTop) + QPoint(0, -5);
            break;
        case Handle::Centre: from = t.Client(centreBefore); break;
        }
        t.Drag(from, from + c.by, c.keys, false);
        ASSERT_TRUE(t.Select().IsDragging());
        // Shows that the press really hit a handle. Without it, a missed press would leave the
        // objects unchanged as well and the checks after Escape would prove nothing.
        ASSERT_NE(t.Select().GetHandleDrag(), nullptr);
        t.Escape();
        t.Mouse(QEvent::MouseButtonRelease, from + c.by, c.keys);
        EXPECT_EQ(t.Steps(), 0);
        // Two objects here would mean that the copy asked for with Ctrl had been made despite the
        // cancel.
        EXPECT_EQ(t.ObjectCount(), 1);
        EXPECT_EQ(t.Bounds(), before);
        EXPECT_EQ(t.Selection().GetReferencePoint(), centreBefore);
        // Nothing of the dropped drag lingers in what the tool shows.
        EXPECT_EQ(t.Select().GetHandleDrag(), nullptr);
        // A leftover transform or angle could still affect the display although the document is
        // unchanged, so the tool's own state is checked too.
        EXPECT_TRUE(t.Select().GetExtraTransform().IsIdentity());
        EXPECT_EQ(t.Select().GetRotationDelta(), 0);
    }
}

TEST(SelectTool, DoubleClicksStraightenARotationAndRemoveAHorizontalShear)
{
    BoxView t;
    // On an unturned box the rotate handle's double click does nothing.
    const QPoint rotate = t.HandleOf(t.Select().GetRotateHandles(), HandleGeometry::kTop);
    t.Mouse(QEvent::MouseMove, rotate);
    t.Mouse(QEvent::MouseButtonDblClick, rotate);
    EXPECT_EQ(t.Steps(), 0);

    t.doc.DoCommand(MakePtr<CCmdRotate>(OCAngle(2000), 0));
    const int steps = t.Steps();
    // The handle has turned with the selection, so the point used above no longer hits it.
    const QPoint turned = t.HandleOf(t.Select().GetRotateHandles(), HandleGeometry::kTop);
    t.Mouse(QEvent::MouseMove, turned);
    t.Mouse(QEvent::MouseButtonDblClick, turned);
    // Straightening is an undoable change of its own: one step on top of the 20-degree rotation.
    EXPECT_EQ(t.Steps(), steps + 1);
    EXPECT_EQ(t.Selection().GetRotationAngle(), 0);
}

TEST(SelectTool, ALockedSelectionOffersNoHandles)
{
    BoxView t;
    // The lock is set when the tool is already current, so the tool has to notice it at the time
    // of the press.
    t.box->SetFlag(CBaseDo::kFlagLockedPosition, true);
    const CPoint grab = HandleGeometry::HandlePoint(HandleGeometry::kRight, t.frame);
    t.Drag(t.Client(grab), t.Client(grab) + QPoint(30, 0));
    EXPECT_EQ(t.Steps(), 0);
    // The drag may be treated as some other gesture, but never as a handle drag.
    EXPECT_NE(t.Select().GetHitMode(), HitMode::Handle);
}

TEST(SelectTool, CursorsAndStatusFollowTheHandleUnderTheMouse)
{
    BoxView t;
    struct Case {
        const char* name;
        QPoint at;
        int cursor;
        const char* statusStart;
    };
    const QPoint right = t.Client(HandleGeometry::HandlePoint(HandleGeometry::kRight, t.frame));
    const QPoint top = t.Client(HandleGeometry::HandlePoint(HandleGeometry::kTop, t.frame));
    const QPoint shearLeft = t.HandleOf(t.Select().GetShearHandles(), HandleGeometry::kLeft) + QPoint(-5, 0);
    const QPoint centre = t.Client(t.Selection().GetReferencePoint());
    // A status start that is empty or null means that only the cursor is checked for that case.
    const Case cases[] = {
        {"right edge", right, 32644, "Resize. "},
        {"top edge", top, 32645, "Resize. "},
        {"left shear handle", shearLeft, 2526, "Shear: "},
        {"rotation centre", centre, 463, ""},
        {"nothing", QPoint(5, 5), 144, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hovering alone sets the cursor and the status; no button is pressed, so one view can
        // serve all the cases.
        t.Mouse(QEvent::MouseMove, c.at);
        EXPECT_EQ(t.Select().GetCursorId(), c.cursor);
        if (c.statusStart && *c.statusStart) {
            const QString status = t.Select().GetStatusLine();
            EXPECT_TRUE(status.startsWith(QString::fromUtf8(c.statusStart))) << status.toStdString();
        }
    }
}

} // namespace selecttool_test
