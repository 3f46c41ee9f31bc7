// Create Contour on a traced outline of 5,000 points (a closed polyline of a wavy star, as tracing a picture
// gives) on an offscreen view: the whole command from its menu id, dialog answered with its defaults, to the
// contour added and selected as one undo step. The baseline of the same run is flattening and simplifying the
// same outline alone, the contour's first stage. The counters give the medians, the geometry's and the whole
// command's ratio to the baseline, and the most heap the contour's geometry holds above what was live before it.
#include "bench/LiveHeapBytes.h"
#include "bench/ui/ViewBenchSupport.h"
#include "commandtargets/ContourOutline.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "platform/common/OCInUIThread.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/Dialog.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kContourBenchPoints = 5000;
constexpr UINT kCreateContourCommand = 1083;
constexpr double kContourBenchPi = 3.14159265358979323846;
const CRect kContourBenchPage(0, 0, 720000, 576000);

// A wavy star about 4 inches across: five arms, a fine ripple and a little deterministic noise, so that no two
// neighbouring edges are in line and the offset has real work at every point.
O2DPolyCurve TracedOutline(int points)
{
    O2DCurve curve;
    unsigned noise = 12345;
    for (int i = 0; i < points; ++i) {
        noise = noise * 1103515245u + 12345u;
        const double angle = 2.0 * kContourBenchPi * i / points;
        const double jitter = double((noise >> 16) % 200) - 100.0;
        const double radius = 144000.0 * (1.0 + 0.3 * std::sin(5.0 * angle) + 0.02 * std::sin(97.0 * angle)) + jitter;
        const CPoint at(360000 + int(radius * std::cos(angle)), 288000 + int(radius * std::sin(angle)));
        if (i == 0)
            curve.StartCurve(at);
        else
            curve.AddLine(at);
    }
    curve.AddClose();
    O2DPolyCurve curves;
    curves.Add(curve);
    return curves;
}

class ContourBenchView {
public:
    ContourBenchView() : outline(TracedOutline(int(BenchSize(kContourBenchPoints))))
    {
        CLayer* layer = AddBenchSpread(doc, kContourBenchPage);
        doc.SetNotReady(false);
        doc.GetCmdStack()->SetStackSize(4);
        const CPtr<CPolyCurveDo> star = MakePtr<CPolyCurveDo>(outline);
        const OrvexGDI::CFillSolid fill(RGB(200, 120, 40), QString());
        star->SetBrushFill(&fill, false, false);
        source = CPtr<CBaseDo>(star);
        layer->GetSpread()->InsertObjectInLayer(source, 0, layer);
        view = OpenBenchView(doc, 1600, 1000);
    }
    ~ContourBenchView() { CloseBenchView(doc, *view); }

    CVantilDoc doc;
    O2DPolyCurve outline;
    CPtr<CBaseDo> source;
    std::unique_ptr<CVantilView> view;
};

double ContourBenchMs(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

double ContourBenchMedian(std::vector<double> times)
{
    if (times.empty())
        return 0.0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Each iteration flattens and simplifies the outline alone, builds the contour's geometry alone (flattening
// included), then runs Create Contour on it, its dialog and undo step included (undone afterwards, outside the
// timing).
void BM_CreateContourAgainstFlattenAndSimplify(benchmark::State& state)
{
    ContourBenchView& t = BenchFixture<ContourBenchView>();
    const CDialog::ModalHook previous = CDialog::SetModalHook([](CDialog& dialog) { dialog.OnOK(); });
    std::vector<double> baseline;
    std::vector<double> geometry;
    std::vector<double> contour;
    const CRect box = t.outline.GetBBox();
    const double distance = Contour::DistanceFor(std::hypot(double(box.Width()), double(box.Height())), 5);
    const Contour::FitSettings settings;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        const O2DPolyPolygon flat = Contour::PrepareOutline(t.outline);
        benchmark::DoNotOptimize(flat.GetPolyCount());
        baseline.push_back(ContourBenchMs(begin));

        begin = std::chrono::steady_clock::now();
        const O2DPolyCurve built =
            Contour::BuildContour(Contour::PrepareOutline(t.outline), distance, Contour::Side::Outside, settings);
        benchmark::DoNotOptimize(built.GetSize());
        geometry.push_back(ContourBenchMs(begin));

        t.doc.GetSelection()->SelectOnlyOnSpread(t.source, 0);
        const int steps = t.doc.GetCmdStack()->UndoSize();
        begin = std::chrono::steady_clock::now();
        t.view->OnCmdMsg(kCreateContourCommand, CN_COMMAND, nullptr, nullptr);
        contour.push_back(ContourBenchMs(begin));
        if (t.doc.GetCmdStack()->UndoSize() != steps + 1) {
            state.SkipWithError("Create Contour made no undo step");
            break;
        }
        state.PauseTiming();
        t.doc.GetCmdStack()->Undo();
        state.ResumeTiming();
    }
    CDialog::SetModalHook(previous);
    const double base = ContourBenchMedian(baseline);
    const double shape = ContourBenchMedian(geometry);
    const double whole = ContourBenchMedian(contour);
    state.counters["flatten_simplify_ms"] = base;
    state.counters["contour_geometry_ms"] = shape;
    state.counters["create_contour_ms"] = whole;
    state.counters["geometry_ratio"] = base > 0.0 ? shape / base : 0.0;
    state.counters["ratio"] = base > 0.0 ? whole / base : 0.0;
}
BENCHMARK(BM_CreateContourAgainstFlattenAndSimplify)
    ->Iterations(BenchIterations(20))
    ->Unit(benchmark::kMillisecond);

// The most heap the contour's geometry (flattening, offset, thinning, overlaps resolved, curves fitted) holds at
// once, above what was live before it: the command's working state.
void BM_ContourWorkingState(benchmark::State& state)
{
    const O2DPolyCurve outline = TracedOutline(int(BenchSize(kContourBenchPoints)));
    const CRect box = outline.GetBBox();
    const double distance = Contour::DistanceFor(std::hypot(double(box.Width()), double(box.Height())), 5);
    long long most = 0;
    for (auto _ : state) {
        const long long before = bench_heap::LiveBytes();
        bench_heap::ResetPeak();
        {
            const O2DPolyPolygon prepared = Contour::PrepareOutline(outline);
            const O2DPolyCurve contour =
                Contour::BuildContour(prepared, distance, Contour::Side::Outside, Contour::FitSettings());
            benchmark::DoNotOptimize(contour.GetSize());
        }
        most = std::max(most, bench_heap::PeakBytes() - before);
    }
    state.counters["working_state_MB"] = double(most) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ContourWorkingState)->Iterations(BenchIterations(5))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    OCInUIThreadInit();
    const int result = RunBenchmarksAndReportPeak(argc, argv);
    DropBenchFixture<ContourBenchView>();
    return result;
}
