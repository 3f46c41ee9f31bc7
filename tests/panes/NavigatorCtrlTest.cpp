// The navigator: the frame of the visible part over the miniature, and dragging it to scroll and zoom the view.
#include "panes/NavigatorCtrl.h"

#include "app/DrawingViewUnderTest.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives a 400 x 400 navigator control against the document and view of the base fixture, calling
// its mouse handlers directly instead of sending Qt events. The control starts without a document,
// and a test that needs one sets the zoom first and then calls Attach, so that the frame is worked
// out for that zoom. Gestures on the frame change the view, and the tests read the outcome from
// the frame rectangle or from the zoom.
struct NavigatorUnderTest : DrawingViewUnderTest {
    NavigatorUnderTest()
    {
        navigator.Create(CRect(0, 0, 400, 400), nullptr, 1);
        QApplication::processEvents();
    }
    // The body runs before the base fixture is destroyed, so the window goes while the document
    // and view still exist.
    ~NavigatorUnderTest() { navigator.DestroyWindow(); }
    void Attach()
    {
        navigator.SetDocumentView(&doc, view.get());
        navigator.UpdateFrame();
    }
    CNavigatorCtrl navigator;
};

} // namespace

TEST(Navigator, WithoutADocumentThereIsNoFrameAndClicksDoNothing)
{
    NavigatorUnderTest t;
    t.navigator.UpdateFrame();
    EXPECT_TRUE(t.navigator.GetFrameRect().IsRectEmpty());
    EXPECT_TRUE(t.navigator.GetFramePolygon().isEmpty());
    t.navigator.OnLButtonDown(0, CPoint(100, 100));
    EXPECT_EQ(t.navigator.GetDragMode(), CNavigatorCtrl::DragNone);
    EXPECT_TRUE(t.navigator.IsRenderRequested());
}

TEST(Navigator, AClickOutsideTheFrameCentresTheViewThereAndStartsAMove)
{
    NavigatorUnderTest t;
    t.view->SetZoomPercent(400);
    t.Attach();
    // The target lies 20 pixels right of this frame, or left of it when that would come within 10
    // pixels of the control's edge: a right edge of 369 gives 389, one of 370 switches to the left
    // side.
    const CRect before = t.navigator.GetFrameRect();
    ASSERT_FALSE(before.IsRectEmpty());
    // A point of the page's miniature away from the frame.
    const CPoint target(before.right + 20 < 390 ? before.right + 20 : before.left - 20, before.CenterPoint().y);
    t.navigator.OnLButtonDown(0, target);
    EXPECT_EQ(t.navigator.GetDragMode(), CNavigatorCtrl::DragMove);
    t.navigator.OnLButtonUp(0, target);
    t.navigator.UpdateFrame();
    const CPoint centre = t.navigator.GetFrameRect().CenterPoint();
    EXPECT_NEAR(centre.x, target.x, 3);
    EXPECT_NEAR(centre.y, target.y, 3);
    EXPECT_EQ(t.navigator.GetDragMode(), CNavigatorCtrl::DragNone);
}

TEST(Navigator, DraggingACornerOutToTwiceItsDistanceHalvesTheZoom)
{
    NavigatorUnderTest t;
    t.view->SetZoomPercent(400);
    t.Attach();
    const CRect frame = t.navigator.GetFrameRect();
    ASSERT_FALSE(frame.IsRectEmpty());
    const CPoint corner = frame.TopLeft();
    const CPoint centre = frame.CenterPoint();
    EXPECT_EQ(t.navigator.HitMainDiagonal(corner), -1);
    t.navigator.OnLButtonDown(0, corner);
    ASSERT_EQ(t.navigator.GetDragMode(), CNavigatorCtrl::DragResize);
    // Twice the distance from the centre: with the centre at 200 and the corner at 180, the
    // pointer goes to 160. A frame twice as wide shows twice as much page, hence 400 percent
    // becoming about 200.
    t.navigator.OnMouseMove(MK_LBUTTON, CPoint(centre.x - 2 * (centre.x - corner.x), centre.y - 2 * (centre.y - corner.y)));
    // The release comes back at the old corner, yet the zoom below must still be the one the move
    // set.
    t.navigator.OnLButtonUp(0, corner);
    // The frame is measured in whole control pixels, so the halving is near, not exact.
    EXPECT_NEAR(t.Zoom(), 200, 10);
}

TEST(Navigator, CornersAreCaughtWithinTheirHandleReach)
{
    NavigatorUnderTest t;
    t.view->SetZoomPercent(400);
    t.Attach();
    const CRect frame = t.navigator.GetFrameRect();
    // A hit returns 1 for the bottom right corner and -1 for the top left. On the other diagonal
    // -1 is the top right and 0 is a miss, so 4 pixels off is caught and 5 is not.
    EXPECT_EQ(t.navigator.HitMainDiagonal(CPoint(frame.right + 3, frame.bottom)), 1);
    EXPECT_EQ(t.navigator.HitCrossDiagonal(CPoint(frame.right, frame.top - 4)), -1);
    EXPECT_EQ(t.navigator.HitCrossDiagonal(CPoint(frame.left, frame.bottom + 5)), 0);
    EXPECT_EQ(t.navigator.CursorAt(frame.CenterPoint()), Qt::SizeAllCursor);
}

TEST(Navigator, AResizedControlPaintsWhiteUntilTheMiniatureIsRenderedAgain)
{
    NavigatorUnderTest t;
    t.Attach();
    // The paint renders the miniature at the control's size and clears the pending request.
    t.navigator.GetWidget()->repaint();
    ASSERT_FALSE(t.navigator.GetPreview().isNull());
    EXPECT_FALSE(t.navigator.IsRenderRequested());
    EXPECT_EQ(t.navigator.GetPreview().size(), QSize(400, 400));
    t.navigator.GetWidget()->resize(150, 120);
    t.navigator.Invalidate(0);
    t.navigator.GetWidget()->repaint();
    EXPECT_EQ(t.navigator.GetPreview().size(), QSize(400, 400));   // kept: the paint filled white instead
}
