// The program's main window as a person works it: keys pressed in the drawing view, Save As, and the bars.
#include "MainJobGestures.h"

#include "app/ChildFrame.h"
#include "app/CommandBarRows.h"
#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCFileName.h"
#include "platform/geom/O2DCurve.h"
#include "platform/ui/XTPCommandBars.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"

#include "support/QtPrinters.h"
#include "MainJobDirectEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Sent straight to the main frame as a WM_COMMAND, so the Save As test does not depend on a menu
// or a shortcut key to reach the command.
constexpr UINT kKeysSaveAsCommand = 57604;

// The program started, with the project start-up made and its drawing view; stopped at the end.
class KeysWindowSession : public ::testing::Test {
protected:
    // A fatal assertion returns from SetUp at once. GoogleTest then skips the test body but still
    // runs TearDown, so the members after the failed step stay null and TearDown must cope with a
    // half-made session.
    void SetUp() override
    {
        app = std::make_unique<MivoApplication>();
        ASSERT_TRUE(app->InitInstance());
        frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        const std::vector<CVantilDoc*> projects = app->GetDocTemplate()->GetDocuments();
        // The tests treat this project and its first view as the whole session, so exactly one
        // start-up project is required, not merely one or more.
        ASSERT_EQ(projects.size(), 1U);
        project = projects[0];
        ASSERT_GT(project->GetViewCount(), 0);
        view = dynamic_cast<CVantilView*>(project->GetView(0));
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        // SetUp may have stopped before the program was running, so ExitInstance is called just
        // when the program says it is started.
        if (app && app->IsStarted())
            app->ExitInstance();
    }

    // A key pressed and let go in the drawing view, Ctrl held around it when asked. The window system builds
    // each key event in the same place, so the events here share one storage as well.
    void PressInView(int key, bool ctrl)
    {
        QWidget* target = view->GetWidget();
        const Qt::KeyboardModifiers modifiers = ctrl ? Qt::ControlModifier : Qt::NoModifier;
        const auto deliver = [&](QEvent::Type type, int which, Qt::KeyboardModifiers held) {
            // Destroying the old event and building the next in the same optional gives both the
            // same address. Code that told events apart by pointer would take two presses for one.
            // Reuse is possible because sendEvent delivers before it returns and does not take
            // ownership.
            m_slot.reset();
            m_slot.emplace(type, which, held);
            QApplication::sendEvent(target, &*m_slot);
        };
        // Ctrl+A becomes four events: Ctrl down, A down, A up, Ctrl up. A plain Delete becomes
        // two. The last Ctrl release carries no modifier, so no key is left held for the next
        // call.
        if (ctrl)
            deliver(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        deliver(QEvent::KeyPress, key, modifiers);
        deliver(QEvent::KeyRelease, key, modifiers);
        if (ctrl)
            deliver(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    }

    int ObjectCount() const { return project->GetSpread(0)->GetObjectCount(); }

    // The program owns what the three plain pointers refer to; the fixture just borrows them and
    // must not delete them.
    std::unique_ptr<MivoApplication> app;
    CMainFrame* frame = nullptr;
    CVantilDoc* project = nullptr;
    CVantilView* view = nullptr;

private:
    std::optional<QKeyEvent> m_slot;
};

} // namespace

TEST_F(KeysWindowSession, SelectAllDeleteUndoAndRedoRunFromKeysPressedInTheView)
{
    O2DCurve line;
    line.AddLine(CPoint(0, 0));
    line.AddLine(CPoint(72000, 72000));
    // One object goes in before any key is pressed, so the counts below can be just one or zero.
    mainjob::EditDirectly(*project, [&] { project->AddObject(MakePtr<CPolyCurveDo>(line), 0); });
    ASSERT_EQ(ObjectCount(), 1);
    // PressInView sends its events to the widget whatever has the focus. Activation and focus are
    // set so that the program is in the state it has when a person types in the drawing.
    QApplication::setActiveWindow(frame->GetWidget());
    view->GetWidget()->setFocus();

    // Each key works on what the one before left: Ctrl+A selects the one object, Delete takes the
    // count to 0, Ctrl+Z brings it back to 1 and Ctrl+Y removes it again. The order cannot be
    // changed.
    PressInView(Qt::Key_A, true);
    EXPECT_EQ(project->GetSelection()->GetCount(), 1);
    PressInView(Qt::Key_Delete, false);
    EXPECT_EQ(ObjectCount(), 0);
    PressInView(Qt::Key_Z, true);
    EXPECT_EQ(ObjectCount(), 1);
    PressInView(Qt::Key_Y, true);
    EXPECT_EQ(ObjectCount(), 0);
}

TEST_F(KeysWindowSession, SaveAsGivesTheTabCaptionAndRecentFilesTheNewName)
{
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("birthday.mivo"));
    // The Save As dialog answered as a person does, once it has noted the name it proposes.
    QString proposed;
    const mainjob::Gestures::DialogAnswer choose = mainjob::Gestures::ChooseFile(saved);
    int answered = 0;
    // The wrapper reads the name field first and then runs the gesture's own answer, which
    // supplies the new path. The other way round, the proposed name could already be replaced. The
    // captured variables are locals, so the dialog has to be answered within this test.
    mainjob::Gestures::AnswerDialogs({{[&proposed, answer = choose.answer](QDialog& dialog) {
                                           if (const auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                                               proposed = name->text();
                                           return answer(dialog);
                                       },
                                       choose.holding}},
                                     &answered);
    // Read before the command, because a successful Save As changes the title and the proposed
    // name is built from the old one.
    const QString untitled = project->GetTitle();
    // The checks follow directly, so the dialog must have been opened and answered by the time
    // this call returns.
    frame->SendMessage(WM_COMMAND, kKeysSaveAsCommand, 0);

    ASSERT_EQ(answered, 1);
    EXPECT_EQ(proposed, untitled + QStringLiteral(".mivo"));
    const QString title = OCFileName(saved).GetTitle();
    EXPECT_EQ(project->GetTitle(), title);
    auto* child = dynamic_cast<CChildFrame*>(view->GetParentFrame());
    ASSERT_NE(child, nullptr);
    // The captions may hold more than the title, so they are searched for it and not compared
    // whole.
    EXPECT_TRUE(child->GetSubWindow()->windowTitle().contains(title)) << child->GetSubWindow()->windowTitle().toStdString();
    EXPECT_TRUE(frame->GetWidget()->windowTitle().contains(title)) << frame->GetWidget()->windowTitle().toStdString();
    // value(0) gives an empty string for an empty list, so a missing entry fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(app->GetDocTemplate()->GetRecentFiles().value(0), saved);
}

TEST_F(KeysWindowSession, TheToolsContextBarHasARowOfItsOwn)
{
    CXTPToolBar* context = frame->GetCommandBars()->GetToolBar(CommandBarRows::kContextBarId);
    ASSERT_NE(context, nullptr);
    // Qt reports a break when the bar starts a new row in its toolbar area, which is what sets it
    // apart from a bar that merely follows another.
    EXPECT_TRUE(frame->GetMainWindow()->toolBarBreak(context->GetToolBar()));
}
