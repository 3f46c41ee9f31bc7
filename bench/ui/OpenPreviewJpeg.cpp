// The open chooser's preview of a 12-megapixel JPEG photo: from the settled choice to the picture in the pane
// (goal: under 150 ms), against the filter manager's whole load and thumbnail in the same run (goal: within
// 1.2x of it; the preview reads the photo at a reduced size, so it comes in far below).
#include "bench/BenchSupport.h"
#include "dialogs/OpenDlg.h"
#include "exchange/FilterManager.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/gdi/Filter.h"
#include "platform/gdi/LtBitmap.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

namespace {

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;

// A photo-like JPEG (gradients and shapes, so that it does not compress to nothing).
const QString& ThePhoto()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty() || !dir.isValid())
        return path;
    const int scale = BenchShortRun() ? 10 : 1;
    QImage image(kPhotoWidth / scale, kPhotoHeight / scale, QImage::Format_RGB32);
    QLinearGradient sky(0, 0, image.width(), image.height());
    sky.setColorAt(0, QColor(30, 90, 200));
    sky.setColorAt(1, QColor(240, 200, 120));
    QPainter painter(&image);
    painter.fillRect(image.rect(), sky);
    for (int i = 0; i < 200; ++i) {
        painter.setBrush(QColor((i * 37) % 256, (i * 91) % 256, (i * 53) % 256));
        painter.drawEllipse((i * 397) % image.width(), (i * 211) % image.height(), 60 + i % 300, 40 + i % 200);
    }
    painter.end();
    const QString file = dir.filePath(QStringLiteral("photo.jpg"));
    if (image.save(file, "JPEG", 90))
        path = file;
    return path;
}

void BM_OpenChooserPreview(benchmark::State& state)
{
    const QString& photo = ThePhoto();
    QWidget host;
    COpenDlg dialog(nullptr, 0, QStringLiteral("All|*.*||"));
    dialog.CreatePreviewPane(&host);
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dialog.OnFileNameChange(QString());
        dialog.OnFileNameChange(photo);
        state.ResumeTiming();
        dialog.OnTimer();
        state.PauseTiming();
        shown += dialog.IsPictureShown() ? 1 : 0;
        state.ResumeTiming();
    }
    state.counters["shown"] = shown;
}
BENCHMARK(BM_OpenChooserPreview)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(20));

// The same picture through the filter manager alone: load, then shrink to the pane.
void BM_FilterLoadAndThumbnail(benchmark::State& state)
{
    const QString& photo = ThePhoto();
    const CSize pane(CPreviewDlg::kPaneSize - 4, CPreviewDlg::kPaneSize - 4);
    for (auto _ : state) {
        CPtr<OrvexGDI::CBitmap> loaded = GetFilterManager().Load(photo, 24, nullptr, true);
        auto* picture = dynamic_cast<OrvexGDI::CLtBitmap*>(loaded.get());
        if (!picture)
            continue;
        picture->GenerateThumbnail(
            OrvexGDI::Filter::GetThumbnailSize(CSize(picture->GetWidth(), picture->GetHeight()), pane), false);
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_FilterLoadAndThumbnail)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(20));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"),
                                    QStringLiteral("OpenPreviewBench"), QStringLiteral("1.0"), QStringLiteral("Misc"));
    GetFilterManager();
    return RunBenchmarksAndReportPeak(argc, argv);
}
