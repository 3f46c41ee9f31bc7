// The pack manager's asset grid over 5,000 embellishments in 20 installed packs: the fill worker listing every
// type of every pack, against walking the same assets with ListAssets in the same run (goal: within 1.5x), a
// scroll step over the filled grid while its thumbnails load (goal: under 16 ms a frame), the thumbnail requests
// kept waiting (at most 200), the heap the filled grid holds (goal: under 120 MB) and the run's peak memory.
#include "bench/BenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "bench/ui/PackListingBench.h"
#include "assets/AssetLookup.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/ContentAssetTables.h"
#include "assetui/AssetGrid.h"
#include "assetui/ManagedAssetCell.h"
#include "objects/BaseDo.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Saves 20 packs to a temporary folder, loads them into the shared pack manager, then times
// walking their assets, filling the grid from them and scrolling the filled grid. The packs are
// built on first use and kept for the benchmarks that follow, so saving and loading stay outside
// the timed loops. The walk and the fill each leave a mean time in a file-level variable, and main
// divides the two once the run is over.
constexpr int kGridPacks = 20;
constexpr int kGridAssetsPerPack = 250;

// The pack files last as long as this object, because QTemporaryDir removes its folder when
// destroyed. The pointers are only borrowed: nothing here deletes the packs.
struct GridPackFolder {
    QTemporaryDir dir;
    std::vector<AssetPack*> packs;
    bool ok = false;
};

GridPackFolder& TheGridPacks()
{
    static GridPackFolder folder;
    // Once ok is set, later calls return the same packs without building anything.
    if (folder.ok || !folder.dir.isValid())
        return folder;
    for (int p = 0; p < kGridPacks; ++p) {
        AssetPack pack;
        const QString name = QStringLiteral("Grid Bench %1").arg(p, 2, 10, QLatin1Char('0'));
        pack.SetName(name);
        // With no scaling this is 25,000 / 100 = 250 assets a pack, so 5,000 over the 20 packs.
        for (int i = 0; i < BenchSize(kGridAssetsPerPack * 100) / 100; ++i) {
            CPtr<CAssetScrap> scrap = MakePtr<CAssetScrap>();
            scrap->SetName(QStringLiteral("Embellishment %1").arg(i));
            scrap->SetTags({QStringLiteral("snow"), QStringLiteral("star")});
            pack.GetScrapTable(false)->Add(scrap);
        }
        const QString path = folder.dir.filePath(name + QStringLiteral(".pack"));
        // The local pack only serves to write the file. The benchmarks use the one the manager
        // loaded from it, found again by its name, so each name must be unique. On failure ok
        // stays false and the callers skip.
        if (!pack.SaveAs(path) || !AssetPackManager::GetInstance().LoadPackFile(path, false))
            return folder;
        folder.packs.push_back(AssetPackManager::GetInstance().FindPack(name));
    }
    folder.ok = true;
    return folder;
}

double s_listMs = 0;
double s_fillMs = 0;

void BM_ListAssets(benchmark::State& state)
{
    GridPackFolder& folder = TheGridPacks();
    if (!folder.ok) {
        state.SkipWithError("no packs");
        return;
    }
    size_t listed = 0;
    s_listMs = TimePackListing(state, folder.packs, AssetType::Scrap, listed);
    state.counters["assets"] = double(listed);
}
BENCHMARK(BM_ListAssets)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

void BM_GridFill(benchmark::State& state)
{
    GridPackFolder& folder = TheGridPacks();
    if (!folder.ok) {
        state.SkipWithError("no packs");
        return;
    }
    // Read before the grid is made, so grid_MB includes the grid itself as well as its cells.
    const long long before = bench_heap::LiveBytes();
    CAssetGrid grid;
    grid.resize(700, 600);
    QElapsedTimer timer;
    double total = 0;
    for (auto _ : state) {
        timer.start();
        grid.ShowAssets(AssetGridQuery(), QString(), false, true, false, false, nullptr, nullptr);
        // The fill runs on a worker, so the timer may only be read after this wait.
        grid.WaitForFill();
        total += double(timer.nsecsElapsed()) / 1e6;
    }
    s_fillMs = total / double(state.iterations());
    int cells = 0;
    // Category rows are left out, so the counter holds asset cells alone.
    grid.GetRoot().ForEachRow([&cells](OrvexUiGdi::CGridCategoryCell& row) { cells += row.IsCategory() ? 0 : 1; });
    state.counters["cells"] = cells;
    state.counters["grid_MB"] = double(bench_heap::LiveBytes() - before) / (1024.0 * 1024.0);
}
BENCHMARK(BM_GridFill)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

void BM_ScrollWhileThumbnailsLoad(benchmark::State& state)
{
    GridPackFolder& folder = TheGridPacks();
    if (!folder.ok) {
        state.SkipWithError("no packs");
        return;
    }
    CAssetGrid grid;
    grid.resize(700, 600);
    grid.ShowAssets(AssetGridQuery(), QString(), false, true, false, false, nullptr, nullptr);
    grid.WaitForFill();
    grid.ResumeThumbnails();
    grid.RecalcScrollbar();
    QImage frame(grid.size(), QImage::Format_RGB32);
    // At least 1, because the position is taken modulo this range and the content may fit the
    // window.
    const int range = std::max(1, grid.GetTotalHeight() - grid.height());
    int position = 0;
    int mostPending = 0;
    for (auto _ : state) {
        // A step is the grid's full height. Past the end it wraps: with a range of 10,000, 9,600
        // goes to 200.
        position = (position + 600) % range;
        grid.SetScrollPos(position);
        grid.render(&frame);
        mostPending = std::max(mostPending, grid.GetThumbnails().GetPendingCount());
    }
    state.counters["most_pending"] = mostPending;
}
BENCHMARK(BM_ScrollWhileThumbnailsLoad)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(200));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int result = RunBenchmarksAndReportPeak(argc, argv, "Peak memory with the filled grid (ru_maxrss)");
    // The listing time is still 0 when a filter left that benchmark out, and then there is no
    // ratio to print.
    if (s_listMs > 0)
        std::printf("Grid fill: %.2fx walking the assets with ListAssets\n", s_fillMs / s_listMs);
    return result;
}
