/*
 * Runs dialogs through DoModal and checks the ways a run can end: by the responder's answer,
 * inside OnInitDialog, by a button click, or by a window message. The modal hook and the responder
 * are shared state outside the dialogs, so a test that swaps the hook puts the former one back.
 * The window exists only during the run, so what a test wants to know about it is recorded then
 * and checked after DoModal returns.
 */
#include "dialogs/ColourPickerDlg.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/Colour.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/OCQtMessageResponder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QTimer>

namespace {

// Keeps the number of OnInitDialog calls and the window title in members, which can still be read
// when the window is gone.
class CountingDialog : public CDialog {
public:
    using CDialog::CDialog;
    int initCalls = 0;
    QString title;

protected:
    BOOL OnInitDialog() override
    {
        ++initCalls;
        // Read before the base class runs, which shows that the title is already set when
        // OnInitDialog is called.
        title = GetDialogWindow()->windowTitle();
        return CDialog::OnInitDialog();
    }
};

} // namespace

// Without the interactive responder no window opens: the installed responder answers for the user.
TEST(CDialogRun, TheResponderAnswersForTheUserWithoutAWindow)
{
    // An empty hook means no script steps in, so the question goes to the responder.
    const CDialog::ModalHook previous = CDialog::SetModalHook({});
    struct Case {
        int answer;
        int result;
    };
    // The answer comes back from DoModal unchanged, IDNO included.
    const Case kCases[] = {{IDOK, IDOK}, {IDCANCEL, IDCANCEL}, {IDNO, IDNO}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.answer);
        OCScopedResponder responder({c.answer});
        CountingDialog dialog(CColourPickerDlg::IDD);
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.initCalls, 1);
        EXPECT_EQ(dialog.title, QStringLiteral("Colour Selector"));
        EXPECT_EQ(dialog.GetDialogWindow(), nullptr) << "the window goes when the dialog ends";
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_EQ(responder->Asked()[0].kind, QStringLiteral("dialog"));
        // The question carries the dialog's resource id, by which a responder can tell which
        // dialog is asking.
        EXPECT_EQ(responder->Asked()[0].id, int(CColourPickerDlg::IDD));
    }
    CDialog::SetModalHook(previous);
}

TEST(CDialogRun, EndingInsideOnInitDialogSkipsTheUser)
{
    class EndsAtOnce : public CDialog {
    public:
        EndsAtOnce() : CDialog(CColourPickerDlg::IDD) {}

    protected:
        BOOL OnInitDialog() override
        {
            // Ending here wins over the TRUE returned below: DoModal gives back 42, and the
            // responder is never asked.
            EndDialog(42);
            return TRUE;
        }
    };
    OCScopedResponder responder;   // any question would be a surprise
    EndsAtOnce dialog;
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_TRUE(responder->Asked().empty());
}

// Under the interactive responder the dialog shows and runs until a button ends it.
TEST(CDialogRun, TheInteractiveRunEndsWithTheButtonPressed)
{
    const CDialog::ModalHook previous = CDialog::SetModalHook({});
    // The former responder is handed over to this test, which keeps it alive and returns it after
    // the run.
    std::unique_ptr<OCMessageResponder> before = OCSetResponder(std::make_unique<OCQtMessageResponder>());
    CColourPickerDlg dialog(RGB(1, 2, 3), nullptr);
    bool shown = false;
    // DoModal blocks, so the click is queued beforehand and fires once the dialog's event loop
    // runs. Visibility is noted at that moment because the window is gone afterwards.
    QTimer::singleShot(0, [&dialog, &shown] {
        shown = dialog.GetDialogWindow() && dialog.GetDialogWindow()->isVisible();
        if (auto* ok = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(IDOK)))
            ok->click();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    OCSetResponder(std::move(before));
    CDialog::SetModalHook(previous);
    EXPECT_TRUE(shown);
    // OK without any change returns the colour the dialog was opened with.
    EXPECT_EQ(dialog.GetColour()->GetRGB(), RGB(1, 2, 3));
}

// While it runs the dialog is a live window: messages reach it by handle, and its commands and close end it.
TEST(CDialogRun, TheRunningDialogIsAWindowWhoseHandleEndsWithIt)
{
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        int result;
    };
    const Case kCases[] = {
        {"cancel command", WM_COMMAND, IDCANCEL, IDCANCEL},
        {"close", WM_CLOSE, 0, IDCANCEL},
        {"OK command", WM_COMMAND, IDOK, IDOK},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Both are kept outside the hook, so the handle can be tried again after the window is
        // gone.
        HWND seen = nullptr;
        CWnd* found = nullptr;
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
            seen = dialog.GetSafeHwnd();
            found = CWnd::FromHandle(seen);
            ::SendMessage(seen, c.message, c.wParam, 0);
        });
        CountingDialog dialog(CColourPickerDlg::IDD);
        EXPECT_EQ(dialog.DoModal(), c.result);
        CDialog::SetModalHook(previous);
        EXPECT_NE(seen, nullptr);
        EXPECT_EQ(found, &dialog);
        EXPECT_EQ(CWnd::FromHandle(seen), nullptr) << "the handle dies with the window";
        EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
        // Posting to the dead handle must fail, not reach some other window.
        EXPECT_FALSE(::PostMessage(seen, WM_CLOSE, 0, 0));
    }
}
