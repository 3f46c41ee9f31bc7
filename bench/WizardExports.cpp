// The wizard mode's content exports over 200 installed packs of 500 embellishments (as bench/AssetPackRefresh):
// the catalogue and the tag table (pack by pack, one pack's tables loaded at a time) against reading the same
// tables alone in the same run (goal: within 1.5x, under 5 s), and the resident growth over 50 packs of the
// exports (goal: under 200 MB). Then the streamed previews of one installed pack of 500 embellishments (each with
// its stored preview and mip map), written as JPEG XR files, against encoding the same pictures to JPEG XR in
// memory (goal: within 1.3x, under 20 s).
#include "bench/BenchSupport.h"
#include "assets/AssetPack.h"
#include "assets/AssetScrap.h"
#include "assets/AssetType.h"
#include "assets/ContentAssetTables.h"
#include "exchange/PackTagExports.h"
#include "exchange/StreamedPreviewExport.h"
#include "objects/BaseDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/geom/O2DPolyCurve.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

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

// ---- Streamed previews ----

constexpr int kStreamedScraps = 500;
constexpr int kStreamedPreviewSide = 100;
constexpr int kStreamedShapes = 12;

// A preview as the content's own: a gradient under a few coloured shapes, so that the encoder has work to do.
CPtr<OrvexGDI::CLtBitmap> StreamedPreviewPicture(std::mt19937& random)
{
    std::uniform_int_distribution<int> channel(0, 255), place(0, kStreamedPreviewSide);
    QImage image(kStreamedPreviewSide, kStreamedPreviewSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, kStreamedPreviewSide, kStreamedPreviewSide);
    gradient.setColorAt(0, QColor(channel(random), channel(random), channel(random)));
    gradient.setColorAt(1, QColor(channel(random), channel(random), channel(random), 128));
    painter.fillRect(image.rect(), gradient);
    for (int s = 0; s < 6; ++s) {
        painter.setBrush(QColor(channel(random), channel(random), channel(random)));
        painter.drawEllipse(QPoint(place(random), place(random)), place(random) / 3 + 4, place(random) / 4 + 4);
    }
    painter.end();
    return OrvexGDI::CLtBitmap::FromImage(image);
}

struct StreamedPackFile {
    QTemporaryDir dir;
    QString path;
};

// One installed pack of 500 embellishments, each of twelve shapes, saved with its preview and its mip map.
StreamedPackFile& StreamedPack()
{
    static StreamedPackFile file = [] {
        StreamedPackFile made;
        std::mt19937 random(20261220);
        std::uniform_int_distribution<int> position(0, 600000), size(20000, 200000), channel(0, 255);
        AssetPack pack;
        pack.SetName(QStringLiteral("Streamed"));
        for (int i = 0; i < BenchSize(kStreamedScraps); ++i) {
            std::vector<CPtr<CBaseDo>> shapes;
            for (int s = 0; s < kStreamedShapes; ++s) {
                const int x = position(random), y = position(random);
                O2DPolyCurve outline;
                outline.AddRect(CRect(x, y, x + size(random), y + size(random)));
                CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(outline);
                const OrvexGDI::CFillSolid fill(RGB(channel(random), channel(random), channel(random)), QString());
                shape->SetBrushFill(&fill, false, false);
                shapes.push_back(CPtr<CBaseDo>(shape.get()));
            }
            CPtr<CAssetScrap> scrap = MakePtr<CAssetScrap>();
            scrap->SetName(QStringLiteral("Embellishment %1").arg(i));
            scrap->SetObjects(shapes, true);
            scrap->SetPreview(StreamedPreviewPicture(random));
            pack.AddAsset(AssetType::Scrap, CPtr<CAsset>(scrap.get()));
        }
        made.path = made.dir.filePath(QStringLiteral("Streamed.pack"));
        pack.SaveAs(made.path);
        return made;
    }();
    return file;
}

std::unique_ptr<AssetPack> OpenStreamedPack()
{
    auto pack = std::make_unique<AssetPack>();
    pack->SetPath(StreamedPack().path);
    if (!pack->Open())
        return nullptr;
    return pack;
}

double g_encodeSeconds = 0.0;

// The floor: the pictures the export writes (each preview and its 256 x 256 thumbnail), made beforehand and
// only encoded to JPEG XR in memory, as the export encodes them.
void BM_StreamedPreviewsEncodeOnly(benchmark::State& state)
{
    std::unique_ptr<AssetPack> pack = OpenStreamedPack();
    if (!pack) {
        state.SkipWithError("the pack does not open");
        return;
    }
    std::vector<CPtr<OrvexGDI::CLtBitmap>> pictures;
    const unsigned count = pack->GetAssetCount(AssetType::Scrap);
    for (unsigned k = 0; k < count; ++k) {
        const CPtr<CAsset> asset = pack->GetAsset(AssetType::Scrap, k, false);
        if (!asset)
            continue;
        pictures.push_back(asset->GetPreviewBitmap());
        const CPtr<OrvexGDI::MipMap> mip = asset->GetMipMapPreview(true);
        pictures.push_back(mip ? mip->GetBitmap(256, 256) : CPtr<OrvexGDI::CLtBitmap>());
    }
    pack->Dispose();
    OrvexGDI::FilterManager* filters = OrvexGDI::FilterManager::GetInstance();
    int encoded = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        encoded = 0;
        bytes = 0;
        for (const CPtr<OrvexGDI::CLtBitmap>& picture : pictures) {
            QByteArray out;
            if (picture && filters->Save(picture.get(), out, OrvexGDI::ContainerFormat::JpegXR, 32, 30)) {
                ++encoded;
                bytes += std::size_t(out.size());
            }
        }
        g_encodeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["pictures"] = encoded;
    state.counters["encoded_KB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_StreamedPreviewsEncodeOnly)->Unit(benchmark::kMillisecond)->Iterations(1);

// The streamed previews (3058) of the pack: its tree written below a fresh folder, the pictures read from the
// pack, scaled and written as files, on as many threads as the command uses.
void BM_StreamedPreviewsExport(benchmark::State& state)
{
    const StreamedPreviews::PictureWriter write = StreamedPreviews::JpegXrWriter();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir out;
        std::unique_ptr<AssetPack> pack = OpenStreamedPack();
        if (!pack) {
            state.SkipWithError("the pack does not open");
            return;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const StreamedPreviews::PackResult result =
            StreamedPreviews::ExportPack(*pack, out.path(), write, std::max(1, QThread::idealThreadCount()));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["written"] = result.written;
        state.counters["failed"] = double(result.failed.size());
        if (g_encodeSeconds > 0)
            state.counters["vs_encoding"] = seconds / g_encodeSeconds;
    }
}
BENCHMARK(BM_StreamedPreviewsExport)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The pictures are written through the program's filter manager, as the program installs it.
    OrvexGDI::FilterManager filters;
    OrvexGDI::FilterManager::SetInstance(&filters);
    const int result = RunBenchmarksAndReportPeak(argc, argv);
    OrvexGDI::FilterManager::SetInstance(nullptr);
    return result;
}
