// A blend of 100 steps from a star to a circle across a full-HD view: drawn (against the same 100 step curves
// drawn alone, the baseline of the same run), its steps made again (against cloning those 100 curves), and the
// heap it holds, before and after its steps are set to 0. The figures and their ratios are printed first.
#include "BenchSupport.h"
#include "LiveHeapBytes.h"

#include "blends/BlendDo.h"
#include "blends/BlendGroup.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "render/DrawContext.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Each measurement builds its own blend and, where it draws, its own off-screen view, so no state
// passes from one to the next. The blend's finished steps are cloned into separate curves, and
// drawing or cloning those gives the baseline that the blend's own figures are divided by. Plain
// reports run first and print medians and ratios; the registered benchmarks then repeat the same
// work under the library's timing. The aims are only text in the printed lines: a missed one fails
// nothing.
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
// The view shows 16 x 9 inches.
constexpr double kScale = kViewWidth / (16.0 * 72000);

// A short run gives 1 (100 / 100). The blend and the printed lines both take the count from here,
// so the text matches what was measured.
int StepCount()
{
    return int(BenchSize(100));
}

CPtr<CBaseDo> Filled(const O2DCurve& curve, COLORREF colour)
{
    auto shape = MakePtr<CPolyCurveDo>(curve);
    OrvexGDI::CFillSolid fill(colour, QString());
    shape->SetBrushFill(&fill, false, false);
    return CPtr<CBaseDo>(shape.get());
}

// Ten corners 36 degrees apart, starting straight above the centre, with odd ones at half the
// radius. For centre (100000, 324000) and radius 90000, k = 0 gives (100000, 234000) and k = 1
// gives (126450, 287595).
CPtr<CBaseDo> Star(const CPoint& centre, int radius)
{
    O2DCurve curve;
    for (int k = 0; k < 10; ++k) {
        const double a = k * M_PI / 5;
        const int r = k % 2 ? radius / 2 : radius;
        const CPoint p(centre.x + int(r * std::sin(a)), centre.y - int(r * std::cos(a)));
        if (k == 0)
            curve.StartCurve(p);
        else
            curve.AddLine(p);
    }
    curve.AddClose();
    return Filled(curve, RGB(220, 40, 40));
}

CPtr<CBaseDo> Circle(const CPoint& centre, int radius)
{
    O2DCurve curve;
    curve.AppendEllipse(radius, radius, 0, 36000, centre.x, centre.y, true);
    curve.AddClose();
    return Filled(curve, RGB(40, 40, 220));
}

CPtr<CBlendDo> StarToCircle()
{
    auto blend = MakePtr<CBlendDo>(StepCount(), Star(CPoint(100000, 324000), 90000),
                                   Circle(CPoint(1050000, 324000), 90000), nullptr, nullptr, 0);
    // Callers read or draw the steps straight away, so the blend is brought up to date before it
    // is handed out.
    blend->UpdateBlend();
    return blend;
}

// Copies of the blend's steps, as 100 curves of their own.
std::vector<CPtr<CBaseDo>> CloneSteps(const CBlendDo& blend)
{
    std::vector<CPtr<CBaseDo>> copies;
    for (const CPtr<CBaseDo>& step : blend.GetFirstGroup()->GetStepObjects())
        copies.push_back(step->Clone());
    return copies;
}

// The context is built from the target, so target must stay declared before it: members are
// initialised in declaration order. Draw never clears the bitmap, so repeated draws paint over
// each other.
struct View {
    View()
        : target(BitmapRenderTarget::Create(CSize(kViewWidth, kViewHeight))),
          context(MakePtr<CDrawContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), MakePtr<OrvexGDI::AbortFlag>(),
                                        nullptr))
    {
        // Scales by 1920 / 1152000 = 1/600: the star's centre at x = 100000 lands near pixel 167,
        // the circle's at 1050000 on pixel 1750. The destructor pops it while the target still
        // exists.
        target->PushWorldTransform(O2DLtGeneral(kScale, 0, 0, 0, kScale, 0));
    }
    ~View() { target->PopWorldTransform(); }
    void Draw(CBaseDo& object) { object.DrawToContext(context.get()); }

    CPtr<BitmapRenderTarget> target;
    CPtr<CDrawContext> context;
};

// The keys stay as they are, so every call repeats the same work. The mark has to come before the
// update that acts on it.
void RemakeSteps(CBlendDo& blend)
{
    blend.GetFirstGroup()->MarkForRebuild();
    blend.UpdateBlend();
}

// The median of runs of the work, in milliseconds.
double MedianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The heap the blend holds with its steps, and what is left once its steps are set to 0 (the keys and groups).
void ReportHeap()
{
    const long long before = bench_heap::LiveBytes();
    const CPtr<CBlendDo> blend = StarToCircle();
    const long long withSteps = bench_heap::LiveBytes() - before;
    // Both figures are taken against the same starting count, so the second is what remains, not
    // what was freed. The update comes before the reading so that the new step count has taken
    // effect.
    blend->SetSteps(0, 0, 1);
    blend->UpdateBlend();
    const long long withoutSteps = bench_heap::LiveBytes() - before;
    constexpr double kMB = 1024.0 * 1024.0;
    std::printf("Heap: the blend holds %.3f MB with its %d steps (aim under 4 MB), %.3f MB once its steps are set to "
                "0\n",
                double(withSteps) / kMB, StepCount(), double(withoutSteps) / kMB);
}

void ReportTimes()
{
    const int runs = int(BenchIterations(31));
    const CPtr<CBlendDo> blend = StarToCircle();
    const std::vector<CPtr<CBaseDo>> curves = CloneSteps(*blend);
    View view;
    // One untimed draw of everything, so that first-use costs stay out of the medians; a short run
    // has just one timed run per median.
    view.Draw(*blend);
    for (const CPtr<CBaseDo>& curve : curves)
        view.Draw(*curve);
    // Alternating, so that a busy machine weighs on both alike.
    std::vector<double> alone;
    std::vector<double> blended;
    for (int i = 0; i < 3; ++i) {
        alone.push_back(MedianMs(runs, [&] {
            for (const CPtr<CBaseDo>& curve : curves)
                view.Draw(*curve);
        }));
        blended.push_back(MedianMs(runs, [&] { view.Draw(*blend); }));
    }
    // The quickest of the three medians stands for each side, as the round least disturbed by
    // other work: 12, 10 and 15 ms would give 10.
    const double aloneMs = *std::min_element(alone.begin(), alone.end());
    const double blendMs = *std::min_element(blended.begin(), blended.end());
    // The copies are a temporary inside the timed work, so this figure includes freeing them as
    // well as making them.
    const double cloneMs = MedianMs(runs, [&] { benchmark::DoNotOptimize(CloneSteps(*blend)); });
    const double remakeMs = MedianMs(runs, [&] { RemakeSteps(*blend); });
    std::printf("Blend of %d steps, star to circle, %d x %d: drawn %.2f ms, its steps drawn alone %.2f ms (%.2fx, aim "
                "1.5x and 30 ms)\n",
                StepCount(), kViewWidth, kViewHeight, blendMs, aloneMs, blendMs / std::max(1e-9, aloneMs));
    std::printf("Steps made again %.2f ms, the same curves cloned %.2f ms (%.2fx, aim 3x and 50 ms)\n", remakeMs,
                cloneMs, remakeMs / std::max(1e-9, cloneMs));
}

// The same measurements as benchmarks, for comparison runs.
void BM_StepCurvesDrawnAloneBaseline(benchmark::State& state)
{
    const CPtr<CBlendDo> blend = StarToCircle();
    const std::vector<CPtr<CBaseDo>> curves = CloneSteps(*blend);
    View view;
    for (auto _ : state) {
        for (const CPtr<CBaseDo>& curve : curves)
            view.Draw(*curve);
    }
}

void BM_BlendRedrawn(benchmark::State& state)
{
    const CPtr<CBlendDo> blend = StarToCircle();
    View view;
    for (auto _ : state)
        view.Draw(*blend);
}

void BM_StepCurvesClonedBaseline(benchmark::State& state)
{
    const CPtr<CBlendDo> blend = StarToCircle();
    for (auto _ : state)
        benchmark::DoNotOptimize(CloneSteps(*blend));
}

void BM_BlendStepsMadeAgain(benchmark::State& state)
{
    const CPtr<CBlendDo> blend = StarToCircle();
    for (auto _ : state)
        RemakeSteps(*blend);
}

} // namespace

// Registration happens during static initialisation, so BenchIterations reads the environment
// before main starts; setting the short-run variable inside main would be too late for these
// counts.
BENCHMARK(BM_StepCurvesDrawnAloneBaseline)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_BlendRedrawn)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_StepCurvesClonedBaseline)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_BlendStepsMadeAgain)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));

int main(int argc, char** argv)
{
    // Must precede the QGuiApplication, which picks its platform plugin on construction; offscreen
    // lets the bench run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Both reports run before the benchmark library sees the command line, so they print whatever
    // filter is given, and their memory counts towards the peak printed at the end.
    ReportHeap();
    ReportTimes();
    return RunBenchmarksAndReportPeak(argc, argv);
}
