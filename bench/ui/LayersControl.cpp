// The layers control over 10,000 objects in 10 layers: built and painted once, beside a plain QTreeWidget filled
// with the same rows in the same run; one object added by a command and its row update; the heap the rows keep,
// thumbnails aside.
#include "bench/BenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "controls/LayersCtrl.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTreeWidget>

#include <chrono>
#include <memory>

namespace {

// Measures CLayersCtrl on one document that the benchmarks share through BenchDocument. Each
// benchmark attaches a control to it with SetDocument and detaches it with a null document before
// the control is destroyed, so the document can serve the next one. Work that is not the subject,
// such as detaching or making the object to insert, sits inside PauseTiming and ResumeTiming. main
// creates QApplication first, runs the benchmarks and then drops the shared document.
constexpr int kLayerCount = 10;
constexpr int kObjectsPerLayer = 1000;

// Places box i on a 40 by 40 grid with a pitch of 15000 and a side of 10000, so neighbours stay
// 5000 apart. Box 1234 has column 34 and row 30, which puts it at x 510000, y 450000. The grid
// repeats after 1600 boxes: box 1600 lies exactly on box 0.
CPtr<CBaseDo> makeBenchBox(int i)
{
    O2DPolyCurve curves;
    const int x = (i % 40) * 15000, y = (i / 40 % 40) * 15000;
    curves.AddRect(CRect(x, y, x + 10000, y + 10000));
    CPtr<CBaseDo> object = MakePtr<CPolyCurveDo>(curves);
    object->SetNameWithType(QStringLiteral("Box %1").arg(i));
    return object;
}

class LayersBenchDocument {
public:
    LayersBenchDocument()
    {
        spread = MakePtr<CSpread>();
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        // Layers the spread already has count towards the ten, and the number in a new name is the
        // count plus one.
        while (spread->GetLayerCount() < kLayerCount)
            spread->AddLayer(MakePtr<CLayer>(QStringLiteral("Layer %1").arg(spread->GetLayerCount() + 1)), false);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        for (int l = 0; l < kLayerCount; ++l) {
            CLayer* layer = spread->GetLayer(l).get();
            // Numbers run on across layers, so object 5 of layer index 3 is "Box 3005" and no name
            // occurs twice.
            for (int i = 0; i < kObjectsPerLayer; ++i)
                layer->AddObject(makeBenchBox(l * kObjectsPerLayer + i));
        }
        view = std::make_unique<CVantilView>();
        static_cast<CDocument&>(doc).AddView(view.get());
        view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
        QApplication::processEvents();
        view->OnInitialUpdate();
    }
    // The window goes first, while document and view are both alive. Members then die in reverse
    // order of declaration: view, spread, and the document last.
    ~LayersBenchDocument()
    {
        view->DestroyWindow();
        static_cast<CDocument&>(doc).RemoveView(view.get());
    }

    CVantilDoc doc;
    CPtr<CSpread> spread;
    std::unique_ptr<CVantilView> view;
};

LayersBenchDocument& BenchDocument()
{
    return BenchFixture<LayersBenchDocument>();
}

// Every layer open, so that all 10,000 rows are laid out and the visible ones painted.
void paintLayersControlOpen(CLayersCtrl& control, QImage& canvas)
{
    control.SetOpen(&control.GetRoot(), true, true);
    control.RecalcScrollbar();
    QPainter painter(&canvas);
    control.render(&painter);
}

void BM_LayersControlBuildAndPaint(benchmark::State& state)
{
    LayersBenchDocument& bench = BenchDocument();
    QImage canvas(320, 600, QImage::Format_ARGB32_Premultiplied);
    CLayersCtrl control;
    control.resize(canvas.size());
    for (auto _ : state) {
        control.SetDocument(&bench.doc, bench.view.get());
        paintLayersControlOpen(control, canvas);
        state.PauseTiming();
        // Detaching is untimed. The control is reused, so the next pass must find it without a
        // document to build its rows again.
        control.AbortRowPreviews();
        control.SetDocument(nullptr, nullptr);
        control.ForgetDocument(&bench.doc);
        state.ResumeTiming();
    }
    // Each layer has a row of its own above its objects: 10 * (1000 + 1) = 10010.
    state.counters["rows"] = double(kLayerCount * (kObjectsPerLayer + 1));
}
BENCHMARK(BM_LayersControlBuildAndPaint)->Unit(benchmark::kMillisecond);

void BM_PlainTreeWidgetBuildAndPaint(benchmark::State& state)
{
    LayersBenchDocument& bench = BenchDocument();
    QImage canvas(320, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QTreeWidget tree;
        tree.resize(canvas.size());
        tree.setHeaderHidden(true);
        const auto& layers = bench.spread->GetLayers();
        // Walks layers and objects backwards, so the last one in the document gets the first row.
        for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
            // The parent owns the item, so these bare allocations are freed when the tree is
            // destroyed at the end of the pass.
            auto* layerItem = new QTreeWidgetItem(&tree, QStringList((*it)->GetName()));
            const auto& objects = (*it)->GetObjects();
            for (auto o = objects.rbegin(); o != objects.rend(); ++o)
                new QTreeWidgetItem(layerItem, QStringList((*o)->GetPlainName(0)));
        }
        tree.expandAll();
        QPainter painter(&canvas);
        tree.render(&painter);
    }
    state.counters["rows"] = double(kLayerCount * (kObjectsPerLayer + 1));
}
BENCHMARK(BM_PlainTreeWidgetBuildAndPaint)->Unit(benchmark::kMillisecond);

// One object added by a command group: the time from the insertion to the row being in the list.
void BM_OneAddedObjectRowUpdate(benchmark::State& state)
{
    LayersBenchDocument& bench = BenchDocument();
    CLayersCtrl control;
    control.resize(320, 600);
    control.SetDocument(&bench.doc, bench.view.get());
    CLayer* layer = bench.spread->GetLayer(kLayerCount - 1).get();
    int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Numbers from 100000 upwards cannot repeat the name of a box in the fixture.
        CPtr<CBaseDo> object = makeBenchBox(100000 + made++);
        state.ResumeTiming();
        layer->AddObject(object);
        benchmark::DoNotOptimize(control.FindObjectRow(object.get()));
        state.PauseTiming();
        // Takes the object out again, so each pass inserts into a layer of the same size.
        layer->RemoveObject(object);
        state.ResumeTiming();
    }
    control.AbortRowPreviews();
    control.SetDocument(nullptr, nullptr);
}
BENCHMARK(BM_OneAddedObjectRowUpdate)->Unit(benchmark::kMicrosecond);

// The heap the rows and their index keep for 10,000 objects (the thumbnails live in the document's entries).
void BM_LayersControlRowsHeap(benchmark::State& state)
{
    LayersBenchDocument& bench = BenchDocument();
    long long kept = 0;
    for (auto _ : state) {
        CLayersCtrl control;
        control.resize(320, 600);
        // Read after the control is made and sized, so that its own fixed memory stays out of the
        // difference.
        const long long before = bench_heap::LiveBytes();
        control.SetDocument(&bench.doc, bench.view.get());
        kept = bench_heap::LiveBytes() - before;
        control.SetDocument(nullptr, nullptr);
    }
    state.counters["rows_MB"] = double(kept) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LayersControlRowsHeap)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int result = RunBenchmarksAndReportPeak(argc, argv);
    // Dropped while app still exists, because the fixture's view has a window.
    DropBenchFixture<LayersBenchDocument>();
    return result;
}
