/*
 * Exercises the locks, the one-shot and reusable worker threads, calls and messages to the
 * user-interface thread, and the timer. Most worker bodies here loop on WaitForAbort or run a
 * short lambda, and the test drives them from its own thread with Start, Abort and
 * WaitUntilFinished. The fixture calls OCInUIThreadInit first, so the test thread counts as the
 * user-interface thread. Qt events are handled only where a test calls processEvents, which lets a
 * test tell calls served by the wait from calls served by the event loop.
 */
#include "platform/common/OCCriticalSection.h"
#include "platform/common/OCInUIThread.h"
#include "platform/common/OCRecursiveLock.h"
#include "platform/common/OCReusableWorkerThread.h"
#include "platform/common/OCThreadMessageEvent.h"
#include "platform/common/OCTimer.h"
#include "platform/common/OCWorkerThread.h"
#include "platform/kernel/Verify.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <atomic>
#include <semaphore>
#include <chrono>
#include <future>
#include <mutex>
#include <sched.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records the order of its steps; its body waits for an abort.
class StepWorker : public OCWorkerThread {
public:
    explicit StepWorker(bool init = true) : m_init(init) {}
    // Ends the thread while the overrides and members it uses still exist; once this destructor
    // has finished, the derived part is gone.
    ~StepWorker() override { AbortAndWait(); }

    // Returns a copy made under the lock, as the worker may still be adding steps.
    std::vector<std::string> Steps()
    {
        std::lock_guard lock(m_mutex);
        return m_steps;
    }
    // Neither this nor policy is locked: abortedOn is read on the thread that called Abort, and
    // policy only after the wait for the worker's end.
    std::thread::id abortedOn;
    int policy = -1;

protected:
    bool InitInstance() override { Note("init"); return m_init; }
    void Go() override
    {
        // On Linux 0 means the calling thread, so the question has to be asked from inside the
        // body.
        policy = sched_getscheduler(0);
        Note("go");
        while (!WaitForAbort(10)) {
        }
    }
    void OnExit() override { Note("exit"); }
    void ExitInstance() override { Note("exitinstance"); }
    void OnAbort() override { abortedOn = std::this_thread::get_id(); }

private:
    void Note(const char* step)
    {
        std::lock_guard lock(m_mutex);
        m_steps.emplace_back(step);
    }
    bool m_init;
    std::mutex m_mutex;
    std::vector<std::string> m_steps;
};

// Runs a function as its body.
class FnWorker : public OCWorkerThread {
public:
    explicit FnWorker(std::function<void(FnWorker&)> body) : m_body(std::move(body)) {}
    ~FnWorker() override { AbortAndWait(); }

protected:
    // Hands the body its own worker, so that a lambda can wait for the abort or post messages
    // through it.
    void Go() override { m_body(*this); }

private:
    std::function<void(FnWorker&)> m_body;
};

class UiThreadTest : public ::testing::Test {
protected:
    void SetUp() override { OCInUIThreadInit(); }
};

} // namespace

TEST(CriticalSection, IsReentrantAndExcludesOtherThreads)
{
    OCCriticalSection section;
    OCRecursiveLock outer(section);
    {
        OCRecursiveLock inner(&section);
        // The owner gets a third level here. It is taken by hand and must be given back by hand,
        // since the guards release only their own.
        EXPECT_TRUE(section.TryLock());
        section.Unlock();
    }
    // Starts as true, so the expected false can only come from TryLock on the other thread. The
    // outer guard still holds the section then, although the inner levels are released.
    bool otherGotIt = true;
    std::thread([&] { otherGotIt = section.TryLock(); }).join();
    EXPECT_FALSE(otherGotIt);
    // A guard made from a null pointer has nothing to lock and must get through construction and
    // destruction.
    OCRecursiveLock none(nullptr);
}

TEST(CriticalSection, KeepsACounterExact)
{
    OCCriticalSection section;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                OCRecursiveLock lock(section);
                OCRecursiveLock again(section);
                // A plain long: if the section let two threads in, increments could be lost and
                // the sum fall below 4 * 10000 = 40000.
                ++counter;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 40000);
}

TEST_F(UiThreadTest, WorkerRunsItsStepsInOrderAndStopsOnAbort)
{
    StepWorker worker;
    EXPECT_TRUE(worker.WaitUntilFinished(0)) << "nothing to wait for before Start";
    ASSERT_TRUE(worker.Start());
    EXPECT_FALSE(worker.Start()) << "already started";
    EXPECT_FALSE(worker.WaitUntilFinished(30)) << "the wait is bounded";
    EXPECT_TRUE(worker.IsExecuting());
    EXPECT_FALSE(worker.IsAborting());

    worker.Abort();
    EXPECT_TRUE(worker.IsAborting());
    EXPECT_EQ(worker.abortedOn, std::this_thread::get_id()) << "OnAbort runs on the aborting thread";
    ASSERT_TRUE(worker.WaitUntilFinished(-1));
    EXPECT_FALSE(worker.IsExecuting());
    // Compared only after the wait, because the last two steps are added on the worker after the
    // abort.
    EXPECT_EQ(worker.Steps(), (std::vector<std::string>{"init", "go", "exit", "exitinstance"}));
    EXPECT_FALSE(worker.Start()) << "a worker runs once";
}

TEST_F(UiThreadTest, FailedInitSkipsTheBody)
{
    StepWorker worker(false);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(worker.WaitUntilFinished(-1));
    // A failed InitInstance skips both Go and OnExit, but ExitInstance still runs. No Abort is
    // needed, as there is no body to stop.
    EXPECT_EQ(worker.Steps(), (std::vector<std::string>{"init", "exitinstance"}));
}

TEST_F(UiThreadTest, LowestPriorityRunsIdle)
{
    struct Case { int priority; int policy; };
    const Case kCases[] = {{THREAD_PRIORITY_LOWEST, SCHED_IDLE}, {THREAD_PRIORITY_IDLE, SCHED_IDLE},
                           {THREAD_PRIORITY_NORMAL, SCHED_OTHER}, {THREAD_PRIORITY_HIGHEST, SCHED_OTHER}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.priority);
        StepWorker worker;
        ASSERT_TRUE(worker.Start(c.priority));
        // The abort may arrive before the thread reaches its body. Go must run even then, and it
        // records the policy before it first looks for an abort.
        worker.Abort();
        ASSERT_TRUE(worker.WaitUntilFinished(-1));
        EXPECT_EQ(worker.policy, c.policy);
    }
}

TEST_F(UiThreadTest, DestroyingARunningWorkerAbortsAndWaits)
{
    // Declared outside the block so that it outlives the worker. It is true after the block only
    // if the destructor both aborted the endless wait and waited for the body to finish.
    std::atomic<bool> ended{false};
    {
        FnWorker worker([&](FnWorker& self) {
            while (!self.WaitForAbort(-1)) {
            }
            ended = true;
        });
        ASSERT_TRUE(worker.Start());
    }
    EXPECT_TRUE(ended);
}

TEST_F(UiThreadTest, AnAutoDeletingWorkerDeletesItself)
{
    struct Gone : FnWorker {
        using FnWorker::FnWorker;
        // Runs before the FnWorker destructor, so the promise reports that deletion has begun.
        ~Gone() override { deleted->set_value(); }
        std::promise<void>* deleted = nullptr;
    };
    std::promise<void> deleted;
    auto* worker = new Gone([](FnWorker&) {});
    // Must be set before Start: from then on the worker can finish and delete itself at any
    // moment, so the pointer is not used after Start.
    worker->deleted = &deleted;
    worker->SetAutoDelete(true);
    ASSERT_TRUE(worker->Start());
    EXPECT_EQ(deleted.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST_F(UiThreadTest, WorkerCallsTheUiThreadWhileItWaits)
{
    const std::thread::id ui = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;   // written on the UI thread only
    FnWorker worker([&](FnWorker&) {
        for (int i = 0; i < 3; ++i)
            OCInUIThreadDo([&] { ranOn.push_back(std::this_thread::get_id()); });
    });
    ASSERT_TRUE(worker.Start());
    // No event loop runs here: only the wait serves the worker's calls.
    ASSERT_TRUE(worker.WaitUntilFinished(10000));
    // Comparing with three copies of the id checks the number of calls and their thread at once.
    EXPECT_EQ(ranOn, std::vector<std::thread::id>(3, ui));
}

TEST_F(UiThreadTest, WorkerCallsTheUiThreadThroughTheEventLoop)
{
    std::atomic<bool> done{false};
    int calls = 0;
    FnWorker worker([&](FnWorker&) {
        OCInUIThreadDo([&] { ++calls; });
        done = true;
    });
    ASSERT_TRUE(worker.Start());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Until done is set, only processEvents can serve the call. The deadline turns a call that is
    // never served into a failure instead of a hang.
    while (!done && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(done);
    ASSERT_TRUE(worker.WaitUntilFinished(-1));
    QCoreApplication::processEvents();   // a late queued call finds nothing left to run
    EXPECT_EQ(calls, 1);
}

TEST_F(UiThreadTest, OnTheUiThreadTheCallRunsAtOnce)
{
    bool ran = false;
    OCInUIThreadDo([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(OCIsUIThread());
    bool onWorker = true;
    std::thread([&] { onWorker = OCIsUIThread(); }).join();
    EXPECT_FALSE(onWorker);
}

TEST_F(UiThreadTest, MessagesArePostedToTheNotifyObject)
{
    struct Receiver : QObject {
        std::vector<std::tuple<UINT, quintptr, qintptr>> got;
        // Records only the worker messages and leaves other events to QObject; the type check is
        // what makes the cast below valid.
        bool event(QEvent* e) override
        {
            if (e->type() != OCThreadMessageEvent::EventType())
                return QObject::event(e);
            const auto* message = static_cast<OCThreadMessageEvent*>(e);
            got.emplace_back(message->Message(), message->WParam(), message->LParam());
            return true;
        }
    } receiver;

    // Without a notify object there is no receiver, and posting reports false.
    FnWorker silent([](FnWorker& self) { EXPECT_FALSE(self.PostMessageW(32771, 1, 2)); });
    ASSERT_TRUE(silent.Start());
    ASSERT_TRUE(silent.WaitUntilFinished(-1));

    FnWorker worker([](FnWorker& self) {
        EXPECT_TRUE(self.PostMessageW(32771, 7, -1));
        EXPECT_TRUE(self.PostMessageW(32892, 8, 9));
    });
    worker.SetNotifyWindow(&receiver);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(worker.WaitUntilFinished(-1));
    // Both messages are queued by now, yet the wait must not deliver them, although it does serve
    // OCInUIThreadDo calls.
    EXPECT_TRUE(receiver.got.empty()) << "delivered on the receiver's thread, not at once";
    QCoreApplication::processEvents();
    using Message = std::tuple<UINT, quintptr, qintptr>;
    EXPECT_EQ(receiver.got, (std::vector<Message>{Message{32771, 7, -1}, Message{32892, 8, 9}}));
}

namespace {

class PassWorker : public OCReusableWorkerThread {
public:
    ~PassWorker() override { AbortAndWait(); }
    std::atomic<int> passes{0};
    std::atomic<bool> sawAbortAtStart{false};
    // Released once a pass runs, so that the test aborts a pass that has begun, however late the thread starts.
    std::counting_semaphore<> begun{0};

protected:
    void Run() override
    {
        // Keeps a true from any pass, so one check after the last pass covers all three.
        sawAbortAtStart = sawAbortAtStart || IsAborting();
        ++passes;
        begun.release();
        while (!WaitForAbort(10)) {
        }
    }
};

} // namespace

TEST_F(UiThreadTest, ReusableWorkerRunsOnePassPerStart)
{
    PassWorker worker;
    for (int pass = 1; pass <= 3; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(worker.Start());
        EXPECT_FALSE(worker.Start()) << "not while a pass runs";
        // Takes the one release of this pass. As passes is raised before that release, the count
        // is already up to date here.
        worker.begun.acquire();
        EXPECT_FALSE(worker.WaitUntilFinished(20)) << "a pass runs until it is aborted";
        worker.Abort();
        ASSERT_TRUE(worker.WaitUntilFinished(-1));
        EXPECT_EQ(worker.passes, pass);
    }
    EXPECT_FALSE(worker.sawAbortAtStart) << "each pass starts without the last one's abort";
}

TEST(Timer, MeasuresFromStartToStop)
{
    OCTimer timer(QStringLiteral("render"), true);
    EXPECT_EQ(timer.GetElapsed(), 0.0);
    timer.Start();
    EXPECT_TRUE(timer.IsRunning());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double elapsed = timer.Stop();
    // Only a lower bound is checked, since sleep_for may take longer than 20 ms but not less.
    EXPECT_GE(elapsed, 20.0);
    EXPECT_FALSE(timer.IsRunning());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(timer.GetElapsed(), elapsed) << "a stopped timer keeps its time";
    EXPECT_EQ(timer.GetName(), QStringLiteral("render"));
}
