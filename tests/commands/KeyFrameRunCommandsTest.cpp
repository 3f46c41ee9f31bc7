// The commands that edit whole runs of a keyframe animation: break, clear a key object, delete all, duplicate,
// restack, reverse and set the state. Each row checks the result, that undo gives back the exact state before
// and that redo gives back the exact state after.
#include "KeyFrameFrames.h"

#include "animation/KeyCameraDo.h"
#include "animation/StateDo.h"
#include "commands/CmdBreakRun.h"
#include "commands/CmdDeleteKeyObject.h"
#include "commands/CmdDeleteRun.h"
#include "commands/CmdDuplicateRun.h"
#include "commands/CmdOrderRun.h"
#include "commands/CmdReverseRun.h"
#include "commands/CmdUnGhost.h"
#include "commands/CmdUpdateState.h"
#include "platform/gdi/ScriptOptions.h"

using namespace CommandTest;

namespace {

// Adds to the frames a helper that takes one command through do, undo and redo. The helper leaves
// the command applied, so a test that wants to look at single objects in the undone state calls
// Undo once more afterwards.
class RunCommands : public Frames {
protected:
    // Applies the command to the objects, checks it with check, then undoes and redoes it exactly.
    void DoUndoRedo(const CPtr<OCCmd>& command, const std::vector<CPtr<CBaseDo>>& objects,
                    const std::function<void()>& check)
    {
        doc.GetSelection()->RemoveAll();
        for (const CPtr<CBaseDo>& object : objects)
            doc.GetSelection()->Add(object);
        const QString before = State();
        ASSERT_TRUE(doc.DoCommand(command));
        // The check runs here and again after redo, so it must hold both times. Variables that it
        // captures by reference keep their values between the two calls, which lets a test compare
        // the redo with the first run.
        check();
        const QString after = State();
        ASSERT_TRUE(Undo());
        EXPECT_EQ(State(), before);
        ASSERT_TRUE(Redo());
        EXPECT_EQ(State(), after);
        check();
    }
    // The script belongs to the run and not to the member, so the member must already be in a run
    // when this is called.
    static void SetScript(const CPtr<CBaseDo>& member)
    {
        CScriptOptions script;
        script.SetCode(QStringLiteral("stop();"));
        member->GetAnimationRun()->SetScriptOptions(script);
    }
};

} // namespace

// The cut comes after the selected member on frame 1. The front part keeps the AnimationID, while
// the back part gets a new one and the same script. Frame 2 held a ghost, which now opens a run of
// its own and therefore turns into a key object.
TEST_F(RunCommands, BreakSplitsAfterTheSelectedMemberAndTheNextGhostBecomesAKey)
{
    Make(5);
    const std::vector<CPtr<CBaseDo>> members = MakeRun(0, 4);
    members[2]->SetGhost(true);
    SetScript(members[0]);
    const quint32 id = members[0]->GetAnimationID();
    DoUndoRedo(CPtr<OCCmd>(MakePtr<CCmdBreakRun>()), {members[1]}, [&] {
        EXPECT_EQ(FramesOf(*members[0]->GetAnimationRun()), (std::vector<int>{0, 1}));
        EXPECT_EQ(members[0]->GetAnimationID(), id);
        const CPtr<CAnimationRun> split = members[2]->GetAnimationRun();
        ASSERT_NE(split, nullptr);
        EXPECT_EQ(FramesOf(*split), (std::vector<int>{2, 3, 4}));
        EXPECT_NE(split->GetAnimationID(), id);
        EXPECT_EQ(split->GetScriptOptions()->GetCode(), QStringLiteral("stop();"));
        EXPECT_FALSE(members[2]->IsGhost());
    });
}

// Cutting a run of two after its first member leaves a single object behind the cut. It does not
// get a run of one but loses both its run and its AnimationID.
TEST_F(RunCommands, BreakLeavesALoneTrailingMemberWithoutARun)
{
    Make(2);
    const std::vector<CPtr<CBaseDo>> members = MakeRun(0, 1);
    DoUndoRedo(CPtr<OCCmd>(MakePtr<CCmdBreakRun>()), {members[0]}, [&] {
        EXPECT_EQ(members[1]->GetAnimationRun(), nullptr);
        EXPECT_EQ(members[1]->GetAnimationID(), CBaseDo::kNoId);
    });
}

TEST_F(RunCommands, ClearTakesTheKeyObjectOutAndCutsOrDissolvesItsRun)
{
    struct Case {
        const char* name;
        int first, last;
        bool script;
        std::vector<int> before, after;   // frames of the runs of the members on frames 1 and 3 afterwards
    };
    // Removing frame 2 from frames 1 to 3 leaves one member on each side, and without a script
    // neither keeps a run. From frames 0 to 4 two members remain on each side, which gives the
    // runs {0, 1} and {3, 4}. An empty list means that the member has no run.
    const Case cases[] = {
        {"three members, no script: all dissolved", 1, 3, false, {}, {}},
        {"five members with a script: cut in two", 0, 4, true, {0, 1}, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.GetSelection()->RemoveAll();
        doc.RemoveSpreads(0, doc.GetSpreadCount());
        Make(5);
        for (int frame = 0; frame < 5; ++frame)
            LayerOf(frame)->AddObject(MakeObject(50));
        const std::vector<CPtr<CBaseDo>> members = MakeRun(c.first, c.last);
        if (c.script)
            SetScript(members[0]);
        // The names go by frame and not by index: with a run from frame 1, on1 is element 0, and
        // with a run from frame 0 it is element 1.
        const CPtr<CBaseDo> on1 = members[size_t(1 - c.first)];
        const CPtr<CBaseDo> on2 = members[size_t(2 - c.first)];
        const CPtr<CBaseDo> on3 = members[size_t(3 - c.first)];
        const quint32 id = on1->GetAnimationID();
        // Declared outside the check so that the AnimationID seen after the first run is still
        // there when the check is repeated after redo.
        quint32 splitId = CBaseDo::kNoId;
        DoUndoRedo(CPtr<OCCmd>(MakePtr<CCmdDeleteKeyObject>()), {on2}, [&] {
            EXPECT_EQ(on2->GetLayer(), nullptr);
            const CPtr<CAnimationRun> early = on1->GetAnimationRun();
            const CPtr<CAnimationRun> late = on3->GetAnimationRun();
            EXPECT_EQ(early ? FramesOf(*early) : std::vector<int>{}, c.before);
            EXPECT_EQ(late ? FramesOf(*late) : std::vector<int>{}, c.after);
            if (early) {
                EXPECT_EQ(on1->GetAnimationID(), id);
            }
            if (late && splitId == CBaseDo::kNoId)
                splitId = late->GetAnimationID();
            if (late) {
                EXPECT_EQ(late->GetAnimationID(), splitId) << "redo cuts under the same AnimationID";
            }
        });
        // The helper ended with a redo, so one more undo is needed to see that the cleared object
        // is back in one whole run under its old AnimationID.
        ASSERT_TRUE(Undo());
        std::vector<int> whole;
        for (int frame = c.first; frame <= c.last; ++frame)
            whole.push_back(frame);
        ASSERT_NE(on2->GetAnimationRun(), nullptr);
        EXPECT_EQ(FramesOf(*on2->GetAnimationRun()), whole);
        EXPECT_EQ(on2->GetAnimationID(), id);
    }
}

// One key camera in the selection stops the command for everything selected, so members[1] stays
// too, although it could be cleared by itself. The result of DoCommand is not checked, only that
// the state is unchanged.
TEST_F(RunCommands, ClearRefusesASelectionWithTheKeyCameraWholly)
{
    Make(3);
    const std::vector<CPtr<CBaseDo>> members = MakeRun(0, 2);
    const CPtr<CBaseDo> camera = MakePtr<CKeyCameraDo>();
    LayerOf(1)->InsertObject(camera, 0, true);
    const QString before = State();
    doc.GetSelection()->RemoveAll();
    doc.GetSelection()->Add(members[1]);
    doc.GetSelection()->Add(camera);
    doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdDeleteKeyObject>()));
    EXPECT_EQ(State(), before);
}

// One selected member is enough to delete its whole run, and two runs can go in one command. Both
// lie below the bystander on each frame, so undo has to put them back under it in the right order
// for the states to match.
TEST_F(RunCommands, DeleteAllTakesEveryMemberOffItsFrameAndUndoPutsThemBackInPlace)
{
    Make(3);
    const std::vector<CPtr<CBaseDo>> a = MakeRun(0, 2);
    const std::vector<CPtr<CBaseDo>> b = MakeRun(0, 2);
    for (int frame = 0; frame < 3; ++frame)
        LayerOf(frame)->AddObject(MakeObject(70));
    DoUndoRedo(CPtr<OCCmd>(MakePtr<CCmdDeleteRun>()), {a[1], b[1]}, [&] {
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_EQ(LayerOf(frame)->GetObjectCount(), 1);
    });
}

TEST_F(RunCommands, DuplicateRunPutsOneCopyOnEachFrameUnderOneNewAnimationId)
{
    Make(6);
    const std::vector<CPtr<CBaseDo>> members = MakeRun(2, 5);
    members[0]->SetNameWithType(QStringLiteral("Ball"));
    ASSERT_FALSE(members[0]->GetName().isEmpty());
    // Kept under its own type because the check reads the copies from the command.
    const auto command = MakePtr<CCmdDuplicateRun>();
    DoUndoRedo(CPtr<OCCmd>(command), {members[1]}, [&] {
        ASSERT_EQ(command->GetCopies().size(), 4u);
        for (int frame = 2; frame < 6; ++frame) {
            SCOPED_TRACE(frame);
            // The original is the only object on its frame, at index 0, so its copy has to be at
            // index 1. The copies lose the name "Ball" and share one AnimationID, which differs
            // from that of the original run.
            const CPtr<CBaseDo> top = LayerOf(frame)->GetObject(1);
            ASSERT_NE(top, nullptr);
            EXPECT_TRUE(top->GetName().isEmpty());
            EXPECT_EQ(top->GetAnimationID(), command->GetCopies()[0]->GetAnimationID());
            EXPECT_NE(top->GetAnimationID(), members[0]->GetAnimationID());
        }
        EXPECT_EQ(members[0]->GetAnimationRun()->GetObjects().size(), 4u);
    });
}

TEST_F(RunCommands, OrderRunRestacksTheRunOnEveryFrame)
{
    struct Case {
        const char* name;
        int kind;
        std::vector<int> positions;   // of the run's member on frames 0 to 2 afterwards
    };
    // Each frame: a bystander, run B, the run, a bystander; frame 2 has the camera at the bottom and frame 1 an
    // extra object between B and the run.
    const Case cases[] = {
        {"to back, above the camera", CCmdOrderRun::ToBack, {0, 0, 1}},
        {"to front", CCmdOrderRun::ToFront, {3, 4, 4}},
        {"back one where B is the neighbour", CCmdOrderRun::BackOne, {1, 3, 2}},
        {"forward one: only where the same object is above", CCmdOrderRun::ForwardOne, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.GetSelection()->RemoveAll();
        doc.RemoveSpreads(0, doc.GetSpreadCount());
        Make(3);
        // The camera is added before anything else, which puts it at the bottom of frame 2. That
        // is why "to back" ends at index 1 there and at 0 on the other frames.
        LayerOf(2)->AddObject(MakePtr<CKeyCameraDo>());
        for (int frame = 0; frame < 3; ++frame)
            LayerOf(frame)->AddObject(MakeObject(50));
        const std::vector<CPtr<CBaseDo>> b = MakeRun(0, 2);
        LayerOf(1)->AddObject(MakeObject(55));
        const std::vector<CPtr<CBaseDo>> run = MakeRun(0, 2);
        for (int frame = 0; frame < 3; ++frame)
            LayerOf(frame)->AddObject(MakeObject(60));
        DoUndoRedo(CPtr<OCCmd>(MakePtr<CCmdOrderRun>(c.kind)), {run[0]}, [&] {
            for (int frame = 0; frame < 3; ++frame)
                EXPECT_EQ(LayerOf(frame)->FindZOrder(run[size_t(frame)].get()), c.positions[size_t(frame)]) << frame;
        });
    }
}

TEST_F(RunCommands, ReverseTwiceGivesTheFirstArrangementAndTheSelectionFollowsTheFrame)
{
    Make(4);
    const std::vector<CPtr<CBaseDo>> members = MakeRun(0, 3, 100);
    const QString before = State();
    DoUndoRedo(CPtr<OCCmd>(MakePtr<CCmdReverseRun>()), {members[1]}, [&] {
        // The member from frame k moves to frame 3 - k. Frame 1, where members[1] was selected,
        // now holds members[2], and that one becomes the selection.
        for (int frame = 0; frame < 4; ++frame)
            EXPECT_EQ(LayerOf(frame)->GetObject(0), members[size_t(3 - frame)]) << frame;
        ASSERT_EQ(doc.GetSelection()->GetCount(), 1);
        EXPECT_EQ(doc.GetSelection()->GetChild(0), members[2]);
    });
    // Works on the selection that the first reverse left, members[2], which belongs to the same
    // run, so nothing has to be selected again.
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdReverseRun>())));
    EXPECT_EQ(State(), before);
}

TEST_F(RunCommands, StateIsSetOverTheWholeRunAndUndoGivesEachMemberItsOwnBack)
{
    Make(3);
    // The run is put together by hand because MakeRun places plain squares, and the command needs
    // objects that have a state.
    const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>(doc.NextAnimationID());
    std::vector<CPtr<CStateDo>> members;
    for (int frame = 0; frame < 3; ++frame) {
        const CPtr<CStateDo> state = MakePtr<CStateDo>();
        LayerOf(frame)->AddObject(CPtr<CBaseDo>(state.get()));
        state->SetAnimationID(run->GetAnimationID());
        run->AddKeyObject(state.get(), true);
        // The members start with the states 0, 2 and 0. None of them is the new state 1, and they
        // are not all equal, so an undo that gave one common state to the whole run would fail.
        state->SetCurrentStateIndex(frame == 1 ? 2 : 0);
        members.push_back(state);
    }
    DoUndoRedo(CPtr<OCCmd>(MakePtr<CCmdUpdateState>(1)), {CPtr<CBaseDo>(members[0].get())}, [&] {
        for (const CPtr<CStateDo>& member : members)
            EXPECT_EQ(member->GetCurrentStateIndex(), 1);
    });
    ASSERT_TRUE(Undo());
    EXPECT_EQ(members[1]->GetCurrentStateIndex(), 2);
    EXPECT_EQ(members[2]->GetCurrentStateIndex(), 0);
}

TEST_F(RunCommands, ConvertToKeyObjectMakesTheSelectedGhostsKeysAndUndoMakesThemGhostsAgain)
{
    Make(4);
    const std::vector<CPtr<CBaseDo>> members = MakeRun(0, 3);
    members[1]->SetGhost(true);
    members[2]->SetGhost(true);
    // The selection mixes a ghost on frame 1 with a key object on frame 3. Undo must make only the
    // first a ghost again, so it has to go by what each object was before and not by the selection
    // alone.
    DoUndoRedo(CPtr<OCCmd>(MakePtr<CCmdUnGhost>(1)), {members[1], members[3]}, [&] {
        EXPECT_FALSE(members[1]->IsGhost());
        EXPECT_TRUE(members[2]->IsGhost()) << "only the selected ghost";
    });
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(members[1]->IsGhost());
    EXPECT_FALSE(members[3]->IsGhost()) << "a key object stays one";
}
