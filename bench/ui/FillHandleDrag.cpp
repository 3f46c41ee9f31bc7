// The fill tool's handle drag on a 1920 x 1080 offscreen view at the zoom that fits the page: 200 selected
// rounded boxes share one linear fill across the page, and 200 mouse moves drag the fill's end handle. Each move
// is timed from its dispatch to the view until the view has painted; the same page painted after a move of the
// mouse that edits nothing is the baseline of the same run. The counters give the median and the slowest 5 % of
// both and their ratio.
#include "bench/ui/ViewBenchSupport.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCInUIThread.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "tools/FillTransMt.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kFillBenchObjects = 200;
constexpr int kFillBenchMoves = 200;
constexpr int kFillBenchWidth = 1920;
constexpr int kFillBenchHeight = 1080;
const CRect kFillBenchPage(0, 0, 720000, 576000);

class FillBenchView {
public:
    FillBenchView()
    {
        CLayer* layer = AddBenchSpread(doc, kFillBenchPage);
        CSpread* spread = layer->GetSpread();
        doc.SetNotReady(false);
        OrvexGDI::CFillLinear gradient;
        gradient.SetDefaultControls(CRect(20000, 20000, 700000, 560000));
        const int count = int(BenchSize(kFillBenchObjects));
        for (int i = 0; i < count; ++i) {
            const CPtr<CBaseDo> object(
                RoundedBoxObject(20000 + (i % 20) * 34000, 20000 + (i / 20) * 36000, 26000, 26000, gradient));
            spread->InsertObjectInLayer(object, i, layer);
            objects.push_back(object);
        }
        view = OpenBenchView(doc, kFillBenchWidth, kFillBenchHeight);
        for (const CPtr<CBaseDo>& object : objects)
            doc.GetSelection()->AddObjectOnSpread(object, 0);
        view->SetMouseToolByClass(QStringLiteral("CFillMt"), true);
        WaitUntilRendered();
    }
    ~FillBenchView() { CloseBenchView(doc, *view); }
    CFillTransMt* Tool() const { return dynamic_cast<CFillTransMt*>(view->GetMouseTool()); }
    void Send(QEvent::Type type, const QPoint& at, bool held) { SendBenchMouse(*view, type, at, held); }
    bool WaitUntilRendered() { return WaitUntilBenchViewRendered(*view); }

    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
    std::vector<CPtr<CBaseDo>> objects;
};

FillBenchView& FillBench()
{
    return BenchFixture<FillBenchView>();
}

void BM_FillHandleDrag(benchmark::State& state)
{
    FillBenchView& bench = FillBench();
    CFillTransMt* tool = bench.Tool();
    if (!tool || tool->GetHandleTilePoints().size() != 2) {
        state.SkipWithError("the fill's handles are not shown");
        return;
    }
    const CPoint tile = tool->GetHandleTilePoints().back();
    const CPoint client = bench.view->PaperToClient(tile);
    const QPoint handle(client.x, client.y);
    QWidget* viewport = bench.view->GetViewport();
    std::vector<double> drag;
    std::vector<double> baseline;
    for (auto _ : state) {
        drag.clear();
        baseline.clear();
        // The baseline: the page painted again after moves that edit nothing.
        for (int i = 1; i <= kFillBenchMoves; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            bench.Send(QEvent::MouseMove, handle + QPoint(0, i % 2), false);
            bench.view->InvalidateSelection();
            viewport->repaint();
            baseline.push_back(BenchMsSince(begin));
        }
        bench.Send(QEvent::MouseMove, handle, false);
        bench.Send(QEvent::MouseButtonPress, handle, true);
        for (int i = 1; i <= kFillBenchMoves; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            bench.Send(QEvent::MouseMove, handle - QPoint(i, i / 2), true);
            viewport->repaint();
            drag.push_back(BenchMsSince(begin));
        }
        // Cancelled, so that every run starts from the same fill.
        tool->OnCancelMode();
        bench.Send(QEvent::MouseButtonRelease, handle, false);
        bench.WaitUntilRendered();
    }
    ReportDragAgainstBaseline(state, drag, baseline);
}
BENCHMARK(BM_FillHandleDrag)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunViewBenchmarks<FillBenchView>(argc, argv); }
