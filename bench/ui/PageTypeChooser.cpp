// The page-type chooser over a folder of 200 page types with template projects: the grid shown with its
// placeholders, the thumbnail read in parallel against the same read serially, a scroll step over the filled
// grid, and the memory the filled grid holds.
#include "bench/BenchSupport.h"
#include "commands/CmdPageSetup.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "newproject/MivoPageTypeGrid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <memory>

namespace {

// Writes one temporary folder of project files and a types.xml on first use and shares it between
// three benchmarks, so that setup is paid once per run. The first times a new grid up to its first
// frame, the second calls the thumbnail reader directly without a grid, and the third waits until
// a grid is filled before it times scrolling. The reader benchmark leaves its mean times in two
// variables of this file, which main compares once the benchmarks have run.
constexpr int kChooserPageTypes = 200;
constexpr int kChooserPerCategory = 20;

struct ChooserFolder {
    QTemporaryDir dir;
    std::vector<PageTypeThumbnailJob> jobs;
    // Turns true only after types.xml, the last file, has been written; an earlier failure leaves
    // it false.
    bool ok = false;
};

ChooserFolder& TheChooserFolder()
{
    // Lives until the program exits, when QTemporaryDir removes the folder with its files. Once it
    // is filled, later calls return it unchanged.
    static ChooserFolder folder;
    if (folder.ok || !folder.dir.isValid())
        return folder;
    CVantilDoc doc;
    if (!doc.OnNewDocument())
        return folder;
    CVnDocModel model(*doc.GetDocModel());
    model.SetSheetSize(CSize(419528, 595276));
    doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdPageSetup>(&doc, model, *doc.GetPrintInfo())));
    const QString first = folder.dir.filePath("t0.mivo");
    // Only this project is saved through the document. The others are file copies of it, so each
    // thumbnail costs the same to read and setup stays short.
    if (!doc.DoSave(first, true))
        return folder;
    const int count = int(BenchSize(kChooserPageTypes));
    QString xml = QStringLiteral("<PageTypes>");
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("t%1.mivo").arg(i);
        if (i > 0)
            QFile::copy(first, folder.dir.filePath(name));
        // Opens a category at every twentieth type and first closes the one before, if there is
        // one. At i = 0 it only opens "Category 0"; at i = 20 it closes that and opens "Category
        // 20". The last category is closed after the loop.
        if (i % kChooserPerCategory == 0)
            xml += QStringLiteral("%1<_item name=\"Category %2\"><PageTypes>").arg(i ? "</PageTypes></_item>" : "").arg(i);
        xml += QStringLiteral("<_item name=\"Page type %1\" relativePath=\"%2\"/>").arg(i).arg(name);
        folder.jobs.push_back({folder.dir.filePath(name), 1});
    }
    xml += QStringLiteral("</PageTypes></_item></PageTypes>");
    QFile file(folder.dir.filePath("types.xml"));
    folder.ok = file.open(QIODevice::WriteOnly) && file.write(xml.toUtf8()) > 0;
    return folder;
}

double s_serialMs = 0;
double s_parallelMs = 0;

void BM_PlaceholdersShown(benchmark::State& state)
{
    ChooserFolder& folder = TheChooserFolder();
    if (!folder.ok) {
        state.SkipWithError("no page-type folder");
        return;
    }
    for (auto _ : state) {
        MivoPageTypeGrid grid;
        grid.resize(460, 500);
        QImage frame(grid.size(), QImage::Format_RGB32);
        grid.ReloadFolder(folder.dir.path(), false);
        grid.render(&frame);
        // Stopping the reads is left out of the timing. The grid's destructor still counts,
        // because it runs at the end of the loop body, after timing has resumed.
        state.PauseTiming();
        grid.StopThumbnails();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlaceholdersShown)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(10));

void BM_ThumbnailRead(benchmark::State& state)
{
    ChooserFolder& folder = TheChooserFolder();
    const bool serial = state.range(0) == 1;
    const std::atomic<bool> cancel{false};
    // Atomic, so that the callback may run on several reader threads at once. Divided by the
    // iterations, it gives the thumbnails delivered per pass.
    std::atomic<int> read{0};
    QElapsedTimer timer;
    double total = 0;
    for (auto _ : state) {
        timer.start();
        ReadPageTypeThumbnails(folder.jobs, cancel, serial, [&](int, PageTypeThumbnail) { ++read; });
        total += double(timer.nsecsElapsed()) / 1e6;
    }
    (serial ? s_serialMs : s_parallelMs) = total / double(state.iterations());
    state.counters["read"] = double(read.load()) / double(state.iterations());
}
// Argument 1 reads serially and 0 in parallel, and each run stores its mean in its own variable.
BENCHMARK(BM_ThumbnailRead)->Arg(1)->Arg(0)->ArgName("serial")->Unit(benchmark::kMillisecond)
    ->Iterations(BenchIterations(3));

void BM_ScrollFilledGrid(benchmark::State& state)
{
    ChooserFolder& folder = TheChooserFolder();
    MivoPageTypeGrid grid;
    grid.resize(460, 500);
    bool done = false;
    // Set before the reload, so that the notice for the last thumbnail cannot be missed; the wait
    // below ends only on it. Once true, done stays true.
    grid.SetThumbnailListener([&](MivoPageTypeGrid::Cell*, bool last) { done = done || last; });
    grid.ReloadFolder(folder.dir.path(), false);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    grid.RecalcScrollbar();
    QImage frame(grid.size(), QImage::Format_RGB32);
    // At least 1, since the step below takes the remainder by it, even when all cells fit the
    // view. With a range of 2500, position 2480 is followed by 20, so scrolling starts over near
    // the top.
    const int range = std::max(1, grid.GetTotalHeight() - grid.height());
    int position = 0;
    for (auto _ : state) {
        position = (position + 40) % range;
        grid.SetScrollPos(position);
        grid.render(&frame);
    }
    state.counters["cells"] = double(grid.GetPageTypeCells().size());
}
BENCHMARK(BM_ScrollFilledGrid)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(200));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int result = RunBenchmarksAndReportPeak(argc, argv, "Peak memory with the filled grid (ru_maxrss)");
    // Zero when the serial benchmark was filtered out, which would leave nothing to divide by. A
    // result of 0.25x means the parallel read took a quarter of the serial time.
    if (s_serialMs > 0)
        std::printf("Parallel thumbnail read: %.2fx the serial read\n", s_parallelMs / s_serialMs);
    return result;
}
