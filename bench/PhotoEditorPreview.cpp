// The photo editor and the background cutter on a 24-megapixel photo (6000 x 4000). A slider move re-draws the
// preview from the editor's screen-sized copy: compare BM_SliderMovePreview with BM_SameFilterOnScreenSizedPicture,
// the same filter on a picture of the preview's size alone (goal: within 2x, under 50 ms). A cutter stroke changes
// the full-size mask and samples it again for the screen-sized preview: compare BM_CutterStrokePreview with
// BM_CutterPlainRedraw, the sampling alone (goal: within 2x, under 100 ms). The "editorMB" counters give what an
// open editor adds to the photo the project holds (goal: below 250 MB).
#include "BenchSupport.h"

#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/SupportedFormat.h"
#include "platform/raster/CutoutMask.h"
#include "platform/raster/EffectFilter.h"
#include "platform/raster/FilterParams.h"
#include "platform/raster/PhotoResource.h"

#include <cstdint>
#include <memory>
#include <random>

namespace {

constexpr CSize kScreen(640, 480);

CSize PhotoSize() { return BenchShortRun() ? CSize(600, 400) : CSize(6000, 4000); }

// Smooth gradients with grain, 24 bits, as a camera's photo is held.
CPtr<OrvexGDI::CLtBitmap> BenchPhoto()
{
    const CSize size = PhotoSize();
    CPtr<OrvexGDI::CLtBitmap> photo = OrvexGDI::CLtBitmap::Create(size, Kernel::SupportedFormat::BGR24);
    std::mt19937 grain(11);
    std::uniform_int_distribution<int> noise(-5, 5);
    for (int y = 0; y < size.cy; ++y) {
        std::uint8_t* row = photo->GetRowData(y);
        for (int x = 0; x < size.cx; ++x) {
            row[3 * x] = std::uint8_t(std::clamp(200 - 100 * y / size.cy + noise(grain), 0, 255));
            row[3 * x + 1] = std::uint8_t(std::clamp(255 * x / size.cx + noise(grain), 0, 255));
            row[3 * x + 2] = std::uint8_t(std::clamp(60 + noise(grain), 0, 255));
        }
    }
    photo->MarkChanged();
    return photo;
}

CPtr<OrvexGDI::BitmapResource> BenchResource()
{
    auto resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(BenchPhoto().get());
    return resource;
}

void BM_SliderMovePreview(benchmark::State& state)
{
    const CPtr<OrvexGDI::BitmapResource> resource = BenchResource();
    const double before = ResidentMB();
    OrvexZazodUvu::PhotoResource photo(resource, nullptr, nullptr);
    photo.GetPreviewSource(kScreen);
    int step = 0;
    for (auto _ : state) {
        photo.SetFilter(CBrightnessContrastParams(++step % 100, 10));
        benchmark::DoNotOptimize(photo.RenderPreview(kScreen).get());
    }
    state.counters["editorMB"] = ResidentMB() - before;
}

void BM_SameFilterOnScreenSizedPicture(benchmark::State& state)
{
    // 32 bits, as the editor's screen-sized copy is held.
    const CPtr<OrvexGDI::CLtBitmap> screen = BenchPhoto()->CreateResizedClone(kScreen.cx, kScreen.cx * 2 / 3, 1);
    screen->SetColourDepth(32);
    screen->SetAlphaToValue(255);
    int step = 0;
    for (auto _ : state) {
        CPtr<OrvexGDI::CLtBitmap> shown = screen->Clone();
        CBrightnessContrastParams(++step % 100, 10).CreateFilter()->Apply(*shown);
        benchmark::DoNotOptimize(shown.get());
    }
}

// What the cutter's canvas does after each change: one look at the mask for each pixel it shows.
int SampleForScreen(const OrvexCrop::CutoutMask& mask)
{
    const double scale = std::min(double(kScreen.cx) / mask.GetWidth(), double(kScreen.cy) / mask.GetHeight());
    const int width = int(mask.GetWidth() * scale), height = int(mask.GetHeight() * scale);
    int removed = 0;
    for (int y = 0; y < height; ++y) {
        const int py = int((y + 0.5) / scale);
        for (int x = 0; x < width; ++x)
            removed += mask.At(int((x + 0.5) / scale), py) ? 0 : 1;
    }
    return removed;
}

void BM_CutterStrokePreview(benchmark::State& state)
{
    const CPtr<OrvexGDI::CLtBitmap> photo = BenchPhoto();
    const double before = ResidentMB();
    OrvexCrop::CutoutMask mask(photo);
    const CSize size = PhotoSize();
    int step = 0;
    for (auto _ : state) {
        // A stroke of a 60-pixel brush across a fifth of the photo, alternately taking away and keeping.
        const int y = (++step * 37) % size.cy;
        mask.Brush({CPoint(size.cx / 5, y), CPoint(size.cx * 2 / 5, y + size.cy / 20)}, 60, step % 2 == 0);
        benchmark::DoNotOptimize(SampleForScreen(mask));
    }
    state.counters["editorMB"] = ResidentMB() - before;
}

void BM_CutterPlainRedraw(benchmark::State& state)
{
    OrvexCrop::CutoutMask mask(BenchPhoto());
    for (auto _ : state)
        benchmark::DoNotOptimize(SampleForScreen(mask));
}

} // namespace

BENCHMARK(BM_SliderMovePreview)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(20));
BENCHMARK(BM_SameFilterOnScreenSizedPicture)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(20));
BENCHMARK(BM_CutterStrokePreview)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(20));
BENCHMARK(BM_CutterPlainRedraw)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(20));

int main(int argc, char** argv) { return RunBenchmarksAndReportPeak(argc, argv); }
