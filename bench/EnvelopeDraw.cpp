// Fifty filled shapes of 40 nodes each in a full-HD view, drawn unbent (the baseline of the same run), inside
// envelopes whose bent copies are kept from the last drawing (a redraw), and inside envelopes bent again before
// every drawing (what a drag or an edit of the envelope costs); then the same for perspective containers, and for
// fifty lines of text in envelopes. A drag
// move of the perspective and roughen tools on 200 objects: the live outline made at new angles or a new amount.
// Before the benchmarks, the memory a full-page 12-megapixel photo in perspective adds while it is drawn.
#include "BenchSupport.h"

#include "blends/EnvelopeDo.h"
#include "blends/Rotate3dDo.h"
#include "blends/RoughenDo.h"
#include "objects/ArtTextDo.h"
#include "objects/NewBitmapDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillLinear.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DEnvelope.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "render/DrawContext.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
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

// A line of text in the grid's cell, as a card's greeting would be.
CPtr<CBaseDo> BenchText(int index)
{
    const int column = index % 10;
    const int row = index / 10;
    auto text = MakePtr<CArtTextDo>();
    text->SetText(QStringLiteral("Mivora %1").arg(index));
    text->FitToRect(CRect(column * 115200 + 7200, row * 129600 + 36000, column * 115200 + 108000, row * 129600 + 86400));
    return CPtr<CBaseDo>(text.get());
}

std::vector<CPtr<CBaseDo>> BenchScene(Wrap wrap, bool texts = false)
{
    std::vector<CPtr<CBaseDo>> objects;
    for (int i = 0; i < BenchSize(50); ++i) {
        CPtr<CBaseDo> shape = texts ? BenchText(i) : BenchShape(i);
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

void DrawScene(benchmark::State& state, Wrap wrap, bool bendEachTime, bool texts = false)
{
    const std::vector<CPtr<CBaseDo>> objects = BenchScene(wrap, texts);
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
void BM_TextsUnbentBaseline(benchmark::State& state) { DrawScene(state, Wrap::None, false, true); }
void BM_EnvelopedTextsRedrawn(benchmark::State& state) { DrawScene(state, Wrap::Envelope, false, true); }
void BM_EnvelopedTextsBentAgain(benchmark::State& state) { DrawScene(state, Wrap::Envelope, true, true); }

// The tools' drag move: 200 objects in one perspective container, or 200 roughen previews, outlined at the values
// the mouse gives on each move.
constexpr int kDragObjects = 200;

void BM_PerspectiveDragMove200(benchmark::State& state)
{
    auto perspective = MakePtr<CRotate3dDo>();
    for (int i = 0; i < BenchSize(kDragObjects); ++i)
        perspective->InsertChildAt(BenchShape(i % 50), i);
    perspective->ChildrenChanged();
    perspective->ApplyPreset(3);
    int step = 0;
    for (auto _ : state) {
        O2DOutline outline;
        const double angle = 5 + (step++ % 60);
        perspective->GetPreviewOutline(outline, CRotate3dDo::Angles{angle, angle / 2, 0}, 50);
        benchmark::DoNotOptimize(outline.GetSize());
    }
}

void BM_RoughenDragMove200(benchmark::State& state)
{
    std::vector<CPtr<CRoughenDo>> previews;
    for (int i = 0; i < BenchSize(kDragObjects); ++i)
        previews.push_back(MakePtr<CRoughenDo>(BenchShape(i % 50), i % 3));
    // A pixel at the view's scale, as the tool's tolerance.
    const int tolerance = std::max(1, int(1 / kScale));
    int step = 0;
    for (auto _ : state) {
        O2DOutline outline;
        const double amount = 1000 + 100 * (step++ % 50);
        for (const CPtr<CRoughenDo>& preview : previews)
            preview->GetPreviewOutline(outline, tolerance, amount);
        benchmark::DoNotOptimize(outline.GetSize());
    }
}

// A 4000 x 3000 photo filling a letter page, drawn fitted in the full-HD view flat, then in perspective: the resident
// growth of each drawing up to its peak (the photo's own pixels are counted before either). The peak of the process
// is what is read, so the perspective figure is an upper bound.
void ReportPhotoInPerspective()
{
    const int width = BenchShortRun() ? 400 : 4000;
    const int height = BenchShortRun() ? 300 : 3000;
    CPtr<CLtBitmap> bitmap = MakePtr<CLtBitmap>(width, height, 32);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap->GetRowData(y);
        for (int x = 0; x < width; ++x) {
            row[4 * x] = std::uint8_t(x);
            row[4 * x + 1] = std::uint8_t(y);
            row[4 * x + 2] = std::uint8_t(x ^ y);
            row[4 * x + 3] = 255;
        }
    }
    CPtr<BitmapResource> resource = MakePtr<BitmapResource>();
    resource->Attach(bitmap.get());
    resource->SetEmbedding(true);
    auto photo = MakePtr<CNewBitmapDo>(resource);
    const CRect from = photo->GetGeometricBounds();
    const CRect page(0, 0, 792000, 612000);
    photo->Transform(O2DLtGeneral(double(page.Width()) / std::max(1, from.Width()), 0,
                                  page.left - from.left * double(page.Width()) / std::max(1, from.Width()), 0,
                                  double(page.Height()) / std::max(1, from.Height()),
                                  page.top - from.top * double(page.Height()) / std::max(1, from.Height())));
    auto perspective = MakePtr<CRotate3dDo>();
    perspective->InsertChildAt(CPtr<CBaseDo>(photo.get()), 0);
    perspective->ChildrenChanged();
    perspective->ApplyPreset(4);

    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kViewWidth, kViewHeight));
    const CPtr<CDrawContext> context = MakePtr<CDrawContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()),
                                                             MakePtr<OrvexGDI::AbortFlag>(), nullptr);
    const double fit = double(kViewHeight) / page.Height();
    target->PushWorldTransform(O2DLtGeneral(fit, 0, 0, 0, fit, 0));
    // The photo drawn flat first: its drawing copy and the view's pixels are then resident, as in the program.
    const double beforeFlat = ResidentMB();
    photo->DrawToContext(context.get());
    const double flatGrowth = PeakResidentMB() - beforeFlat;
    const double before = ResidentMB();
    for (int i = 0; i < 3; ++i) {
        perspective->InvalidateCachedGeometry();
        perspective->DrawToContext(context.get());
    }
    const double peak = PeakResidentMB();
    target->PopWorldTransform();
    std::printf("Photo %d x %d: drawn flat adds %.1f MB (its drawing copy, the view); in perspective, drawn 3 times, "
                "adds %.1f MB more at the peak (aim under 64 MB); centre pixel %08x\n",
                width, height, flatGrowth, peak - before, target->GetDevicePixel(kViewWidth / 2, kViewHeight / 2));
}

} // namespace

BENCHMARK(BM_PerspectiveDragMove200)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_RoughenDragMove200)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_ShapesUnbentBaseline)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_EnvelopesRedrawn)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_EnvelopesBentAgain)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_PerspectivesRedrawn)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_PerspectivesProjectedAgain)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_TextsUnbentBaseline)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_EnvelopedTextsRedrawn)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));
BENCHMARK(BM_EnvelopedTextsBentAgain)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));

int main(int argc, char** argv)
{
    // Texts find their fonts as the program does.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ReportPhotoInPerspective();
    return RunBenchmarksAndReportPeak(argc, argv);
}
