// The view's render pipeline on the 500-curve full-HD scene: one object moved by an edit, from the edit's end
// to the presented frame. The edit stops and joins the pass as every write path does and queues the object's
// old and new areas; then the render schedule, the renderer worker drawing through the screen drawing engine
// in tiles, its notice to the user-interface thread and the copy of the engine's picture into the present
// bitmap follow as in the view. Aim: under 16 ms.
#include "bench/RenderSceneShapes.h"
#include "platform/kernel/HeapTuning.h"

#include "platform/common/OCCriticalSection.h"
#include "platform/common/OCInUIThread.h"
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/ScreenDrawing.h"
#include "platform/gdi/ScreenDrawingClient.h"
#include "platform/geom/O2DLtGeneral.h"
#include "view/DocumentRendererThread.h"
#include "view/RenderDamage.h"
#include "view/RenderSchedule.h"
#include "document/UIThreadNotice.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <thread>

using namespace RenderSceneBench;

namespace {

constexpr CRect kLatencyClient(0, 0, kWidth, kHeight);

// A view stand-in over the scene as a page: the schedule's host, the worker's host and the engine's client.
class CLatencyView : public IRenderScheduleHost, public IDocumentRenderHost, public ScreenDrawingClient {
public:
    CLatencyView()
        : m_drawables(MakeDrawables()), m_offsets(m_drawables.size()),
          m_desk(MakePtr<CGDIBrush>(RGB(180, 180, 180), BYTE(255))),
          m_paper(MakePtr<CGDIBrush>(RGB(255, 255, 255), BYTE(255)))
    {
        m_engine.SetClient(this);
        m_engine.SetWantSeparateBackground(true);
        m_engine.Create(CSize(kWidth, kHeight));
    }
    ~CLatencyView() override { m_schedule.StopRender(true, true); }

    CRenderSchedule& Schedule() { return m_schedule; }
    bool TakePresented() { return m_presented.exchange(false); }

    // The edit: stops the pass, moves the object and queues where it was and where it is.
    void MoveObject(size_t index, int dx)
    {
        m_schedule.StopRender(true, true);
        const CRect before = Reach(index);
        m_offsets[index] += dx;
        for (const CRect& area : {before, Reach(index)}) {
            m_schedule.QueueInvalidRect(MapSpreadDamageToView(area, O2DLtGeneral(), O2DLtGeneral(), kLatencyClient),
                                        CRenderSchedule::Layer::Document);
        }
    }

    // ---- IRenderScheduleHost ----
    bool IsUIThread() const override { return std::this_thread::get_id() == m_uiThread; }
    bool IsDocumentReady() const override { return true; }
    bool IsViewBusy() const override { return false; }
    QRect GetClientViewRect() const override { return QRect(0, 0, kWidth, kHeight); }
    bool IsRenderAreaCurrent(const QRect& area) const override { return area == GetClientViewRect(); }
    bool IsBackBufferScaleCurrent() const override { return true; }
    bool IsBackBufferTransformCurrent() const override { return true; }
    void LockDocumentRender() override { m_documentLock.Lock(); }
    void UnlockDocumentRender(bool) override { m_documentLock.Unlock(); }
    QRect SyncBackBufferTransforms() override { return GetClientViewRect(); }
    bool SetPassRegions(const QRegion& document, const QRegion&) override
    {
        for (const QRect& rect : document) {
            m_engine.AddInvalidDocRect(CRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1));
            m_uncopied += rect;
        }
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
    // As the view does: only what was drawn since the last copy is taken into the present bitmap.
    void CopyDocumentLayer() override
    {
        if (!m_present) {
            m_engine.CopyToBitmap(m_present, nullptr, 255);
        } else {
            for (const QRect& rect : m_uncopied) {
                const CRect area(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
                m_engine.CopyToBitmap(m_present, &area, 255);
            }
        }
        if (m_schedule.GetState() != CRenderSchedule::State::Running)
            m_uncopied = QRegion();
    }
    void Present() override { m_presented = true; }
    void StartRenderTimer(int) override {}
    void KillRenderTimer() override {}
    void OnToolRenderAborted() override {}
    bool UpdateToolDynamicPreview() override { return false; }

    // ---- IDocumentRenderHost ----
    bool CanRenderPass() const override { return true; }
    bool LockOverlayLayer() override { return true; }
    void UnlockOverlayLayer() override {}
    bool LockDocumentLayer() override { return true; }
    void UnlockDocumentLayer() override {}
    void RenderOverlayLayer() override {}
    void RenderDocumentLayer() override
    {
        m_engine.SetWantErase(true);
        m_engine.SetWantTiledRendering(true, 650);
        m_engine.SetThreadMode(0);
        m_engine.DrawInvalidRegion();
    }
    bool IsWireframe() const override { return false; }
    void ArmPresentTimer() override { m_schedule.ArmPresentTimer(); }
    void PostRenderComplete() override
    {
        PostNoticeToUIThread(&m_uiContext, [this] { m_schedule.OnRenderComplete(); });
    }
    void OnRenderFinished() override { m_schedule.OnRenderFinished(); }
    void OnRenderAborted() override { m_schedule.OnRenderAborted(); }
    void AbortDrawing() override { m_engine.AbortRenderering(); }

    // ---- ScreenDrawingClient ----
    void RenderBackground(const CPtr<IRenderTarget>& target, const CPtr<AbortFlag>&) override
    {
        target->DrawRectangle(CRect(-10, -10, kWidth + 10, kHeight + 10), m_desk.get(), nullptr);
        target->DrawRectangle(CRect(20, 20, kWidth - 20, kHeight - 20), m_paper.get(), nullptr);
    }
    void RenderForeground(const CPtr<IRenderTarget>& target, const CPtr<AbortFlag>& abort) override
    {
        for (size_t i = 0; i < m_drawables.size(); ++i) {
            if (abort->IsSet())
                return;
            if (!target->IsVisible(Reach(i)))
                continue;
            target->PushWorldTransform(O2DLtGeneral(1, 0, m_offsets[i], 0, 1, 0));
            target->DrawPolyCurve(m_drawables[i].curve, m_drawables[i].brush, m_drawables[i].pen);
            target->PopWorldTransform();
        }
    }

private:
    CRect Reach(size_t index) const
    {
        CRect reach = m_drawables[index].box;
        reach.OffsetRect(m_offsets[index], 0);
        return reach;
    }

    const std::vector<Drawable> m_drawables;
    // Read by the worker only while the document lock is held for its pass; written by edits after the join.
    std::vector<int> m_offsets;
    CPtr<CGDIBrush> m_desk;
    CPtr<CGDIBrush> m_paper;
    const std::thread::id m_uiThread = std::this_thread::get_id();
    QObject m_uiContext;
    OCCriticalSection m_documentLock;
    OCCriticalSection m_transformLock;
    ScreenDrawing m_engine;
    CPtr<CLtBitmap> m_present;
    QRegion m_uncopied;
    std::atomic<bool> m_presented{false};
    const CSteadyRenderClock m_clock;
    CRenderSchedule m_schedule{*this, m_clock, RenderIntervals{}, m_transformLock};
    CDocumentRendererThread m_worker{*this};
};

// Serves the user-interface thread's events until the frame is presented.
bool ServeUntilPresented(CLatencyView& view)
{
    QElapsedTimer limit;
    limit.start();
    while (!view.TakePresented()) {
        if (limit.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        std::this_thread::yield();
    }
    return true;
}

void MovedObjectToPresentedFrame(benchmark::State& state)
{
    CLatencyView view;
    view.Schedule().InvalidateAll(true);   // the first, full frame
    if (!ServeUntilPresented(view)) {
        state.SkipWithError("the first frame never came");
        return;
    }
    size_t index = 0;
    int direction = 20;
    for (auto _ : state) {
        view.MoveObject(index, direction);
        // The edit has ended here.
        const auto start = std::chrono::steady_clock::now();
        view.Schedule().RedrawIfNeeded();
        if (!ServeUntilPresented(view)) {
            state.SkipWithError("a frame never came");
            return;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        index = (index + 37) % kShapes;
        direction = -direction;
    }
}
BENCHMARK(MovedObjectToPresentedFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    Kernel::TuneHeapForDrawing();
    QCoreApplication app(argc, argv);
    OCInUIThreadInit();
    return RunBenchmarksAndReportPeak(argc, argv);
}
