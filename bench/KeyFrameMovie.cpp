// A key-frame movie of 100 frames at 1280 x 720 pixels with 200 animated objects, each a run with key objects on the
// first and the last frame and ghosts between. Timed: drawing the 100 frames (the baseline), recomputing every
// frame's in-betweens, and inserting 10 frames with its undo.
// Aims: the recomputation within 1.5 times the drawing and under 3 s; inserting 10 frames, and its undo, under 1 s;
// the movie under 300 MB.
#include "bench/BenchSupport.h"

#include "animation/KeyFrameUpdate.h"
#include "commands/CmdInsertKeyframe.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "render/DrawContext.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kFrames = 100;
constexpr int kObjects = 200;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The stage in document units (1/72000 inch): 1280 x 720 points.
constexpr int kUnitsPerPixel = 1000;

struct Movie {
    CVantilDoc doc;

    Movie()
    {
        doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
        const int frames = BenchShortRun() ? 3 : kFrames;
        for (int i = 0; i < frames; ++i) {
            CPtr<CSpread> spread = MakePtr<CSpread>();
            doc.InsertSpread(doc.GetSpreadCount(), spread);
            spread->SetDocument(&doc);
            spread->AttachLayers();
            spread->SetCurrentLayer(0, false);
        }
        const int objects = int(BenchSize(kObjects));
        for (int n = 0; n < objects; ++n)
            addRun(n);
    }

    // A square that crosses the stage from left to right, with ghosts on every frame between.
    void addRun(int n)
    {
        const int last = doc.GetSpreadCount() - 1;
        const int side = 40 * kUnitsPerPixel;
        const int y = (n * 3 % (kHeight - 40)) * kUnitsPerPixel;
        const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>(doc.NextAnimationID());
        for (int frame = 0; frame <= last; ++frame) {
            const int x = (frame == last ? kWidth - 40 : 0) * kUnitsPerPixel;
            O2DPolyCurve curves;
            curves.AddRect(CRect(x, y, x + side, y + side));
            const CPtr<CBaseDo> square = MakePtr<CPolyCurveDo>(curves);
            doc.GetSpread(frame)->GetLayer(0)->AddObject(square);
            square->SetAnimationID(run->GetAnimationID());
            run->AddKeyObject(square.get(), true);
            square->SetGhost(frame != 0 && frame != last);
        }
    }

    void drawFrame(int frame) const
    {
        const CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(
            CSize(kWidth, kHeight), OrvexGDI::BitmapRenderTarget::FormatRGB, true, false);
        target->SetViewTransform(O2DLtGeneral(1.0 / kUnitsPerPixel, 0, 0, 0, 1.0 / kUnitsPerPixel, 0));
        target->Clear(RGB(255, 255, 255), 255);
        const CPtr<CDrawContext> context =
            MakePtr<CDrawContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr, nullptr);
        context->SetOutputQuality(true);
        doc.GetSpread(frame)->Render(context.get());
    }
};

Movie& TheMovie()
{
    static Movie movie;
    return movie;
}

void BM_DrawEveryFrame(benchmark::State& state)
{
    Movie& movie = TheMovie();
    for (auto _ : state) {
        for (int frame = 0; frame < movie.doc.GetSpreadCount(); ++frame)
            movie.drawFrame(frame);
    }
}
BENCHMARK(BM_DrawEveryFrame)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

void BM_RetweenEveryFrame(benchmark::State& state)
{
    Movie& movie = TheMovie();
    for (auto _ : state) {
        for (int frame = 0; frame < movie.doc.GetSpreadCount(); ++frame)
            KeyFrameHelper::UpdateFrame(movie.doc, frame);
    }
}
BENCHMARK(BM_RetweenEveryFrame)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

void BM_InsertTenFramesAndUndo(benchmark::State& state)
{
    Movie& movie = TheMovie();
    for (auto _ : state) {
        const auto command = MakePtr<CCmdInsertKeyframe>(&movie.doc, movie.doc.GetSpreadCount() / 2, 10, false, false, 0.1);
        if (!movie.doc.DoCommand(CPtr<OCCmd>(command)) || !movie.doc.GetCmdStack()->Undo()) {
            state.SkipWithError("the frames were not inserted and taken out again");
            return;
        }
    }
}
BENCHMARK(BM_InsertTenFramesAndUndo)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    return RunBenchmarksAndReportPeak(argc, argv);
}
