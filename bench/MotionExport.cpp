// Writing a key-frame movie of 100 frames with 200 animated objects (each a run with key objects on the first and
// the last frame and ghosts between) as a movie file, beside drawing the same 100 frames as pictures, which the
// animated GIF export does before it encodes them.
// Aims: the movie within 2 times the drawing, under 10 s and 300 MB.
#include "bench/BenchSupport.h"

#include "animation/MotionExporter.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/SWFReader.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "render/DrawContext.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFrames = 100;
constexpr int kObjects = 200;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// At 72000 units to the inch this puts 96 pixels in an inch, so the 1280 x 720 stage is 960000 x
// 540000 units.
constexpr int kUnitsPerPixel = 750;

struct MotionMovie {
    CVantilDoc doc;

    MotionMovie()
    {
        doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
        // Three frames is the fewest that still leaves a ghost between the two key frames.
        const int frames = BenchShortRun() ? 3 : kFrames;
        for (int i = 0; i < frames; ++i) {
            CPtr<CSpread> spread = MakePtr<CSpread>();
            doc.InsertSpread(doc.GetSpreadCount(), spread);
            spread->SetDocument(&doc);
            spread->AttachLayers();
            spread->SetCurrentLayer(0, false);
            spread->SetDuration(100);
        }
        // The runs come after all the spreads, because addRun takes the last frame from the spread
        // count and puts a square on each spread that exists by then.
        const int objects = int(BenchSize(kObjects));
        for (int n = 0; n < objects; ++n)
            addRun(n);
    }

    void addRun(int n)
    {
        const int last = doc.GetSpreadCount() - 1;
        const int side = 40 * kUnitsPerPixel;
        // Rows are 3 pixels apart, so the 40-pixel squares of neighbouring runs overlap. Run 7
        // starts at 21 x 750 = 15750 units; the remainder keeps a square's lower edge on the stage
        // for any n.
        const int y = (n * 3 % (kHeight - 40)) * kUnitsPerPixel;
        const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>(doc.NextAnimationID());
        for (int frame = 0; frame <= last; ++frame) {
            // Only the last frame's square is made at the right edge, at 1240 x 750 = 930000
            // units. The ghosts are made at 0 like the first one.
            const int x = (frame == last ? kWidth - 40 : 0) * kUnitsPerPixel;
            O2DPolyCurve curves;
            curves.AddRect(CRect(x, y, x + side, y + side));
            const CPtr<CPolyCurveDo> square = MakePtr<CPolyCurveDo>(curves);
            // Red runs from 40 to 239, so it stays within a byte and 200 runs each get a colour of
            // their own.
            const OrvexGDI::CFillSolid fill(RGB(40 + n % 200, 90, 160), QString());
            square->SetBrushFill(&fill, false, false);
            doc.GetSpread(frame)->GetLayer(0)->AddObject(CPtr<CBaseDo>(square.get()));
            square->SetID(doc.NextID());
            square->SetAnimationID(run->GetAnimationID());
            run->AddKeyObject(square.get(), true);
            square->SetGhost(frame != 0 && frame != last);
        }
    }
};

// Built on the first call and shared by both benchmarks, so they work on the same document. Each
// calls this ahead of its loop, which keeps the building out of the timing.
MotionMovie& TheMotionMovie()
{
    static MotionMovie movie;
    return movie;
}

void BM_DrawFramesForPictures(benchmark::State& state)
{
    MotionMovie& movie = TheMotionMovie();
    for (auto _ : state) {
        for (int frame = 0; frame < movie.doc.GetSpreadCount(); ++frame) {
            // A new target for each frame, so the time includes making and clearing it as well as
            // drawing.
            const CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(
                CSize(kWidth, kHeight), OrvexGDI::BitmapRenderTarget::FormatRGB, true, false);
            // Scales document units down to pixels: 930000 units land on pixel 1240.
            target->SetViewTransform(O2DLtGeneral(1.0 / kUnitsPerPixel, 0, 0, 0, 1.0 / kUnitsPerPixel, 0));
            target->Clear(RGB(255, 255, 255), 255);
            const CPtr<CDrawContext> context =
                MakePtr<CDrawContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr, nullptr);
            context->SetOutputQuality(true);
            movie.doc.GetSpread(frame)->Render(context.get());
        }
    }
}
BENCHMARK(BM_DrawFramesForPictures)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

void BM_WriteMovie(benchmark::State& state)
{
    MotionMovie& movie = TheMotionMovie();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("movie.swf"));
    const CRect stage(0, 0, kWidth * kUnitsPerPixel, kHeight * kUnitsPerPixel);
    for (auto _ : state) {
        // A new exporter each round, so collecting the frames is timed along with the writing.
        // Each round writes to the same path.
        MotionExporter exporter(movie.doc);
        exporter.CollectFrames();
        if (exporter.RunFlashExport(path, 6, stage) != MotionExporter::Result::Written) {
            state.SkipWithError("the movie was not written");
            return;
        }
    }
    state.counters["file_KB"] = double(QFileInfo(path).size()) / 1024.0;
    // Read back once after the loop, outside the timing, while the temporary directory still
    // exists; its destructor removes the file. The counters describe the last round's file.
    SWFMovie written;
    if (CSWFReader::ReadFile(path, written) != CSWFReader::Error::None)
        state.SkipWithError("the movie does not read back");
    state.counters["output_frames"] = written.shownFrames;
    state.counters["pictures"] = double(written.TagsWithCode(36).size());
    state.counters["shapes"] = double(written.TagsWithCode(32).size());
}
BENCHMARK(BM_WriteMovie)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

} // namespace

int main(int argc, char** argv)
{
    // Constructed before the benchmarks run, and so before the movie, which is first built inside
    // one of them.
    QGuiApplication app(argc, argv);
    return RunBenchmarksAndReportPeak(argc, argv);
}
