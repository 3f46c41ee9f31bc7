// The template dialog's grids over 5,000 layouts in 50 installed packs: the layouts grid building and installing
// its category tree, against listing the same layouts with ListAssets in the same run (goal: within 1.5x); a
// scroll step over a theme grid of 500 layout cells while their previews load (goal: under 16 ms a frame); the
// heap the listed tree holds and the run's peak memory (goal: under 150 MB).
#include "bench/BenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "bench/ui/PackListingBench.h"
#include "assets/AssetLayout.h"
#include "assets/AssetLayoutTable.h"
#include "assets/AssetLookup.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VnDocModel.h"
#include "newproject/AssetLayoutPageTypeGrid.h"
#include "newproject/ThemeGrid.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Measures the template dialog's grids on packs that are built in memory, saved to a temporary
// folder and loaded back through the pack manager. A function-local static holds those packs, so
// the benchmarks share one installation and each checks that it succeeded before measuring. The
// listing and the tree benchmark each leave their time in a file-level variable, and main prints
// the ratio once the run is over. The theme grid's benchmark is registered last, because its extra
// pack stays installed and would otherwise be counted by the other two.
constexpr int kTemplatePacks = 50;
constexpr int kLayoutsPerPack = 100;
constexpr int kThemeGridLayouts = 500;

// A one-page 8 by 8 inch layout holding one rectangle, filed under one of ten categories.
CPtr<CAssetLayout> BenchLayout(int index)
{
    // Lengths here are 72,000 to the inch, so 576,000 is 8 inches.
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(576000, 576000));
    model.SetDocumentType(index % 3);
    O2DPolyCurve outline;
    // The left edge moves with the index and the right edge stays: index 0 gives a width of
    // 288,000 and index 49 gives 239,000. From index 50 the shapes repeat.
    outline.AddRect(CRect(72000 + index % 50 * 1000, 72000, 360000, 288000));
    CPtr<CSpread> spread = MakePtr<CSpread>();
    // Cleared first so that "Art" is the only layer and index 0 below means that one.
    spread->RemoveAllLayers(false);
    spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 576000, 576000)));
    CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Art"));
    layer->AddObject(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline)));
    spread->AddLayer(layer, false);
    spread->AttachLayers();
    spread->SetCurrentLayer(0, false);
    CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>();
    layout->SetSpread(spread, model);
    layout->SetName(QStringLiteral("Layout %1").arg(index));
    layout->SetCategoryPath(QStringLiteral("Bench Category %1").arg(index % 10));
    return layout;
}

// The pack pointers come from the pack manager and are not deleted here. The temporary folder is
// removed with this struct, so it has to live as long as the packs read their files.
struct TemplatePackFolder {
    QTemporaryDir dir;
    std::vector<AssetPack*> packs;
    AssetPack* themePack = nullptr;
    bool ok = false;
};

// The pack built here is only the source of the file; what the caller gets is the manager's own
// pack, looked up by name. Names must therefore differ between calls, as they also form the file
// name. When saving or loading fails, *installed is left untouched.
bool SaveAndInstall(TemplatePackFolder& folder, const QString& name, int layouts, AssetPack** installed)
{
    AssetPack pack;
    pack.SetName(name);
    pack.SetExcludeFirstLayout(false);
    for (int i = 0; i < layouts; ++i)
        pack.GetLayoutTable(false)->Add(BenchLayout(i));
    const QString path = folder.dir.filePath(name + QStringLiteral(".pack"));
    if (!pack.SaveAs(path) || !AssetPackManager::GetInstance().LoadPackFile(path, false))
        return false;
    *installed = AssetPackManager::GetInstance().FindPack(name);
    return *installed != nullptr;
}

// Callers must check ok, since a failure part way returns the folder with ok still false.
TemplatePackFolder& TheTemplatePacks()
{
    static TemplatePackFolder folder;
    if (folder.ok || !folder.dir.isValid())
        return folder;
    // With BenchSize returning its argument, 10,000 / 100 gives 100 layouts a pack, and 50 packs
    // give 5,000.
    const int perPack = static_cast<int>(BenchSize(kLayoutsPerPack * 100) / 100);
    for (int p = 0; p < kTemplatePacks; ++p) {
        AssetPack* installed = nullptr;
        if (!SaveAndInstall(folder, QStringLiteral("Template Bench %1").arg(p, 2, 10, QLatin1Char('0')), perPack,
                            &installed))
            return folder;
        folder.packs.push_back(installed);
    }
    folder.ok = true;
    return folder;
}

// Installed only for the theme grid's run, so that the layouts grid lists exactly 50 packs.
AssetPack* TheThemePack()
{
    TemplatePackFolder& folder = TheTemplatePacks();
    if (!folder.ok)
        return nullptr;
    // The pointer doubles as the "already installed" mark, so a repeated call skips the install.
    if (!folder.themePack &&
        !SaveAndInstall(folder, QStringLiteral("Theme Bench"),
                        static_cast<int>(BenchSize(kThemeGridLayouts * 100) / 100), &folder.themePack))
        return nullptr;
    return folder.themePack;
}

// Both stay 0 when their benchmark is filtered out or skipped.
double s_listMs = 0;
double s_treeMs = 0;

void BM_ListLayouts(benchmark::State& state)
{
    TemplatePackFolder& folder = TheTemplatePacks();
    if (!folder.ok) {
        state.SkipWithError("no packs");
        return;
    }
    size_t listed = 0;
    s_listMs = TimePackListing(state, folder.packs, AssetType::Layout, listed);
    state.counters["layouts"] = double(listed);
}
BENCHMARK(BM_ListLayouts)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

void BM_LayoutsGridTree(benchmark::State& state)
{
    TemplatePackFolder& folder = TheTemplatePacks();
    if (!folder.ok) {
        state.SkipWithError("no packs");
        return;
    }
    // Taken before the grid exists, so grid_MB includes the grid itself.
    const long long before = bench_heap::LiveBytes();
    CAssetLayoutPageTypeGrid grid;
    grid.resize(700, 600);
    bool installed = false;
    grid.onTreeLoaded = [&installed] { installed = true; };
    QElapsedTimer timer;
    double total = 0;
    for (auto _ : state) {
        // Reset before LoadAll, or the flag left by the previous round would end the wait at once.
        installed = false;
        timer.start();
        grid.LoadAll();
        while (!installed)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        total += double(timer.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        // The workers are stopped before the packs they may be reading are disposed of. Both steps
        // fall outside the measured time, and total was already taken above.
        grid.StopWorkers();
        for (AssetPack* pack : folder.packs)
            pack->Dispose();
        state.ResumeTiming();
    }
    s_treeMs = total / double(state.iterations());
    state.counters["cells"] = double(grid.GetCells().size());
    state.counters["grid_MB"] = double(bench_heap::LiveBytes() - before) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LayoutsGridTree)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

void BM_ThemeGridScrollWhilePreviewsLoad(benchmark::State& state)
{
    AssetPack* pack = TheThemePack();
    if (!pack) {
        state.SkipWithError("no pack");
        return;
    }
    CThemeGrid grid;
    grid.resize(700, 600);
    grid.ShowPack(pack, QString(), 0);
    grid.RecalcScrollbar();
    QImage frame(grid.size(), QImage::Format_RGB32);
    // At least 1, because the scroll position is taken modulo this value and a grid shorter than
    // its window would give zero or less.
    const int range = std::max(1, grid.GetTotalHeight() - grid.height());
    int position = 0;
    for (auto _ : state) {
        // One step is the grid's full height, so a frame mostly shows new cells. With a range of
        // 1,000 the positions run 600, 200, 800, 400, 0.
        position = (position + 600) % range;
        grid.SetScrollPos(position);
        // Handles what is pending without waiting, so finished previews are taken in between
        // frames and their cost counts towards the frame.
        QCoreApplication::processEvents();
        grid.render(&frame);
    }
    state.counters["cells"] = double(grid.GetCells().size());
    grid.StopPreviews();
}
BENCHMARK(BM_ThemeGridScrollWhilePreviewsLoad)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(200));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int result = RunBenchmarksAndReportPeak(argc, argv, "Peak memory with 5,000 layouts listed (ru_maxrss)");
    // Skipped when no listing time was recorded, which would make the divisor zero.
    if (s_listMs > 0)
        std::printf("Layouts grid tree: %.2fx listing the layouts with ListAssets\n", s_treeMs / s_listMs);
    return result;
}
