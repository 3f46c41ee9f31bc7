// A full-HD page of 500 filled and outlined curves: drawn through our render target, and the same shapes drawn
// with Cairo directly, to show what the layer costs over the library beneath it.
#include "bench/RenderSceneShapes.h"
#include "platform/gdi/BitmapRenderTarget.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <vector>

namespace {

using namespace RenderSceneBench;

// The scene is built once, before the timed loop, while creating and releasing the target falls
// inside each timed pass, as the surface and context do in CairoDirectly.
void ThroughRenderTarget(benchmark::State& state)
{
    const std::vector<Drawable> drawables = MakeDrawables();
    for (auto _ : state) {
        CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kWidth, kHeight));
        for (const Drawable& d : drawables)
            target->DrawPolyCurve(d.curve, d.brush, d.pen);
        benchmark::DoNotOptimize(target->GetDevicePixel(kWidth / 2, kHeight / 2));
    }
    // The invariant rate multiplies the 500 shapes by the passes run before dividing by the time:
    // 10 passes in 0.5 s report 10000 shapes/s.
    state.counters["shapes/s"] = benchmark::Counter(double(kShapes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ThroughRenderTarget)->Unit(benchmark::kMillisecond);

struct CairoPatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using Pattern = std::unique_ptr<cairo_pattern_t, CairoPatternDeleter>;

// Scales the 0 to 255 channels to Cairo's 0 to 1, so 51 becomes 0.2; alpha must already be in that
// range.
void SetRgb(cairo_pattern_t* p, double offset, COLORREF c, double alpha)
{
    cairo_pattern_add_color_stop_rgba(p, offset, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0,
                                      alpha);
}

void CairoDirectly(benchmark::State& state)
{
    // MakeShapes seeds its generator with a constant, so these are the same shapes, in the same
    // order, that MakeDrawables wraps.
    const std::vector<Shape> shapes = MakeShapes();
    std::vector<Pattern> fills, lines;
    for (const Shape& s : shapes) {
        const double alpha = s.halfTransparent ? 128.0 / 255.0 : 1.0;
        cairo_pattern_t* fill = nullptr;
        if (s.linear) {
            fill = cairo_pattern_create_linear(s.box.left, s.box.top, s.box.right, s.box.bottom);
            SetRgb(fill, 0.0, s.first, alpha);
            SetRgb(fill, 1.0, s.second, alpha);
        } else {
            fill = cairo_pattern_create_rgba(GetRValue(s.first) / 255.0, GetGValue(s.first) / 255.0,
                                             GetBValue(s.first) / 255.0, alpha);
        }
        // The vector takes over the creation reference; fills[i] and lines[i] must stay in step
        // with shapes[i].
        fills.emplace_back(fill);
        lines.emplace_back(cairo_pattern_create_rgba(GetRValue(s.line) / 255.0, GetGValue(s.line) / 255.0,
                                                     GetBValue(s.line) / 255.0, alpha));
    }
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
        cairo_t* cr = cairo_create(surface);
        cairo_set_line_width(cr, kLineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (size_t i = 0; i < shapes.size(); ++i) {
            const auto& p = shapes[i].points;
            cairo_move_to(cr, p[0].x, p[0].y);
            // k runs 1, 4, 7, 10, and each cubic ends at p[k + 2], where the next one starts, up
            // to p[12].
            for (int k = 1; k < 13; k += 3)
                cairo_curve_to(cr, p[k].x, p[k].y, p[k + 1].x, p[k + 1].y, p[k + 2].x, p[k + 2].y);
            cairo_close_path(cr);
            cairo_set_source(cr, fills[i].get());
            // Keeps the path for the outline; a plain fill would clear it and leave nothing to
            // stroke. The stroke then clears it for the next shape.
            cairo_fill_preserve(cr);
            cairo_set_source(cr, lines[i].get());
            cairo_stroke(cr);
        }
        // Cairo requires a flush before the pixels are read directly, as drawing may still be
        // pending.
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface)[0]);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    state.counters["shapes/s"] = benchmark::Counter(double(kShapes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(CairoDirectly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
