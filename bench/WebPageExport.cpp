// Exporting an A4 spread at 150 dpi as a sliced web page: 30 slices with over and down states and 20 hotspots,
// beside three plain PNG exports of the same spread (the baseline, measured in the same run); and rebuilding the
// web layer's grid of 100 slices.
// Aims: the web page within 1.5 times the three plain exports and under 3 s; the grid rebuilt in under 5 ms; the
// export holds at most two full renders at once (the peak is printed).
#include "bench/BenchBoxes.h"
#include "bench/BenchSupport.h"

#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/WebLayer.h"
#include "document/WebObjects.h"
#include "exchange/PictureExport.h"
#include "exchange/WebPageExport.h"
#include "objects/ImageMapDo.h"
#include "objects/ImageSliceDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DCurve.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kWidth = 595276;    // A4 in 1/72000 inch
constexpr int kHeight = 841890;

// An A4 spread with Normal, Over and Down layers of boxes, and its slices (a 5 by 6 grid) and hotspots.
struct WebSpread {
    CVantilDoc doc;

    explicit WebSpread(int slices, int hotspots)
    {
        CPtr<CSpread> spread = MakePtr<CSpread>();
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, kWidth, kHeight)));
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        doc.SetNotReady(false);
        spread->GetCurrentLayer()->SetWebFlag(1);
        for (int i = 0; i < 40; ++i)
            spread->GetCurrentLayer()->AddObject(BenchBox(CRect(i * 14000, i * 20000, i * 14000 + 60000, i * 20000 + 60000), 0x3060C0 + i));
        for (const quint32 state : {2u, 4u}) {
            const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("State %1").arg(state));
            layer->SetWebFlag(state);
            spread->AddLayer(layer, false);
            layer->AddObject(BenchBox(CRect(0, 0, kWidth, kHeight), state == 2 ? 0x00C0FF : 0xFF8000));
        }
        spread->SetCurrentLayer(0, true);
        const CPtr<CWebLayer> web = WebObjects::EnsureWebLayer(*spread);
        const int columns = 5;
        for (int i = 0; i < slices; ++i) {
            const int cellWidth = kWidth / columns;
            const int cellHeight = kHeight / ((slices + columns - 1) / columns);
            const CRect rect((i % columns) * cellWidth + 5000, (i / columns) * cellHeight + 5000,
                             (i % columns + 1) * cellWidth - 5000, (i / columns + 1) * cellHeight - 5000);
            const CPtr<CImageSliceDo> slice = MakePtr<CImageSliceDo>(rect);
            slice->SetStates(1 | 2 | 4);
            slice->SetURL(QStringLiteral("https://example.org/%1").arg(i));
            web->AddObject(CPtr<CBaseDo>(slice));
        }
        for (int i = 0; i < hotspots; ++i) {
            const CRect rect(20000 + i * 25000, 30000 + i * 38000, 60000 + i * 25000, 70000 + i * 38000);
            web->AddObject(CPtr<CBaseDo>(MakePtr<CImageMapDo>(O2DCurve(rect))));
        }
    }
};

ExportOptions Settings(bool page)
{
    ExportOptions settings;
    settings.formatGuid = OrvexGDI::ContainerFormat::Png;
    settings.dpi = BenchShortRun() ? 15.0 : 150.0;
    settings.area = 0;
    settings.m_htmlPage = page ? 1 : 0;
    settings.m_imageSlices = page ? 1 : 0;
    settings.m_imageMaps = page ? 1 : 0;
    return settings;
}

void BM_ThreePlainExports(benchmark::State& state)
{
    WebSpread spread(30, 20);
    QTemporaryDir dir;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            CPictureExport exporter(spread.doc, 0, Settings(false));
            if (exporter.ExportPages(dir.filePath(QStringLiteral("plain%1.png").arg(i))) != CPictureExport::Result::Written) {
                state.SkipWithError("the picture was not written");
                return;
            }
        }
    }
}
BENCHMARK(BM_ThreePlainExports)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

void BM_WebPageExport(benchmark::State& state)
{
    WebSpread spread(30, 20);
    QTemporaryDir dir;
    for (auto _ : state) {
        CWebPageExport exporter(spread.doc, 0, Settings(true));
        if (exporter.Export(dir.filePath(QStringLiteral("page.png"))) != CWebPageExport::Result::Written) {
            state.SkipWithError("the page was not written");
            return;
        }
        state.counters["files"] = double(exporter.GetWrittenFiles().size());
    }
}
BENCHMARK(BM_WebPageExport)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

void BM_UpdateSlices(benchmark::State& state)
{
    WebSpread spread(int(BenchSize(100)), 0);
    CWebLayer& web = *spread.doc.GetSpread(0)->GetWebLayer();
    for (auto _ : state)
        web.UpdateSlices();
    state.counters["cells"] = double(web.GetSliceCells().size());
}
BENCHMARK(BM_UpdateSlices)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(20));

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    return RunBenchmarksAndReportPeak(argc, argv);
}
