// The installed content packs: 200 packs of 500 embellishments each (name, category, tags), found in one folder
// and opened as the pack manager does at start-up (header and summary, in parallel), against reading just the
// "document" and "summary" entries of the same files with the property reader in the same run; then asset
// lookups by key among the opened packs, the heap the opened packs hold, and an item whose tag text names 200 000
// distinct tags. Goals: the refresh under 1 s and within 1.3x of the bare reads (refresh_vs_reads), a lookup
// under 2 us, the opened packs under 150 MB (resident_MB; heap_MB counts only what operator new gave), the long
// tag text under 50 ms.
#include "bench/BenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "assets/AssetLookup.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/ContentAssetTables.h"
#include "objects/BaseDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCXmlForks.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>
#include <random>

namespace {

constexpr int kPacks = 200;
constexpr int kAssetsPerPack = 500;

struct PackFolder {
    QTemporaryDir dir;
    QStringList paths;
};

PackFolder& Folder()
{
    static PackFolder folder = [] {
        PackFolder made;
        AssetPack pack;
        pack.SetName(QStringLiteral("Template"));
        CAssetScrapTable* scraps = pack.GetScrapTable(false);
        for (int i = 0; i < BenchSize(kAssetsPerPack); ++i) {
            CPtr<CAssetScrap> scrap = MakePtr<CAssetScrap>();
            scrap->SetName(QStringLiteral("Embellishment %1").arg(i));
            scrap->SetCategoryPath(QStringLiteral("Seasons/Winter"));
            scrap->SetTags({QStringLiteral("snow"), QStringLiteral("ice"), QStringLiteral("star")});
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

double g_readsSeconds = 0.0;

void ReadDocumentAndSummary(benchmark::State& state)
{
    Folder();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const QString& path : Folder().paths) {
            OCCompressionArchive archive;
            archive.OpenArchive(path, false, false, true);
            const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
            benchmark::DoNotOptimize(GetFromXMLInArchive(session.get(), QStringLiteral("document"), &archive));
            benchmark::DoNotOptimize(GetFromXMLInArchive(session.get(), QStringLiteral("summary"), &archive));
        }
        g_readsSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}
BENCHMARK(ReadDocumentAndSummary)->Unit(benchmark::kMillisecond)->Iterations(1);

void Refresh(benchmark::State& state)
{
    Folder();
    for (auto _ : state) {
        const long long before = bench_heap::LiveBytes();
        const double residentBefore = ResidentMB();
        const auto start = std::chrono::steady_clock::now();
        AssetPackManager manager;
        manager.LoadFromFolders({Folder().dir.path()}, false);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        manager.StopFileSystemWatchers();
        state.counters["packs"] = double(manager.GetPackCount());
        state.counters["heap_MB"] = double(bench_heap::LiveBytes() - before) / (1024.0 * 1024.0);
        // Qt's strings and byte arrays bypass operator new: the resident growth shows what the packs really hold.
        state.counters["resident_MB"] = ResidentMB() - residentBefore;
        if (g_readsSeconds > 0.0)
            state.counters["refresh_vs_reads"] = seconds / g_readsSeconds;
    }
}
BENCHMARK(Refresh)->Unit(benchmark::kMillisecond)->Iterations(1);

void LookupByKey(benchmark::State& state)
{
    static const bool loaded = [] {
        AssetPackManager& manager = AssetPackManager::GetInstance();
        manager.LoadFromFolders({Folder().dir.path()}, false);
        manager.StopFileSystemWatchers();
        return true;
    }();
    benchmark::DoNotOptimize(loaded);
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> pack(0, int(BenchSize(kPacks)) - 1), asset(0, int(BenchSize(kAssetsPerPack)) - 1);
    std::vector<QString> keys;
    for (int i = 0; i < 4096; ++i)
        keys.push_back(QStringLiteral("Pack%1|%2").arg(pack(random), 3, 10, QLatin1Char('0')).arg(asset(random)));
    size_t next = 0;
    for (auto _ : state) {
        const AssetLookupResult found = LookupAssetByKey(keys[next++ % keys.size()], AssetType::Scrap, true, true);
        benchmark::DoNotOptimize(found.get());
    }
}
BENCHMARK(LookupByKey)->Unit(benchmark::kNanosecond);

void ItemWithManyTags(benchmark::State& state)
{
    QStringList tags;
    for (int i = 0; i < 200000; ++i)
        tags << QStringLiteral("tag%1").arg(i);
    const QString text = tags.join(QLatin1Char(','));
    for (auto _ : state) {
        CAssetScrap scrap;
        benchmark::DoNotOptimize(scrap.SetTagsFromString(text, QStringLiteral(",")));
        state.counters["tags"] = double(scrap.GetTags().size());
    }
}
BENCHMARK(ItemWithManyTags)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    return RunBenchmarksAndReportPeak(argc, argv);
}
