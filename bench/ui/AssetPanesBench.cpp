// The asset panes: the Photos tab filling from 2,000 photos whose previews the project holds, against reading
// those previews alone in the same run (goal: within 1.3x); a scroll step over the filled tab (goal: under 16 ms
// a frame); a 200-object embellishment dragged over the view, each move (goal: under 16 ms); the heap the filled
// tab holds (goal: under 80 MB).
#include "bench/LiveHeapBytes.h"
#include "bench/ui/ViewBenchSupport.h"
#include "assets/AssetPhoto.h"
#include "assets/AssetsChangedHint.h"
#include "assets/ContentAssetTables.h"
#include "assets/DocumentAssetPack.h"
#include "assets/AssetLookup.h"
#include "document/VnDocModel.h"
#include "panes/AlbumPane.h"
#include "panes/ScrapPane.h"
#include "platform/common/OCPaperSize.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/MipMap.h"
#include "platform/ui/GridCategoryCtrl.h"

#include <QCursor>
#include <QImage>

#include <cstdio>
#include <vector>

namespace {

// Each benchmark builds a project with an open view, puts assets into the project's own pack and,
// except for the plain preview reading, attaches a pane in a small host window. The pane is then
// driven directly through its update, scroll and drag calls. Declaration order matters: the
// project comes before the pane's host, so the pane is detached and destroyed while the document
// and view still exist. The preview reading and the tab fill leave their mean times in file-level
// variables for main to compare.
constexpr int kPhotos = 2000;
constexpr int kEmbellishmentObjects = 200;
constexpr int kDragMoves = 100;

// A project of one 10 by 8 inch page.
struct PaneBenchProject {
    // The spread and the paper size must agree: 720000 by 576000 at 72000 units an inch is 10 by 8
    // inches.
    PaneBenchProject()
    {
        AddBenchSpread(doc, CRect(0, 0, 720000, 576000));
        doc.GetDocModel()->SetPaperSize(OCPaperSize::FromSize(CSize(720000, 576000)));
        view = OpenBenchView(doc, 1000, 700);
    }
    // The view is closed against a document that is still whole. The members then go in reverse
    // order, the view before the document it shows.
    ~PaneBenchProject() { CloseBenchView(doc, *view); }
    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
};

// A pane in a window of its own, on the project.
template <class Pane>
struct PaneBenchHost {
    explicit PaneBenchHost(PaneBenchProject& project)
    {
        host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 300, 700), nullptr, 0);
        pane.Create(&host);
        pane.MoveWindow(0, 0, 300, 700);
        pane.ShowWindow(SW_SHOW);
        // Delivers the events queued by creating and showing the windows before the project is
        // attached, so they don't land in a timed loop.
        QCoreApplication::processEvents();
        pane.SetDocumentView(&project.doc, project.view.get());
    }
    // Undoes the constructor in reverse: first the pane lets go of the project, then the child
    // window goes, then its parent.
    ~PaneBenchHost()
    {
        pane.SetDocumentView(nullptr, nullptr);
        pane.DestroyWindow();
        host.DestroyWindow();
    }
    CWnd host;
    Pane pane;
};

// Photos linked to files that are not there, each with its own 128 x 96 preview held in the project.
void AddBenchPhotos(CVantilDoc& doc, int count)
{
    CAssetPhotoTable* table = GetDocumentAssetPack(doc)->GetPhotoTable();
    for (int i = 0; i < count; ++i) {
        QImage picture(128, 96, QImage::Format_RGB32);
        // The colours spread the photos apart: photo 100 gets (100, 190, 25). They repeat after
        // 255 photos, but every photo still has a bitmap of its own.
        picture.fill(qRgb(i % 255, (i * 7) % 255, (i * 13) % 255));
        auto photo = MakePtr<CAssetPhoto>(QStringLiteral("/bench/photos/photo%1.jpg").arg(i));
        photo->SetPreview(OrvexGDI::CLtBitmap::FromImage(picture));
        table->Add(photo);
    }
}

double s_readMs = 0;
double s_fillMs = 0;

void BM_ReadPhotoPreviews(benchmark::State& state)
{
    PaneBenchProject project;
    AddBenchPhotos(project.doc, int(BenchSize(kPhotos)));
    CAssetPhotoTable* table = GetDocumentAssetPack(project.doc)->GetPhotoTable();
    QElapsedTimer timer;
    double total = 0;
    for (auto _ : state) {
        timer.start();
        qint64 pixels = 0;
        // Converting each preview to an image makes the loop really read it. The sum of the widths
        // exists only to give the compiler a result it can't drop.
        for (size_t i = 0; i < table->GetCount(); ++i)
            if (const CPtr<OrvexGDI::CLtBitmap> preview = table->GetAt(i)->GetPreviewBitmap())
                pixels += preview->ToImage().width();
        benchmark::DoNotOptimize(pixels);
        total += double(timer.nsecsElapsed()) / 1e6;
    }
    s_readMs = total / double(state.iterations());
}
BENCHMARK(BM_ReadPhotoPreviews)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

void BM_PhotosTabFill(benchmark::State& state)
{
    PaneBenchProject project;
    AddBenchPhotos(project.doc, int(BenchSize(kPhotos)));
    PaneBenchHost<AlbumPane> tab(project);
    // Taken once the pane is attached, so tab_MB leaves out the windows and whatever the pane
    // already held.
    const long long before = bench_heap::LiveBytes();
    // The same hint object serves every round, so each iteration repeats the same photo update on
    // the same pane.
    CAssetsChangedHint photos(AssetType::Photo, false, false, true);
    QElapsedTimer timer;
    double total = 0;
    for (auto _ : state) {
        timer.start();
        tab.pane.OnUpdatePane(34, &photos);
        total += double(timer.nsecsElapsed()) / 1e6;
    }
    s_fillMs = total / double(state.iterations());
    state.counters["cells"] = double(tab.pane.GetCellCount());
    // The cells' pictures live outside the counted heap; they are added from their own sizes.
    double pictures = 0;
    // If the first entry under the root is no category, the cast gives null, the loop doesn't run
    // and the pictures count as 0.
    const auto* cells = dynamic_cast<const OrvexUiGdi::CGridCategoryInfo*>(tab.pane.GetGrid()->GetRoot().GetAt(0));
    for (int i = 0; cells && i < cells->GetCount(); ++i)
        if (const auto* cell = dynamic_cast<const OrvexUiGdi::CBitmapCell*>(cells->GetAt(i)))
            pictures += double(cell->GetBitmap().sizeInBytes());
    state.counters["tab_MB"] = (double(bench_heap::LiveBytes() - before) + pictures) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PhotosTabFill)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

void BM_PhotosTabScroll(benchmark::State& state)
{
    PaneBenchProject project;
    AddBenchPhotos(project.doc, int(BenchSize(kPhotos)));
    PaneBenchHost<AlbumPane> tab(project);
    // Filled once before the loop, so the frames time only scrolling and drawing.
    tab.pane.OnUpdatePane(34, nullptr);
    OrvexUiGdi::CGridCategoryCtrl* grid = tab.pane.GetGrid();
    grid->RecalcScrollbar();
    QImage frame(grid->size(), QImage::Format_RGB32);
    // Kept at 1 or more, since a tab whose cells all fit would otherwise give a modulo by zero.
    const int range = std::max(1, grid->GetTotalHeight() - grid->height());
    int position = 0;
    for (auto _ : state) {
        position = (position + 400) % range;
        grid->SetScrollPos(position);
        grid->render(&frame);
    }
    state.counters["cells"] = double(tab.pane.GetCellCount());
}
BENCHMARK(BM_PhotosTabScroll)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(200));

void BM_EmbellishmentDragMove(benchmark::State& state)
{
    PaneBenchProject project;
    const CFillSolid fill(0xC85028, QStringLiteral("fill"));
    std::vector<CPtr<CBaseDo>> objects;
    // Twenty boxes a row with gaps of 1000 between them: box 45 stands at x = 5 * 9000 = 45000, y
    // = 2 * 9000 = 18000. The 200 boxes fill ten rows.
    for (int i = 0; i < kEmbellishmentObjects; ++i)
        objects.push_back(RoundedBoxObject(i % 20 * 9000, i / 20 * 9000, 8000, 8000, fill));
    const CPtr<CAsset> embellishment = CreateAsset(AssetType::Scrap, &objects);
    embellishment->SetPaperSize(CSize(864000, 864000));
    GetDocumentAssetPack(project.doc)->AddAsset(AssetType::Scrap, embellishment);
    PaneBenchHost<ScrapPane> tab(project);
    tab.pane.OnUpdatePane(34, nullptr);
    tab.pane.BeginDrag(0, QPointF(0.5, 0.5));
    // Without a drag in progress the loop would time moves that carry nothing, so the benchmark is
    // skipped instead.
    if (!tab.pane.IsDragging()) {
        state.SkipWithError("no drag");
        return;
    }
    // MoveDrag is given screen positions, so the start is mapped from the viewport, 100 pixels in
    // from its corner.
    const QPoint origin = project.view->GetViewport()->mapToGlobal(QPoint(100, 100));
    int step = 0;
    for (auto _ : state) {
        // The path runs down a diagonal and starts again after 100 moves. Its furthest offset is
        // (594, 396), which keeps the pointer inside the 1000 by 700 view.
        tab.pane.MoveDrag(origin + QPoint(step % kDragMoves * 6, step % kDragMoves * 4));
        // Inside the timed loop on purpose: the repaints a move queues are part of its cost.
        QCoreApplication::processEvents();
        ++step;
    }
    // Ended while pane, view and document are all alive, and without dropping the embellishment on
    // the page.
    tab.pane.CancelDrag();
    state.counters["objects"] = double(objects.size());
}
BENCHMARK(BM_EmbellishmentDragMove)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(kDragMoves));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int result = RunBenchmarksAndReportPeak(argc, argv, "Peak memory with 2,000 photos in the Photos tab (ru_maxrss)");
    // Stays 0 when the preview reading was filtered out, which would make the ratio a division by
    // zero.
    if (s_readMs > 0)
        std::printf("Photos tab fill: %.2fx reading the previews alone\n", s_fillMs / s_readMs);
    return result;
}
