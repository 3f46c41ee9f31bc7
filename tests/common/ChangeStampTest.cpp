/*
 * Checks how a moved change stamp shows: at once on the thread that edits, and on another thread
 * once the enclosing command or step is over. StampCmd notes the stamp before and after a bump,
 * first plainly and then under CQuiet, while an OCCmdStack drives its do, undo and redo. The other
 * tests bump inside CStep scopes without a command. The stamp is shared by the whole process, so
 * each test compares with a value it read itself and not with a fixed number.
 */
#include "platform/common/IOCCmdTarget.h"
#include "platform/common/OCChangeStamp.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCCmdStack.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

struct StampTarget : IOCCmdTarget {};

// An edit of the document inside a command: it moves the stamp and notes what this thread reads of it around
// that, as work derived from the document and run inside a command (a re-tween after a move) does.
class StampCmd : public OCCmd, public virtual Kernel::CRefCount {
public:
    QString GetDescription(int) const override { return QStringLiteral("stamp"); }
    bool IsEdit() const override { return true; }
    bool CanUndo() const override { return true; }
    bool BaseDo(IOCCmdTarget*) override { return edit(); }
    bool Undo() override { return edit(); }
    bool Redo() override { return edit(); }
    CPtr<OCCmd> Clone() const override { return MakePtr<StampCmd>(*this); }

    // Written anew by each do, undo and redo, so they have to be checked after every step.
    quint64 m_before = 0;
    quint64 m_after = 0;
    quint64 m_quietBefore = 0;
    quint64 m_quietAfter = 0;

private:
    bool edit()
    {
        m_before = OCChangeStamp::Current();
        OCChangeStamp::Bump();
        m_after = OCChangeStamp::Current();
        {
            // The quiet scope ends with these braces, so the bump above counts and the one inside
            // does not.
            const OCChangeStamp::CQuiet quiet;
            m_quietBefore = OCChangeStamp::Current();
            OCChangeStamp::Bump();
            m_quietAfter = OCChangeStamp::Current();
        }
        return true;
    }
};

quint64 readOnOtherThread()
{
    quint64 seen = 0;
    std::thread reader([&seen] { seen = OCChangeStamp::Current(); });
    // The join ends the read before the plain variable is returned, so it needs no lock.
    reader.join();
    return seen;
}

TEST(ChangeStamp, AnEditInsideACommandIsSeenAtOnceOnItsThreadAndByOthersAfterIt)
{
    OCCmdStack stack(10);
    StampTarget target;
    const CPtr<StampCmd> cmd = MakePtr<StampCmd>();
    // The order matters: undo needs the step closed by the first entry, and redo needs that undo.
    const std::function<void()> steps[] = {
        [&] {
            stack.Open();
            stack.AddDo(CPtr<OCCmd>(cmd), &target);
            stack.Close();
        },
        [&] { ASSERT_TRUE(stack.Undo()); },
        [&] { ASSERT_TRUE(stack.Redo()); },
    };
    for (const auto& step : steps) {
        const quint64 before = OCChangeStamp::Current();
        step();
        EXPECT_NE(cmd->m_after, cmd->m_before);
        EXPECT_EQ(cmd->m_quietAfter, cmd->m_quietBefore);
        EXPECT_NE(readOnOtherThread(), before);
        // The stamp moves once more after the command's own reading, so a result derived inside
        // the command does not pass for one of the finished state.
        EXPECT_NE(OCChangeStamp::Current(), cmd->m_after);
    }
}

TEST(ChangeStamp, AStepsGatheredEditsMoveTheStampAtItsEndForOtherThreads)
{
    const quint64 before = OCChangeStamp::Current();
    {
        const OCChangeStamp::CStep outer;
        {
            const OCChangeStamp::CStep inner;
            OCChangeStamp::Bump();
        }
        // The inner step has ended but the outer is still open, so this edit is gathered as well.
        OCChangeStamp::Bump();
    }
    const quint64 after = readOnOtherThread();
    EXPECT_NE(after, before);
    // Nothing left gathered: the stamp stands until the next edit.
    EXPECT_EQ(OCChangeStamp::Current(), after);
    EXPECT_EQ(readOnOtherThread(), after);
}

TEST(ChangeStamp, AQuietEditInsideAStepMovesNothing)
{
    const quint64 before = OCChangeStamp::Current();
    {
        const OCChangeStamp::CStep step;
        const OCChangeStamp::CQuiet quiet;
        OCChangeStamp::Bump();
        EXPECT_EQ(OCChangeStamp::Current(), before);
    }
    EXPECT_EQ(readOnOtherThread(), before);
}

} // namespace
