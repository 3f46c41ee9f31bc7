// A crop-pan drag of the crop tool on a 1920 x 1080 offscreen view at the zoom that fits the page: a page of 300
// filled curves and a 12-megapixel photo cropped by a rectangle. 200 mouse moves drag the photo inside its crop;
// each is timed from its dispatch to the view until the view has painted (back buffer and overlay). The
// counters give the median and the slowest 5 % per move (median_overlay_ms: the tool's part, before the paint)
// and the heap the drag adds: the moving copy of the crop group shares the photo's pixels, or holds one copy of
// the photo reduced to the size it shows.
#include "bench/ui/ViewBenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCInUIThread.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtTranslate.h"
#include "tools/CropMt.h"
#include "document/Selection.h"
#include "view/ui/ViewRenderer.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kCropBenchObjects = 300;
constexpr int kCropBenchMoves = 200;
constexpr int kCropBenchWidth = 1920;
constexpr int kCropBenchHeight = 1080;
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;

CPtr<OrvexGDI::BitmapResource> CropBenchPhoto()
{
    return BenchPictureResource(kPhotoWidth, kPhotoHeight, 600, [](int x, int y, quint8* pixel) {
        pixel[0] = quint8(x / 16);
        pixel[1] = quint8(y / 12);
        pixel[2] = quint8((x + y) / 28);
        pixel[3] = 255;
    });
}

class CropBenchView {
public:
    CropBenchView()
    {
        CLayer* layer = AddBenchSpread(doc, CRect(0, 0, 720000, 576000));
        CSpread* spread = layer->GetSpread();
        doc.SetNotReady(false);
        const CFillSolid fill(0x3080C0, QStringLiteral("fill"));
        for (int i = 0; i < kCropBenchObjects; ++i) {
            const CPtr<CBaseDo> object(RoundedBoxObject(20000 + (i % 20) * 34000, 20000 + (i / 20) * 36000, 26000, 26000, fill));
            spread->InsertObjectInLayer(object, i, layer);
        }
        // 4000 x 3000 pixels at 600 dpi: 480000 x 360000 units in the middle of the page.
        photo = MakePtr<CNewBitmapDo>(CropBenchPhoto());
        photo->Transform(O2DLtGeneral(O2DLtTranslate(120000, 108000)));
        layer->AddObject(CPtr<CBaseDo>(photo));

        view = OpenBenchView(doc, kCropBenchWidth, kCropBenchHeight);
        doc.GetSelection()->AddObjectOnSpread(CPtr<CBaseDo>(photo), 0);
        view->SetMouseToolByClass(QStringLiteral("CCropMt"), true);
        // Zoom In crops the pending photo; Zoom Out brings it back to its size, cropped.
        view->OnCmdMsg(33475, CN_COMMAND, nullptr, nullptr);
        view->OnCmdMsg(33476, CN_COMMAND, nullptr, nullptr);
        WaitUntilRendered();
    }
    ~CropBenchView() { CloseBenchView(doc, *view); }
    CCropMt* Tool() const { return dynamic_cast<CCropMt*>(view->GetMouseTool()); }
    QPoint Client(CPoint spread) const { return SpreadToClient(*view, spread); }
    void Send(QEvent::Type type, const QPoint& at, bool held) { SendBenchMouse(*view, type, at, held); }
    bool WaitUntilRendered() { return WaitUntilBenchViewRendered(*view); }

    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
    CPtr<CNewBitmapDo> photo;
};

CropBenchView& CropBench()
{
    return BenchFixture<CropBenchView>();
}

void BM_CropPanDrag(benchmark::State& state)
{
    CropBenchView& bench = CropBench();
    CCropMt* tool = bench.Tool();
    if (!tool || !tool->GetCropGroup()) {
        state.SkipWithError("the photo is not cropped");
        return;
    }
    CRect placed = bench.photo->GetFrameRect();
    bench.photo->GetLocalTransform().ApplyToMaxRect(placed);
    placed.NormalizeRect();
    const QPoint start = bench.Client(placed.CenterPoint());
    std::vector<double> times;
    std::vector<double> sendTimes;
    long long addedHeap = 0;
    QWidget* viewport = bench.view->GetViewport();
    for (auto _ : state) {
        times.clear();
        const long long heapBefore = bench_heap::LiveBytes();
        bench.Send(QEvent::MouseMove, start, false);
        bench.Send(QEvent::MouseButtonPress, start, true);
        for (int i = 1; i <= kCropBenchMoves; ++i) {
            const QPoint at = start + QPoint(i, i / 3);
            const auto begin = std::chrono::steady_clock::now();
            bench.Send(QEvent::MouseMove, at, true);
            sendTimes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
            viewport->repaint();
            const auto end = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
            addedHeap = std::max(addedHeap, bench_heap::LiveBytes() - heapBefore);
        }
        // Cancelled, so that every run starts from the same place.
        tool->OnCancelMode();
        bench.Send(QEvent::MouseButtonRelease, start + QPoint(kCropBenchMoves, kCropBenchMoves / 3), false);
        bench.WaitUntilRendered();
    }
    std::sort(times.begin(), times.end());
    if (times.empty())
        return;
    state.counters["median_ms"] = times[times.size() / 2];
    std::sort(sendTimes.begin(), sendTimes.end());
    state.counters["median_overlay_ms"] = sendTimes[sendTimes.size() / 2];
    state.counters["p95_ms"] = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    state.counters["slowest_ms"] = times.back();
    state.counters["heap_added_MB"] = double(addedHeap) / (1024.0 * 1024.0);
}
BENCHMARK(BM_CropPanDrag)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    OCInUIThreadInit();
    const int result = RunBenchmarksAndReportPeak(argc, argv);
    DropBenchFixture<CropBenchView>();
    return result;
}
