// The 500-curve scene as a page filling a full-HD window, redrawn in full by the screen drawing engine in
// 650-pixel tiles on one and on two threads (oneTBB arenas of that size); then the two times, their ratio and
// the bytes the view's buffers take at that size.
#include "bench/RenderSceneShapes.h"
#include "platform/kernel/HeapTuning.h"
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/ScreenDrawing.h"
#include "platform/gdi/ScreenDrawingClient.h"
#include "platform/gdi/ScreenRC.h"

#include <benchmark/benchmark.h>
#pragma push_macro("emit")
#undef emit
#include <oneapi/tbb/task_arena.h>
#pragma pop_macro("emit")

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>

namespace {

using namespace RenderSceneBench;

// CPU time of the calling thread, in milliseconds: unlike the clock on the wall, it does not count the time the
// thread waited for a core on a busy machine.
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

class PageClient : public ScreenDrawingClient {
public:
    // CPU time spent drawing, per thread, since the last Forget.
    std::map<std::thread::id, double> CpuPerThread() const
    {
        std::lock_guard lock(m_lock);
        return m_cpu;
    }
    void Forget()
    {
        std::lock_guard lock(m_lock);
        m_cpu.clear();
    }

    PageClient() : m_drawables(MakeDrawables()), m_desk(MakePtr<CGDIBrush>(RGB(128, 128, 128), BYTE(255))),
                   m_paper(MakePtr<CGDIBrush>(RGB(255, 255, 255), BYTE(255)))
    {
    }
    void RenderBackground(const CPtr<IRenderTarget>& target, const CPtr<AbortFlag>&) override
    {
        const double start = ThreadCpuMs();
        target->DrawRectangle(CRect(-10, -10, kWidth + 10, kHeight + 10), m_desk.get(), nullptr);
        target->DrawRectangle(CRect(20, 20, kWidth - 20, kHeight - 20), m_paper.get(), nullptr);
        Count(ThreadCpuMs() - start);
    }
    void RenderForeground(const CPtr<IRenderTarget>& target, const CPtr<AbortFlag>& abort) override
    {
        const double start = ThreadCpuMs();
        DrawObjects(*target, *abort);
        Count(ThreadCpuMs() - start);
    }

private:
    void Count(double ms)
    {
        std::lock_guard lock(m_lock);
        m_cpu[std::this_thread::get_id()] += ms;
    }
    void DrawObjects(IRenderTarget& target, const AbortFlag& abort)
    {
        // As the view does: objects whose box misses the tile are not drawn.
        for (const Drawable& d : m_drawables) {
            if (abort.IsSet())
                return;
            if (target.IsVisible(d.box))
                target.DrawPolyCurve(d.curve, d.brush, d.pen);
        }
    }

    mutable std::mutex m_lock;
    std::map<std::thread::id, double> m_cpu;   // guarded by m_lock
    std::vector<Drawable> m_drawables;
    CPtr<CGDIBrush> m_desk;
    CPtr<CGDIBrush> m_paper;
};

struct Page {
    PageClient client;
    ScreenDrawing engine;
    Page()
    {
        engine.SetClient(&client);
        engine.SetWantSeparateBackground(true);
        engine.SetWantTiledRendering(true, 650);
        engine.SetThreadMode(0);
        engine.Create(CSize(kWidth, kHeight));
    }
    // One full redraw inside an arena of that many threads.
    void Redraw(int threads)
    {
        engine.AddInvalidDocRect(CRect(0, 0, kWidth, kHeight));
        tbb::task_arena arena(threads);
        arena.execute([this] { engine.DrawInvalidRegion(); });
    }
};

void FullRedraw(benchmark::State& state)
{
    Page page;
    for (auto _ : state)
        page.Redraw(int(state.range(0)));
    state.counters["shapes/s"] = benchmark::Counter(double(kShapes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(FullRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The median of runs full redraws, in milliseconds.
double MedianRedrawMs(Page& page, int threads, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        page.Redraw(threads);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

long long SurfaceBytes() { return static_cast<long long>(kWidth) * 4 * kHeight; }

void PrintSummary()
{
    Page page;
    page.Redraw(2);   // warm: patterns and caches made once
    const double one = MedianRedrawMs(page, 1, 9);
    const double two = MedianRedrawMs(page, 2, 9);
    page.engine.SetWantTiledRendering(false);
    const double untiled = MedianRedrawMs(page, 1, 9);
    page.engine.SetWantTiledRendering(true, 650);
    std::printf("Full redraw in one piece, 1 thread: %.1f ms\n", untiled);
    std::printf("Full redraw, 650-px tiles: 1 thread %.1f ms, 2 threads %.1f ms, ratio %.2fx\n", one, two, one / two);
    // The same on CPU time, which a busy machine does not stretch: all the drawing on one thread against the
    // busiest of the two threads.
    auto busiest = [&page](int threads) {
        page.client.Forget();
        page.Redraw(threads);
        double total = 0.0, most = 0.0;
        for (const auto& [thread, ms] : page.client.CpuPerThread()) {
            total += ms;
            most = std::max(most, ms);
        }
        return std::pair{total, most};
    };
    std::vector<double> ratios;
    for (int i = 0; i < 9; ++i)
        ratios.push_back(busiest(1).first / busiest(2).second);
    std::sort(ratios.begin(), ratios.end());
    std::printf("Drawing CPU time, 1 thread against the busier of 2: ratio %.2fx (median of 9)\n",
                ratios[ratios.size() / 2]);

    // The buffers a view holds at this size: the engine's two, the copy presented and the one composed, the
    // screen context (pixels only until its bitmap is asked for) and the two overlays with their bitmaps.
    CPtr<CLtBitmap> present, compose;
    page.engine.CopyToBitmap(present, nullptr);
    page.engine.CopyToBitmap(compose, nullptr);
    CScreenRC screen;
    screen.SetRect(CRect(0, 0, kWidth, kHeight));
    CAlphaBitmapRC overlay, toolOverlay;
    overlay.Create(CSize(kWidth, kHeight), 32);
    toolOverlay.Create(CSize(kWidth, kHeight), 32);
    const long long overlays = 2 * SurfaceBytes() + overlay.GetBitmap()->Measure() + toolOverlay.GetBitmap()->Measure();
    const long long engine = page.engine.GetBufferBytes();
    const long long copies = present->Measure() + compose->Measure();
    const long long total = engine + copies + SurfaceBytes() + overlays;
    const double mb = 1024.0 * 1024.0;
    std::printf("View buffers at %dx%d: engine %.1f MB, present+compose %.1f MB, screen context %.1f MB, "
                "overlays %.1f MB, total %.1f MB\n",
                kWidth, kHeight, engine / mb, copies / mb, SurfaceBytes() / mb, overlays / mb, total / mb);
}

} // namespace

int main(int argc, char** argv)
{
    Kernel::TuneHeapForDrawing();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    std::printf("Peak memory (ru_maxrss): %.1f MB\n", PeakResidentMB());
    return 0;
}
