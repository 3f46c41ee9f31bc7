// The erase tool's hot path: flatten a large outline and cut a stroke out of it.
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DShapeMan.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

// A closed wavy ring of 10 000 smart cubic nodes, about 20 cm across.
O2DPolyCurve bigOutline()
{
    constexpr int kNodes = 10000;
    O2DCurve curve;
    // The loop includes k = kNodes, where the angle is a full turn and the point rounds to the
    // first one again, (280000, 0), so the ring already meets itself before AddClose.
    for (int k = 0; k <= kNodes; ++k) {
        const double a = 2 * std::numbers::pi * k / kNodes;
        // The radius swings between 274000 and 286000 in 400 waves, which leaves 25 nodes for each
        // wave.
        const double r = 280000 + 6000 * std::sin(a * 400);
        const CPoint p(static_cast<int>(std::lround(r * std::cos(a))), static_cast<int>(std::lround(r * std::sin(a))));
        if (k == 0)
            curve.StartCurve(p);
        else
            curve.AddCubic(p, p, p, 4, 4, false);
    }
    curve.AddClose();
    curve.EndCurve();
    O2DPolyCurve curves;
    curves.Add(curve);
    return curves;
}

O2DPolyPolygon eraserStroke()
{
    O2DArrayPoint band;
    // Both ends lie outside the ring, whose radius is at most 286000, and the line passes near the
    // centre (y = 5000 at x = 0), so the band crosses the ring on two sides.
    band.AppendThickLine({-400000, -50000}, {400000, 60000}, 30000);
    band.AddClose();
    return O2DPolyPolygon(band, true);
}

void ExpandAndClip(benchmark::State& state)
{
    const O2DPolyCurve outline = bigOutline();
    const O2DPolyPolygon stroke = eraserStroke();
    for (auto _ : state) {
        // Both polygons are new in each pass, so no pass starts with the points of the one before;
        // their allocation is timed too.
        O2DPolyPolygon flat;
        outline.ExpandAdaptive(flat, 1);
        O2DPolyPolygon result;
        benchmark::DoNotOptimize(O2DShapeMan::GpcPolygonClip(flat, stroke, result, 0));
        benchmark::DoNotOptimize(result.GetSize());
    }
}
BENCHMARK(ExpandAndClip)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
