// The shadow tool's body drag on a 1920 x 1080 offscreen view at the zoom that fits the page: 200 selected
// rounded boxes each with a 10 pt drop shadow, and 200 mouse moves drag the shadows. Each move is timed from its
// dispatch to the view until the view has painted; the same page painted after a move of the mouse that edits
// nothing is the baseline of the same run. The counters give the median and the slowest 5 % of both and their
// ratio (aims: a step under 16 ms, within 1.5 times the baseline).
#include "bench/ui/ViewBenchSupport.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCInUIThread.h"
#include "platform/gdi/FillSolid.h"
#include "platform/raster/LayerEffect.h"
#include "tools/ShadowMt.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kShadowBenchObjects = 200;
constexpr int kShadowBenchMoves = 200;
constexpr int kShadowBenchWidth = 1920;
constexpr int kShadowBenchHeight = 1080;
const CRect kShadowBenchPage(0, 0, 720000, 576000);

class ShadowBenchView {
public:
    ShadowBenchView()
    {
        CLayer* layer = AddBenchSpread(doc, kShadowBenchPage);
        CSpread* spread = layer->GetSpread();
        doc.SetNotReady(false);
        const OrvexGDI::CFillSolid fill(0x3080C0, QStringLiteral("fill"));
        CDropShadowEffect shadow;
        shadow.SetDistance(10 * 1000);   // 10 pt
        shadow.SetRadius(10 * 1000);
        shadow.SetEnabled(true);
        const int count = int(BenchSize(kShadowBenchObjects));
        for (int i = 0; i < count; ++i) {
            const CPtr<CBaseDo> object(
                RoundedBoxObject(20000 + (i % 20) * 34000, 20000 + (i / 20) * 36000, 26000, 26000, fill));
            object->SetLayerEffect(shadow);
            spread->InsertObjectInLayer(object, i, layer);
            objects.push_back(object);
        }
        view = OpenBenchView(doc, kShadowBenchWidth, kShadowBenchHeight);
        for (const CPtr<CBaseDo>& object : objects)
            doc.GetSelection()->AddObjectOnSpread(object, 0);
        view->SetMouseToolByClass(QStringLiteral("CShadowMt"), true);
        WaitUntilRendered();
    }
    ~ShadowBenchView() { CloseBenchView(doc, *view); }
    CShadowMt* Tool() const { return dynamic_cast<CShadowMt*>(view->GetMouseTool()); }
    void Send(QEvent::Type type, const QPoint& at, bool held) { SendBenchMouse(*view, type, at, held); }
    bool WaitUntilRendered() { return WaitUntilBenchViewRendered(*view); }

    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
    std::vector<CPtr<CBaseDo>> objects;
};

ShadowBenchView& ShadowBench()
{
    return BenchFixture<ShadowBenchView>();
}

void BM_ShadowBodyDrag(benchmark::State& state)
{
    ShadowBenchView& bench = ShadowBench();
    CShadowMt* tool = bench.Tool();
    CPoint tile;
    if (!tool || !tool->GetHandlePoint(CShadowMt::kHitBody, tile)) {
        state.SkipWithError("the shadow tool shows no shadow to drag");
        return;
    }
    const CPoint client = bench.view->PaperToClient(tile);
    const QPoint body(client.x, client.y);
    QWidget* viewport = bench.view->GetViewport();
    std::vector<double> drag;
    std::vector<double> baseline;
    for (auto _ : state) {
        drag.clear();
        baseline.clear();
        // The baseline: the page painted again after moves that edit nothing.
        for (int i = 1; i <= kShadowBenchMoves; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            bench.Send(QEvent::MouseMove, body + QPoint(0, i % 2), false);
            bench.view->InvalidateSelection();
            viewport->repaint();
            baseline.push_back(BenchMsSince(begin));
        }
        bench.Send(QEvent::MouseMove, body, false);
        if (tool->GetHitMode() != CShadowMt::kHitBody) {
            state.SkipWithError("the press would miss the shadow's body");
            return;
        }
        bench.Send(QEvent::MouseButtonPress, body, true);
        for (int i = 1; i <= kShadowBenchMoves; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            bench.Send(QEvent::MouseMove, body + QPoint(i / 2, i / 3), true);
            viewport->repaint();
            drag.push_back(BenchMsSince(begin));
        }
        // Cancelled, so that every run starts from the same shadows.
        tool->OnCancelMode();
        bench.Send(QEvent::MouseButtonRelease, body, false);
        bench.WaitUntilRendered();
    }
    ReportDragAgainstBaseline(state, drag, baseline);
}
BENCHMARK(BM_ShadowBodyDrag)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunViewBenchmarks<ShadowBenchView>(argc, argv); }
