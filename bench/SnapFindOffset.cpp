// Snapping one dragged point, as on every mouse move of a drag, on a spread with 10,000 snap targets: guides of
// the spread and its four pages, the pages' margins, edges and centres, the grid, 32 snap points and the outlines
// of three acquired objects of 1,000 cubic segments each. Every option is on. Prints the heap kept over 100,000
// requests after the first and the peak memory.
#include "bench/BenchSupport.h"
#include "document/Guides.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "render/SnapGrid.h"
#include "view/SnappingManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "bench/LiveHeapBytes.h"

namespace {

constexpr int kSnapTargets = 10000;
constexpr int kPages = 4;
constexpr int kOutlines = 3;
constexpr int kOutlineSegments = 1000;
constexpr int kSnapPoints = 32;
constexpr int kPageSize = 720000;
// Per page: two margins, two edges, a margin centre and a page centre on each axis.
constexpr int kTargetsPerPage = 12;
constexpr int kGridAxes = 2;
constexpr int kGuides =
    kSnapTargets - kOutlines * kOutlineSegments - kSnapPoints - kPages * kTargetsPerPage - kGridAxes;
constexpr int kPageGuidesPerAxis = 500;
constexpr int kSpreadGuidesPerAxis = (kGuides - kPages * 2 * kPageGuidesPerAxis) / 2;
static_assert(kSpreadGuidesPerAxis * 2 + kPages * 2 * kPageGuidesPerAxis == kGuides);

class BenchSnapHost : public ISnapHost {
public:
    explicit BenchSnapHost(CVantilDoc* document) : m_document(document) {}
    CVantilDoc* GetSnapDocument() const override { return m_document; }
    double ClientToViewLength(double pixels) const override { return pixels * 750.0; }
    CSize ViewToClientSize(const CSize& size) const override { return size; }
    CPtr<CBaseDo> GetSoloScopeObject() const override { return nullptr; }
    O2DLtGeneral GetPlaneTransform(const CPoint&) const override { return O2DLtGeneral(); }

private:
    CVantilDoc* m_document;
};

// A curve object whose outline is its curves, as a drawn shape's is.
class OutlinedCurveDo : public CPolyCurveDo {
public:
    using CPolyCurveDo::CPolyCurveDo;
    void GetOutline(O2DPolyPolyCurve& target, bool) override { GetCurves(target); }
};

// A closed wavy ring of cubics around a centre.
CPtr<CBaseDo> WavyShape(int cx, int cy, int radius)
{
    O2DCurve ring;
    const auto at = [&](double a, double r) {
        return CPoint(static_cast<int>(std::lround(cx + r * std::cos(a))),
                      static_cast<int>(std::lround(cy - r * std::sin(a))));
    };
    const double step = 2 * std::numbers::pi / kOutlineSegments;
    ring.StartCurve(at(0, radius));
    for (int i = 1; i <= kOutlineSegments; ++i) {
        const double a = i * step;
        const double r = radius + (i % 2 ? 2000 : 0);
        ring.AddCubicSimple(at(a - step * 0.66, r + 1500), at(a - step * 0.33, r - 1500), at(a, radius), 2, 2);
    }
    ring.SetIsClosed(true);
    return CPtr<CBaseDo>(MakePtr<OutlinedCurveDo>(ring));
}

struct SnapScene {
    SnapScene()
    {
        CPreferences* p = CPreferences::Instance();
        p->SetSnapping(true);
        p->SetShowGuides(true);
        for (void (CPreferences::*set)(bool) :
             {&CPreferences::SetSnapGrid, &CPreferences::SetSnapGuides, &CPreferences::SetSnapMargins,
              &CPreferences::SetSnapMarginCenter, &CPreferences::SetSnapEdges, &CPreferences::SetSnapCentre,
              &CPreferences::SetSnapObject, &CPreferences::SetSnapUnits, &CPreferences::SetSnapObjectVertex})
            (p->*set)(true);
        p->SetSnapUnitType(4);
        p->SetSnapDistance(5.0);

        spread = MakePtr<CSpread>();
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        while (spread->GetPageCount() > 0)
            spread->RemovePage(0);
        for (int i = 0; i < kPages; ++i) {
            CPtr<CPage> page = MakePtr<CPage>(CRect(i * kPageSize, 0, (i + 1) * kPageSize, kPageSize));
            page->SetMargins(CRect(36000, 36000, 36000, 36000));
            for (int g = 0; g < kPageGuidesPerAxis; ++g) {
                page->GetVGuides().Add(i * kPageSize + 1000 + g * 1423);
                page->GetHGuides().Add(1000 + g * 1423);
            }
            spread->InsertPage(i, page);
        }
        for (int g = 0; g < kSpreadGuidesPerAxis; ++g) {
            spread->GetVGuides().Add(-50000 + g * 1999);
            spread->GetHGuides().Add(-50000 + g * 499);
        }
        snapping = std::make_unique<SnappingManager>(std::make_unique<BenchSnapHost>(&doc));
        // Small shapes touched first fill the snap-point store; the three outlines touched last stay outlines.
        for (int i = 0; i < 4; ++i) {
            O2DCurve square(CRect(100000 + i * 150000, 650000, 180000 + i * 150000, 700000));
            CPtr<CBaseDo> shape(MakePtr<OutlinedCurveDo>(square));
            spread->GetCurrentLayer()->AddObject(shape);
            snapping->AcquireObject(shape);
        }
        for (int i = 0; i < kOutlines; ++i) {
            CPtr<CBaseDo> shape = WavyShape(360000 + i * kPageSize, 360000, 250000);
            spread->GetCurrentLayer()->AddObject(shape);
            snapping->AcquireObject(shape);
        }
        // The dragged point wanders around the outlines, near some targets and far from others.
        for (int i = 0; i < 997; ++i) {
            const double a = i * 0.0731;
            const int page = i % kOutlines;
            points.emplace_back(static_cast<int>(360000 + page * kPageSize + (250000 + (i % 13) * 700) * std::cos(a)),
                                static_cast<int>(360000 - (250000 + (i % 7) * 900) * std::sin(a)));
        }
    }

    CVantilDoc doc;
    CPtr<CSpread> spread;
    std::unique_ptr<SnappingManager> snapping;
    std::vector<CPoint> points;
};

void BM_SnapOnePoint(benchmark::State& state)
{
    SnapScene scene;
    if (scene.snapping->GetObjects().size() != kOutlines || scene.snapping->GetSnapPoints().size() != kSnapPoints) {
        state.SkipWithError("the scene does not hold the targets it should");
        return;
    }
    size_t next = 0;
    int moved = 0;
    for (auto _ : state) {
        CPoint out;
        moved += scene.snapping->SnapPoint(scene.points[next], out, {{}, 0});
        benchmark::DoNotOptimize(out);
        next = (next + 1) % scene.points.size();
    }
    state.counters["snapped_share"] = double(moved) / double(state.iterations());
    state.counters["targets"] = kSnapTargets;
}
BENCHMARK(BM_SnapOnePoint)->Unit(benchmark::kMicrosecond);

// Heap kept by 100,000 requests after the first: the stores and work vectors are reused, so nothing should grow.
void ReportHeapGrowth()
{
    SnapScene scene;
    CPoint out;
    scene.snapping->SnapPoint(scene.points[0], out, {{}, 0});
    const long long before = bench_heap::LiveBytes();
    for (int i = 0; i < 100000; ++i)
        scene.snapping->SnapPoint(scene.points[i % scene.points.size()], out, {{}, 0});
    std::printf("Heap growth over 100,000 requests after the first: %lld bytes\n",
                bench_heap::LiveBytes() - before);
}

} // namespace

int main(int argc, char** argv)
{
    const int result = RunBenchmarksAndReportPeak(argc, argv);
    ReportHeapGrowth();
    return result;
}
