// The frame-script editor: a script it wrote opens as the same blocks, the buttons follow the selection, blocks
// move, rename and go, and Test names the line of anything that is no statement.
#include "dialogs/FrameScriptEditor.h"

#include "dialogs/ScriptCodeEditor.h"
#include "dialogs/ScriptSnippetDlg.h"
#include "platform/common/OCScriptedResponder.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using FrameScriptBlocks::Block;

// Unlike a plain run-and-cancel helper, this leaves closing to user, who calls OnOK or OnCancel;
// the tests check which result DoModal then returns.
int RunEditor(CFrameScriptEditor& editor, const std::function<void(CFrameScriptEditor&)>& user)
{
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) { user(editor); });
    const int result = editor.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

// A control that does not exist counts as disabled, so a false answer alone does not show that the
// id is there.
bool Enabled(CFrameScriptEditor& editor, int id)
{
    const QWidget* w = editor.GetDlgItem(id);
    return w && w->isEnabled();
}

// Goes through the button as a user would: Qt ignores click() on a disabled button, so a step that
// needs an enabled one has no effect if the selection is wrong.
void Click(CFrameScriptEditor& editor, int id)
{
    if (auto* button = qobject_cast<QAbstractButton*>(editor.GetDlgItem(id)))
        button->click();
}

} // namespace

TEST(FrameScriptEditor, BlocksOpenMoveRenameAndGoBackAsText)
{
    // The first argument is code that stands before the first named block. It is not listed as a
    // block, hence two rows for this text, but it must come back unchanged at the front of the
    // result.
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

        // First moves from row 0 to row 1 and the selection goes with it, so the name box below
        // edits First and not Second.
        Click(e, CFrameScriptEditor::kDownId);
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Second"));
        EXPECT_FALSE(Enabled(e, CFrameScriptEditor::kDownId)) << "the last block goes no lower";

        auto* name = qobject_cast<QLineEdit*>(e.GetDlgItem(CFrameScriptEditor::kNameId));
        name->setText(QString());
        // QLineEdit emits textEdited only for typing, not for setText, so the signal is sent by
        // hand to make the editor take over the new name.
        emit name->textEdited(QString());
        EXPECT_EQ(list->item(1)->text(), QString());

        // Row 0 is now Second. Deleting it leaves the block that was called First, with its code
        // stop(); and an empty name.
        list->setCurrentRow(0);
        Click(e, CFrameScriptEditor::kDeleteId);
        EXPECT_EQ(list->count(), 1);
        EXPECT_FALSE(Enabled(e, CFrameScriptEditor::kDeleteId)) << "nothing stays selected";
        e.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    // The code before the blocks comes first, then an empty line, the marker and the code of the
    // one block left. The empty name still leaves the space after the colon, and line breaks are
    // written as CR LF.
    EXPECT_EQ(editor.GetText(), QStringLiteral("play();\r\n\r\n// VN_NAMED_BLOCK: \r\nstop();\r\n\r\n"));
}

TEST(FrameScriptEditor, TestNamesTheLineThatIsNoStatement)
{
    // The braces matter: with round ones this line would declare a function that returns an
    // editor, not an editor object.
    CFrameScriptEditor editor{QString()};
    RunEditor(editor, [](CFrameScriptEditor& e) {
        // An empty script has no block to type into; New adds one and selects it, which enables
        // the code box.
        Click(e, CFrameScriptEditor::kNewId);
        auto* code = qobject_cast<QPlainTextEdit*>(e.GetDlgItem(CFrameScriptEditor::kCodeId));
        ASSERT_TRUE(code && code->isEnabled());
        code->setPlainText(QStringLiteral("stop();\njump();"));
        EXPECT_FALSE(e.OnTest());
        auto* result = qobject_cast<QLabel*>(e.GetDlgItem(CFrameScriptEditor::kResultId));
        // The marker line comes first, so the second line of the code is the script's third.
        EXPECT_EQ(result->text(), QStringLiteral("Line 3 of the frame's script is not a statement this program knows."));
        // The test works on what the box holds now, so replacing the text is enough for the next
        // OnTest to pass.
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
        // The text box separates lines with a bare LF, while the stored block and the frame's text
        // checked after closing use CR LF.
        EXPECT_EQ(code->toPlainText(), QStringLiteral("a\nb\n"));
        e.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(editor.GetBlocks().size(), 1u);
    EXPECT_EQ(editor.GetBlocks().front(), (Block{QStringLiteral("Flattened Code"), QStringLiteral("a\r\nb\r\n")}));
    // Three line breaks follow b: the first belongs to the flattened code itself, the other two
    // are what is written after a block.
    EXPECT_EQ(editor.GetText(), QStringLiteral("// VN_NAMED_BLOCK: Flattened Code\r\na\r\nb\r\n\r\n\r\n"));
}

namespace {

// An Actions folder: Jump (a frame parameter) and Linked (resource linkage) at the top, and Navigation with the
// sub-folder Advanced (holding Deep) and the snippet Stop.
struct SnippetFolder {
    SnippetFolder()
    {
        // Makes both levels at once. It has to come before the files, as QFile does not create
        // missing folders.
        QDir(dir.path()).mkpath(QStringLiteral("Navigation/Advanced"));
        // The $1 in the code is where the value of the first parameter goes: with 5 the placed
        // code reads gotoAndPlay(5);. The //@ lines describe the snippet and do not become part of
        // the block's code.
        Write(QStringLiteral("Jump.vas"), "//@name \"Jump\"\n//@param INT \"Frame\" \"1\" \"1\" \"99\"\ngotoAndPlay($1);\n");
        Write(QStringLiteral("Linked.vas"), "//@name \"Linked\"\n//@resource linkage tune\nplay();\n");
        Write(QStringLiteral("Navigation/Stop.vas"), "//@name \"Stop\"\nstop();\n");
        Write(QStringLiteral("Navigation/Advanced/Deep.vas"), "//@name \"Deep\"\nnextFrame();\n");
    }
    void Write(const QString& name, const char* text) const
    {
        QFile file(QDir(dir.path()).filePath(name));
        // A fatal assertion needs a function returning void, which is one reason this is not done
        // in the constructor directly. The file is closed, and so fully written, when it goes out
        // of scope.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QString Path() const { return dir.path(); }
    // The folder is deleted from disk with this object, so the tests declare the SnippetFolder
    // before the editor that reads from it and let it live longer.
    QTemporaryDir dir;
};

// Searches all levels of the tree, so Deep is found two folders down. The text must match exactly
// one item; none or several give null, which keeps a test from working on the wrong one.
QTreeWidgetItem* Find(CFrameScriptEditor& editor, const QString& text)
{
    auto* tree = qobject_cast<QTreeWidget*>(editor.GetDlgItem(CFrameScriptEditor::kSnippetsId));
    const QList<QTreeWidgetItem*> found = tree ? tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive) : QList<QTreeWidgetItem*>();
    return found.size() == 1 ? found.front() : nullptr;
}

// Chooses the tree's item text and clicks Add Snippet.
void Add(CFrameScriptEditor& editor, const QString& text)
{
    QTreeWidgetItem* item = Find(editor, text);
    ASSERT_NE(item, nullptr) << text.toStdString();
    // The selection comes first because the button's state depends on it: with a folder selected
    // it is disabled and the click would do nothing.
    item->treeWidget()->setCurrentItem(item);
    Click(editor, CFrameScriptEditor::kAddSnippetId);
}

// Runs the editor with user; the parameter dialogs it opens get frame (0: cancelled), code editors are counted and
// cancelled.
int RunWithNested(CFrameScriptEditor& editor, const std::function<void(CFrameScriptEditor&)>& user,
                  std::function<int()> frame, int& codeEditors)
{
    // The hook is called for nested dialogs too, so it looks at the type of the one shown. The
    // editor itself falls to the last branch and starts user; dialogs that user's steps open come
    // back here while user is still running.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& shown) {
        if (auto* parameters = dynamic_cast<CScriptSnippetDlg*>(&shown)) {
            // Asked for once per parameter dialog, before anything else is checked, so a caller
            // can hand out a sequence of values, one for each dialog in the order they open.
            const int value = frame();
            // Only the first parameter is set, and only when its control is a spin box; otherwise
            // the dialog is cancelled just as for a value of 0.
            auto* spin = qobject_cast<QSpinBox*>(parameters->GetParameterControl(0));
            if (value <= 0 || !spin) {
                parameters->OnCancel();
                return;
            }
            spin->setValue(value);
            parameters->OnOK();
        } else if (auto* code = dynamic_cast<CScriptCodeEditor*>(&shown)) {
            // Counted even though it is cancelled, so a test can tell whether a code editor was
            // opened at all.
            ++codeEditors;
            code->OnCancel();
        } else {
            user(editor);
        }
    });
    const int result = editor.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

} // namespace

TEST(FrameScriptEditor, TheTreeListsEachFoldersSubFoldersBeforeItsSnippetsAndAddsOnlySnippets)
{
    const SnippetFolder folder;
    CFrameScriptEditor editor(QString(), nullptr, nullptr, folder.Path());
    int codeEditors = 0;
    RunWithNested(
        editor,
        [](CFrameScriptEditor& e) {
            auto* tree = qobject_cast<QTreeWidget*>(e.GetDlgItem(CFrameScriptEditor::kSnippetsId));
            ASSERT_NE(tree, nullptr);
            // Three items for four snippets: the folder Navigation, then Jump and Linked. Plain
            // alphabetical order would put Navigation last.
            ASSERT_EQ(tree->topLevelItemCount(), 3);
            EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Navigation"));
            EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("Jump"));
            const QTreeWidgetItem* navigation = tree->topLevelItem(0);
            ASSERT_EQ(navigation->childCount(), 2);
            EXPECT_EQ(navigation->child(0)->text(0), QStringLiteral("Advanced"));
            EXPECT_EQ(navigation->child(1)->text(0), QStringLiteral("Stop"));
            ASSERT_EQ(navigation->child(0)->childCount(), 1);
            EXPECT_EQ(navigation->child(0)->child(0)->text(0), QStringLiteral("Deep"));

            tree->setCurrentItem(tree->topLevelItem(0));
            EXPECT_FALSE(Enabled(e, CFrameScriptEditor::kAddSnippetId)) << "a folder is no snippet";
            // Deep has no parameters, so it is placed without a dialog; the 0 passed to the helper
            // would cancel one. The block takes its name from the @name line and its code without
            // the line break at the end.
            Add(e, QStringLiteral("Deep"));
            ASSERT_EQ(e.GetBlocks().size(), 1u);
            EXPECT_EQ(e.GetBlocks().front(), (Block{QStringLiteral("Deep"), QStringLiteral("nextFrame();")}));
            EXPECT_FALSE(Enabled(e, CFrameScriptEditor::kParamsId)) << "a snippet without parameters";
            e.OnOK();
        },
        [] { return 0; }, codeEditors);
}

// A placed snippet keeps its parameters: Params sets them again and its code follows. Editing its code asks
// first and makes it plain code; one with resource linkage is not edited at all.
TEST(FrameScriptEditor, APlacedSnippetsParamsCanBeSetAgainUntilItsCodeIsEdited)
{
    const SnippetFolder folder;
    CFrameScriptEditor editor(QString(), nullptr, nullptr, folder.Path());
    // One value per parameter dialog, in order: 5 when Jump is added, 0 to cancel the EditParams
    // call, 7 for the click on Params. A further step that opens such a dialog needs a further
    // value here, as the vector is read without a check for empty.
    std::vector<int> frames{5, 0, 7};
    int codeEditors = 0;
    RunWithNested(
        editor,
        [&codeEditors](CFrameScriptEditor& e) {
            Add(e, QStringLiteral("Jump"));
            ASSERT_EQ(e.GetBlocks().size(), 1u);
            EXPECT_EQ(e.GetBlocks()[0].code, QStringLiteral("gotoAndPlay(5);"));
            EXPECT_TRUE(Enabled(e, CFrameScriptEditor::kParamsId));
            auto* code = qobject_cast<QPlainTextEdit*>(e.GetDlgItem(CFrameScriptEditor::kCodeId));
            EXPECT_TRUE(code->isReadOnly()) << "the code follows the parameters";

            EXPECT_FALSE(e.EditParams()) << "cancelled";
            // Cancelling leaves the value from the first dialog in place, so the code still has 5.
            EXPECT_EQ(e.GetBlocks()[0].code, QStringLiteral("gotoAndPlay(5);"));
            Click(e, CFrameScriptEditor::kParamsId);
            EXPECT_EQ(e.GetBlocks()[0].code, QStringLiteral("gotoAndPlay(7);"));

            {
                // Each responder has its own scope, so its answers and its record of questions do
                // not run into the next step.
                OCScopedResponder no({IDNO});
                EXPECT_FALSE(e.EditCode());
                ASSERT_EQ(no->Asked().size(), 1u);
                EXPECT_EQ(no->Asked()[0].text, QStringLiteral("Editing this action will convert it to code - you will "
                                                              "not be able to use the 'Params' button anymore. Continue?"));
                EXPECT_EQ(codeEditors, 0);
                EXPECT_TRUE(Enabled(e, CFrameScriptEditor::kParamsId));
            }
            {
                OCScopedResponder yes({IDYES});
                e.EditCode();
                // The helper cancels the code editor, yet the block is plain code afterwards: the
                // conversion follows from the answer Yes, not from confirming an edit. The code
                // keeps the last value, 7.
                EXPECT_EQ(codeEditors, 1);
                EXPECT_FALSE(Enabled(e, CFrameScriptEditor::kParamsId)) << "plain code now";
                EXPECT_FALSE(code->isReadOnly());
                EXPECT_EQ(e.GetBlocks()[0].code, QStringLiteral("gotoAndPlay(7);"));
            }

            // Adding also selects the new block, so EditCode below acts on Linked and not on the
            // converted Jump.
            Add(e, QStringLiteral("Linked"));
            {
                OCScopedResponder refused({IDOK});
                EXPECT_FALSE(e.EditCode());
                ASSERT_EQ(refused->Asked().size(), 1u);
                EXPECT_EQ(refused->Asked()[0].text,
                          QStringLiteral("You cannot edit this action - it contains resource linkage."));
                // The count is still 1 from the Yes step above, so the refusal came before any
                // editor was shown.
                EXPECT_EQ(codeEditors, 1) << "no code editor opened";
            }
            e.OnOK();
        },
        [&frames] {
            const int next = frames.front();
            frames.erase(frames.begin());
            return next;
        },
        codeEditors);
}

TEST(FrameScriptEditor, FlattenRefusesLinkageAndAsksBeforeParamsAreLost)
{
    const SnippetFolder folder;
    int codeEditors = 0;
    {
        CFrameScriptEditor editor(QString(), nullptr, nullptr, folder.Path());
        RunWithNested(
            editor,
            [](CFrameScriptEditor& e) {
                Add(e, QStringLiteral("Linked"));
                // The empty block brings the count to two, the least that can be flattened, so the
                // refusal can only be due to the linkage in the other one.
                Click(e, CFrameScriptEditor::kNewId);
                OCScopedResponder refused({IDOK});
                EXPECT_FALSE(e.Flatten());
                ASSERT_EQ(refused->Asked().size(), 1u);
                EXPECT_EQ(refused->Asked()[0].text, QStringLiteral("You cannot flatten these actions - one or more "
                                                                   "action contains resource linkage."));
                EXPECT_EQ(e.GetBlocks().size(), 2u);
                e.OnCancel();
            },
            [] { return 0; }, codeEditors);
    }
    // A new editor starts with no blocks, so the linked snippet from the first part does not get
    // in the way here.
    CFrameScriptEditor editor(QString(), nullptr, nullptr, folder.Path());
    RunWithNested(
        editor,
        [](CFrameScriptEditor& e) {
            Add(e, QStringLiteral("Jump"));
            Click(e, CFrameScriptEditor::kNewId);
            {
                OCScopedResponder no({IDNO});
                EXPECT_FALSE(e.Flatten());
                EXPECT_EQ(no->Asked().size(), 1u);
                // After No nothing has changed, so the same two blocks can be flattened by the Yes
                // below.
                EXPECT_EQ(e.GetBlocks().size(), 2u);
            }
            OCScopedResponder yes({IDYES});
            EXPECT_TRUE(e.Flatten());
            ASSERT_EQ(e.GetBlocks().size(), 1u);
            // Each block's code is followed by a line break: gotoAndPlay(3); gives the first, the
            // empty new block the second. The value 3 is now fixed text, which is why Params is
            // off.
            EXPECT_EQ(e.GetBlocks()[0].code, QStringLiteral("gotoAndPlay(3);\r\n\r\n"));
            EXPECT_FALSE(Enabled(e, CFrameScriptEditor::kParamsId));
            e.OnOK();
        },
        [] { return 3; }, codeEditors);
}
