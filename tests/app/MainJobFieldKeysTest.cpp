// The program's keys while a field has the keyboard, in the real main window: a width typed in the Transform pane
// and Enter is one Resize step that Ctrl+Z pressed in the field takes back, and Ctrl+S there saves, with the pane
// docked and floating; typing not yet committed keeps Ctrl+Z for the field. Ctrl+I is one command in each
// situation: Italic with a text selected or its letters, Insert > Photo from File with nothing selected, and the
// menus show it beside the one it runs.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "app/MivoDockFarm.h"
#include "app/VNTemplate.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/TransformPane.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/OUIUnitSpinningEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The widget the keyboard goes to, as the window system delivers keys.
QWidget* FieldKeysFocus(QWidget* fallback)
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : fallback;
}

// A click into the field, Ctrl+A and the text typed; Enter when commit.
void FieldKeysType(QLineEdit* field, const QString& text, bool commit)
{
    QApplication::setActiveWindow(field->window());
    mainjob::ClickWidget(field);
    field->setFocus(Qt::MouseFocusReason);
    mainjob::PressKey(FieldKeysFocus(field), Qt::Key_A, Qt::ControlModifier);
    mainjob::TypeText(FieldKeysFocus(field), text);
    if (commit)
        mainjob::PressKey(FieldKeysFocus(field), Qt::Key_Return);
    mainjob::Gestures::Settle();
}

void FieldKeysPress(QWidget* field, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    mainjob::PressKey(FieldKeysFocus(field), key, modifiers);
    mainjob::Gestures::Settle();
}

} // namespace

TEST(MainJob, CtrlZAndCtrlSPressedInTheTransformPanesWidthFieldUndoTheResizeAndSaveDockedOrFloating)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *mainjob::OnlyProject(app);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.2), person.OnPage(0.3, 0.4)));
    // The item shows the tab, or hides it when an earlier walk left it showing.
    if (!person.MenuItemChecked({"View", "Studio Tabs", "Transform"}))
        ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Transform"}));
    auto* pane = frame.GetDockFarm()->GetPaneAs<TransformPane>(MivoDockFarm::kTransformPane);
    ASSERT_NE(pane, nullptr);
    QLineEdit* width = pane->GetField(TransformPane::kFieldW)->GetEdit();
    ASSERT_TRUE(width->isVisible());
    const OCCmdStack& stack = *project.GetCmdStack();
    const int drawn = stack.UndoSize();

    FieldKeysType(width, QStringLiteral("5"), true);
    ASSERT_EQ(stack.UndoSize(), drawn + 1);
    ASSERT_EQ(mainjob::NewestStep(project), QStringLiteral("Resize"));
    ASSERT_EQ(QApplication::focusWidget(), width) << "Enter leaves the keyboard in the field";
    FieldKeysPress(width, Qt::Key_Z);
    EXPECT_EQ(stack.UndoSize(), drawn) << "Ctrl+Z in the field undoes the committed resize";

    // Typing not yet committed is the field's to undo: the project keeps its steps.
    FieldKeysType(width, QStringLiteral("7"), false);
    FieldKeysPress(width, Qt::Key_Z);
    EXPECT_EQ(stack.UndoSize(), drawn);
    EXPECT_NE(width->text(), QStringLiteral("7")) << "the field took its typing back";

    // Floated off the window, as a person does with its title's float button, the pane's fields pass the keys on.
    QDockWidget* dock = frame.GetDockFarm()->GetDockWidget(pane);
    ASSERT_NE(dock, nullptr);
    auto* floatButton = dock->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_floatbutton"));
    ASSERT_NE(floatButton, nullptr);
    mainjob::ClickWidget(floatButton);
    mainjob::Gestures::Settle();
    ASSERT_TRUE(dock->isFloating());
    ASSERT_NE(width->window(), person.Window());
    FieldKeysType(width, QStringLiteral("4"), true);
    ASSERT_EQ(stack.UndoSize(), drawn + 1);
    FieldKeysPress(width, Qt::Key_Z);
    EXPECT_EQ(stack.UndoSize(), drawn) << "Ctrl+Z in the floating pane's field undoes the resize";
    FieldKeysPress(width, Qt::Key_Y);
    EXPECT_EQ(stack.UndoSize(), drawn + 1) << "Ctrl+Y gives it again";

    const QString path = dir.filePath(QStringLiteral("resized.mivo"));
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(path)}, &answered);
    FieldKeysPress(width, Qt::Key_S);
    EXPECT_EQ(answered, 1) << "Ctrl+S in the field asks where to save the new project";
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(project.IsModified());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

TEST(MainJob, CtrlIItalicisesASelectedTextAndInsertsAPhotoOnlyWithoutOneAndTheMenusShowWhich)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *mainjob::OnlyProject(app);
    const OCCmdStack& stack = *project.GetCmdStack();
    const QStringList photo{"Insert", "Photo from File"};
    const QStringList italic{"Format", "Text", "Italic"};

    // Nothing selected: Ctrl+I is Photo from File, and its menu item says so.
    EXPECT_EQ(person.ReadMenuItem(photo).key, QStringLiteral("Ctrl+I"));
    {
        const mainjob::DialogCanceller dialogs;
        person.PressKeyInView(Qt::Key_I, Qt::ControlModifier);
        EXPECT_EQ(dialogs.Cancelled(), 1) << "the photo's file dialog";
    }

    // Typing a text, and with its letters selected in the text: Ctrl+I is Italic only.
    person.TypeNewTextOnPage(person.OnPage(0.3, 0.3), QStringLiteral("Hello"));
    person.PressKeyInView(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(person.ReadMenuItem(photo).key.isEmpty());
    EXPECT_EQ(person.ReadMenuItem(italic).key, QStringLiteral("Ctrl+I"));
    const int steps = stack.UndoSize();
    {
        const mainjob::DialogCanceller dialogs;
        person.PressKeyInView(Qt::Key_I, Qt::ControlModifier);
        EXPECT_EQ(dialogs.Cancelled(), 0);
    }
    EXPECT_EQ(stack.UndoSize(), steps + 1);
    EXPECT_TRUE(person.MenuItemChecked(italic));

    // The text selected with the Pointer: Ctrl+I takes the italic off and puts it back, and opens nothing.
    person.PressKeyInView(Qt::Key_Escape);
    person.PressKeyInView(Qt::Key_Escape);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    person.ClickOnPage(person.OnPage(0.5, 0.9));
    person.DragOnPage(person.OnPage(0.2, 0.2), person.OnPage(0.6, 0.45));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    EXPECT_TRUE(person.ReadMenuItem(photo).key.isEmpty());
    EXPECT_EQ(person.ReadMenuItem(italic).key, QStringLiteral("Ctrl+I"));
    {
        const mainjob::DialogCanceller dialogs;
        person.PressKeyInView(Qt::Key_I, Qt::ControlModifier);
        EXPECT_FALSE(person.MenuItemChecked(italic));
        person.PressKeyInView(Qt::Key_I, Qt::ControlModifier);
        EXPECT_TRUE(person.MenuItemChecked(italic));
        EXPECT_EQ(dialogs.Cancelled(), 0) << "no file dialog with a text selected";
    }
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Format Text"));

    // Nothing selected again: Photo from File has its key back.
    person.ClickOnPage(person.OnPage(0.5, 0.9));
    EXPECT_EQ(person.ReadMenuItem(photo).key, QStringLiteral("Ctrl+I"));
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
