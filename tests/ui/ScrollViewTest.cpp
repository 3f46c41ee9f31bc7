/*
 * Drives real scroll view windows and checks that the viewport, the scroll bars, the paper
 * position and the callbacks agree. Small subclasses record what reaches them, through virtual
 * callbacks or message map entries, and the tests compare those records with the view's own state.
 * A fixture builds a window whose paper is larger than its client, so both directions can scroll;
 * tests clear the records left by that setup before they count. The last test destroys a view
 * ahead of its Qt widget and sends events into the gap.
 */
#include "platform/ui/DC.h"
#include "platform/ui/O2DScrollView32.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A scroll view that notes its callbacks and the sizes its WM_SIZE carries.
class NotingScrollView : public O2DScrollView32 {
public:
    std::vector<CSize> scrolls;
    std::vector<CSize> sizes;
    int changing = 0;
    int changed = 0;
    // The part of changing that came with the zoomed flag set, which tells a zoom from a plain
    // scroll.
    int zoomedChanges = 0;

protected:
    void OnTransformChanging(const O2DLtGeneral&, const O2DLtGeneral&, bool zoomed) override
    {
        ++changing;
        zoomedChanges += zoomed ? 1 : 0;
    }
    void OnScrolled(const CSize& pixels) override { scrolls.push_back(pixels); }
    void OnViewTransformChanged() override { ++changed; }
    void OnSize(UINT, int cx, int cy) { sizes.emplace_back(cx, cy); }

    DECLARE_MESSAGE_MAP()
};

// OnSize overrides nothing, so this entry is what routes WM_SIZE to it.
BEGIN_MESSAGE_MAP(NotingScrollView, O2DScrollView32)
    ON_WM_SIZE()
END_MESSAGE_MAP()

// A scroll view that paints through its messages.
class PaintingScrollView : public O2DScrollView32 {
public:
    int erased = 0;
    int painted = 0;
    bool hadPainter = false;
    CRect area;

protected:
    BOOL OnEraseBkgnd(CDC*)
    {
        ++erased;
        return TRUE;
    }
    void OnPaint()
    {
        ++painted;
        // Sampled inside the handler because the painter is lent only for the length of the paint.
        hadPainter = GetPaintPainter() != nullptr;
        area = GetPaintRect();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintingScrollView, O2DScrollView32)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

struct ScrollViewUnderTest {
    ScrollViewUnderTest()
    {
        view.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0);
        // At 750 paper units to a pixel this is 3840 by 2880 pixels at 100 %, well past the 640 by
        // 480 window, so there is room to scroll both ways.
        view.SetPaperRect(CRect(0, 0, 40 * 72000, 30 * 72000));
        view.ScrollTo(CPoint(0, 0));
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // Destroys the window while the view member is still whole; members go only after this body.
    ~ScrollViewUnderTest() { view.DestroyWindow(); }
    QScrollBar* bar(bool vertical) const
    {
        auto* area = static_cast<QAbstractScrollArea*>(view.GetWidget());
        return vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
    }
    NotingScrollView view;
};

} // namespace

TEST(ScrollViewTest, TheClientIsTheViewportAndWmSizeSaysSo)
{
    ScrollViewUnderTest t;
    const QSize viewport = t.view.GetViewport()->size();
    EXPECT_EQ(t.view.GetClientSize(), CSize(viewport.width(), viewport.height()));
    // Guards back(), which is undefined on an empty vector.
    ASSERT_FALSE(t.view.sizes.empty());
    EXPECT_EQ(t.view.sizes.back(), t.view.GetClientSize());
    // With the bars shown the viewport is smaller than the window.
    EXPECT_LT(viewport.width(), 640);
}

TEST(ScrollViewTest, BarsAndGeometryFollowEachOther)
{
    ScrollViewUnderTest t;
    t.view.scrolls.clear();
    t.view.ScrollBy(CSize(75000, 0));   // 100 pixels at 100 %
    ASSERT_EQ(t.view.scrolls.size(), 1u);
    // The callback reports how the picture moves, opposite to the scroll: 75000 units to the right
    // shift it 100 pixels left.
    EXPECT_EQ(t.view.scrolls.back(), CSize(-100, 0));
    EXPECT_EQ(t.bar(false)->value(), t.view.GetGeometry().GetHorizontalBar().position);
    // Moving the bar scrolls the view.
    const CPoint before = t.view.ClientToPaper(CPoint(0, 0));
    t.bar(true)->setValue(t.bar(true)->value() + 40);
    // One bar step is one pixel, so 40 steps move the paper point at the client's corner by 30000
    // units.
    EXPECT_EQ(t.view.ClientToPaper(CPoint(0, 0)).y - before.y, 40 * 750);
    EXPECT_EQ(t.view.scrolls.back(), CSize(0, -40));
}

TEST(ScrollViewTest, ZoomCallsBackWithoutAScroll)
{
    ScrollViewUnderTest t;
    t.view.scrolls.clear();
    t.view.changing = t.view.changed = t.view.zoomedChanges = 0;
    t.view.SetZoom(200, 100);
    EXPECT_EQ(t.view.changing, 1);
    EXPECT_EQ(t.view.zoomedChanges, 1);
    EXPECT_EQ(t.view.changed, 1);
    EXPECT_TRUE(t.view.scrolls.empty());
    // Nothing changes: no callbacks.
    t.view.SetZoom(200, 100);
    EXPECT_EQ(t.view.changed, 1);
    // Scroll codes move by lines of 1/16 of the client.
    EXPECT_TRUE(t.view.OnScroll(0xFF01, 0));
    // The low byte, 1, is one line to the right; 0xFF in the high byte leaves the vertical
    // position alone. The division drops the remainder: a client 630 pixels wide would move by 39.
    EXPECT_EQ(t.view.scrolls.back(), CSize(-(t.view.GetClientSize().cx / 16), 0));
}

TEST(ScrollViewTest, AViewThatMapsPaintPaintsTheViewportThroughItsMessages)
{
    PaintingScrollView view;
    view.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 320, 240), nullptr, 0);
    QApplication::processEvents();
    // repaint() paints before it returns, so the records can be read at once. Showing the window
    // may have painted already, hence the counts of at least 1.
    view.GetViewport()->repaint(10, 20, 30, 40);
    EXPECT_GE(view.erased, 1);
    EXPECT_GE(view.painted, 1);
    EXPECT_TRUE(view.hadPainter);
    // repaint() takes a width and height while CRect holds edges: 10 + 30 = 40 and 20 + 40 = 60.
    EXPECT_EQ(view.area, CRect(10, 20, 40, 60));
    // Outside the paint the painter is gone.
    EXPECT_EQ(view.GetPaintPainter(), nullptr);
    view.DestroyWindow();
}

// A view's window goes only once the event loop runs again: input and bar moves that reach it in between must not
// call into the view already destroyed.
TEST(ScrollViewTest, EventsForTheWindowOfADestroyedViewReachNobody)
{
    auto view = std::make_unique<NotingScrollView>();
    view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 320, 240), nullptr, 0);
    view->SetPaperRect(CRect(0, 0, 40 * 72000, 30 * 72000));
    // A QPointer turns null when its object is deleted, so it shows whether the widget has
    // outlived the view.
    QPointer<QAbstractScrollArea> area = qobject_cast<QAbstractScrollArea*>(view->GetWidget());
    ASSERT_FALSE(area.isNull());
    QPointer<QWidget> viewport = area->viewport();
    view.reset();
    ASSERT_FALSE(area.isNull());

    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 12), QPointF(12, 12), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &press);
    // Changes the bar's value, so its signal fires with no view left to scroll.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    viewport->resize(200, 100);

    // Deferred deletions are delivered by asking for them by type, so the widget goes here without
    // a running event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.isNull());
}
