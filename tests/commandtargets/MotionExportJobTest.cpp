// The movie export behind its progress window: written, cancelled and failed come back apart, and only a
// written export leaves a file.
#include "animation/MotionExporter.h"
#include "commandtargets/MotionExportJob.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/SWFReader.h"
#include "platform/geom/O2DPolyCurve.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two key frames of a square.
struct JobMovie {
    CVantilDoc doc;
    JobMovie()
    {
        doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
        for (int f = 0; f < 2; ++f) {
            CPtr<CSpread> spread = MakePtr<CSpread>();
            doc.InsertSpread(f, spread);
            spread->SetDocument(&doc);
            spread->AttachLayers();
            spread->SetCurrentLayer(0, false);
            spread->SetDuration(500);
            O2DPolyCurve curves;
            curves.AddRect(CRect(f * 20000, 0, f * 20000 + 15000, 15000));
            const CPtr<CBaseDo> square = MakePtr<CPolyCurveDo>(curves);
            spread->GetLayer(0)->AddObject(square);
            square->SetOwners(spread->GetLayer(0).get(), nullptr);
            square->SetID(doc.NextID());
        }
    }
};

MotionExporter::Result RunJob(CVantilDoc& doc, const QString& path, bool cancelFirst)
{
    MotionExporter exporter(doc);
    exporter.CollectFrames();
    CMotionExportJob job(nullptr, exporter, path, 6, CRect(0, 0, 100 * 750, 50 * 750));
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
    ASSERT_EQ(RunJob(movie.doc, written, false), MotionExporter::Result::Written);
    SWFMovie read;
    EXPECT_EQ(CSWFReader::ReadFile(written, read), CSWFReader::Error::None);

    const QString cancelled = dir.filePath(QStringLiteral("cancelled.swf"));
    EXPECT_EQ(RunJob(movie.doc, cancelled, true), MotionExporter::Result::Cancelled);
    EXPECT_FALSE(QFile::exists(cancelled));

    const QString failed = dir.filePath(QStringLiteral("no/such/folder/failed.swf"));
    EXPECT_EQ(RunJob(movie.doc, failed, false), MotionExporter::Result::Failed);
    EXPECT_FALSE(QFile::exists(failed));
}
