// The attribute commands through the document's stack. A line-weight slider drag: 200 weight changes on 1,000
// curves, half of them in groups of two, folding into one step; prints the slowest step, the undo of the merged
// step, the heap the stack keeps for it and how many old styles it holds. And a fill change on 10,000 curves
// beside setting the same fills directly.
#include "bench/BenchSupport.h"
#include "commands/CmdChangeFill.h"
#include "commands/CmdSetLineStyle.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/FilledDo.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "document/Selection.h"

#include <benchmark/benchmark.h>
#include <oneapi/tbb/global_control.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/LiveHeapBytes.h"

namespace {

constexpr int kDragCurves = 1000;
constexpr int kDragSteps = 200;
constexpr int kFillCurves = 10000;

CPtr<CBaseDo> Box(int i)
{
    const auto p = RoundedBoxCubics(3000 * (i % 40), 900 * (i / 40), 2000, 1500);
    O2DCurve curve;
    curve.StartCurve(p[0]);
    for (int k = 1; k + 2 < static_cast<int>(p.size()); k += 3)
        curve.AddCubicSimple(p[k], p[k + 1], p[k + 2], O2DCurve::kSmooth, O2DCurve::kSmooth);
    curve.SetIsClosed(true);
    CPtr<CBaseDo> box(MakePtr<CPolyCurveDo>(curve));
    const OrvexGDI::CLineStyleSolid line(500.0 + i % 7);
    box->SetLineStyle(&line, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    return box;
}

// One spread; count curves, every other pair of them put in a group of two (so half the curves are in groups).
struct AttributeProject {
    AttributeProject()
    {
        spread = MakePtr<CSpread>();
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        layer = spread->GetCurrentLayer();
    }
    void AddHalfGrouped(int count)
    {
        for (int i = 0; i < count; i += 4) {
            std::vector<CPtr<CBaseDo>> pair = {Box(i), Box(i + 1)};
            CPtr<CGroupDo> group = MakePtr<CGroupDo>(pair, CContainerDo::TypePlain);
            top.push_back(CPtr<CBaseDo>(group.get()));
            top.push_back(Box(i + 2));
            top.push_back(Box(i + 3));
        }
        for (const CPtr<CBaseDo>& object : top)
            layer->AddObject(object);
        doc.GetSelection()->SetObjects(top, 0);
    }
    void AddPlain(int count)
    {
        for (int i = 0; i < count; ++i) {
            top.push_back(Box(i));
            layer->AddObject(top.back());
        }
        doc.GetSelection()->SetObjects(top, 0);
    }

    CVantilDoc doc;
    CPtr<CSpread> spread;
    CLayer* layer = nullptr;
    std::vector<CPtr<CBaseDo>> top;
};

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

CPtr<OCCmd> WeightCommand(double width)
{
    return CPtr<OCCmd>(MakePtr<CCmdSetLineStyle>(OrvexGDI::CLineStyleSolid(width),
                                                 static_cast<unsigned>(OrvexGDI::CLineStyle::MaskWidth)));
}

// A drag of 200 weight steps that fold into one, then its undo and redo.
void BM_WeightSliderDrag(benchmark::State& state)
{
    const tbb::global_control oneCore(tbb::global_control::max_allowed_parallelism, 1);
    double worstStep = 0;
    double undoMs = 0;
    double redoMs = 0;
    double keptBytes = 0;
    double oldStyles = 0;
    double steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<AttributeProject>();
        project->AddHalfGrouped(kDragCurves);
        const long long before = bench_heap::LiveBytes();
        state.ResumeTiming();
        for (int i = 0; i < kDragSteps; ++i) {
            const auto start = std::chrono::steady_clock::now();
            project->doc.DoCommand(WeightCommand(1000.0 + 10.0 * i));
            worstStep = std::max(worstStep, MsSince(start));
        }
        state.PauseTiming();
        // The styles replaced in place have the same size as before: what the heap grew by is the stack's step.
        keptBytes = double(bench_heap::LiveBytes() - before);
        steps = project->doc.GetCmdStack()->UndoSize();
        if (const auto* merged = dynamic_cast<const CCmdSetLineStyle*>(project->doc.GetCmdStack()->GetUndo(0)))
            oldStyles = double(merged->GetRecordedCount());
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        project->doc.GetCmdStack()->Undo();
        undoMs = std::max(undoMs, MsSince(start));
        start = std::chrono::steady_clock::now();
        project->doc.GetCmdStack()->Redo();
        redoMs = std::max(redoMs, MsSince(start));
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    state.counters["worst_step_ms"] = worstStep;
    state.counters["undo_merged_ms"] = undoMs;
    state.counters["redo_merged_ms"] = redoMs;
    state.counters["steps_on_stack"] = steps;
    state.counters["old_styles_kept"] = oldStyles;
    state.counters["stack_bytes"] = keptBytes;
    std::printf("Weight drag: %d steps on %d curves (half in groups): worst step %.2f ms, undo of the merged step "
                "%.2f ms, redo %.2f ms; %g step(s) on the stack holding %g old styles in %.0f bytes (%.1f per curve)\n",
                kDragSteps, kDragCurves, worstStep, undoMs, redoMs, steps, oldStyles, keptBytes, keptBytes / kDragCurves);
}
BENCHMARK(BM_WeightSliderDrag)->Unit(benchmark::kMillisecond)->Iterations(3);

// The fill command on 10,000 curves beside setting the same fills directly, on one project, one after the other
// in each iteration, each changing every curve's colour; the stack is emptied between iterations outside the
// timing, so that each command step starts from the same stack.
void BM_FillChangeCommandBesideDirect(benchmark::State& state)
{
    const tbb::global_control oneCore(tbb::global_control::max_allowed_parallelism, 1);
    AttributeProject project;
    project.AddPlain(kFillCurves);
    const CFillSolid fills[] = {CFillSolid(RGB(255, 0, 0), QStringLiteral("Red")),
                                CFillSolid(RGB(0, 0, 255), QStringLiteral("Blue")),
                                CFillSolid(RGB(0, 160, 0), QStringLiteral("Green"))};
    double commandMs = 0;
    double directMs = 0;
    int round = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        project.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdChangeFill>(CCmdChangeFill::kBrushPart, &fills[round % 3], false)));
        commandMs += MsSince(start);
        ++round;
        start = std::chrono::steady_clock::now();
        for (const CPtr<CBaseDo>& object : project.top)
            object->SetBrushFill(&fills[round % 3], false, true);
        directMs += MsSince(start);
        ++round;
        state.PauseTiming();
        project.doc.GetCmdStack()->Clear();
        state.ResumeTiming();
    }
    const double iterations = double(state.iterations());
    state.counters["command_ms"] = commandMs / iterations;
    state.counters["direct_ms"] = directMs / iterations;
    state.counters["command_over_direct"] = commandMs / directMs;
    std::printf("Fill change on %d curves: command %.2f ms, direct %.2f ms, ratio %.2f\n", kFillCurves,
                commandMs / iterations, directMs / iterations, commandMs / directMs);
}
BENCHMARK(BM_FillChangeCommandBesideDirect)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksAndReportPeak(argc, argv); }
