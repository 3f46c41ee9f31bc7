// A view's render pipeline with its real workers: passes race queued rectangles, scrolls, edits and picture
// sub-sampling. The document stand-in is read by the render worker without a lock, as the real one is, so
// every edit must first abort and join the pass; ThreadSanitizer (scripts/test-tsan) sees any edit that does
// not.
#include "objects/GroupDo.h"
#include "platform/common/OCCriticalSection.h"
#include "platform/common/OCInUIThread.h"
#include "document/BitmapSubSampleWorker.h"
#include "view/DocumentRendererThread.h"
#include "view/RenderSchedule.h"
#include "document/UIThreadNotice.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr int kPipelineSide = 64;

// The document stand-in: values the worker draws and edits change. Not locked: the render lock discipline
// keeps edits and passes apart.
struct CPipelineDocument {
    // Sixteen ones, so a pass paints 16 into each pixel it covers; an edit adds one to a single
    // value, and the next pass paints 17.
    std::vector<std::uint32_t> objects = std::vector<std::uint32_t>(16, 1);
    OCCriticalSection renderLock;
    int renderLevels = 0;   // user-interface thread only
    int decodedPictures = 0;
};

// One object stands on both sides. The schedule starts, stops and waits for the worker through the
// first interface, and the worker draws and reports back through the second. The two threads meet
// in the back buffer and the pass regions, which m_bufferLock guards.
class CPipelineHost : public IRenderScheduleHost, public IDocumentRenderHost {
public:
    explicit CPipelineHost(CPipelineDocument& document) : m_document(document) {}

    void Attach(CRenderSchedule* schedule) { m_schedule = schedule; }
    CDocumentRendererThread& Worker() { return m_worker; }
    // No real timer runs. The flag records that one was asked for, and the test loop plays its
    // part by calling OnTimer. It is atomic because ArmPresentTimer comes from the worker.
    std::atomic<bool> timerWanted{false};
    std::atomic<int> completions{0};
    std::vector<std::uint32_t> present = std::vector<std::uint32_t>(kPipelineSide * kPipelineSide);
    int scroll = 0;   // user-interface thread only

    // ---- IRenderScheduleHost (user-interface thread, but StartRenderTimer) ----
    bool IsUIThread() const override { return std::this_thread::get_id() == m_uiThread; }
    bool IsDocumentReady() const override { return true; }
    bool IsViewBusy() const override { return false; }
    QRect GetClientViewRect() const override { return QRect(0, scroll, kPipelineSide, kPipelineSide); }
    // The view rectangle moves with the scroll, so an area recorded before a scroll no longer
    // matches.
    bool IsRenderAreaCurrent(const QRect& area) const override { return area == GetClientViewRect(); }
    bool IsBackBufferScaleCurrent() const override { return true; }
    bool IsBackBufferTransformCurrent() const override { return true; }
    void LockDocumentRender() override
    {
        // Only the outermost level takes the lock and only the last release gives it back; nested
        // calls just count. The count is a plain int, so both calls belong on the user-interface
        // thread.
        if (m_document.renderLevels++ == 0)
            m_document.renderLock.Lock();
    }
    void UnlockDocumentRender(bool) override
    {
        if (--m_document.renderLevels == 0)
            m_document.renderLock.Unlock();
    }
    QRect SyncBackBufferTransforms() override
    {
        // A pure scroll moves the rendered rows; the worker is not running now.
        const std::lock_guard lock(m_bufferLock);
        // Scrolling from 0 to 3 gives dy = 3: row 0 takes old row 3, and rows 61 to 63 have no
        // source and stay zero until a pass draws them.
        const int dy = scroll - m_bufferScroll;
        if (dy != 0) {
            std::vector<std::uint32_t> moved(m_buffer.size(), 0);
            for (int y = 0; y < kPipelineSide; ++y) {
                const int from = y + dy;
                if (from >= 0 && from < kPipelineSide)
                    std::copy_n(&m_buffer[from * kPipelineSide], kPipelineSide, &moved[y * kPipelineSide]);
            }
            m_buffer.swap(moved);
            // Changed under the same lock as the rows, so a worker that holds the lock finds rows
            // and offset in step.
            m_bufferScroll = scroll;
        }
        return GetClientViewRect();
    }
    bool SetPassRegions(const QRegion& document, const QRegion& overlay) override
    {
        const std::lock_guard lock(m_bufferLock);
        m_documentRegion = document;
        m_overlayRegion = overlay;
        return true;
    }
    void ClearPassRegions() override {}
    void SetWorkerCallbacks(bool on) override { m_worker.SetCallbacks(on); }
    bool LaunchWorker() override { return m_worker.Start(); }
    void AbortWorker() override { m_worker.Abort(); }
    bool IsWorkerExecuting() const override { return m_worker.IsExecuting(); }
    bool IsWorkerAborting() const override { return m_worker.IsAborting(); }
    bool WaitForWorker(int ms) override { return m_worker.WaitUntilFinished(ms); }
    void DeleteQuickRenderSet() override {}
    bool IsEditRedrawPending() const override { return false; }
    void CopyDocumentLayer() override
    {
        const std::lock_guard lock(m_bufferLock);
        present = m_buffer;
    }
    void Present() override {}
    void StartRenderTimer(int) override { timerWanted = true; }
    void KillRenderTimer() override { timerWanted = false; }
    void OnToolRenderAborted() override {}
    bool UpdateToolDynamicPreview() override { return false; }

    // ---- IDocumentRenderHost (worker) ----
    bool CanRenderPass() const override { return true; }
    bool LockOverlayLayer() override { return true; }
    void UnlockOverlayLayer() override {}
    bool LockDocumentLayer() override
    {
        // The lock stays held after the return, until UnlockDocumentLayer. Both calls must come
        // from the same thread, and nothing between them may take this mutex again, since
        // std::mutex is not recursive.
        m_bufferLock.lock();
        return true;
    }
    void UnlockDocumentLayer() override { m_bufferLock.unlock(); }
    void RenderOverlayLayer() override {}
    void RenderDocumentLayer() override
    {
        // Reads the document unlocked, as a pass does.
        std::uint32_t sum = 0;
        for (std::uint32_t value : m_document.objects)
            sum += value;
        for (const QRect& rect : m_documentRegion) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                // Regions are in scrolled coordinates and the buffer starts at row 0. With an
                // offset of 5, y = 10 lands in row 5, while y = 4 gives -1 and is skipped.
                const int row = y - m_bufferScroll;
                // The abort is looked at for every row, so a stopped pass writes no further rows
                // and the join is short.
                if (row < 0 || row >= kPipelineSide || m_worker.IsAborting())
                    continue;
                // A queued rectangle may stick out of the view: one 9 wide at x = 60 reaches 68
                // and is cut at 63.
                for (int x = std::max(rect.left(), 0); x <= std::min(rect.right(), kPipelineSide - 1); ++x)
                    m_buffer[row * kPipelineSide + x] = sum;
            }
        }
    }
    bool IsWireframe() const override { return false; }
    void ArmPresentTimer() override { m_schedule->ArmPresentTimer(); }
    void PostRenderComplete() override
    {
        ++completions;
        // The worker only counts and posts. The schedule hears of the completion when the test
        // loop processes events, whereas the two calls below reach it directly on the calling
        // thread.
        PostNoticeToUIThread(&m_uiContext, [this] { m_schedule->OnRenderComplete(); });
    }
    void OnRenderFinished() override { m_schedule->OnRenderFinished(); }
    void OnRenderAborted() override { m_schedule->OnRenderAborted(); }
    void AbortDrawing() override {}

private:
    CPipelineDocument& m_document;
    CRenderSchedule* m_schedule = nullptr;
    // Taken at construction, so the host must be created on the thread that is to count as the
    // user-interface thread.
    const std::thread::id m_uiThread = std::this_thread::get_id();
    QObject m_uiContext;
    std::mutex m_bufferLock;   // the back buffer's render-context lock
    std::vector<std::uint32_t> m_buffer = std::vector<std::uint32_t>(kPipelineSide * kPipelineSide);
    int m_bufferScroll = 0;    // m_bufferLock
    QRegion m_documentRegion;  // m_bufferLock
    QRegion m_overlayRegion;   // m_bufferLock
    // Declared last, so it is destroyed first, while the buffer, the lock and the regions it uses
    // still exist.
    CDocumentRendererThread m_worker{*this};
};

TEST(ViewRenderThreadsTest, PassesRaceQueuedRectanglesScrollsEditsAndSubSampling)
{
    OCInUIThreadInit();
    CPipelineDocument document;
    CPipelineHost host(document);
    const CSteadyRenderClock clock;
    OCCriticalSection transformLock;
    CRenderSchedule schedule(host, clock, RenderIntervals::Clamped(10, 10, 10), transformLock);
    // The host calls the schedule through this pointer without checking it, so it must be set
    // before any pass can start.
    host.Attach(&schedule);

    std::atomic<int> decodes{0};
    CBitmapSubSampleWorker subSampler(
        [&decodes](const CPtr<CBaseDo>&, quint8 level, const std::function<bool()>&) {
            ++decodes;
            // The decoded copy lives in the installer until the user-interface thread takes it.
            return std::function<bool(CBaseDo&)>([level](CBaseDo&) { return level > 0; });
        },
        [&document, &host, &schedule](std::vector<SubSampleResult> results) {
            for (SubSampleResult& result : results) {
                if (result.apply && result.apply(*result.object))
                    ++document.decodedPictures;
            }
            // A corner of the view is queued whether or not an installer succeeded, so finished
            // sub-sampling also competes with the passes.
            schedule.QueueInvalidRect(QRect(0, host.scroll, 8, 8), CRenderSchedule::Layer::Document);
        });

    // The seed is fixed, but runs can still differ: case 3 draws its number only when the
    // sub-sampler is idle and no render level is held, which depends on timing.
    std::mt19937 random(16);
    for (int step = 0; step < 600; ++step) {
        switch (random() % 6) {
        case 0:
            schedule.QueueInvalidRect(QRect(random() % kPipelineSide, host.scroll + random() % kPipelineSide, 9, 9),
                                      CRenderSchedule::Layer::Document);
            break;
        case 1:
            // Moves the view by -3 to 3 rows. The rendered rows are shifted later, when the
            // schedule asks for SyncBackBufferTransforms.
            host.scroll += static_cast<int>(random() % 7) - 3;
            schedule.RedrawIfNeeded();
            break;
        case 2: {
            // An edit: the pass is stopped and joined before the document changes.
            schedule.StopRender(true, true);
            // Both must hold before the values change: the schedule no longer counts a pass as
            // running, and the thread itself has ended. The worker reads the values without a
            // lock, so either alone would not be enough.
            ASSERT_NE(schedule.GetState(), CRenderSchedule::State::Running);
            ASSERT_FALSE(host.Worker().IsExecuting());
            const std::lock_guard edit(document.renderLock);
            document.objects[random() % document.objects.size()] += 1;
            schedule.QueueInvalidRect(QRect(0, host.scroll, kPipelineSide, 4), CRenderSchedule::Layer::Both);
            break;
        }
        case 3:
            if (!subSampler.IsExecuting() && document.renderLevels == 0)
                subSampler.Start({{MakePtr<CGroupDo>(), static_cast<quint8>(random() % 3)}});
            break;
        case 4:
            schedule.InvalidateOverlay();
            break;
        default:
            // The timer is played only while it is wanted; KillRenderTimer clears the flag, as
            // stopping a real timer would.
            if (host.timerWanted.load())
                schedule.OnTimer();
            break;
        }
        // Posted notices run here, between steps. Without this call the schedule would not learn
        // that a pass is complete.
        QCoreApplication::processEvents();
        // A short sleep on every sixteenth step lets the workers get ahead, so that steps meet
        // passes at different stages.
        if (step % 16 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stopped first, so that it does not go on decoding while the loop below waits for the
    // pipeline to come to rest.
    subSampler.Abort();
    // The notice of a pass that ended may start the next one: stop until a stop leaves nothing running.
    do {
        schedule.StopRender(true, true);
        QCoreApplication::processEvents();
    } while (schedule.GetState() != CRenderSchedule::State::Idle || host.Worker().IsExecuting());
    EXPECT_EQ(document.renderLevels, 0) << "every pass gave its lock level back";
    // These two counts show that passes really completed and pictures were really decoded; without
    // them a run in which the workers did nothing would pass.
    EXPECT_GT(host.completions.load(), 0);
    EXPECT_GT(decodes.load(), 0);
}

} // namespace
