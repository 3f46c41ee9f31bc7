// 200 brush strokes across a full-HD picture: painted with a bitmap brush (a 64 x 64 grey texture stamped along
// each line) and with a spray brush, against the same paths drawn as solid lines of the same width in the same run
// (the baseline). Every stroke of one brush shares its texture.
#include "BenchSupport.h"

#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/Stroke_SprayBrush.h"

#include <QImage>

#include <cairo.h>

#include <cmath>

namespace {

constexpr int kStrokeBenchWidth = 1920;
constexpr int kStrokeBenchHeight = 1080;
constexpr double kStrokeBenchLineWidth = 24.0;

// A short run spaces its 2 strokes 520 pixels apart (y = 20 and 540); the full 200 lie 5.2 pixels
// apart, so the 24-pixel-wide lines overlap heavily.
int StrokeCount() { return BenchShortRun() ? 2 : 200; }

CPtr<OrvexGDI::CLtBitmap> BenchTexture()
{
    QImage image(64, 64, QImage::Format_Grayscale8);
    // The grey pattern is plain arithmetic, so each run stamps the same texture; the remainder
    // wraps it, e.g. x = 20, y = 0 gives 260 % 256 = 4.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb((x * 13 + y * 7) % 256, 0, 0));
    return OrvexGDI::CLtBitmap::FromImage(image);
}

void DrawStrokes(benchmark::State& state, const OrvexGDI::CLineStyle& line)
{
    // Surface, context and ink are made once, outside the timed loop. The picture is not cleared
    // between iterations, so later ones paint over earlier strokes.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kStrokeBenchWidth, kStrokeBenchHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* ink = cairo_pattern_create_rgba(0.2, 0.1, 0.6, 1.0);
    const int strokes = StrokeCount();
    for (auto _ : state) {
        for (int i = 0; i < strokes; ++i) {
            const double y = 20.0 + double(i) * (kStrokeBenchHeight - 40.0) / strokes;
            cairo_move_to(cr, 40.0, y);
            // The control points pull the curve into a flat S that strays about 23 pixels from y,
            // first up, then down.
            cairo_curve_to(cr, 600.0, y - 80.0, 1300.0, y + 80.0, kStrokeBenchWidth - 40.0, y);
            line.Stroke(cr, ink);
        }
        // Flushing inside the loop counts any drawing Cairo still has pending in the iteration
        // that asked for it.
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_pattern_destroy(ink);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void BM_SolidLinesBaseline(benchmark::State& state)
{
    DrawStrokes(state, OrvexGDI::CLineStyleSolid(kStrokeBenchLineWidth));
}

void BM_BitmapBrushStrokes(benchmark::State& state)
{
    // Brush and texture are built before DrawStrokes starts its loop, so their cost stays out of
    // the time.
    auto brush = MakePtr<OrvexGDI::CStroke_Brush>();
    brush->AddTexture(BenchTexture());
    OrvexGDI::CLineStyleStroke line(kStrokeBenchLineWidth);
    line.GetStroke().SetBrush(brush);
    DrawStrokes(state, line);
}

void BM_SprayBrushStrokes(benchmark::State& state)
{
    auto brush = MakePtr<OrvexGDI::CStroke_SprayBrush>();
    brush->AddTexture(BenchTexture());
    OrvexGDI::CLineStyleStroke line(kStrokeBenchLineWidth);
    line.GetStroke().SetBrush(brush);
    // A constant seed gives the line the same starting value in each run of the bench.
    line.SetSeed(3);
    DrawStrokes(state, line);
}

} // namespace

// Registration happens during static initialisation, so BenchIterations is called before main.
BENCHMARK(BM_SolidLinesBaseline)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(10));
BENCHMARK(BM_BitmapBrushStrokes)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(10));
BENCHMARK(BM_SprayBrushStrokes)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(10));

int main(int argc, char** argv) { return RunBenchmarksAndReportPeak(argc, argv); }
