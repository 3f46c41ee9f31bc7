// A mesh fill drawn over a full-HD rectangle: a 10 x 10 mesh with a colour per point, blended bilinearly and
// bicubically, against a linear fill of the same rectangle drawn by the same target (the baseline of the same run),
// redrawn as it stands and drawn for the first time; and the heap a 20 x 20 mesh fill holds.
#include "BenchSupport.h"
#include "LiveHeapBytes.h"

#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillDiscreteMesh.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/LtBitmap.h"

#include <memory>

namespace {

const CRect kMeshBenchArea(0, 0, 1920, 1080);

std::unique_ptr<OrvexGDI::CFillDiscreteMesh> MeshBenchFill(int side, int interpolation)
{
    auto fill = std::make_unique<OrvexGDI::CFillDiscreteMesh>();
    CFillBitmapMesh mesh;
    mesh.Reinit(side, side);
    mesh.SetInterpolation(interpolation);
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            mesh.SetNodeColour({r, c}, RGB((r * 37) % 256, (c * 53) % 256, ((r + c) * 71) % 256), 255);
            if (r > 0 && c > 0 && r + 1 < side && c + 1 < side)
                mesh.Node({r, c}).pos += O2DDblPoint(0.2 / side, -0.15 / side);
        }
    }
    fill->SetMesh(mesh);
    fill->SetDefaultControls(kMeshBenchArea);
    return fill;
}

// The drawing is what is timed: reading one pixel back makes Cairo finish it. With takeBitmap, the straight-alpha
// copy a caller takes after drawing is timed too. The fill is drawn once before the timing starts: what is timed
// is redrawing it (its first draw is timed on its own below).
void DrawFilled(benchmark::State& state, const OrvexGDI::CFill& fill, bool takeBitmap = false)
{
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(kMeshBenchArea.Size());
    const CPtr<CGDIBrush> brush = MakePtr<CGDIBrush>(&fill, nullptr);
    target->DrawRectangle(kMeshBenchArea, brush, nullptr);
    benchmark::DoNotOptimize(target->GetDevicePixel(0, 0));
    for (auto _ : state) {
        target->DrawRectangle(kMeshBenchArea, brush, nullptr);
        if (takeBitmap)
            benchmark::DoNotOptimize(target->GetBitmap());
        else
            benchmark::DoNotOptimize(target->GetDevicePixel(kMeshBenchArea.Width() / 2, kMeshBenchArea.Height() / 2));
    }
}

void BM_LinearFillBaseline(benchmark::State& state)
{
    OrvexGDI::CFillLinear linear;
    linear.SetDefaultControls(kMeshBenchArea);
    DrawFilled(state, linear);
}

void BM_LinearFillTakenAsBitmap(benchmark::State& state)
{
    OrvexGDI::CFillLinear linear;
    linear.SetDefaultControls(kMeshBenchArea);
    DrawFilled(state, linear, true);
}

void BM_MeshFill10x10(benchmark::State& state)
{
    DrawFilled(state, *MeshBenchFill(10, int(state.range(0))));
}

// A mesh drawn for the first time (a new fill each round, as after every edit of it): nothing kept from an
// earlier draw. Making the fill costs about 0.1 ms of it.
void BM_MeshFill10x10FirstDraw(benchmark::State& state)
{
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(kMeshBenchArea.Size());
    for (auto _ : state) {
        // A copy would share what the first one kept: a new fill each round.
        const std::unique_ptr<OrvexGDI::CFill> fresh = MeshBenchFill(10, int(state.range(0)));
        const CPtr<CGDIBrush> brush = MakePtr<CGDIBrush>(fresh.get(), nullptr);
        target->DrawRectangle(kMeshBenchArea, brush, nullptr);
        benchmark::DoNotOptimize(target->GetDevicePixel(kMeshBenchArea.Width() / 2, kMeshBenchArea.Height() / 2));
    }
}

void BM_MeshFill20x20Heap(benchmark::State& state)
{
    for (auto _ : state) {
        const long long before = bench_heap::LiveBytes();
        const std::unique_ptr<OrvexGDI::CFillDiscreteMesh> fill = MeshBenchFill(20, CFillBitmapMesh::Bilinear);
        state.counters["heap_KB"] = double(bench_heap::LiveBytes() - before) / 1024.0;
        benchmark::DoNotOptimize(fill.get());
    }
}

} // namespace

BENCHMARK(BM_LinearFillBaseline)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_LinearFillTakenAsBitmap)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
// 0 bilinear, 1 global bicubic, 2 local bicubic.
BENCHMARK(BM_MeshFill10x10)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_MeshFill10x10FirstDraw)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_MeshFill20x20Heap)->Iterations(1);

int main(int argc, char** argv) { return RunBenchmarksAndReportPeak(argc, argv); }
