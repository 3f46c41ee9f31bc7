/*
 * Checks how a progress moves within its range and how nested ones add up. Moves called on a
 * parent are passed to the deepest active child; GetPos gives a progress's own position, while
 * GetPosition adds the share its child has covered. A child is attached with a number of the
 * parent's steps as its slice, and that slice is credited to the parent when the child is
 * destroyed or detached with credit. Enabling is counted, and a disabled target swallows every
 * move. Locals go in reverse order of declaration, so in most tests the child is destroyed before
 * its parent.
 */
#include "platform/common/OCProgress.h"
#include "support/VerifyRecorder.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

constexpr int kProgressIntMax = std::numeric_limits<int>::max();

// A progress over minimum..maximum in steps of step, at position.
void PrepareProgress(OCProgress& progress, int minimum, int maximum, int step, int position)
{
    // Init comes first because it puts the position back to the minimum and sets the maximum that
    // SetValue stops at.
    progress.Init(minimum, maximum, step, false);
    progress.SetValue(position);
}

} // namespace

TEST(Progress, StartsEmptyAndEnabled)
{
    const OCProgress progress;
    EXPECT_EQ(progress.GetMin(), 0);
    EXPECT_EQ(progress.GetMax(), 0);
    EXPECT_EQ(progress.GetPos(), 0);
    EXPECT_EQ(progress.GetStep(), 1);
    EXPECT_EQ(progress.GetEnableCount(), 1);
    EXPECT_EQ(progress.GetChild(), nullptr);
    EXPECT_EQ(progress.GetParent(), nullptr);
}

TEST(Progress, MovesWithinItsRangeOnlyUpwards)
{
    struct Case {
        const char* what;
        int start;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*move)(OCProgress&);
        int expected;
    };
    // The range is 0..10 in steps of 3. Only the upper end is enforced: SetValue(-7) stays -7. In
    // the last case 6 plus the largest int does not fit an int, so the limit has to hold without
    // forming that sum in 32 bits.
    const Case cases[] = {
        {"Inc below the maximum", 3, [](OCProgress& p) { p.Inc(4); }, 7},
        {"Inc past the maximum stops there", 8, [](OCProgress& p) { p.Inc(5); }, 10},
        {"Inc to exactly the maximum", 8, [](OCProgress& p) { p.Inc(2); }, 10},
        {"Step moves by the step size", 2, [](OCProgress& p) { p.Step(); }, 5},
        {"SetValue above the maximum stores the maximum", 0, [](OCProgress& p) { p.SetValue(99); }, 10},
        {"SetValue below the minimum is kept as given", 0, [](OCProgress& p) { p.SetValue(-7); }, -7},
        {"Reset goes to the minimum", 6, [](OCProgress& p) { p.Reset(); }, 0},
        {"Begin goes to the minimum", 6, [](OCProgress& p) { p.Begin(); }, 0},
        {"End goes to the maximum", 6, [](OCProgress& p) { p.End(); }, 10},
        {"Inc by a huge amount stops at the maximum", 6, [](OCProgress& p) { p.Inc(kProgressIntMax); }, 10},
    };
    for (const Case& c : cases) {
        OCProgress progress;
        PrepareProgress(progress, 0, 10, 3, c.start);
        c.move(progress);
        EXPECT_EQ(progress.GetPos(), c.expected) << c.what;
    }
}

TEST(Progress, InitAndAddStepsSetTheRange)
{
    OCProgress progress;
    progress.Init(5, 20, 4, true);
    EXPECT_EQ(progress.GetPos(), 5);
    EXPECT_FALSE(progress.IsMirroringTaskbar()) << "this desktop's taskbar takes no progress";
    // Three steps of 4 raise the maximum from 20 to 32.
    progress.AddSteps(3);
    EXPECT_EQ(progress.GetMax(), 32);
    progress.InitAsPercent(false);
    EXPECT_EQ(progress.GetMin(), 0);
    EXPECT_EQ(progress.GetMax(), 100);
    EXPECT_EQ(progress.GetStep(), 1);

    // Adding steps beyond the largest maximum saturates instead of wrapping to a negative range.
    progress.Init(0, kProgressIntMax - 10, 1000, false);
    // Here the steps times the step size of 1000 already leave the int range, before the old
    // maximum is added.
    progress.AddSteps(kProgressIntMax);
    EXPECT_EQ(progress.GetMax(), kProgressIntMax);
}

TEST(Progress, ChildCountsAsItsShareOfTheParentsSlice)
{
    OCProgress parent;
    PrepareProgress(parent, 0, 100, 1, 40);
    {
        // The block ends the child's life early, so the parent can be checked afterwards.
        OCProgress child;
        EXPECT_EQ(parent.SetChild(&child, 20), &parent);
        EXPECT_EQ(child.GetParent(), &parent);
        PrepareProgress(child, 0, 50, 1, 25);
        EXPECT_EQ(parent.GetPosition(), 50);   // 40 + 20 x 25 / 50
        child.End();
        EXPECT_EQ(parent.GetPosition(), 60) << "a finished child covers exactly its slice";
    }
    EXPECT_EQ(parent.GetChild(), nullptr);
    // The parent's own position was still 40 while the child lived; only its destruction moves it
    // by 20 steps of 1.
    EXPECT_EQ(parent.GetPos(), 60) << "destroying the child credits its whole slice";
}

TEST(Progress, NarrowChildRangesDivideByOne)
{
    struct Case {
        int maximum;
        int position;
        qint64 expected;
    };
    // The slice is 10 steps of 3, so 30. A child range of 0..0 has no width and is divided by 1
    // instead: position -2 gives 30 x -2 = -60. A range of 0..1 has width 1 and yields either 0 or
    // the whole 30.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{1, 1, 30}, Case{0, -2, -60}}) {
        OCProgress parent;
        PrepareProgress(parent, 0, 100, 3, 0);
        OCProgress child;
        parent.SetChild(&child, 10);
        PrepareProgress(child, 0, c.maximum, 1, c.position);
        EXPECT_EQ(parent.GetPosition(), c.expected) << "child 0.." << c.maximum << " at " << c.position;
    }
}

TEST(Progress, LargeRangesNestedInLargeRangesDoNotOverflow)
{
    // Slice × position is about 2^61 here: far beyond 32 bits.
    OCProgress parent;
    PrepareProgress(parent, 0, 2000000000, 1, 0);
    OCProgress child;
    parent.SetChild(&child, 2000000000);
    PrepareProgress(child, 0, 2000000000, 1, 1500000000);
    EXPECT_EQ(parent.GetPosition(), 1500000000);

    // A grandchild at the extremes: a slice of (2^31 - 1)^2 in a range as wide as an int allows.
    OCProgress grandchild;
    // The child sits at 0, which is 2^31 above its minimum, in a range 2^32 - 1 wide.
    PrepareProgress(child, std::numeric_limits<int>::min(), kProgressIntMax, kProgressIntMax, 0);
    // The slice is the number of steps times the child's own step, both the largest int.
    child.SetChild(&grandchild, kProgressIntMax);
    PrepareProgress(grandchild, 0, kProgressIntMax, 1, kProgressIntMax);
    const qint64 slice = qint64(kProgressIntMax) * kProgressIntMax;
    // The finished grandchild counts with its whole slice, added to the child's distance from its
    // minimum. Divided by the width of the range this gives 1073741823. Neither the sum nor the
    // width fits an int.
    EXPECT_EQ(child.GetScaledPosition(1), (slice - qint64(std::numeric_limits<int>::min())) / (qint64(kProgressIntMax) * 2 + 1));
    EXPECT_GT(child.GetScaledPosition(1), 0);

    // Saturates rather than wrapping when even 64 bits cannot hold the share.
    EXPECT_EQ(child.GetScaledPosition(std::numeric_limits<qint64>::max()), std::numeric_limits<qint64>::max());
}

TEST(Progress, OperationsGoToTheActiveChild)
{
    OCProgress parent;
    PrepareProgress(parent, 0, 100, 10, 0);
    OCProgress child;
    parent.SetChild(&child, 5);
    PrepareProgress(child, 0, 4, 2, 0);
    EXPECT_EQ(parent.GetTarget(), &child);

    parent.Step();   // the child's step
    EXPECT_EQ(child.GetPos(), 2);
    EXPECT_EQ(parent.GetPos(), 0);
    EXPECT_EQ(parent.GetPosition(), 25);   // 5 x 10 x 2 / 4
    // The child stops at its maximum of 4 and the rest of the 10 is dropped; the parent gets none
    // of it. Its share is now the full 5 x 10.
    parent.Inc(10);
    EXPECT_EQ(child.GetPos(), 4);
    EXPECT_EQ(parent.GetPosition(), 50);

    // Without the active flag the parent takes the operations itself, but still counts the child's share.
    child.SetValue(0);
    // Detaching with false leaves the parent where it was; with true it would have been credited
    // with the child's whole slice.
    parent.UnsetChild(false);
    EXPECT_EQ(parent.GetPos(), 0) << "no credit asked";
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(parent.GetTarget(), &parent);
}

TEST(Progress, ChildrenNestThroughTheDeepestActiveOne)
{
    OCProgress root;
    PrepareProgress(root, 0, 1000, 1, 0);
    OCProgress middle;
    OCProgress leaf;
    EXPECT_EQ(root.SetChild(&middle, 100), &root);
    PrepareProgress(middle, 0, 10, 1, 0);
    EXPECT_EQ(root.SetChild(&leaf, 5), &middle) << "the new child goes to the deepest active progress";
    PrepareProgress(leaf, 0, 4, 1, 2);
    EXPECT_EQ(root.GetTarget(), &leaf);
    // The leaf's 2.5 is cut to 2 before the middle passes it on, so the root shows 20 and not 25.
    EXPECT_EQ(root.GetPosition(), 20);   // 100 x (0 + 5 x 2 / 4) / 10, each share truncated

    root.UnsetChild(true);   // detaches the leaf and credits the middle
    EXPECT_EQ(leaf.GetParent(), nullptr);
    // The credit is the leaf's whole slice of 5 steps, although the leaf was only half done.
    EXPECT_EQ(middle.GetPos(), 5);
    EXPECT_EQ(root.GetTarget(), &middle);
    EXPECT_EQ(root.GetPosition(), 50);
}

TEST(Progress, DisabledProgressIgnoresEveryMoveUntilEnabled)
{
    OCProgress progress;
    PrepareProgress(progress, 0, 10, 1, 2);
    // Disable and Enable both return whether the progress is enabled afterwards.
    EXPECT_FALSE(progress.Disable(false));
    for (int i = 0; i < 3; ++i)
        progress.Inc(1);
    progress.SetValue(8);
    progress.End();
    // Init is ignored like the moves, so the old range of 0..10 stays.
    progress.Init(0, 50, 5, false);
    EXPECT_EQ(progress.GetPos(), 2);
    EXPECT_EQ(progress.GetMax(), 10);
    EXPECT_TRUE(progress.Enable(false));
    progress.Inc(1);
    EXPECT_EQ(progress.GetPos(), 3);

    // Counted: two disables need two enables; reset and all jump straight to 1 and 0.
    progress.Disable(false);
    // The count goes from 1 to 0 to -1. The first Enable brings it back to 0, which is still
    // disabled, and the second to 1.
    progress.Disable(false);
    EXPECT_FALSE(progress.Enable(false));
    EXPECT_TRUE(progress.Enable(false));
    progress.Disable(true);
    EXPECT_EQ(progress.GetEnableCount(), 0);
    EXPECT_TRUE(progress.Enable(true));
    EXPECT_EQ(progress.GetEnableCount(), 1);
}

TEST(Progress, DisablingThroughTheParentStopsTheChildAndEnableBringsItBack)
{
    OCProgress parent;
    PrepareProgress(parent, 0, 100, 1, 10);
    OCProgress child;
    parent.SetChild(&child, 50);
    PrepareProgress(child, 0, 10, 1, 0);

    // The call acts on the active child: its count drops to 0 and the parent's own stays at 1.
    EXPECT_FALSE(parent.Disable(false));
    EXPECT_EQ(child.GetEnableCount(), 0);
    EXPECT_EQ(parent.GetEnableCount(), 1);
    EXPECT_EQ(parent.GetTarget(), nullptr) << "a disabled child leaves no target";
    parent.Inc(5);
    // With no target, a move must not fall back on the parent, or it would jump ahead of the work
    // its child stands for.
    parent.SetValue(90);
    EXPECT_EQ(child.GetPos(), 0);
    EXPECT_EQ(parent.GetPos(), 10);
    EXPECT_FALSE(parent.Disable(false)) << "nothing further to disable";

    // GetTarget gives null at this point, so Enable has to reach the disabled child some other
    // way.
    EXPECT_TRUE(parent.Enable(false));
    EXPECT_EQ(parent.GetTarget(), &child);
    parent.Inc(5);
    EXPECT_EQ(child.GetPos(), 5);
}

TEST(Progress, ChainsRefuseLoopsAndSecondParents)
{
    // Set up before the first refusal, so that it counts every failed check below.
    VerifyRecorder checks;
    OCProgress a;
    OCProgress b;
    OCProgress other;
    EXPECT_EQ(a.SetChild(nullptr, 1), nullptr);
    EXPECT_EQ(a.SetChild(&a, 1), nullptr);
    ASSERT_EQ(a.SetChild(&b, 1), &a);
    // b already hangs below a, so taking a as its child would close a loop, and a walk down to the
    // deepest child would not end.
    EXPECT_EQ(b.SetChild(&a, 1), nullptr) << "a progress cannot be its own descendant";
    EXPECT_EQ(other.SetChild(&b, 1), nullptr) << "b already reports to a";
    // One failed check for each of the four refusals; the accepted call adds none.
    EXPECT_EQ(checks.Count(), 4);
    EXPECT_EQ(a.GetChild(), &b);
    EXPECT_EQ(other.GetChild(), nullptr);
}

TEST(Progress, EitherEndOfAChainMayGoFirst)
{
    // Held by pointer because a local declared before the child would be destroyed after it, and
    // this order is the one to test.
    auto parent = std::make_unique<OCProgress>();
    OCProgress child;
    parent->SetChild(&child, 10);
    parent.reset();
    EXPECT_EQ(child.GetParent(), nullptr) << "the child no longer reaches the destroyed parent";
    // The child works on alone. Its range is still the initial 0..0, so the move stops at 0.
    child.Inc(1);
    EXPECT_EQ(child.GetPosition(), 0);
}
