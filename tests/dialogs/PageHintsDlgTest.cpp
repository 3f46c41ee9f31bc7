// The page-hints dialog over a spread's hints: stepping through them, editing, deleting, and writing a new one.
#include "dialogs/PageHintsDlg.h"

#include "document/PageHint.h"
#include "document/Spread.h"
#include "support/ProjectViewFixture.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace pagehintsdlg_test {

// A project whose first spread carries one hint for each given text, in the order given. The tests
// reach the spread's own list through Hints(), so they see what the dialog did to it.
struct HintsView : projectview_test::ProjectView {
    HintsView(std::initializer_list<const char*> texts)
    {
        for (const char* text : texts) {
            auto hint = MakePtr<CPageHint>();
            hint->SetText(QString::fromLatin1(text));
            Hints().GetHints().push_back(hint);
        }
        // Filling the list is preparation, so the document starts the test as unmodified.
        doc.SetModifiedFlag(false);
    }
    CPageHints& Hints() { return doc.GetSpread(0)->GetPageHints(); }
    // The index must be inside the list; it is not checked.
    QString TextAt(int i) { return Hints().GetHints()[std::size_t(i)]->GetText(); }
    int redrawn = 0;

    // Runs the dialog on the spread's hints from index; user stands in for the person.
    int Run(int index, const std::function<void(CPageHintsDlg&)>& user, CPageHints* hints = nullptr)
    {
        // Without a list of its own a test gets the spread's hints; passing one allows an empty
        // list beside a filled spread.
        CPageHintsDlg dialog(&doc, 0, hints ? hints : &Hints(), index, view->GetWidget());
        // Both callbacks raise the same counter, so it tells how many redraws were asked for but
        // not of which kind.
        dialog.SetRedraw({[this](int, CPageHints*, int) { ++redrawn; }, [this] { ++redrawn; }});
        // The hook ignores its argument because the dialog is already at hand with its full type.
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) { user(dialog); });
        const int result = dialog.DoModal();
        CDialog::SetModalHook(previous);
        return result;
    }
};

QPlainTextEdit* TextEdit(CDialog& dialog)
{
    return qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(CPageHintsDlg::kText));
}

TEST(PageHintsDlg, NextHintWrapsAndKeepsTheEditOfTheHintLeft)
{
    HintsView t({"first", "second"});
    // Opens on the last of two hints, so one step forward has to wrap from index 1 to 0.
    t.Run(1, [](CPageHintsDlg& dialog) {
        QPlainTextEdit* edit = TextEdit(dialog);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("second"));
        // It opens to read; the toggle makes it editable.
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(dialog.GetDlgItemText(CPageHintsDlg::kViewEdit), QStringLiteral("&Edit Hint"));
        dialog.OnViewEdit();
        EXPECT_FALSE(edit->isReadOnly());
        edit->setPlainText(QStringLiteral("second, changed"));
        // The text must be stored in the hint being left before the field is filled with the next
        // one.
        dialog.OnNextHint();
        EXPECT_EQ(dialog.GetIndex(), 0);
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("first"));
        dialog.OnOK();
    });
    EXPECT_EQ(t.TextAt(0), QStringLiteral("first"));
    EXPECT_EQ(t.TextAt(1), QStringLiteral("second, changed"));

    // With a single hint the step wraps onto itself: index 0 stays 0 and the text is unchanged.
    HintsView one({"only"});
    one.Run(0, [](CPageHintsDlg& dialog) {
        dialog.OnNextHint();
        EXPECT_EQ(dialog.GetIndex(), 0);
        EXPECT_EQ(TextEdit(dialog)->toPlainText(), QStringLiteral("only"));
        dialog.OnOK();
    });
}

// The dialog changes the list only: the ruler tool that opened it makes the change one undo step.
TEST(PageHintsDlg, DeletingEndsTheDialog)
{
    HintsView t({"first", "second"});
    // The dialog ends with IDCANCEL although the deletion stands, so a caller cannot take that
    // result to mean that nothing changed.
    EXPECT_EQ(t.Run(1, [](CPageHintsDlg& dialog) { dialog.OnDeleteHint(); }), IDCANCEL);
    // One deletion asks for one redraw.
    EXPECT_EQ(t.redrawn, 1);
    ASSERT_EQ(t.Hints().GetHints().size(), 1u);
    EXPECT_EQ(t.TextAt(0), QStringLiteral("first"));

    // The last hint deleted leaves none.
    t.Run(0, [](CPageHintsDlg& dialog) { dialog.OnDeleteHint(); });
    EXPECT_TRUE(t.Hints().GetHints().empty());

    HintsView all({"a", "b", "c"});
    EXPECT_EQ(all.Run(2, [](CPageHintsDlg& dialog) { dialog.OnDeleteAll(); }), IDCANCEL);
    EXPECT_TRUE(all.Hints().GetHints().empty());
}

TEST(PageHintsDlg, AnIndexOutsideTheListOpensOnTheFirstHintAndAnEmptyListWritesANewOne)
{
    HintsView t({"first", "second"});
    // One below the list, one just past its end (the size is 2) and one far beyond: each falls
    // back to index 0.
    for (const int index : {-1, 2, 99}) {
        SCOPED_TRACE(index);
        t.Run(index, [](CPageHintsDlg& dialog) {
            EXPECT_EQ(dialog.GetIndex(), 0);
            EXPECT_EQ(TextEdit(dialog)->toPlainText(), QStringLiteral("first"));
            dialog.OnOK();
        });
    }

    // An empty list opens in writing mode at once, with no need for the edit toggle. After Cancel
    // it is still empty, so the new hint is not put into the list beforehand.
    CPageHints empty;
    t.Run(0, [](CPageHintsDlg& dialog) {
        EXPECT_TRUE(dialog.IsNewHint());
        EXPECT_FALSE(TextEdit(dialog)->isReadOnly());
        dialog.OnCancel();
    }, &empty);
    EXPECT_TRUE(empty.GetHints().empty());
}

TEST(PageHintsDlg, ANewHintIsMadeOnlyByOk)
{
    HintsView t({});
    // There is no spread and no list here, so the hint can only be fetched from the dialog itself,
    // after DoModal has returned.
    CPageHintsDlg cancelled(&t.doc, -1, nullptr, -1);
    const CDialog::ModalHook previous = CDialog::SetModalHook([](CDialog& dialog) { dialog.OnCancel(); });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetCurrentHint(), nullptr);

    CPageHintsDlg written(&t.doc, -1, nullptr, -1);
    // The returned hook is dropped because it is the cancelling one set above; the one to restore
    // is already in previous.
    CDialog::SetModalHook([](CDialog& dialog) {
        TextEdit(dialog)->setPlainText(QStringLiteral("Fold here"));
        // The type buttons have consecutive ids from kFirstType on, so the button at offset 2
        // stands for type 2.
        dialog.CheckDlgButton(CPageHintsDlg::kFirstType + 2, 1);
        dialog.OnOK();
    });
    EXPECT_EQ(written.DoModal(), IDOK);
    CDialog::SetModalHook(previous);
    ASSERT_NE(written.GetCurrentHint(), nullptr);
    EXPECT_EQ(written.GetCurrentHint()->GetText(), QStringLiteral("Fold here"));
    EXPECT_EQ(written.GetCurrentHint()->GetType(), 2);
}

} // namespace pagehintsdlg_test
