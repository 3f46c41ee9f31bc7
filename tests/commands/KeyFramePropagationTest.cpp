// The propagation commands over the frames of a keyframe animation (run, repeat, slide, delete forward and
// backward, update): where the copies go, which of them are key objects, what an update replaces, and that undo
// and redo give back exactly the state before and after.
#include "KeyFrameFrames.h"

#include "commands/CmdRepeatBackward.h"
#include "commands/CmdRepeatForward.h"
#include "commands/CmdRunBackward.h"
#include "commands/CmdRunForward.h"
#include "commands/CmdSlideBackward.h"
#include "commands/CmdSlideForward.h"
#include "commands/CmdTruncateBackward.h"
#include "commands/CmdTruncateForward.h"
#include "commands/CmdUpdateBackward.h"
#include "commands/CmdUpdateForward.h"

using namespace CommandTest;

// The object stands on frame 2, so a positive count is the number of later frames that receive a
// copy, and -1 carries on to the last frame. Count 3 fills frames 3, 4 and 5; count 20 asks for
// more frames than there are and stops at frame 9, just as -1 does.
TEST_F(Frames, RunForwardPutsGhostsOnTheNextFramesEndingInAKeyObject)
{
    struct Case {
        int count;
        int lastFrame;   // the last frame that receives a copy
    };
    const Case cases[] = {{3, 5}, {-1, 9}, {20, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The selection still holds the object of the previous case, so it is emptied before the
        // frames that carry that object are removed. Each case then starts from ten empty frames.
        doc.GetSelection()->RemoveAll();
        doc.RemoveSpreads(0, doc.GetSpreadCount());
        Make(10);
        const CPtr<CBaseDo> object = Place(2);
        ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdRunForward>(c.count)), object));
        const CPtr<CAnimationRun> run = object->GetAnimationRun();
        ASSERT_NE(run, nullptr);
        // The run counts the object itself as well as its copies: 5 - 2 + 1 = 4 members for count
        // 3, and 9 - 2 + 1 = 8 for the other two cases.
        EXPECT_EQ(static_cast<int>(run->GetObjects().size()), c.lastFrame - 2 + 1);
        for (int frame = 3; frame < 10; ++frame) {
            SCOPED_TRACE(frame);
            if (frame > c.lastFrame) {
                EXPECT_EQ(LayerOf(frame)->GetObjectCount(), 0);
                continue;
            }
            ASSERT_EQ(LayerOf(frame)->GetObjectCount(), 1);
            const CPtr<CBaseDo> copy = LayerOf(frame)->GetObject(0);
            // Copies share the run and the AnimationID of the object, but each has an ID of its
            // own. All copies are ghosts except the one on the farthest frame reached.
            EXPECT_EQ(copy->GetAnimationRun(), run);
            EXPECT_EQ(copy->GetAnimationID(), object->GetAnimationID());
            EXPECT_NE(copy->GetID(), object->GetID());
            EXPECT_EQ(copy->IsGhost(), frame != c.lastFrame);
        }
    }
}

// With no later frame to fill, the command still counts as carried out: DoCommand returns true and
// the list of copies stays empty. The command is kept under its own type so that GetCopyIds can be
// read after it has run.
TEST_F(Frames, RunForwardOnTheLastFrameMakesNothing)
{
    Make(3);
    const CPtr<CBaseDo> object = Place(2);
    const auto command = MakePtr<CCmdRunForward>(-1);
    ASSERT_TRUE(Run(CPtr<OCCmd>(command), object));
    EXPECT_TRUE(command->GetCopyIds().empty());
}

TEST_F(Frames, UndoOfRunForwardTakesTheCopiesOutAndLeavesTheObjectInARunOfItsOwn)
{
    Make(5);
    const CPtr<CBaseDo> object = Place(1);
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdRunForward>(-1)), object));
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    for (int frame = 2; frame < 5; ++frame)
        EXPECT_EQ(LayerOf(frame)->GetObjectCount(), 0);
    // Undo removes the copies but not the run that the command gave the object, so the object
    // remains as the single member. Redo must fill that run again: the object on frame 1 and
    // copies on frames 2 to 4 make four members.
    ASSERT_NE(object->GetAnimationRun(), nullptr);
    EXPECT_EQ(object->GetAnimationRun()->GetObjects().size(), 1u);
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(LayerOf(4)->GetObjectCount(), 1);
    EXPECT_EQ(object->GetAnimationRun()->GetObjects().size(), 4u);
}

// The stacking position of a copy is found from the object below the original, by looking up that
// object's run on the target frame. A copy simply added on top would come to lie above the
// bystander too and fail here.
TEST_F(Frames, CopiesLandDirectlyAboveTheCounterpartOfTheAnimatedObjectBelow)
{
    Make(3);
    // A runs over all frames at the bottom of frame 0, and at the middle of the later frames.
    const CPtr<CBaseDo> a = Place(0);
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdRunForward>(-1)), a));
    // Each later frame becomes bystander 50, the copy of a, bystander 60, from bottom to top. The
    // copy of the second object has to slip in at index 2, between the copy of a and 60; on top of
    // the frame it would have index 3.
    for (int frame = 1; frame < 3; ++frame) {
        LayerOf(frame)->InsertObject(MakeObject(50), 0, true);
        LayerOf(frame)->AddObject(MakeObject(60));
    }
    const CPtr<CBaseDo> object = Place(0, 2000);
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdRunForward>(-1)), object));
    for (int frame = 1; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_EQ(LayerOf(frame)->GetObjectCount(), 4);
        EXPECT_EQ(LayerOf(frame)->GetObject(1)->GetAnimationID(), a->GetAnimationID());
        EXPECT_EQ(LayerOf(frame)->GetObject(2)->GetAnimationID(), object->GetAnimationID());
    }
}

// An attributes update takes the look from the selected object and the position from the member it
// replaces. The replacement is a new object under the old ID, and it takes the old one's place in
// both the layer and the run.
TEST_F(Frames, UpdateAttributesForwardReplacesKeyObjectsWhereTheyWereAndLeavesGhosts)
{
    Make(5);
    const CPtr<CBaseDo> object = Place(0);
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdRunForward>(-1)), object));
    const CPtr<CBaseDo> ghost = LayerOf(2)->GetObject(0);
    const CPtr<CBaseDo> key = LayerOf(4)->GetObject(0);
    // The key object is moved so that the two centres differ: the selected object stays at x 1500
    // while the key goes to 6500. A replacement that took its position from the selected object
    // would then be noticed.
    key->Transform(O2DLtTranslate(5000, 0));
    const CPoint keyCentre = CentreOf(key);
    object->SetLabel(QStringLiteral("Red"));

    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdUpdateForward>(CCmdUpdateForward::Attributes, -1)), object));
    // The pointer itself is compared, so a ghost replaced by an equal copy would fail as well.
    EXPECT_EQ(LayerOf(2)->GetObject(0), ghost);
    const CPtr<CBaseDo> replacement = LayerOf(4)->GetObject(0);
    ASSERT_NE(replacement, key);
    EXPECT_EQ(replacement->GetLabel(), QStringLiteral("Red"));
    EXPECT_EQ(replacement->GetID(), key->GetID());
    EXPECT_EQ(CentreOf(replacement), keyCentre);
    EXPECT_EQ(replacement->GetAnimationRun(), object->GetAnimationRun());
    EXPECT_FALSE(object->GetAnimationRun()->Contains(key.get()));

    // Undo takes the replacement out of the document, so it is selected first to show that the
    // selection passes to the object that comes back rather than keeping the removed one.
    doc.GetSelection()->RemoveAll();
    doc.GetSelection()->Add(replacement);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(LayerOf(4)->GetObject(0), key);
    EXPECT_TRUE(object->GetAnimationRun()->Contains(key.get()));
    EXPECT_GE(doc.GetSelection()->IndexOf(key.get()), 0) << "the replaced object takes its copy's place";
}

// The mirror image of the attributes update: the centre comes from the selected object, moved from
// x 1500 to 2200, and the label stays that of the replaced key object.
TEST_F(Frames, UpdatePlacementForwardMovesTheKeyObjectToTheCurrentCentre)
{
    Make(3);
    const CPtr<CBaseDo> object = Place(0);
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdRunForward>(-1)), object));
    const CPtr<CBaseDo> key = LayerOf(2)->GetObject(0);
    key->SetLabel(QStringLiteral("Kept"));
    object->Transform(O2DLtTranslate(700, 0));
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdUpdateForward>(CCmdUpdateForward::Placement, -1)), object));
    const CPtr<CBaseDo> replacement = LayerOf(2)->GetObject(0);
    EXPECT_EQ(CentreOf(replacement), CentreOf(object));
    EXPECT_EQ(replacement->GetLabel(), QStringLiteral("Kept"));
}

// Each row builds a run, applies one command on the frame of one member and checks the frames that hold the
// run afterwards; then undo must give back the exact state before and redo the exact state after.
TEST_F(Frames, PropagationCommandsChangeTheRunsFramesAndUndoAndRedoExactly)
{
    // Each row holds a function that makes its command, so that commands of different types and
    // arguments fit in one table and are created only when their row runs.
    struct Case {
        const char* name;
        int first, last;   // the run before, one key object per frame
        int frame;         // the selected member's frame
        std::function<CPtr<OCCmd>()> make;
        std::vector<int> frames;   // the frames of the selected object's run afterwards, in run order
    };
    // Repeat and slide act from the ends of the run, whichever member is selected. Repeat forward
    // 4 on frames 0 to 2 adds frames 3 to 6, one whole pass and the first frame of a second. Slide
    // forward 10 on frames 2 to 4 has room for 5 and ends on 7 to 9. The two delete commands cut
    // at the selected member instead and keep it.
    const Case cases[] = {
        {"run backward 2", 5, 5, 5, [] { return CPtr<OCCmd>(MakePtr<CCmdRunBackward>(2)); }, {3, 4, 5}},
        {"run backward past frame 0", 2, 2, 2, [] { return CPtr<OCCmd>(MakePtr<CCmdRunBackward>(9)); }, {0, 1, 2}},
        {"repeat forward 4", 0, 2, 1, [] { return CPtr<OCCmd>(MakePtr<CCmdRepeatForward>(4)); }, {0, 1, 2, 3, 4, 5, 6}},
        {"repeat backward 2", 5, 6, 5, [] { return CPtr<OCCmd>(MakePtr<CCmdRepeatBackward>(2)); }, {3, 4, 5, 6}},
        {"repeat backward past 0", 5, 6, 5, [] { return CPtr<OCCmd>(MakePtr<CCmdRepeatBackward>(-1)); },
         {0, 1, 2, 3, 4, 5, 6}},
        {"slide forward to the end", 2, 4, 3, [] { return CPtr<OCCmd>(MakePtr<CCmdSlideForward>(-1)); }, {7, 8, 9}},
        {"slide forward 10 is clamped", 2, 4, 3, [] { return CPtr<OCCmd>(MakePtr<CCmdSlideForward>(10)); }, {7, 8, 9}},
        {"slide backward 1", 2, 4, 2, [] { return CPtr<OCCmd>(MakePtr<CCmdSlideBackward>(1)); }, {1, 2, 3}},
        {"slide backward to 0", 2, 4, 4, [] { return CPtr<OCCmd>(MakePtr<CCmdSlideBackward>(-1)); }, {0, 1, 2}},
        {"delete forward", 1, 6, 3, [] { return CPtr<OCCmd>(MakePtr<CCmdTruncateForward>()); }, {1, 2, 3}},
        {"delete backward", 2, 6, 3, [] { return CPtr<OCCmd>(MakePtr<CCmdTruncateBackward>()); }, {3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.GetSelection()->RemoveAll();
        doc.RemoveSpreads(0, doc.GetSpreadCount());
        Make(10);
        // A bystander on every frame, so that stacking positions matter.
        for (int frame = 0; frame < 10; ++frame)
            LayerOf(frame)->AddObject(MakeObject(50));
        const std::vector<CPtr<CBaseDo>> members = MakeRun(c.first, c.last, 30);
        for (int frame = 0; frame < 10; ++frame)
            LayerOf(frame)->AddObject(MakeObject(60));
        // The members are indexed from the first frame of the run, so the row "delete forward",
        // with a run from frame 1 and a selection on frame 3, takes element 2.
        const CPtr<CBaseDo> object = members[size_t(c.frame - c.first)];
        // The state text covers IDs, ghost flags and stacking, so redo passes only if it brings
        // the copies back under the same IDs and at the same positions. The selection is not
        // listed object by object, and Run changes it only after this point.
        const QString before = State();
        ASSERT_TRUE(Run(c.make(), object));
        ASSERT_NE(object->GetAnimationRun(), nullptr);
        EXPECT_EQ(FramesOf(*object->GetAnimationRun()), c.frames);
        const QString after = State();
        ASSERT_TRUE(Undo());
        EXPECT_EQ(State(), before);
        ASSERT_TRUE(Redo());
        EXPECT_EQ(State(), after);
    }
}

// Running backward turns the order round: the key object is the copy on frame 0, the one farthest
// from the original, and frames 1 to 3 hold ghosts.
TEST_F(Frames, RunBackwardEndsInAKeyObjectOnTheFarthestFrame)
{
    Make(6);
    const CPtr<CBaseDo> object = Place(4);
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdRunBackward>(-1)), object));
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_EQ(LayerOf(frame)->GetObjectCount(), 1);
        EXPECT_EQ(LayerOf(frame)->GetObject(0)->IsGhost(), frame != 0);
    }
}

TEST_F(Frames, RepeatContinuesTheMotionOnePassAfterAnotherUnderTheSameIdsOnRedo)
{
    Make(9);
    // Frames 0 to 2, 30 units right each frame: each pass moves on 60 + 30.
    const std::vector<CPtr<CBaseDo>> members = MakeRun(0, 2, 30);
    const auto command = MakePtr<CCmdRepeatForward>(-1);
    ASSERT_TRUE(Run(CPtr<OCCmd>(command), members[1]));
    for (int frame = 3; frame < 9; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_EQ(LayerOf(frame)->GetObjectCount(), 1);
        // Frame 7, for example, is in pass (7 - 3) / 3 + 1 = 2 and repeats the member on frame 7 %
        // 3 = 1, whose centre is at x 1530, so its copy belongs at 1530 + 180 = 1710. Taking the
        // remainder as the index works only because the run has three members and starts on frame
        // 0.
        const int pass = (frame - 3) / 3 + 1;
        EXPECT_EQ(CentreOf(LayerOf(frame)->GetObject(0)).x, CentreOf(members[size_t(frame % 3)]).x + 90 * pass);
    }
    // The IDs are listed in frame order from frame 3 on, one for each of the six copies. Redo has
    // to use them again, so that whatever refers to a copy by its ID still finds it.
    const std::vector<quint32> ids = command->GetCopyIds();
    ASSERT_EQ(ids.size(), 6u);
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(command->GetCopyIds(), ids);
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(LayerOf(3 + int(i))->GetObject(0)->GetID(), ids[i]);
    // A clone made from the command repeats under "ID"s of its own.
    const CPtr<OCCmd> clone = command->Clone();
    EXPECT_TRUE(dynamic_cast<CCmdRepeatForward&>(*clone).GetCopyIds().empty());
}

// A run on one frame has no motion to continue, and a run with an empty frame inside has no
// unbroken pass to repeat. Both commands still return true but leave the document as it was.
TEST_F(Frames, RepeatLeavesARunOnOneFrameOrWithAGapAlone)
{
    Make(8);
    const CPtr<CBaseDo> lone = MakeRun(1, 1)[0];
    const std::vector<CPtr<CBaseDo>> gapped = MakeRun(3, 5);
    LayerOf(4)->RemoveObject(gapped[1]);
    // The state is taken after the member on frame 4 has been removed, so the gap belongs to what
    // must stay unchanged.
    const QString before = State();
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdRepeatForward>(-1)), lone));
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdRepeatForward>(-1)), gapped[0]));
    EXPECT_EQ(State(), before);
}

// One command slides both runs, and the limit is worked out for each run. The run on frames 1 and
// 2 has room for the full 3 and reaches 4 and 5; the one on 6 to 8 has room for 1 and stops at 7
// to 9.
TEST_F(Frames, SlideMovesEachRunByItsOwnRoom)
{
    Make(10);
    const std::vector<CPtr<CBaseDo>> early = MakeRun(1, 2);
    const std::vector<CPtr<CBaseDo>> late = MakeRun(6, 8);
    doc.GetSelection()->RemoveAll();
    doc.GetSelection()->Add(early[0]);
    doc.GetSelection()->Add(late[0]);
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdSlideForward>(3))));
    EXPECT_EQ(FramesOf(*early[0]->GetAnimationRun()), (std::vector<int>{4, 5}));
    EXPECT_EQ(FramesOf(*late[0]->GetAnimationRun()), (std::vector<int>{7, 8, 9}));
}

// MakeRun makes key objects only, so the ghost is set by hand. Cutting behind it leaves it at the
// end of the run, where it becomes a key object, and undo must restore its flag as well as the
// removed members.
TEST_F(Frames, DeleteForwardMakesTheSelectedGhostTheRunsLastKeyObject)
{
    Make(5);
    const std::vector<CPtr<CBaseDo>> members = MakeRun(0, 4);
    members[2]->SetGhost(true);
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdTruncateForward>()), members[2]));
    EXPECT_FALSE(members[2]->IsGhost());
    EXPECT_EQ(LayerOf(3)->GetObjectCount(), 0);
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(members[2]->IsGhost());
}

TEST_F(Frames, UpdateBackwardReachesAsFarAsItsCountAndSkipsGhosts)
{
    struct Case {
        int count;
        std::vector<bool> moved;   // frames 0 to 3
    };
    // Counting goes back from the selected member on frame 4: 0 updates nothing, 1 reaches frame 3
    // only, and -1 reaches frame 0 but passes over the ghost on frame 1.
    const Case cases[] = {{0, {false, false, false, false}}, {-1, {true, false, true, true}}, {1, {false, false, false, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        doc.GetSelection()->RemoveAll();
        doc.RemoveSpreads(0, doc.GetSpreadCount());
        Make(5);
        const std::vector<CPtr<CBaseDo>> members = MakeRun(0, 4);
        members[1]->SetGhost(true);
        // All members start with the same centre, x 1500. Moving the selected one to 2200 means
        // that another member can match it only if the update has changed it.
        members[4]->Transform(O2DLtTranslate(700, 0));
        ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdUpdateBackward>(CCmdUpdateForward::Placement, c.count)), members[4]));
        for (int frame = 0; frame < 4; ++frame) {
            SCOPED_TRACE(frame);
            EXPECT_EQ(CentreOf(LayerOf(frame)->GetObject(0)) == CentreOf(members[4]), c.moved[size_t(frame)]);
        }
    }
}

TEST_F(Frames, UndoOfAnUpdatePutsTheOriginalsBackWithoutACurrentSelectionToo)
{
    Make(3);
    const std::vector<CPtr<CBaseDo>> members = MakeRun(0, 2);
    members[0]->SetLabel(QStringLiteral("Red"));
    const QString before = State();
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdUpdateForward>(CCmdUpdateForward::Attributes, -1)), members[0]));
    // Makes sure that the update did put a copy in place; otherwise the check after undo would
    // pass without anything having been restored.
    ASSERT_NE(LayerOf(2)->GetObject(0), members[2]);
    // With nothing selected, undo has no selected copy to exchange for its original, and still has
    // to put the original back in the layer and the run.
    doc.GetSelection()->RemoveAll();
    ASSERT_TRUE(Undo());
    EXPECT_EQ(LayerOf(2)->GetObject(0), members[2]);
    EXPECT_EQ(State(), before);
}
