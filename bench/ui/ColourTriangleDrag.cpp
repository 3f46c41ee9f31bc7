// The Colour pane's triangle dragged with 500 rounded boxes selected on a 1920 x 1080 offscreen view: each live step
// (a mouse move in the triangle, the boxes recoloured under the render lock, the view drawn) is timed until the view
// has rendered; the same page redrawn after an invalidation that edits nothing is the baseline of the same run
// (aims: every step under 16 ms, within 1.5x of the baseline). Also the heap the live preview's snapshot of the 500
// objects' fills holds (aim: under 10 MB).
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
constexpr int kTriangleBenchMoves = 60;
const CRect kTriangleBenchPage(0, 0, 720000, 576000);

class TriangleBenchView {
public:
    TriangleBenchView()
    {
        CLayer* layer = AddBenchSpread(doc, kTriangleBenchPage);
        CSpread* spread = layer->GetSpread();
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
        WaitUntilBenchViewRendered(*view);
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
};

double TriangleBenchMs(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

double TriangleBenchAt(std::vector<double>& times, int percent)
{
    std::sort(times.begin(), times.end());
    return times.empty() ? 0.0 : times[std::min(times.size() - 1, times.size() * size_t(percent) / 100)];
}

void BM_ColourTriangleDrag(benchmark::State& state)
{
    TriangleBenchView& bench = BenchFixture<TriangleBenchView>();
    QWidget* triangle = bench.pane.GetCurrentControl();
    if (!triangle || bench.pane.GetColourModel() != 0) {
        state.SkipWithError("the pane shows no triangle");
        return;
    }
    const QPoint centre = triangle->rect().center();
    std::vector<double> drag;
    std::vector<double> baseline;
    long long snapshotBytes = 0;
    bool previewed = true;
    for (auto _ : state) {
        drag.clear();
        baseline.clear();
        for (int i = 0; i < kTriangleBenchMoves; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            bench.view->InvalidateSelection();
            WaitUntilBenchViewRendered(*bench.view);
            baseline.push_back(TriangleBenchMs(begin));
        }
        bench.Send(QEvent::MouseButtonPress, centre, true);
        for (int i = 1; i <= kTriangleBenchMoves; ++i) {
            const long long before = bench_heap::LiveBytes();
            const auto begin = std::chrono::steady_clock::now();
            bench.Send(QEvent::MouseMove, centre + QPoint(i % 12 - 6, (i / 12) % 5 - 2), true);
            WaitUntilBenchViewRendered(*bench.view);
            drag.push_back(TriangleBenchMs(begin));
            if (i == 1)
                snapshotBytes = bench_heap::LiveBytes() - before;
        }
        previewed = previewed && bench.pane.IsPreviewing();
        // Broken off, so that every run starts from the same colours and leaves no step.
        bench.pane.CancelPreviews();
        bench.Send(QEvent::MouseButtonRelease, centre, false);
        WaitUntilBenchViewRendered(*bench.view);
    }
    if (!previewed)
        state.SkipWithError("the drag showed no live preview");
    const double median = TriangleBenchAt(drag, 50);
    const double baseMedian = TriangleBenchAt(baseline, 50);
    state.counters["median_ms"] = median;
    state.counters["slowest_ms"] = TriangleBenchAt(drag, 100);
    state.counters["baseline_median_ms"] = baseMedian;
    state.counters["ratio_to_baseline"] = baseMedian > 0.0 ? median / baseMedian : 0.0;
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
