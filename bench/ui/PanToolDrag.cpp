// A pan-tool drag on a 1920 x 1080 offscreen view of a page with 300 filled curves and a 12-megapixel photo, at
// screen zoom: 200 moves, each timed from its dispatch to the view until the view has painted its client (the
// back buffer presented at the new scroll position). The counters give the median and the slowest 5 % per
// move and the heap the drag adds.
#include "bench/ui/ViewBenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DPolyCurve.h"
#include "tools/PanMt.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kPanObjects = 300;
constexpr int kPanMoves = 200;
constexpr int kPanWidth = 1920;
constexpr int kPanHeight = 1080;
constexpr int kPanPhotoWidth = 4000;
constexpr int kPanPhotoHeight = 3000;

// A photo-like picture: gradients with some detail.
CPtr<CBaseDo> PanBenchPhoto()
{
    const auto resource = BenchPictureResource(kPanPhotoWidth, kPanPhotoHeight, 300, [](int x, int y, quint8* pixel) {
        pixel[0] = quint8(128 + ((x / 50 + y / 50) % 2) * 40);
        pixel[1] = quint8((y * 255 / kPanPhotoHeight + ((x ^ y) & 15)) & 0xFF);
        pixel[2] = quint8(x * 255 / kPanPhotoWidth);
        pixel[3] = 255;
    });
    auto photo = MakePtr<CNewBitmapDo>(resource);
    photo->FitToRect(CRect(72000, 72000, 72000 + 6 * 72000, 72000 + 9 * 72000 / 2));
    return CPtr<CBaseDo>(photo);
}

class PanView {
public:
    PanView()
    {
        CLayer* layer = AddBenchSpread(doc, CRect(0, 0, 16 * 72000, 9 * 72000));
        CSpread* spread = layer->GetSpread();
        const CFillSolid fill(0x3080C0, QStringLiteral("fill"));
        for (int i = 0; i < kPanObjects; ++i) {
            O2DPolyCurve curves;
            const int x = 8 * 72000 + (i % 20) * 20000;
            const int y = 36000 + (i / 20) * 36000;
            curves.AddRect(CRect(x, y, x + 16000, y + 30000));
            auto object = MakePtr<CPolyCurveDo>(curves);
            object->SetBrushFill(&fill, false, false);
            spread->InsertObjectInLayer(CPtr<CBaseDo>(object), i, layer);
        }
        spread->InsertObjectInLayer(PanBenchPhoto(), kPanObjects, layer);
        view = OpenBenchView(doc, kPanWidth, kPanHeight);
        view->SetZoom(100, 100);
        view->SetMouseToolByClass(QStringLiteral("CPanMt"), true);
        Present();
    }
    ~PanView() { CloseBenchView(doc, *view); }
    bool HasPanTool() const { return dynamic_cast<CPanMt*>(view->GetMouseTool()) != nullptr; }
    void Send(QEvent::Type type, const QPoint& at) { SendBenchMouse(*view, type, at, type != QEvent::MouseButtonRelease); }
    // What the user sees: pending events handled and the client painted now.
    void Present()
    {
        QApplication::processEvents();
        view->GetViewport()->repaint();
    }

    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
};

PanView& PanBenchView()
{
    return BenchFixture<PanView>();
}

void BM_PanToolDrag(benchmark::State& state)
{
    PanView& bench = PanBenchView();
    if (!bench.HasPanTool()) {
        state.SkipWithError("no pan tool");
        return;
    }
    // Out and back, so that every run starts where the last one did.
    const QPoint start(kPanWidth / 2, kPanHeight / 2);
    std::vector<QPoint> path;
    for (int i = 0; i <= kPanMoves; ++i) {
        const int step = i <= kPanMoves / 2 ? i : kPanMoves - i;
        path.push_back(start + QPoint(-4 * step, -2 * step));
    }
    std::vector<double> times;
    long long addedHeap = 0;
    for (auto _ : state) {
        times.clear();
        const long long heapBefore = bench_heap::LiveBytes();
        bench.Send(QEvent::MouseMove, path.front());
        bench.Send(QEvent::MouseButtonPress, path.front());
        for (std::size_t i = 1; i < path.size(); ++i) {
            const auto begin = std::chrono::steady_clock::now();
            bench.Send(QEvent::MouseMove, path[i]);
            bench.Present();
            const auto end = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
            addedHeap = std::max(addedHeap, bench_heap::LiveBytes() - heapBefore);
        }
        bench.Send(QEvent::MouseButtonRelease, path.back());
        bench.Present();
    }
    std::sort(times.begin(), times.end());
    if (times.empty())
        return;
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    state.counters["slowest_ms"] = times.back();
    state.counters["heap_added_MB"] = double(addedHeap) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PanToolDrag)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunViewBenchmarks<PanView>(argc, argv);
}
