// The Colour pane's palette holding 1,000 swatches: one scroll frame (a page down, the grid drawn into an image)
// over the whole palette (goal: under 16 ms a frame, the slowest 5 % too).
#include "attributes/FillTableBase.h"
#include "bench/BenchSupport.h"
#include "document/VantilDoc.h"
#include "panes/ColourPane.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/GridCategoryCtrl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double s_paletteMeanMs = 0;
double s_paletteSlowMs = 0;
int s_paletteSwatches = 0;

// A frame that holds a pixel other than the grid's background, sampled on a coarse lattice.
bool framePainted(const QImage& frame, QRgb background)
{
    for (int y = 0; y < frame.height(); y += 3)
        for (int x = 0; x < frame.width(); x += 3)
            if (frame.pixel(x, y) != background)
                return true;
    return false;
}

void BM_ColourPalette1000Scroll(benchmark::State& state)
{
    CVantilDoc project;
    CFillTableBase* palette = project.GetFillTable();
    const int swatches = int(BenchSize(1000));
    palette->RemoveAll();
    for (int i = 0; i < swatches; ++i) {
        const OrvexGDI::CRGBColour colour(RGB((i * 37) % 256, (i * 91) % 256, (i * 53) % 256));
        palette->AddFill(std::make_unique<OrvexGDI::CFillSolid>(colour), colour.GetName());
    }
    CWnd host;
    host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0);
    ColourPane pane;
    pane.Create(&host);
    pane.MoveWindow(0, 0, 250, 247);
    pane.ShowWindow(SW_SHOW);
    pane.SetDocumentView(&project, nullptr);
    // Without a view no hint fills the grid: it is filled as a view's activation would.
    pane.ReloadPaletteGrid();
    QCoreApplication::processEvents();
    OrvexUiGdi::CGridCategoryCtrl* grid = pane.GetPaletteGrid();
    if (!grid || grid->GetShownRows().size() < 2) {
        state.SkipWithError("the pane's palette grid shows no swatches");
        return;
    }
    // The grid as the pane lays it out; a pane not laid out yet gets the size it has in the studio.
    if (grid->height() < 32)
        grid->resize(230, 120);
    grid->RecalcScrollbar();
    QImage frame(grid->size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb background = grid->palette().color(QPalette::Base).rgba();
    bool painted = false;
    std::vector<double> frames;
    QElapsedTimer timer;
    int position = 0;
    for (auto _ : state) {
        timer.start();
        position += std::max(1, grid->height() - 16);
        grid->SetScrollPos(position, true);
        if (grid->GetScrollPos() < position)
            position = 0, grid->SetScrollPos(0, true);
        grid->render(&frame);
        frames.push_back(double(timer.nsecsElapsed()) / 1e6);
        painted = painted || framePainted(frame, background);
    }
    if (!painted)
        state.SkipWithError("no frame of the grid showed a swatch");
    std::sort(frames.begin(), frames.end());
    double total = 0;
    for (const double ms : frames)
        total += ms;
    s_paletteMeanMs = frames.empty() ? 0 : total / double(frames.size());
    s_paletteSlowMs = frames.empty() ? 0 : frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
    s_paletteSwatches = palette->GetCount();
    state.counters["swatches"] = double(s_paletteSwatches);
    state.counters["grid_height"] = double(grid->height());
    state.counters["slowest_5pc_ms"] = s_paletteSlowMs;
    pane.SetDocumentView(nullptr, nullptr);
    pane.DestroyWindow();
    host.DestroyWindow();
}
BENCHMARK(BM_ColourPalette1000Scroll)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(200));

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int result = RunBenchmarksAndReportPeak(argc, argv);
    std::printf("Colour pane palette of %d swatches, scroll frame: mean %.2f ms, slowest 5 %% %.2f ms\n",
                s_paletteSwatches, s_paletteMeanMs, s_paletteSlowMs);
    return result;
}
