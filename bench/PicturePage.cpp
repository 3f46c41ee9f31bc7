// A page of 50 photos made from 12-megapixel JPEGs, drawn at screen zoom (the page fitted in 1920 x 1080) through
// the screen drawing engine as the view draws: the first draw, the redraw once sub-sampling has settled, each
// picture's level, the pixels the pictures hold, and the same held bitmaps drawn by Cairo alone. Ten of the photos
// carry drop shadows, drawn from the view's effect cache: the hits it served are printed.
// Aims: the redraw uses the reduced levels and takes under 100 ms; the pictures hold under 100 MB of pixels and
// the process stays under 600 MB (full resolution would be 2.4 GB).
#include "bench/BenchSupport.h"
#include "bench/ScreenPageDrawing.h"

#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/PictureImportList.h"
#include "document/PlaceableBaseDo.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/DoFX.h"
#include "objects/NewBitmapDo.h"
#include "platform/raster/LayerEffect.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/gdi/ScreenDrawing.h"
#include "platform/gdi/detail/CairoHolders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <utility>
#include <cstdio>
#include <vector>

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// A short run draws the same page of photos a tenth as wide and high.
const int kPhotoWidth = BenchShortRun() ? 400 : 4000;
const int kPhotoHeight = BenchShortRun() ? 300 : 3000;
constexpr int kPhotos = 50;
constexpr int kSources = 5;
constexpr int kColumns = 10;
// A 16 x 9 inch page, so that it fits the screen exactly.
constexpr int kPageWidth = 16 * 72000;
constexpr int kPageHeight = 9 * 72000;

// A photo-like 12-megapixel picture: smooth gradients with some detail, different for each seed.
QString MakeSourceJpeg(const QTemporaryDir& dir, int seed)
{
    QImage image(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
    for (int y = 0; y < kPhotoHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kPhotoWidth; ++x) {
            const int r = (x * 255 / kPhotoWidth + seed * 40) & 0xFF;
            const int g = (y * 255 / kPhotoHeight + ((x ^ y) & 15)) & 0xFF;
            const int b = (128 + seed * 25 + ((x / 50 + y / 50) % 2) * 40) & 0xFF;
            row[x] = qRgb(r, g, b);
        }
    }
    const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(seed));
    image.save(path, "JPG", 85);
    return path;
}

constexpr int kShadowedPhotos = 10;

struct PicturePageScene {
    QTemporaryDir dir;
    CVantilDoc doc;
    std::vector<CPtr<CNewBitmapDo>> pictures;
    double scale = std::min(double(kScreenWidth) / kPageWidth, double(kScreenHeight) / kPageHeight);
    std::unique_ptr<BenchPageClient> client;
    ScreenDrawing engine;

    PicturePageScene()
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(kPageWidth, kPageHeight));
        model.SetPageCount(1);
        doc.InitFromDocModel(model, false);
        QStringList sources;
        for (int s = 0; s < kSources; ++s)
            sources << MakeSourceJpeg(dir, s);
        // Each photo is its own copy of a source file, as fifty photos of a card would be.
        PictureImportList list(&doc, doc.GetSpread(0).get());
        for (int i = 0; i < kPhotos; ++i) {
            const QString copy = dir.filePath(QStringLiteral("p%1.jpg").arg(i));
            QFile::copy(sources[i % kSources], copy);
            list.Files() << copy;
        }
        list.ImportAll();
        const int cellW = kPageWidth / kColumns;
        const int cellH = kPageHeight / (kPhotos / kColumns);
        int index = 0;
        for (PictureImportList::Placement& placement : list.Placements()) {
            CPtr<CBaseDo> object = placement.placeable->GetObjects().front();
            const int x = (index % kColumns) * cellW, y = (index / kColumns) * cellH;
            object->FitToRect(CRect(x + 3000, y + 3000, x + cellW - 3000, y + 3000 + (cellW - 6000) * 3 / 4));
            doc.AddObject(object, 0);
            pictures.emplace_back(dynamic_cast<CNewBitmapDo*>(object.get()));
            // Every fifth photo casts a shadow.
            if (index % (kPhotos / kShadowedPhotos) == 0)
                object->SetLayerEffect(*object->GetEffects().MakeDropShadow(O2DLtGeneral()));
            ++index;
        }
        client = std::make_unique<BenchPageClient>(doc, scale, CSize(kScreenWidth, kScreenHeight),
                                                   CSize(kPageWidth, kPageHeight));
        engine.SetClient(client.get());
        engine.SetWantSeparateBackground(true);
        engine.SetWantTiledRendering(true, 650);
        engine.Create(CSize(kScreenWidth, kScreenHeight));
    }

    double RedrawMs()
    {
        const auto start = std::chrono::steady_clock::now();
        engine.AddInvalidDocRect(CRect(0, 0, kScreenWidth, kScreenHeight));
        engine.DrawInvalidRegion();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    void SettleSubSampling() { SettleBenchSubSampling(doc); }

    // Drawings of the shadowed photos served from their cached rasters, and rasters made.
    std::pair<int, int> EffectCacheCounts() const
    {
        int hits = 0, made = 0;
        for (const CPtr<CNewBitmapDo>& picture : pictures) {
            hits += picture->GetEffects().GetCacheHits();
            made += picture->GetEffects().GetRastersMade();
        }
        return {hits, made};
    }

    long long HeldPixelBytes() const
    {
        long long total = 0;
        for (const CPtr<CNewBitmapDo>& picture : pictures) {
            if (const CPtr<BitmapResource> resource = picture->GetBitmapResource())
                total += resource->Measure();
        }
        return total;
    }

    // The held bitmaps drawn by Cairo straight into their screen rectangles, for comparison.
    double CairoAloneMs() const
    {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kScreenWidth, kScreenHeight);
        cairo_t* cr = cairo_create(surface);
        const auto start = std::chrono::steady_clock::now();
        for (const CPtr<CNewBitmapDo>& picture : pictures) {
            const CPtr<BitmapResource> resource = picture->GetBitmapResource();
            const CPtr<CLtBitmap> bitmap = resource ? resource->GetLtBitmap() : nullptr;
            if (!bitmap)
                continue;
            CRect box = picture->GetExtraBounds();
            const OrvexGDI::detail::CairoSurface source = bitmap->GetSurface();
            cairo_save(cr);
            cairo_rectangle(cr, box.left * scale, box.top * scale, box.Width() * scale, box.Height() * scale);
            cairo_translate(cr, box.left * scale, box.top * scale);
            cairo_scale(cr, box.Width() * scale / bitmap->GetWidth(), box.Height() * scale / bitmap->GetHeight());
            cairo_set_source_surface(cr, source.get(), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_surface_flush(surface);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return ms;
    }
};

PicturePageScene* gScene = nullptr;

void SettledRedraw(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(gScene->RedrawMs());
}
BENCHMARK(SettledRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The shadows show as they do in the program, whatever this machine's settings say (put back at the end).
    const bool effectsWereShown = CPreferences::Instance()->GetDrawFilterEffects();
    CPreferences::Instance()->SetDrawFilterEffects(true);
    PicturePageScene scene;
    gScene = &scene;
    const double first = scene.RedrawMs();
    scene.SettleSubSampling();
    const double settled = scene.RedrawMs();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("First draw: %.1f ms; redraw after sub-sampling settled: %.1f ms (aim < 100 ms)\n", first, settled);
    std::printf("Picture levels:");
    for (const CPtr<CNewBitmapDo>& picture : scene.pictures) {
        const CPtr<BitmapResource> resource = picture->GetBitmapResource();
        std::printf(" %d", resource ? resource->GetSubSamplingIndex() : -1);
    }
    std::printf("\n");
    const auto [hits, made] = scene.EffectCacheCounts();
    std::printf("Effect cache over %d shadowed photos: %d hits, %d rasters made\n", kShadowedPhotos, hits, made);
    std::printf("Held bitmaps drawn by Cairo alone: %.1f ms\n", scene.CairoAloneMs());
    std::printf("Pixels held by the %d pictures: %.1f MB (aim < 100 MB; full resolution %.1f MB)\n", kPhotos,
                scene.HeldPixelBytes() / 1048576.0, kPhotos * 4.0 * kPhotoWidth * kPhotoHeight / 1048576.0);
    std::printf("Peak memory (ru_maxrss): %.1f MB (aim < 600 MB)\n", PeakResidentMB());
    gScene = nullptr;
    CPreferences::Instance()->SetDrawFilterEffects(effectsWereShown);
    return 0;
}
