// The Colour pane's triangle dragged with 500 rounded boxes selected on a 1920 x 1080 offscreen view: each live step
// (a mouse move in the triangle, the boxes recoloured under the render lock, the view drawn) is timed until the view
// has rendered; the same page redrawn after an invalidation that edits nothing is the baseline of the same run
// (aims: every step under 16 ms, within 1.5x of the baseline). Also the heap the press adds, which takes the live
// preview's snapshot of the 500 objects' fills and shows the first colour (aim for the snapshot: under 10 MB).
#include "bench/LiveHeapBytes.h"
#include "bench/ui/ViewBenchSupport.h"
#include "document/Selection.h"
#include "panes/ColourPane.h"
#include "platform/common/OCInUIThread.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/ColourControl.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kTriangleBenchObjects = 500;
// Moves of a drag: a short run (the sanitizer's) takes a few.
int TriangleBenchMoves() { return BenchShortRun() ? 4 : 60; }
const CRect kTriangleBenchPage(0, 0, 720000, 576000);

class TriangleBenchView {
public:
    TriangleBenchView()
    {
        CLayer* layer = AddBenchSpread(doc, kTriangleBenchPage);
        CSpread* spread = layer->GetSpread();
        // The views act on document notices only for a document with pages: without this the live steps'
        // redraw notices would be ignored and the steps would time no drawing at all.
        doc.SetPageCount(1);
        doc.SetNotReady(false);
        const OrvexGDI::CFillSolid blue(OrvexGDI::CRGBColour(RGB(40, 80, 200)));
        const int count = int(BenchSize(kTriangleBenchObjects));
        for (int i = 0; i < count; ++i) {
            const CPtr<CBaseDo> object(
                RoundedBoxObject(20000 + (i % 25) * 27000, 20000 + (i / 25) * 27000, 22000, 22000, blue));
            spread->InsertObjectInLayer(object, i, layer);
            objects.push_back(object);
        }
        view = OpenBenchView(doc, 1920, 1080);
        for (const CPtr<CBaseDo>& object : objects)
            doc.GetSelection()->AddObjectOnSpread(object, 0);
        host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0);
        pane.Create(&host);
        pane.MoveWindow(0, 0, 250, 247);
        pane.ShowWindow(SW_SHOW);
        pane.SetDocumentView(&doc, view.get());
        pane.SetColourModel(0);
        rendered = WaitUntilBenchViewRendered(*view);
    }
    ~TriangleBenchView()
    {
        pane.SetDocumentView(nullptr, nullptr);
        pane.DestroyWindow();
        host.DestroyWindow();
        CloseBenchView(doc, *view);
    }
    // A left-button event on the triangle at a point of its own.
    void Send(QEvent::Type type, const QPoint& at, bool held)
    {
        QWidget* triangle = pane.GetCurrentControl();
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), triangle->mapToGlobal(QPointF(at)), button,
                          held ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton), Qt::NoModifier);
        QApplication::sendEvent(triangle, &event);
    }

    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
    std::vector<CPtr<CBaseDo>> objects;
    CWnd host;
    ColourPane pane;
    bool rendered = false;
};

// The view rendered after a step: each step's aim is 16 ms, so a pass still unfinished after 3 s has stalled, and
// the run stops there rather than waiting out the general bound at every later step.
bool TriangleBenchStepRendered(CVantilView& view) { return WaitUntilBenchViewRendered(view, 3000); }

void BM_ColourTriangleDrag(benchmark::State& state)
{
    TriangleBenchView& bench = BenchFixture<TriangleBenchView>();
    QWidget* triangle = bench.pane.GetCurrentControl();
    if (!triangle || bench.pane.GetColourModel() != 0) {
        state.SkipWithError("the pane shows no triangle");
        return;
    }
    if (!bench.rendered) {
        state.SkipWithError("the view never finished its first render");
        return;
    }
    const QPoint centre = triangle->rect().center();
    const int moves = TriangleBenchMoves();
    std::vector<double> drag;
    std::vector<double> baseline;
    long long snapshotBytes = 0;
    bool previewed = true;
    int dragPasses = 0;
        const char* stalled = nullptr;
    for (auto _ : state) {
        drag.clear();
        baseline.clear();
        for (int i = 0; i < moves && !stalled; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            // Damage alone starts no pass: the redraw is asked for, as the live step's redraw hint asks for it.
            bench.view->InvalidateSelection();
            bench.view->RedrawIfNeeded();
            if (!TriangleBenchStepRendered(*bench.view))
                stalled = "the view never finished redrawing the unchanged selection";
            baseline.push_back(BenchMsSince(begin));
        }
        // The press shows the first live colour, which takes the snapshot of the objects' fills.
        const long long beforePress = bench_heap::LiveBytes();
        bench.Send(QEvent::MouseButtonPress, centre, true);
        snapshotBytes = std::max(snapshotBytes, bench_heap::LiveBytes() - beforePress);
        if (!TriangleBenchStepRendered(*bench.view))
            stalled = "the view never finished rendering the press";
        const int passesBefore = bench.view->GetRenderer()->Schedule().GetPresentedPassCount();
        for (int i = 1; i <= moves && !stalled; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            bench.Send(QEvent::MouseMove, centre + QPoint(i % 12 - 6, (i / 12) % 5 - 2), true);
            if (!TriangleBenchStepRendered(*bench.view))
                stalled = "the view never finished rendering a live step of the drag";
            drag.push_back(BenchMsSince(begin));
        }
        dragPasses = bench.view->GetRenderer()->Schedule().GetPresentedPassCount() - passesBefore;
        previewed = previewed && bench.pane.IsPreviewing();
        // Broken off, so that every run starts from the same colours and leaves no step.
        bench.pane.CancelPreviews();
        bench.Send(QEvent::MouseButtonRelease, centre, false);
        if (!stalled && !TriangleBenchStepRendered(*bench.view))
            stalled = "the view never finished rendering the cancelled drag";
        if (stalled)
            break;
    }
    if (stalled) {
        state.SkipWithError(stalled);
        return;
    }
    if (!previewed) {
        state.SkipWithError("the drag showed no live preview");
        return;
    }
    const double median = BenchTimeAt(drag, 50);
    const double baseMedian = BenchTimeAt(baseline, 50);
    state.counters["median_ms"] = median;
    state.counters["slowest_ms"] = BenchTimeAt(drag, 100);
    state.counters["baseline_median_ms"] = baseMedian;
    state.counters["ratio_to_baseline"] = baseMedian > 0.0 ? median / baseMedian : 0.0;
    // Live steps that ended in a whole pass shown: fewer than the moves means the step times leave out drawing.
    state.counters["drag_passes_shown"] = double(dragPasses);
    state.counters["drag_moves"] = double(moves);
    if (dragPasses < moves)
        state.SetLabel("some live steps showed no whole pass: their times leave out drawing");
    state.counters["snapshot_MB"] = double(snapshotBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ColourTriangleDrag)->Iterations(BenchIterations(3))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    OCInUIThreadInit();
    const int result = RunBenchmarksAndReportPeak(argc, argv);
    DropBenchFixture<TriangleBenchView>();
    return result;
}
