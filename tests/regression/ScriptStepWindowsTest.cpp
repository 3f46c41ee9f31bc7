// A script runs inside one event, so the event loop never deletes the windows its steps let go of: a scripted
// command, undo or redo deletes them before it returns to the script.
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "platform/common/OCCmd.h"
#include "platform/regression/Command.h"
#include "platform/regression/ScriptCore.h"
#include "platform/ui/Wnd.h"
#include "regression/ScriptDocHandle.h"
#include "regression/ScriptProxies.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace {

// A window of its own, made shown, with a guard on its widget.
struct StepWindow {
    StepWindow()
    {
        created = window.Create(nullptr, QStringLiteral("step"), 0, RECT{0, 0, 20, 20}, nullptr, 0);
        widget = window.GetWidget();
    }
    CWnd window;
    bool created = false;
    QPointer<QWidget> widget;
};

// An edit that destroys one window when done, one when undone and one when redone.
class CCmdClosesStepWindows : public OCCmd, public virtual Kernel::CRefCount {
public:
    CCmdClosesStepWindows(CWnd& done, CWnd& undone, CWnd& redone) : m_done(done), m_undone(undone), m_redone(redone)
    {
    }
    bool BaseDo(IOCCmdTarget*) override { return m_done.DestroyWindow(); }
    bool Undo() override { return m_undone.DestroyWindow(); }
    bool Redo() override { return m_redone.DestroyWindow(); }

private:
    CWnd& m_done;
    CWnd& m_undone;
    CWnd& m_redone;
};

// An edit that changes nothing.
class CCmdStepWithoutWindows : public OCCmd, public virtual Kernel::CRefCount {};

} // namespace

TEST(ScriptStepWindows, AWindowAStepDestroysIsDeletedBeforeTheStepReturns)
{
    QTemporaryDir dir;
    OrvexRegression::ScriptCore core(dir.path(), QString());
    CVantilDoc doc;
    doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
    const CPtr<CScriptDocHandle> handle = MakePtr<CScriptDocHandle>(nullptr, &doc, 0);
    handle->OpenContext(&core, true, "windows", 0);
    CScriptDocProxy proxy(handle);
    StepWindow done, undone, redone;
    ASSERT_TRUE(done.created && undone.created && redone.created);

    OrvexRegression::Command closing(
        CPtr<OCCmd>(MakePtr<CCmdClosesStepWindows>(done.window, undone.window, redone.window)));
    ASSERT_TRUE(proxy.DoCmd(closing));
    EXPECT_TRUE(done.widget.isNull());
    EXPECT_FALSE(undone.widget.isNull());

    // Steps that release nothing come between, so the undo is the last of several.
    for (int i = 0; i < 3; ++i) {
        OrvexRegression::Command quiet(CPtr<OCCmd>(MakePtr<CCmdStepWithoutWindows>()));
        ASSERT_TRUE(proxy.DoCmd(quiet));
    }
    ASSERT_TRUE(proxy.Undo(4));
    EXPECT_TRUE(undone.widget.isNull());
    EXPECT_FALSE(redone.widget.isNull());
    ASSERT_TRUE(proxy.Redo(1));
    EXPECT_TRUE(redone.widget.isNull());
}
