/*
 * Drives the About box and the start-up splash through a real application run or by calling their
 * classes directly. A modal hook steps in while the box runs, to examine and click it; a scripted
 * responder answers when no click does. The splash is one window for the whole process, reached
 * through static members together with its enabled flag, so the tests depend on an earlier one
 * leaving it closed and disabled. Hook and responder are shared in the same way and are put back
 * before a test ends.
 */
#include "app/Application.h"
#include "app/MainFrame.h"
#include "app/VNTemplate.h"
#include "dialogs/AboutDlg.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCScriptedResponder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QMouseEvent>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr UINT kAboutCommandId = 57664;

// Runs the event loop until the splash is gone or a generous time has passed.
bool WaitForSplashToGo()
{
    const QDeadlineTimer deadline(10000);
    // The splash leaves on a timer, which fires only while events are processed; the short sleep
    // keeps the loop from spinning. After a timeout the result is false, because the window is
    // looked up once more.
    while (CSplashWnd::GetSplashWindow() && !deadline.hasExpired()) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
    return CSplashWnd::GetSplashWindow() == nullptr;
}

// Has the signature of a modal hook, so it can be installed directly or called from a longer hook.
// It sends a press without a release: the press alone has to end the box.
void ClickAboutBox(CDialog& dialog)
{
    QDialog* window = dialog.GetDialogWindow();
    ASSERT_NE(window, nullptr);
    const QPointF at(window->width() / 2.0, window->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Sent rather than posted: the press has been handled when this returns, so the event may live
    // on the stack.
    QApplication::sendEvent(window, &press);
}

TEST(AboutBox, TheAboutCommandRunsTheBoxWithNoProjectOpenUntilAClick)
{
    Application app;
    app.PrepareStart({QStringLiteral("mivora"), QStringLiteral("-nologo")});
    // A fallback for a click that fails to close the box: the run would then end with IDCANCEL and
    // leave a trace in Asked(), which is checked below.
    auto responder = std::make_unique<OCScopedResponder>(std::initializer_list<int> {IDCANCEL});
    ASSERT_TRUE(app.InitInstance());
    app.GetDocTemplate()->CloseAllDocuments();

    std::vector<UINT> shown;
    bool okButtonHidden = false;
    // Called while the box is running, when its window and controls exist. What it looks at has to
    // come before the click, which ends the run.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        shown.push_back(dialog.GetTemplateId());
        QWidget* ok = dialog.GetDlgItem(IDOK);
        okButtonHidden = ok && ok->isHidden();
        EXPECT_EQ(dialog.GetDialogWindow()->size(), QSize(CAboutDlg::kWidth, CAboutDlg::kHeight));
        // The box shows its picture, with the version line in its light foot.
        const QImage picture = dialog.GetDialogWindow()->grab().toImage();
        const QImage expected = CAboutDlg::MakeBackground();
        for (const QPoint at : {QPoint(5, 5), QPoint(5, CAboutDlg::kHeight - 3)})
            EXPECT_EQ(picture.pixelColor(at), expected.pixelColor(at)) << at.x() << "," << at.y();
        // Without a difference between the two points, a picture of one flat colour would pass the
        // comparison above.
        EXPECT_NE(expected.pixelColor(5, 5), expected.pixelColor(5, CAboutDlg::kHeight - 3));
        ClickAboutBox(dialog);
    });
    EXPECT_TRUE(app.OnCmdMsg(kAboutCommandId, CN_COMMAND, nullptr, nullptr));
    // The hook refers to this test's local variables, so it must be gone before they are.
    CDialog::SetModalHook(previous);
    EXPECT_EQ(shown, std::vector<UINT> {CAboutDlg::IDD});
    EXPECT_TRUE(okButtonHidden);
    EXPECT_TRUE((*responder)->Asked().empty()) << "the click closed the box; nobody had to answer it";

    app.ExitInstance();
    // Released after ExitInstance, so that a question put during the exit would still find an
    // answer.
    responder.reset();
    OCSetResponder(nullptr);
}

TEST(AboutBox, AClickEndsTheBoxWithOkAndWithoutOneItWaitsForItsAnswer)
{
    auto responder = std::make_unique<OCScopedResponder>(std::initializer_list<int> {IDCANCEL});
    {
        const CDialog::ModalHook previous = CDialog::SetModalHook(ClickAboutBox);
        CAboutDlg about;
        // The click ends this box with IDOK and leaves the scripted IDCANCEL unused; the second
        // box, run without the hook, receives it.
        EXPECT_EQ(about.DoModal(), IDOK);
        CDialog::SetModalHook(previous);
    }
    CAboutDlg about;
    EXPECT_EQ(about.DoModal(), IDCANCEL);
    responder.reset();
    OCSetResponder(nullptr);
}

TEST(AboutBox, TheVersionLineNamesTheProductAndItsVersion)
{
    const QString line = CAboutDlg::GetVersionLine();
    EXPECT_FALSE(line.isEmpty());
    EXPECT_FALSE(line.contains(QLatin1String("%="))) << line.toStdString();
}

TEST(SplashScreen, ItShowsDuringStartUpOnlyWhenEnabledAndGoesOnceTheMainWindowIsUp)
{
    struct Case {
        const char* what;
        QStringList arguments;
        bool splash;
    };
    const Case cases[] = {
        {"plain start", {QStringLiteral("mivora")}, true},
        {"no logo asked", {QStringLiteral("mivora"), QStringLiteral("-nologo")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Application app;
        // The cases differ in one argument, and that has to be in place before InitInstance,
        // during which the splash appears.
        app.PrepareStart(c.arguments);
        ASSERT_TRUE(app.InitInstance());
        ASSERT_NE(app.GetMainFrame(), nullptr);
        EXPECT_TRUE(app.GetMainFrame()->IsWindowVisible());
        // Start-up is over but the splash's timer has not looked yet: it is still there when it was shown.
        CSplashWnd* splash = CSplashWnd::GetSplashWindow();
        EXPECT_EQ(splash != nullptr, c.splash);
        if (splash) {
            EXPECT_TRUE(splash->IsWindowVisible());
            EXPECT_EQ(splash->GetWindowText(), QStringLiteral("Loading Mivora ..."));
        }
        // Returns at once for the case without a splash; for the other it lets the timer run and
        // so shows that the splash goes by itself.
        EXPECT_TRUE(WaitForSplashToGo());
        EXPECT_TRUE(app.GetMainFrame()->IsWindowVisible());
        app.ExitInstance();
        OCSetResponder(nullptr);
    }
}

TEST(SplashScreen, ThereIsOnlyOneAndDisablingItClosesIt)
{
    // Relies on the flag being off here, which holds at process start and after a test that ended
    // with ExitInstance.
    CSplashWnd::ShowSplashScreen();
    EXPECT_EQ(CSplashWnd::GetSplashWindow(), nullptr) << "not enabled";

    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen();
    CSplashWnd* first = CSplashWnd::GetSplashWindow();
    ASSERT_NE(first, nullptr);
    CSplashWnd::ShowSplashScreen();
    EXPECT_EQ(CSplashWnd::GetSplashWindow(), first);

    // With no main window and nothing else active, the timer leaves it up.
    QApplication::processEvents();
    EXPECT_EQ(CSplashWnd::GetSplashWindow(), first);

    // No events are processed before the next check, so disabling has to close the window itself
    // and not leave it to the timer.
    CSplashWnd::EnableSplashScreen(false);
    EXPECT_EQ(CSplashWnd::GetSplashWindow(), nullptr);
    CSplashWnd::ShowSplashScreen();
    EXPECT_EQ(CSplashWnd::GetSplashWindow(), nullptr);
}

TEST(SplashScreen, ExitClosesASplashStillShown)
{
    Application app;
    app.PrepareStart({QStringLiteral("mivora")});
    ASSERT_TRUE(app.InitInstance());
    // With the flag off, showing the splash below would do nothing and there would be no window
    // for the exit to close.
    ASSERT_TRUE(CSplashWnd::IsSplashScreenEnabled());
    // On a loaded machine start-up can outlast the splash's own timer; the exit must close one still shown.
    CSplashWnd::ShowSplashScreen();
    ASSERT_NE(CSplashWnd::GetSplashWindow(), nullptr);
    app.ExitInstance();
    EXPECT_EQ(CSplashWnd::GetSplashWindow(), nullptr);
    // The flag outlives the application object, so the exit has to switch it off as well, or a
    // later test would start with it on.
    EXPECT_FALSE(CSplashWnd::IsSplashScreenEnabled());
    OCSetResponder(nullptr);
}

} // namespace
