// The frame-script editor: a script it wrote opens as the same blocks, the buttons follow the selection, blocks
// move, rename and go, and Test names the line of anything that is no statement.
#include "dialogs/FrameScriptEditor.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {

using FrameScriptBlocks::Block;

int RunEditor(CFrameScriptEditor& editor, const std::function<void(CFrameScriptEditor&)>& user)
{
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) { user(editor); });
    const int result = editor.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

bool Enabled(CFrameScriptEditor& editor, int id)
{
    const QWidget* w = editor.GetDlgItem(id);
    return w && w->isEnabled();
}

void Click(CFrameScriptEditor& editor, int id)
{
    if (auto* button = qobject_cast<QAbstractButton*>(editor.GetDlgItem(id)))
        button->click();
}

} // namespace

TEST(FrameScriptEditor, BlocksOpenMoveRenameAndGoBackAsText)
{
    const QString text = FrameScriptBlocks::Write(QStringLiteral("play();"),
                                                  {{QStringLiteral("First"), QStringLiteral("stop();")},
                                                   {QStringLiteral("Second"), QStringLiteral("nextFrame();")}});
    CFrameScriptEditor editor(text);
    const int result = RunEditor(editor, [](CFrameScriptEditor& e) {
        auto* list = qobject_cast<QListWidget*>(e.GetDlgItem(CFrameScriptEditor::kBlocksId));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_FALSE(Enabled(e, CFrameScriptEditor::kUpId)) << "the first block goes no higher";
        EXPECT_TRUE(Enabled(e, CFrameScriptEditor::kDownId));
        auto* code = qobject_cast<QPlainTextEdit*>(e.GetDlgItem(CFrameScriptEditor::kCodeId));
        EXPECT_EQ(code->toPlainText(), QStringLiteral("stop();"));

        Click(e, CFrameScriptEditor::kDownId);
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Second"));
        EXPECT_FALSE(Enabled(e, CFrameScriptEditor::kDownId)) << "the last block goes no lower";

        auto* name = qobject_cast<QLineEdit*>(e.GetDlgItem(CFrameScriptEditor::kNameId));
        name->setText(QString());
        emit name->textEdited(QString());
        EXPECT_EQ(list->item(1)->text(), QString());

        list->setCurrentRow(0);
        Click(e, CFrameScriptEditor::kDeleteId);
        EXPECT_EQ(list->count(), 1);
        EXPECT_FALSE(Enabled(e, CFrameScriptEditor::kDeleteId)) << "nothing stays selected";
        e.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(editor.GetText(), QStringLiteral("play();\r\n\r\n// VN_NAMED_BLOCK: \r\nstop();\r\n\r\n"));
}

TEST(FrameScriptEditor, TestNamesTheLineThatIsNoStatement)
{
    CFrameScriptEditor editor{QString()};
    RunEditor(editor, [](CFrameScriptEditor& e) {
        Click(e, CFrameScriptEditor::kNewId);
        auto* code = qobject_cast<QPlainTextEdit*>(e.GetDlgItem(CFrameScriptEditor::kCodeId));
        ASSERT_TRUE(code && code->isEnabled());
        code->setPlainText(QStringLiteral("stop();\njump();"));
        EXPECT_FALSE(e.OnTest());
        auto* result = qobject_cast<QLabel*>(e.GetDlgItem(CFrameScriptEditor::kResultId));
        // The marker line comes first, so the second line of the code is the script's third.
        EXPECT_EQ(result->text(), QStringLiteral("Line 3 of the frame's script is not a statement this program knows."));
        code->setPlainText(QStringLiteral("stop();"));
        EXPECT_TRUE(e.OnTest());
        e.OnCancel();
    });
}

// Flatten is offered from two blocks on and makes them one "Flattened Code" block of their codes in order,
// each followed by a line break, which goes back as the frame's text.
TEST(FrameScriptEditor, FlattenJoinsTheBlocksIntoOneOfTheirCodes)
{
    const QString text = FrameScriptBlocks::Write(
        QString(), {{QStringLiteral("First"), QStringLiteral("a")}, {QStringLiteral("Second"), QStringLiteral("b")}});
    CFrameScriptEditor editor(text);
    const int result = RunEditor(editor, [](CFrameScriptEditor& e) {
        auto* list = qobject_cast<QListWidget*>(e.GetDlgItem(CFrameScriptEditor::kBlocksId));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(Enabled(e, CFrameScriptEditor::kFlattenId));
        Click(e, CFrameScriptEditor::kFlattenId);
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Flattened Code"));
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_FALSE(Enabled(e, CFrameScriptEditor::kFlattenId)) << "one block is flat already";
        auto* code = qobject_cast<QPlainTextEdit*>(e.GetDlgItem(CFrameScriptEditor::kCodeId));
        EXPECT_EQ(code->toPlainText(), QStringLiteral("a\nb\n"));
        e.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(editor.GetBlocks().size(), 1u);
    EXPECT_EQ(editor.GetBlocks().front(), (Block{QStringLiteral("Flattened Code"), QStringLiteral("a\r\nb\r\n")}));
    EXPECT_EQ(editor.GetText(), QStringLiteral("// VN_NAMED_BLOCK: Flattened Code\r\na\r\nb\r\n\r\n\r\n"));
}
