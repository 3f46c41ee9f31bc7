// Runs under ThreadSanitizer with the other tests of shared objects (scripts/test-tsan).
// The spread export and preview workers: what they write and deliver, and that they draw only while no edit
// step is changing the document.
#include "exchange/ExchangeTestDocument.h"
#include "exchange/SpreadExportThread.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/LtBitmap.h"
#include "support/VerifyRecorder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <thread>

using namespace exchange_test;

namespace {

ExportOptions spreadJobSettings()
{
    ExportOptions settings;
    settings.formatGuid = OrvexGDI::ContainerFormat::Png;   // the job writes JPEG all the same
    // The test below expects 72 by 36 pixels at this resolution, which is a spread of 2 by 1
    // inches.
    settings.dpi = 36.0;
    return settings;
}

struct SpreadPreviewTestOwner : ISpreadPreviewThreadOwner {
    void OnSpreadPreviewReady() override { ++told; }
    // Atomic, so that the test can read the count whichever thread makes the call.
    std::atomic<int> told{0};
};

} // namespace

TEST(SpreadExportThread, AJobWritesItsSpreadAsJpegWhateverTheSettingsName)
{
    ExchangeDocument t(2);
    t.AddBox(CRect(0, 0, kInch, kInch), RGB(0, 0, 255), 1);
    const ExportOptions settings = spreadJobSettings();
    QTemporaryDir dir;
    struct Case {
        QString name;   // empty: the job makes one
    };
    // The first name ends in png to show that neither the suffix nor the settings choose the
    // format. The null string is empty, so SetFileName is skipped and the job has to find a name.
    const Case cases[] = {{dir.filePath(QStringLiteral("shared.png"))}, {QString()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        CSpreadExportThread job(&t.doc, 1, settings);
        if (!c.name.isEmpty())
            job.SetFileName(c.name);
        // The slot is connected before Start so that a quick job cannot finish unheard. The count
        // is read only after the wait, and must be exactly one by then.
        int fired = 0;
        job.Finished().connect([&fired](CSpreadExportThread*) { ++fired; });
        ASSERT_TRUE(job.Start());
        ASSERT_TRUE(job.WaitUntilFinished(-1));
        EXPECT_TRUE(job.IsFinished());
        EXPECT_TRUE(job.Succeeded());
        EXPECT_EQ(fired, 1);
        const QString written = job.GetFileName();
        // A name the job makes cannot be known beforehand, so in that case the suffix jpg is what
        // gets checked. A given name must come back unchanged, png suffix included.
        const QString expectedName = c.name.isEmpty() ? written : c.name;
        EXPECT_EQ(written, expectedName);
        EXPECT_EQ(QFileInfo(written).suffix(), c.name.isEmpty() ? QStringLiteral("jpg") : QStringLiteral("png"));
        // QImageReader looks at the contents when the suffix does not fit, so it reports jpeg even
        // for the file named png.
        QImageReader reader(written);
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        EXPECT_EQ(reader.size(), QSize(72, 36));
        // The temporary folder removes the file it was asked to hold; the one the job named has to
        // be deleted by hand.
        if (c.name.isEmpty())
            QFile::remove(written);
    }
}

TEST(SpreadExportThread, AJobWaitsForTheEditStepAndANameSetWhileItRunsIsAFailedCheck)
{
    ExchangeDocument t;
    t.AddBox(CRect(0, 0, kInch, kInch), RGB(0, 0, 255));
    const ExportOptions settings = spreadJobSettings();
    QTemporaryDir dir;
    CSpreadExportThread job(&t.doc, 0, settings);
    job.SetFileName(dir.filePath(QStringLiteral("one.jpg")));
    {
        // An edit step holds the document's render lock from its first change until it closes.
        const std::lock_guard editing(t.doc.GetRenderDataLock());
        ASSERT_TRUE(job.Start());
        // The pause gives the worker time to reach the lock. A slow start cannot fail the test,
        // because a job that has not begun is not finished either.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(job.IsFinished());
        const VerifyRecorder checks;
        // The failed check is counted, yet the name still takes effect: the file found at the end
        // is two.jpg. The job thus reads its name after it has got past the lock.
        job.SetFileName(dir.filePath(QStringLiteral("two.jpg")));
        EXPECT_EQ(checks.Count(), 1);
    }
    // The wait stands outside the block because the job can draw only once the lock is released;
    // inside, it would never end.
    ASSERT_TRUE(job.WaitUntilFinished(-1));
    EXPECT_TRUE(job.Succeeded());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("two.jpg"))));
}

TEST(SpreadExportThread, AnAbortedJobWaitingForTheDocumentWritesNothing)
{
    ExchangeDocument t;
    const ExportOptions settings = spreadJobSettings();
    QTemporaryDir dir;
    CSpreadExportThread job(&t.doc, 0, settings);
    job.SetFileName(dir.filePath(QStringLiteral("never.jpg")));
    {
        const std::lock_guard editing(t.doc.GetRenderDataLock());
        ASSERT_TRUE(job.Start());
        job.Abort();
        // Here the wait is inside the block on purpose. The lock is still held, so the job can end
        // only if the abort reaches it while it waits for the document.
        ASSERT_TRUE(job.WaitUntilFinished(-1));
    }
    // An aborted job counts as finished but not as succeeded, so a caller has to ask for both.
    EXPECT_TRUE(job.IsFinished());
    EXPECT_FALSE(job.Succeeded());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("never.jpg"))));
}

TEST(SpreadExportThread, APreviewDeliversTheSpreadAtTheCellsShape)
{
    ExchangeDocument t;
    t.AddBox(CRect(0, 0, kInch, kInch), RGB(0, 0, 255));
    // A spread twice as wide as high is fitted into a square cell: the width fills all 100 pixels
    // and the height becomes 50.
    const ExportOptions options = CSpreadPreviewThread::CellOptions(CSize(100, 100), CSize(2 * kInch, kInch));
    EXPECT_EQ(options.GetSize(), CSize(100, 50));
    EXPECT_EQ(options.formatGuid, OrvexGDI::ContainerFormat::Png);
    EXPECT_FALSE(options.transparent);
    // Declared before the preview, so it is destroyed after it and the pointer the preview holds
    // stays good.
    SpreadPreviewTestOwner owner;
    CSpreadPreviewThread preview(&owner, &t.doc, 0, options);
    ASSERT_TRUE(preview.Start());
    ASSERT_TRUE(preview.WaitUntilFinished(-1));
    EXPECT_EQ(owner.told.load(), 1);
    const CPtr<CLtBitmap> bitmap = preview.GetBitmap();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetSize(), CSize(100, 50));
    EXPECT_EQ(bitmap->GetBitsPerPixel(), 24);
    // The scale is 50 pixels to the inch, so (25, 25) is the middle of the one inch box. The limit
    // of 200 leaves room for small colour differences.
    EXPECT_GT(bitmap->ToImage().pixelColor(25, 25).blue(), 200);
}
