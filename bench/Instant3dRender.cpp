// A bevelled rectangle drawn as a solid at 96 dpi, against the same rectangle with a 10 pt drop shadow (the
// baseline of the same run); one step of a turning drag (new rotation, drawn again); and the memory twenty
// solids on a spread hold once drawn.
#include "BenchSupport.h"

#include "objects/Do3dBaseEffects.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/raster/LayerEffect.h"

#include <vector>

namespace {

// Two inches square at 72000 units per inch, drawn at 96 dpi: 192 pixels.
const CRect kInstant3dBenchShape(72000, 72000, 216000, 216000);
const CRect kInstant3dBenchWorld(0, 0, 288000, 288000);
const CSize kInstant3dBenchPixels(384, 384);

CPtr<CPolyCurveDo> Instant3dBenchRectangle()
{
    O2DPolyCurve curves;
    curves.AddRect(kInstant3dBenchShape);
    CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(curves);
    const OrvexGDI::CFillSolid fill(RGB(200, 60, 40), QString());
    shape->SetBrushFill(&fill, false, false);
    return shape;
}

O3dApplet::Parameters Instant3dBenchBevel(double yDegrees)
{
    O3dApplet::Parameters p;
    p.bevelType = 3;
    p.bevelInner = 7200;
    p.bevelDepth = 7200;
    p.extrusion = 36000;
    p.SetRotation({20, yDegrees, 0}, true);
    return p;
}

void BM_ShadowedRectangleBaseline(benchmark::State& state)
{
    CPtr<CPolyCurveDo> shape = Instant3dBenchRectangle();
    CDropShadowEffect shadow;
    shadow.SetDistance(10 * 1000);   // 10 pt
    shadow.SetRadius(10 * 1000);
    shadow.SetEnabled(true);
    shape->SetLayerEffect(shadow);
    OrvexGDI::CBitmapRC rc;
    rc.Create(kInstant3dBenchPixels, 32, kInstant3dBenchWorld);
    int round = 0;
    for (auto _ : state) {
        // A new colour each round: nothing kept from the round before.
        const OrvexGDI::CFillSolid fill(RGB(200, 60, round++ % 200), QString());
        shape->SetBrushFill(&fill, false, false);
        shape->Draw(&rc);
        benchmark::DoNotOptimize(rc.GetBitmap());
    }
}

void BM_BevelledSolid(benchmark::State& state)
{
    CPtr<CPolyCurveDo> shape = Instant3dBenchRectangle();
    shape->Get3dEffects()->SetParameterSet(Instant3dBenchBevel(30));
    shape->Set3dEffectsEnabled(true);
    OrvexGDI::CBitmapRC rc;
    rc.Create(kInstant3dBenchPixels, 32, kInstant3dBenchWorld);
    int round = 0;
    for (auto _ : state) {
        const OrvexGDI::CFillSolid fill(RGB(200, 60, round++ % 200), QString());
        shape->SetBrushFill(&fill, false, false);
        shape->Draw(&rc);
        benchmark::DoNotOptimize(rc.GetBitmap());
    }
}

// One step of a turning drag: a new rotation, new bounds and the solid drawn again.
void BM_TurningDragStep(benchmark::State& state)
{
    CPtr<CPolyCurveDo> shape = Instant3dBenchRectangle();
    shape->Get3dEffects()->SetParameterSet(Instant3dBenchBevel(30));
    shape->Set3dEffectsEnabled(true);
    OrvexGDI::CBitmapRC rc;
    rc.Create(kInstant3dBenchPixels, 32, kInstant3dBenchWorld);
    int step = 0;
    for (auto _ : state) {
        shape->Get3dEffects()->SetParameterSet(Instant3dBenchBevel(-60 + (step++ % 120)));
        shape->InvalidateCachedGeometry();
        shape->Draw(&rc);
        benchmark::DoNotOptimize(rc.GetBitmap());
    }
}

void BM_TwentySolidsMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const double before = ResidentMB();
        std::vector<CPtr<CPolyCurveDo>> shapes;
        OrvexGDI::CBitmapRC rc;
        rc.Create(CSize(1920, 1080), 32, CRect(0, 0, 1440000, 810000));
        for (int i = 0; i < 20; ++i) {
            CPtr<CPolyCurveDo> shape = Instant3dBenchRectangle();
            shape->Get3dEffects()->SetParameterSet(Instant3dBenchBevel(i * 5 - 50));
            shape->Set3dEffectsEnabled(true);
            shape->Draw(&rc);
            shapes.push_back(shape);
        }
        state.counters["resident_MB"] = ResidentMB() - before;
    }
}

} // namespace

BENCHMARK(BM_ShadowedRectangleBaseline)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_BevelledSolid)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_TurningDragStep)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_TwentySolidsMemory)->Iterations(1);

int main(int argc, char** argv) { return RunBenchmarksAndReportPeak(argc, argv); }
