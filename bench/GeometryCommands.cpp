// The geometry commands on 1,000 objects through the document's stack: align them left, distribute them, and
// undo each step; and a union (Add) of 1,000 overlapping curves beside one polygon-clipper pass alone on the
// same flattened polygons, with the boolean alone between them. Prints the undo records' bytes per object for the
// align step and the peak memory.
#include "bench/BenchSupport.h"
#include "commands/CmdAlign.h"
#include "commands/CmdJoin.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DShapeMan.h"
#include "view/CurveJoin.h"
#include "document/Selection.h"

#include <benchmark/benchmark.h>
#include <oneapi/tbb/global_control.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/LiveHeapBytes.h"

namespace {

constexpr int kObjects = 1000;

CPtr<CBaseDo> RoundedBox(int x, int y, int w, int h)
{
    const auto p = RoundedBoxCubics(x, y, w, h);
    O2DCurve curve;
    curve.StartCurve(p[0]);
    for (int i = 1; i + 2 < static_cast<int>(p.size()); i += 3)
        curve.AddCubicSimple(p[i], p[i + 1], p[i + 2], O2DCurve::kSmooth, O2DCurve::kSmooth);
    curve.SetIsClosed(true);
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curve));
}

struct Project {
    // Objects on a diagonal; with overlap each one covers part of the one before.
    explicit Project(bool overlap)
    {
        spread = MakePtr<CSpread>();
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        CLayer* layer = spread->GetCurrentLayer();
        const int step = overlap ? 700 : 3000;
        for (int i = 0; i < kObjects; ++i) {
            objects.push_back(RoundedBox(step * (i % 40), 900 * i, 2000, 1500));
            layer->AddObject(objects.back());
        }
        doc.GetSelection()->SetObjects(objects, 0);
    }

    void FillCaches()
    {
        for (const CPtr<CBaseDo>& object : objects) {
            object->GetBounds();
            object->GetRenderBounds();
            dynamic_cast<CPolyCurveDo&>(*object).GetTransformedCurves();
        }
        doc.GetSelection()->GetBounds();
    }

    CVantilDoc doc;
    CPtr<CSpread> spread;
    std::vector<CPtr<CBaseDo>> objects;
};

double StepMs(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration: align left, distribute, undo, undo; the counters give the slowest step of each kind.
void BM_AlignDistributeUndo(benchmark::State& state)
{
    const tbb::global_control oneCore(tbb::global_control::max_allowed_parallelism, 1);
    double recordBytes = 0;
    double slowest[4] = {};
    for (auto _ : state) {
        state.PauseTiming();
        Project project(false);
        // Caches filled before and after, so that the heap the align step keeps is its undo records and
        // bookkeeping.
        project.FillCaches();
        state.ResumeTiming();
        const long long before = bench_heap::LiveBytes();
        auto start = std::chrono::steady_clock::now();
        project.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdAlign>(1, 0, 0, 0, false, false)));
        slowest[0] = std::max(slowest[0], StepMs(start));
        state.PauseTiming();
        project.FillCaches();
        recordBytes = double(bench_heap::LiveBytes() - before) / kObjects;
        state.ResumeTiming();
        start = std::chrono::steady_clock::now();
        project.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdAlign>(9, 0, 0, 0, false, false)));
        slowest[1] = std::max(slowest[1], StepMs(start));
        start = std::chrono::steady_clock::now();
        project.doc.GetCmdStack()->Undo();
        slowest[2] = std::max(slowest[2], StepMs(start));
        start = std::chrono::steady_clock::now();
        project.doc.GetCmdStack()->Undo();
        slowest[3] = std::max(slowest[3], StepMs(start));
        state.PauseTiming();
        project.doc.GetCmdStack()->Clear();
        state.ResumeTiming();
    }
    state.counters["align_ms"] = slowest[0];
    state.counters["distribute_ms"] = slowest[1];
    state.counters["undo_distribute_ms"] = slowest[2];
    state.counters["undo_align_ms"] = slowest[3];
    // Heap kept by the align step (its undo records and the step's bookkeeping), per object.
    state.counters["align_undo_bytes_per_object"] = recordBytes;
}
BENCHMARK(BM_AlignDistributeUndo)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

void BM_UnionJoin(benchmark::State& state)
{
    const tbb::global_control oneCore(tbb::global_control::max_allowed_parallelism, 1);
    std::unique_ptr<Project> project;
    for (auto _ : state) {
        state.PauseTiming();
        // The previous project goes, and the new one has its bounds cached as a shown project has, outside the
        // timing.
        project.reset();
        project = std::make_unique<Project>(true);
        project->FillCaches();
        state.ResumeTiming();
        const CPtr<CCmdJoin> join = MakePtr<CCmdJoin>(CCmdJoin::Add);
        project->doc.DoCommand(CPtr<OCCmd>(join.get()));
        if (!join->HasResult())
            state.SkipWithError("the union gave no result");
    }
}
BENCHMARK(BM_UnionJoin)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(20));

// The boolean alone, without taking the shapes out and putting the result in.
void BM_UnionCurveJoinOnly(benchmark::State& state)
{
    const tbb::global_control oneCore(tbb::global_control::max_allowed_parallelism, 1);
    Project project(true);
    project.FillCaches();
    for (auto _ : state) {
        CurveJoin join(project.objects.front(), CurveJoin::Add);
        for (size_t i = 1; i < project.objects.size(); ++i)
            join.AddObject(project.objects[i]);
        if (!join.Compute())
            state.SkipWithError("the union gave no result");
    }
}
BENCHMARK(BM_UnionCurveJoinOnly)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(20));

// The same shapes flattened as the join flattens them, then one clipper union of all of them.
void BM_UnionClipperAlone(benchmark::State& state)
{
    const tbb::global_control oneCore(tbb::global_control::max_allowed_parallelism, 1);
    Project project(true);
    O2DPolyPolygon first;
    O2DPolyPolygon others;
    others.SetClosed(true);
    for (size_t i = 0; i < project.objects.size(); ++i) {
        O2DPolyPolygon flat;
        dynamic_cast<CPolyCurveDo&>(*project.objects[i]).GetTransformedCurves()->ExpandAdaptive(flat, 50);
        flat.SetClosed(true);
        if (i == 0)
            first = flat;
        else
            others.AddPolygon(flat.GetPolyAt(0));
    }
    for (auto _ : state) {
        O2DPolyPolygon result;
        O2DShapeMan::GpcPolygonClip(first, others, result, 3, nullptr, O2DFillRule::NonZero);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_UnionClipperAlone)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(20));

} // namespace

int main(int argc, char** argv) { return RunBenchmarksAndReportPeak(argc, argv); }
