// A page of 1,000 objects with the studio's layers, arrange, transform, align and navigator panes: one selection
// change reaching every pane (the hint fanned out in ascending pane-id order, as the dock farm does), with the
// panes shown and, as the baseline of the same run, with them hidden. Prints both medians and their ratio.
#include "bench/BenchSupport.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "panes/AlignPane.h"
#include "panes/ArrangePane.h"
#include "panes/LayersPane.h"
#include "panes/NavigatorPane.h"
#include "panes/TransformPane.h"
#include "platform/geom/O2DPolyCurve.h"
#include "view/ui/VantilView.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// Holds the document, one view and five panes without a main window or dock farm, so
// SelectionChange has to pass the hint to the panes itself.
class StudioBenchProject {
public:
    StudioBenchProject()
    {
        // The spread gets its page, joins the document and attaches its layers before the loop
        // below asks for the current layer.
        spread = MakePtr<CSpread>();
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        const int count = static_cast<int>(BenchSize(1000));
        for (int i = 0; i < count; ++i) {
            O2DPolyCurve curves;
            // Squares of 10,000 units on a pitch of 15,000, in 40 columns: object 85 is in column
            // 5, row 2, at (75,000, 30,000). The default 1,000 objects fill 25 rows; from object
            // 1,600 on, the second % 40 starts again at the top row.
            const int x = (i % 40) * 15000, y = (i / 40 % 40) * 15000;
            curves.AddRect(CRect(x, y, x + 10000, y + 10000));
            const CPtr<CBaseDo> object = MakePtr<CPolyCurveDo>(curves);
            spread->GetCurrentLayer()->AddObject(object);
            // Kept in order of creation, so that SelectionChange can pick an object by number.
            objects.push_back(object);
        }
        view = std::make_unique<CVantilView>();
        // The view is attached to its document before its window is created and OnInitialUpdate
        // runs. The destructor undoes this with RemoveView.
        static_cast<CDocument&>(doc).AddView(view.get());
        view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
        QApplication::processEvents();
        view->OnInitialUpdate();
        host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 260, 1200), nullptr, 0);
        // Ascending pane ids, as the farm keeps them.
        panes.push_back(std::make_unique<NavigatorPane>());
        panes.push_back(std::make_unique<LayersPane>());
        panes.push_back(std::make_unique<TransformPane>());
        panes.push_back(std::make_unique<AlignPane>());
        panes.push_back(std::make_unique<ArrangePane>());
        // Stacks the panes downwards at their ideal heights so that none covers another. A pane is
        // given the document and view only after its window exists.
        int y = 0;
        for (const auto& pane : panes) {
            pane->Create(&host);
            pane->MoveWindow(0, y, pane->GetIdealSize().cx, pane->GetIdealSize().cy);
            y += pane->GetIdealSize().cy;
            pane->SetDocumentView(&doc, view.get());
        }
        QApplication::processEvents();
    }
    ~StudioBenchProject()
    {
        // The panes let go of the document and view first, then the windows are destroyed,
        // children before the host. The view leaves the document last, while both objects are
        // still alive.
        for (const auto& pane : panes) {
            pane->SetDocumentView(nullptr, nullptr);
            pane->DestroyWindow();
        }
        host.DestroyWindow();
        view->DestroyWindow();
        static_cast<CDocument&>(doc).RemoveView(view.get());
    }
    void ShowPanes(bool show)
    {
        for (const auto& pane : panes)
            pane->ShowWindow(show ? SW_SHOW : SW_HIDE);
        // Handles the events of showing or hiding now, so that they do not fall into the first
        // timed change.
        QApplication::processEvents();
    }
    // Selects object i alone and tells the view and every pane.
    void SelectionChange(int i)
    {
        CSelection* selection = doc.GetSelection();
        selection->RemoveAll();
        // The index wraps, so callers may count on past the number of objects; it must not be
        // negative. The selection was emptied just before, which leaves exactly one object
        // selected.
        selection->AddObjectOnSpread(objects[static_cast<size_t>(i) % objects.size()], 0);
        doc.BroadcastHint(Broadcast::SelectionChanged, selection);
        for (const auto& pane : panes)
            pane->OnUpdatePane(Broadcast::SelectionChanged, selection);
    }

    CVantilDoc doc;
    CPtr<CSpread> spread;
    std::vector<CPtr<CBaseDo>> objects;
    std::unique_ptr<CVantilView> view;
    CWnd host;
    std::vector<std::unique_ptr<VNDockPane>> panes;
};

StudioBenchProject& StudioProject()
{
    return BenchFixture<StudioBenchProject>();
}

// Medians handed from the two benchmarks to main for the ratio; 0 means that the benchmark did not
// run.
double g_shownMedianMs = 0.0;
double g_hiddenMedianMs = 0.0;

// Takes its samples by value because nth_element reorders them. With an even count it returns the
// upper of the two middle values: for 300 samples, the 151st smallest.
double medianOf(std::vector<double> samples)
{
    if (samples.empty())
        return 0.0;
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

void runSelectionChanges(benchmark::State& state, bool shown, double& median)
{
    StudioBenchProject& project = StudioProject();
    project.ShowPanes(shown);
    std::vector<double> samples;
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // A stride of 37 shares no factor with 1,000, so no object comes up twice within 1,000
        // changes: 0, 37, up to 999 at step 27, then 36. Both benchmarks start from 0 and so
        // select the same sequence.
        project.SelectionChange(i++ * 37);
        // The loop does not process events itself, so work that a pane leaves in the event queue
        // is not part of the sample.
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    median = medianOf(samples);
    state.counters["median_ms"] = median;
}

// Registered first, so it runs first. Both benchmarks use the same project, and each sets the
// panes' visibility itself, so either can be run alone.
void BM_SelectionChangePanesHidden(benchmark::State& state)
{
    runSelectionChanges(state, false, g_hiddenMedianMs);
}
BENCHMARK(BM_SelectionChangePanesHidden)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(300));

void BM_SelectionChangePanesShown(benchmark::State& state)
{
    runSelectionChanges(state, true, g_shownMedianMs);
}
BENCHMARK(BM_SelectionChangePanesShown)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(300));

} // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which reads the variable. A platform chosen by the caller is left
    // alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int result = RunBenchmarksAndReportPeak(argc, argv);
    // Without a hidden median there is no divisor, so a run filtered to one benchmark prints no
    // ratio.
    if (g_hiddenMedianMs > 0.0)
        std::printf("Selection change to every pane: shown %.3f ms, hidden %.3f ms, ratio %.2f\n", g_shownMedianMs,
                    g_hiddenMedianMs, g_shownMedianMs / g_hiddenMedianMs);
    // The fixture owns windows, which need a living QApplication, so it is dropped before app goes
    // out of scope.
    DropBenchFixture<StudioBenchProject>();
    return result;
}
