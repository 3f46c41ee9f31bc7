// Rebuilding the outlines of 10,000 quick-shape descriptions of mixed kinds with random handles (goal: under
// 50 ms on one core), and the memory the shapes take with their outlines (goal: under 60 MB).
#include "attributes/QuickShapeInfo.h"
#include "bench/BenchSupport.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kShapes = 10000;

// Every kind in turn, handles anywhere in their range, fit rectangles from 1000 units to about 1.4 inches.
std::vector<std::unique_ptr<CQuickShapeInfo>> makeShapes()
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> side(1000, 100000);
    std::vector<std::unique_ptr<CQuickShapeInfo>> shapes;
    shapes.reserve(kShapes);
    for (int i = 0; i < kShapes; ++i) {
        std::unique_ptr<CQuickShapeInfo> shape = CQuickShapeInfo::Create(i % CQuickShapeInfo::kTypeCount);
        const int w = side(random);
        const int h = side(random);
        shape->SetFitRect(CRect(0, 0, w, h));
        shape->SetTrueSize(w, h);
        for (int k = 0; k < shape->GetHandleCount(); ++k)
            shape->SetHandleValue(k, std::uniform_int_distribution<int>(0, shape->GetHandle(k).range)(random));
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

// The heap the outline holds, counted: curves with their point and type buffers, and the poly-curves.
size_t outlineBytes(const O2DPolyPolyCurve& outline)
{
    size_t bytes = 0;
    for (int p = 0; p < outline.GetSize(); ++p) {
        const O2DPolyCurve& poly = outline.GetAt(p);
        bytes += sizeof(O2DPolyCurve) + sizeof(void*);
        for (int c = 0; c < poly.GetSize(); ++c) {
            const O2DCurve& curve = poly.GetAt(c);
            bytes += sizeof(O2DCurve) + sizeof(void*) + curve.GetPoints().capacity() * sizeof(CPoint)
                     + curve.GetTypes().capacity();
        }
    }
    return bytes;
}

// Runs first, while the process is still small, so that the peak resident size grows by what it keeps.
void ShapesWithOutlinesMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const double before = PeakResidentMB();
        std::vector<std::unique_ptr<CQuickShapeInfo>> shapes = makeShapes();
        std::vector<O2DPolyPolyCurve> outlines(kShapes);
        size_t counted = 0;
        size_t points = 0;
        for (int i = 0; i < kShapes; ++i) {
            shapes[static_cast<size_t>(i)]->BuildOutline(outlines[static_cast<size_t>(i)]);
            counted += outlineBytes(outlines[static_cast<size_t>(i)]);
            counted += sizeof(CQuickShapeInfo) + 64;   // the description, whichever kind, with room to spare
            const O2DPolyPolyCurve& outline = outlines[static_cast<size_t>(i)];
            for (int p = 0; p < outline.GetSize(); ++p)
                for (int c = 0; c < outline.GetAt(p).GetSize(); ++c)
                    points += static_cast<size_t>(outline.GetAt(p).GetAt(c).GetPointCount());
        }
        state.counters["resident_MB"] = PeakResidentMB() - before;
        state.counters["counted_MB"] = double(counted) / (1024.0 * 1024.0);
        state.counters["points"] = double(points);
        benchmark::DoNotOptimize(outlines.data());
    }
}
BENCHMARK(ShapesWithOutlinesMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void RebuildOutlines(benchmark::State& state)
{
    const std::vector<std::unique_ptr<CQuickShapeInfo>> shapes = makeShapes();
    for (auto _ : state) {
        for (const std::unique_ptr<CQuickShapeInfo>& shape : shapes) {
            O2DPolyPolyCurve outline;
            shape->BuildOutline(outline);
            benchmark::DoNotOptimize(outline.GetSize());
        }
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
}
BENCHMARK(RebuildOutlines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
