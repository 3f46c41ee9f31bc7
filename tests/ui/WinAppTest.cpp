/*
 * Exercises the application object's message loop: idle passes, the choice of which messages
 * restart them, exceptions thrown by handlers, and the first look at input. The idle tests let a
 * derived OnIdle count finished rounds, cause one more round after the first, and leave the loop
 * with exit code 7 after the second. The main window answers the idle update by running its child
 * controls through its message map, so the state of the controls shows whether the pass ran.
 * Creating an application object is enough to make it the current one, so its place in a test
 * matters.
 */
#include "platform/ui/WinApp.h"

#include "platform/kernel/Verify.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/Wnd.h"
#include "platform/uicore/CmdUI.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>
#include <vector>

namespace {

constexpr UINT kIdleDisabledId = 33001;   // an update handler disables it
constexpr UINT kIdleCheckedId = 33002;    // an update handler checks and enables it
constexpr UINT kIdleCommandId = 33003;    // a command handler only
constexpr UINT kIdleOrphanId = 33004;     // no handler at all
constexpr UINT kIdleThrowMessage = WM_APP + 40;

// A main window whose idle update runs its controls through its own commands, as frames and bars do.
class IdleMainWnd : public CWnd {
public:
    int idleUpdates = 0;

protected:
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        ++idleUpdates;
        // TRUE also disables controls whose command has no handler, which is what the orphan
        // button shows.
        UpdateDialogControls(this, TRUE);
        return 0;
    }
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnUpdateChecked(CCmdUI* ui)
    {
        ui->Enable(TRUE);
        ui->SetCheck(1);
    }
    void OnCommandOnly() {}
    LRESULT OnThrow(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }
    int OnCreate(CREATESTRUCT*)
    {
        // Thrown while WM_CREATE is being handled, so the answer given for the exception becomes
        // the answer to WM_CREATE.
        if (throwOnCreate)
            throw std::runtime_error("create failed");
        return 0;
    }

public:
    bool throwOnCreate = false;

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(IdleMainWnd, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &IdleMainWnd::OnIdleUpdateCmdUI)
    ON_UPDATE_COMMAND_UI(kIdleDisabledId, &IdleMainWnd::OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(kIdleCheckedId, &IdleMainWnd::OnUpdateChecked)
    ON_COMMAND(kIdleCommandId, &IdleMainWnd::OnCommandOnly)
    ON_MESSAGE(kIdleThrowMessage, &IdleMainWnd::OnThrow)
END_MESSAGE_MAP()

class RecordingApp : public CWinApp {
public:
    std::vector<LONG> counts;
    int cycles = 0;
    LRESULT exceptionAnswer = 42;
    int exceptions = 0;

    // The base class decides whether more idle work is left. It wants a second pass after count 0
    // and is done after count 1, so a round is two calls. The end of the first round posts a
    // message to start another; the end of the second leaves the loop.
    BOOL OnIdle(LONG count) override
    {
        counts.push_back(count);
        const BOOL more = CWinApp::OnIdle(count);
        if (!more && ++cycles == 1)
            ::PostMessage(m_pMainWnd->GetSafeHwnd(), WM_APP + 1);   // input: the passes start again
        else if (!more)
            QCoreApplication::exit(7);
        return more;
    }
    // Whatever is returned here becomes the result of the message whose handler threw.
    LRESULT ProcessWndProcException(const std::exception*, const MSG*) override
    {
        ++exceptions;
        return exceptionAnswer;
    }
};

struct IdleControls {
    QPushButton* disabled;
    QCheckBox* checked;
    QPushButton* commandOnly;
    QPushButton* orphan;
};

IdleControls AddIdleControls(QWidget* parent)
{
    IdleControls controls{new QPushButton(parent), new QCheckBox(parent), new QPushButton(parent),
                          new QPushButton(parent)};
    SetDlgCtrlID(controls.disabled, kIdleDisabledId);
    SetDlgCtrlID(controls.checked, kIdleCheckedId);
    SetDlgCtrlID(controls.commandOnly, kIdleCommandId);
    SetDlgCtrlID(controls.orphan, kIdleOrphanId);
    // Disabled beforehand, so finding it enabled later proves that the update pass did it.
    controls.commandOnly->setEnabled(false);
    return controls;
}

TEST(CWinAppTest, IdlePassesUpdateTheMainWindowsCommandsAndStartAgainAfterInput)
{
    RecordingApp app;
    IdleMainWnd main;
    ASSERT_TRUE(main.Create(nullptr, QStringLiteral("main"), 0, RECT{0, 0, 300, 200}, nullptr, 0));
    const IdleControls controls = AddIdleControls(main.GetWidget());
    app.m_pMainWnd = &main;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxGetMainWnd(), &main);

    EXPECT_EQ(app.Run(), 7) << "the loop's exit code, through ExitInstance";
    // Two rounds of two passes: the posted message sets the count back to 0 instead of letting it
    // run on to 2.
    EXPECT_EQ(app.counts, (std::vector<LONG>{0, 1, 0, 1}));
    EXPECT_EQ(main.idleUpdates, 2) << "count 0 runs the update pass";
    EXPECT_FALSE(controls.disabled->isEnabled());
    EXPECT_TRUE(controls.checked->isChecked());
    EXPECT_TRUE(controls.checked->isEnabled());
    EXPECT_TRUE(controls.commandOnly->isEnabled()) << "a handled command shows enabled";
    EXPECT_FALSE(controls.orphan->isEnabled()) << "a command with no handler shows disabled";
    // The main window is declared after the application and so destroyed first; clearing the
    // pointer keeps the application from holding a dead window.
    app.m_pMainWnd = nullptr;
}

// A window resized without input (maximised by the window manager, say) starts the passes again: what the bars
// show may follow its size.
TEST(CWinAppTest, AResizedWindowStartsTheIdlePassesAgain)
{
    struct ResizingApp : CWinApp {
        int cycles = 0;
        BOOL OnIdle(LONG count) override
        {
            const BOOL more = CWinApp::OnIdle(count);
            // Only the resize happens here and nothing is posted, so a second round can come from
            // the size change alone.
            if (!more && ++cycles == 1)
                m_pMainWnd->GetWidget()->resize(420, 310);
            else if (!more)
                QCoreApplication::exit(7);
            return more;
        }
    } app;
    IdleMainWnd main;
    ASSERT_TRUE(main.Create(nullptr, QStringLiteral("main"), 0, RECT{0, 0, 300, 200}, nullptr, 0));
    main.GetWidget()->show();   // a hidden window takes its new size only when shown
    QCoreApplication::processEvents();
    app.m_pMainWnd = &main;
    // Only a broken loop reaches this guard; it ends the run instead of hanging it.
    QTimer::singleShot(60000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(app.Run(), 7);
    // Two finished rounds, each with one update pass at count 0.
    EXPECT_EQ(app.cycles, 2);
    EXPECT_EQ(main.idleUpdates, 2);
    app.m_pMainWnd = nullptr;
}

// A mouse move counts only if it differs from the last one seen: (10,20) counts once, its repeat
// does not, and (11,20) counts again. The application remembers the move between calls, so the
// order of these checks matters.
TEST(CWinAppTest, OnlyRealInputStartsTheIdlePassesAgain)
{
    CWinApp app;
    MSG move;
    move.message = WM_MOUSEMOVE;
    move.pt = POINT{10, 20};
    EXPECT_TRUE(app.IsIdleMessage(&move));
    EXPECT_FALSE(app.IsIdleMessage(&move)) << "the pointer did not move";
    move.pt = POINT{11, 20};
    EXPECT_TRUE(app.IsIdleMessage(&move));
    MSG other;
    for (const UINT message : {WM_PAINT, WM_SYSTIMER}) {
        other.message = message;
        EXPECT_FALSE(app.IsIdleMessage(&other)) << message;
    }
    other.message = WM_KEYDOWN;
    EXPECT_TRUE(app.IsIdleMessage(&other));
    EXPECT_TRUE(app.IsIdleMessage(&move)) << "a move after a key counts even at the same point";
}

TEST(CWinAppTest, AnExceptionFromAHandlerIsTheApplicationsToAnswer)
{
    IdleMainWnd window;
    ASSERT_TRUE(window.Create(nullptr, QString(), 0, RECT{}, nullptr, 0));
    {
        // No application object exists yet at this point, so the exception has nobody to answer it
        // and ends as one failed check.
        const long failures = OCAssertFailureCount();
        EXPECT_EQ(window.SendMessage(kIdleThrowMessage), 0) << "no application: a failed check and 0";
        EXPECT_EQ(OCAssertFailureCount(), failures + 1);
    }
    RecordingApp app;
    EXPECT_EQ(window.SendMessage(kIdleThrowMessage), 42);
    // The sent message made the first exception; this posted one makes the second when the queue
    // is emptied.
    window.PostMessage(kIdleThrowMessage);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(app.exceptions, 2) << "posted messages are protected too";

    app.exceptionAnswer = -1;
    IdleMainWnd refused;
    refused.throwOnCreate = true;
    EXPECT_FALSE(refused.Create(nullptr, QString(), 0, RECT{}, nullptr, 0)) << "-1 for WM_CREATE fails Create";
    EXPECT_EQ(refused.GetSafeHwnd(), nullptr);
}

} // namespace

namespace {

class EatingApp : public CWinApp {
public:
    int offered = 0;
    // Counts every message offered and takes only the Q key down. Returning TRUE ends the message
    // there, so the edit never gets the letter.
    BOOL PreTranslateMessage(MSG* msg) override
    {
        ++offered;
        return msg->message == WM_KEYDOWN && msg->wParam == 'Q';
    }
};

TEST(CWinAppTest, TheApplicationSeesInputBeforeAnyWindow)
{
    EatingApp app;
    CWnd window;
    ASSERT_TRUE(window.Create(nullptr, QString(), 0, RECT{0, 0, 100, 100}, nullptr, 0));
    auto* edit = new QLineEdit(window.GetWidget());
    QKeyEvent typeQ(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QApplication::sendEvent(edit, &typeQ);
    QKeyEvent typeW(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, QStringLiteral("w"));
    QApplication::sendEvent(edit, &typeW);
    // Both keys were offered, but only the W went on to the edit.
    EXPECT_EQ(app.offered, 2);
    EXPECT_EQ(edit->text(), QStringLiteral("w"));
}

} // namespace
