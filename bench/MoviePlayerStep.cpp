// One step of our movie player: the next frame of a written movie drawn into the player's picture. The movie is
// a key-frame animation of 100 frames with 200 squares sliding across a 1280 x 720 stage, written by our movie
// writer once before the runs.
// Aim: a step under 16 ms.
#include "bench/BenchSupport.h"

#include "animation/MotionExporter.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/SWFPlayer.h"
#include "platform/geom/O2DPolyCurve.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds a key-frame document, exports it through a temporary SWF file and plays the resulting
// bytes frame by frame. Building and exporting happen ahead of the timed loop, so the loop times
// the drawing and not the writing. Player and picture live across the whole loop, and the frame
// number goes round the movie.
constexpr int kFrames = 100;
constexpr int kObjects = 200;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kUnits = 750;

QByteArray WrittenMovie()
{
    CVantilDoc doc;
    doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    const int frames = BenchShortRun() ? 3 : kFrames;
    for (int i = 0; i < frames; ++i) {
        CPtr<CSpread> spread = MakePtr<CSpread>();
        // Each spread goes in at the end, so that spread i serves as frame i; GetSpread(frame)
        // below relies on this.
        doc.InsertSpread(doc.GetSpreadCount(), spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        spread->SetDuration(100);
    }
    const int last = frames - 1;
    for (int n = 0; n < int(BenchSize(kObjects)); ++n) {
        const int side = 40 * kUnits;
        // The remainder keeps a square on the stage: the largest top is 679, which puts the bottom
        // edge at 719 of 720.
        const int y = (n * 3 % (kHeight - 40)) * kUnits;
        const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>(doc.NextAnimationID());
        for (int frame = 0; frame <= last; ++frame) {
            // Only the last frame has the square at the right edge, at 1240 pixels. The frames
            // between keep x at 0 and are marked as ghosts below; their places along the slide are
            // not worked out here.
            const int x = (frame == last ? kWidth - 40 : 0) * kUnits;
            O2DPolyCurve curves;
            curves.AddRect(CRect(x, y, x + side, y + side));
            const CPtr<CPolyCurveDo> square = MakePtr<CPolyCurveDo>(curves);
            const OrvexGDI::CFillSolid fill(RGB(40 + n % 200, 90, 160), QString());
            square->SetBrushFill(&fill, false, false);
            doc.GetSpread(frame)->GetLayer(0)->AddObject(CPtr<CBaseDo>(square.get()));
            square->SetID(doc.NextID());
            square->SetAnimationID(run->GetAnimationID());
            run->AddKeyObject(square.get(), true);
            square->SetGhost(frame != 0 && frame != last);
        }
    }
    // The directory is deleted with this object, so the movie is returned as bytes and not as a
    // path.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("movie.swf"));
    MotionExporter exporter(doc);
    exporter.CollectFrames();
    if (exporter.RunFlashExport(path, 6, CRect(0, 0, kWidth * kUnits, kHeight * kUnits)) != MotionExporter::Result::Written)
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_PlayerStep(benchmark::State& state)
{
    // A function's static is made on the first call, after main has created the application
    // object, and is kept for later calls.
    static const QByteArray movie = WrittenMovie();
    CSWFPlayer player;
    if (player.Open(movie) != CSWFReader::Error::None) {
        state.SkipWithError("the movie does not open");
        return;
    }
    QImage picture;
    int frame = 0;
    for (auto _ : state) {
        player.RenderFrame(frame, picture);
        // The count comes from the player because a short run writes fewer frames. With 100
        // frames, 99 is followed by 0.
        frame = (frame + 1) % player.GetFrameCount();
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["frames"] = player.GetFrameCount();
}
BENCHMARK(BM_PlayerStep)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(200));

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    return RunBenchmarksAndReportPeak(argc, argv);
}
