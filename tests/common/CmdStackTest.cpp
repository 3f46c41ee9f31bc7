/*
 * Drives OCCmdStack with commands that write each do, undo and redo into a log, and checks the
 * steps, titles, change position and listener calls that follow. Most tests pass a short script to
 * Run, which turns its tokens into stack calls or into a command built by Make and submitted in a
 * group of its own. The stack calls the commands back, and they append to the fixture's log
 * through a pointer. The listener fixture records in the same way what the stack reports about its
 * groups.
 */
#include "platform/common/IOCCmdStackListener.h"
#include "platform/common/IOCCmdTarget.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCCmdStack.h"
#include "platform/kernel/Verify.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

struct Target : IOCCmdTarget {};

// Writes "do x", "undo x", "redo x" into a shared log; repeatable on any real target.
class RecordCmd : public OCCmd, public virtual Kernel::CRefCount {
public:
    // The log is borrowed: it has to outlive the command and its copies.
    RecordCmd(QString name, QStringList* log) : m_name(std::move(name)), m_log(log) {}

    QString GetDescription(int) const override { return m_name; }
    bool IsEdit() const override { return m_edit; }
    bool ChangedNothing() const override { return m_changedNothing; }
    bool CanUndo() const override { return m_undoable; }
    bool CanRepeat(IOCCmdTarget* target) const override { return target != nullptr; }
    bool BaseDo(IOCCmdTarget* target) override
    {
        m_target = target;
        // The write comes first because && stops at the first false: a failing do still leaves its
        // line, so "-f" logs "do f" although no step is kept.
        return write("do") && !m_doFails;
    }
    bool Undo() override { return write("undo") && !m_undoFails; }
    // Takes no notice of m_undoFails, so a step whose undo failed can still be redone.
    bool Redo() override { return write("redo"); }
    // The copy keeps the name, the flags and the log pointer, so a repeated command logs like its
    // original. The derived classes inherit this and are copied as a plain RecordCmd, which
    // neither merges nor counts as a drag.
    CPtr<OCCmd> Clone() const override { return MakePtr<RecordCmd>(*this); }

    QString m_name;
    bool m_edit = true;
    bool m_undoable = true;
    bool m_undoFails = false;
    bool m_doFails = false;
    bool m_changedNothing = false;
    IOCCmdTarget* m_target = nullptr;

protected:
    bool write(const char* what)
    {
        m_log->append(QStringLiteral("%1 %2").arg(QLatin1String(what), m_name));
        return true;
    }
    QStringList* m_log;
};

// A drag step: its own class, so that only drags replace a temporary drag.
class DragCmd : public RecordCmd {
public:
    using RecordCmd::RecordCmd;
};

// Folds any following MergeCmd into itself, joining the names.
class MergeCmd : public RecordCmd {
public:
    using RecordCmd::RecordCmd;
    bool CanMerge(const OCCmd* next) const override { return dynamic_cast<const MergeCmd*>(next) != nullptr; }
    bool Merge(OCCmd* next) override
    {
        // The static cast rests on CanMerge having accepted the command. The joined name is also
        // what later log lines show: "+p +q undo" ends with "undo p+q".
        m_name += QLatin1Char('+') + static_cast<MergeCmd*>(next)->m_name;
        return true;
    }
};

class CmdStackTest : public ::testing::Test {
protected:
    explicit CmdStackTest(IOCCmdStackListener* listener = nullptr) : m_stack(1000, listener) {}

    CPtr<RecordCmd> Make(const QString& token) const
    {
        // The first character picks the class or the one flag to set, and the rest is the name:
        // "?s" is a select-only command named "s". A token that starts with a letter is a plain
        // command and keeps its whole text. The token must not be empty, which Run ensures by
        // skipping empty parts.
        const QChar kind = token.front();
        const QString name = token.mid(1);
        if (kind == QLatin1Char('~') || kind == QLatin1Char('=')) {
            CPtr<RecordCmd> cmd = MakePtr<DragCmd>(name, &m_log);
            // Both signs make the same class, so a final drag can replace a temporary one. They
            // differ just in this flag.
            cmd->SetTemporary(kind == QLatin1Char('~'));
            return cmd;
        }
        if (kind == QLatin1Char('+'))
            return MakePtr<MergeCmd>(name, &m_log);
        CPtr<RecordCmd> cmd = MakePtr<RecordCmd>(kind.isLetter() ? token : name, &m_log);
        // One character sets at most one of these flags. A command that needs another setting,
        // such as one that cannot undo, is changed by its test after Make.
        cmd->m_edit = kind != QLatin1Char('?');
        cmd->m_undoFails = kind == QLatin1Char('!');
        cmd->m_doFails = kind == QLatin1Char('-');
        cmd->m_changedNothing = kind == QLatin1Char('0');
        return cmd;
    }

    // One command submitted the way the document does it: its own nested group around add and do.
    void Submit(const CPtr<RecordCmd>& cmd)
    {
        // Inside a group that is already open this pair nests, and the command joins the outer
        // step. Outside one, the Close makes a step of its own.
        m_stack.Open();
        m_stack.AddDo(cmd, &m_target);
        m_stack.Close();
    }

    // Tokens: "x" a command step, "~x"/"=x" temporary/final drag, "+x" mergeable, "?x" select-only, "!x" failing
    // undo, "-x" failing do, "0x" a do step that changed nothing, "[Title" open, "]" close, "#Title" retitle,
    // and the words below.
    void Run(const QString& script)
    {
        // The words are tested before Make is reached, so a command cannot be named "undo" or
        // "clear". Results of the stack calls are dropped: a refused undo shows in the titles and
        // the log instead, and a script runs on to its end.
        for (const QString& token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (token == QLatin1String("undo"))
                m_stack.Undo();
            else if (token == QLatin1String("redo"))
                m_stack.Redo();
            else if (token == QLatin1String("repeat"))
                m_stack.Repeat(&m_target);
            else if (token == QLatin1String("abandon"))
                m_stack.Abandon();
            else if (token == QLatin1String("clear"))
                m_stack.Clear();
            else if (token == QLatin1String("utemp"))
                m_stack.UndoTemporary();
            else if (token.startsWith(QLatin1String("limit=")))
                m_stack.SetStackSize(token.mid(6).toInt());
            else if (token.startsWith(QLatin1Char('[')))
                m_stack.Open(token.mid(1));
            else if (token == QLatin1String("]"))
                m_stack.Close();
            else if (token.startsWith(QLatin1Char('#')))
                m_stack.SetDescription(token.mid(1), true);
            else
                Submit(Make(token));
        }
    }

    // Index 0 is the newest step, so "a b c" gives "c,b,a". The 255 is the length limit for a
    // title, well above the titles used here.
    QString UndoTitles() const
    {
        QStringList titles;
        for (int i = 0; i < m_stack.UndoSize(); ++i)
            titles << m_stack.GetUndo(i)->GetDescription(255);
        return titles.join(QLatin1Char(','));
    }
    // Index 0 is the step that the next redo would run: after "a b undo undo" this gives "a,b".
    QString RedoTitles() const
    {
        QStringList titles;
        for (int i = 0; i < m_stack.RedoSize(); ++i)
            titles << m_stack.GetRedo(i)->GetDescription(255);
        return titles.join(QLatin1Char(','));
    }

    // Mutable because Make is const yet hands out a writable pointer to it. The log and the target
    // stand before the stack, so they are destroyed after the stack and the commands it holds,
    // which point to them.
    mutable QStringList m_log;
    Target m_target;
    OCCmdStack m_stack;
};

// Writes what the stack tells it: "open", "edit", "closing", "inner" (a nested group closed), "closed" or
// "closed+edit" (the outermost group closed after an edit).
class StepLog : public IOCCmdStackListener {
public:
    void OnStepOpening() override { m_log << QStringLiteral("open"); }
    void OnStepEditing() override { m_log << QStringLiteral("edit"); }
    void OnStepClosing() override { m_log << QStringLiteral("closing"); }
    void OnGroupClosed(bool outermost, bool edited) override
    {
        // For a nested group the edited flag is ignored, so "inner" says nothing about whether it
        // held an edit.
        m_log << (!outermost ? QStringLiteral("inner") : edited ? QStringLiteral("closed+edit") : QStringLiteral("closed"));
    }
    QStringList m_log;
};

// Runs the same scripts with a StepLog attached, so that the calls heard can be compared with
// them.
class CmdStackListenerTest : public CmdStackTest {
protected:
    CmdStackListenerTest() : CmdStackTest(&m_steps) {}
    StepLog m_steps;
};

TEST_F(CmdStackTest, Sequences)
{
    struct Case {
        const char* script;
        const char* undo;
        const char* redo;
        const char* log;
    };
    // Titles are listed from index 0 on, the log in the order things happened. Two rows traced: in
    // "~a ~b =c" each new drag first undoes the one before, so c is left as the single step. In "a
    // b c undo undo limit=1" the limit holds for each list by itself: a stays to undo and b to
    // redo, while c, the step furthest from the present state, goes.
    const Case kCases[] = {
        {"a b c", "c,b,a", "", "do a,do b,do c"},
        // nesting: what the outermost pair holds is one step, titled by its Open, else by its first command
        {"[Move a [ b ] ] c", "c,Move", "", "do a,do b,do c"},
        {"[ a b ]", "a", "", "do a,do b"},
        {"[ a #Paste b ]", "Paste", "", "do a,do b"},
        {"[ ] a", "a", "", "do a"},
        // whole steps, commands in reverse on undo and in order on redo
        {"[ a b ] undo", "", "a", "do a,do b,undo b,undo a"},
        {"[ a b ] undo redo", "a", "", "do a,do b,undo b,undo a,redo a,redo b"},
        {"a b undo undo redo", "a", "b", "do a,do b,undo b,undo a,redo a"},
        {"undo redo", "", "", ""},
        // a new edit ends the redo list; a selection change does not
        {"a b undo c", "c,a", "", "do a,do b,undo b,do c"},
        {"a b undo ?s", "s,a", "b", "do a,do b,undo b,do s"},
        // merging folds a one-command step into the previous one-command step
        {"+p +q +r", "p+q+r", "", "do p,do q,do r"},
        {"+p a +q", "q,a,p", "", "do p,do a,do q"},
        {"[ +p a ] +q", "q,p", "", "do p,do a,do q"},
        {"+p +q undo", "", "p+q", "do p,do q,undo p+q"},
        // a temporary drag step is replaced by the next drag step, which starts from the state before it
        {"~a ~b =c", "c", "", "do a,undo a,do b,undo b,do c"},
        {"x ~a y", "y,a,x", "", "do x,do a,do y"},
        {"~a =b ~c", "c,b", "", "do a,undo a,do b,do c"},
        {"x ~a utemp", "x", "", "do x,do a,undo a"},
        {"x utemp", "x", "", "do x"},
        // repeat copies the newest command as a new step with the same title, only when nothing can be redone
        {"a repeat", "a,a", "", "do a,do a"},
        {"[Move a ] repeat", "Move,Move", "", "do a,do a"},
        {"a b undo repeat", "a", "b", "do a,do b,undo b"},
        {"~a repeat", "a", "", "do a"},
        // the limit keeps the newest steps
        {"limit=2 a b c", "c,b", "", "do a,do b,do c"},
        {"a b c limit=1", "c", "", "do a,do b,do c"},
        {"a b c undo undo limit=1", "a", "b", "do a,do b,do c,undo c,undo b"},
        // abandon undoes the step being built and keeps the group open
        {"[ a b abandon ]", "", "", "do a,do b,undo b,undo a"},
        {"x [Title a abandon b ]", "Title,x", "", "do x,do a,undo a,do b"},
        // a failing undo does not stop the others, and the step still moves
        {"[ a !f b ] undo", "", "a", "do a,do f,do b,undo b,undo f,undo a"},
        {"a b undo clear", "", "", "do a,do b,undo b"},
        // a command whose do step fails is not kept: no step, nothing to undo, the redo list stays
        {"-f", "", "", "do f"},
        {"[ a -f b ] undo", "", "a", "do a,do f,do b,undo b,undo a"},
        {"a b undo -f", "a", "b", "do a,do b,undo b,do f"},
        // nor is one that says it changed nothing, alone or in a group
        {"0n", "", "", "do n"},
        {"[Title 0n ]", "", "", "do n"},
        {"[ a 0n b ] undo", "", "a", "do a,do n,do b,undo b,undo a"},
        {"a b undo 0n", "a", "b", "do a,do b,undo b,do n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.script);
        m_log.clear();
        m_stack.Clear();
        // Puts back the limit that a "limit=" row lowered, so the order of the rows does not
        // matter.
        m_stack.SetStackSize(1000);
        Run(QString::fromLatin1(c.script));
        // Every script closes what it opens; a depth other than 0 would carry an open group into
        // the next row.
        EXPECT_EQ(m_stack.GetDepth(), 0);
        EXPECT_EQ(UndoTitles(), QLatin1String(c.undo));
        EXPECT_EQ(RedoTitles(), QLatin1String(c.redo));
        EXPECT_EQ(m_log.join(QLatin1Char(',')), QLatin1String(c.log));
    }
}

TEST_F(CmdStackTest, ChangePositionIdentifiesTheState)
{
    // Positions are compared for equality alone, as their order means nothing here. The script
    // passes through empty, A, B, A, empty and A, and then reaches a state not seen before.
    const int empty = m_stack.GetChangePos();
    Run(QStringLiteral("a"));
    const int afterA = m_stack.GetChangePos();
    Run(QStringLiteral("b"));
    const int afterB = m_stack.GetChangePos();
    EXPECT_NE(afterA, empty);
    EXPECT_NE(afterB, afterA);

    Run(QStringLiteral("undo"));
    EXPECT_EQ(m_stack.GetChangePos(), afterA);
    Run(QStringLiteral("undo"));
    EXPECT_EQ(m_stack.GetChangePos(), empty);
    Run(QStringLiteral("redo"));
    EXPECT_EQ(m_stack.GetChangePos(), afterA);

    // Back at A a new edit leads somewhere new, never to B's value.
    Run(QStringLiteral("c"));
    // A repeated value would make the new state look like one already visited, for instance one
    // remembered as saved.
    const std::set<int> seen{empty, afterA, afterB};
    EXPECT_FALSE(seen.count(m_stack.GetChangePos()));
}

TEST_F(CmdStackTest, OnlyEditsMoveTheChangePosition)
{
    Run(QStringLiteral("a"));
    const int saved = m_stack.GetChangePos();
    // The selection becomes a step that can be undone and redone, yet the position stays at the
    // value read after a in all three directions.
    Run(QStringLiteral("?s"));
    EXPECT_EQ(m_stack.GetChangePos(), saved);
    Run(QStringLiteral("undo"));
    EXPECT_EQ(m_stack.GetChangePos(), saved);
    Run(QStringLiteral("redo"));
    EXPECT_EQ(m_stack.GetChangePos(), saved);
}

TEST_F(CmdStackTest, MergeTemporaryAndAbandonLeaveConsistentPositions)
{
    struct Case {
        const char* before;
        const char* during;
        bool backToBefore;   // the state equals the one before "during"
    };
    // One undo is enough in the first two rows because merging and replacing each leave a single
    // step behind x. The last two rows keep that step, so they must differ from the state before.
    const Case kCases[] = {
        {"x", "+p +q undo", true},
        {"x", "~a ~b undo", true},
        {"x", "~a utemp", true},
        {"x", "[ a b abandon ]", true},
        {"x", "+p +q", false},
        {"x", "~a =b", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.during);
        m_stack.Clear();
        Run(QString::fromLatin1(c.before));
        const int before = m_stack.GetChangePos();
        Run(QString::fromLatin1(c.during));
        // Compared with the position read in this row, so it does not matter which value Clear
        // leaves behind.
        EXPECT_EQ(m_stack.GetChangePos() == before, c.backToBefore);
    }
}

TEST_F(CmdStackTest, ExternalChangesGiveNewStatesEverywhere)
{
    Run(QStringLiteral("a b"));
    const int saved = m_stack.GetChangePos();
    // Moves the position without adding a step.
    m_stack.OnExternalEdit();
    const int edited = m_stack.GetChangePos();
    EXPECT_NE(edited, saved);
    // The outside change survives undo and redo, so neither comes back to the saved state.
    Run(QStringLiteral("undo"));
    EXPECT_NE(m_stack.GetChangePos(), saved);
    Run(QStringLiteral("redo"));
    // Undo and redo return to the state after the outside change, so the two values must agree
    // again.
    EXPECT_EQ(m_stack.GetChangePos(), edited);

    Run(QStringLiteral("undo"));
    // The undo above left b to redo. A select-only command from outside keeps it, and an edit from
    // outside drops it.
    m_stack.OnExternalCommand(Make(QStringLiteral("?s")));
    EXPECT_EQ(m_stack.RedoSize(), 1);
    m_stack.OnExternalCommand(Make(QStringLiteral("e")));
    EXPECT_EQ(m_stack.RedoSize(), 0);
    EXPECT_NE(m_stack.GetChangePos(), saved);
}

TEST_F(CmdStackTest, AStepSeenAsOneCommandStaysTheSameObject)
{
    Run(QStringLiteral("[Group a b ] c"));
    OCCmd* group = m_stack.GetUndo(1);
    ASSERT_NE(group, nullptr);
    // Written through one pointer and read through a later lookup. This holds only if a step of
    // several commands keeps one object to stand for it and does not get a new one at every call.
    group->m_recordPos = 7;
    EXPECT_EQ(m_stack.GetUndo(1), group);
    EXPECT_EQ(m_stack.GetUndo(1)->m_recordPos, 7);
    // The title is cut to the length asked for: "Group" at 3 is "Gro".
    EXPECT_EQ(group->GetDescription(3), QStringLiteral("Gro"));

    // A lone command is handed out as itself, so callers can tell its class.
    auto* lone = dynamic_cast<RecordCmd*>(m_stack.GetUndo(0));
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->m_name, QStringLiteral("c"));
    // There are two steps, so 0 and 1 are the valid indexes. An index past the end, a negative one
    // and any on an empty redo list give null.
    EXPECT_EQ(m_stack.GetUndo(2), nullptr);
    EXPECT_EQ(m_stack.GetRedo(0), nullptr);
    EXPECT_EQ(m_stack.GetUndo(-1), nullptr);

    // c is undone first and the group second, so the group comes to index 0 of the redo list as
    // the same object with its mark.
    Run(QStringLiteral("undo undo"));
    EXPECT_EQ(m_stack.GetRedo(0), group);
    EXPECT_EQ(m_stack.GetRedo(0)->m_recordPos, 7);
}

TEST_F(CmdStackTest, AStepWithACommandThatCannotUndoBlocksUndo)
{
    Run(QStringLiteral("a"));
    auto stuck = Make(QStringLiteral("s"));
    stuck->m_undoable = false;
    Submit(stuck);
    // Index 0 is the stuck step, 1 is a and 2 lies past the end. The answer is about the step at
    // the index alone: a can be undone although the step above it cannot.
    EXPECT_FALSE(m_stack.CanUndo(0));
    EXPECT_TRUE(m_stack.CanUndo(1));
    EXPECT_FALSE(m_stack.CanUndo(2));
    // Emptied so that the check below shows the refusal came before any command was called.
    m_log.clear();
    EXPECT_FALSE(m_stack.Undo());
    EXPECT_TRUE(m_log.isEmpty());
    EXPECT_EQ(m_stack.UndoSize(), 2);
}

TEST_F(CmdStackTest, FailedChecks)
{
    struct Case {
        const char* what;
        std::function<void(OCCmdStack&)> act;
        int depth;
        int undoSize;
    };
    auto lone = Make(QStringLiteral("a"));
    auto failing = Make(QStringLiteral("!f"));
    // Each action must fail exactly one check and leave the stack as stated. In the row that
    // undoes beneath an open step, the first step is closed, the second group holds a command and
    // the undo is refused, which leaves depth 1 and one step. In the last row the undo fails but
    // the step still leaves the undo list, so none remains.
    const Case kCases[] = {
        {"add outside a group becomes its own step", [&](OCCmdStack& s) { s.Add(lone); }, 0, 1},
        {"null command", [](OCCmdStack& s) { s.Open(); s.Add(nullptr); s.Close(); }, 0, 0},
        {"title outside a group", [](OCCmdStack& s) { s.SetDescription(QStringLiteral("T"), true); }, 0, 0},
        {"limit below one", [](OCCmdStack& s) { s.SetStackSize(0); }, 0, 0},
        {"undo beneath a step being built",
         [&](OCCmdStack& s) { s.Open(); s.Add(lone); s.Close(); s.Open(); s.Add(failing); s.Undo(); }, 1, 1},
        {"failing undo", [&](OCCmdStack& s) { s.Open(); s.AddDo(failing, nullptr); s.Close(); s.Undo(); }, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A stack for each row, because one of them ends with its group still open.
        OCCmdStack stack(10);
        // The count runs on through the whole process, so the difference is what matters.
        const long before = OCAssertFailureCount();
        c.act(stack);
        EXPECT_EQ(OCAssertFailureCount(), before + 1);
        EXPECT_EQ(stack.GetDepth(), c.depth);
        EXPECT_EQ(stack.UndoSize(), c.undoSize);
    }
}

TEST_F(CmdStackTest, FailingUndoIsReportedAndTheStepStillMoves)
{
    Run(QStringLiteral("[ a !f ]"));
    // False reports the failing command, though the step has moved to the redo list and a was
    // undone too.
    EXPECT_FALSE(m_stack.Undo());
    EXPECT_EQ(m_stack.RedoSize(), 1);
    EXPECT_TRUE(m_stack.Redo());
    EXPECT_EQ(m_stack.UndoSize(), 1);
}

TEST_F(CmdStackTest, RepeatRunsACopyOnTheGivenTarget)
{
    auto original = Make(QStringLiteral("a"));
    Submit(original);
    // Marks the original, so that the -1 found in the copy below shows the mark is not carried
    // over.
    original->m_recordPos = 3;
    EXPECT_FALSE(m_stack.CanRepeat(nullptr));
    EXPECT_FALSE(m_stack.Repeat(nullptr));

    Target other;
    ASSERT_TRUE(m_stack.CanRepeat(&other));
    // Before the repeat this is the original command itself; the copy is made by Repeat.
    EXPECT_EQ(m_stack.GetRepeat(), original.get());
    EXPECT_TRUE(m_stack.Repeat(&other));
    auto* copy = dynamic_cast<RecordCmd*>(m_stack.GetUndo(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original.get());
    EXPECT_EQ(copy->m_target, &other);
    EXPECT_EQ(copy->m_recordPos, -1);
    // The copy ran on the other target and left the original's own target as it was.
    EXPECT_EQ(original->m_target, &m_target);
}

TEST_F(CmdStackTest, MergingAsksToWithdrawThePreviousRecordUntilTheNextStep)
{
    Run(QStringLiteral("+p"));
    EXPECT_FALSE(m_stack.LastCloseMerged());
    // The first step had nothing to merge with; this one is folded into it. The flag speaks of the
    // last close alone, and opening the next group resets it before any command is added.
    Run(QStringLiteral("+q"));
    EXPECT_TRUE(m_stack.LastCloseMerged());
    m_stack.Open();
    EXPECT_FALSE(m_stack.LastCloseMerged());
    m_stack.Close();
}

TEST_F(CmdStackTest, CompositeTakesTheOpenStep)
{
    m_stack.Open(QStringLiteral("Paste"));
    Submit(Make(QStringLiteral("a")));
    Submit(Make(QStringLiteral("b")));
    EXPECT_TRUE(m_stack.HaveCurrentCmd());
    // Takes the commands and the title out of the open step but leaves the group open, so the
    // Close is still needed and then adds no step.
    const CPtr<OCCmd> composite = m_stack.GetAsComposite();
    ASSERT_TRUE(composite);
    EXPECT_FALSE(m_stack.HaveCurrentCmd());
    m_stack.Close();
    EXPECT_EQ(m_stack.UndoSize(), 0);
    EXPECT_EQ(composite->GetDescription(255), QStringLiteral("Paste"));

    // From here on the log holds just what the composite does by itself, away from the stack.
    m_log.clear();
    EXPECT_TRUE(composite->Undo());
    EXPECT_TRUE(composite->Redo());
    EXPECT_EQ(m_log.join(QLatin1Char(',')), QStringLiteral("undo b,undo a,redo a,redo b"));
    EXPECT_FALSE(m_stack.GetAsComposite());
}

TEST_F(CmdStackTest, UndoInsideACallersEmptyGroup)
{
    Run(QStringLiteral("a"));
    m_stack.Open();
    // Allowed because the open group holds no command yet. With one in it the undo is refused, as
    // the row in FailedChecks shows.
    EXPECT_TRUE(m_stack.Undo());
    m_stack.Close();
    EXPECT_EQ(m_stack.UndoSize(), 0);
    EXPECT_EQ(m_stack.RedoSize(), 1);
}

TEST_F(CmdStackTest, CapacityBoundsTheLimitAndCloseNeverGoesBelowZero)
{
    OCCmdStack stack(3);
    // The size given to the constructor is the upper bound: asking for 10 leaves the limit at 3,
    // so five steps end as three.
    stack.SetStackSize(10);
    for (int i = 0; i < 5; ++i) {
        stack.Open();
        stack.AddDo(Make(QStringLiteral("a")), nullptr);
        stack.Close();
    }
    EXPECT_EQ(stack.UndoSize(), 3);
    EXPECT_EQ(stack.GetSize(), 3);
    // One Close too many: the depth is already 0 and has to stay there.
    stack.Close();
    EXPECT_EQ(stack.GetDepth(), 0);
    stack.Clear();
    EXPECT_TRUE(stack.IsEmpty());
}

TEST_F(CmdStackListenerTest, HearsEveryStepOnceAroundItsOutermostGroup)
{
    struct Case {
        const char* before;
        const char* script;
        const char* heard;
    };
    // Submit opens a nested group for each command, so "[ a b ]" is heard with two "inner". An
    // edit is announced before its do runs, so "-f" counts as edited although nothing is kept. An
    // undo with nothing to undo still opens and closes a group, while a lone "]" is not heard at
    // all.
    const Case kCases[] = {
        {"", "a", "open,edit,closing,closed+edit"},
        {"", "?s", "open,closing,closed"},
        {"", "[ a b ]", "open,edit,inner,inner,closing,closed+edit"},
        {"", "[ ?s [ ] ]", "open,inner,inner,closing,closed"},
        {"", "-f", "open,edit,closing,closed+edit"},
        {"a", "undo", "open,edit,closing,closed+edit"},
        {"a undo", "redo", "open,edit,closing,closed+edit"},
        {"?s", "undo", "open,closing,closed"},
        {"", "undo", "open,closing,closed"},
        {"~a", "?b", "open,closing,closed"},
        {"~a", "=b", "open,edit,closing,closed+edit"},
        {"", "]", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.script);
        m_stack.Clear();
        Run(QString::fromLatin1(c.before));
        // Drops what the preparing script caused, so that the row's own script alone is compared.
        m_steps.m_log.clear();
        Run(QString::fromLatin1(c.script));
        EXPECT_EQ(m_steps.m_log.join(QLatin1Char(',')).toStdString(), c.heard);
        EXPECT_EQ(m_stack.GetDepth(), 0);
    }
}

TEST_F(CmdStackListenerTest, ReplaysInTheCallersGroupWhileAskedTo)
{
    Run(QStringLiteral("a b"));
    m_steps.m_log.clear();
    {
        // While this object lives, undo and redo open no group of their own, so the caller has to
        // open one. Both undos are then heard as a single step without any "inner", and the end of
        // the braces restores the usual way.
        const OCCmdStack::ReplayWithoutOwnGroup noOwnGroup(m_stack);
        EXPECT_FALSE(m_stack.ReplaysOpenOwnGroup());
        m_stack.Open();
        EXPECT_TRUE(m_stack.Undo());
        EXPECT_TRUE(m_stack.Undo());
        m_stack.Close();
    }
    EXPECT_TRUE(m_stack.ReplaysOpenOwnGroup());
    EXPECT_EQ(m_steps.m_log.join(QLatin1Char(',')), QStringLiteral("open,edit,closing,closed+edit"));
    EXPECT_EQ(m_stack.RedoSize(), 2);
}

TEST_F(CmdStackTest, FailedDoStepKeepsTheChangePosition)
{
    // A do step that failed and one that changed nothing alike.
    for (const char* command : {"-f", "0n"}) {
        SCOPED_TRACE(command);
        m_stack.Clear();
        // Leaves b to redo. A command that was wrongly kept would drop b from the redo list and
        // move the position, and both are checked.
        Run(QStringLiteral("a b undo"));
        const int before = m_stack.GetChangePos();
        Run(QString::fromLatin1(command));
        EXPECT_EQ(m_stack.GetChangePos(), before);
        EXPECT_EQ(m_stack.RedoSize(), 1);
    }
}

} // namespace
