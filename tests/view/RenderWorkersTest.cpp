// The view's workers: the document renderer's pass, the dynamic preview, and the picture sub-sampling worker,
// each against a host that records what it was asked.
#include "document/BitmapSubSampleWorker.h"
#include "view/DocumentRendererThread.h"
#include "view/DynamicPreviewRendererThread.h"

#include "objects/GroupDo.h"
#include "platform/common/OCInUIThread.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/LtBitmap.h"
#include "support/VerifyRecorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each call lands as a short string in one log, so a test can compare the order of a whole pass at
// once. A layer lock is noted before its result goes back, so a refused lock shows up in the log
// too. The public settings are plain members without a lock, and the tests set them before Start.
class CRenderPassTestHost : public IDocumentRenderHost {
public:
    bool CanRenderPass() const override { return canRender; }
    bool LockOverlayLayer() override { return Note("lock overlay", overlayExists); }
    void UnlockOverlayLayer() override { Note("unlock overlay"); }
    bool LockDocumentLayer() override { return Note("lock document", documentExists); }
    void UnlockDocumentLayer() override { Note("unlock document"); }
    void RenderOverlayLayer() override { Note("overlay"); }
    void RenderDocumentLayer() override
    {
        Note("document");
        if (duringDocument)
            duringDocument();
    }
    bool IsWireframe() const override { return wireframe; }
    void ArmPresentTimer() override { Note("arm"); }
    void PostRenderComplete() override { Note("posted"); }
    void OnRenderFinished() override { Note("finished"); }
    void OnRenderAborted() override { Note("aborted"); }
    void AbortDrawing() override { Note("stop drawing"); }

    // Hands out a copy made under the mutex, so a test can walk or edit the list without holding
    // the lock.
    std::vector<std::string> Log()
    {
        const std::lock_guard lock(mutex);
        return log;
    }

    bool canRender = true;
    bool overlayExists = true;
    bool documentExists = true;
    bool wireframe = false;
    // Runs after "document" is noted and with the mutex released. A hook may therefore trigger
    // further notes, as Abort does with "stop drawing", without locking the same mutex twice.
    std::function<void()> duringDocument;

private:
    bool Note(const std::string& entry, bool result = true)
    {
        const std::lock_guard lock(mutex);
        log.push_back(entry);
        return result;
    }
    std::mutex mutex;
    std::vector<std::string> log;
};

// Uses EXPECT rather than ASSERT because the function returns a value. The log is copied before
// the local worker is destroyed, so nothing its destructor might note can reach the result.
std::vector<std::string> RunOnePass(CRenderPassTestHost& host, bool callbacks = true)
{
    CDocumentRendererThread worker(host);
    worker.SetCallbacks(callbacks);
    EXPECT_TRUE(worker.Start());
    EXPECT_TRUE(worker.WaitUntilFinished(10000));
    return host.Log();
}

TEST(DocumentRendererThreadTest, APassDrawsTheOverlayThenTheDocumentAndReportsFinished)
{
    CRenderPassTestHost host;
    // Both locks are taken before anything is drawn, and the overlay is given back before the
    // slower hold on the document begins. The present timer is armed between the two, and "posted"
    // closes the pass.
    EXPECT_EQ(RunOnePass(host), (std::vector<std::string>{"lock overlay", "lock document", "overlay",
                                                         "unlock overlay", "arm", "document", "unlock document",
                                                         "finished", "posted"}));
}

TEST(DocumentRendererThreadTest, AnAbortedPassStillUnlocksPostsAndReportsAborted)
{
    CRenderPassTestHost host;
    CDocumentRendererThread worker(host);
    // Aborting from inside the document drawing fixes the moment: "document" is already noted and
    // the layer is still locked. No timing is needed to hit the middle of the pass.
    host.duringDocument = [&worker] { worker.Abort(); };
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(worker.WaitUntilFinished(10000));
    const std::vector<std::string> log = host.Log();
    // Guards the iterator arithmetic below, since end() - 3 is undefined on a shorter log.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
              (std::vector<std::string>{"unlock document", "aborted", "posted"}));
    // The place of this entry is left open; the exact order is required just for the last three.
    EXPECT_NE(std::find(log.begin(), log.end(), "stop drawing"), log.end());
}

TEST(DocumentRendererThreadTest, WithoutCallbacksThePassOnlyPostsItsEnd)
{
    CRenderPassTestHost host;
    const std::vector<std::string> log = RunOnePass(host, false);
    EXPECT_EQ(log.back(), "posted");
}

TEST(DocumentRendererThreadTest, AMissingLayerEndsThePassWithoutACallback)
{
    // A layer is unlocked only if its lock succeeded. In the third row the overlay was obtained
    // and the document refused, so the overlay alone is given back. No row has "finished" or
    // "aborted", but each ends in "posted", so whoever waits for the end still hears of it.
    const struct {
        bool canRender, overlay, document;
        std::vector<std::string> expected;
    } kMissingCases[] = {
        {false, true, true, {"posted"}},
        {true, false, true, {"lock overlay", "posted"}},
        {true, true, false, {"lock overlay", "lock document", "unlock overlay", "posted"}},
    };
    for (const auto& c : kMissingCases) {
        // The expected lengths are 1, 2 and 4, which is enough to tell from a failure message
        // which row it was.
        SCOPED_TRACE(c.expected.size());
        VerifyRecorder verify;
        CRenderPassTestHost host;
        host.canRender = c.canRender;
        host.overlayExists = c.overlay;
        host.documentExists = c.document;
        std::vector<std::string> log = RunOnePass(host);
        // Taken out before comparing, so the rows hold whether or not the worker also asks for
        // drawing to stop.
        log.erase(std::remove(log.begin(), log.end(), "stop drawing"), log.end());
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(verify.Count(), 1);
    }
}

TEST(DocumentRendererThreadTest, AWireframePassIsTimed)
{
    CRenderPassTestHost host;
    host.wireframe = true;
    // The 5 ms sleep gives the pass a known minimum length. The check asks for 4.0, a little less,
    // to leave room for clock rounding, and sets no upper limit that a busy machine could exceed.
    host.duringDocument = [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); };
    CDocumentRendererThread worker(host);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(worker.WaitUntilFinished(10000));
    EXPECT_GE(worker.GetLastRenderTime(), 4.0);
}

// There is no lock here, unlike in the other host: the tests change or read the members only
// before Start or after WaitUntilFinished has returned.
class CPreviewTestHost : public IDynamicPreviewHost {
public:
    CSize GetPreviewSize() const override { return size; }
    void SetPreviewState(int state) override { states.push_back(state); }
    void PrepareContext(OrvexGDI::CAlphaBitmapRC&) override {}
    void RenderPreview(OrvexGDI::CAlphaBitmapRC& context) override
    {
        // Something is drawn before the hook runs, so an abort from the hook meets a preview
        // already under way.
        context.Clear(RGB(255, 0, 0), 255);
        if (duringRender)
            duringRender();
    }
    void SetPreviewObjects(CPtr<OrvexGDI::CLtBitmap> b, CPtr<OrvexGDI::CLtBitmap> a) override
    {
        bitmap = std::move(b);
        alpha = std::move(a);
    }

    CSize size{40, 30};
    std::vector<int> states;
    CPtr<OrvexGDI::CLtBitmap> bitmap;
    CPtr<OrvexGDI::CLtBitmap> alpha;
    std::function<void()> duringRender;
};

// A failed ASSERT leaves just this helper; the calling test carries on with its next line.
void RunPreview(CDynamicPreviewRendererThread& thread)
{
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(thread.WaitUntilFinished(10000));
}

TEST(DynamicPreviewRendererThreadTest, APreviewIsHandedToTheToolAndItsBitmapMadeOnlyForANewSize)
{
    CPreviewTestHost host;
    CDynamicPreviewRendererThread thread(host);
    RunPreview(thread);
    EXPECT_EQ(host.states, (std::vector<int>{1, 2}));
    ASSERT_TRUE(host.bitmap && host.alpha);
    EXPECT_EQ(host.bitmap->GetWidth(), 40);
    EXPECT_EQ(host.alpha->GetHeight(), 30);
    // The create count adds up over the runs of one thread object, so the same thread is used
    // throughout: 40 x 30 twice gives 1, then 50 x 20 gives 2.
    RunPreview(thread);
    EXPECT_EQ(thread.GetCreateCount(), 1) << "an equal size only clears it";
    host.size = CSize(50, 20);
    RunPreview(thread);
    EXPECT_EQ(thread.GetCreateCount(), 2);
    EXPECT_EQ(host.bitmap->GetWidth(), 50);
}

TEST(DynamicPreviewRendererThreadTest, AnAbortedPreviewLeavesTheToolWithoutPreviewButStillReportsReady)
{
    CPreviewTestHost host;
    CDynamicPreviewRendererThread thread(host);
    // The undisturbed first run leaves real bitmaps in the host. Finding null after the second run
    // then proves that the aborted run replaced them.
    RunPreview(thread);
    ASSERT_TRUE(host.bitmap);
    host.duringRender = [&thread] { thread.Abort(); };
    RunPreview(thread);
    EXPECT_FALSE(host.bitmap);
    EXPECT_FALSE(host.alpha);
    EXPECT_EQ(host.states.back(), 2);
}

// Waits, serving posted calls, until done or about ten seconds passed.
template <class Done>
bool ServeUntil(Done done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asks once more after the loop, so a condition met by the last round of events counts even if
    // the time has run out.
    return done();
}

TEST(BitmapSubSampleWorkerTest, DecodedPicturesComeBackOnTheUserInterfaceThreadAndFailuresDoNot)
{
    OCInUIThreadInit();
    const CPtr<CBaseDo> good = MakePtr<CGroupDo>();
    const CPtr<CBaseDo> bad = MakePtr<CGroupDo>();
    std::vector<quint8> levels;
    std::vector<SubSampleResult> received;
    std::thread::id completionThread;
    CBitmapSubSampleWorker worker(
        [&](const CPtr<CBaseDo>& object, quint8 level, const std::function<bool()>&) {
            levels.push_back(level);
            // An empty function stands for a picture that could not be decoded. The worker drops
            // it, which is why one result arrives from three requests.
            return object == bad ? std::function<bool(CBaseDo&)>()
                                 : std::function<bool(CBaseDo&)>([](CBaseDo&) { return true; });
        },
        [&](std::vector<SubSampleResult> results) {
            completionThread = std::this_thread::get_id();
            received = std::move(results);
        });
    worker.Start({{good, 2}, {nullptr, 1}, {bad, 4}});
    // A default thread id belongs to no thread, so this variable also serves as the sign that the
    // completion has run.
    ASSERT_TRUE(ServeUntil([&] { return completionThread != std::thread::id(); }));
    EXPECT_EQ(completionThread, std::this_thread::get_id());
    EXPECT_EQ(levels, (std::vector<quint8>{2, 4})) << "a request without a picture is skipped";
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].object, good);
    EXPECT_FALSE(worker.IsExecuting()) << "the next batch may start from the completion";
}

TEST(BitmapSubSampleWorkerTest, AnAbortedBatchHandsNothingBack)
{
    OCInUIThreadInit();
    std::atomic<bool> decoding{false};
    int completions = 0;
    CBitmapSubSampleWorker worker(
        [&](const CPtr<CBaseDo>&, quint8, const std::function<bool()>& aborting) {
            decoding = true;
            // Holds the batch open until it is aborted, so the second Start below surely meets a
            // running one. A usable function is returned afterwards, so a missing completion
            // cannot be put down to a failed decode.
            while (!aborting())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return std::function<bool(CBaseDo&)>([](CBaseDo&) { return true; });
        },
        [&](std::vector<SubSampleResult>) { ++completions; });
    worker.Start({{MakePtr<CGroupDo>(), 1}, {MakePtr<CGroupDo>(), 1}});
    ASSERT_TRUE(ServeUntil([&] { return decoding.load(); }));
    {
        VerifyRecorder verify;
        worker.Start({{MakePtr<CGroupDo>(), 1}});
        EXPECT_EQ(verify.Count(), 1) << "no hand-over while a batch runs";
    }
    worker.Abort();
    // No events are served between the two calls, so the worker must already count as idle when
    // Abort returns.
    EXPECT_FALSE(worker.IsExecuting());
    for (int i = 0; i < 20; ++i)   // runs whatever was posted (nothing should be)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(completions, 0);
}

} // namespace
