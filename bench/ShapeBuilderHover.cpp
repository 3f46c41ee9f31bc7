// The shape builder's hover over 100 overlapping circles: the region under the mouse found afresh at each move
// along a path across them (goal: under 16 ms a move). Beside it, the scissors' cut of 200 overlapping shapes
// along one line as one step, and Clipper's difference of the same outlines alone, for scale.
#include "bench/BenchSupport.h"
#include "commands/KnifeCut.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ContainerDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DShapeMan.h"
#include "view/CurveJoin.h"
#include "view/ShapeBuilderRegions.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kRadius = 40000;

// count circles in rows of ten, each overlapping its neighbours.
struct Scene {
    explicit Scene(int count)
    {
        spread = MakePtr<CSpread>();
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        for (int i = 0; i < count; ++i) {
            O2DCurve circle;
            circle.AppendEllipse(kRadius, kRadius, 0, 36000, 50000 + (i % 10) * 30000, 50000 + (i / 10) * 30000, true);
            circle.SetIsClosed(true);
            CPtr<CBaseDo> object(MakePtr<CPolyCurveDo>(circle));
            spread->GetLayer(0)->AddObject(object);
            objects.push_back(object);
        }
    }
    ShapeBuilderRegions Engine()
    {
        return ShapeBuilderRegions([this] {
            ShapeBuilderView view;
            view.document = &doc;
            view.currentSpread = spread;
            return view;
        });
    }

    CVantilDoc doc;
    CPtr<CSpread> spread;
    std::vector<CPtr<CBaseDo>> objects;
};

O2DPolyPolygon Ribbon()
{
    O2DCurve line;
    line.StartCurve(CPoint(0, 100000));
    line.AddLine(CPoint(400000, 620000));
    line.EndCurve();
    O2DPolyCurve curves;
    curves.Add(line);
    return KnifeCut::RibbonAround(curves, 2);
}

// One hover step: the region under a point on a diagonal through the circles (a move of 20 points per pass).
void BM_ShapeBuilderHover100(benchmark::State& state)
{
    Scene scene(100);
    const ShapeBuilderRegions engine = scene.Engine();
    int step = 0;
    for (auto _ : state) {
        const CPoint at(40000 + (step % 20) * 15000, 40000 + (step % 20) * 13000);
        O2DPolyPolygon region;
        benchmark::DoNotOptimize(engine.FindRegionAt(at, region));
        ++step;
    }
}
BENCHMARK(BM_ShapeBuilderHover100)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(60));

// The scissors along one line through 200 overlapping circles, as one undoable step (made afresh each time).
void BM_KnifeCut200(benchmark::State& state)
{
    const O2DPolyPolygon ribbon = Ribbon();
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(200);
        state.ResumeTiming();
        KnifeCut::Result result;
        benchmark::DoNotOptimize(KnifeCut::CutObjects(scene->doc, scene->objects, ribbon, QStringLiteral("Cut"), result));
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KnifeCut200)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

// Clipper's difference of the same flattened outlines with the ribbon, nothing else.
void BM_KnifeCutClipperAlone200(benchmark::State& state)
{
    Scene scene(200);
    const O2DPolyPolygon ribbon = Ribbon();
    std::vector<O2DPolyPolygon> regions;
    for (const CPtr<CBaseDo>& object : scene.objects) {
        O2DPolyPolygon region;
        if (ShapeBuilderRegions::RegionOf(object, region))
            regions.push_back(region);
    }
    for (auto _ : state) {
        for (const O2DPolyPolygon& region : regions) {
            O2DPolyPolygon rest;
            O2DShapeMan::GpcPolygonClip(region, ribbon, rest, 0, nullptr, O2DFillRule::NonZero);
            benchmark::DoNotOptimize(rest);
        }
    }
}
BENCHMARK(BM_KnifeCutClipperAlone200)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

} // namespace

int main(int argc, char** argv) { return RunBenchmarksAndReportPeak(argc, argv); }
