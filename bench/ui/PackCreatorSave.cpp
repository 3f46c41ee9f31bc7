// The Bravane Creator's save and import. Save Bravane of 300 items (250 pictures, 30 letters, 20 layouts) through
// its progress window, against a bare AssetPack::SaveAs of the same pack in the same run (goal: within 1.1x, under
// 5 s, the user-interface thread never busy over 50 ms at a time); the import of 100 pictures of 3 Mpx through the
// import worker, against decoding the same files alone (goal: within 1.3x, under 8 s, resident growth under
// 300 MB).
#include "bench/BenchSupport.h"
#include "assets/Asset.h"
#include "assets/AssetLayout.h"
#include "assets/AssetLetter.h"
#include "assets/AssetPack.h"
#include "assetui/AssetPackSaveProgressDlg.h"
#include "assetui/ImportAssetThread.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Compares two jobs with a bare version of the same work. TheFixture fills one pack and writes the
// import pictures on first use; the four benchmarks share them. BM_BareSaveAs and
// BM_DecodePicturesAlone store their best times in file-level variables, and the progress window
// and import benchmarks, registered after them, divide their own best times by those. main prints
// the ratios at the end, after dropping the fixture.
constexpr int kSavePictures = 250;
constexpr int kSaveLetters = 30;
constexpr int kSaveLayouts = 20;
constexpr int kImportPictures = 100;
constexpr int kImportWidth = 2000;   // 3 Mpx each
constexpr int kImportHeight = 1500;

// A picture with something to compress: bands of colour with a ramp across, different for each index.
QImage BenchPicture(int index, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient ramp(0, 0, width, height);
    // The modulo keeps the hue in the range 0 to 359 that fromHsv accepts. Index 10 gives hue 10
    // at one corner and 130 at the other. As 37 and 360 share no factor, hues repeat only after
    // 360 indices.
    ramp.setColorAt(0, QColor::fromHsv((index * 37) % 360, 200, 230));
    ramp.setColorAt(1, QColor::fromHsv((index * 37 + 120) % 360, 160, 90));
    painter.fillRect(image.rect(), ramp);
    painter.setPen(QPen(Qt::white, 3));
    // The first line starts at index % 17, so index 20 begins at y = 3, and the lines follow every
    // 23 pixels. Each runs to the mirrored height on the right, which gives slanted edges.
    for (int y = index % 17; y < height; y += 23)
        painter.drawLine(0, y, width, height - y);
    return image;
}

// dir is declared first and so destroyed last: the folder is removed after the pack and the
// document are gone. ok stays false unless the whole setup succeeded.
struct CreatorFixture {
    QTemporaryDir dir;
    CVantilDoc document;   // the spreads the layouts are made of
    AssetPack pack;
    QStringList importFiles;
    bool ok = false;
};

// Pictures and letters come from one loop, where the index decides the kind: with the full counts,
// 0 to 249 are pictures and 250 to 279 letters. Layouts follow, all made from the document's first
// spread, so the document must have been created before. The first failure returns false.
bool FillSavePack(CreatorFixture& fixture)
{
    AssetPack& pack = fixture.pack;
    pack.SetName(QStringLiteral("Creator Bench"));
    const QDir folder(fixture.dir.path());
    const int pictures = int(BenchSize(kSavePictures));
    const int letters = int(BenchSize(kSaveLetters));
    for (int i = 0; i < pictures + letters; ++i) {
        const QString file = folder.filePath(QStringLiteral("item%1.png").arg(i));
        if (!BenchPicture(i, 400, 300).save(file, "PNG"))
            return false;
        const bool letter = i >= pictures;
        CPtr<CAsset> asset = ImportAssetThread::ImportFile(file, int(letter ? AssetType::Letter : AssetType::Scrap));
        if (!asset)
            return false;
        // Letters run from A to Z and start over: with 250 pictures, item 275 is Z and item 276 is
        // A again. The cast relies on the asset having been imported as a Letter above.
        if (letter)
            static_cast<CAssetLetter*>(asset.get())->SetChar(char16_t(u'A' + (i - pictures) % 26));
        pack.AddAsset(letter ? AssetType::Letter : AssetType::Scrap, asset);
    }
    CVnDocModel* model = fixture.document.GetDocModel();
    const CPtr<CSpread> spread = fixture.document.GetSpread(0);
    if (!model || !spread)
        return false;
    for (int i = 0; i < int(BenchSize(kSaveLayouts)); ++i) {
        auto layout = MakePtr<CAssetLayout>();
        layout->SetSpread(spread, *model);
        layout->SetPaperSize(model->GetPaperSize().AsCSize());
        pack.AddAsset(AssetType::Layout, layout);
    }
    return true;
}

bool WriteImportFiles(CreatorFixture& fixture)
{
    const QDir folder(fixture.dir.path());
    for (int i = 0; i < int(BenchSize(kImportPictures)); ++i) {
        const QString file = folder.filePath(QStringLiteral("photo%1.jpg").arg(i));
        if (!BenchPicture(i, kImportWidth, kImportHeight).save(file, "JPEG", 85))
            return false;
        // Listed only after its file was written, so the import and the decoding read the same
        // existing files.
        fixture.importFiles.push_back(file);
    }
    return true;
}

CreatorFixture& TheFixture()
{
    std::unique_ptr<CreatorFixture>& slot = BenchFixtureSlot<CreatorFixture>();
    // Built once. A failed fixture stays in the slot with ok false, so later benchmarks skip at
    // once instead of repeating the setup.
    if (!slot) {
        slot = std::make_unique<CreatorFixture>();
        // The order matters, and && stops at the first failure: files need the folder, and
        // FillSavePack needs the model and spread of the new document.
        slot->ok = slot->dir.isValid() && slot->document.OnNewDocument() && FillSavePack(*slot) && WriteImportFiles(*slot);
    }
    return *slot;
}

// The longest time the user-interface thread went without turning its loop, while it runs.
class LoopGapWatch {
public:
    // A timer with interval 0 fires whenever the event loop comes round, so the time between two
    // ticks is how long the loop was held up.
    LoopGapWatch()
    {
        m_ticker.setInterval(0);
        // Capturing this is sound because the timer is a member: the connection ends with it.
        QObject::connect(&m_ticker, &QTimer::timeout, [this] { note(); });
        m_gap.start();
        m_ticker.start();
    }
    double LongestMs()
    {
        // Counts the gap still open since the last tick. After gaps of 3 and 12 ms, a call 40 ms
        // later returns about 40.
        note();
        return m_longest;
    }

private:
    void note()
    {
        m_longest = std::max(m_longest, double(m_gap.nsecsElapsed()) / 1e6);
        m_gap.restart();
    }
    QTimer m_ticker;
    QElapsedTimer m_gap;
    double m_longest = 0;
};

// Best times in milliseconds, carried from one benchmark to another and to main. Zero means that
// nothing was measured, for instance when a filter left that benchmark out, so a ratio is formed
// only when its divisor is above zero.
double s_bareMs = 0;
double s_dialogMs = 0;
double s_decodeMs = 0;
double s_importMs = 0;

// Zero or less stands for no time yet: BestOf(0, 120) is 120, and BestOf(120, 100) is 100.
double BestOf(double best, double ms) { return best <= 0 ? ms : std::min(best, ms); }

void BM_BareSaveAs(benchmark::State& state)
{
    CreatorFixture& fixture = TheFixture();
    if (!fixture.ok) {
        state.SkipWithError("no fixture");
        return;
    }
    int run = 0;
    for (auto _ : state) {
        const QString path = QDir(fixture.dir.path()).filePath(QStringLiteral("Bare %1.pack").arg(run++));
        QElapsedTimer clock;
        clock.start();
        const bool saved = fixture.pack.SaveAs(path);
        // Read before the file is removed, so the deletion stays out of the time used for the
        // ratio.
        s_bareMs = BestOf(s_bareMs, double(clock.nsecsElapsed()) / 1e6);
        QFile::remove(path);
        if (!saved) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.counters["items"] = double(fixture.pack.GetAssetCount(AssetType::Scrap) + fixture.pack.GetAssetCount(AssetType::Letter)
                                     + fixture.pack.GetAssetCount(AssetType::Layout));
}
BENCHMARK(BM_BareSaveAs)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

void BM_SaveThroughProgressWindow(benchmark::State& state)
{
    CreatorFixture& fixture = TheFixture();
    if (!fixture.ok) {
        state.SkipWithError("no fixture");
        return;
    }
    int run = 0;
    double longest = 0;
    for (auto _ : state) {
        const QString path = QDir(fixture.dir.path()).filePath(QStringLiteral("Saved %1.pack").arg(run++));
        // Starts ahead of the dialog, so that building the window counts towards the longest gap
        // too. Its timer ticks inside the loop that DoModal runs.
        LoopGapWatch gaps;
        QElapsedTimer clock;
        clock.start();
        CAssetPackSaveProgressDlg progress(fixture.pack, path);
        progress.DoModal();
        s_dialogMs = BestOf(s_dialogMs, double(clock.nsecsElapsed()) / 1e6);
        longest = std::max(longest, gaps.LongestMs());
        QFile::remove(path);
        if (!progress.Saved()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.counters["longest_ui_block_ms"] = longest;
    // 1100 ms through the window against 1000 ms bare gives 1.1.
    if (s_bareMs > 0)
        state.counters["x_bare_save"] = s_dialogMs / s_bareMs;
}
BENCHMARK(BM_SaveThroughProgressWindow)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

void BM_DecodePicturesAlone(benchmark::State& state)
{
    CreatorFixture& fixture = TheFixture();
    if (!fixture.ok) {
        state.SkipWithError("no fixture");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        qint64 pixels = 0;
        for (const QString& file : fixture.importFiles) {
            QImageReader reader(file);
            const QImage image = reader.read();
            // Summing the sizes gives the decoded images a use; a file that cannot be read yields
            // a null image and adds 0.
            pixels += qint64(image.width()) * image.height();
        }
        benchmark::DoNotOptimize(pixels);
        s_decodeMs = BestOf(s_decodeMs, double(clock.nsecsElapsed()) / 1e6);
    }
}
BENCHMARK(BM_DecodePicturesAlone)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

void BM_ImportPictures(benchmark::State& state)
{
    CreatorFixture& fixture = TheFixture();
    if (!fixture.ok) {
        state.SkipWithError("no fixture");
        return;
    }
    double growth = 0;
    size_t made = 0;
    for (auto _ : state) {
        const double before = ResidentMB();
        QObject context;
        std::unique_ptr<ImportAssetResult> result;
        // Declared after result and so destroyed before it, which keeps the reference held by the
        // completion callback valid for the import's whole life.
        ImportAssetThread import(nullptr, fixture.importFiles, int(AssetType::Scrap));
        import.SetCompletion(&context, [&result](std::unique_ptr<ImportAssetResult> done) { result = std::move(done); });
        QElapsedTimer clock;
        clock.start();
        if (!import.Start()) {
            state.SkipWithError("import did not start");
            // Leaves before the wait below, which would never end if no import were running to
            // fill result.
            break;
        }
        // Sleeps until events arrive instead of spinning, and turns the loop through which the
        // completion reaches this thread.
        while (!result)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        s_importMs = BestOf(s_importMs, double(clock.nsecsElapsed()) / 1e6);
        // Measured while result still holds the assets, so their memory is part of the growth. The
        // largest pass is kept.
        growth = std::max(growth, ResidentMB() - before);
        made = result->assets.size();
    }
    state.counters["items"] = double(made);
    state.counters["resident_growth_mb"] = growth;
    if (s_decodeMs > 0)
        state.counters["x_decoding"] = s_importMs / s_decodeMs;
}
BENCHMARK(BM_ImportPictures)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is made, which picks its platform on construction. A value
    // already in the environment wins.
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const int result = RunBenchmarksAndReportPeak(argc, argv);
    // Releases the document and the pack while app is still alive.
    DropBenchFixture<CreatorFixture>();
    if (s_bareMs > 0)
        std::printf("Save Bravane: %.0f ms through the progress window, %.2fx a bare save (%.0f ms)\n", s_dialogMs,
                    s_dialogMs / s_bareMs, s_bareMs);
    if (s_decodeMs > 0)
        std::printf("Import: %.0f ms, %.2fx decoding alone (%.0f ms)\n", s_importMs, s_importMs / s_decodeMs, s_decodeMs);
    return result;
}
