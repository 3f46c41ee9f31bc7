// Sharing four A4 spreads as 300 dpi JPEGs: the four export jobs through the worker queue that Upload Image uses,
// against the same four jobs run one after another (the baseline, same run). While the queue works, the
// interface thread's event loop answers a 10 ms timer; the latest answer is printed as "worst_event_ms".
// Aims: the queue within 1.2x of the baseline, events answered within 50 ms, and one rendered spread per worker
// (the peak below 300 MB).
// The Picture Export dialog's four live previews of an A4 spread after a change (a box moved), in PNG, JPEG, BMP
// and TIFF at 96 dpi, against drawing and encoding the same four pictures alone, one after another (same run).
// Aims: within 1.5x of that, and under 300 ms.
#include "bench/BenchBoxes.h"
#include "bench/BenchSupport.h"

#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "exchange/ExportOptions.h"
#include "exchange/ExportPreviewThread.h"
#include "exchange/SpreadExportThread.h"
#include "exchange/VantilDataSource.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCWorkerThreadQueue.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <memory>

namespace {

constexpr int kWidth = 595276;    // A4 in 1/72000 inch
constexpr int kHeight = 841890;
constexpr int kSpreads = 4;
const double kDpi = BenchShortRun() ? 30.0 : 300.0;

// Four A4 spreads of overlapping coloured boxes.
struct SharedProject {
    CVantilDoc doc;
    std::vector<ExportOptions> settings;

    SharedProject()
    {
        for (int s = 0; s < kSpreads; ++s) {
            CPtr<CSpread> spread = MakePtr<CSpread>();
            spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, kWidth, kHeight)));
            doc.InsertSpread(s, spread);
            spread->SetDocument(&doc);
            spread->AttachLayers();
            for (int i = 0; i < 60; ++i)
                spread->GetCurrentLayer()->AddObject(
                    BenchBox(CRect(i * 9000, i * 13000, i * 9000 + 90000, i * 13000 + 90000), 0x3060C0 + i * 3 + s));
        }
        doc.SetNotReady(false);
        for (int s = 0; s < kSpreads; ++s) {
            ExportOptions options;
            options.dpi = kDpi;
            options.yDpi = -1.0;
            options.size = CSize(LONG(std::ceil(kWidth * kDpi / 72000.0)), LONG(std::ceil(kHeight * kDpi / 72000.0)));
            options.transparent = false;
            options.pixelFormat = Kernel::SupportedFormat::RGB24;
            options.formatGuid = OrvexGDI::ContainerFormat::Jpeg;
            options.area = 0;
            settings.push_back(options);
        }
    }

    std::unique_ptr<CSpreadExportThread> Job(int spread, const QTemporaryDir& dir)
    {
        auto job = std::make_unique<CSpreadExportThread>(&doc, spread, settings[size_t(spread)]);
        job->SetFileName(dir.filePath(QStringLiteral("Garden %1.jpg").arg(spread + 1)));
        return job;
    }
};

bool AllWritten(const QTemporaryDir& dir)
{
    for (int s = 0; s < kSpreads; ++s)
        if (QFileInfo(dir.filePath(QStringLiteral("Garden %1.jpg").arg(s + 1))).size() <= 0)
            return false;
    return true;
}

void BM_FourSpreadsOneAfterAnother(benchmark::State& state)
{
    SharedProject project;
    for (auto _ : state) {
        QTemporaryDir dir;
        for (int s = 0; s < kSpreads; ++s) {
            const std::unique_ptr<CSpreadExportThread> job = project.Job(s, dir);
            if (!job->Start() || !job->WaitUntilFinished() || !job->Succeeded()) {
                state.SkipWithError("a spread was not written");
                return;
            }
        }
        if (!AllWritten(dir))
            state.SkipWithError("a file is missing");
    }
}
BENCHMARK(BM_FourSpreadsOneAfterAnother)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

void BM_FourSpreadsThroughTheQueue(benchmark::State& state)
{
    SharedProject project;
    double worstEventMs = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        OCWorkerThreadQueue queue;
        for (int s = 0; s < kSpreads; ++s)
            queue.AddThread(project.Job(s, dir));
        QEventLoop loop;
        std::atomic<bool> done{false};
        queue.SetDoneCallback([&] {
            done = true;
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        // The interface thread's answers while the workers run: how late a 10 ms timer fires.
        QElapsedTimer clock;
        QTimer tick;
        tick.setInterval(10);
        qint64 last = 0;
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            const qint64 now = clock.elapsed();
            worstEventMs = std::max(worstEventMs, double(now - last - 10));
            last = now;
        });
        clock.start();
        tick.start();
        if (!queue.Start()) {
            state.SkipWithError("the queue did not start");
            return;
        }
        if (!done)
            loop.exec();
        queue.WaitUntilFinished();
        if (!AllWritten(dir))
            state.SkipWithError("a file is missing");
    }
    state.counters["worst_event_ms"] = worstEventMs;
}
BENCHMARK(BM_FourSpreadsThroughTheQueue)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

// The four previews' options: the first spread at 96 dpi in four formats.
std::vector<ExportOptions> PreviewOptions()
{
    std::vector<ExportOptions> previews;
    for (const QUuid& format : {OrvexGDI::ContainerFormat::Png, OrvexGDI::ContainerFormat::Jpeg,
                                OrvexGDI::ContainerFormat::Bmp, OrvexGDI::ContainerFormat::Tiff}) {
        ExportOptions options;
        options.dpi = 96.0;
        options.yDpi = -1.0;
        options.transparent = false;
        options.pixelFormat = Kernel::SupportedFormat::RGB24;
        options.formatGuid = format;
        options.area = 0;
        previews.push_back(options);
    }
    return previews;
}

// What a person's edit does before the previews are drawn again: a box of the first spread moves.
void MoveABox(SharedProject& project, int step)
{
    const CPtr<CBaseDo> box = project.doc.GetSpread(0)->GetCurrentLayer()->GetObject(step % 60);
    const int dx = step % 2 == 0 ? 3600 : -3600;
    box->Transform(O2DLtGeneral::TransformPlusTranslate(O2DLtGeneral(), CSize(dx, 0)));
}

void BM_FourPicturesDrawnAndEncodedAlone(benchmark::State& state)
{
    SharedProject project;
    const std::vector<ExportOptions> previews = PreviewOptions();
    int step = 0;
    for (auto _ : state) {
        MoveABox(project, step++);
        for (const ExportOptions& options : previews) {
            CVantilDataSource source(&project.doc, 0, options);
            source.SetOutputRendering(false);
            if (source.RenderToMemory(options).isEmpty()) {
                state.SkipWithError("a picture was not made");
                return;
            }
        }
    }
}
BENCHMARK(BM_FourPicturesDrawnAndEncodedAlone)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(10));

void BM_FourPreviewsAfterAChange(benchmark::State& state)
{
    SharedProject project;
    const std::vector<ExportOptions> previews = PreviewOptions();
    int step = 0;
    for (auto _ : state) {
        MoveABox(project, step++);
        std::vector<std::unique_ptr<CExportPreviewThread>> workers;
        for (const ExportOptions& options : previews) {
            workers.push_back(std::make_unique<CExportPreviewThread>(&project.doc, 0, options));
            workers.back()->Start();
        }
        for (const auto& worker : workers) {
            if (!worker->WaitUntilFinished() || worker->GetEncoded().isEmpty()) {
                state.SkipWithError("a preview was not made");
                return;
            }
        }
    }
}
BENCHMARK(BM_FourPreviewsAfterAChange)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(10));

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    return RunBenchmarksAndReportPeak(argc, argv);
}
