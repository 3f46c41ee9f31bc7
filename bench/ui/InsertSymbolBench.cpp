// Insert Symbol on DejaVu Sans: a scroll frame of the symbol grid (scroll a page, draw the grid), against
// drawing the same visible glyphs straight into a Cairo image in the same run (goal: a frame under 16 ms); the
// installed font list built once (goal: under 500 ms); the heap the open dialog holds (goal: under 40 MB).
#include "bench/BenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "controls/SymbolFontList.h"
#include "controls/SymbolGlyphFace.h"
#include "controls/SymbolPickerCtrl.h"
#include "dialogs/InsertSymbolDlg.h"
#include "platform/fonts/UnicodeCMap.h"
#include "text/FontCharSet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <cairo.h>

#include <cstdio>

namespace {

// Measures three separate costs of the symbol dialog: listing the fonts, scrolling the grid and
// holding the open dialog in memory. The scroll benchmark and the plain Cairo one share one loaded
// font and the same cell and view sizes, which makes their times comparable. Each leaves its mean
// frame time in a file-level variable, and main prints the ratio once the benchmarks have
// finished.
const QString kFace = QStringLiteral("DejaVu Sans");
constexpr int kWidth = 580;
constexpr int kHeight = 320;
constexpr int kCell = 32;

double s_frameMs = 0;
double s_cairoMs = 0;

struct SymbolFont {
    FontListItem item;
    CFontCharSet table;
    OCTrueTypeUnicodeCMap map;
    bool ok = false;
};

SymbolFont& TheFont()
{
    static SymbolFont font;
    // A successful load is kept for the whole process, while a failed one is tried again on the
    // next call. Both the character table and the map must load for ok to be set.
    if (!font.ok) {
        font.item.SetFaceName(kFace);
        bool mapLoaded = false;
        font.ok = font.item.LoadCharacterTable(font.table, font.map, &mapLoaded) && mapLoaded;
    }
    return font;
}

void BM_FontListBuiltOnce(benchmark::State& state)
{
    size_t faces = 0;
    for (auto _ : state) {
        // A new list in each pass keeps the enumeration from starting on an already filled one;
        // its destruction is timed too.
        FontList list;
        list.EnumerateInstalled();
        faces = list.Items().size();
    }
    state.counters["faces"] = double(faces);
}
BENCHMARK(BM_FontListBuiltOnce)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

void BM_PickerScrollFrame(benchmark::State& state)
{
    SymbolFont& font = TheFont();
    if (!font.ok) {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    SymbolPickerCtrl picker;
    picker.resize(kWidth, kHeight);
    picker.Init();
    picker.SetCellSize(kCell, kCell);
    // The picker is given pointers into the static font, which outlives it.
    picker.SetFont(&font.item, &font.table, &font.map, true);
    QImage image;
    QElapsedTimer timer;
    double total = 0;
    int row = 0;
    for (auto _ : state) {
        timer.start();
        // Steps one page and wraps: with 100 rows and 10 visible, row runs 10, 20 up to 80, then
        // 90 % 90 gives 0. The max keeps the divisor at 1 or more when all the rows fit in the
        // view, and row then stays 0.
        row = (row + picker.GetVisibleRows()) % std::max(1, picker.GetTotalRows() - picker.GetVisibleRows());
        picker.ScrollTo(row);
        picker.RenderTo(image);
        total += double(timer.nsecsElapsed()) / 1e6;
    }
    s_frameMs = total / double(state.iterations());
    state.counters["cells"] = picker.GetCellCount();
}
BENCHMARK(BM_PickerScrollFrame)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(200));

// The same number of glyphs shown in one Cairo call per glyph, with nothing else to work out.
void BM_CairoGlyphsAlone(benchmark::State& state)
{
    SymbolFont& font = TheFont();
    if (!font.ok) {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    SymbolGlyphFace face(font.item);
    // Premultiplied ARGB32 has the same pixel layout as Cairo's ARGB32, so Cairo can draw into the
    // image's own memory without a conversion.
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    // 579 / 32 gives 18 columns and 320 / 32 gives 10 rows, so a frame draws 180 glyphs.
    const int columns = (kWidth - 1) / kCell;
    const int rows = kHeight / kCell;
    QElapsedTimer timer;
    double total = 0;
    int first = 0;
    for (auto _ : state) {
        timer.start();
        image.fill(Qt::white);
        // The surface borrows the image's pixels and takes its stride from bytesPerLine, so it
        // must be destroyed while the image is still alive. Creating and destroying it counts
        // towards the frame time.
        cairo_surface_t* surface = cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_ARGB32, image.width(),
                                                                       image.height(), int(image.bytesPerLine()));
        cairo_t* cr = cairo_create(surface);
        for (int i = 0; i < columns * rows; ++i) {
            // Each frame carries on 180 characters further and wraps at the end of the table: with
            // 1000 characters, the sixth frame starts at 900 and returns to 0 after 100 glyphs.
            const unsigned glyph = face.GlyphOf(font.table.CharAt((first + i) % font.table.GetCount()));
            face.Draw(cr, glyph, kCell - 5, QRectF((i % columns) * kCell, (i / columns) * kCell, kCell, kCell), Qt::black);
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        first += columns * rows;
        total += double(timer.nsecsElapsed()) / 1e6;
    }
    s_cairoMs = total / double(state.iterations());
}
BENCHMARK(BM_CairoGlyphsAlone)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(200));

void BM_DialogHeap(benchmark::State& state)
{
    double heldMB = 0;
    for (auto _ : state) {
        // Read before the dialog is constructed, so that its construction counts as well as what
        // opening it allocates. Memory kept from an earlier pass is already in this baseline, and
        // the last pass is the one reported.
        const long long before = bench_heap::LiveBytes();
        InsertSymbolDlg::SetLastSymbol(InsertSymbol {u'A', -1, kFace});
        InsertSymbolDlg dialog;
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& d) {
            heldMB = double(bench_heap::LiveBytes() - before) / (1024.0 * 1024.0);
            d.EndDialog(IDCANCEL);
        });
        dialog.DoModal();
        // Restored in every pass, because the hook refers to before, which ends with the pass.
        CDialog::SetModalHook(previous);
    }
    state.counters["dialog_MB"] = heldMB;
}
BENCHMARK(BM_DialogHeap)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int result = RunBenchmarksAndReportPeak(argc, argv, "Peak memory with Insert Symbol (ru_maxrss)");
    // Stays 0 when the Cairo benchmark was skipped or not selected, and there is then nothing to
    // divide by.
    if (s_cairoMs > 0)
        std::printf("Grid scroll frame: %.2f ms, %.2fx drawing the same glyphs alone\n", s_frameMs, s_frameMs / s_cairoMs);
    return result;
}
