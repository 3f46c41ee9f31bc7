#pragma once
// What the view benches share: a one-page spread with its layer, rounded-box curve objects, a picture resource
// drawn pixel by pixel, an offscreen view opened on the document, and mouse events sent to its viewport.
#include "bench/BenchSupport.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCInUIThread.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DCurve.h"
#include "view/ui/VantilView.h"
#include "view/ui/ViewRenderer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

// Spread 0 of doc with one page of the given size; its first layer, made current.
inline CLayer* AddBenchSpread(CVantilDoc& doc, const CRect& page)
{
    CPtr<CSpread> spread = MakePtr<CSpread>();
    spread->InsertPage(0, MakePtr<CPage>(page));
    doc.InsertSpread(0, spread);
    spread->SetDocument(&doc);
    spread->AttachLayers();
    spread->SetCurrentLayer(0, false);
    return spread->GetCurrentLayer();
}

// A closed curve object along RoundedBoxCubics, filled with fill.
inline CPtr<CPolyCurveDo> RoundedBoxObject(int x, int y, int w, int h, const OrvexGDI::CFill& fill)
{
    const auto p = RoundedBoxCubics(x, y, w, h);
    O2DCurve curve;
    curve.StartCurve(p[0]);
    for (int k = 1; k + 2 < static_cast<int>(p.size()); k += 3)
        curve.AddCubicSimple(p[k], p[k + 1], p[k + 2], O2DCurve::kSmooth, O2DCurve::kSmooth);
    curve.SetIsClosed(true);
    auto object = MakePtr<CPolyCurveDo>(curve);
    object->SetBrushFill(&fill, false, false);
    return object;
}

// An embedded 32-bit picture of width x height pixels at dpi; bgra(x, y, pixel) writes each pixel's four bytes.
template <class PixelWriter>
CPtr<OrvexGDI::BitmapResource> BenchPictureResource(int width, int height, int dpi, PixelWriter bgra)
{
    CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::Create(CSize(width, height), Kernel::SupportedFormat::BGRA32);
    for (int y = 0; y < height; ++y) {
        quint8* row = bitmap->GetRowData(y);
        for (int x = 0; x < width; ++x)
            bgra(x, y, row + 4 * x);
    }
    bitmap->SetResolution(dpi, dpi);
    auto resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(bitmap.get());
    resource->SetEmbedding(true);
    return resource;
}

// A visible view of width x height on doc, laid out and active.
inline std::unique_ptr<CVantilView> OpenBenchView(CVantilDoc& doc, int width, int height)
{
    auto view = std::make_unique<CVantilView>();
    static_cast<CDocument&>(doc).AddView(view.get());
    view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0);
    QApplication::processEvents();
    view->OnInitialUpdate();
    view->OnActivateView(TRUE, view.get(), nullptr);
    return view;
}

inline void CloseBenchView(CVantilDoc& doc, CVantilView& view)
{
    view.DestroyWindow();
    static_cast<CDocument&>(doc).RemoveView(&view);
}

// Where a point of spread 0 lies in the view's client area.
inline QPoint SpreadToClient(const CVantilView& view, CPoint spread)
{
    view.GetSpreadToTileTransform(0, true).ApplyTo(spread);
    const CPoint client = view.PaperToClient(spread);
    return QPoint(client.x, client.y);
}

// A left-button press, move or release at a client point; held says whether the button is down after it.
inline void SendBenchMouse(CVantilView& view, QEvent::Type type, const QPoint& at, bool held)
{
    QWidget* viewport = view.GetViewport();
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button,
                      held ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton), Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Lets the event loop run until the view's renderer is idle with nothing left to draw; false after boundMs (a
// pass still unfinished then has stalled).
inline bool WaitUntilBenchViewRendered(CVantilView& view, int boundMs = 20000)
{
    CRenderSchedule& schedule = view.GetRenderer()->Schedule();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < boundMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (schedule.GetState() == CRenderSchedule::State::Idle && !schedule.NeedsRedraw())
            return true;
    }
    return false;
}

// The main of a view bench: offscreen unless a platform is named, this thread the interface thread as in the
// program, and its fixture dropped before the application goes.
template <class Fixture>
int RunViewBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    OCInUIThreadInit();
    const int result = RunBenchmarksAndReportPeak(argc, argv);
    DropBenchFixture<Fixture>();
    return result;
}

// Milliseconds since begin.
inline double BenchMsSince(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// The step time at percent (50: the median, 100: the slowest) of the times, which it sorts; 0 without any.
inline double BenchTimeAt(std::vector<double>& times, int percent)
{
    std::sort(times.begin(), times.end());
    return times.empty() ? 0.0 : times[std::min(times.size() - 1, times.size() * size_t(percent) / 100)];
}

// A drag's step times against the baseline's: medians, 95th percentiles and the ratio of the medians.
inline void ReportDragAgainstBaseline(benchmark::State& state, std::vector<double>& drag, std::vector<double>& baseline)
{
    const double median = BenchTimeAt(drag, 50);
    const double baseMedian = BenchTimeAt(baseline, 50);
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = BenchTimeAt(drag, 95);
    state.counters["baseline_median_ms"] = baseMedian;
    state.counters["baseline_p95_ms"] = BenchTimeAt(baseline, 95);
    state.counters["ratio_to_baseline"] = baseMedian > 0.0 ? median / baseMedian : 0.0;
}
