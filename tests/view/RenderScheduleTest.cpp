// The render schedule of a view on a clock the tests move: when a pass is aborted, when partial output is
// shown, what survives a pass, and what the schedule refuses.
#include "view/RenderSchedule.h"

#include "support/VerifyRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Time stands still unless a test moves it, so an interval can be checked to the exact millisecond
// without sleeping.
class CManualRenderClock : public IRenderClock {
public:
    qint64 NowMs() const override { return now; }
    qint64 now = 1000;
};

// A view that does what it is told and writes it down; its worker runs only when the test says so.
class CScheduleTestHost : public IRenderScheduleHost {
public:
    bool IsUIThread() const override { return uiThread; }
    bool IsDocumentReady() const override { return documentReady; }
    bool IsViewBusy() const override { return viewBusy; }
    QRect GetClientViewRect() const override { return client; }
    bool HasBackBuffers() const override { return backBuffers; }
    // A pass's area is current only while it equals the client rectangle, so a test can scroll or
    // resize the view by assigning to client.
    bool IsRenderAreaCurrent(const QRect& area) const override { return area == client; }
    bool IsBackBufferScaleCurrent() const override { return scaleCurrent; }
    bool IsBackBufferTransformCurrent() const override { return transformCurrent; }
    // A balance rather than a count of calls: 0 means that every lock taken has been given back,
    // and a negative value would show one unlock too many.
    void LockDocumentRender() override { ++locks; }
    void UnlockDocumentRender(bool flush) override
    {
        --locks;
        // The two endings are logged under different names, so a test can tell a completed pass,
        // which flushes, from one that was dropped.
        log.push_back(flush ? "unlock+flush" : "unlock");
    }
    QRect SyncBackBufferTransforms() override { return client; }
    bool SetPassRegions(const QRegion& document, const QRegion& overlay) override
    {
        // The regions are kept even when the call is refused; they show what the latest pass was
        // asked to draw.
        documentRegion = document;
        overlayRegion = overlay;
        return regionsAccepted;
    }
    void ClearPassRegions() override {}
    void SetWorkerCallbacks(bool on) override { callbacks = on; }
    bool LaunchWorker() override
    {
        // A new pass starts with the abort flag down, otherwise WorkerEnds would report it as
        // aborted because of the pass before it.
        executing = true;
        aborting = false;
        ++launches;
        log.push_back("launch");
        return true;
    }
    void AbortWorker() override
    {
        // Only raises the flag. The worker counts as executing until WorkerEnds or a joining wait,
        // just as a real one needs time to notice.
        aborting = true;
        log.push_back("abort");
    }
    bool IsWorkerExecuting() const override { return executing; }
    bool IsWorkerAborting() const override { return aborting; }
    bool WaitForWorker(int ms) override
    {
        // A negative time means wait until the worker is gone, which succeeds at once here and
        // runs no callback. A timed wait hands control to the test, which may end the worker in
        // the meantime; the result tells whether it has stopped.
        if (ms < 0)
            executing = false;   // joined
        else if (onTimedWait)
            onTimedWait(ms);
        return !executing;
    }
    void DeleteQuickRenderSet() override { ++quickSetDeletes; }
    bool IsEditRedrawPending() const override { return editRedrawPending; }
    void CopyDocumentLayer() override { log.push_back("copy"); }
    void Present() override { log.push_back("present"); }
    void StartRenderTimer(int periodMs) override
    {
        timerPeriod = periodMs;
        log.push_back("timer on");
    }
    void KillRenderTimer() override { log.push_back("timer off"); }
    void OnToolRenderAborted() override { log.push_back("tool aborted"); }
    bool UpdateToolDynamicPreview() override { return false; }

    // Compares whole entries, so counting "unlock" does not include "unlock+flush".
    int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

    bool uiThread = true;
    bool documentReady = true;
    bool viewBusy = false;
    bool scaleCurrent = true;
    bool transformCurrent = true;
    bool regionsAccepted = true;
    bool backBuffers = true;
    bool editRedrawPending = false;
    bool executing = false;
    bool aborting = false;
    bool callbacks = false;
    QRect client{0, 0, 800, 600};
    QRegion documentRegion;
    QRegion overlayRegion;
    int locks = 0;
    int launches = 0;
    int quickSetDeletes = 0;
    int timerPeriod = 0;
    std::vector<std::string> log;
    std::function<void(int)> onTimedWait;
};

class RenderScheduleTest : public ::testing::Test {
protected:
    using State = CRenderSchedule::State;

    // The worker ends its pass: finished, or aborted when it was told to stop.
    void WorkerEnds()
    {
        // With the callbacks switched off the worker ends silently, as it must after an immediate
        // stop, and the schedule learns nothing from it.
        if (host.callbacks) {
            if (host.aborting)
                schedule.OnRenderAborted();
            else
                schedule.OnRenderFinished();
        }
        // Cleared after the callback, since a worker that is calling back is still executing.
        host.executing = false;
    }
    // A first pass over the whole client area, completed, so that both layers are current.
    void RenderEverything()
    {
        ASSERT_TRUE(schedule.StartRender());
        WorkerEnds();
        // The callback only marks the pass as finished; this poll completes it, which unlocks the
        // document and returns the state to Idle.
        schedule.PollRender();
        ASSERT_EQ(schedule.GetState(), State::Idle);
        // Empties the log but not the launch counter, which stays at 1; tests that begin with this
        // helper have to count that first pass in host.launches.
        host.log.clear();
    }

    CManualRenderClock clock;
    CScheduleTestHost host;
    OCCriticalSection transformLock;
    // Members are built in the order they are declared, and the schedule is given the host, the
    // clock and the lock, so it has to stay below them.
    CRenderSchedule schedule{host, clock, RenderIntervals{}, transformLock};
};

TEST_F(RenderScheduleTest, ChangesAbortAPassTheAbortIntervalAfterTheFirstOfThem)
{
    RenderEverything();
    // Without some damage after the full pass there would be nothing for the second pass to draw.
    schedule.QueueInvalidRect(QRect(10, 10, 20, 20), CRenderSchedule::Layer::Document);
    ASSERT_TRUE(schedule.StartRender());
    schedule.QueueInvalidRect(QRect(50, 50, 5, 5), CRenderSchedule::Layer::Document);   // t = 0 ms
    clock.now += 30;
    schedule.QueueInvalidRect(QRect(60, 60, 5, 5), CRenderSchedule::Layer::Document);   // does not restart
    // 30 + 19 = 49 ms since the first change, one short of the 50 ms interval. Counted from the
    // second change, the abort would be due only at 80 ms, and steady editing could put it off
    // forever.
    clock.now += 19;
    schedule.PollRender();
    EXPECT_EQ(host.Count("abort"), 0) << "49 ms after the first change";
    clock.now += 1;
    EXPECT_TRUE(schedule.PollRender());
    EXPECT_EQ(host.Count("abort"), 1) << "50 ms after the first change";
    // The mark is dropped as soon as the abort is sent, so later polls do not send it again.
    EXPECT_FALSE(schedule.IsAbortScheduled());

    WorkerEnds();
    schedule.PollRender();   // completes the aborted pass and starts the next
    EXPECT_EQ(host.Count("tool aborted"), 1);
    // The full pass, the aborted one and the one that follows it.
    EXPECT_EQ(host.launches, 3);
    EXPECT_TRUE(host.documentRegion.contains(QRect(60, 60, 5, 5))) << "the damage outlives the aborted pass";
}

TEST_F(RenderScheduleTest, PartialOutputIsShownAfterTheFirstIntervalAndThenEveryRepeatInterval)
{
    ASSERT_TRUE(schedule.StartRender());
    // The intervals count from here and not from StartRender; the clock has not moved in between,
    // so both are the same moment in this test.
    schedule.ArmPresentTimer();   // the worker reaches the document layer
    EXPECT_EQ(host.timerPeriod, 50) << "the shortest of the three intervals";
    // Each time is tested one millisecond before it is due and when it is due: first at 200, then
    // every 500, so at 700 and 1200.
    const struct {
        qint64 at;
        int copies;
    } kPresentCases[] = {{199, 0}, {200, 1}, {699, 1}, {700, 2}, {1199, 2}, {1200, 3}};
    const qint64 start = clock.now;
    for (const auto& c : kPresentCases) {
        SCOPED_TRACE(c.at);
        clock.now = start + c.at;
        EXPECT_TRUE(schedule.PollRender());
        EXPECT_EQ(host.Count("copy"), c.copies);
        EXPECT_EQ(host.Count("present"), c.copies);
    }
    schedule.ArmPresentTimer();   // armed again while repeating: no effect
    clock.now = start + 1300;
    schedule.PollRender();
    // The last copy was at 1200 and the next is due at 1700, so nothing is added at 1300.
    EXPECT_EQ(host.Count("copy"), 3);
}

TEST_F(RenderScheduleTest, ARectangleQueuedWhileFinishedSurvivesIntoTheNextPass)
{
    RenderEverything();
    const QRect first(10, 10, 20, 20);
    const QRect late(300, 300, 40, 40);
    schedule.QueueInvalidRect(first, CRenderSchedule::Layer::Document);
    ASSERT_TRUE(schedule.StartRender());
    // The worker has reported back but nothing has polled yet, so the pass stays in Finished,
    // between drawn and completed.
    WorkerEnds();
    ASSERT_EQ(schedule.GetState(), State::Finished);

    schedule.QueueInvalidRect(late, CRenderSchedule::Layer::Document);
    EXPECT_EQ(host.Count("unlock+flush"), 1) << "the finished pass is completed first";
    // Completing a pass discards the rectangles it has drawn. If the late one were added before
    // that, it would be thrown away without being drawn, so the order inside QueueInvalidRect
    // matters.
    EXPECT_EQ(schedule.GetQueuedRects(CRenderSchedule::Layer::Document), std::vector<QRect>{late});
    EXPECT_TRUE(schedule.NeedsRedraw());
    ASSERT_TRUE(schedule.RedrawIfNeeded());
    // The next pass draws the late rectangle alone; the first one is already on the picture.
    EXPECT_EQ(host.documentRegion, QRegion(late));
}

TEST_F(RenderScheduleTest, DamageQueuedWhileAPassRunsIsNotDroppedWhenThePassCompletes)
{
    RenderEverything();
    schedule.QueueInvalidRect(QRect(0, 0, 10, 10), CRenderSchedule::Layer::Document);
    ASSERT_TRUE(schedule.StartRender());
    const QRect during(500, 400, 30, 30);
    // Goes to the other layer than the running pass was started for, so the two queues can be
    // checked apart.
    schedule.QueueInvalidRect(during, CRenderSchedule::Layer::Overlay);
    WorkerEnds();
    schedule.PollRender();
    EXPECT_EQ(schedule.GetQueuedRects(CRenderSchedule::Layer::Overlay), std::vector<QRect>{during});
    // The document rectangle was taken by the finished pass and is gone, while the overlay one
    // arrived too late for it and stays queued.
    EXPECT_TRUE(schedule.GetQueuedRects(CRenderSchedule::Layer::Document).empty());
    EXPECT_EQ(host.launches, 3) << "the completion's redraw test starts the pass for it";
    EXPECT_EQ(host.overlayRegion, QRegion(during));
}

TEST_F(RenderScheduleTest, AnImmediateStopJoinsTheWorkerAndGivesTheRenderLockBack)
{
    ASSERT_TRUE(schedule.StartRender());
    EXPECT_EQ(host.locks, 1);
    schedule.StopRender(true, true);
    EXPECT_EQ(schedule.GetState(), State::Idle);
    // The callbacks have to be off before the join, or the worker could report on a pass that the
    // schedule has already dropped.
    EXPECT_FALSE(host.callbacks) << "the joined pass must not call back";
    EXPECT_FALSE(host.executing);
    EXPECT_EQ(host.locks, 0);
    EXPECT_EQ(host.quickSetDeletes, 1);
    // The worker is told to stop before the render lock is given back, and the unlock does not
    // flush, since the picture was never completed.
    EXPECT_EQ(host.log, (std::vector<std::string>{"launch", "abort", "unlock"}));
}

TEST_F(RenderScheduleTest, AStopFromAnotherThreadOnlySchedulesTheAbort)
{
    ASSERT_TRUE(schedule.StartRender());
    // From here the host reports a foreign thread. Joining or unlocking is left to the window
    // thread, so the same call as in an immediate stop leaves nothing but a mark.
    host.uiThread = false;
    schedule.StopRender(true, true);
    host.uiThread = true;
    EXPECT_EQ(schedule.GetState(), State::Running);
    EXPECT_TRUE(schedule.IsAbortScheduled());
    EXPECT_EQ(host.Count("abort"), 0);
    // The pass still runs and reads the document, so its lock has to stay.
    EXPECT_EQ(host.locks, 1);
}

TEST_F(RenderScheduleTest, AWorkerThatEndsWithoutCallingBackIsCompletedAsAbortedOnce)
{
    ASSERT_TRUE(schedule.StartRender());
    host.executing = false;   // ended without a callback
    // The first poll sees a running state without a worker and only records the pass as aborted;
    // the second poll completes it and unlocks, once.
    schedule.PollRender();
    EXPECT_EQ(schedule.GetState(), State::Aborted);
    host.documentReady = false;   // no new pass gets in the way
    schedule.PollRender();
    EXPECT_EQ(schedule.GetState(), State::Idle);
    EXPECT_EQ(host.locks, 0);
    EXPECT_EQ(host.Count("unlock"), 1);
}

TEST_F(RenderScheduleTest, RefusedStartsAreRememberedAndRetriedByThePoll)
{
    host.documentReady = false;   // loading
    // True means that a redraw is needed, not that one was started: nothing is launched yet.
    EXPECT_TRUE(schedule.RedrawIfNeeded());
    EXPECT_EQ(host.launches, 0);
    EXPECT_TRUE(schedule.IsRedrawPending());
    EXPECT_EQ(host.locks, 0);
    host.documentReady = true;
    // No new damage or request is needed; the remembered redraw is enough for the poll to start
    // the pass.
    EXPECT_TRUE(schedule.PollRender());
    EXPECT_EQ(host.launches, 1);
    EXPECT_FALSE(schedule.IsRedrawPending());
}

TEST_F(RenderScheduleTest, AZeroSizedViewNeedsNoRedraw)
{
    // An empty rectangle has no pixels to draw. Were it counted as out of date, each poll would
    // try to start a pass again.
    host.client = QRect();
    EXPECT_FALSE(schedule.NeedsRedraw());
    EXPECT_FALSE(schedule.RedrawIfNeeded());
    EXPECT_EQ(host.launches, 0);
}

TEST_F(RenderScheduleTest, AMissingBackBufferStartsNothingAndKeepsNoLock)
{
    VerifyRecorder verify;
    // The buffers are reported as present but refuse the regions, which is a failed check and not
    // a normal wait.
    host.regionsAccepted = false;
    EXPECT_FALSE(schedule.StartRender());
    EXPECT_EQ(verify.Count(), 1);
    // The counter is back at 0, so a start that fails part of the way leaves no lock behind that
    // would block the document.
    EXPECT_EQ(host.locks, 0);
    EXPECT_EQ(host.launches, 0);
    EXPECT_EQ(schedule.GetState(), State::Idle);
}

TEST_F(RenderScheduleTest, BeforeTheBackBuffersAreMadeARedrawWaitsForThemWithoutAFailedCheck)
{
    VerifyRecorder verify;
    // Having no buffers yet is an ordinary state, unlike the refused regions above: StartRender
    // declines quietly and RedrawIfNeeded keeps the request.
    host.backBuffers = false;
    EXPECT_FALSE(schedule.StartRender());
    EXPECT_TRUE(schedule.RedrawIfNeeded()) << "needed, and remembered";
    EXPECT_EQ(verify.Count(), 0);
    EXPECT_EQ(host.locks, 0);
    EXPECT_EQ(host.launches, 0);
    EXPECT_TRUE(schedule.IsRedrawPending());

    host.backBuffers = true;
    EXPECT_TRUE(schedule.RedrawIfNeeded());
    EXPECT_EQ(host.launches, 1);
}

TEST_F(RenderScheduleTest, APassThatEndedBeforeEverythingWasInvalidatedDoesNotMakeTheViewCurrent)
{
    RenderEverything();
    schedule.QueueInvalidRect(QRect(0, 0, 10, 10), CRenderSchedule::Layer::Document);
    ASSERT_TRUE(schedule.StartRender());
    WorkerEnds();   // finished on the worker; the window thread has not completed it yet
    // Falls between the end of the pass and its completion. Completing it as usual would mark the
    // area as current and lose the request to draw everything.
    schedule.InvalidateAll(true);
    EXPECT_EQ(host.launches, 2) << "nothing starts before the ended pass is completed";

    schedule.PollRender();
    EXPECT_EQ(host.launches, 3) << "what the ended pass drew is out of date: a new pass draws everything";
    // The whole client area, not just the 10 by 10 rectangle that was queued before.
    EXPECT_EQ(host.documentRegion, QRegion(host.client));
}

TEST_F(RenderScheduleTest, APureScrollRedrawsOnlyTheUncoveredStripAndTheDamage)
{
    RenderEverything();
    // The view showed y from 0 to 599 and now shows 100 to 699, so 100 to 599 can be reused and
    // only the strip from 600 to 699 is new.
    host.client = QRect(0, 100, 800, 600);   // scrolled down by 100
    schedule.QueueInvalidRect(QRect(20, 200, 10, 10), CRenderSchedule::Layer::Document);
    ASSERT_TRUE(schedule.StartRender());
    // The damaged rectangle lies in the reused part and has to be added to the strip. It was
    // queued for the document layer only, so the overlay draws the strip alone.
    EXPECT_EQ(host.documentRegion, QRegion(QRect(0, 600, 800, 100)) + QRect(20, 200, 10, 10));
    EXPECT_EQ(host.overlayRegion, QRegion(QRect(0, 600, 800, 100)));
    EXPECT_EQ(schedule.GetRenderArea(), host.client);
}

TEST_F(RenderScheduleTest, PresentationWaitsWhileAnEditsRedrawIsPending)
{
    ASSERT_TRUE(schedule.StartRender());
    host.editRedrawPending = true;
    schedule.PaintFromBackBuffer(true);
    // The request is remembered instead of dropped; showing the picture now would bring up the
    // state from before the edit.
    EXPECT_TRUE(schedule.IsPresentPending());
    EXPECT_EQ(host.Count("copy"), 0);
    host.editRedrawPending = false;
    schedule.PollRender();
    EXPECT_FALSE(schedule.IsPresentPending());
    EXPECT_EQ(host.Count("copy"), 1) << "the next poll copies what was refused";
}

TEST_F(RenderScheduleTest, NothingIsShownAtAStaleScale)
{
    RenderEverything();
    // The buffer still holds a picture drawn at another scale, so it is neither copied nor
    // presented, even though the caller asks for it.
    host.scaleCurrent = false;
    schedule.PaintFromBackBuffer(true);
    EXPECT_EQ(host.Count("copy"), 0);
    EXPECT_EQ(host.Count("present"), 0);
}

TEST_F(RenderScheduleTest, AFinishedPreviewIsShownWithoutCopyingTheDocumentLayer)
{
    RenderEverything();
    schedule.PaintFromBackBuffer(true);   // something was presented before
    // Empties the log again, so that the comparison below sees only what the preview causes.
    host.log.clear();
    schedule.SetPreviewState(CRenderSchedule::PreviewState::Ready);
    schedule.PollRender();
    EXPECT_EQ(schedule.GetPreviewState(), CRenderSchedule::PreviewState::None);
    // A single present and no copy, and the preview state falls back to None so that the next poll
    // does not show it again.
    EXPECT_EQ(host.log, std::vector<std::string>{"present"});
}

TEST_F(RenderScheduleTest, TheTimerRunsUntilTheScheduleIsIdleWithNoMarks)
{
    ASSERT_TRUE(schedule.StartRender());
    schedule.ArmPresentTimer();
    // Queued during a pass, the rectangle also schedules an abort; the timer already running
    // serves both marks.
    schedule.QueueInvalidRect(QRect(1, 1, 2, 2), CRenderSchedule::Layer::Document);
    EXPECT_EQ(host.Count("timer on"), 1) << "one timer for every mark";
    schedule.OnTimer();
    EXPECT_EQ(host.Count("timer off"), 0) << "running";
    WorkerEnds();
    // The queued rectangle would otherwise start another pass; with the document not ready the
    // schedule can come to rest in Idle and stop its timer.
    host.documentReady = false;
    schedule.OnTimer();
    EXPECT_EQ(schedule.GetState(), State::Idle);
    EXPECT_EQ(host.Count("timer off"), 1);
    EXPECT_FALSE(schedule.IsTimerRunning());
}

TEST_F(RenderScheduleTest, TheWorkersCompletionNoticeCompletesAFinishedPassAtOnce)
{
    ASSERT_TRUE(schedule.StartRender());
    WorkerEnds();
    // Does not wait for the next poll or timer tick: the completion, the present and the valid
    // area all follow from this one call.
    schedule.OnRenderComplete();
    EXPECT_EQ(schedule.GetState(), State::Idle);
    EXPECT_EQ(host.Count("present"), 1);
    EXPECT_EQ(schedule.GetValidArea(), host.client);
}

TEST_F(RenderScheduleTest, WaitingForTheFirstResultPresentsAQuickPassAtOnce)
{
    schedule.SetWaitForFirstResult(true);
    // Runs inside StartRender, during its timed wait of 200 + 25 = 225 ms, and ends the worker
    // there, so the pass is completed and presented before StartRender returns.
    host.onTimedWait = [this](int ms) {
        EXPECT_EQ(ms, 225) << "the first interval and 25 ms";
        WorkerEnds();
    };
    ASSERT_TRUE(schedule.StartRender());
    // The wish to wait holds for one pass only and has to be set again for another.
    EXPECT_FALSE(schedule.GetWaitForFirstResult());
    EXPECT_EQ(schedule.GetState(), State::Idle);
    EXPECT_EQ(host.Count("present"), 1);
}

TEST(RenderIntervalsTest, OddIntervalsAreClamped)
{
    // Zero or less gives the default for that interval, a small value such as 3 is raised to 10,
    // and 1 << 30 is cut to 10000. Each interval is treated by itself.
    const struct {
        int abort, first, repeat;
        RenderIntervals expected;
        int period;
    } kIntervalCases[] = {
        {50, 200, 500, {50, 200, 500}, 50},
        {0, 0, 0, {50, 200, 500}, 50},
        {3, 200, 500, {10, 200, 500}, 10},
        {-5, -1, 1 << 30, {50, 200, 10000}, 50},
        {300, 250, 400, {300, 250, 400}, 250},
    };
    for (const auto& c : kIntervalCases) {
        SCOPED_TRACE(c.abort);
        const RenderIntervals got = RenderIntervals::Clamped(c.abort, c.first, c.repeat);
        EXPECT_EQ(got.abortMs, c.expected.abortMs);
        EXPECT_EQ(got.firstPresentMs, c.expected.firstPresentMs);
        EXPECT_EQ(got.repeatPresentMs, c.expected.repeatPresentMs);
        // The timer has to tick as often as the shortest interval, which need not be the abort
        // one: for 300, 250 and 400 it is 250.
        EXPECT_EQ(got.TimerPeriod(), c.period);
    }
}

} // namespace
