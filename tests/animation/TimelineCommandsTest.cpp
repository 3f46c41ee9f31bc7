// Inserting key frames and breaking the storyboard: what each does, and that undo and redo put it back.
#include "AnimationTestSupport.h"

#include "animation/KeyCameraDo.h"
#include "commands/CmdBreakTimeline.h"
#include "commands/CmdCompactMovie.h"
#include "commands/CmdDeleteKeyframe.h"
#include "commands/CmdInsertKeyframe.h"
#include "commands/CmdKeyCamera.h"
#include "commands/CmdScaleMovie.h"
#include "commands/CmdSplitMovie.h"
#include "document/Page.h"

using namespace AnimationTest;

namespace {

// Runs the storyboard commands on small documents and checks the frames, animation runs, ghost
// marks and durations they leave. A typical test makes frames, places one square on each, joins
// the squares into a run, then sends a command through Do, Undo and Redo and compares the state
// after each step. Do returns false for a command that refuses its arguments. The tests keep their
// own references to the squares and runs, so they can tell whether undo brings back the same
// objects or merely equal ones.
class Timeline : public Movie {
protected:
    std::vector<int> Counts() const
    {
        std::vector<int> counts;
        for (int f = 0; f < doc.GetSpreadCount(); ++f)
            counts.push_back(LayerOf(f)->GetObjectCount());
        return counts;
    }
    // Only builds the command; the caller passes it to Do. The last constructor argument is fixed
    // at 1.0 here, so the test of a refused 0.0 builds its command itself.
    CPtr<OCCmd> Insert(int frame, int count, bool before, bool blank = false)
    {
        return CPtr<OCCmd>(MakePtr<CCmdInsertKeyframe>(&doc, frame, count, before, blank, 1.0));
    }
    // Looks at the first object of each frame only. An empty frame gives false just as a key does,
    // so Counts is needed to tell the two apart.
    std::vector<bool> Ghosts() const
    {
        std::vector<bool> ghosts;
        for (int f = 0; f < doc.GetSpreadCount(); ++f)
            ghosts.push_back(LayerOf(f)->GetObjectCount() > 0 && LayerOf(f)->GetObject(0)->IsGhost());
        return ghosts;
    }
};

} // namespace

TEST_F(Timeline, InsertingFramesCopiesTheFramesObjectsAsARunAndUndoTakesThemOut)
{
    struct Case {
        const char* name;
        int frames;
        int at;
        int count;
        bool before;
        std::vector<bool> ghosts;   // per frame afterwards: its object is a ghost
    };
    // Two frames added after a single one make the last copy a key and the copy between a ghost. A
    // frame added between two keys is a ghost. Frames put before the first one are all keys.
    const Case cases[] = {
        {"after the last", 1, 0, 2, false, {false, true, false}},
        {"after frame 0 of 2", 2, 0, 1, false, {false, true, false}},
        {"before frame 0", 1, 0, 2, true, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stack is emptied before the frames go, since its commands belong to the document
        // state of the previous case.
        doc.GetCmdStack()->Clear();
        doc.RemoveSpreads(0, doc.GetSpreadCount());
        Make(c.frames);
        const CPtr<CBaseDo> square = Place(c.at, 0);
        // With one frame the square stays outside any run, so the insertion has to start one and
        // its undo has to dissolve it again.
        if (c.frames > 1)
            Join({square, Place(1, 0)});
        const std::vector<int> before = Counts();
        const quint32 animationId = square->GetAnimationID();
        ASSERT_TRUE(Do(Insert(c.at, c.count, c.before)));
        ASSERT_EQ(doc.GetSpreadCount(), c.frames + c.count);
        EXPECT_EQ(Ghosts(), c.ghosts);
        const CPtr<CAnimationRun> run = square->GetAnimationRun();
        ASSERT_TRUE(run);
        // Ghosts count as members here too: one frame plus two inserted gives 3, although the
        // middle one is a ghost.
        EXPECT_EQ(int(run->GetKeyObjects().size()), c.frames + c.count);
        ASSERT_TRUE(Undo());
        EXPECT_EQ(Counts(), before);
        if (c.frames == 1) {
            EXPECT_EQ(square->GetAnimationRun(), nullptr) << "an object unanimated before is so again";
            EXPECT_EQ(square->GetAnimationID(), animationId);
        }
        else
            EXPECT_EQ(int(run->GetKeyObjects().size()), c.frames) << "every copy left the run";
        ASSERT_TRUE(Redo());
        EXPECT_EQ(Ghosts(), c.ghosts);
        // The square is asked for its run again, because a redo that starts a run need not bring
        // back the object held in run.
        ASSERT_TRUE(square->GetAnimationRun());
        EXPECT_EQ(int(square->GetAnimationRun()->GetKeyObjects().size()), c.frames + c.count);
    }
}

TEST_F(Timeline, InsertedGhostsAreTweenedBetweenTheirKeys)
{
    Make(2);
    const CPtr<CBaseDo> a = Place(0, 0);
    const CPtr<CBaseDo> b = Place(1, 30000);
    Join({a, b});
    ASSERT_TRUE(Do(Insert(0, 2, false)));
    ASSERT_EQ(doc.GetSpreadCount(), 4);
    // The squares are 1000 wide, so their centres are at 500 and 30500. Two frames between them
    // make three steps of 10000: 10500, then 20500.
    EXPECT_EQ(CentreOf(LayerOf(1)->GetObject(0)).x, 10500);
    EXPECT_EQ(CentreOf(LayerOf(2)->GetObject(0)).x, 20500);
}

TEST_F(Timeline, BadCountsAndFramesAreRefusedWithNothingChanged)
{
    Make(2);
    Place(0, 0);
    // In turn: a frame that is not there, no frames at all, too many frames, and 0.0 as the last
    // argument.
    for (const CPtr<OCCmd>& command : {Insert(5, 1, false), Insert(0, 0, false), Insert(0, 100, false),
                                       CPtr<OCCmd>(MakePtr<CCmdInsertKeyframe>(&doc, 0, 1, false, false, 0.0))})
        EXPECT_FALSE(Do(command));
    EXPECT_EQ(doc.GetSpreadCount(), 2);
}

TEST_F(Timeline, BlankFramesCutTheRunsAroundThemAndUndoJoinsThemAgain)
{
    Make(4);
    std::vector<CPtr<CBaseDo>> members;
    for (int f = 0; f < 4; ++f)
        members.push_back(Place(f, 0));
    const CPtr<CAnimationRun> run = Join(members);
    // The blank frames become frames 2 and 3, so members 2 and 3 move to frames 4 and 5 and end up
    // in a run apart from members 0 and 1.
    ASSERT_TRUE(Do(Insert(1, 2, false, true)));
    ASSERT_EQ(doc.GetSpreadCount(), 6);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 0, 0, 1, 1}));
    EXPECT_NE(members[2]->GetAnimationRun(), members[1]->GetAnimationRun());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(doc.GetSpreadCount(), 4);
    for (const CPtr<CBaseDo>& member : members)
        EXPECT_EQ(member->GetAnimationRun(), run);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 0, 0, 1, 1}));
}

TEST_F(Timeline, BreakingCutsRunsAfterTheFrameAndUndoRejoinsEvenADissolvedRun)
{
    struct Case {
        const char* name;
        int members;
        int at;
    };
    // Five frames cut after frame 2 leave runs of three and two members. Two frames cut after
    // frame 0 leave one member on each side, which is too few for a run.
    const Case cases[] = {{"five frames at 2", 5, 2}, {"two frames at 0: no run left on either side", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.GetCmdStack()->Clear();
        doc.RemoveSpreads(0, doc.GetSpreadCount());
        Make(c.members);
        std::vector<CPtr<CBaseDo>> members;
        for (int f = 0; f < c.members; ++f)
            members.push_back(Place(f, 1000 * f));
        // The inner members are ghosts. With two members the loop does nothing and both stay keys.
        for (int f = 1; f < c.members - 1; ++f)
            members[size_t(f)]->SetGhost(true);
        // This reference keeps the run alive while no member belongs to it, so the comparison
        // after undo is with the same object.
        const CPtr<CAnimationRun> run = Join(members);
        ASSERT_TRUE(Do(CPtr<OCCmd>(MakePtr<CCmdBreakTimeline>(&doc, c.at))));
        const CPtr<CBaseDo> next = members[size_t(c.at) + 1];
        // The member after the cut now starts its own side, and a run cannot start with a ghost,
        // so it has become a key.
        EXPECT_FALSE(next->IsGhost());
        if (c.members == 2) {
            EXPECT_EQ(next->GetAnimationRun(), nullptr);
            EXPECT_EQ(members[0]->GetAnimationRun(), nullptr);
        } else {
            ASSERT_TRUE(next->GetAnimationRun());
            EXPECT_NE(next->GetAnimationRun(), members[size_t(c.at)]->GetAnimationRun());
        }
        const quint32 splitId = next->GetAnimationID();
        ASSERT_TRUE(Undo());
        for (const CPtr<CBaseDo>& member : members) {
            EXPECT_EQ(member->GetAnimationRun(), run);
            EXPECT_EQ(member->GetAnimationID(), run->GetAnimationID());
        }
        // Undo also restores the ghost mark: with five members, member 3 was a ghost (3 < 4); with
        // two, member 1 was a key (1 < 1 fails).
        EXPECT_EQ(next->IsGhost(), c.at + 1 < c.members - 1);
        ASSERT_TRUE(Redo());
        EXPECT_EQ(next->GetAnimationID(), splitId) << "the same id on every redo";
    }
}

TEST_F(Timeline, DeletingAFrameTakesItsObjectsOutOfTheirRunsAndUndoPutsThemBack)
{
    struct Case {
        const char* name;
        int frames;
        int deleted;
        bool nextBecomesKey;   // the member after the deleted one was a ghost and starts the run now
        bool runDissolves;     // one member is left, which leaves the run too
    };
    const Case cases[] = {
        {"the first frame of a run", 3, 0, true, false},
        {"a frame of a two-frame run", 2, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.GetCmdStack()->Clear();
        doc.RemoveSpreads(0, doc.GetSpreadCount());
        Make(c.frames);
        std::vector<CPtr<CBaseDo>> members;
        for (int f = 0; f < c.frames; ++f)
            members.push_back(Place(f, 1000 * f));
        for (int f = 1; f < c.frames - 1; ++f)
            members[size_t(f)]->SetGhost(true);
        const CPtr<CAnimationRun> run = Join(members);
        const CPtr<CBaseDo> gone = members[size_t(c.deleted)];
        // The neighbour that shows the effect: the member after a deleted first frame, otherwise
        // the first member.
        const CPtr<CBaseDo> other = members[c.deleted == 0 ? 1 : 0];
        ASSERT_TRUE(Do(CPtr<OCCmd>(MakePtr<CCmdDeleteKeyframe>(&doc, c.deleted))));
        EXPECT_EQ(doc.GetSpreadCount(), c.frames - 1);
        EXPECT_EQ(gone->GetAnimationRun(), nullptr);
        EXPECT_EQ(other->GetAnimationRun() == nullptr, c.runDissolves);
        if (c.nextBecomesKey)
            EXPECT_FALSE(other->IsGhost());
        ASSERT_TRUE(Undo());
        EXPECT_EQ(doc.GetSpreadCount(), c.frames);
        // The very object that was taken out is back on its frame, not a copy of it.
        EXPECT_EQ(LayerOf(c.deleted)->GetObject(0), gone);
        for (const CPtr<CBaseDo>& member : members)
            EXPECT_EQ(member->GetAnimationRun(), run);
        // Only the three-frame case made this neighbour a ghost to begin with.
        EXPECT_EQ(other->IsGhost(), c.frames == 3);
        ASSERT_TRUE(Redo());
        EXPECT_EQ(doc.GetSpreadCount(), c.frames - 1);
    }
    // The last case ends on a redo that leaves one of its two frames, and the refusal below relies
    // on that.
    ASSERT_EQ(doc.GetSpreadCount(), 1);
    EXPECT_FALSE(Do(CPtr<OCCmd>(MakePtr<CCmdDeleteKeyframe>(&doc, 0)))) << "the only frame stays";
}

TEST_F(Timeline, CompactingRemovesInnerFramesOfGhostsAndGivesTheirTimeToTheFrameBefore)
{
    Make(6);
    std::vector<CPtr<CBaseDo>> members;
    for (int f = 0; f < 6; ++f)
        members.push_back(Place(f, 0));
    // Keys remain on frames 1 and 4. Frames 2 and 3 are the inner ones that hold only ghosts, so
    // these two are removed.
    for (const int f : {0, 2, 3, 5})
        members[size_t(f)]->SetGhost(true);
    const CPtr<CAnimationRun> run = Join(members);
    // Every frame gets a different duration, so the sum checked below shows which frames were
    // merged: 200 of frame 1 plus 300 and 400 of the removed ones.
    for (int f = 0; f < 6; ++f)
        doc.GetSpread(f)->SetDuration(100 * (f + 1));
    ASSERT_TRUE(Do(CPtr<OCCmd>(MakePtr<CCmdCompactMovie>(&doc))));
    ASSERT_EQ(doc.GetSpreadCount(), 4) << "frames 0 and 5 stay although they hold only ghosts";
    EXPECT_EQ(doc.GetSpread(1)->GetDuration(), 200 + 300 + 400);
    EXPECT_EQ(run->GetKeyObjects().size(), 4u);
    ASSERT_TRUE(Undo());
    ASSERT_EQ(doc.GetSpreadCount(), 6);
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(doc.GetSpread(f)->GetDuration(), 100 * (f + 1));
        EXPECT_EQ(LayerOf(f)->GetObject(0), members[size_t(f)]);
    }
    EXPECT_EQ(run->GetKeyObjects().size(), 6u);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(doc.GetSpreadCount(), 4);
}

TEST_F(Timeline, ScalingAndSplittingChangeDurationsAndUndoRestoresThem)
{
    Make(3);
    // The first two squares share a position and the third is 30000 further right, so frames split
    // off from frame 1 have a movement to follow.
    const std::vector<CPtr<CBaseDo>> members{Place(0, 0), Place(1, 0), Place(2, 30000)};
    Join(members);
    doc.GetSpread(0)->SetDuration(100);
    doc.GetSpread(1)->SetDuration(1000);
    doc.GetSpread(2)->SetDuration(500);
    ASSERT_TRUE(Do(CPtr<OCCmd>(MakePtr<CCmdScaleMovie>(&doc, 1.5))));
    EXPECT_EQ(doc.GetSpread(0)->GetDuration(), 150);
    EXPECT_EQ(doc.GetSpread(1)->GetDuration(), 1500);
    EXPECT_EQ(doc.GetSpread(2)->GetDuration(), 500) << "the last frame is no part of the movie";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(doc.GetSpread(0)->GetDuration(), 100);
    EXPECT_FALSE(Do(CPtr<OCCmd>(MakePtr<CCmdScaleMovie>(&doc, 0.0))));

    for (const int parts : {0, 1, 101})
        EXPECT_FALSE(Do(CPtr<OCCmd>(MakePtr<CCmdSplitMovie>(&doc, doc.GetSpread(1), parts)))) << parts;
    // Frame 1 has its 1000 back after the undo above. Split in three it gives 333 per frame by
    // whole-number division, and the old last frame becomes frame 4.
    ASSERT_TRUE(Do(CPtr<OCCmd>(MakePtr<CCmdSplitMovie>(&doc, doc.GetSpread(1), 3))));
    ASSERT_EQ(doc.GetSpreadCount(), 5);
    for (int f = 1; f <= 3; ++f)
        EXPECT_EQ(doc.GetSpread(f)->GetDuration(), 333) << f;
    EXPECT_TRUE(LayerOf(2)->GetObject(0)->IsGhost());
    // From frame 1 to frame 4 there are three steps, and frame 3 is two of them along: 500 + 20000
    // = 20500.
    EXPECT_EQ(CentreOf(LayerOf(3)->GetObject(0)).x, 500 + 30000 * 2 / 3) << "the new frames are tweened";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(doc.GetSpreadCount(), 3);
    EXPECT_EQ(doc.GetSpread(1)->GetDuration(), 1000);
    EXPECT_EQ(members[1]->GetAnimationRun()->GetKeyObjects().size(), 3u);
}

TEST_F(Timeline, ResetCameraCoversThePagesUnturnedAndUndoPutsItBack)
{
    Make(1);
    doc.GetSpread(0)->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 72000, 36000)));
    const CPtr<CBaseDo> camera(CKeyCameraDo::Create(CRect(1000, 1000, 11000, 6000)).get());
    LayerOf(0)->AddObject(camera);
    camera->SetOwners(LayerOf(0).get(), nullptr);
    const CRect before = camera->GetBounds();
    CSelection* selection = doc.GetSelection();
    // The command is given no camera; it has to find it through the selection, which is therefore
    // reduced to this one object and passed as the target.
    selection->RemoveAll();
    selection->Add(camera);
    selection->SetSpreadIndex(0);
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdKeyCamera>()), selection));
    // The camera takes the rectangle of the frame's single page, whatever its own size and place
    // were.
    EXPECT_EQ(camera->GetBounds(), CRect(0, 0, 72000, 36000));
    EXPECT_EQ(camera->GetRotationAngle(), 0);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(camera->GetBounds(), before);
}
