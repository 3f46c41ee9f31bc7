// Runs: members in frame order, splitting, absorbing and the queries the timeline commands ask.
#include "AnimationTestSupport.h"

#include "platform/gdi/ScriptOptions.h"
#include "support/VerifyRecorder.h"

using namespace AnimationTest;

namespace {

// FramesOf lists the members' frames in the run's own order, so a single comparison checks both
// who is in the run and how it is sorted.
class Runs : public Movie {
protected:
    void SetUp() override { Make(6); }
    std::vector<int> FramesOf(const CAnimationRun& run) const
    {
        std::vector<int> frames;
        for (const CBaseDo* member : run.GetKeyObjects())
            frames.push_back(CAnimationRun::FrameOf(member));
        return frames;
    }
};

} // namespace

// Objects on frames 5, 1 and 3 are joined in that order and come out as 1, 3, 5. The later object
// d, also on frame 3, then takes index 1 and pushes c to index 2.
TEST_F(Runs, MembersJoinInFrameOrderAheadOfOneOnTheSameFrame)
{
    const CPtr<CBaseDo> a = Place(5, 0);
    const CPtr<CBaseDo> b = Place(1, 0);
    const CPtr<CBaseDo> c = Place(3, 0);
    const CPtr<CAnimationRun> run = Join({a, b, c});
    EXPECT_EQ(FramesOf(*run), (std::vector<int>{1, 3, 5}));
    const CPtr<CBaseDo> d = Place(3, 5000);
    ASSERT_TRUE(run->AddKeyObject(d.get(), true));
    ASSERT_EQ(run->GetKeyObjects().size(), 4u);
    EXPECT_EQ(run->GetKeyObjects()[1], d.get()) << "goes before the old member on frame 3";
    // An object on no frame comes last and counts for no frame.
    const CPtr<CBaseDo> loose = MakePtr<CPolyCurveDo>();
    run->AddKeyObject(loose.get(), true);
    EXPECT_EQ(run->GetKeyObjects().back(), loose.get());
    int first = 0;
    int last = 0;
    ASSERT_TRUE(run->GetFrameRange(first, last));
    EXPECT_EQ(first, 1);
    // The last frame stays 5 although loose is the last member, because an object on no frame
    // doesn't widen the range.
    EXPECT_EQ(last, 5);
    EXPECT_EQ(run->GetObjectAtFrame(3).get(), d.get());
    // Frame 2 lies inside the range 1 to 5 but has no member, so the query gives null and not a
    // neighbour.
    EXPECT_EQ(run->GetObjectAtFrame(2), nullptr);
    EXPECT_TRUE(run->IsFirstKeyObject(b.get()));
    // After b on frame 1 comes d, not c: the next member follows the order within frame 3 as well.
    EXPECT_EQ(run->GetNextKeyObject(b.get()).get(), d.get());
    EXPECT_EQ(run->GetNextKeyObject(loose.get()), nullptr);
    loose->LeaveAnimationRun();
}

// An object belongs to one run at a time. Adding b to the first run fails, leaves b in the second
// and raises exactly one report, which the recorder counts.
TEST_F(Runs, AnObjectOfAnotherRunIsRefused)
{
    const CPtr<CBaseDo> a = Place(0, 0);
    const CPtr<CBaseDo> b = Place(1, 0);
    const CPtr<CAnimationRun> first = Join({a});
    const CPtr<CAnimationRun> second = Join({b});
    VerifyRecorder verify;
    EXPECT_FALSE(first->AddKeyObject(b.get(), true));
    EXPECT_EQ(b->GetAnimationRun(), second);
    EXPECT_FALSE(first->FindKeyObject(b.get()));
    EXPECT_EQ(verify.Count(), 1);
}

TEST_F(Runs, AnEmptiedRunForgetsItsIdUnlessAskedToKeepIt)
{
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        const CPtr<CBaseDo> a = Place(0, 0);
        const CPtr<CAnimationRun> run = Join({a});
        const quint32 id = run->GetAnimationID();
        // a is the only member, so its removal empties the run. The third argument decides whether
        // the run keeps its id or falls back to kNoId.
        run->RemoveKeyObject(a.get(), true, keep);
        EXPECT_EQ(a->GetAnimationRun(), nullptr);
        EXPECT_EQ(run->GetAnimationID(), keep ? id : CAnimationRun::kNoId);
    }
}

// Splitting at a member takes it and those after it out of the run. In a run of two, a split at
// index 1 leaves a tail of one object: without a script it ends up in no run, with a script it
// gets a new one. A split at index 0 gives a new run even without a script.
TEST_F(Runs, SplittingMovesTheTailToANewRunUnlessOneObjectWithoutScriptIsLeft)
{
    struct Case {
        const char* name;
        int at;          // member index the split starts at
        bool script;     // the run has script options
        bool newRun;     // a new run results
    };
    const Case cases[] = {
        {"second of two, no script", 1, false, false},
        {"second of two, script", 1, true, true},
        {"first of two", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPtr<CBaseDo> a = Place(0, 0);
        const CPtr<CBaseDo> b = Place(1, 0);
        const CPtr<CAnimationRun> run = Join({a, b});
        if (c.script) {
            CScriptOptions script;
            script.SetCode(QStringLiteral("stop();"));
            run->SetScriptOptions(script);
        }
        const CPtr<CBaseDo> at = c.at == 0 ? a : b;
        const quint32 before = run->GetAnimationID();
        const CPtr<CAnimationRun> split = run->Split(at.get(), &doc, CAnimationRun::kNoId);
        EXPECT_EQ(split != nullptr, c.newRun);
        if (split) {
            EXPECT_NE(split->GetAnimationID(), before);
            EXPECT_EQ(at->GetAnimationRun(), split);
            EXPECT_EQ(at->GetAnimationID(), split->GetAnimationID());
            // The options are compared by value: the new run has the same script settings as the
            // old one.
            EXPECT_EQ(*split->GetScriptOptions(), *run->GetScriptOptions());
        } else {
            // An object left without a run must lose its id too, or it would still carry the id of
            // the run it left.
            EXPECT_EQ(at->GetAnimationRun(), nullptr);
            EXPECT_EQ(at->GetAnimationID(), CAnimationRun::kNoId);
        }
        // Both objects leave their runs, because the next case places new ones on the same frames
        // of the same document.
        a->LeaveAnimationRun();
        b->LeaveAnimationRun();
    }
}

// The absorbed member b sits on frame 1, between a and c, so the result 0, 1, 2 shows that it was
// sorted in and not just appended.
TEST_F(Runs, AbsorbingTakesEveryMemberWithThisRunsIdAndSortingRestoresFrameOrder)
{
    const CPtr<CBaseDo> a = Place(0, 0);
    const CPtr<CBaseDo> b = Place(1, 0);
    const CPtr<CBaseDo> c = Place(2, 0);
    const CPtr<CAnimationRun> run = Join({a, c});
    const CPtr<CAnimationRun> other = Join({b});
    run->Absorb(other);
    EXPECT_TRUE(other->GetKeyObjects().empty());
    EXPECT_EQ(b->GetAnimationRun(), run);
    EXPECT_EQ(b->GetAnimationID(), run->GetAnimationID());
    EXPECT_EQ(FramesOf(*run), (std::vector<int>{0, 1, 2}));
    // Frames that change under the run are put in order again.
    doc.MoveSpread(0, 2);
    run->SortKeyObjects();
    EXPECT_EQ(FramesOf(*run), (std::vector<int>{0, 1, 2}));
    // Moving spread 0 to place 2 puts b on frame 0, c on 1 and a on 2. The frame list reads 0, 1,
    // 2 as before, so only this check shows that the members changed places.
    EXPECT_EQ(run->GetKeyObjects().back(), a.get());
}
