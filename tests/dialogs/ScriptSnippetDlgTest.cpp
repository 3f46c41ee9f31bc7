// Snippet parameters and the script code editor: required values checked before anything is written, each
// kind's text written back, a sound copied aside or the failed copy said; the code editor's function rule and
// Test; and a snippet added to a frame's script as a block of its code.
#include "dialogs/FrameScriptEditor.h"
#include "dialogs/ScriptCodeEditor.h"
#include "dialogs/ScriptSnippetDlg.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCScriptedResponder.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One parameter of each kind, at indexes 0 to 5 in the order of the lines; the tests reach
// controls and values by these indexes. The placeholders in the code count from one, so $4 is the
// VARIABLE at index 3 and $1 the INT at index 0.
std::unique_ptr<CScriptSnippet> Snippet()
{
    // The quoted fields after the name are the value, the minimum and the maximum. For the SOUND,
    // "kept" therefore lands in minimum, which is where the name of the copied file is stored.
    return CScriptSnippet::Parse(QStringLiteral("//@name \"Mixed\"\n"
                                                "//@param INT \"Count\" \"3\" \"1\" \"9\"\n"
                                                "//@param FLOAT \"Speed\" \"1.5\" \"0\" \"10\"\n"
                                                "//@param STRING \"Note\" \"\"\n"
                                                "//@param VARIABLE \"Name\" \"\"\n"
                                                "//@param COLOUR \"Tint\" \"0x336699\"\n"
                                                "//@param SOUND \"Sound\" \"\" \"kept\"\n"
                                                "$4 = $1;\n"),
                                 QStringLiteral("mixed"));
}

// Runs the dialog with user in place of the person; nested dialogs go to nested.
int RunSnippetDialog(CDialog& dialog, const std::function<void()>& user, const std::function<void(CDialog&)>& nested = {})
{
    // The hook is called for nested dialogs as well, so the address tells the dialog under test
    // from one it opens. A nested dialog that has no handler is cancelled, so that its DoModal can
    // return.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& shown) {
        if (&shown == &dialog)
            user();
        else if (nested)
            nested(shown);
        else
            shown.OnCancel();
    });
    const int result = dialog.DoModal();
    // The hook refers to this function's arguments, so it must be taken out before they go out of
    // scope.
    CDialog::SetModalHook(previous);
    return result;
}

} // namespace

TEST(ScriptSnippetDlg, RequiredValuesAreCheckedBeforeAnyIsWrittenThenEachKindIsWrittenInItsForm)
{
    const auto snippet = Snippet();
    ASSERT_TRUE(snippet);
    CScriptSnippetDlg dialog(nullptr, *snippet);
    const int result = RunSnippetDialog(dialog, [&] {
        auto* count = qobject_cast<QSpinBox*>(dialog.GetParameterControl(0));
        auto* speed = qobject_cast<QDoubleSpinBox*>(dialog.GetParameterControl(1));
        auto* note = qobject_cast<QLineEdit*>(dialog.GetParameterControl(2));
        auto* name = qobject_cast<QLineEdit*>(dialog.GetParameterControl(3));
        // qobject_cast gives null for a widget of another class, so this checks the kind of each
        // control as well as its presence.
        ASSERT_TRUE(count && speed && note && name);
        EXPECT_TRUE(qobject_cast<QPushButton*>(dialog.GetParameterControl(4)));
        EXPECT_TRUE(dialog.GetBrowseButton(5)) << "a sound has its ...";
        EXPECT_FALSE(dialog.GetBrowseButton(3));
        EXPECT_EQ(count->maximum(), 9);
        count->setValue(7);
        speed->setValue(2.25);
        {
            // The variable is empty: refused, and nothing written yet.
            OCScopedResponder warned({IDOK, IDOK});
            // Count already shows 7 and Speed 2.25 in their controls, and Note may be empty. The
            // empty VARIABLE is the first value to be refused, with one message.
            dialog.OnOK();
            ASSERT_EQ(warned->Asked().size(), 1u);
            // The control holds 7 while the snippet still holds its default 3: OnOK has to finish
            // checking before it writes the first value.
            EXPECT_EQ(snippet->GetParameter(0).value, QStringLiteral("3"));
            // The sound is still missing.
            name->setText(QStringLiteral("  score "));
            dialog.OnOK();
            EXPECT_EQ(warned->Asked().size(), 2u);
            // The name passes its check this time, but one missing value holds back the others, so
            // it is not stored either.
            EXPECT_EQ(snippet->GetParameter(3).value, QString());
        }
        // The folder and its file are removed when this lambda ends; the checks after the dialog
        // look at stored strings and not at the sound itself.
        QTemporaryDir dir;
        const QString sound = dir.filePath(QStringLiteral("bell.mp3"));
        ASSERT_TRUE(OCFileName::Save(sound, QByteArray("ID3 bell")));
        ASSERT_TRUE(dialog.TakeSound(5, sound));
        dialog.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(snippet->GetParameter(0).value, QStringLiteral("7"));
    // A FLOAT is written with six decimals, so 2.25 becomes 2.250000.
    EXPECT_EQ(snippet->GetParameter(1).value, QStringLiteral("2.250000"));
    EXPECT_EQ(snippet->GetParameter(2).value, QString()) << "a STRING may stay empty";
    // The name was typed as "  score " and is stored without the spaces round it.
    EXPECT_EQ(snippet->GetParameter(3).value, QStringLiteral("score"));
    EXPECT_EQ(snippet->GetParameter(4).value, QStringLiteral("0x336699")) << "written back unchanged";
    EXPECT_TRUE(snippet->GetParameter(5).value.endsWith(QStringLiteral("bell.mp3")));
    EXPECT_NE(snippet->GetParameter(5).minimum, QStringLiteral("kept")) << "the copy's name is stored";
    // $4 gives score and $1 gives 7. The line break that ends the snippet's code is not part of
    // the result.
    EXPECT_EQ(snippet->GenerateCode(), QStringLiteral("score = 7;"));
}

TEST(ScriptSnippetDlg, ASoundThatCannotBeCopiedIsSaidAndChangesNothing)
{
    const auto snippet = Snippet();
    CScriptSnippetDlg dialog(nullptr, *snippet);
    RunSnippetDialog(dialog, [&] {
        OCScopedResponder warned({IDOK});
        // The source's folder does not exist, so the copy fails inside TakeSound, which reports it
        // at once and does not wait for OnOK.
        EXPECT_FALSE(dialog.TakeSound(5, QStringLiteral("/no/such/folder/bell.mp3")));
        ASSERT_EQ(warned->Asked().size(), 1u);
        EXPECT_TRUE(warned->Asked().front().text.contains(QStringLiteral("could not be copied")));
        EXPECT_TRUE(qobject_cast<QLineEdit*>(dialog.GetParameterControl(5))->text().isEmpty());
        dialog.OnCancel();
    });
    // The stored file name is still the one the snippet was parsed with.
    EXPECT_EQ(snippet->GetParameter(5).minimum, QStringLiteral("kept"));
}

TEST(ScriptCodeEditor, AFrameMayNotDefineAFunctionWhereTheFirstOneStartsALine)
{
    // The first "function", in either case of its F, decides alone: it counts when it begins the
    // text or follows a line break. In the third code the first one stands inside a string in the
    // middle of a line, so the real definition on the next line is not looked at.
    const struct {
        const char* code;
        bool defines;
    } cases[] = {
        {"function go() {}", true},
        {"stop();\nFunction go() {}", true},
        {"x = \"a function here\";\nfunction go() {}", false},   // only the first occurrence counts
        {"stop();", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CScriptCodeEditor::DefinesFunction(QString::fromLatin1(c.code)), c.defines) << c.code;

    CScriptCodeEditor editor(QStringLiteral("stop();\nfunction go() {}"), true);
    const int result = RunSnippetDialog(editor, [&] {
        // Answers are ready for up to three messages. After the first OnOK exactly one must have
        // been asked, which shows that the function was refused and the editor left open for the
        // steps below.
        OCScopedResponder answers({IDOK, IDOK, IDOK});
        editor.OnOK();
        ASSERT_EQ(answers->Asked().size(), 1u) << "refused, the dialog stays";
        auto* code = qobject_cast<QPlainTextEdit*>(editor.GetDlgItem(CScriptCodeEditor::kCodeId));
        code->setPlainText(QStringLiteral("stop();\nwhat now"));
        EXPECT_EQ(editor.OnTest(), QStringLiteral("Line 2 of the frame's script is not a statement this program knows."));
        code->setPlainText(QStringLiteral("stop();\n\tplay();"));
        // The tab before play() is no error; white space at the start of a statement is skipped.
        EXPECT_EQ(editor.OnTest(), QStringLiteral("No errors"));
        editor.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    // The accepted code comes back as it was typed, the tab included.
    EXPECT_EQ(editor.GetCode(), QStringLiteral("stop();\n\tplay();"));
}

TEST(FrameScriptEditor, ASnippetWithParametersBecomesABlockOfItsCode)
{
    QTemporaryDir install;
    ASSERT_TRUE(QDir(install.path()).mkpath(QStringLiteral("Actions")));
    ASSERT_TRUE(OCFileName::Save(install.filePath(QStringLiteral("Actions/Go.vas")),
                                 QByteArray("//@name \"Go to Frame\"\n//@param INT \"Frame\" \"1\" \"1\" \"99\"\ngotoAndPlay($1);\n")));
    const QString before = OCAppRegistry::Instance()->GetInstallFolder();
    // The install folder is changed just while the editor is constructed, and put back before the
    // snippets are counted. The editor must therefore find its snippets in its constructor;
    // reading the folder later would look in the wrong place.
    OCAppRegistry::Instance()->SetInstallFolder(install.path());
    CFrameScriptEditor editor{QString()};
    OCAppRegistry::Instance()->SetInstallFolder(before);
    ASSERT_EQ(editor.GetSnippets().size(), 1u);
    bool cancelledAddsNothing = false;
    int asked = 0;
    RunSnippetDialog(
        editor,
        [&] {
            auto* list = qobject_cast<QListWidget*>(editor.GetDlgItem(CFrameScriptEditor::kBlocksId));
            auto* snippets = qobject_cast<QTreeWidget*>(editor.GetDlgItem(CFrameScriptEditor::kSnippetsId));
            ASSERT_TRUE(list && snippets && snippets->topLevelItemCount() == 1);
            EXPECT_EQ(snippets->topLevelItem(0)->text(0), QStringLiteral("Go to Frame"));
            // Each AddSnippet opens the parameter dialog, handled by the second lambda below. The
            // first one is cancelled there, so the call returns false and the block list must stay
            // empty; the second is filled in and adds a block.
            EXPECT_FALSE(editor.AddSnippet(0));
            cancelledAddsNothing = list->count() == 0;
            EXPECT_TRUE(editor.AddSnippet(0));
            editor.OnOK();
        },
        [&](CDialog& shown) {
            auto* parameters = dynamic_cast<CScriptSnippetDlg*>(&shown);
            ASSERT_NE(parameters, nullptr);
            // Counts the parameter dialogs shown so far: the first is cancelled, the second gets
            // 12 as its frame and is accepted.
            if (++asked == 1) {
                parameters->OnCancel();
                return;
            }
            qobject_cast<QSpinBox*>(parameters->GetParameterControl(0))->setValue(12);
            parameters->OnOK();
        });
    EXPECT_TRUE(cancelledAddsNothing);
    ASSERT_EQ(editor.GetBlocks().size(), 1u);
    EXPECT_EQ(editor.GetBlocks()[0].name, QStringLiteral("Go to Frame"));
    // The 12 from the parameter dialog takes the place of $1, and the code's last line break is
    // left out.
    EXPECT_EQ(editor.GetBlocks()[0].code, QStringLiteral("gotoAndPlay(12);"));
    // The 12 went into the block alone. The snippet in the list still has its default 1, so adding
    // it again does not start from the values of the time before.
    EXPECT_EQ(editor.GetSnippets()[0]->GetParameter(0).value, QStringLiteral("1")) << "the listed snippet is kept";
}
