// The password prompt names the protected file (or "This File") and hands back what was typed, non-ASCII
// letters included; Cancel hands back nothing.
#include "app/ModelHooks.h"
#include "dialogs/CheckPasswordDlg.h"
#include "platform/common/OCMessageResponder.h"

#include <QLineEdit>

#include <gtest/gtest.h>

// Runs the real prompt through ModelHooks::AskPdfPassword, with a modal hook standing in for the
// user: it reads the prompt, fills the field and presses OK or Cancel.
TEST(CheckPasswordDlg, ThePromptNamesTheFileAndTheTypedPasswordComesBack)
{
    struct Case {
        QString path;
        QString prompt;
        QString typed;
        bool ok;
    };
    // The path is cut to its file name, so "/tmp/letters/secret.pdf" is shown as "secret.pdf" in
    // quotes, while an empty path gives This File without quotes.
    const Case cases[] = {
        {QStringLiteral("/tmp/letters/secret.pdf"),
         QStringLiteral("\"secret.pdf\" is protected. Please enter a correct password."), QStringLiteral("Grüße €"),
         true},
        {QString(), QStringLiteral("This File is protected. Please enter a correct password."), QStringLiteral("x"),
         true},
        {QStringLiteral("/tmp/other.pdf"), QStringLiteral("\"other.pdf\" is protected. Please enter a correct password."),
         QStringLiteral("never used"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QString shown;
        // The hook holds references to this pass's locals, so the previous hook is put back before
        // they go out of scope.
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
            shown = dialog.GetDlgItemText(CheckPasswordDlg::kPromptId);
            auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(CheckPasswordDlg::kPasswordId));
            ASSERT_TRUE(edit);
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
            edit->setText(c.typed);
            c.ok ? dialog.OnOK() : dialog.OnCancel();
        });
        const std::optional<QString> password = ModelHooks::AskPdfPassword(c.path);
        CDialog::SetModalHook(previous);
        // The text stays empty unless the hook ran, so this also proves that the dialog opened.
        EXPECT_EQ(shown, c.prompt);
        EXPECT_EQ(password.has_value(), c.ok);
        if (c.ok)
            EXPECT_EQ(*password, c.typed);
    }
}
