// Writing pictures of a document: the names of a numbered series, what is asked when some exist, one picture per
// spread or per page, and names from objects that may not lead out of the export folder.
#include "ExchangeTestDocument.h"
#include "exchange/PictureExport.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/ContainerFormat.h"
#include "support/FullDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

using namespace exchange_test;

namespace {

// The tests use area 0 for one spread, 3 for every spread and 4 for every page. At 36 dpi the
// pictures stay small and their sizes easy to work out: a page of 2 by 1 inches becomes 72 by 36
// pixels.
ExportOptions pictureExportSettings(int area, const QUuid& format = OrvexGDI::ContainerFormat::Png)
{
    ExportOptions settings;
    settings.formatGuid = format;
    settings.dpi = 36.0;
    settings.area = area;
    return settings;
}

// Sorting by name makes the result comparable with a literal list, whatever order the file system
// returns.
QStringList filesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
}

// The text "old" is no picture, so QImage can't load it; tests use that to tell a kept file from a
// replaced one. A failed ASSERT here leaves only this helper, and the calling test goes on.
void touchFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
}

} // namespace

TEST(PictureExport, SeriesNamesNumberTheNamePartOnly)
{
    struct Case {
        const char* path;
        int counter, again;   // again -1: the first name
        const char* expected;
    };
    // The counter is padded to two digits but may grow, so 1 gives 01 and 123 stays 123. It goes
    // before the last dot, which turns my.card.jpg into my.card02.jpg, or at the end if there is
    // no extension. The second number follows an underscore and is not padded.
    const Case cases[] = {
        {"/out/card.png", 0, -1, "/out/card00.png"},
        {"/out/card.png", 12, -1, "/out/card12.png"},
        {"/out/card.png", 123, -1, "/out/card123.png"},
        {"/out/card.png", 1, 0, "/out/card01_0.png"},
        {"/out/card.png", 1, 3, "/out/card01_3.png"},
        {"/out/my.card.jpg", 2, -1, "/out/my.card02.jpg"},
        {"/out/card", 4, -1, "/out/card04"},
        {"card.png", 5, -1, "card05.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromLatin1(c.path);
        const QString got = c.again < 0 ? PictureExportNames::Numbered(path, c.counter)
                                        : PictureExportNames::NumberedAgain(path, c.counter, c.again);
        EXPECT_EQ(got, QString::fromLatin1(c.expected));
    }
}

TEST(PictureExport, ObjectNamesBecomeFileNamesThatStayInTheFolder)
{
    struct Case {
        const char* name;
        const char* expected;
    };
    // Separators, colons and control characters are dropped, not replaced, and spaces at the ends
    // are trimmed. Leading dots go, and a run of dots inside shrinks to one, so "x..y" becomes
    // "x.y". A name made of dots alone comes out empty, which a caller has to expect. Accented
    // letters are kept.
    const Case cases[] = {
        {"Banner", "Banner"},
        {"../../etc/passwd", "etcpasswd"},
        {"..", ""},
        {"a/b\\c:d", "abcd"},
        {".hidden", "hidden"},
        {"x..y", "x.y"},
        {"  spaced  ", "spaced"},
        {"tab\tnew\nline", "tabnewline"},
        {"...", ""},
        {"Été", "Été"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PictureExportNames::SafeFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected));
    }
}

TEST(PictureExport, AllSpreadsWriteANumberedSeriesAndExistingNamesAreAsked)
{
    struct Case {
        const char* what;
        bool existing;
        int answer;
        QStringList expected;
        bool replaced;   // card01.png holds a picture afterwards
    };
    // Only the name that is taken is affected by the answer: with No, the second picture becomes
    // card01_0.png while card00.png and card02.png keep their plain names. The file in the way is
    // the second of the series, so the question can't be settled by looking at the first name
    // only.
    const Case cases[] = {
        {"nothing there", false, 0, {"card00.png", "card01.png", "card02.png"}, true},
        {"No numbers again", true, IDNO, {"card00.png", "card01.png", "card01_0.png", "card02.png"}, false},
        {"Yes replaces", true, IDYES, {"card00.png", "card01.png", "card02.png"}, true},
        {"Cancel writes nothing", true, IDCANCEL, {"card01.png"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExchangeDocument t(3);
        for (int s = 0; s < 3; ++s)
            t.AddBox(CRect(0, 0, kInch, kInch), RGB(0, 0, 255), s);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("card.png"));
        if (c.existing)
            touchFile(dir.filePath(QStringLiteral("card01.png")));
        // The answer has to be in place before ExportPages runs. When no file exists the list is
        // empty, as no question is expected, and the count of questions below confirms it.
        const OCScopedResponder responder(c.existing ? std::initializer_list<int>{c.answer} : std::initializer_list<int>{});
        CPictureExport exporter(t.doc, 0, pictureExportSettings(3));
        EXPECT_TRUE(exporter.WritesSeveralFiles());
        const CPictureExport::Result result = exporter.ExportPages(path);
        EXPECT_EQ(result, c.answer == IDCANCEL ? CPictureExport::Result::Cancelled : CPictureExport::Result::Written);
        EXPECT_EQ(responder->Asked().size(), c.existing ? 1u : 0u);
        // After Cancel the folder holds just the old card01.png. card00.png was free to write, so
        // its absence shows that the question comes before the first picture is written.
        EXPECT_EQ(filesIn(dir), c.expected);
        // A null image means that the file still holds the text "old" and not a picture.
        EXPECT_EQ(!QImage(dir.filePath(QStringLiteral("card01.png"))).isNull(), c.replaced);
    }
}

TEST(PictureExport, PagesSideBySideAreCutApartAndOneSpreadKeepsTheChosenName)
{
    // Two spreads of two pages each give four pictures. The first spread is 4 inches wide, with
    // the blue box filling its left page and the red one its right.
    ExchangeDocument t(2, 2);
    t.AddBox(CRect(0, 0, 2 * kInch, kInch), RGB(0, 0, 255), 0);
    t.AddBox(CRect(2 * kInch, 0, 4 * kInch, kInch), RGB(255, 0, 0), 0);
    t.AddBox(CRect(0, 0, kInch, kInch), RGB(0, 0, 255), 1);
    QTemporaryDir dir;
    CPictureExport pages(t.doc, 0, pictureExportSettings(4));
    ASSERT_EQ(pages.ExportPages(dir.filePath(QStringLiteral("page.png"))), CPictureExport::Result::Written);
    // The numbering runs on across spreads: the second spread's pages are 02 and 03, not 00 and 01
    // again.
    EXPECT_EQ(filesIn(dir), (QStringList{"page00.png", "page01.png", "page02.png", "page03.png"}));
    // Each page is 2 by 1 inches at 36 dpi; the first two are the blue and the red page of the first spread.
    const QImage first(dir.filePath(QStringLiteral("page00.png")));
    const QImage second(dir.filePath(QStringLiteral("page01.png")));
    ASSERT_EQ(first.size(), QSize(72, 36));
    ASSERT_EQ(second.size(), QSize(72, 36));
    // The point tested is the middle of each picture. Had both pictures been cut from the same
    // half of the spread, one of the two colours would be wrong.
    EXPECT_GT(first.pixelColor(36, 18).blue(), 200);
    EXPECT_GT(second.pixelColor(36, 18).red(), 200);

    QTemporaryDir single;
    ExchangeDocument one;
    one.AddBox(CRect(0, 0, kInch, kInch), RGB(0, 0, 255));
    const QString chosen = single.filePath(QStringLiteral("only.jpg"));
    touchFile(chosen);
    // A single spread is written under exactly the name given, without a number, even though that
    // file exists. The size read back below shows that the old text has been replaced by a
    // picture.
    CPictureExport spread(one.doc, 0, pictureExportSettings(0, OrvexGDI::ContainerFormat::Jpeg));
    EXPECT_FALSE(spread.WritesSeveralFiles());
    ASSERT_EQ(spread.ExportPages(chosen), CPictureExport::Result::Written);
    EXPECT_EQ(filesIn(single), QStringList{"only.jpg"});
    EXPECT_EQ(QImage(chosen).size(), QSize(72, 36));
}

TEST(PictureExport, APictureTooLargeToMakeFailsTheExportWithoutWriting)
{
    ExchangeDocument t;
    t.AddBox(CRect(0, 0, kInch, kInch), RGB(0, 0, 255));
    ExportOptions settings = pictureExportSettings(0);
    settings.dpi = 20000.0;   // 40000 x 20000 pixels
    QTemporaryDir dir;
    // TooLarge is a result of its own, distinct from WriteFailed, and the folder must hold no
    // partly written file afterwards.
    EXPECT_EQ(CPictureExport(t.doc, 0, settings).ExportPages(dir.filePath(QStringLiteral("big.png"))), CPictureExport::Result::TooLarge);
    EXPECT_TRUE(filesIn(dir).isEmpty());
}

// A full disk stops the export with the system's reason, apart from a picture that could not be made; the file
// written earlier under the name stays as it was, and no temporary is left beside it.
TEST(PictureExport, AFullDiskFailsTheWriteWithItsReasonAndKeepsTheEarlierFile)
{
    ExchangeDocument t(2);
    t.AddBox(CRect(0, 0, kInch, kInch), RGB(0, 0, 255), 0);
    t.AddBox(CRect(0, 0, kInch, kInch), RGB(0, 0, 255), 1);
    for (const int area : {0, 3}) {
        SCOPED_TRACE(area);
        QTemporaryDir dir;
        // The earlier file must have the name the export writes first: card.png itself for one
        // spread, card00.png for the series.
        const QString path = dir.filePath(area == 0 ? QStringLiteral("card.png") : QStringLiteral("card00.png"));
        touchFile(path);
        // Yes lets the series go on to replace card00.png, so the export fails on the write and
        // not because of the answer.
        const OCScopedResponder responder({IDYES});
        CPictureExport exporter(t.doc, 0, pictureExportSettings(area));
        {
            // The object lives only for the export; the folder and the kept file are examined
            // after it is gone.
            const FullDisk full;
            EXPECT_EQ(exporter.ExportPages(dir.filePath(QStringLiteral("card.png"))), CPictureExport::Result::WriteFailed);
        }
        EXPECT_EQ(exporter.GetWriteError(), HRESULT_FROM_WIN32(ERROR_DISK_FULL));
        // The failure came with the first picture, so the list of written files is empty for the
        // series as well.
        EXPECT_TRUE(exporter.GetWrittenFiles().isEmpty());
        // One name in the list also shows that the series stopped at the failure and did not go on
        // to card01.png.
        EXPECT_EQ(filesIn(dir), QStringList{QFileInfo(path).fileName()});
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("old"));
    }
}
