// Writing an animated GIF of 24 photo-like frames of 960 x 768 pixels (a 10 by 8 inch frame at 96 dpi, as Preview
// in Browser writes it): each frame has more colours than a palette holds, so each is reduced by the median cut.
// Aims: the file is written in under 2 s, and the process stays under 250 MB (the frames alone hold 70 MB).
#include "bench/BenchSupport.h"

#include "exchange/FilterManager.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/LtBitmap.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kFrameWidth = 960;
constexpr int kFrameHeight = 768;
constexpr int kFrames = 24;

// Smooth gradients with fine detail that moves from frame to frame, and a clear border.
CPtr<OrvexGDI::CLtBitmap> MakeFrame(int index)
{
    QImage image(kFrameWidth, kFrameHeight, QImage::Format_ARGB32);
    for (int y = 0; y < kFrameHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kFrameWidth; ++x) {
            const bool border = x < 20 || y < 20 || x >= kFrameWidth - 20 || y >= kFrameHeight - 20;
            const int r = (x * 255 / kFrameWidth + index * 10) & 0xFF;
            const int g = (y * 255 / kFrameHeight + ((x ^ (y + index)) & 15)) & 0xFF;
            const int b = (96 + index * 5 + ((x / 40 + y / 40) % 2) * 50) & 0xFF;
            row[x] = border ? qRgba(0, 0, 0, 0) : qRgba(r, g, b, 255);
        }
    }
    return OrvexGDI::CLtBitmap::FromImage(image);
}

void BM_AnimatedGif(benchmark::State& state)
{
    std::vector<CPtr<OrvexGDI::CLtBitmap>> frames;
    for (int i = 0; i < kFrames; ++i)
        frames.push_back(MakeFrame(i));
    const std::vector<double> durations(kFrames, 0.1);
    ExportOptions settings;
    if (const OrvexGDI::Filter* filter = GetFilterManager().ExportFilterFromGuid(OrvexGDI::ContainerFormat::AnimatedGif))
        settings = filter->GetExportInfo();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("frames.gif"));
    for (auto _ : state) {
        if (!GetFilterManager().SaveAnimation(path, frames, OrvexGDI::ContainerFormat::AnimatedGif, settings, durations)) {
            state.SkipWithError("the animation was not written");
            return;
        }
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_AnimatedGif)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    return RunBenchmarksAndReportPeak(argc, argv);
}
