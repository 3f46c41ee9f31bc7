// What a drawing view stands on in the window layer: painting a finished back buffer through WM_PAINT, timers
// that restart when armed again, toasts in the corner and the wheel handed to the window under the pointer.
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/ScreenRC.h"
#include "platform/ui/DC.h"
#include "platform/ui/NotificationWindowManager.h"
#include "platform/ui/OUIMouseWheel.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QThread>
#include <QWidget>

#include <string>
#include <vector>

namespace {

// Waits, running the event loop, until done() or ms pass; whether done() came true.
template <class Done>
bool PresentTestWaitFor(Done done, int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return done();
}

// A window that shows a finished back buffer, as the drawing view does.
class PresentingWnd : public CWnd {
public:
    CScreenRC buffer;
    std::vector<std::string> log;
    std::vector<short> wheels;
    std::vector<UINT_PTR> ticks;

protected:
    BOOL OnEraseBkgnd(CDC* dc)
    {
        log.push_back("erase");
        EXPECT_TRUE(dc->GetPainter());
        return TRUE;
    }
    void OnPaint()
    {
        CPaintDC dc(this);
        log.push_back("paint");
        ASSERT_TRUE(dc.GetPainter());
        EXPECT_FALSE(CRect(dc.m_ps.rcPaint).IsRectEmpty());
        dc.FillSolidRect(CRect(0, 0, 200, 100), RGB(0, 0, 0));
        buffer.PaintToDevice(*dc.GetPainter());
    }
    void OnTimer(UINT_PTR id) { ticks.push_back(id); }
    BOOL OnMouseWheel(UINT, short delta, CPoint)
    {
        wheels.push_back(delta);
        return TRUE;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PresentingWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

bool CreatePresentingWnd(PresentingWnd& window, const CRect& where, CWnd* parent = nullptr)
{
    const DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_VISIBLE;
    if (!window.Create(nullptr, QStringLiteral("present"), style, where, parent, 0))
        return false;
    window.GetWidget()->show();
    return true;
}

} // namespace

TEST(ScreenPresentTest, APaintEventPresentsTheBackBufferThroughWmPaint)
{
    PresentingWnd window;
    ASSERT_TRUE(CreatePresentingWnd(window, CRect(0, 0, 200, 100)));
    ASSERT_TRUE(window.buffer.SetRect(CRect(20, 10, 120, 60)));
    window.buffer.Erase(RGB(255, 0, 0));

    window.log.clear();
    const QImage shown = window.GetWidget()->grab().toImage();
    ASSERT_GE(window.log.size(), 2u);
    EXPECT_EQ(window.log[0], "erase");
    EXPECT_EQ(window.log[1], "paint");
    EXPECT_EQ(shown.pixel(50, 30), 0xFFFF0000u);    // the buffer, at its rectangle
    EXPECT_EQ(shown.pixel(5, 5), 0xFF000000u);      // the window's own painting around it
    EXPECT_EQ(shown.pixel(150, 80), 0xFF000000u);
    EXPECT_FALSE(window.GetPaintPainter()) << "the painter is only lent for the paint";

    // A window without a WM_PAINT entry keeps its widget's own painting.
    QLabel label(QStringLiteral("plain"));
    CWnd adopted;
    ASSERT_TRUE(adopted.SubclassWindow(&label));
    EXPECT_FALSE(label.grab().isNull());
}

TEST(ScreenPresentTest, LocalBufferCopiesOutAtItsRectangle)
{
    CLocalScreenRC local(CRect(30, 20, 50, 40));
    ASSERT_TRUE(local.HasImage());
    EXPECT_EQ(local.GetLogicalClipRect(), CRect(30, 20, 50, 40)) << "world units are the widget's pixels";
    local.Clear(RGB(0, 0, 255), 255);
    QImage target(80, 60, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        local.UpdateDC(painter);
    }
    EXPECT_EQ(target.pixel(40, 30), 0xFF0000FFu);
    EXPECT_EQ(target.pixel(29, 30), 0xFFFFFFFFu);
    EXPECT_EQ(target.pixel(50, 30), 0xFFFFFFFFu);
    EXPECT_FALSE(CLocalScreenRC(CRect()).HasImage());
}

TEST(ScreenPresentTest, ArmingATimerAgainRestartsIt)
{
    PresentingWnd window;
    ASSERT_TRUE(CreatePresentingWnd(window, CRect(0, 0, 50, 50)));
    QElapsedTimer clock;
    clock.start();
    window.SetTimer(3, 400);
    PresentTestWaitFor([&] { return clock.elapsed() >= 250; }, 5000);
    window.SetTimer(3, 400);   // now due at 650 ms, not 400
    PresentTestWaitFor([&] { return !window.ticks.empty() || clock.elapsed() >= 550; }, 5000);
    EXPECT_TRUE(window.ticks.empty()) << "the first arming still ticked";
    ASSERT_TRUE(PresentTestWaitFor([&] { return !window.ticks.empty(); }, 5000));
    EXPECT_EQ(window.ticks[0], 3u);
    EXPECT_GE(clock.elapsed(), 600) << "a coarse timer may come 5 % early, no more";
    window.KillTimer(3);
}

TEST(ScreenPresentTest, ToastsSitInTheParentsCornerNewestLowest)
{
    PresentingWnd parent;
    ASSERT_TRUE(CreatePresentingWnd(parent, CRect(100, 100, 900, 700)));
    CRect frame;
    parent.GetWindowRect(&frame);
    CNotificationWindowManager toasts;
    EXPECT_FALSE(toasts.Add(QStringLiteral("text"), QStringLiteral("title"), nullptr, 0, 0)) << "no parent yet";
    toasts.SetParent(&parent);
    const CPtr<CLtBitmap> icon = CLtBitmap::Create(CSize(16, 16), Kernel::SupportedFormat::BGRA32);
    ASSERT_TRUE(toasts.Add(QStringLiteral("Your photo has been converted."), QStringLiteral("Convert"), icon.get(),
                           60000, 0));
    std::vector<QWidget*> open = toasts.GetToasts();
    ASSERT_EQ(open.size(), 1u);
    const int m = CNotificationWindowManager::kMargin;
    EXPECT_EQ(open[0]->geometry(), QRect(frame.right - m - 225, frame.bottom - m - 67, 225, 67));
    EXPECT_EQ(open[0]->findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("Convert"));

    // A second, larger one takes the corner; the first moves up above it.
    toasts.SetNotificationSize(CSize(300, 80));
    ASSERT_TRUE(toasts.Add(QStringLiteral("second"), QStringLiteral("Two"), nullptr, 60000, 0));
    open = toasts.GetToasts();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[1]->geometry(), QRect(frame.right - m - 300, frame.bottom - m - 80, 300, 80));
    EXPECT_EQ(open[0]->geometry().bottom() + 1, frame.bottom - m - 80 - m);
    toasts.ResetNotificationSize();
    EXPECT_EQ(toasts.GetNotificationSize(), CSize(225, 67));

    // Bounds move them; deactivation hides them and activation brings them back.
    toasts.SetBounds(CRect(0, 0, 500, 400));
    EXPECT_EQ(open[1]->geometry(), QRect(500 - m - 300, 400 - m - 80, 300, 80));
    toasts.OnActivate(false);
    EXPECT_FALSE(open[0]->isVisible());
    toasts.OnActivate(true);
    EXPECT_TRUE(open[0]->isVisible());

    // Each closes after its time, and the rest close up.
    ASSERT_TRUE(toasts.Add(QStringLiteral("brief"), QStringLiteral("Three"), nullptr, 30, 0));
    EXPECT_EQ(toasts.GetToasts().size(), 3u);
    ASSERT_TRUE(PresentTestWaitFor([&] { return toasts.GetToasts().size() == 2; }, 5000));
    EXPECT_EQ(toasts.GetToasts()[1]->geometry().bottom() + 1, 400 - m);
}

// A toast stands above every window: while a dialog holds the program it waits out of sight, since it would
// cover the dialog's buttons and take their clicks, and it shows once the dialog is gone.
TEST(ScreenPresentTest, AToastWaitsOutOfSightWhileADialogHoldsTheProgram)
{
    PresentingWnd parent;
    ASSERT_TRUE(CreatePresentingWnd(parent, CRect(100, 100, 900, 700)));
    CNotificationWindowManager toasts;
    toasts.SetParent(&parent);
    toasts.OnActivate(true);
    QDialog dialog(parent.GetWidget());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(toasts.Add(QStringLiteral("Pick a layout."), QStringLiteral("New"), nullptr, 60000, 0));
    QWidget* toast = toasts.GetToasts().front();
    EXPECT_FALSE(toast->isVisible()) << "made while the dialog is up";
    // Qt walks its list of windows to tell each that the dialog has gone; a window made during that walk
    // (the toast's, shown for the first time) pulls the list from under it, which crashes whenever the list
    // has to grow. The toast's window comes after the walk.
    const qsizetype windowsBefore = QGuiApplication::allWindows().size();
    dialog.hide();
    EXPECT_EQ(QGuiApplication::allWindows().size(), windowsBefore) << "a window was made while Qt walked its list";
    QCoreApplication::processEvents();
    EXPECT_TRUE(toast->isVisible());

    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(toast->isVisible()) << "shown before the dialog came";
    dialog.hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(toast->isVisible());
}

// A notice longer than the toast's size wraps and makes its toast taller, never cutting a word; a short one
// keeps the size it was given.
TEST(ScreenPresentTest, ALongToastGrowsToHoldItsWrappedText)
{
    PresentingWnd parent;
    ASSERT_TRUE(CreatePresentingWnd(parent, CRect(100, 100, 900, 700)));
    CNotificationWindowManager toasts;
    toasts.SetParent(&parent);
    const QString guidance = QStringLiteral(
        "Add further items to the page: photos, embellishments and text all go on top of the background, which "
        "stays locked in its own layer so that nothing you place moves it by accident.");
    ASSERT_TRUE(toasts.Add(guidance, QStringLiteral("Background layer locked for your convenience"), nullptr, 60000, 0));
    ASSERT_TRUE(toasts.Add(QStringLiteral("Done."), QStringLiteral("Short"), nullptr, 60000, 0));
    const std::vector<QWidget*> open = toasts.GetToasts();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[1]->size(), QSize(225, 67));
    QWidget* tall = open[0];
    EXPECT_EQ(tall->width(), 225);
    EXPECT_GT(tall->height(), 67);
    for (const char* name : {"title", "text"}) {
        SCOPED_TRACE(name);
        const auto* label = tall->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->wordWrap());
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "the label shows all its lines";
        EXPECT_LE(label->geometry().bottom(), tall->contentsRect().bottom());
    }
    // The taller toast still stands above the newer one, inside the window.
    EXPECT_LE(tall->geometry().bottom(), open[1]->geometry().top());
}

TEST(ScreenPresentTest, WheelGoesToTheWindowUnderThePointer)
{
    PresentingWnd left, right;
    ASSERT_TRUE(CreatePresentingWnd(left, CRect(0, 0, 200, 200)));
    ASSERT_TRUE(CreatePresentingWnd(right, CRect(400, 0, 600, 200)));
    CRect r;
    right.GetWindowRect(&r);
    const CPoint overRight(r.left + 50, r.top + 50);
    ASSERT_EQ(OUIMouseWheel::WindowAt(overRight), &right);

    OUIMouseWheel& wheel = OUIMouseWheel::Instance();
    wheel.SetPolicy(1);
    wheel.SetAlwaysScroll(true);
    EXPECT_TRUE(wheel.GetAlwaysScroll());
    struct Case { CPoint at; CWnd* from; BOOL handled; size_t leftWheels, rightWheels; };
    const Case kCases[] = {
        {overRight, &left, TRUE, 0, 1},            // passed on to the window under the pointer
        {overRight, &right, FALSE, 0, 1},          // never back to the window it came from
        {CPoint(-5000, -5000), &left, FALSE, 0, 1},  // nothing there
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(wheel.HandleMessage(0, -120, c.at, c.from), c.handled);
        EXPECT_EQ(left.wheels.size(), c.leftWheels);
        EXPECT_EQ(right.wheels.size(), c.rightWheels);
    }
    EXPECT_EQ(right.wheels[0], -120);
    wheel.SetAlwaysScroll(false);
}
