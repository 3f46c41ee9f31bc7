// The desktop's usual keys in the real main window, pressed in the view: the menus show them beside the items they
// run; Ctrl+Shift+Z redoes as Ctrl+Y does; F11 shows the window full screen and back as it was, maximised or not;
// Ctrl+W closes the project tab; Ctrl+Q quits, asking first about a changed project.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "platform/common/OCScriptedResponder.h"

#include <QMainWindow>

#include <gtest/gtest.h>

TEST(MainJob, TheMenusShowTheDesktopsKeysBesideTheItemsTheyRun)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    struct Case {
        QStringList item;
        const char* key;
        bool enabled;
    };
    // Undo and Redo have nothing to take back in a new project, and say so.
    const Case kCases[] = {
        {{"File", "Quit"}, "Ctrl+Q", true},
        {{"File", "Close"}, "Ctrl+W", true},
        {{"Edit", "Can't Undo"}, "Ctrl+Z", false},
        {{"Edit", "Can't Redo"}, "Ctrl+Y", false},
        {{"View", "Full Screen"}, "F11", true},
        {{"Help", "About Mivora"}, "", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.item.join(QLatin1Char('>')).toStdString());
        const mainjob::Gestures::MenuItemState state = person.ReadMenuItem(c.item);
        EXPECT_EQ(state.enabled, c.enabled);
        EXPECT_EQ(state.key, QString::fromLatin1(c.key));
    }
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

TEST(MainJob, CtrlShiftZRedoesAndF11ShowsTheWindowFullScreenAndBackAsItWas)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *mainjob::OnlyProject(app);
    const OCCmdStack& stack = *project.GetCmdStack();
    const int before = stack.UndoSize();
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.2), person.OnPage(0.3, 0.4)));
    ASSERT_EQ(stack.UndoSize(), before + 1);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(stack.UndoSize(), before);
    // With Shift held the key the view receives is still Z: the window system does not change a letter's key.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(stack.UndoSize(), before + 1) << "Ctrl+Shift+Z gives the rectangle back";
    EXPECT_EQ(stack.RedoSize(), 0);

    QMainWindow* window = person.Window();
    const QStringList fullScreen{"View", "Full Screen"};
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "not maximised");
        window->setWindowState(maximised ? Qt::WindowMaximized : Qt::WindowNoState);
        mainjob::Gestures::Settle();
        person.PressKeyInView(Qt::Key_F11);
        EXPECT_TRUE(window->isFullScreen());
        EXPECT_TRUE(person.MenuItemChecked(fullScreen));
        person.PressKeyInView(Qt::Key_F11);
        EXPECT_FALSE(window->isFullScreen());
        EXPECT_EQ(window->isMaximized(), maximised) << "the window comes back as it was";
        EXPECT_FALSE(person.MenuItemChecked(fullScreen));
    }
    // The menu item does what the key does.
    ASSERT_TRUE(person.ChooseMenu(fullScreen));
    EXPECT_TRUE(window->isFullScreen());
    ASSERT_TRUE(person.ChooseMenu(fullScreen));
    EXPECT_FALSE(window->isFullScreen());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

TEST(MainJob, CtrlWClosesTheProjectTabAndCtrlQQuitsAskingAboutAChangedProject)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    ASSERT_TRUE(person.ChooseMenu({"File", "New"}));
    CVNTemplate& projects = *app.GetDocTemplate();
    ASSERT_EQ(projects.GetDocumentCount(), 2);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.2), person.OnPage(0.3, 0.4)));
    {
        // The changed project asks; Cancel keeps its tab.
        OCScopedResponder answers({IDCANCEL});
        person.PressKeyInView(Qt::Key_W, Qt::ControlModifier);
        EXPECT_EQ(answers->Asked().size(), 1u);
        EXPECT_EQ(projects.GetDocumentCount(), 2);
    }
    {
        OCScopedResponder answers({IDNO});
        person.PressKeyInView(Qt::Key_W, Qt::ControlModifier);
        EXPECT_EQ(answers->Asked().size(), 1u);
        ASSERT_EQ(projects.GetDocumentCount(), 1) << "the active tab closed, the other stays";
    }
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.2), person.OnPage(0.3, 0.4)));
    {
        OCScopedResponder answers({IDCANCEL});
        person.PressKeyInView(Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(answers->Asked().size(), 1u);
        ASSERT_NE(app.m_pMainWnd, nullptr) << "Cancel keeps the program running";
    }
    {
        OCScopedResponder answers({IDNO});
        person.PressKeyInView(Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(answers->Asked().size(), 1u);
    }
    EXPECT_EQ(app.m_pMainWnd, nullptr) << "the program quit";
    EXPECT_EQ(projects.GetDocumentCount(), 0);
    app.ExitInstance();
}
