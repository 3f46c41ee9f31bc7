// The document's command entry points seen from outside: the notifications a view receives, the undo steps
// they leave and the modified state that follows them.
#include "VantilDocTestSupport.h"

#include "document/DisplayOptions.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "document/Selection.h"

#include <gtest/gtest.h>

#include <functional>

using doctest::DragCmd;
using doctest::LogCmd;
using doctest::LogListener;
using doctest::UndoLevelsScope;

namespace {

// Fixture with one document and one attached view. The undo preference is the first member, so it
// is set to 8 before the document is built and put back only after the document is gone.
class DocCommandTest : public ::testing::Test {
public:
    DocCommandTest() { m_doc.AddView(&m_view); }
    // The view is declared after the document and would die first, so it is detached here, while
    // both still exist.
    ~DocCommandTest() override { m_doc.RemoveView(&m_view); }

    // All commands write to the same log, which shows their order across a test. With edit false
    // the command counts as a step but not as a change to the document.
    CPtr<LogCmd> Cmd(const char* name, bool edit = true)
    {
        return MakePtr<LogCmd>(QString::fromLatin1(name), &m_cmdLog, edit);
    }
    CVantilCmdStack& Stack() { return *m_doc.GetCmdStack(); }

    UndoLevelsScope m_levels{8};
    CVantilDoc m_doc;
    LogListener m_view;
    QStringList m_cmdLog;
};

TEST_F(DocCommandTest, CommandGroupsNotifyAroundTheOutermostGroup)
{
    struct Case {
        const char* name;
        std::function<void(DocCommandTest&)> run;
        QStringList expected;
    };
    // 38 and 39 enclose the outermost group. 30/1 stops rendering before the first edit, and 30/6
    // asks for the redraw once the group is closed.
    const QStringList editSequence = {"38", "30/1", "39", "30/6"};
    // A group without an edit sends no redraw hints at all, and two edits still send just one set.
    // A full redraw asked for at the outermost end turns 30/6 into 30/34. In the nested case the
    // request comes from an inner group and the ending stays 30/6.
    const Case cases[] = {
        {"one edit", [](DocCommandTest& t) { t.m_doc.DoCommand(t.Cmd("a")); }, editSequence},
        {"no edit", [](DocCommandTest& t) { t.m_doc.DoCommand(t.Cmd("a", false)); }, {"38", "39"}},
        {"added after the fact", [](DocCommandTest& t) { t.m_doc.AddCommand(t.Cmd("a")); }, editSequence},
        {"two edits in one group",
         [](DocCommandTest& t) {
             t.m_doc.BeginCommand(QStringLiteral("Both"));
             t.m_doc.DoCommand(t.Cmd("a"));
             t.m_doc.DoCommand(t.Cmd("b"));
             t.m_doc.EndCommand();
         },
         editSequence},
        {"full redraw",
         [](DocCommandTest& t) {
             t.m_doc.BeginCommand();
             t.m_doc.DoCommand(t.Cmd("a"));
             t.m_doc.EndCommand(true);
         },
         {"38", "30/1", "39", "30/34"}},
        {"nested groups",
         [](DocCommandTest& t) {
             t.m_doc.BeginCommand();
             t.m_doc.BeginCommand();
             t.m_doc.DoCommand(t.Cmd("a", false));
             t.m_doc.EndCommand();
             t.m_doc.DoTextCommand(t.Cmd("b"), nullptr);
             t.m_doc.BeginCommand();
             t.m_doc.AddCommand(t.Cmd("c"));
             t.m_doc.EndCommand(true);
             t.m_doc.EndCommand();
         },
         editSequence},
        {"end without begin", [](DocCommandTest& t) { t.m_doc.EndCommand(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one document and view, so the log must start empty for each.
        m_view.m_log.clear();
        c.run(*this);
        EXPECT_EQ(m_view.m_log, c.expected);
        EXPECT_FALSE(m_doc.IsCommandOpen());
        // Also holds for the row that ends a group it never began: the depth does not go below
        // zero.
        EXPECT_EQ(Stack().GetDepth(), 0);
    }
}

TEST_F(DocCommandTest, RenderingStopsBeforeTheDoStep)
{
    // The view must hear "stop rendering" before the command touches objects.
    QStringList order;
    // Writes to the same list as the command, which is what puts notifications and the do step in
    // one sequence. Only the code is written, so both hints show up as a plain 30.
    struct OrderView : IDocListener {
        QStringList* order;
        int OnDocUpdate(CVantilDoc*, int code, OCObject*) override
        {
            order->append(QString::number(code));
            return 0;
        }
    } view;
    view.order = &order;
    m_doc.AddView(&view);
    m_doc.DoCommand(MakePtr<LogCmd>(QStringLiteral("a"), &order));
    m_doc.RemoveView(&view);
    EXPECT_EQ(order, (QStringList{"38", "30", "do a", "39", "30"}));
}

TEST_F(DocCommandTest, CommandActsOnTheGivenSelectionOrTheDocumentsOwn)
{
    struct TargetCmd : LogCmd {
        using LogCmd::LogCmd;
        // Notes the target it is run on and reports success, so the command is kept like any
        // other.
        bool BaseDo(IOCCmdTarget* target) override
        {
            m_target = target;
            return true;
        }
        IOCCmdTarget* m_target = nullptr;
    };
    CPtr<TargetCmd> own = MakePtr<TargetCmd>(QStringLiteral("own"), &m_cmdLog);
    m_doc.DoCommand(own);
    // The cast gives the address of the selection's IOCCmdTarget part, the same type as the stored
    // pointer.
    EXPECT_EQ(own->m_target, static_cast<IOCCmdTarget*>(m_doc.GetSelection()));

    CSelection other(&m_doc);
    CPtr<TargetCmd> given = MakePtr<TargetCmd>(QStringLiteral("given"), &m_cmdLog);
    m_doc.DoCommand(given, &other);
    EXPECT_EQ(given->m_target, static_cast<IOCCmdTarget*>(&other));
}

TEST_F(DocCommandTest, GroupOfCommandsIsOneUndoStep)
{
    m_doc.BeginCommand(QStringLiteral("Both"));
    m_doc.DoCommand(Cmd("a"));
    m_doc.DoCommand(Cmd("b"));
    m_doc.EndCommand();
    ASSERT_EQ(Stack().UndoSize(), 1);

    m_cmdLog.clear();
    m_view.m_log.clear();
    EXPECT_TRUE(Stack().Undo());
    // The commands of a group are undone last to first, since b was done on top of a.
    EXPECT_EQ(m_cmdLog, (QStringList{"undo b", "undo a"}));
    // Undoing two commands sends one set of notifications, the same as doing one edit.
    EXPECT_EQ(m_view.m_log, (QStringList{"38", "30/1", "39", "30/6"}));

    m_view.m_log.clear();
    EXPECT_TRUE(Stack().Redo());
    EXPECT_EQ(m_view.m_log, (QStringList{"38", "30/1", "39", "30/6"}));
}

TEST_F(DocCommandTest, FailedDoStepLeavesNoStepAndNoModifiedState)
{
    // Leaves one step in the redo list and a document marked as saved, so the loop can show that a
    // failed command disturbs neither.
    m_doc.DoCommand(Cmd("kept"));
    Stack().Undo();
    m_doc.SetModifiedFlag(false);
    ASSERT_EQ(Stack().RedoSize(), 1);

    // Both entry points must clean up alike. The second pass starts from the state the first one
    // left, which has to be unchanged.
    for (const bool viaText : {false, true}) {
        SCOPED_TRACE(viaText ? "DoTextCommand" : "DoCommand");
        CPtr<LogCmd> failing = Cmd("fails");
        failing->m_failDo = true;
        const bool done = viaText ? m_doc.DoTextCommand(failing, nullptr) : m_doc.DoCommand(failing);
        EXPECT_FALSE(done);
        EXPECT_EQ(Stack().UndoSize(), 0);
        EXPECT_EQ(Stack().RedoSize(), 1) << "the redo list survives an edit that never happened";
        EXPECT_FALSE(m_doc.IsModified());
        EXPECT_FALSE(m_doc.IsAutoSaveModified());
        // The one reference is the test's own pointer; a stack that still held the command would
        // make it 2.
        EXPECT_EQ(failing->GetRefCount(), 1) << "nothing else holds the failed command";
    }
}

TEST_F(DocCommandTest, FailedDoStepInsideAGroupKeepsTheOtherCommands)
{
    m_doc.BeginCommand();
    m_doc.DoCommand(Cmd("a"));
    CPtr<LogCmd> failing = Cmd("fails");
    failing->m_failDo = true;
    m_doc.DoCommand(failing);
    m_doc.DoCommand(Cmd("b"));
    m_doc.EndCommand();

    ASSERT_EQ(Stack().UndoSize(), 1);
    m_cmdLog.clear();
    Stack().Undo();
    // The failed command is not undone, because it never became part of the group, while the
    // commands before and after it did.
    EXPECT_EQ(m_cmdLog, (QStringList{"undo b", "undo a"}));
}

TEST_F(DocCommandTest, NextDragStepStartsFromTheStateBeforeTheDrag)
{
    CPtr<DragCmd> first = MakePtr<DragCmd>(QStringLiteral("drag 1"), &m_cmdLog);
    // A temporary step gives way to the next one: drag 1 is undone before drag 2 runs, and only
    // drag 2 stays on the stack.
    first->SetTemporary(true);
    m_doc.DoCommand(first);
    m_doc.DoCommand(MakePtr<DragCmd>(QStringLiteral("drag 2"), &m_cmdLog));

    EXPECT_EQ(m_cmdLog, (QStringList{"do drag 1", "undo drag 1", "do drag 2"}));
    EXPECT_EQ(Stack().UndoSize(), 1);
}

TEST_F(DocCommandTest, ModifiedStateFollowsUndoRedoAndTheSavedPosition)
{
    std::vector<bool> titleChanges;
    // Called only when the state really changes, so repeated edits in a modified document add no
    // entry.
    m_doc.ModifiedChanged().connect([&](bool modified) { titleChanges.push_back(modified); });

    EXPECT_FALSE(m_doc.IsModified());
    m_doc.DoCommand(Cmd("a"));
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.IsAutoSaveModified());

    // Remembers the position after "a" as the saved one. Moving away from it by undo makes the
    // document modified, and redo back to it makes it unmodified again.
    m_doc.SetModifiedFlag(false);   // saved
    EXPECT_FALSE(m_doc.IsModified());
    Stack().Undo();
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.IsAutoSaveModified());
    Stack().Redo();
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_FALSE(m_doc.IsAutoSaveModified());

    m_doc.DoCommand(Cmd("not an edit", false));
    EXPECT_FALSE(m_doc.IsModified()) << "a selection change is no edit";

    m_doc.SetModifiedFlag(true);
    EXPECT_TRUE(m_doc.IsModified()) << "the flag alone makes the document modified";
    m_doc.SetModifiedFlag(false);

    Stack().Undo();   // the selection-only step
    // The selection-only step lies above the saved position, and undoing it crosses no edit.
    EXPECT_FALSE(m_doc.IsModified());
    Stack().Undo();
    EXPECT_TRUE(m_doc.IsModified());
    // Done from the state before "a", this drops "a" from the redo list, and the saved position
    // goes with it. Undoing "b" then returns to a state that is not the saved one.
    m_doc.DoCommand(Cmd("b"));
    Stack().Undo();
    EXPECT_TRUE(m_doc.IsModified()) << "the saved state can no longer be redone";

    // Seven changes: edit, save, undo, redo, flag set, flag cleared, and the undo of "a". The
    // selection-only step and "b" change nothing.
    EXPECT_EQ(titleChanges, (std::vector<bool>{true, false, true, false, true, false, true}));
}

TEST_F(DocCommandTest, ClearingTheUndoStackKeepsTheModifiedState)
{
    m_doc.DoCommand(Cmd("a"));
    m_doc.ClearUndo();
    EXPECT_EQ(Stack().UndoSize(), 0);
    // The emptied stack has no steps left to show the edit, so the state must be kept apart from
    // them.
    EXPECT_TRUE(m_doc.IsModified());
}

TEST(DocUndoLevelsTest, StackIsLimitedToTheUndoLevelsPreference)
{
    struct Case {
        int preference;
        int kept;
    };
    // Preferences are held within 1 and 1000: 0 still keeps one step, and 5000 keeps 1000.
    const Case cases[] = {{8, 8}, {3, 3}, {0, 1}, {5000, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preference);
        UndoLevelsScope levels(c.preference);
        CVantilDoc doc;
        QStringList log;
        // Five more than the highest limit, so that the cap at 1000 shows.
        for (int i = 0; i < 1005; ++i)
            doc.DoCommand(MakePtr<LogCmd>(QStringLiteral("c"), &log));
        EXPECT_EQ(doc.GetCmdStack()->UndoSize(), c.kept);
    }
}

TEST(DocUndoLevelsTest, ChangedUndoLevelsDropTheOldestSteps)
{
    UndoLevelsScope levels(8);
    CVantilDoc doc;
    QStringList log;
    for (const char* name : {"a", "b", "c", "d"})
        doc.DoCommand(MakePtr<LogCmd>(QString::fromLatin1(name), &log));
    CDisplayOptions options;
    options.undoLevel = 2;
    doc.ApplyDisplayOptions(options);
    ASSERT_EQ(doc.GetCmdStack()->UndoSize(), 2);
    // Index 0 is the newest step, "d", and index 1 the one before it. Finding "c" there shows that
    // "a" and "b" were dropped from the old end.
    EXPECT_EQ(doc.GetCmdStack()->GetUndo(1)->GetDescription(255), QStringLiteral("c"));
}

} // namespace
