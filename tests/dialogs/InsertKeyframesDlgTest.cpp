/*
 * Opens the insert-keyframes dialog once for each of four languages and measures its laid-out
 * controls from inside the modal hook. The language is switched before the dialog is built, and
 * the default table comes back at the end of each round. A flag set in the hook proves that the
 * measuring was reached, since a hook that never ran would fail no check.
 */
#include "dialogs/InsertKeyframesDlg.h"
#include "platform/common/OCResString.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QWidget>

namespace {

// Puts the program's own (English) table back, whatever language a test installed.
struct LanguageScope {
    explicit LanguageScope(const QString& code) { OCResString::UseLanguage(code); }
    ~LanguageScope() { OCResString::LoadTable(OCResString::DefaultTablePath()); }
};

} // namespace

// The place combos show their longest text whole, side by side and inside the window, in every language.
TEST(InsertKeyframesDlg, ThePlaceTextsShowWholeInEveryLanguage)
{
    for (const char* code : {"en", "de", "fr", "es"}) {
        SCOPED_TRACE(code);
        const LanguageScope language(QString::fromLatin1(code));
        CInsertKeyframesDlg dialog;
        bool seen = false;
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) {
            const auto* location = qobject_cast<QComboBox*>(dialog.GetDlgItem(CInsertKeyframesDlg::kLocationId));
            const auto* reference = qobject_cast<QComboBox*>(dialog.GetDlgItem(CInsertKeyframesDlg::kReferenceId));
            ASSERT_NE(location, nullptr);
            ASSERT_NE(reference, nullptr);
            seen = true;
            EXPECT_EQ(reference->itemText(0), LoadResString(959));
            EXPECT_GE(location->width(), location->sizeHint().width());
            EXPECT_GE(reference->width(), reference->sizeHint().width());
            // QRect::right() is the last column inside the combo, so "less than" means that they
            // share no column.
            EXPECT_LT(location->geometry().right(), reference->x()) << "the combos overlap";
            EXPECT_LT(reference->geometry().right(), dialog.GetWidget()->width()) << "outside the window";
            const QWidget* ok = dialog.GetDlgItem(IDOK);
            const QWidget* cancel = dialog.GetDlgItem(IDCANCEL);
            ASSERT_NE(ok, nullptr);
            ASSERT_NE(cancel, nullptr);
            // The pixel columns right of Cancel: in a window 300 wide with Cancel ending at column
            // 289 this is 300 - 1 - 289 = 10, so OK should start at 10. One pixel of difference is
            // allowed for rounding.
            const int rightGap = dialog.GetWidget()->width() - 1 - cancel->geometry().right();
            EXPECT_NEAR(ok->x(), rightGap, 1) << "the buttons stay centred";
        });
        dialog.DoModal();
        CDialog::SetModalHook(previous);
        EXPECT_TRUE(seen);
    }
}
