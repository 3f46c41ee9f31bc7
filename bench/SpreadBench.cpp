// A spread of 10,000 filled curves: the heap it takes, a hit test at 1,000 points (topmost object under each),
// and a full draw into a 1920x1080 surface beside the same geometry drawn with Cairo directly.
// Goals: under 50 MB for the spread, under 8 us a hit point, the draw within 1.2x of Cairo alone drawing the same
// picture: CairoDirectlyInUnits, which strokes in document units under the view's scale as the program does
// (SpreadMatchesCairo checks it pixel for pixel). CairoDirectly strokes in pixels, which Cairo rounds otherwise
// along curves: a different, cheaper picture, listed for reference.
#include "bench/BenchSupport.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <memory>
#include <utility>
#include <random>
#include <vector>

using namespace OrvexGDI;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kShapes = 10000;
constexpr int kHitPoints = 1000;
constexpr int kUnitsPerPixel = 750;   // 96 pixels an inch
constexpr int kLineWidth = 2 * kUnitsPerPixel;

// One shape in pixels: a closed loop of four cubics around a box, a flat fill and a line.
struct Shape {
    std::array<CPoint, 13> points;   // start, then three points per cubic
    COLORREF fill, line;
};

std::vector<Shape> MakeShapes()
{
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> size(10, 60), channel(0, 255);
    std::vector<Shape> shapes;
    shapes.reserve(kShapes);
    for (int i = 0; i < kShapes; ++i) {
        const int w = size(random), h = size(random);
        const int x = std::uniform_int_distribution<int>(0, kWidth - w)(random);
        const int y = std::uniform_int_distribution<int>(0, kHeight - h)(random);
        Shape s;
        s.points = RoundedBoxCubics(x, y, w, h);
        s.fill = RGB(channel(random), channel(random), channel(random));
        s.line = RGB(channel(random), channel(random), channel(random));
        shapes.push_back(s);
    }
    return shapes;
}

// The shapes, made once for both sides, so that neither side's timing or count of instructions includes
// making them.
const std::vector<Shape>& SharedShapes()
{
    static const std::vector<Shape> shapes = MakeShapes();
    return shapes;
}

CPtr<CBaseDo> MakeObject(const Shape& s)
{
    const auto units = [](const CPoint& p) { return CPoint(p.x * kUnitsPerPixel, p.y * kUnitsPerPixel); };
    O2DCurve curve;
    curve.StartCurve(units(s.points[0]));
    for (int k = 1; k < 13; k += 3)
        curve.AddCubicSimple(units(s.points[k]), units(s.points[k + 1]), units(s.points[k + 2]), 0, 0);
    curve.AddClose();
    CPtr<CBaseDo> object = MakePtr<CPolyCurveDo>(curve);
    const CFillSolid brush(s.fill, QString());
    const CFillSolid pen(s.line, QString());
    const CLineStyleSolid line(kLineWidth);
    object->SetBrushFill(&brush, false, false);
    object->SetPenFill(&pen);
    object->SetLineStyle(&line, static_cast<unsigned>(CLineStyle::MaskAll));
    return object;
}

CPtr<CSpread> MakeSpread(const std::vector<Shape>& shapes)
{
    CPtr<CSpread> spread = MakePtr<CSpread>();
    const CPtr<CLayer> layer = spread->GetLayer(1);
    for (const Shape& s : shapes)
        layer->AddObject(MakeObject(s));
    spread->AttachLayers();
    return spread;
}

size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

double Megabytes(size_t bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// The spread the timed benchmarks share, built once with its bounds cached.
CSpread& SharedSpread()
{
    static const CPtr<CSpread> spread = [] {
        CPtr<CSpread> made = MakeSpread(SharedShapes());
        made->GetRenderBounds();
        return made;
    }();
    return *spread;
}

// The topmost object under the point, as the select tool asks: layers from the top down, and in each the
// objects its spatial index finds near the point, topmost first.
CBaseDo* TopObjectAt(CSpread& spread, const CPoint& point, int tolerance)
{
    const std::vector<CPtr<CLayer>>& layers = spread.GetLayers();
    const CRect area(point.x - tolerance, point.y - tolerance, point.x + tolerance, point.y + tolerance);
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (!*layer || !(*layer)->IsVisible())
            continue;
        for (const int index : (*layer)->ObjectsNear(area)) {
            const CPtr<CBaseDo> object = (*layer)->GetObject(index);
            if (object && object->HitTest(point, tolerance))
                return object.get();
        }
    }
    return nullptr;
}

// The same question asked of every object in turn, without the index: the reference the index is held to.
CBaseDo* TopObjectAtByScan(CSpread& spread, const CPoint& point, int tolerance)
{
    const std::vector<CPtr<CLayer>>& layers = spread.GetLayers();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (!*layer || !(*layer)->IsVisible())
            continue;
        const std::vector<CPtr<CBaseDo>>& objects = (*layer)->GetObjects();
        for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
            if (*object && (*object)->HitTest(point, tolerance))
                return object->get();
        }
    }
    return nullptr;
}

CPtr<BitmapRenderTarget> DrawSpread(CSpread& spread)
{
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kWidth, kHeight));
    target->SetViewTransform(
        O2DLtGeneral(target->GetDeviceClipRect(), CRect(0, 0, kWidth * kUnitsPerPixel, kHeight * kUnitsPerPixel)));
    CPtr<RenderTargetContext> context = MakePtr<RenderTargetContext>(CPtr<IRenderTarget>(target.get()), nullptr);
    spread.Render(context.get());
    return target;
}

// Runs first, while the heap holds nothing else of ours: what the spread keeps after it was built and its
// bounds cached, and again after one draw and one hit pass have filled the drawing caches.
void SpreadMemory(benchmark::State& state)
{
    const std::vector<Shape> shapes = MakeShapes();
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = HeapInUse();
        const double residentBefore = PeakResidentMB();
        CPtr<CSpread> spread = MakeSpread(shapes);
        spread->GetRenderBounds();
        const size_t built = HeapInUse();
        {
            CPtr<BitmapRenderTarget> target = DrawSpread(*spread);
            benchmark::DoNotOptimize(target->GetDevicePixel(kWidth / 2, kHeight / 2));
        }
        benchmark::DoNotOptimize(TopObjectAt(*spread, CPoint(kWidth * kUnitsPerPixel / 2, kHeight * kUnitsPerPixel / 2), 0));
        const size_t drawn = HeapInUse();
        state.counters["spread_MB"] = Megabytes(built - before);
        state.counters["after_draw_MB"] = Megabytes(drawn - before);
        state.counters["peak_resident_MB"] = PeakResidentMB() - residentBefore;
        std::printf("Spread of %d filled curves: %.1f MB built, %.1f MB with drawing caches (goal: under 50 MB)\n",
                    kShapes, Megabytes(built - before), Megabytes(drawn - before));
    }
}
BENCHMARK(SpreadMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

std::vector<CPoint> HitPoints()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(0, kWidth * kUnitsPerPixel - 1), y(0, kHeight * kUnitsPerPixel - 1);
    std::vector<CPoint> points;
    for (int i = 0; i < kHitPoints; ++i)
        points.emplace_back(x(random), y(random));
    return points;
}

// 1,000 points spread over the page, half of them on empty paper at the edges of shapes. The scan must find
// the same object at every point, or the run fails.
void RunHitTest(benchmark::State& state, CBaseDo* (*find)(CSpread&, const CPoint&, int))
{
    CSpread& spread = SharedSpread();
    const std::vector<CPoint> points = HitPoints();
    for (const CPoint& p : points) {
        if (find(spread, p, kUnitsPerPixel) != TopObjectAtByScan(spread, p, kUnitsPerPixel)) {
            state.SkipWithError("the index finds another object than the scan");
            return;
        }
    }
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const CPoint& p : points)
            hits += find(spread, p, kUnitsPerPixel) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.counters["us/point"] = benchmark::Counter(double(kHitPoints) * 1e-6,
                                                   benchmark::Counter::kIsIterationInvariantRate
                                                       | benchmark::Counter::kInvert);
}

// Goal: under 8 us a point.
void SpreadHitTest(benchmark::State& state)
{
    RunHitTest(state, &TopObjectAt);
}
BENCHMARK(SpreadHitTest)->Unit(benchmark::kMillisecond);

void SpreadHitTestByScan(benchmark::State& state)
{
    RunHitTest(state, &TopObjectAtByScan);
}
BENCHMARK(SpreadHitTestByScan)->Unit(benchmark::kMillisecond);

void SpreadDraw(benchmark::State& state)
{
    CSpread& spread = SharedSpread();
    for (auto _ : state) {
        CPtr<BitmapRenderTarget> target = DrawSpread(spread);
        benchmark::DoNotOptimize(target->GetDevicePixel(kWidth / 2, kHeight / 2));
    }
    state.counters["shapes/s"] = benchmark::Counter(double(kShapes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(SpreadDraw)->Unit(benchmark::kMillisecond);

// The same spread on the classic path: a render-context stack over a bitmap, as the view's screen context. The
// shapes lie on the current layer, which the stack draws whatever the preferences say of the others.
void SpreadDrawClassic(benchmark::State& state)
{
    CSpread& spread = SharedSpread();
    for (auto _ : state) {
        CBitmapRC rc;
        if (!rc.Create(CSize(kWidth, kHeight), 32, CRect(0, 0, kWidth * kUnitsPerPixel, kHeight * kUnitsPerPixel))) {
            state.SkipWithError("no bitmap context");
            return;
        }
        spread.DrawClassic(&rc);
        benchmark::DoNotOptimize(rc.GetAnimationObjectID());
    }
    state.counters["shapes/s"] = benchmark::Counter(double(kShapes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(SpreadDrawClassic)->Unit(benchmark::kMillisecond);

void Channel(COLORREF c, double rgb[3])
{
    rgb[0] = GetRValue(c) / 255.0;
    rgb[1] = GetGValue(c) / 255.0;
    rgb[2] = GetBValue(c) / 255.0;
}

// The same shapes, colours and line, straight into a new Cairo image surface: in pixels, or in document units
// under the view's scale. The settings are the objects': their fill rule is even-odd, their line solid with
// round joins and butt caps, anti-aliased as Cairo's default; the surface starts transparent on both sides.
cairo_surface_t* DrawShapesWithCairo(const std::vector<Shape>& shapes, double unitsPerPixel)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 1.0 / unitsPerPixel, 1.0 / unitsPerPixel);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_width(cr, double(kLineWidth) / kUnitsPerPixel * unitsPerPixel);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_miter_limit(cr, 4.0);
    for (const Shape& s : shapes) {
        const auto& p = s.points;
        const auto at = [unitsPerPixel](LONG v) { return double(v) * unitsPerPixel; };
        cairo_move_to(cr, at(p[0].x), at(p[0].y));
        for (int k = 1; k < 13; k += 3)
            cairo_curve_to(cr, at(p[k].x), at(p[k].y), at(p[k + 1].x), at(p[k + 1].y), at(p[k + 2].x),
                           at(p[k + 2].y));
        cairo_close_path(cr);
        double rgb[3];
        Channel(s.fill, rgb);
        cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]);
        cairo_fill_preserve(cr);
        Channel(s.line, rgb);
        cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

void DrawWithCairo(benchmark::State& state, double unitsPerPixel)
{
    const std::vector<Shape>& shapes = SharedShapes();
    for (auto _ : state) {
        cairo_surface_t* surface = DrawShapesWithCairo(shapes, unitsPerPixel);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface)[0]);
        cairo_surface_destroy(surface);
    }
    state.counters["shapes/s"] = benchmark::Counter(double(kShapes), benchmark::Counter::kIsIterationInvariantRate);
}

// The largest difference of any channel between the spread's picture and one of Cairo's, and how many pixels
// differ at all.
std::pair<int, long> Difference(const BitmapRenderTarget& target, cairo_surface_t* surface)
{
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int worst = 0;
    long differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint32_t direct;
            std::memcpy(&direct, data + static_cast<size_t>(y) * stride + 4 * static_cast<size_t>(x), 4);
            const std::uint32_t ours = target.GetDevicePixel(x, y);
            int most = 0;
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(int((ours >> shift) & 0xFF) - int((direct >> shift) & 0xFF)));
            worst = std::max(worst, most);
            differing += most > 0 ? 1 : 0;
        }
    }
    return {worst, differing};
}

// Not a timing: the spread's picture against Cairo's, pixel for pixel, so that the timings compare the same
// drawing. Cairo in document units draws exactly the spread's picture; in pixels it rounds the joins and bends
// of the lines by their width in pixels, which draws a different picture (and is cheaper).
void SpreadMatchesCairo(benchmark::State& state)
{
    for (auto _ : state) {
        CPtr<BitmapRenderTarget> target = DrawSpread(SharedSpread());
        for (const double unitsPerPixel : {double(kUnitsPerPixel), 1.0}) {
            cairo_surface_t* surface = DrawShapesWithCairo(SharedShapes(), unitsPerPixel);
            const auto [worst, differing] = Difference(*target, surface);
            cairo_surface_destroy(surface);
            const bool units = unitsPerPixel > 1.0;
            state.counters[units ? "units_max_difference" : "pixels_max_difference"] = worst;
            state.counters[units ? "units_pixels_differing" : "pixels_pixels_differing"] = double(differing);
            std::printf("Spread against Cairo in %s: %ld pixels differ, by at most %d levels a channel\n",
                        units ? "document units" : "pixels", differing, worst);
        }
    }
}
BENCHMARK(SpreadMatchesCairo)->Iterations(1)->Unit(benchmark::kMillisecond);

void CairoDirectly(benchmark::State& state)
{
    DrawWithCairo(state, 1.0);
}
BENCHMARK(CairoDirectly)->Unit(benchmark::kMillisecond);

void CairoDirectlyInUnits(benchmark::State& state)
{
    DrawWithCairo(state, kUnitsPerPixel);
}
BENCHMARK(CairoDirectlyInUnits)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Preferences are read from a private home, never the user's.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/mivora-bench-XXXXXX"));
    if (!home.isValid())
        return 2;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
