/*
 * Runs the prompt dialog modally with a hook in place of the user, and checks what it shows and
 * what it hands back. The hook notes caption, prompt and focus while the window exists, then types
 * and ends the dialog. Those notes return as a Shown, the exit code through a reference, and the
 * text is asked from the dialog after DoModal.
 */
#include "dialogs/PromptDialog.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

struct Shown {
    QString caption;
    QString prompt;
    bool editFocused = false;
};

// Opens the dialog, types text into its edit and ends it with OK (or Cancel); what was shown comes back.
Shown RunPrompt(CPromptDialog& dialog, const QString& typed, bool ok, int& result)
{
    Shown shown;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) {
        shown.caption = dialog.GetDialogWindow()->windowTitle();
        if (auto* label = qobject_cast<QLabel*>(dialog.GetDlgItem(CPromptDialog::kPrompt)))
            shown.prompt = label->text();
        auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(CPromptDialog::kEdit));
        // ASSERT_NE needs a function returning void, which the hook is and RunPrompt is not;
        // failing here leaves only the hook.
        ASSERT_NE(edit, nullptr);
        // Asks the window for its own focus child, which Qt answers even when the window is not
        // the active one.
        shown.editFocused = dialog.GetDialogWindow()->focusWidget() == edit;
        edit->setText(typed);
        ok ? dialog.OnOK() : dialog.OnCancel();
    });
    result = static_cast<int>(dialog.DoModal());
    CDialog::SetModalHook(previous);
    return shown;
}

TEST(PromptDialog, ShowsThePromptUnderTheTitleAndGivesTheTextTypedOnOK)
{
    CPromptDialog dialog(QStringLiteral("Enter a display name for this file:"), QStringLiteral("Movie"));
    int result = 0;
    const Shown shown = RunPrompt(dialog, QStringLiteral("Intro"), true, result);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shown.caption, QStringLiteral("Movie"));
    EXPECT_EQ(shown.prompt, QStringLiteral("Enter a display name for this file:"));
    EXPECT_TRUE(shown.editFocused);
    EXPECT_EQ(dialog.GetResult(), QStringLiteral("Intro"));
}

TEST(PromptDialog, WithoutATitleTheCaptionStaysAndCancelGivesNoText)
{
    CPromptDialog dialog(QStringLiteral("Name:"), QString());
    int result = 0;
    const Shown shown = RunPrompt(dialog, QStringLiteral("ignored"), false, result);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(shown.caption, QStringLiteral("Prompt"));
    EXPECT_TRUE(dialog.GetResult().isEmpty());
}

} // namespace
