// Fifty filled shapes of 40 nodes each in a full-HD view, drawn unbent (the baseline of the same run), inside
// envelopes whose bent copies are kept from the last drawing (a redraw), and inside envelopes bent again before
// every drawing (what a drag or an edit of the envelope costs); then the same for perspective containers.
#include "BenchSupport.h"

#include "blends/EnvelopeDo.h"
#include "blends/Rotate3dDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillLinear.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DEnvelope.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "render/DrawContext.h"

#include <vector>

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
// The view shows 16 x 9 inches.
constexpr double kScale = kViewWidth / (16.0 * 72000);

enum class Wrap { None, Envelope, Perspective };

CPtr<CBaseDo> BenchShape(int index)
{
    const int column = index % 10;
    const int row = index / 10;
    const CRect box(column * 115200 + 7200, row * 129600 + 7200, column * 115200 + 108000, row * 129600 + 115200);
    O2DCurve curve;
    // A wavy blob of 40 cubic nodes, as a word's outline would have.
    curve.AppendEllipse(box.Width() / 2, box.Height() / 2, 0, 36000, box.CenterPoint().x, box.CenterPoint().y, true);
    for (int i = 3; i + 3 < curve.GetPointCount(); i += 9)
        curve.SetPoint(i, CPoint(curve.GetPoint(i).x + 3000, curve.GetPoint(i).y - 2000));
    curve.SetIsClosed(true);
    auto shape = MakePtr<CPolyCurveDo>(curve);
    OrvexGDI::CFillLinear fill;
    fill.SetDefaultControls(box);
    shape->SetBrushFill(&fill, false, false);
    return CPtr<CBaseDo>(shape.get());
}

std::vector<CPtr<CBaseDo>> BenchScene(Wrap wrap)
{
    std::vector<CPtr<CBaseDo>> objects;
    for (int i = 0; i < BenchSize(50); ++i) {
        CPtr<CBaseDo> shape = BenchShape(i);
        if (wrap == Wrap::Envelope) {
            auto envelope = MakePtr<CEnvelopeDo>();
            envelope->InsertChildAt(shape, 0);
            envelope->ChildrenChanged();
            envelope->SetEnvelope(*O2DGetDefaultEnvelopeStyles().GetAt(3 + i % 5));
            shape = CPtr<CBaseDo>(envelope.get());
        } else if (wrap == Wrap::Perspective) {
            auto perspective = MakePtr<CRotate3dDo>();
            perspective->InsertChildAt(shape, 0);
            perspective->ChildrenChanged();
            perspective->ApplyPreset(2 + i % 8);
            shape = CPtr<CBaseDo>(perspective.get());
        }
        objects.push_back(shape);
    }
    return objects;
}

void DrawScene(benchmark::State& state, Wrap wrap, bool bendEachTime)
{
    const std::vector<CPtr<CBaseDo>> objects = BenchScene(wrap);
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kViewWidth, kViewHeight));
    const CPtr<CDrawContext> context = MakePtr<CDrawContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()),
                                                             MakePtr<OrvexGDI::AbortFlag>(), nullptr);
    target->PushWorldTransform(O2DLtGeneral(kScale, 0, 0, 0, kScale, 0));
    for (const CPtr<CBaseDo>& object : objects)
        object->DrawToContext(context.get());
    for (auto _ : state) {
        for (const CPtr<CBaseDo>& object : objects) {
            if (bendEachTime)
                object->InvalidateCachedGeometry();
            object->DrawToContext(context.get());
        }
        benchmark::DoNotOptimize(target->GetDevicePixel(kViewWidth / 2, kViewHeight / 2));
    }
    target->PopWorldTransform();
}

void BM_ShapesUnbentBaseline(benchmark::State& state) { DrawScene(state, Wrap::None, false); }
void BM_EnvelopesRedrawn(benchmark::State& state) { DrawScene(state, Wrap::Envelope, false); }
void BM_EnvelopesBentAgain(benchmark::State& state) { DrawScene(state, Wrap::Envelope, true); }
void BM_PerspectivesRedrawn(benchmark::State& state) { DrawScene(state, Wrap::Perspective, false); }
void BM_PerspectivesProjectedAgain(benchmark::State& state) { DrawScene(state, Wrap::Perspective, true); }

} // namespace

BENCHMARK(BM_ShapesUnbentBaseline)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_EnvelopesRedrawn)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_EnvelopesBentAgain)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_PerspectivesRedrawn)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_PerspectivesProjectedAgain)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));

int main(int argc, char** argv) { return RunBenchmarksAndReportPeak(argc, argv); }
