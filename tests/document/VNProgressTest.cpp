/*
 * Checks that a progress drives the status bar through its hint: shown at the first Begin, moved
 * by steps, and hidden at the outermost End or on destruction. ProgressFrameLog stands in for the
 * bar and notes each call as text. The frame is declared before the progress, so it still exists
 * when the destructor calls it. The last tests cover colours, a progress without a frame, and the
 * main frame's tie to a thread.
 */
#include "document/IProgressFrame.h"
#include "document/ProgressHint.h"
#include "document/VNProgress.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The status bar as a progress drives it: every call, with the hint's values at the time.
class ProgressFrameLog : public IProgressFrame {
public:
    explicit ProgressFrameLog(bool themed = true) : m_themed(themed) {}

    COLORREF GetCaptionColour() const override { return RGB(10, 20, 30); }
    bool IsThemed() const override { return m_themed; }
    void ShowProgress(const ProgressHint& hint) override { record("show", hint); }
    void UpdateProgressPos(const ProgressHint& hint) override { record("pos", hint); }
    void UpdateProgressRange(const ProgressHint& hint) override { record("range", hint); }
    void HideProgress() override { calls.push_back("hide"); }

    // Counts by prefix, so no kind may begin with the name of another.
    int Count(const std::string& kind) const
    {
        int n = 0;
        for (const std::string& call : calls)
            n += call.rfind(kind, 0) == 0 ? 1 : 0;
        return n;
    }

    std::vector<std::string> calls;   // "kind min..max @position"
    // The -1 means no hint has arrived yet; hiding the bar leaves the last value in place.
    int lastPosition = -1;

private:
    void record(const char* kind, const ProgressHint& hint)
    {
        // The values are copied into text at once, so the log keeps what the hint held at this
        // call even if it changes later.
        lastPosition = hint.GetPosition();
        calls.push_back(std::string(kind) + " " + std::to_string(hint.GetMin()) + ".." +
                        std::to_string(hint.GetMax()) + " @" + std::to_string(hint.GetPosition()));
    }

    bool m_themed;
};

} // namespace

TEST(VNProgress, ShowsItsRunOnTheFrameFromBeginToDestruction)
{
    ProgressFrameLog frame;
    {
        VNProgress progress(0, 10, 1);
        progress.AttachToFrame(&frame, QStringLiteral("Loading document"));
        ASSERT_NE(progress.GetHint(), nullptr);
        EXPECT_EQ(progress.GetHint()->GetCaption(), QStringLiteral("Loading document"));
        progress.Begin();
        for (int i = 0; i < 10; ++i)
            progress.Inc(1);
        EXPECT_EQ(frame.calls.front(), "show 0..10 @0");
        EXPECT_EQ(frame.lastPosition, 10);
        // Reaching the maximum does not hide the bar; in this run only the destructor does.
        EXPECT_EQ(frame.Count("hide"), 0);
    }
    EXPECT_EQ(frame.calls.back(), "hide") << "destruction hides the bar";
    EXPECT_EQ(frame.Count("show"), 1);
    EXPECT_EQ(frame.Count("hide"), 1);
}

TEST(VNProgress, NestedRunsShowTheBarOnceAndHideItAtTheOutermostEnd)
{
    ProgressFrameLog frame;
    VNProgress progress(0, 100, 1);
    progress.AttachToFrame(&frame, QStringLiteral("Saving document"));
    progress.Begin();
    progress.Inc(30);
    progress.Begin();
    EXPECT_EQ(progress.GetNestingCount(), 2);
    EXPECT_EQ(progress.GetPos(), 30) << "an inner Begin does not start again";
    // The inner End only lowers the nesting count; position 30 stays and the bar remains. The
    // outer End then moves the position to the maximum, 100, and hides it.
    progress.End();
    EXPECT_EQ(frame.Count("hide"), 0);
    EXPECT_EQ(progress.GetPos(), 30);
    progress.End();
    EXPECT_EQ(frame.Count("show"), 1);
    EXPECT_EQ(frame.Count("hide"), 1);
    EXPECT_EQ(progress.GetPos(), 100);

    // An End without a Begin finishes the work but has no bar to hide.
    progress.Reset();
    // The nesting count is already 0 here and must not go below it, or a later Begin would no
    // longer count as the outermost.
    progress.End();
    EXPECT_EQ(progress.GetNestingCount(), 0);
    EXPECT_EQ(progress.GetPos(), 100);
    EXPECT_EQ(frame.Count("hide"), 1);
}

TEST(VNProgress, TheBarShowsTheOverallPositionOfChildren)
{
    ProgressFrameLog frame;
    VNProgress progress(0, 1600, 1);
    progress.AttachToFrame(&frame, QStringLiteral("Loading document"));
    progress.Begin();
    {
        OCProgress stage;
        // The stage stands for 1000 of the parent's 1600 units. With its own range of 0 to 4, one
        // step is worth 1000 / 4 = 250 on the bar.
        progress.SetChild(&stage, 1000);
        stage.Init(0, 4, 1, false);
        progress.Step();   // the stage's step
        EXPECT_EQ(stage.GetPos(), 1);
        EXPECT_EQ(frame.lastPosition, 250);
        // While a child is set, the parent's Inc moves the child too: 1 + 2 = 3 of 4 gives 750.
        progress.Inc(2);
        EXPECT_EQ(frame.lastPosition, 750);
    }
    // The stage ended at 3 of 4, yet its whole share counts. After that Inc moves the parent
    // directly, from 1000 to 1100.
    EXPECT_EQ(progress.GetPos(), 1000) << "the ended stage is credited in full";
    progress.Inc(100);
    EXPECT_EQ(frame.lastPosition, 1100);
}

TEST(VNProgress, RangeChangesReachTheBarOnlyWhileItIsShown)
{
    ProgressFrameLog frame;
    VNProgress progress(0, 10, 2);
    progress.AttachToFrame(&frame, QString());
    progress.SetMax(20);
    EXPECT_EQ(frame.Count("range"), 0);
    EXPECT_EQ(progress.GetHint()->GetMax(), 20) << "the hint keeps the range for when the bar shows";

    progress.Begin();
    EXPECT_EQ(frame.calls.front(), "show 0..20 @0");
    // Steps are counted in the progress's step size, so 5 steps of 2 raise the maximum from 20 to
    // 30.
    progress.AddSteps(5);
    EXPECT_EQ(frame.calls.back(), "range 0..30 @0");
    // A new range also restarts the position at its minimum, here 100.
    progress.SetRange(100, 200, 7);
    EXPECT_EQ(frame.calls.back(), "range 100..200 @100");
    EXPECT_EQ(progress.GetHint()->GetStep(), 7);
    EXPECT_EQ(progress.GetPos(), 100);
}

TEST(VNProgress, HintTakesTheFramesColours)
{
    ProgressFrameLog themed(true);
    ProgressFrameLog plain(false);
    VNProgress progress(0, 5, 1);
    progress.AttachToFrame(&themed, QString());
    EXPECT_EQ(progress.GetHint()->GetBarColour1(), RGB(10, 20, 30));
    EXPECT_EQ(progress.GetHint()->GetBarColour2(), RGB(10, 20, 30));
    EXPECT_EQ(progress.GetHint()->GetTextColour(), RGB(10, 20, 30));
    // Attaching again takes the colours anew, so nothing from the themed frame may remain in the
    // hint.
    progress.AttachToFrame(&plain, QString());
    EXPECT_EQ(progress.GetHint()->GetBarColour1(), 0u);
    EXPECT_EQ(progress.GetHint()->GetOptions(), 0u);
}

TEST(VNProgress, WorksWithoutAFrame)
{
    VNProgress progress(0, 10, 1);
    progress.AttachToFrame(nullptr, QStringLiteral("Splitting"));
    EXPECT_FALSE(progress.IsAttached());
    ASSERT_NE(progress.GetHint(), nullptr) << "the hint is made all the same";
    progress.Begin();
    progress.Inc(4);
    progress.Step();
    // The position is kept without a bar: Inc(4) and one step of 1 give 5, and End still completes
    // it to 10.
    EXPECT_EQ(progress.GetPos(), 5);
    progress.End();
    EXPECT_EQ(progress.GetPos(), 10);
}

TEST(VNProgress, TheMainFrameReachesOnlyItsOwnThread)
{
    ProgressFrameLog frame;
    VNProgress::SetMainFrame(&frame);
    EXPECT_EQ(VNProgress::GetMainFrame(), &frame);
    // It starts as the frame, not null, so that the null expected below proves the worker stored
    // its own answer.
    IProgressFrame* seenElsewhere = &frame;
    std::thread worker([&seenElsewhere] { seenElsewhere = VNProgress::GetMainFrame(); });
    worker.join();
    EXPECT_EQ(seenElsewhere, nullptr);
    // The frame is local to this test, so it has to be withdrawn before it goes out of scope.
    VNProgress::SetMainFrame(nullptr);
    EXPECT_EQ(VNProgress::GetMainFrame(), nullptr);
}
