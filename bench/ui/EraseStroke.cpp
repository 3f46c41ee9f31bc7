// An erase stroke across 200 overlapping shapes on a 1920 x 1080 offscreen view. Each painting move is timed from
// the mouse move until the tool has painted the nib into its plane and the overlay shows it; the release is timed
// whole (the painted plane traced, the shapes it reaches cut and put back in one undo step). In the same run the
// bare polygon difference of the same shapes' outlines with the same stroke region (the swept nib) is timed for
// comparison. The heap the stroke adds while it is painted is reported. Every run's erase is undone.
#include "bench/ui/ViewBenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DShapeMan.h"
#include "tools/EraseToolMt.h"
#include "tools/VectorManipulationToolHelper.h"
#include "view/SnappingManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kShapeCount = 200;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSamples = 240;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A wave across the middle of the view, every sample a few pixels on.
std::vector<QPoint> StrokePath()
{
    std::vector<QPoint> path;
    for (int i = 0; i < kSamples; ++i)
        path.emplace_back(160 + i * 6, 540 + int(std::lround(160.0 * std::sin(i / 20.0))));
    return path;
}

class EraseView {
public:
    EraseView()
    {
        CLayer* layer = AddBenchSpread(doc, CRect(0, 0, 720000, 576000));
        CSpread* spread = layer->GetSpread();
        doc.SetNotReady(false);
        const OrvexGDI::CFillSolid fill(0x3080C0, QStringLiteral("fill"));
        // Rounded boxes of two inches that overlap their neighbours by half, in a band across the page.
        for (int i = 0; i < kShapeCount; ++i) {
            const CPtr<CBaseDo> object(
                RoundedBoxObject(36000 + (i % 40) * 15000, 150000 + (i / 40) * 50000, 144000, 144000, fill));
            spread->InsertObjectInLayer(object, i, layer);
        }
        view = OpenBenchView(doc, kWidth, kHeight);
        view->GetSnappingManager()->SetOn(false);
        view->SetMouseToolByClass(QStringLiteral("CEraseToolMt"), true);
    }
    ~EraseView() { CloseBenchView(doc, *view); }

    CEraseToolMt* Tool() const { return dynamic_cast<CEraseToolMt*>(view->GetMouseTool()); }
    void Mouse(QEvent::Type type, const QPoint& at) { SendBenchMouse(*view, type, at, type != QEvent::MouseButtonRelease); }

    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
};

EraseView& View()
{
    return BenchFixture<EraseView>();
}

// The region the nib sweeps along the path, in spread units, and every shape's outline.
void BareDifferenceInputs(EraseView& bench, CEraseToolMt& tool, const std::vector<QPoint>& path,
                          O2DPolyPolygon& region, std::vector<O2DPolyPolygon>& outlines)
{
    O2DArrayPoint spreadPath;
    const O2DLtGeneral toSpread = tool.GetScreenToSpreadTransform(0, true);
    for (const QPoint& p : path) {
        CPoint at(p.x(), p.y());
        toSpread.ApplyTo(at);
        spreadPath.Add(at);
    }
    O2DPolyPolygon line(spreadPath, false);
    O2DPolyPolygon band;
    VectorManipulationToolHelper::OffsetPolygonsToStroke(band, line, tool.GetNibWidth());
    O2DShapeMan::Simplify(band, region);
    for (const CPtr<CBaseDo>& object : bench.doc.GetSpread(0)->GetCurrentLayer()->GetObjects()) {
        O2DPolyPolygon outline;
        object.Cast<CPolyCurveDo>()->GetPolyCurve()->ExpandAdaptive(outline, 1);
        outlines.push_back(outline);
    }
}

void BM_EraseStroke(benchmark::State& state)
{
    EraseView& bench = View();
    CEraseToolMt* tool = bench.Tool();
    if (!tool) {
        state.SkipWithError("no erase tool");
        return;
    }
    const std::vector<QPoint> path = StrokePath();
    std::vector<double> moves;
    std::vector<double> releases;
    std::vector<double> bare;
    long long addedHeap = 0;
    int pieces = 0;
    for (auto _ : state) {
        if (!WaitUntilBenchViewRendered(*bench.view)) {
            state.SkipWithError("the view did not settle");
            return;
        }
        const long long heapBefore = bench_heap::LiveBytes();
        const int stepsBefore = bench.doc.GetCmdStack()->UndoSize();
        bench.Mouse(QEvent::MouseMove, path.front());
        bench.Mouse(QEvent::MouseButtonPress, path.front());
        for (size_t i = 1; i < path.size(); ++i) {
            const auto start = Clock::now();
            bench.Mouse(QEvent::MouseMove, path[i]);
            bench.view->UpdateWindow();
            moves.push_back(MillisecondsSince(start));
        }
        addedHeap = std::max(addedHeap, bench_heap::LiveBytes() - heapBefore);
        const auto releaseStart = Clock::now();
        bench.Mouse(QEvent::MouseButtonRelease, path.back());
        releases.push_back(MillisecondsSince(releaseStart));
        if (bench.doc.GetCmdStack()->UndoSize() != stepsBefore + 1) {
            state.SkipWithError("the stroke erased nothing");
            return;
        }
        pieces = bench.doc.GetSelection()->GetCount();
        bench.doc.GetCmdStack()->Undo();
        bench.doc.GetSelection()->RemoveAll();

        O2DPolyPolygon region;
        std::vector<O2DPolyPolygon> outlines;
        BareDifferenceInputs(bench, *tool, path, region, outlines);
        const auto bareStart = Clock::now();
        for (const O2DPolyPolygon& outline : outlines) {
            O2DPolyPolygon left;
            std::vector<int> holes;
            O2DShapeMan::GpcPolygonClip(outline, region, left, 0, &holes);
        }
        bare.push_back(MillisecondsSince(bareStart));
    }
    std::sort(moves.begin(), moves.end());
    std::sort(releases.begin(), releases.end());
    std::sort(bare.begin(), bare.end());
    if (moves.empty())
        return;
    state.counters["shapes"] = kShapeCount;
    state.counters["pieces"] = pieces;
    state.counters["move_median_ms"] = moves[moves.size() / 2];
    state.counters["move_p95_ms"] = moves[std::min(moves.size() - 1, moves.size() * 95 / 100)];
    state.counters["move_slowest_ms"] = moves.back();
    state.counters["release_median_ms"] = releases[releases.size() / 2];
    state.counters["release_slowest_ms"] = releases.back();
    state.counters["bare_difference_median_ms"] = bare[bare.size() / 2];
    state.counters["heap_added_MB"] = double(addedHeap) / (1024.0 * 1024.0);
}
BENCHMARK(BM_EraseStroke)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunViewBenchmarks<EraseView>(argc, argv);
}
