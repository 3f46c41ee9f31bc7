// The cookie cutter on an offscreen view: the square cutter it places on the selection, a click that keeps the
// cutter, drags that draw, move and turn it (Shift in 15-degree steps, negative turns too), its frame's handles
// (scale, turn, slant, rotation centre), its parameter handles and their cursors, reference pictures of the
// cutter at rest and turning, and Cut and Inverse Cut through the view's routing: both one undo step, Inverse
// Cut keeping only what lies inside the cutter.
#include "SelectToolFixture.h"

#include "commandtargets/KnifeShapeToolCt.h"
#include "document/Preferences.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DLtScale.h"
#include "support/GoldenPicture.h"
#include "support/InchUnits.h"
#include "support/PreferencesSnapshot.h"
#include "tools/HandleGeometry.h"
#include "document/Layer.h"
#include "platform/common/OCCmd.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "objects/PolyCurveDo.h"
#include "objects/QShapeDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/KeyState.h"
#include "tools/FreehandKnifeToolMt.h"
#include "tools/KnifeShapeToolMt.h"
#include "support/VerifyRecorder.h"
#include "view/SnappingManager.h"

#include <gtest/gtest.h>

namespace selecttool_test {

namespace {

struct CutterView : ToolView {
    CutterView() { view->GetSnappingManager()->SetOn(false); }
    ~CutterView() { KeyState::Reset(); }

    CPtr<CBaseDo> AddFilled(const CRect& rect, bool select)
    {
        O2DPolyCurve curves;
        curves.AddRect(rect);
        CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(curves);
        const OrvexGDI::CFillSolid brush(RGB(0, 120, 200), QString());
        shape->SetBrushFill(&brush, false, false);
        CPtr<CBaseDo> object(shape.get());
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(object);
        if (select)
            doc.GetSelection()->AddObjectOnSpread(object, 0);
        return object;
    }
    CKnifeShapeToolMt* Cutter() { return dynamic_cast<CKnifeShapeToolMt*>(Use("CKnifeShapeToolMt")); }
    // A handle of the cutter's own frame, in client pixels, moved outwards from the frame's centre by a few
    // pixels when asked.
    QPoint HandlePoint(const CKnifeShapeToolMt& tool, const HandleGeometry::HandleList& list, unsigned kind,
                       int outwards = 0) const
    {
        CPoint own = list.Find(kind).value_or(CPoint());
        const CPtr<CQShapeDo> cutter = tool.GetCutter();
        const CPoint centre = cutter->GetFrameRect(false).CenterPoint();
        cutter->GetLocalTransform().ApplyTo(own);
        CPoint middle = centre;
        cutter->GetLocalTransform().ApplyTo(middle);
        const QPoint at = Client(own);
        const QPoint from = Client(middle);
        const auto sign = [](int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
        return at + QPoint(sign(at.x() - from.x()), sign(at.y() - from.y())) * outwards;
    }
    CRect CutterBounds(const CKnifeShapeToolMt& tool) const { return tool.GetCutterOutline().GetBBox(); }
    void Command(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    QString LastStep() const
    {
        const OCCmd* last = doc.GetCmdStack()->GetUndo(0);
        return last ? last->GetDescription(100) : QString();
    }
};

// A 2 by 1 inch cutter on an empty page.
const CRect kCutterRect(144000, 144000, 288000, 216000);

} // namespace

TEST(KnifeShapeTool, PlacesASquareCutterCentredOnTheSelection)
{
    CutterView v;
    v.AddFilled(CRect(72000, 72000, 144000, 144000), true);
    v.AddFilled(CRect(216000, 108000, 288000, 180000), true);
    CKnifeShapeToolMt* cutter = v.Cutter();
    ASSERT_NE(cutter, nullptr);
    ASSERT_NE(cutter->GetCutter(), nullptr);
    // The selection spans 216000 by 108000: a square of 108000 centred in it.
    const CRect bounds = cutter->GetCutterOutline().GetBBox();
    EXPECT_NEAR(bounds.Width(), 108000, 2);
    EXPECT_NEAR(bounds.Height(), 108000, 2);
    EXPECT_NEAR(bounds.left, 126000, 2);
    EXPECT_NEAR(bounds.top, 72000, 2);
}

TEST(KnifeShapeTool, AClickKeepsTheCutterAndADragDrawsANewOne)
{
    CutterView v;
    v.AddFilled(CRect(72000, 72000, 144000, 144000), true);
    CKnifeShapeToolMt* cutter = v.Cutter();
    ASSERT_NE(cutter, nullptr);
    const CRect placed = cutter->GetCutterOutline().GetBBox();
    const QPoint away = v.Client(CPoint(500000, 400000));
    v.Drag(away, away);
    EXPECT_EQ(cutter->GetCutterOutline().GetBBox(), placed);
    v.Drag(v.Client(CPoint(360000, 288000)), v.Client(CPoint(504000, 432000)));
    const CRect drawn = cutter->GetCutterOutline().GetBBox();
    EXPECT_NEAR(drawn.left, 360000, 1500);
    EXPECT_NEAR(drawn.right, 504000, 1500);
    // No change of the cutter is an undo step.
    EXPECT_EQ(v.Steps(), 0);
}

TEST(KnifeShapeTool, ADragInsideMovesTheCutter)
{
    CutterView v;
    v.AddFilled(CRect(72000, 72000, 144000, 144000), true);
    CKnifeShapeToolMt* cutter = v.Cutter();
    const CRect before = cutter->GetCutterOutline().GetBBox();
    // Inside, clear of the rotation centre in the middle.
    v.Drag(v.Client(CPoint(90000, 120000)), v.Client(CPoint(162000, 120000)));
    const CRect after = cutter->GetCutterOutline().GetBBox();
    EXPECT_NEAR(after.left - before.left, 72000, 1500);
    EXPECT_NEAR(after.top, before.top, 1500);
}

// Shift snaps the total turn to the nearest 15 degrees, below zero as above it.
TEST(KnifeShapeTool, RotationSnapsToTheNearestFifteenDegrees)
{
    struct Case {
        int drag;
        int start;
        int total;
    };
    const Case kCases[] = {{800, 0, 1500},     {700, 0, 0},         {-700, 0, 0},       {-800, 0, -1500},
                           {-2300, 0, -3000},  {-2200, 0, -1500},   {1000, -3000, -1500}, {4400, 100, 4500},
                           {-17900, -100, -18000}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.drag << " from " << c.start);
        EXPECT_EQ(CKnifeShapeToolMt::SnapRotation(c.drag, c.start) + c.start, c.total);
    }
}

TEST(KnifeShapeTool, CutKeepsBothSidesAndInverseCutOnlyTheInside)
{
    struct Case {
        const char* name;
        UINT command;
        int objects;
    };
    // The square cutter spans the rectangle's height: Cut leaves the square and both ends.
    const Case kCases[] = {{"Cut", CKnifeShapeToolCt::kCut, 3}, {"Inverse Cut", CKnifeShapeToolCt::kInverseCut, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CutterView v;
        const CPtr<CBaseDo> wide = v.AddFilled(CRect(72000, 72000, 360000, 216000), true);
        CKnifeShapeToolMt* cutter = v.Cutter();
        ASSERT_NE(cutter, nullptr);
        const CRect square = cutter->GetCutterOutline().GetBBox();
        const int steps = v.Steps();
        v.Command(c.command);
        EXPECT_EQ(v.Steps(), steps + 1);
        EXPECT_EQ(v.LastStep(), QStringLiteral("Vector Scissors"));
        EXPECT_EQ(v.ObjectCount(), c.objects);
        EXPECT_NE(dynamic_cast<CFreehandKnifeToolMt*>(v.Tool()), nullptr);
        if (c.objects == 1) {
            const CRect left = v.doc.GetSpread(0)->GetCurrentLayer()->GetObjects().front()->GetBounds();
            EXPECT_NEAR(left.Width(), square.Width(), 1500);
        }
        ASSERT_TRUE(v.doc.GetCmdStack()->Undo());
        EXPECT_EQ(v.ObjectCount(), 1);
    }
}

TEST(KnifeShapeTool, CutWithNothingSelectedChangesNothing)
{
    CutterView v;
    v.AddFilled(CRect(72000, 72000, 144000, 144000), true);
    CKnifeShapeToolMt* cutter = v.Cutter();
    ASSERT_NE(cutter, nullptr);
    v.doc.GetSelection()->RemoveAll();
    const int steps = v.Steps();
    VerifyRecorder verify;
    v.Command(CKnifeShapeToolCt::kCut);
    EXPECT_EQ(verify.Count(), 1);
    EXPECT_EQ(v.Steps(), steps);
    EXPECT_EQ(v.ObjectCount(), 1);
}

// The frame's handles scale the cutter: the dragged sides follow the pointer, the others stay (with Ctrl the
// opposite sides move as far the other way). No change of the cutter is an undo step.
TEST(KnifeShapeTool, FrameHandlesScaleTheCutter)
{
    struct Case {
        const char* name;
        unsigned handle;
        CSize moved;
        Qt::KeyboardModifiers keys;
        CRect expected;
    };
    const Case kCases[] = {
        {"right middle", HandleGeometry::kRight, CSize(36000, 0), Qt::NoModifier, CRect(144000, 144000, 324000, 216000)},
        {"top middle", HandleGeometry::kTop, CSize(0, -36000), Qt::NoModifier, CRect(144000, 108000, 288000, 216000)},
        {"left bottom", HandleGeometry::kLeftBottom, CSize(-36000, 36000), Qt::NoModifier,
         CRect(108000, 144000, 288000, 252000)},
        {"right bottom from the centre", HandleGeometry::kRightBottom, CSize(36000, 36000), Qt::ControlModifier,
         CRect(108000, 108000, 324000, 252000)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CutterView v;
        CKnifeShapeToolMt* cutter = v.Cutter();
        ASSERT_NE(cutter, nullptr);
        cutter->PlaceCutter(kCutterRect);
        const QPoint grab = v.HandlePoint(*cutter, cutter->GetCutterScaleHandles(), c.handle);
        v.Mouse(QEvent::MouseMove, grab);
        EXPECT_EQ(cutter->GetCutterDragKind(), DragKind::Scale);
        EXPECT_EQ(cutter->GetCutterHandleKind(), c.handle);
        v.Drag(grab, grab + v.Pixels(c.moved.cx, c.moved.cy), c.keys);
        const CRect after = v.CutterBounds(*cutter);
        EXPECT_NEAR(after.left, c.expected.left, 1500);
        EXPECT_NEAR(after.top, c.expected.top, 1500);
        EXPECT_NEAR(after.right, c.expected.right, 1500);
        EXPECT_NEAR(after.bottom, c.expected.bottom, 1500);
        EXPECT_EQ(v.Steps(), 0);
    }
}

// Just outside a corner the pointer turns the cutter; just outside an edge's middle it slants it; on the
// rotation centre it moves the centre.
TEST(KnifeShapeTool, EachHandleOffersItsOwnDrag)
{
    CutterView v;
    CKnifeShapeToolMt* cutter = v.Cutter();
    ASSERT_NE(cutter, nullptr);
    cutter->PlaceCutter(kCutterRect);
    struct Case {
        const char* name;
        QPoint at;
        DragKind drag;
        unsigned handle;
    };
    const Case kCases[] = {
        {"corner", v.HandlePoint(*cutter, cutter->GetCutterScaleHandles(), HandleGeometry::kRightTop), DragKind::Scale,
         HandleGeometry::kRightTop},
        {"outside the corner", v.HandlePoint(*cutter, cutter->GetCutterRotateHandles(), HandleGeometry::kRightTop, 3),
         DragKind::Rotate, HandleGeometry::kRightTop},
        {"outside the right middle", v.HandlePoint(*cutter, cutter->GetCutterShearHandles(), HandleGeometry::kRight, 4),
         DragKind::Shear, HandleGeometry::kRight},
        {"rotation centre", v.Client(kCutterRect.CenterPoint()), DragKind::MoveCentre, HandleGeometry::kRotationCentre},
        {"inside", v.Client(CPoint(180000, 170000)), DragKind::None, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        v.Mouse(QEvent::MouseMove, c.at);
        EXPECT_EQ(cutter->GetCutterDragKind(), c.drag);
        EXPECT_EQ(cutter->GetCutterHandleKind(), c.handle);
    }
    EXPECT_EQ(cutter->GetHitMode(), int(CKnifeShapeToolMt::kHitInside));
}

// Dragging the right middle's slant handle down slants the cutter along y about its left edge.
TEST(KnifeShapeTool, TheSlantHandleShearsTheCutter)
{
    CutterView v;
    CKnifeShapeToolMt* cutter = v.Cutter();
    ASSERT_NE(cutter, nullptr);
    cutter->PlaceCutter(kCutterRect);
    const QPoint grab = v.HandlePoint(*cutter, cutter->GetCutterShearHandles(), HandleGeometry::kRight, 4);
    v.Mouse(QEvent::MouseMove, grab);
    ASSERT_EQ(cutter->GetCutterDragKind(), DragKind::Shear);
    v.Drag(grab, grab + v.Pixels(0, 36000));
    const CRect after = v.CutterBounds(*cutter);
    EXPECT_NEAR(after.left, kCutterRect.left, 1500);
    EXPECT_NEAR(after.right, kCutterRect.right, 1500);
    EXPECT_NEAR(after.top, kCutterRect.top, 1500);
    EXPECT_NEAR(after.bottom, kCutterRect.bottom + 36000, 2500);
    EXPECT_EQ(v.Steps(), 0);
}

// The rotation centre, once moved to the right edge, is what the cutter turns about: half a turn with Shift puts
// the cutter to the right of where it stood.
TEST(KnifeShapeTool, TheCutterTurnsAboutItsMovedRotationCentre)
{
    CutterView v;
    CKnifeShapeToolMt* cutter = v.Cutter();
    ASSERT_NE(cutter, nullptr);
    cutter->PlaceCutter(kCutterRect);
    const CPoint edge(kCutterRect.right, kCutterRect.CenterPoint().y);
    const QPoint centre = v.Client(kCutterRect.CenterPoint());
    v.Mouse(QEvent::MouseMove, centre);
    ASSERT_EQ(cutter->GetCutterDragKind(), DragKind::MoveCentre);
    v.Drag(centre, v.Client(edge));
    const CPoint moved = cutter->GetCutter()->PeekRotationCenter();
    EXPECT_NEAR(moved.x, edge.x, 1500);
    EXPECT_NEAR(moved.y, edge.y, 1500);

    const QPoint grab = v.HandlePoint(*cutter, cutter->GetCutterRotateHandles(), HandleGeometry::kRightBottom, 3);
    v.Mouse(QEvent::MouseMove, grab);
    ASSERT_EQ(cutter->GetCutterDragKind(), DragKind::Rotate);
    const QPoint pivot = v.Client(moved);
    v.Drag(grab, pivot * 2 - grab, Qt::ShiftModifier);
    EXPECT_EQ(std::abs(cutter->GetCutterAngle()), 18000);
    const CRect after = v.CutterBounds(*cutter);
    EXPECT_NEAR(after.left, kCutterRect.right, 1500);
    EXPECT_NEAR(after.right, kCutterRect.right + kCutterRect.Width(), 1500);
    EXPECT_NEAR(after.top, kCutterRect.top, 1500);
    EXPECT_EQ(v.Steps(), 0);
}

// A parameter handle of the cutter's quick shape moves along its track and changes the cutter, not the document.
TEST(KnifeShapeTool, AParameterHandleChangesTheCutterOnly)
{
    CutterView v;
    CKnifeShapeToolMt* cutter = v.Cutter();
    ASSERT_NE(cutter, nullptr);
    cutter->SetShapeType(5);   // the star, which has handles
    cutter->PlaceCutter(kCutterRect);
    const CPtr<CQShapeDo> before = cutter->GetCutter();
    ASSERT_GT(before->GetHandleCount(), 0);
    const CQShapeMt::Track track = cutter->GetHandleTrack(*before, 0);
    const CRect trackRect(track.start.x, track.start.y, track.end.x, track.end.y);
    CPoint handle = before->GetHandlePoint(0, trackRect);
    CPoint start = track.start;
    CPoint end = track.end;
    for (CPoint* p : {&handle, &start, &end})
        before->GetLocalTransform().ApplyTo(*p);
    const auto far = [&handle](const CPoint& a, const CPoint& b) {
        return std::hypot(double(a.x) - handle.x, double(a.y) - handle.y) >
                       std::hypot(double(b.x) - handle.x, double(b.y) - handle.y)
                   ? a
                   : b;
    };
    const QPoint grab = v.Client(handle);
    v.Mouse(QEvent::MouseMove, grab);
    EXPECT_EQ(cutter->GetHitMode(), int(CQShapeMt::kHitShapeHandle));
    const int value = before->GetHandleValue(0);
    v.Drag(grab, v.Client(far(start, end)));
    EXPECT_NE(cutter->GetCutter()->GetHandleValue(0), value);
    // The cutter that was drawn from is left as it was.
    EXPECT_EQ(before->GetHandleValue(0), value);
    EXPECT_EQ(v.Steps(), 0);
}

// A handle's cursor points the way the handle faces on screen: a mirrored cutter swaps the diagonal arrows and
// a quarter turn swaps the upright and level ones.
TEST(KnifeShapeTool, HandleCursorsFollowTheCutterOnScreen)
{
    const int table[8] = {10, 11, 12, 13, 14, 15, 16, 17};   // facing up, then anticlockwise by eighths
    struct Case {
        const char* name;
        int base;
        O2DLtGeneral place;
        int cursor;
    };
    const Case kCases[] = {
        {"top, plain", 0, O2DLtGeneral(), 10},
        {"left top, plain", 4500, O2DLtGeneral(), 11},
        {"right, plain", 27000, O2DLtGeneral(), 16},
        {"right top, plain", 31500, O2DLtGeneral(), 17},
        {"left top, mirrored", 4500, O2DLtGeneral(O2DLtScale(-1.0, 1.0)), 17},
        {"left top, flipped", 4500, O2DLtGeneral(O2DLtScale(1.0, -1.0)), 13},
        {"top, a quarter turn", 0, O2DLtGeneral(0.0, 1.0, 0.0, -1.0, 0.0, 0.0), 12},
        {"top, scaled only", 0, O2DLtGeneral(O2DLtScale(3.0, 0.5)), 10},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CKnifeShapeToolMt::PickHandleCursor(table, 8, c.base, c.place), c.cursor);
    }
}

namespace {

// The pictures are drawn with the default preferences and inch units whatever ran before.
class KnifeShapeOverlay : public InchUnitsFixture {
protected:
    void SetUp() override
    {
        InchUnitsFixture::SetUp();
        CPreferences::Instance()->LoadConfiguration(CPreferences::Instance()->GetDefaultKey());
        CPreferences::Instance()->SetDisplayToolReadout(true);
    }
    PreferencesSnapshot saved;
};

CPtr<OrvexGDI::CLtBitmap> CutterPicture(CutterView& v, CKnifeShapeToolMt& tool)
{
    const QPoint origin = v.Client(kCutterRect.TopLeft()) - QPoint(60, 60);
    const QSize size(300, 220);
    OrvexGDI::CAlphaBitmapRC rc;
    const CRect client(origin.x(), origin.y(), origin.x() + size.width(), origin.y() + size.height());
    EXPECT_TRUE(rc.Create(CSize(size.width(), size.height()), 32, v.view->ClientToPaper(client)));
    tool.RenderHandlesAndButtons(&rc);
    rc.SetBitmapAlpha();
    return rc.DetachLtBitmap();
}

} // namespace

// The cutter at rest: its outline and frame, the frame's handles, the rotation centre and the Cut button.
TEST_F(KnifeShapeOverlay, TheCutterAtRestShowsItsHandles)
{
    CutterView v;
    CKnifeShapeToolMt* cutter = v.Cutter();
    ASSERT_NE(cutter, nullptr);
    cutter->PlaceCutter(kCutterRect);
    v.Mouse(QEvent::MouseMove, v.Client(CPoint(600000, 500000)));
    ExpectMatchesGolden(*CutterPicture(v, *cutter), QStringLiteral("golden/tools/knife-shape-rest.png"), 8);
}

// Turning the cutter by 45 degrees with Shift: the turned outline and frame, the centre, the arc and the angle.
TEST_F(KnifeShapeOverlay, TurningTheCutterShowsTheAngle)
{
    CutterView v;
    CKnifeShapeToolMt* cutter = v.Cutter();
    ASSERT_NE(cutter, nullptr);
    cutter->PlaceCutter(kCutterRect);
    const QPoint grab = v.HandlePoint(*cutter, cutter->GetCutterRotateHandles(), HandleGeometry::kRightBottom, 3);
    v.Mouse(QEvent::MouseMove, grab);
    ASSERT_EQ(cutter->GetCutterDragKind(), DragKind::Rotate);
    // A quarter turn's half about the centre, held before the release.
    const QPoint centre = v.Client(kCutterRect.CenterPoint());
    const QPoint arm = grab - centre;
    const QPoint turned = centre + QPoint(int(std::lround((arm.x() + arm.y()) / std::sqrt(2.0))),
                                          int(std::lround((arm.y() - arm.x()) / std::sqrt(2.0))));
    KeyState::SetDown(VK_SHIFT, true);
    v.Drag(grab, turned, Qt::ShiftModifier, false);
    ASSERT_TRUE(cutter->IsDragging());
    EXPECT_EQ(std::abs(cutter->GetLiveRotation()), 4500);
    ExpectMatchesGolden(*CutterPicture(v, *cutter), QStringLiteral("golden/tools/knife-shape-turn.png"), 8);
    v.Escape();
    EXPECT_EQ(cutter->GetCutterAngle(), 0);
}

// The height read-out stands outside the cutter's right edge, or its left edge once the cutter is turned into the
// first quadrant; the width read-out below it is centred, so only the height's side tells the two apart.
TEST_F(KnifeShapeOverlay, HeightReadOutStandsOnTheLeftOfACutterTurnedByAnEighth)
{
    for (const bool turn : {false, true}) {
        SCOPED_TRACE(turn ? "turned" : "upright");
        CutterView v;
        CKnifeShapeToolMt* cutter = v.Cutter();
        ASSERT_NE(cutter, nullptr);
        cutter->PlaceCutter(kCutterRect);
        if (turn) {
            const QPoint grab = v.HandlePoint(*cutter, cutter->GetCutterRotateHandles(), HandleGeometry::kRightBottom, 3);
            v.Mouse(QEvent::MouseMove, grab);
            ASSERT_EQ(cutter->GetCutterDragKind(), DragKind::Rotate);
            const QPoint centre = v.Client(kCutterRect.CenterPoint());
            const QPoint arm = grab - centre;
            const QPoint turned = centre + QPoint(int(std::lround((arm.x() + arm.y()) / std::sqrt(2.0))),
                                                  int(std::lround((arm.y() - arm.x()) / std::sqrt(2.0))));
            KeyState::SetDown(VK_SHIFT, true);
            v.Drag(grab, turned, Qt::ShiftModifier);
            KeyState::SetDown(VK_SHIFT, false);
            ASSERT_EQ(std::abs(cutter->GetCutterAngle()), 4500);
        }
        v.Mouse(QEvent::MouseMove, v.HandlePoint(*cutter, cutter->GetCutterScaleHandles(), HandleGeometry::kLeftTop));
        ASSERT_EQ(cutter->GetCutterDragKind(), DragKind::Scale);

        const CRect bounds = v.CutterBounds(*cutter);
        const QPoint topLeft = v.Client(bounds.TopLeft());
        const QPoint bottomRight = v.Client(bounds.BottomRight());
        const QPoint origin = topLeft - QPoint(80, 80);
        const QSize size(bottomRight.x() - topLeft.x() + 160, bottomRight.y() - topLeft.y() + 160);
        OrvexGDI::CAlphaBitmapRC rc;
        const CRect client(origin.x(), origin.y(), origin.x() + size.width(), origin.y() + size.height());
        ASSERT_TRUE(rc.Create(CSize(size.width(), size.height()), 32, v.view->ClientToPaper(client)));
        cutter->RenderHandlesAndButtons(&rc);
        rc.SetBitmapAlpha();
        const QImage picture = rc.DetachLtBitmap()->ToImage();
        // Drawn pixels in a band beside an edge, level with the cutter's middle, where the height's text sits.
        const int middle = (topLeft.y() + bottomRight.y()) / 2 - origin.y();
        const auto inked = [&](int fromX, int toX) {
            int count = 0;
            for (int y = middle - 12; y <= middle + 12; ++y)
                for (int x = std::max(0, fromX); x < std::min(picture.width(), toX); ++x)
                    count += qAlpha(picture.pixel(x, y)) > 0 ? 1 : 0;
            return count;
        };
        const int left = inked(0, topLeft.x() - origin.x() - 6);
        const int right = inked(bottomRight.x() - origin.x() + 7, picture.width());
        if (turn) {
            EXPECT_GT(left, right + 40);
        } else {
            EXPECT_GT(right, left + 40);
        }
    }
}

// Slanting the cutter by its right middle handle: the slanted outline and frame follow the pointer and no size or
// angle read-out shows, as with the select tool's slant.
TEST_F(KnifeShapeOverlay, SlantingTheCutterShowsTheSlantedFrameOnly)
{
    CutterView v;
    CKnifeShapeToolMt* cutter = v.Cutter();
    ASSERT_NE(cutter, nullptr);
    cutter->PlaceCutter(kCutterRect);
    const CRect before = v.CutterBounds(*cutter);
    const QPoint grab = v.HandlePoint(*cutter, cutter->GetCutterShearHandles(), HandleGeometry::kRight, 4);
    v.Mouse(QEvent::MouseMove, grab);
    ASSERT_EQ(cutter->GetCutterDragKind(), DragKind::Shear);
    v.Drag(grab, grab + v.Pixels(0, 36000), Qt::NoModifier, false);
    ASSERT_TRUE(cutter->IsDragging());
    ExpectMatchesGolden(*CutterPicture(v, *cutter), QStringLiteral("golden/tools/knife-shape-slant.png"), 8);
    v.Escape();
    EXPECT_EQ(v.CutterBounds(*cutter), before);
}

} // namespace selecttool_test
