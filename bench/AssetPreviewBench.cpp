// Asset previews of 1,000 embellishments (scraps) of 20 shapes, each read from its pack's tree: the scrap's
// 100 x 100 preview (the objects read on demand, drawn with the panes' drop shadow and let go), the same group
// drawn without shadow, and the scrap's mip map (256 down to 64), each figure the median over the scraps. Then
// the heap after previews and mip maps of all of them, whose objects must all be released again. Goals: shadowed
// preview under 3 ms and within 2x of the plain one, mip map under 10 ms, heap growth under 60 MB
// (scraps_holding_objects must be 0; live_objects counts the counted objects still alive: scraps and previews).
#include "bench/BenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "assets/AssetPreview.h"
#include "assets/AssetPreviewRendering.h"
#include "assets/AssetScrap.h"
#include "objects/BaseDo.h"
#include "objects/DrawPreferences.h"
#include "objects/ObjectPropertyLists.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/IClassProperty.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int kGroups = 1000;
constexpr int kShapesPerGroup = 20;

// The program's preferences draw layer effects.
class BenchDrawPreferences final : public CDrawPreferences {
public:
    bool ShowsTextFrames() const override { return false; }
    int GetEffectRasterLimit() const override { return 4000; }
    bool DrawsFilterEffects() const override { return true; }
};

const CDrawPreferences* BenchPreferencesSource()
{
    static const BenchDrawPreferences preferences;
    return &preferences;
}

// Every group written into its own item, as a pack's table holds its scraps.
struct ScrapTrees {
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    std::vector<IClassProperty*> items;
};

ScrapTrees& Trees()
{
    static ScrapTrees trees = [] {
        ScrapTrees made;
        std::mt19937 random(20261216);
        std::uniform_int_distribution<int> position(0, 600000), size(20000, 200000), channel(0, 255);
        IClassProperty* list = made.session->GetRoot()->PutChild("scraps");
        for (int g = 0; g < BenchSize(kGroups); ++g) {
            std::vector<CPtr<CBaseDo>> shapes;
            for (int s = 0; s < kShapesPerGroup; ++s) {
                const int x = position(random), y = position(random);
                O2DPolyCurve outline;
                outline.AddRect(CRect(x, y, x + size(random), y + size(random)));
                CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(outline);
                const OrvexGDI::CFillSolid fill(RGB(channel(random), channel(random), channel(random)), QString());
                shape->SetBrushFill(&fill, false, false);
                shapes.push_back(CPtr<CBaseDo>(shape.get()));
            }
            IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
            WritePropertyList(item, "Objects", shapes);
            made.items.push_back(item);
        }
        return made;
    }();
    return trees;
}

std::vector<CPtr<CBaseDo>> ReadGroup(IClassProperty* item)
{
    std::vector<CPtr<CBaseDo>> objects;
    ReadObjectArrayProperty(item, "Objects", objects);
    return objects;
}

// A scrap as its table reads it: only retained trees, no objects yet.
CPtr<CAssetScrap> ReadScrap(IClassProperty* item)
{
    CPtr<CAssetScrap> scrap = MakePtr<CAssetScrap>();
    scrap->SetProperties(item);
    return scrap;
}

// The median time of work over every group's tree, in milliseconds.
double MedianOverGroups(const std::function<void(IClassProperty*)>& work)
{
    std::vector<double> times;
    for (IClassProperty* item : Trees().items) {
        const auto start = std::chrono::steady_clock::now();
        work(item);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

void RunMedian(benchmark::State& state, const std::function<void(IClassProperty*)>& work)
{
    Trees();
    double median = 0.0;
    for (auto _ : state)
        median = MedianOverGroups(work);
    state.counters["median_ms"] = median;
}

void PreviewWithShadow(benchmark::State& state)
{
    RunMedian(state, [](IClassProperty* item) { benchmark::DoNotOptimize(ReadScrap(item)->GetPreviewBitmap()); });
}
BENCHMARK(PreviewWithShadow)->Unit(benchmark::kMillisecond)->Iterations(1);

void PreviewWithoutShadow(benchmark::State& state)
{
    RunMedian(state, [](IClassProperty* item) {
        benchmark::DoNotOptimize(
            AssetRender::RenderObjectsPreview(kAssetPreviewSide, kAssetPreviewSide, ReadGroup(item), false));
    });
}
BENCHMARK(PreviewWithoutShadow)->Unit(benchmark::kMillisecond)->Iterations(1);

void MipMap(benchmark::State& state)
{
    RunMedian(state, [](IClassProperty* item) { benchmark::DoNotOptimize(ReadScrap(item)->GetMipMap()); });
}
BENCHMARK(MipMap)->Unit(benchmark::kMillisecond)->Iterations(1);

// A preview and a mip map of every scrap, the scraps kept as their table keeps them; each keeps its preview,
// the mip maps go to their users and are not cached, and the objects are let go again.
void HeapAfterAll(benchmark::State& state)
{
    Trees();
    for (auto _ : state) {
        const long long before = bench_heap::LiveBytes();
        std::vector<CPtr<CAssetScrap>> scraps;
        for (IClassProperty* item : Trees().items) {
            scraps.push_back(ReadScrap(item));
            benchmark::DoNotOptimize(scraps.back()->GetPreviewBitmap());
            benchmark::DoNotOptimize(scraps.back()->GetMipMap());
        }
        state.counters["heap_growth_MB"] = double(bench_heap::LiveBytes() - before) / (1024.0 * 1024.0);
        state.counters["scraps_holding_objects"] = double(std::count_if(
            scraps.begin(), scraps.end(), [](const CPtr<CAssetScrap>& scrap) { return scrap->HasLoadedObjects(); }));
        state.counters["live_objects"] = double(Kernel::CRefCount::LiveCount());
    }
}
BENCHMARK(HeapAfterAll)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    CDrawPreferences::SetSource(&BenchPreferencesSource);
    return RunBenchmarksAndReportPeak(argc, argv);
}
