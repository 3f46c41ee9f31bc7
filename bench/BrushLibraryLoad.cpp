// A brush library of 300 brush files, each a 512 x 128 grey texture with a 200 x 50 colour preview, read from its
// folder as the library reads the user's: the time to read them all and what the read library holds (heap_MB and
// resident_MB; the memory goal is 60 MB), with every brush's preview asked for as the brush pane shows them.
#include "BenchSupport.h"
#include "LiveHeapBytes.h"

#include "document/StrokeBrushManager_App.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/Stroke_Brush.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

int BrushCount() { return int(BenchSize(300)); }

CPtr<OrvexGDI::CLtBitmap> Texture(int seed)
{
    QImage image(512, 128, QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3 + seed) % 256, 0, 0));
    return OrvexGDI::CLtBitmap::FromImage(image);
}

CPtr<OrvexGDI::CLtBitmap> Preview(int seed)
{
    QImage image(200, 50, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv(seed % 360, 200, 200));
    return OrvexGDI::CLtBitmap::FromImage(image);
}

// The folder of brush files, written once.
const QString& LibraryFolder()
{
    static QTemporaryDir folder;
    static const bool written = [] {
        for (int i = 0; i < BrushCount(); ++i) {
            OrvexGDI::CStroke_Brush brush;
            brush.SetLabel(QStringLiteral("Brush %1").arg(i));
            brush.AddTexture(Texture(i));
            brush.SetPreview(Preview(i));
            brush.SetFileName(QDir(folder.path()).filePath(QStringLiteral("Brush %1.tvg").arg(i)));
            if (!brush.Save())
                return false;
        }
        return true;
    }();
    static const QString path = written ? folder.path() : QString();
    return path;
}

void BM_ReadBrushLibrary(benchmark::State& state)
{
    const QString folder = LibraryFolder();
    if (folder.isEmpty()) {
        state.SkipWithError("the brush files could not be written");
        return;
    }
    for (auto _ : state) {
        const long long before = bench_heap::LiveBytes();
        const double residentBefore = ResidentMB();
        StrokeBrushManager_App library;
        library.ScanFolder(folder, true);
        int previews = 0;
        for (int i = 0; i < library.GetCount(); ++i)
            if (const auto* brush = dynamic_cast<const OrvexGDI::CStroke_Brush*>(library.GetAt(i)))
                previews += brush->GetPreview(100, 25) != nullptr;
        state.counters["brushes"] = double(library.GetCount());
        state.counters["previews"] = double(previews);
        state.counters["heap_MB"] = double(bench_heap::LiveBytes() - before) / (1024.0 * 1024.0);
        // Pixels Qt keeps in its own buffers do not pass operator new: the resident growth sees them too.
        state.counters["resident_MB"] = ResidentMB() - residentBefore;
    }
}

} // namespace

BENCHMARK(BM_ReadBrushLibrary)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return RunBenchmarksAndReportPeak(argc, argv); }
