// The palette creator's colour analysis of a 12 Mpx photo, as its worker runs it: the reduced copy an accuracy asks
// for (a quarter of the width and height, a half, or the photo itself) and the median-cut analysis of it, with the
// default settings (16 colours). The photo is smooth colour gradients with grain, so that most pixels differ.
#include "BenchSupport.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/trace/AutoTracer.h"

#include <QImage>

#include <cstdint>
#include <random>

namespace {

CPtr<OrvexGDI::CLtBitmap> CreatorBenchPhoto()
{
    // 4000 x 3000 in a normal run.
    const int width = BenchShortRun() ? 400 : 4000;
    const int height = BenchShortRun() ? 300 : 3000;
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 grain(7);
    std::uniform_int_distribution<int> noise(-6, 6);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int r = std::clamp(255 * x / width + noise(grain), 0, 255);
            const int g = std::clamp(255 * y / height + noise(grain), 0, 255);
            const int b = std::clamp(128 + 100 * ((x / 500 + y / 500) % 2) + noise(grain), 0, 255);
            row[x] = 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
        }
    }
    return OrvexGDI::CLtBitmap::FromImage(image);
}

// level 0 a quarter, 1 a half, 2 the photo itself, as the dialog reduces it.
void BM_PaletteCreatorAnalysis(benchmark::State& state)
{
    const CPtr<OrvexGDI::CLtBitmap> photo = CreatorBenchPhoto();
    const int level = int(state.range(0));
    std::size_t found = 0;
    for (auto _ : state) {
        CPtr<OrvexGDI::CLtBitmap> traced = photo;
        if (level < 2) {
            const int divisor = level == 0 ? 4 : 2;
            traced = photo->CreateResizedClone(photo->GetWidth() / divisor, photo->GetHeight() / divisor, 2);
        }
        AutoTracer tracer;
        tracer.Initialise(traced);
        found = tracer.AnalyseColours(TracerParameters{}).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["colours"] = double(found);
    state.counters["Mpx"] = double(photo->GetWidth()) * photo->GetHeight() / 1e6;
}

} // namespace

BENCHMARK(BM_PaletteCreatorAnalysis)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

int main(int argc, char** argv) { return RunBenchmarksAndReportPeak(argc, argv); }
