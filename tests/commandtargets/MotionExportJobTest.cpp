// The movie export behind its progress window: written, cancelled and failed come back apart, and only a
// written export leaves a file.
#include "animation/MotionExporter.h"
#include "commandtargets/MotionExportJob.h"
#include "dialogs/MotionExportProgressDlg.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/SWFReader.h"
#include "platform/geom/O2DPolyCurve.h"

#include <QDialog>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two key frames of a square.
struct JobMovie {
    CVantilDoc doc;
    // Frame f holds one square shifted right by f * 20000, so frame 0 covers x from 0 to 15000 and
    // frame 1 from 20000 to 35000. The squares never overlap, and no two frames look alike.
    explicit JobMovie(int frames = 2)
    {
        doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
        for (int f = 0; f < frames; ++f) {
            CPtr<CSpread> spread = MakePtr<CSpread>();
            doc.InsertSpread(f, spread);
            spread->SetDocument(&doc);
            // The layers are attached first because the lines below address layer 0, both as the
            // current layer and as the square's home.
            spread->AttachLayers();
            spread->SetCurrentLayer(0, false);
            spread->SetDuration(500);
            O2DPolyCurve curves;
            curves.AddRect(CRect(f * 20000, 0, f * 20000 + 15000, 15000));
            const CPtr<CBaseDo> square = MakePtr<CPolyCurveDo>(curves);
            spread->GetLayer(0)->AddObject(square);
            // The square is told its layer by raw pointer, and its ID comes from the document's
            // own counter, so the squares of different frames do not share one.
            square->SetOwners(spread->GetLayer(0).get(), nullptr);
            square->SetID(doc.NextID());
        }
    }
};

// Each call builds its own exporter and job, so a cancelled or failed run leaves no state behind
// for the next one. The exporter is declared first and therefore outlives the job that uses it.
MotionExporter::Result RunJob(CVantilDoc& doc, const QString& path, bool cancelFirst)
{
    MotionExporter exporter(doc);
    exporter.CollectFrames();
    // The area is 75000 by 37500, which holds the squares of both frames: the second ends at x
    // 35000 and y 15000.
    CMotionExportJob job(nullptr, exporter, path, 6, CRect(0, 0, 100 * 750, 50 * 750));
    // The cancel comes before Run, so Run has to honour a request that was made before it started.
    if (cancelFirst)
        job.Cancel();
    return job.Run();
}

} // namespace

TEST(MotionExportJob, WrittenCancelledAndFailedAreToldApart)
{
    JobMovie movie;
    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("written.swf"));
    // This is an assertion because the read below needs the file. Parsing it back checks the
    // content as well as the reported result.
    ASSERT_EQ(RunJob(movie.doc, written, false), MotionExporter::Result::Written);
    SWFMovie read;
    EXPECT_EQ(CSWFReader::ReadFile(written, read), CSWFReader::Error::None);

    const QString cancelled = dir.filePath(QStringLiteral("cancelled.swf"));
    EXPECT_EQ(RunJob(movie.doc, cancelled, true), MotionExporter::Result::Cancelled);
    EXPECT_FALSE(QFile::exists(cancelled));

    // None of these folders exist in the fresh temporary directory, so the file cannot be created
    // there.
    const QString failed = dir.filePath(QStringLiteral("no/such/folder/failed.swf"));
    EXPECT_EQ(RunJob(movie.doc, failed, false), MotionExporter::Result::Failed);
    EXPECT_FALSE(QFile::exists(failed));
}

namespace {

// What the export window's bars showed last, read as they change.
struct BarsSeen {
    // The -1 values mean that a bar never reported a change. No expected value is -1, so a silent
    // bar fails the test.
    int framesMaximum = -1;
    int framesValue = -1;
    int generatingMaximum = -1;
    int placingMaximum = -1;
    int placingValue = -1;
    bool windowShown = false;
};

// Call this before Run: the zero timer fires only once an event loop turns. Job and seen are
// captured by reference and must live until Run returns. A failed assertion in the callback leaves
// only the callback, and the untouched -1 values then fail the caller's checks.
void Watch(CMotionExportJob& job, BarsSeen& seen)
{
    // Runs inside the window's modal loop, before the export starts.
    QTimer::singleShot(0, [&job, &seen] {
        CMotionExportProgressDlg& dialog = job.GetProgressDlg();
        ASSERT_NE(dialog.GetWindow(), nullptr);
        seen.windowShown = dialog.GetWindow()->isVisible();
        const auto follow = [](QProgressBar* bar, int* maximum, int* value) {
            // The slot copies the pointers, since the parameters of follow are gone when the
            // signal arrives. The bar is also the context object, so the connection ends with it.
            QObject::connect(bar, &QProgressBar::valueChanged, bar, [bar, maximum, value](int now) {
                *maximum = bar->maximum();
                if (value)
                    *value = now;
            });
        };
        follow(dialog.GetFramesBar(), &seen.framesMaximum, &seen.framesValue);
        follow(dialog.GetGeneratingBar(), &seen.generatingMaximum, nullptr);
        follow(dialog.GetPlacingBar(), &seen.placingMaximum, &seen.placingValue);
    });
}

} // namespace

// The window's bars: the frames of the movie (a single frame gives the range 0 to 1), and the objects of the
// frame being sent, all of them placed by the frame's end.
TEST(MotionExportJob, TheWindowsBarsFollowTheFramesAndTheirObjects)
{
    // One frame should end at maximum 1 and value 0, three frames at maximum 3 and value 2,
    // because the frames bar counts from zero.
    for (const int frames : {1, 3}) {
        SCOPED_TRACE(frames);
        JobMovie movie(frames);
        QTemporaryDir dir;
        MotionExporter exporter(movie.doc);
        exporter.CollectFrames();
        CMotionExportJob job(nullptr, exporter, dir.filePath(QStringLiteral("bars.swf")), 6,
                             CRect(0, 0, 100 * 750, 50 * 750));
        BarsSeen seen;
        Watch(job, seen);
        ASSERT_EQ(job.Run(), MotionExporter::Result::Written);
        EXPECT_TRUE(seen.windowShown);
        EXPECT_EQ(seen.framesMaximum, frames);
        EXPECT_EQ(seen.framesValue, frames - 1) << "the last frame sent";
        EXPECT_EQ(seen.generatingMaximum, 1) << "one square a frame";
        EXPECT_EQ(seen.placingMaximum, 1);
        EXPECT_EQ(seen.placingValue, 1);
    }
}

// Cancel stops the export before anything is written and cannot be pressed again.
TEST(MotionExportJob, CancelInTheWindowStopsTheExportAndIsThenDisabled)
{
    JobMovie movie;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stopped.swf"));
    MotionExporter exporter(movie.doc);
    exporter.CollectFrames();
    CMotionExportJob job(nullptr, exporter, path, 6, CRect(0, 0, 100 * 750, 50 * 750));
    // Starts as false, so the test also fails if the callback returns early without a button.
    bool disabled = false;
    QTimer::singleShot(0, [&job, &disabled] {
        QPushButton* cancel = job.GetProgressDlg().GetCancelButton();
        ASSERT_NE(cancel, nullptr);
        // The click runs its handlers before it returns, so the button's state can be read on the
        // next line while Run is still active.
        cancel->click();
        disabled = !cancel->isEnabled();
    });
    EXPECT_EQ(job.Run(), MotionExporter::Result::Cancelled);
    EXPECT_TRUE(disabled);
    EXPECT_FALSE(QFile::exists(path));
}
