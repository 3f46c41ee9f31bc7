/*
 * Builds small project archives with chosen parts left out and checks what ReadProjectSummary
 * takes from each one. The fixture writes preview pictures straight into the archive and the
 * property forks through a session, which is saved into the archive before that is closed. The
 * preview formats have different widths, so the width of a thumbnail shows which picture it came
 * from. The page model and print settings decide whether reading succeeds, while a thumbnail is
 * optional. A last test covers how DocumentSummary holds the objects it is given.
 */
#include "document/DocumentSummary.h"
#include "document/ProjectSummary.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCXmlForks.h"
#include "platform/gdi/Bitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The picture is plain red and 4 pixels high, so the tests can check both its colour and, by its
// width, its source.
QByteArray EncodedPicture(const char* format, int width)
{
    QImage image(width, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The defaults describe a complete project without a preview, so a test names only what it adds or
// leaves out: {} must still read successfully.
struct ProjectParts {
    bool png = false;
    bool jpg = false;
    bool summary = true;
    bool docModel = true;
    bool printInfo = true;
};

// A project archive holding the parts asked for, written as a save writes them.
class ProjectSummaryTest : public ::testing::Test {
protected:
    QString MakeProject(const ProjectParts& parts)
    {
        // The counter gives each project a new name, so a test that makes several never writes
        // over an earlier one.
        const QString path = dir.filePath(QStringLiteral("p%1.mivo").arg(++count));
        OCCompressionArchive archive;
        // EXPECT is used because the ASSERT macros return without a value, which does not compile
        // in a function returning QString.
        EXPECT_TRUE(archive.CreateArchive(path, true, true));
        if (parts.png)
            archive.AddFile(QStringLiteral("preview.png"), EncodedPicture("PNG", 8), true);
        if (parts.jpg)
            archive.AddFile(QStringLiteral("preview.jpg"), EncodedPicture("JPEG", 16), true);
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        if (parts.summary) {
            OCFFSummaryInfo info;
            info.SetTitle(QStringLiteral("Birthday card"));
            info.SetPageCount(4);
            info.GetProperties(session->GetFork("summary", true)->PutChild("summary"));
        }
        // The document fork is written even without a page model, so that case tests a missing
        // DocModel inside an existing fork. Without print settings, the whole printinfo fork is
        // left out.
        IClassProperty* document = session->GetFork("document", true)->PutChild("document");
        document->PutValue("MaxID", CVariant(qint32(3)));
        if (parts.docModel) {
            CVnDocModel model(CVnDocModel::TypeNormal);
            model.SetPageCount(4);
            model.SetDocumentType(7);
            model.GetProperties(document->PutChild("DocModel"));
        }
        if (parts.printInfo) {
            CVnDocPrintInfo printInfo;
            IClassProperty* fork = session->GetFork("printinfo", true)->PutChild("printinfo");
            printInfo.GetProperties(fork->PutChild("PrintInfo"));
        }
        // Until this call the properties exist only in the session, so it has to come before the
        // archive is closed.
        EXPECT_GE(XMLSaveAllUsedForksToArchive(session.get(), &archive, true, false), 0);
        EXPECT_TRUE(archive.CloseArchive(false));
        return path;
    }

    QTemporaryDir dir;
    int count = 0;
};

TEST_F(ProjectSummaryTest, AWholeProjectGivesEverything)
{
    DocumentSummary summary;
    ASSERT_TRUE(ReadProjectSummary(MakeProject({.png = true}), summary));
    EXPECT_EQ(summary.GetTitle(), QStringLiteral("Birthday card"));
    EXPECT_EQ(summary.GetPageCount(), 4);
    ASSERT_TRUE(summary.GetThumbnail());
    EXPECT_EQ(summary.GetThumbnail()->GetSize().cx, 8);
    ASSERT_NE(summary.GetDocModel(), nullptr);
    EXPECT_EQ(summary.GetDocModel()->GetPageCount(), 4);
    EXPECT_EQ(summary.GetDocModel()->GetDocumentType(), 7);
    EXPECT_NE(summary.GetPrintInfo(), nullptr);
}

TEST_F(ProjectSummaryTest, TheThumbnailFallsBackToTheJpegAndIsOptional)
{
    DocumentSummary fromJpeg;
    EXPECT_TRUE(ReadProjectSummary(MakeProject({.jpg = true}), fromJpeg));
    ASSERT_TRUE(fromJpeg.GetThumbnail());
    EXPECT_EQ(fromJpeg.GetThumbnail()->GetSize().cx, 16);

    DocumentSummary both;
    EXPECT_TRUE(ReadProjectSummary(MakeProject({.png = true, .jpg = true}), both));
    ASSERT_TRUE(both.GetThumbnail());
    // With both pictures present the width is 8, that of the PNG, so the JPEG at 16 is only the
    // fallback.
    EXPECT_EQ(both.GetThumbnail()->GetSize().cx, 8);

    DocumentSummary none;
    EXPECT_TRUE(ReadProjectSummary(MakeProject({}), none));
    EXPECT_FALSE(none.GetThumbnail());
}

TEST_F(ProjectSummaryTest, TheScreenThumbnailIsDecodedStraightIntoAnImage)
{
    const struct {
        const char* what;
        ProjectParts parts;
        int width;
    } kCases[] = {{"png", {.png = true}, 8}, {"jpeg only", {.jpg = true}, 16}, {"both", {.png = true, .jpg = true}, 8},
                  {"none", {}, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        DocumentSummary summary;
        // The image starts as 3 by 3 so that the case without a preview, which expects width 0,
        // proves that the reader clears what the caller passed in.
        QImage thumbnail(3, 3, QImage::Format_RGB32);
        ASSERT_TRUE(ReadProjectSummary(MakeProject(c.parts), summary, thumbnail));
        EXPECT_FALSE(summary.GetThumbnail()) << "no second copy in the summary";
        EXPECT_EQ(thumbnail.width(), c.width);
        EXPECT_EQ(summary.GetDocModel()->GetPageCount(), 4);
        if (c.width == 0)
            continue;
        // Both source formats must arrive in this one format, whatever the decoder produced.
        EXPECT_EQ(thumbnail.format(), QImage::Format_ARGB32_Premultiplied);
        const QRgb pixel = thumbnail.pixel(1, 1);
        // Limits are used instead of exact values because JPEG is lossy and may shift pure red
        // slightly.
        EXPECT_GT(qRed(pixel), 240);
        EXPECT_LT(qGreen(pixel), 20);
    }
}

TEST_F(ProjectSummaryTest, MissingPageModelOrPrintSettingsFailButKeepWhatWasRead)
{
    DocumentSummary noModel;
    // False does not mean an empty summary: the title and thumbnail stay usable, and the missing
    // part is a null pointer the caller has to check for.
    EXPECT_FALSE(ReadProjectSummary(MakeProject({.png = true, .docModel = false}), noModel));
    EXPECT_EQ(noModel.GetTitle(), QStringLiteral("Birthday card"));
    EXPECT_TRUE(noModel.GetThumbnail());
    EXPECT_EQ(noModel.GetDocModel(), nullptr);

    DocumentSummary noPrint;
    EXPECT_FALSE(ReadProjectSummary(MakeProject({.printInfo = false}), noPrint));
    EXPECT_NE(noPrint.GetDocModel(), nullptr);
    EXPECT_EQ(noPrint.GetPrintInfo(), nullptr);
}

TEST_F(ProjectSummaryTest, FilesThatAreNoProjectArchiveGiveFalse)
{
    const QString text = dir.filePath(QStringLiteral("note.mivo"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an archive");
    // Closing flushes the buffered bytes, so the reader opens a file that already has its content.
    file.close();
    const QString damaged = dir.filePath(QStringLiteral("damaged.mivo"));
    QFile bad(damaged);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The first four bytes are the signature of a ZIP entry and the rest is filler, so this file
    // passes a check of its first bytes and fails only when the archive is parsed.
    bad.write(QByteArray("PK\3\4") + QByteArray(40, '\xff'));
    bad.close();
    for (const QString& path : {text, damaged, dir.filePath(QStringLiteral("missing.mivo"))}) {
        SCOPED_TRACE(path.toStdString());
        DocumentSummary summary;
        EXPECT_FALSE(ReadProjectSummary(path, summary));
        EXPECT_EQ(summary.GetDocModel(), nullptr);
    }
}

TEST(DocumentSummaryTest, SettersKeepTheirOwnCopyOfTheLastValue)
{
    DocumentSummary summary;
    {
        CVnDocModel first;
        first.SetPageCount(2);
        summary.SetDocModel(&first);
        CVnDocModel second;
        second.SetPageCount(5);
        summary.SetDocModel(&second);
    }
    // Both models were destroyed at the end of the block, so a summary that had kept the pointer
    // would now refer to a dead object. The count of 5 shows that the second call replaced the
    // first copy.
    ASSERT_NE(summary.GetDocModel(), nullptr);
    EXPECT_EQ(summary.GetDocModel()->GetPageCount(), 5);
    // Passing null is allowed and drops the stored copy, which is how a summary goes back to
    // having no page model.
    summary.SetDocModel(nullptr);
    EXPECT_EQ(summary.GetDocModel(), nullptr);

    CVnDocPrintInfo printInfo;
    summary.SetPrintInfo(&printInfo);
    EXPECT_NE(summary.GetPrintInfo(), nullptr);
    EXPECT_NE(summary.GetPrintInfo(), &printInfo);
    summary.SetPrintInfo(nullptr);
    EXPECT_EQ(summary.GetPrintInfo(), nullptr);
}

} // namespace
