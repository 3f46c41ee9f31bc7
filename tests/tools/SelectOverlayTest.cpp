// Reference pictures of the select tool's overlay: the frame with its handles and rotation-centre arm at rest,
// the outline and size labels (lines and lengths) of a scale drag, the turned frame, arm and angle label of a
// rotate drag, and the slanted frame and handles of a shear drag, which has no label.
#include "SelectToolFixture.h"

#include "document/Preferences.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/LtBitmap.h"
#include "support/GoldenPicture.h"
#include "support/InchUnits.h"
#include "support/PreferencesSnapshot.h"
#include "support/QtPrinters.h"
#include "tools/SelectMt.h"
#include "view/ui/ToolOverlay.h"

#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

namespace selecttool_test {

namespace {

// Draws the tool's feedback into a bitmap of the client area around the box.
CPtr<OrvexGDI::CLtBitmap> RenderOverlay(ToolView& t, const CSelectMt& tool, const QPoint& topLeft, const QSize& size)
{
    OrvexGDI::CBitmapRC rc;
    const CRect client(topLeft.x(), topLeft.y(), topLeft.x() + size.width(), topLeft.y() + size.height());
    EXPECT_TRUE(rc.Create(CSize(size.width(), size.height()), 32, t.view->ClientToPaper(client)));
    tool.RenderSelectionFeedback(rc);
    return rc.DetachLtBitmap();
}

// The pictures are drawn with the default preferences whatever ran before, loaded before the view is made
// (they decide its rulers and so its zoom).
struct OverlayDefaultPreferences {
    OverlayDefaultPreferences()
    {
        CPreferences::Instance()->LoadConfiguration(CPreferences::Instance()->GetDefaultKey());
        CPreferences::Instance()->SetDisplayToolReadout(true);
    }
    // Taken before the load, they go back as they were: the rulers, for one, decide where later tests' views
    // put their client area.
    PreferencesSnapshot saved;
};

struct OverlayView : OverlayDefaultPreferences, ToolView {
    OverlayView()
    {
        box = AddBox(CRect(144000, 144000, 288000, 216000));
        Use("CSelectMt");
        tool = dynamic_cast<CSelectMt*>(Tool());
        origin = Client(CPoint(144000, 144000)) - QPoint(60, 80);
    }
    CPtr<OrvexGDI::CLtBitmap> Picture() { return RenderOverlay(*this, *tool, origin, QSize(240, 200)); }
    CPtr<CBaseDo> box;
    CSelectMt* tool = nullptr;
    QPoint origin;
};

// The labels' lengths show in inches whatever the machine's locale.
class SelectOverlay : public InchUnitsFixture {};

} // namespace

TEST_F(SelectOverlay, FrameHandlesAndRotationArmAtRest)
{
    OverlayView t;
    ASSERT_NE(t.tool, nullptr);
    ExpectMatchesGolden(*t.Picture(), QStringLiteral("golden/tools/select-rest.png"), 8);
}

TEST_F(SelectOverlay, ScaleDragShowsTheOutlineAndSizeLabel)
{
    OverlayView t;
    const CRect frame = t.Selection().GetFrameRect();
    const QPoint corner = t.Client(CPoint(frame.right, frame.bottom));
    t.Drag(corner, corner + QPoint(30, 15), Qt::ShiftModifier, false);
    ASSERT_TRUE(t.tool->IsDragging());
    ExpectMatchesGolden(*t.Picture(), QStringLiteral("golden/tools/select-scale.png"), 8);
    t.Escape();
}

TEST_F(SelectOverlay, RotateDragTurnsTheFrameAndShowsTheArm)
{
    OverlayView t;
    CPoint handle = t.tool->GetRotateHandles().Find(HandleGeometry::kTop).value_or(CPoint());
    const QPoint grab = t.Client(handle);
    const QPoint centre = t.Client(t.Selection().GetReferencePoint());
    t.Drag(grab, centre + QPoint(-(centre.y() - grab.y()) / 2, -(centre.y() - grab.y()) / 2), Qt::NoModifier, false);
    ASSERT_TRUE(t.tool->IsDragging());
    EXPECT_NEAR(t.tool->GetRotationDelta(), 4500, 200);
    ExpectMatchesGolden(*t.Picture(), QStringLiteral("golden/tools/select-rotate.png"), 8);
    t.Escape();
}

TEST_F(SelectOverlay, ShearDragSlantsTheFrameAndHandlesWithoutALabel)
{
    OverlayView t;
    const CPoint handle = t.tool->GetShearHandles().Find(HandleGeometry::kRight).value_or(CPoint());
    // Just outside the right edge's middle, past its scale handle.
    const QPoint grab = t.Client(handle) + QPoint(5, 0);
    t.Mouse(QEvent::MouseMove, grab);
    ASSERT_EQ(t.tool->GetDragKind(), DragKind::Shear);
    t.Drag(grab, grab + QPoint(0, 30), Qt::NoModifier, false);
    ASSERT_TRUE(t.tool->IsDragging());
    ExpectMatchesGolden(*t.Picture(), QStringLiteral("golden/tools/select-shear.png"), 8);
    t.Escape();
}

TEST_F(SelectOverlay, TheAngleLabelUnderTheCentreFollowsTheReadoutPreference)
{
    // Ink in the band just under the rotation centre, where only the angle label goes.
    const auto labelInk = [](bool readout) {
        OverlayView t;
        CPreferences::Instance()->SetDisplayToolReadout(readout);
        const CPoint handle = t.tool->GetRotateHandles().Find(HandleGeometry::kTop).value_or(CPoint());
        const QPoint grab = t.Client(handle);
        const QPoint centre = t.Client(t.Selection().GetReferencePoint());
        t.Drag(grab, grab + QPoint(40, 10), Qt::NoModifier, false);
        EXPECT_TRUE(t.tool->IsDragging());
        const CPtr<OrvexGDI::CLtBitmap> picture = t.Picture();
        const QPoint c = centre - t.origin;
        int ink = 0;
        for (int y = c.y() + 7; y < c.y() + 22; ++y)
            for (int x = c.x() - 14; x <= c.x() + 14; ++x)
                ink += (picture->GetPixelARGB(x, y) >> 24) > 64 ? 1 : 0;
        t.Escape();
        CPreferences::Instance()->SetDisplayToolReadout(true);
        return ink;
    };
    EXPECT_GT(labelInk(true), 20);
    EXPECT_EQ(labelInk(false), 0);
}

TEST_F(SelectOverlay, DrawingAndHitTestingTheHandlesLeaveTheSelectedObjectAsItWas)
{
    OverlayView t;
    ASSERT_EQ(t.Selection().GetCount(), 1);
    ASSERT_FALSE(t.box->HasRotationCenter());
    const int steps = t.Steps();
    t.Picture();
    // Hovering over the frame and its handles tests them; a paint of the view draws them.
    const CRect frame = t.Selection().GetFrameRect();
    for (const CPoint& at : {frame.CenterPoint(), CPoint(frame.right, frame.top), CPoint(frame.CenterPoint().x, frame.top)})
        t.Mouse(QEvent::MouseMove, t.Client(at));
    t.Viewport()->grab();
    // A centre fixed on the way would be saved with the object: selecting alone would change the file.
    EXPECT_FALSE(t.box->HasRotationCenter());
    EXPECT_EQ(t.Steps(), steps);
    // The centre is drawn where a turn would go round.
    const CPoint drawn = t.Selection().PeekReferencePoint();
    EXPECT_EQ(t.Selection().GetReferencePoint(), drawn);
    EXPECT_TRUE(t.box->HasRotationCenter()) << "a turn fixes it";
}

TEST_F(SelectOverlay, NothingIsDrawnForAnEmptySelection)
{
    OverlayView t;
    t.Selection().RemoveAll();
    const CPtr<OrvexGDI::CLtBitmap> picture = t.Picture();
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 240; x += 7)
            ASSERT_EQ(picture->GetPixelARGB(x, y) >> 24, 0u) << x << "," << y;
}

} // namespace selecttool_test

namespace selecttool_test {

// A large selection's live outline takes the fast hairline path: every object's outline must still be drawn,
// hollow, where the object is.
TEST_F(SelectOverlay, ALargeSelectionDrawsEveryOutlineDuringADrag)
{
    OverlayView t;
    t.Selection().RemoveAll();
    std::vector<CRect> boxes;
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 12; ++column) {
            const CRect rect(CPoint(72000 + column * 36000, 72000 + row * 36000), CSize(18000, 18000));
            t.AddBox(rect);
            boxes.push_back(rect);
        }
    const CRect frame = t.Selection().GetFrameRect();
    const QPoint corner = t.Client(CPoint(frame.right, frame.bottom));
    t.Drag(corner, corner + QPoint(1, 1), Qt::NoModifier, false);
    ASSERT_TRUE(t.tool->IsDragging());
    const QPoint topLeft = t.Client(CPoint(frame.left, frame.top)) - QPoint(10, 10);
    const QPoint bottomRight = t.Client(CPoint(frame.right, frame.bottom)) + QPoint(10, 10);
    const CPtr<OrvexGDI::CLtBitmap> picture =
        RenderOverlay(t, *t.tool, topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
    const auto inkNear = [&](const QPoint& client) {
        const QPoint p = client - topLeft;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if ((picture->GetPixelARGB(p.x() + dx, p.y() + dy) >> 24) > 64)
                    return true;
        return false;
    };
    for (const CRect& box : boxes) {
        EXPECT_TRUE(inkNear(t.Client(CPoint(box.left, box.CenterPoint().y)))) << box.left << "," << box.top;
        EXPECT_FALSE((picture->GetPixelARGB(t.Client(box.CenterPoint()).x() - topLeft.x(),
                                            t.Client(box.CenterPoint()).y() - topLeft.y()) >> 24) > 64)
            << box.left << "," << box.top;
    }
    t.Escape();
}

} // namespace selecttool_test

namespace selecttool_test {

// What the overlay showed of a selection, its rotation arm and knob included, is gone once the selection is.
TEST_F(SelectOverlay, ClickingOffTheSelectionClearsEveryPartOfItsFeedback)
{
    OverlayView t;
    // Selection changes land in the document only through the active view.
    t.view->OnActivateView(TRUE, t.view.get(), nullptr);
    t.Selection().RemoveAll();
    const CRect frameBefore = t.box->GetBounds();
    const QPoint inside = t.Client(frameBefore.CenterPoint());
    t.Mouse(QEvent::MouseMove, inside);
    t.Mouse(QEvent::MouseButtonPress, inside);
    t.Mouse(QEvent::MouseButtonRelease, inside);
    // Past the wait that tells a click from a drag (its timer run out at once): the click stays a click in
    // whichever tool now holds the view.
    ToolView::Settle();
    ASSERT_NE(t.view->GetMouseTool(), nullptr);
    t.tool->OnPressTimeout();
    AsBaseMt(t.view->GetMouseTool())->OnPressTimeout();
    ToolView::Settle();
    ASSERT_EQ(t.Selection().GetCount(), 1);
    EXPECT_FALSE(AsBaseMt(t.view->GetMouseTool())->IsDragging());
    EXPECT_FALSE(t.tool->IsDragging()) << "the tool that saw the press";
    t.tool->RedrawOverlay();
    ASSERT_TRUE(t.view->GetToolOverlay());
    const auto inkIn = [&](const QImage& image) {
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        return ink;
    };
    ASSERT_GT(inkIn(t.view->GetToolOverlay()->GetImage()), 0) << "the selection is shown";

    const QPoint away = t.Client(CPoint(600000, 500000));
    t.Mouse(QEvent::MouseMove, away);
    t.Mouse(QEvent::MouseButtonPress, away);
    t.Mouse(QEvent::MouseButtonRelease, away);
    ToolView::Settle();
    ASSERT_EQ(t.Selection().GetCount(), 0);
    t.tool->RedrawOverlay();
    EXPECT_EQ(inkIn(t.view->GetToolOverlay()->GetImage()), 0);
}

// A press on empty canvas empties the selection, and the view goes to the plain select tool at once: the marquee
// that follows belongs to that tool, so the release ends it there and it selects what it encloses.
TEST_F(SelectOverlay, AMarqueeThatEmptiesTheSelectionOnItsPressRunsInTheToolThatTakesOver)
{
    OverlayView t;
    t.view->OnActivateView(TRUE, t.view.get(), nullptr);
    const QPoint from = t.Client(CPoint(72000, 72000));
    const QPoint to = t.Client(CPoint(360000, 288000));
    t.Drag(from, to);
    ToolView::Settle();
    CBaseMt* current = AsBaseMt(t.view->GetMouseTool());
    ASSERT_NE(current, nullptr);
    EXPECT_FALSE(current->IsDragging());
    EXPECT_FALSE(t.tool->IsDragging()) << "the tool that held the view at the press";
    ASSERT_EQ(t.Selection().GetCount(), 1);
    EXPECT_TRUE(t.Selection().Contains(t.box.get()));
}

} // namespace selecttool_test
