// A movie clip's frame grab: the picture of a 640 x 480 movie at a time, decoded off the interface thread (the
// goal: under 50 ms a grab). Two figures: the decoder itself (open, seek to the key frame before the time,
// decode up to it, convert to a 32-bit picture) on the bench's thread, and a clip's whole round trip through its
// worker pool until the picture is stored.
#include "BenchSupport.h"

#include "animation/MovieClipDo.h"
#include "document/DocumentExternalFile.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/video/MovieDecoder.h"
#include "support/TestMovie.h"

#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

// A ten-second 640 x 480 movie at 24 frames a second, key frames a second apart, made once.
const QString& BenchMovie()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("bench.avi"));
        TestMovie::Spec spec;
        spec.width = 640;
        spec.height = 480;
        spec.fps = 24;
        spec.seconds = BenchShortRun() ? 1 : 10;
        spec.sound = false;
        if (!TestMovie::Write(file, spec))
            return QString();
        return file;
    }();
    return path;
}

// Times spread over the movie, each in the middle of a second so that the decoder runs up from a key frame.
int GrabTime(int64_t i) { return static_cast<int>((i * 1700 + 500) % (BenchShortRun() ? 1000 : 10000)); }

void BM_DecoderGrab640x480(benchmark::State& state)
{
    const QString& movie = BenchMovie();
    if (movie.isEmpty()) {
        state.SkipWithError("the movie could not be written");
        return;
    }
    int64_t i = 0;
    for (auto _ : state) {
        OCMovieDecoder decoder;
        if (!decoder.Open(movie)) {
            state.SkipWithError("the movie could not be read");
            return;
        }
        const QImage picture = decoder.GrabFrame(GrabTime(i++));
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_DecoderGrab640x480)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));

void BM_ClipGrabOnWorker640x480(benchmark::State& state)
{
    const QString& movie = BenchMovie();
    if (movie.isEmpty()) {
        state.SkipWithError("the movie could not be written");
        return;
    }
    const CPtr<CMovieClipDo> clip = MakePtr<CMovieClipDo>();
    CDocumentExternalFile file(nullptr, OCFileName(movie), false);
    clip->SetMovieClipFile(file, 10000);
    clip->WaitForPicture();
    for (auto _ : state) {
        // The clip asks its worker for the picture and returns at once; the wait is the bench's, not a drawer's.
        // Without a document the clip stands at the movie's start.
        clip->RefreshThumbnail();
        clip->WaitForPicture();
        benchmark::DoNotOptimize(clip->GetPicture().get());
    }
}
BENCHMARK(BM_ClipGrabOnWorker640x480)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    return RunBenchmarksAndReportPeak(argc, argv);
}
