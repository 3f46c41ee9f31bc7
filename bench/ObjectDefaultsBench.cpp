// The object defaults. An edit of the one selected object on a page of 1,000 objects (a fill change through the
// document's stack) with "Synchronize Defaults" on beside off, in the same run: on, the view's notice after the
// edit also takes the object's look into the defaults. And the heap a document's two tables hold.
#include "bench/BenchSupport.h"
#include "commands/CmdChangeFill.h"
#include "document/Layer.h"
#include "document/ObjectDefaults.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/QShapeDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DLtGeneral.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/LiveHeapBytes.h"

namespace {

constexpr int kDefaultsBenchObjects = 1000;
constexpr int kDefaultsBenchEdits = 1000;

struct DefaultsBenchPage {
    DefaultsBenchPage()
    {
        spread = MakePtr<CSpread>();
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        doc.GetCmdStack()->SetStackSize(50);
        const int count = static_cast<int>(BenchSize(kDefaultsBenchObjects));
        for (int i = 0; i < count; ++i) {
            CPtr<CQShapeDo> shape = MakePtr<CQShapeDo>();
            shape->FitShapeToRect(CRect(3000 * (i % 40), 3000 * (i / 40), 3000 * (i % 40) + 2000,
                                        3000 * (i / 40) + 2000), O2DLtGeneral());
            CObjectDefaults::Of(&doc).ApplyTo(shape.get(), true);
            spread->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(shape));
            if (i == 0)
                first = shape;
        }
        doc.GetSelection()->SelectOnlyOnSpread(CPtr<CBaseDo>(first), 0);
    }

    CVantilDoc doc;
    CPtr<CSpread> spread;
    CPtr<CQShapeDo> first;
};

// Seconds for the edits; with synchronise, each edit is followed by what the view does on its notice.
double TimeDefaultsEdits(DefaultsBenchPage& page, bool synchronise)
{
    const OrvexGDI::CFillSolid fills[] = {{RGB(255, 0, 0), QString()}, {RGB(0, 128, 0), QString()}};
    const auto start = std::chrono::steady_clock::now();
    const int edits = static_cast<int>(BenchSize(kDefaultsBenchEdits));
    for (int i = 0; i < edits; ++i) {
        page.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdChangeFill>(CCmdChangeFill::kBrushPart, &fills[i % 2], false)));
        if (synchronise)
            page.doc.GetObjectDefaults()->SynchroniseFromSelection(0);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_EditWithSynchroniseDefaultsBesideWithout(benchmark::State& state)
{
    DefaultsBenchPage page;
    double on = 0.0;
    double off = 0.0;
    bool onFirst = false;
    for (auto _ : state) {
        // Taking turns at going first, so that both see the same machine and neither always runs cold.
        if (onFirst)
            on += TimeDefaultsEdits(page, true);
        off += TimeDefaultsEdits(page, false);
        if (!onFirst)
            on += TimeDefaultsEdits(page, true);
        onFirst = !onFirst;
    }
    state.counters["on_over_off"] = off > 0.0 ? on / off : 0.0;
    std::printf("Edits with Synchronize Defaults on: %.2f ms, off: %.2f ms, ratio %.3f\n", on * 1000.0,
                off * 1000.0, off > 0.0 ? on / off : 0.0);
}
BENCHMARK(BM_EditWithSynchroniseDefaultsBesideWithout)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(6));

void BM_DocumentDefaultsTablesHeap(benchmark::State& state)
{
    long long bytes = 0;
    for (auto _ : state) {
        const long long before = bench_heap::LiveBytes();
        {
            CObjectDefaults ordinary(nullptr, false);
            CObjectDefaults keyFrames(nullptr, true);
            bytes = bench_heap::LiveBytes() - before;
            benchmark::DoNotOptimize(ordinary.GetLineStyle(0));
            benchmark::DoNotOptimize(keyFrames.GetLineStyle(0));
        }
    }
    state.counters["table_bytes"] = static_cast<double>(bytes);
    std::printf("A document's two object-defaults tables hold %lld bytes\n", bytes);
}
BENCHMARK(BM_DocumentDefaultsTablesHeap)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksAndReportPeak(argc, argv); }
