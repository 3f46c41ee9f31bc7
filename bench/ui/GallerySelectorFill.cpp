// The picture selector over a gallery category of 500 thumbnails: filling its grid when the category is chosen
// (goal: under 300 ms), and the heap the filled grid holds (goal: under 30 MB).
#include "bench/BenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "controls/BitmapCategoryTable.h"
#include "dialogs/BitmapSelectorDlg.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Sets up a gallery under a temporary directory once, then opens the selector dialog and runs the
// benchmark loop inside its modal hook. A pass leaves the full category untimed and chooses it
// again timed. The gallery is reached through the application registry and the category table, so
// main initialises the registry and installs a filter manager before the benchmarks run. The
// reported heap and thumbnail count are those of the last pass.
constexpr int kGalleryItems = 500;

// A preset root with "Empty" and "Many", the second holding the thumbnails of kGalleryItems pictures.
struct BenchGallery {
    QTemporaryDir dir;
    int many = -1;
};

BenchGallery& TheGallery()
{
    static BenchGallery gallery;
    // A many of 0 or more marks the gallery as built, so later calls return here; without a valid
    // temporary directory it is returned with many still -1.
    if (gallery.many >= 0 || !gallery.dir.isValid())
        return gallery;
    const QString root = gallery.dir.filePath(QStringLiteral("thumbnails"));
    QDir().mkpath(root + QStringLiteral("/Empty"));
    QDir().mkpath(root + QStringLiteral("/Many"));
    OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)
        ->Set(QStringLiteral("Directories"), QStringLiteral("PresetBitmapThumbnailDir"), root);
    CBitmapCategoryTable& table = GetBitmapCategoryTable();
    const int many = table.FindCategory(QStringLiteral("Many"));
    QImage image(640, 480, QImage::Format_RGB32);
    for (int i = 0; i < BenchSize(kGalleryItems * 100) / 100; ++i) {
        // Red repeats after 256 pictures, so number 256 has the colour of number 0, but the source
        // names stay distinct. No jpg is written here: the pixels come from image.
        image.fill(qRgb(i % 256, 100, 200));
        const QString source = gallery.dir.filePath(QStringLiteral("texture%1.jpg").arg(i));
        table.AddBitmapToCategory(source, many, *OrvexGDI::CLtBitmap::FromImage(image));
    }
    table.RefreshCategory(many);
    gallery.many = many;
    return gallery;
}

void BM_FillTheSelectorsGrid(benchmark::State& state)
{
    const BenchGallery& gallery = TheGallery();
    long long held = 0;
    int shown = 0;
    // The hook captures locals by reference, so the previous one is put back before this function
    // returns.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        auto& selector = static_cast<CBitmapSelectorDlg&>(dialog);
        for (auto _ : state) {
            state.PauseTiming();
            // Moves to another category first, so that the timed choice is a real change: with
            // many at 1 this picks 0, with many at 0 it picks 1. The heap baseline is read after
            // this switch.
            selector.ChooseCategory(gallery.many == 0 ? 1 : 0);
            const long long before = bench_heap::LiveBytes();
            state.ResumeTiming();
            selector.ChooseCategory(gallery.many);
            state.PauseTiming();
            held = bench_heap::LiveBytes() - before;
            shown = selector.GetGrid() ? selector.GetGrid()->count() : 0;
            state.ResumeTiming();
        }
        dialog.OnCancel();
    });
    CBitmapSelectorDlg selector(0);
    selector.DoModal();
    CDialog::SetModalHook(previous);
    state.counters["thumbnails"] = shown;
    state.counters["grid_MB"] = double(held) / (1024.0 * 1024.0);
}
BENCHMARK(BM_FillTheSelectorsGrid)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(10));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"),
                                    QStringLiteral("GallerySelectorBench"), QStringLiteral("1.0"),
                                    QStringLiteral("Misc"));
    OrvexGDI::FilterManager filters;
    OrvexGDI::FilterManager::SetInstance(&filters);
    const int result = RunBenchmarksAndReportPeak(argc, argv);
    // The manager lives on main's stack, so the global pointer is cleared before it is destroyed.
    OrvexGDI::FilterManager::SetInstance(nullptr);
    return result;
}
