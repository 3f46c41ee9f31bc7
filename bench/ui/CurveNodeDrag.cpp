// Drags of the node tool on a 1920 x 1080 offscreen view holding 1,000 wavy curves of 40 nodes, 200 of them
// selected with every node selected: a node drag (all selected nodes move) and a control-handle drag of 200 moves
// each, and as the baseline the select tool's move drag of the same 200 objects in the same run. Each move is
// timed from its dispatch to the view until the tool has drawn its feedback into the view's overlay and presented
// it; the counters give the median and the slowest 5 % per move, and the heap the drag adds (its working copies
// of the curves).
#include "bench/ui/ViewBenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "document/CurveSelectionItem.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "tools/BaseMt.h"
#include "view/ui/VantilView.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kCurveCount = 1000;
constexpr int kSelectedEvery = 5;   // 200 of the 1,000 curves
constexpr int kNodesPerCurve = 40;
constexpr int kMoves = 200;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kLeft = 20000;
constexpr int kTop = 20000;
constexpr int kNodeStep = 17000;
constexpr int kRowStep = 536;
constexpr int kWave = 3000;

// A curve of kNodesPerCurve smooth nodes across the page, its cubic segments bending up and down in turn.
O2DCurve WaveCurve(int y)
{
    O2DCurve curve;
    curve.StartCurve(CPoint(kLeft, y));
    for (int n = 1; n < kNodesPerCurve; ++n) {
        const int x0 = kLeft + (n - 1) * kNodeStep;
        const int bend = n % 2 ? -kWave : kWave;
        curve.AddCubicSimple(CPoint(x0 + kNodeStep / 3, y + bend), CPoint(x0 + 2 * kNodeStep / 3, y + bend),
                             CPoint(x0 + kNodeStep, y), O2DCurve::kSmooth, O2DCurve::kSmooth);
    }
    curve.EndCurve();
    return curve;
}

class NodeDragView {
public:
    NodeDragView()
    {
        CLayer* layer = AddBenchSpread(doc, CRect(0, 0, 720000, 576000));
        CSpread* spread = layer->GetSpread();
        for (int i = 0; i < kCurveCount; ++i) {
            const CPtr<CBaseDo> object(MakePtr<CPolyCurveDo>(WaveCurve(kTop + i * kRowStep)));
            spread->InsertObjectInLayer(object, i, layer);
            if (i % kSelectedEvery == 0)
                doc.GetSelection()->AddObjectOnSpread(object, 0);
        }
        view = OpenBenchView(doc, kWidth, kHeight);
    }
    ~NodeDragView() { CloseBenchView(doc, *view); }

    CBaseMt* Use(const char* className)
    {
        view->SetMouseToolByClass(QString::fromLatin1(className), true);
        return dynamic_cast<CBaseMt*>(view->GetMouseTool());
    }
    // Every node of every selected curve.
    void SelectAllNodes()
    {
        CurveSelectionList& nodes = doc.GetSelection()->GetNodeSelection();
        nodes.clear();
        const int objects = doc.GetSelection()->GetCount();
        for (int object = 0; object < objects; ++object) {
            for (int node = 0; node < kNodesPerCurve; ++node)
                nodes.push_back(CurveSelectionItem{object, 0, node * 3});
        }
    }
    QPoint Client(CPoint spread) const { return SpreadToClient(*view, spread); }
    void Send(QEvent::Type type, const QPoint& at) { SendBenchMouse(*view, type, at, type != QEvent::MouseButtonRelease); }

    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
};

NodeDragView& View()
{
    return BenchFixture<NodeDragView>();
}

// The first selected curve's point (node or control point) in client pixels.
QPoint FirstCurvePoint(NodeDragView& bench, int point)
{
    const int y = kTop;
    const int segment = (point + 2) / 3;
    const int x0 = kLeft + (segment - 1) * kNodeStep;
    switch (point % 3) {
    case 0:
        return bench.Client(CPoint(kLeft + point / 3 * kNodeStep, y));
    case 1:
        return bench.Client(CPoint(x0 + kNodeStep / 3, y + (segment % 2 ? -kWave : kWave)));
    default:
        return bench.Client(CPoint(x0 + 2 * kNodeStep / 3, y + (segment % 2 ? -kWave : kWave)));
    }
}

// Runs one drag of the tool from the grab point, kMoves moves of one pixel right and half a pixel down; every
// run ends cancelled, so that each starts from the same curves.
void RunDrag(benchmark::State& state, const char* toolClass, const QPoint& grab, bool nodes)
{
    NodeDragView& bench = View();
    CBaseMt* tool = bench.Use(toolClass);
    if (!tool) {
        state.SkipWithError("no tool");
        return;
    }
    std::vector<double> times;
    long long addedHeap = 0;
    for (auto _ : state) {
        if (nodes)
            bench.SelectAllNodes();
        else
            bench.doc.GetSelection()->ClearNodeSelection();
        times.clear();
        const long long heapBefore = bench_heap::LiveBytes();
        bench.Send(QEvent::MouseMove, grab);
        bench.Send(QEvent::MouseButtonPress, grab);
        for (int i = 1; i <= kMoves; ++i) {
            const auto start = std::chrono::steady_clock::now();
            bench.Send(QEvent::MouseMove, grab + QPoint(i, i / 2));
            const auto end = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            addedHeap = std::max(addedHeap, bench_heap::LiveBytes() - heapBefore);
        }
        if (!tool->IsDragging())
            state.SkipWithError("the press started no drag");
        tool->OnCancelMode();
        bench.Send(QEvent::MouseButtonRelease, grab + QPoint(kMoves, kMoves / 2));
    }
    std::sort(times.begin(), times.end());
    if (times.empty())
        return;
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    state.counters["slowest_ms"] = times.back();
    state.counters["heap_added_MB"] = double(addedHeap) / (1024.0 * 1024.0);
}

// The baseline: the select tool moves the 200 selected curves, grabbed on the first one's middle node.
void BM_SelectMoveDrag(benchmark::State& state)
{
    NodeDragView& bench = View();
    RunDrag(state, "CSelectMt", FirstCurvePoint(bench, kNodesPerCurve / 2 * 3), false);
}
BENCHMARK(BM_SelectMoveDrag)->Iterations(3)->Unit(benchmark::kMillisecond);

// All 8,000 selected nodes move with the middle node of the first selected curve.
void BM_NodeDrag(benchmark::State& state)
{
    NodeDragView& bench = View();
    RunDrag(state, "CCurveNodeMt", FirstCurvePoint(bench, kNodesPerCurve / 2 * 3), true);
}
BENCHMARK(BM_NodeDrag)->Iterations(3)->Unit(benchmark::kMillisecond);

// One control handle of the first selected curve's middle node, its other handle following (smooth node).
void BM_HandleDrag(benchmark::State& state)
{
    NodeDragView& bench = View();
    RunDrag(state, "CCurveNodeMt", FirstCurvePoint(bench, kNodesPerCurve / 2 * 3 + 1), true);
}
BENCHMARK(BM_HandleDrag)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunViewBenchmarks<NodeDragView>(argc, argv);
}
