// The wizard mode's content exports over 200 installed packs of 500 embellishments (as bench/AssetPackRefresh):
// the catalogue and the tag table (pack by pack, one pack's tables loaded at a time) against reading the same
// tables alone in the same run (goal: within 1.5x, under 5 s), and the resident growth over 50 packs of the
// exports (goal: under 200 MB).
#include "bench/BenchSupport.h"
#include "assets/AssetPack.h"
#include "assets/ContentAssetTables.h"
#include "exchange/PackTagExports.h"
#include "objects/BaseDo.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace {

constexpr int kPacks = 200;
constexpr int kAssetsPerPack = 500;

struct ExportPackFolder {
    QTemporaryDir dir;
    QStringList paths;
};

ExportPackFolder& Folder()
{
    static ExportPackFolder folder = [] {
        ExportPackFolder made;
        AssetPack pack;
        pack.SetName(QStringLiteral("Template"));
        pack.SetTagsFromString(QStringLiteral("winter,snow"), QStringLiteral(","));
        CAssetScrapTable* scraps = pack.GetScrapTable(false);
        for (int i = 0; i < BenchSize(kAssetsPerPack); ++i) {
            CPtr<CAssetScrap> scrap = MakePtr<CAssetScrap>();
            scrap->SetName(QStringLiteral("Embellishment %1").arg(i));
            scrap->SetCategoryPath(QStringLiteral("Seasons/Winter"));
            scrap->SetTags({QStringLiteral("snow"), QStringLiteral("ice, cold"), QStringLiteral("star")});
            scraps->Add(scrap);
        }
        const QString first = made.dir.filePath(QStringLiteral("Pack000.pack"));
        pack.SaveAs(first);
        made.paths << first;
        for (int p = 1; p < BenchSize(kPacks); ++p) {
            const QString path = made.dir.filePath(QStringLiteral("Pack%1.pack").arg(p, 3, 10, QLatin1Char('0')));
            QFile::copy(first, path);
            made.paths << path;
        }
        return made;
    }();
    return folder;
}

// Each pack opened, its tables read into an export record and let go; visit sees the record.
template <typename Visit> int ForEachRecord(int packs, Visit&& visit)
{
    int read = 0;
    for (int p = 0; p < packs && p < Folder().paths.size(); ++p) {
        auto pack = std::make_unique<AssetPack>();
        pack->SetPath(Folder().paths[p]);
        if (!pack->Open())
            continue;
        PackExport::PackExportRecord record;
        if (PackExport::ReadPack(*pack, record)) {
            visit(record);
            ++read;
        }
        pack->Dispose();
    }
    return read;
}

double g_readSeconds = 0.0;

// The floor: the same tables read, nothing written.
void BM_ReadTables(benchmark::State& state)
{
    Folder();
    int read = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        read = ForEachRecord(int(Folder().paths.size()), [](const PackExport::PackExportRecord& record) {
            benchmark::DoNotOptimize(record.assetTags[0].size());
        });
        g_readSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["packs"] = read;
}
BENCHMARK(BM_ReadTables)->Unit(benchmark::kMillisecond)->Iterations(1);

// The catalogue (3055) and the tag table (3057) in one pass over the packs.
void BM_CatalogueAndTagTable(benchmark::State& state)
{
    Folder();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PackExport::CatalogueWriter catalogue(QStringLiteral("https://shop.example/"));
        QByteArray rows;
        ForEachRecord(int(Folder().paths.size()), [&](const PackExport::PackExportRecord& record) {
            catalogue.Add(record);
            rows += PackExport::TagRows(record);
        });
        const QByteArray document = catalogue.Finish();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["catalogue_KB"] = document.size() / 1024.0;
        state.counters["rows_KB"] = rows.size() / 1024.0;
        if (g_readSeconds > 0)
            state.counters["vs_reads"] = seconds / g_readSeconds;
    }
}
BENCHMARK(BM_CatalogueAndTagTable)->Unit(benchmark::kMillisecond)->Iterations(1);

// The resident growth over 50 packs of both exports.
void BM_ExportResidentGrowth(benchmark::State& state)
{
    Folder();
    for (auto _ : state) {
        const double before = ResidentMB();
        PackExport::CatalogueWriter catalogue(QStringLiteral("https://shop.example/"));
        QByteArray rows;
        ForEachRecord(50, [&](const PackExport::PackExportRecord& record) {
            catalogue.Add(record);
            rows += PackExport::TagRows(record);
        });
        benchmark::DoNotOptimize(catalogue.Finish().size());
        state.counters["resident_MB"] = ResidentMB() - before;
    }
}
BENCHMARK(BM_ExportResidentGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    return RunBenchmarksAndReportPeak(argc, argv);
}
