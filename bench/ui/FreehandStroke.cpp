// A pencil stroke of 2,000 tablet samples with pressure on a 1920 x 1080 offscreen view holding 1,000 filled
// curves. Each move is timed from the pen's packet through the mouse move that follows it until the tool has drawn
// the growing stroke into the view's overlay and presented it; the counters give the median, the slowest 5 % and
// the slowest move. The release is timed whole (the samples gathered, the fit, the pressure along the stroke and
// the new line inserted), and in the same run the bare curve fit (O2DCurveOptimal::FitWithLines) on the same
// client points with the same tolerance, for comparison. Every run's line is undone, so that each starts alike.
#include "bench/ui/ViewBenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DArrayDblPoint.h"
#include "platform/geom/O2DCurveOptimal.h"
#include "platform/geom/O2DLtGeneral.h"
#include "tools/FreehandFit.h"
#include "tools/FreehandMt.h"
#include "view/SnappingManager.h"
#include "view/ui/TabletHandler.h"

#include <QPointingDevice>
#include <QTabletEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kObjectCount = 1000;
constexpr int kSamples = 2000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A looping hand-drawn path over most of the view: a Lissajous figure, every sample a new pixel.
std::vector<QPoint> StrokePath()
{
    std::vector<QPoint> path;
    path.reserve(kSamples);
    const double turn = 2.0 * 3.14159265358979 / kSamples;
    for (int i = 0; i < kSamples; ++i) {
        const double t = i * turn;
        const QPoint at(960 + int(std::lround(820.0 * std::sin(1.5 * t))), 540 + int(std::lround(420.0 * std::sin(2.0 * t + 0.6))));
        if (path.empty() || path.back() != at)
            path.push_back(at);
    }
    return path;
}

class StrokeView {
public:
    StrokeView()
        : pen(QStringLiteral("bench pen"), 7100, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2)
    {
        tablet.AttachTablet();
        CLayer* layer = AddBenchSpread(doc, CRect(0, 0, 720000, 576000));
        CSpread* spread = layer->GetSpread();
        // Ready, so that the view draws the objects under the stroke.
        doc.SetNotReady(false);
        const OrvexGDI::CFillSolid fill(0x3080C0, QStringLiteral("fill"));
        for (int i = 0; i < kObjectCount; ++i) {
            const CPtr<CBaseDo> object(RoundedBoxObject(72000 + (i % 40) * 14000, 72000 + (i / 40) * 14000, 12000, 12000, fill));
            spread->InsertObjectInLayer(object, i, layer);
        }
        view = OpenBenchView(doc, kWidth, kHeight);
        view->GetSnappingManager()->SetOn(false);
        view->SetMouseToolByClass(QStringLiteral("CPencilMt"), true);
    }
    ~StrokeView() { CloseBenchView(doc, *view); }

    CFreehandMt* Tool() const { return dynamic_cast<CFreehandMt*>(view->GetMouseTool()); }
    void Mouse(QEvent::Type type, const QPoint& at) { SendBenchMouse(*view, type, at, type != QEvent::MouseButtonRelease); }
    // A pen packet at a client point, as Qt delivers it before the mouse event it turns into.
    void Pen(QEvent::Type type, const QPoint& at, double pressure)
    {
        QWidget* viewport = view->GetViewport();
        const QPointF global = viewport->mapToGlobal(QPointF(at));
        QTabletEvent event(type, &pen, QPointF(at), global, pressure, 0, 0, 0, 0, 0, Qt::NoModifier, Qt::LeftButton,
                           type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
        QApplication::sendEvent(viewport, &event);
    }

    TabletHandler tablet;
    QPointingDevice pen;
    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
};

StrokeView& View()
{
    return BenchFixture<StrokeView>();
}

// Pressure rising and falling along the stroke, as a hand presses into a line and eases off.
double PressureAt(int i, int count)
{
    return 0.2 + 0.7 * std::sin(3.14159265358979 * double(i) / double(count - 1));
}

void BM_PencilStroke(benchmark::State& state)
{
    StrokeView& bench = View();
    CFreehandMt* tool = bench.Tool();
    if (!tool) {
        state.SkipWithError("no pencil tool");
        return;
    }
    const std::vector<QPoint> path = StrokePath();
    const int count = int(path.size());
    // The points the tool fits: the samples in client pixels, none repeated.
    O2DArrayDblPoint clientPoints;
    for (const QPoint& p : path)
        clientPoints.Add(O2DDblPoint(p.x(), p.y()));
    const double tolerance = SmoothnessToPixels(tool->GetSmoothness());
    std::vector<double> moves;
    std::vector<double> releases;
    std::vector<double> fits;
    int toolNodes = 0;
    int fitNodes = 0;
    long long addedHeap = 0;
    for (auto _ : state) {
        if (!WaitUntilBenchViewRendered(*bench.view)) {
            state.SkipWithError("the view did not settle");
            return;
        }
        const long long heapBefore = bench_heap::LiveBytes();
        const int changeBefore = bench.doc.GetCmdStack()->GetChangePos();
        bench.Mouse(QEvent::MouseMove, path.front());
        bench.Pen(QEvent::TabletPress, path.front(), PressureAt(0, count));
        bench.Mouse(QEvent::MouseButtonPress, path.front());
        if (!tool->IsDragging()) {
            state.SkipWithError("the press started no stroke");
            return;
        }
        for (int i = 1; i < count; ++i) {
            const auto start = Clock::now();
            bench.Pen(QEvent::TabletMove, path[i], PressureAt(i, count));
            bench.Mouse(QEvent::MouseMove, path[i]);
            moves.push_back(MillisecondsSince(start));
        }
        addedHeap = std::max(addedHeap, bench_heap::LiveBytes() - heapBefore);
        bench.Pen(QEvent::TabletRelease, path.back(), 0.0);
        const auto releaseStart = Clock::now();
        bench.Mouse(QEvent::MouseButtonRelease, path.back());
        releases.push_back(MillisecondsSince(releaseStart));

        // The same points through the bare fit, with the transform the stroke was fitted in.
        const O2DLtGeneral clientToSpread = tool->GetScreenToSpreadTransform(0, true);
        O2DCurve fitted;
        const auto fitStart = Clock::now();
        O2DCurveOptimal::FitWithLines(fitted, clientPoints, clientToSpread, tolerance, false);
        fits.push_back(MillisecondsSince(fitStart));
        fitNodes = fitted.GetPointCount();

        CSelection* selection = bench.doc.GetSelection();
        const CPtr<CPolyCurveDo> line = selection && selection->GetCount() == 1
                                            ? selection->GetObjects().front().Cast<CPolyCurveDo>()
                                            : CPtr<CPolyCurveDo>();
        if (!line || bench.doc.GetCmdStack()->GetChangePos() == changeBefore) {
            state.SkipWithError("the release made no line");
            return;
        }
        toolNodes = line->GetPolyCurve()->GetAt(0).GetPointCount();
        bench.doc.GetCmdStack()->Undo();
        selection->RemoveAll();
    }
    std::sort(moves.begin(), moves.end());
    std::sort(releases.begin(), releases.end());
    std::sort(fits.begin(), fits.end());
    if (moves.empty())
        return;
    state.counters["samples"] = count;
    state.counters["move_median_ms"] = moves[moves.size() / 2];
    state.counters["move_p95_ms"] = moves[std::min(moves.size() - 1, moves.size() * 95 / 100)];
    state.counters["move_slowest_ms"] = moves.back();
    state.counters["release_median_ms"] = releases[releases.size() / 2];
    state.counters["release_slowest_ms"] = releases.back();
    state.counters["fitwithlines_median_ms"] = fits[fits.size() / 2];
    // Equal point counts say the tool fitted the very points the bare fit was given.
    state.counters["line_points"] = toolNodes;
    state.counters["fit_points"] = fitNodes;
    state.counters["heap_added_MB"] = double(addedHeap) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PencilStroke)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunViewBenchmarks<StrokeView>(argc, argv);
}
