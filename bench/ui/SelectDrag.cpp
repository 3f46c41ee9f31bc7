// Handle drags of the select tool on a 1920 x 1080 offscreen view holding 1,000 filled curves, all selected: a
// corner-scale drag and a rotate drag of 200 moves each. Each move is timed from its dispatch to the view until
// the tool has drawn its feedback into the view's 1920 x 1080 tool overlay and presented it; the counters give the
// median and the slowest 5 % per move, and the heap the tool adds during the drag. "outlines" draws every object's
// outline under the live transform; "boxes" is the same selection over the wire-box limit, drawn as its box.
#include "bench/ui/ViewBenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DCurve.h"
#include "tools/HandleGeometry.h"
#include "tools/SelectMt.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kObjectCount = 1000;
constexpr int kMoves = 200;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

class DragView {
public:
    DragView()
    {
        CLayer* layer = AddBenchSpread(doc, CRect(0, 0, 720000, 576000));
        CSpread* spread = layer->GetSpread();
        const CFillSolid fill(0x3080C0, QStringLiteral("fill"));
        for (int i = 0; i < kObjectCount; ++i) {
            const CPtr<CBaseDo> object(RoundedBoxObject(72000 + (i % 40) * 14000, 72000 + (i / 40) * 14000, 12000, 12000, fill));
            spread->InsertObjectInLayer(object, i, layer);
            doc.GetSelection()->AddObjectOnSpread(object, 0);
        }
        view = OpenBenchView(doc, kWidth, kHeight);
        view->SetMouseToolByClass(QStringLiteral("CSelectMt"), true);
    }
    ~DragView() { CloseBenchView(doc, *view); }
    CSelectMt* Tool() const { return dynamic_cast<CSelectMt*>(view->GetMouseTool()); }
    QPoint Client(CPoint spread) const { return SpreadToClient(*view, spread); }
    void Send(QEvent::Type type, const QPoint& at) { SendBenchMouse(*view, type, at, type != QEvent::MouseButtonRelease); }

    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
};

DragView& View()
{
    return BenchFixture<DragView>();
}

// Runs one drag along the path; the per-move times in milliseconds and the most heap added at any move.
void RunDrag(benchmark::State& state, const std::vector<QPoint>& path, bool boxes)
{
    DragView& bench = View();
    bench.view->SetDisplayMode(state.range(1) != 0 ? 0 : 2);
    CSelectMt* tool = bench.Tool();
    if (!tool) {
        state.SkipWithError("no select tool");
        return;
    }
    CBaseDo::SetWireBoxLimit(boxes ? 10 : kObjectCount * 10);
    std::vector<double> times;
    long long addedHeap = 0;
    for (auto _ : state) {
        times.clear();
        const long long heapBefore = bench_heap::LiveBytes();
        bench.Send(QEvent::MouseMove, path.front());
        bench.Send(QEvent::MouseButtonPress, path.front());
        for (std::size_t i = 1; i < path.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            bench.Send(QEvent::MouseMove, path[i]);
            const auto end = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            addedHeap = std::max(addedHeap, bench_heap::LiveBytes() - heapBefore);
        }
        // End without a command, so that every run starts from the same objects.
        tool->OnCancelMode();
        bench.Send(QEvent::MouseButtonRelease, path.back());
    }
    std::sort(times.begin(), times.end());
    if (times.empty())
        return;
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    state.counters["slowest_ms"] = times.back();
    state.counters["heap_added_MB"] = double(addedHeap) / (1024.0 * 1024.0);
    state.counters["overlay_MB"] = double(kWidth) * kHeight * 4 / (1024.0 * 1024.0);
}

void BM_CornerScaleDrag(benchmark::State& state)
{
    DragView& bench = View();
    const CRect frame = bench.doc.GetSelection()->GetFrameRect();
    const QPoint corner = bench.Client(CPoint(frame.right, frame.bottom));
    std::vector<QPoint> path;
    for (int i = 0; i <= kMoves; ++i)
        path.push_back(corner + QPoint(i, i / 2));
    RunDrag(state, path, state.range(0) != 0);
}
BENCHMARK(BM_CornerScaleDrag)->ArgNames({"boxes", "wireframe"})->ArgsProduct({{0, 1}, {0, 1}})->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RotateDrag(benchmark::State& state)
{
    DragView& bench = View();
    CSelectMt* tool = bench.Tool();
    if (!tool) {
        state.SkipWithError("no select tool");
        return;
    }
    CSelection* selection = bench.doc.GetSelection();
    CPoint handle = tool->GetRotateHandles().Find(HandleGeometry::kTop).value_or(CPoint());
    selection->GetObjectTransform().ApplyTo(handle);
    const QPoint grab = bench.Client(handle);
    const QPoint centre = bench.Client(selection->GetReferencePoint());
    const QPoint arm = grab - centre;
    std::vector<QPoint> path;
    for (int i = 0; i <= kMoves; ++i) {
        const double a = i * 3.14159265358979 / kMoves;
        path.push_back(centre + QPoint(int(std::lround(arm.x() * std::cos(a) + arm.y() * std::sin(a))),
                                       int(std::lround(-arm.x() * std::sin(a) + arm.y() * std::cos(a)))));
    }
    RunDrag(state, path, state.range(0) != 0);
}
BENCHMARK(BM_RotateDrag)->ArgNames({"boxes", "wireframe"})->ArgsProduct({{0, 1}, {0, 1}})->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunViewBenchmarks<DragView>(argc, argv);
}
