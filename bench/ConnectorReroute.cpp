// Moving one end object on a spread of 200 boxes joined by 100 connectors, and routing the spread's connectors
// again, as the view does before it draws the next frame: automatic connectors (one graph for all, around the
// boxes) against the same move with direct connectors. Prints the heap the graph and the routes keep, and what
// closing the document leaves of the heap.
#include "bench/BenchSupport.h"
#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorRouter.h"
#include "document/ConnectorRoutes.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/LiveHeapBytes.h"

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr int kBoxSize = 12000;
constexpr int kPitchX = 34000;
constexpr int kPitchY = 68000;
constexpr int kConnectors = 100;

struct ConnectorScene {
    explicit ConnectorScene(int routerKind)
    {
        spread = MakePtr<CSpread>();
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        while (spread->GetPageCount() > 0)
            spread->RemovePage(0);
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, kColumns * kPitchX, kRows * kPitchY)));
        CLayer* layer = spread->GetCurrentLayer();
        const int boxes = int(BenchSize(kColumns * kRows));
        for (int i = 0; i < std::max(boxes, 2); ++i) {
            const int x = (i % kColumns) * kPitchX + 10000;
            const int y = (i / kColumns) * kPitchY + 10000;
            CPtr<CBaseDo> box = MakePtr<CPolyCurveDo>(O2DCurve(CRect(x, y, x + kBoxSize, y + kBoxSize)));
            layer->AddObject(box);
            objects.push_back(box);
        }
        const int count = int(objects.size());
        const int connectors = std::max(1, int(BenchSize(kConnectors)));
        for (int i = 0; i < connectors; ++i) {
            const int a = i % count;
            const int b = (i * 7 + 13) % count == a ? (a + 1) % count : (i * 7 + 13) % count;
            CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
            connector->SetRouter(*CreateConnectorRouter(routerKind, connector.get()), false);
            connector->SetConnection(0, objects[size_t(a)].get(), 0);
            connector->SetConnection(1, objects[size_t(b)].get(), 0);
            layer->AddObject(CPtr<CBaseDo>(connector.get()));
        }
        RerouteConnectorsOfSpread(doc, 0, nullptr);
    }
    ~ConnectorScene() { spread->GetCurrentLayer()->ReleaseObjects(); }

    // The first box moves a little, back and forth, and every connector of the spread is routed again.
    bool MoveAndReroute()
    {
        step = -step;
        objects.front()->Transform(O2DLtGeneral(1, 0, step, 0, 1, 0));
        bool changed = false;
        RerouteConnectorsOfSpread(doc, 0, &changed);
        return changed;
    }

    CVantilDoc doc;
    CPtr<CSpread> spread;
    std::vector<CPtr<CBaseDo>> objects;
    int step = 3000;
};

void MoveEndObject(benchmark::State& state, int routerKind)
{
    ConnectorScene scene(routerKind);
    int changed = 0;
    for (auto _ : state)
        changed += scene.MoveAndReroute();
    state.counters["changed_share"] = double(changed) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_MoveEndObjectAutomatic(benchmark::State& state) { MoveEndObject(state, CConnectorRouter::Graph); }
void BM_MoveEndObjectDirect(benchmark::State& state) { MoveEndObject(state, CConnectorRouter::Straight); }
BENCHMARK(BM_MoveEndObjectAutomatic)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(50));
BENCHMARK(BM_MoveEndObjectDirect)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(50));

// What one move and re-route keeps on the heap beyond the scene's first routes (the graph is built afresh each
// time), and what is left once the document is closed.
void ReportHeap()
{
    const long long empty = bench_heap::LiveBytes();
    {
        auto scene = std::make_unique<ConnectorScene>(CConnectorRouter::Straight);
        const long long direct = bench_heap::LiveBytes();
        scene.reset();
        auto automatic = std::make_unique<ConnectorScene>(CConnectorRouter::Graph);
        bench_heap::ResetPeak();
        automatic->MoveAndReroute();
        std::printf("Automatic routing over the direct scene: %.2f MB kept, %.2f MB at the peak of a re-route\n",
                    double(bench_heap::LiveBytes() - direct) / (1024.0 * 1024.0),
                    double(bench_heap::PeakBytes() - direct) / (1024.0 * 1024.0));
    }
    std::printf("Heap left after closing the document: %lld bytes\n", bench_heap::LiveBytes() - empty);
}

} // namespace

int main(int argc, char** argv)
{
    const int result = RunBenchmarksAndReportPeak(argc, argv);
    ReportHeap();
    return result;
}
