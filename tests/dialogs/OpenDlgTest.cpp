// The open dialog's picture of the file the user points at: a project's stored thumbnail, a PDF file's first
// page, a picture file's picture, and nothing for what has none.
#include "support/FileBytes.h"
#include "support/PdfFixtures.h"
#include "support/SkinArchive.h"

#include "dialogs/OpenDlg.h"
#include "platform/common/OCCompressionArchive.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Writes one file per row of the case table into a temporary directory, then asks for the preview
// by path; missing.pdf is deliberately never written.
TEST(OpenDlgTest, EachKindOfFileShowsItsOwnPicture)
{
    QTemporaryDir dir;
    const auto path = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };

    // One archive object builds both projects, so the first has to be closed before the second is
    // created. They differ in their entry: preview.png in one, notes.txt in the other.
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.CreateArchive(path("card.mivo"), true, true));
    archive.AddFile(QStringLiteral("preview.png"), SkinPng(30, 20, Qt::blue), true);
    ASSERT_TRUE(archive.CloseArchive(false));
    ASSERT_TRUE(archive.CreateArchive(path("bare.mivo"), true, true));
    archive.AddFile(QStringLiteral("notes.txt"), QByteArray("no thumbnail here"), true);
    ASSERT_TRUE(archive.CloseArchive(false));

    // One page of 400 by 200 serves three files: whole, encrypted, and cut to its first third.
    const QByteArray pdf = PdfFixtures::MakePdf({{QSizeF(400, 200), nullptr}});
    WriteAll(path("wide.pdf"), pdf);
    WriteAll(path("locked.pdf"), PdfFixtures::Encrypt(pdf, "user", "owner", true));
    WriteAll(path("broken.pdf"), pdf.left(pdf.size() / 3));
    WriteAll(path("photo.png"), SkinPng(12, 24, Qt::green));
    WriteAll(path("letter.txt"), "Dear friend");

    struct Case {
        const char* name;
        QSize size;   // empty: no picture
        QRgb centre;
    };
    const Case kCases[] = {
        {"card.mivo", QSize(30, 20), qRgb(0, 0, 255)},
        {"bare.mivo", QSize(), 0},
        {"wide.pdf", QSize(100, 50), qRgb(255, 255, 255)},
        {"locked.pdf", QSize(), 0},
        {"broken.pdf", QSize(), 0},
        {"photo.png", QSize(12, 24), qRgb(0, 255, 0)},
        {"letter.txt", QSize(), 0},
        {"missing.pdf", QSize(), 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QImage picture = COpenDlg::GetPreviewPicture(path(c.name));
        // A null image has no pixels to read, so these rows end here and their centre colour of 0
        // is never compared.
        if (c.size.isEmpty()) {
            EXPECT_TRUE(picture.isNull());
            continue;
        }
        ASSERT_FALSE(picture.isNull());
        // A PDF thumbnail keeps its page's shape within about 100 pixels.
        if (QString::fromLatin1(c.name).endsWith(QLatin1String(".pdf"))) {
            // For a PDF the table's 100 by 50 only says that a picture is expected: the shape is
            // checked as 400 / 200 = 2.0, with room for rounding to whole pixels.
            EXPECT_NEAR(double(picture.width()) / picture.height(), 2.0, 0.05);
            EXPECT_LE(std::max(picture.width(), picture.height()), 110);
        } else {
            EXPECT_EQ(picture.size(), c.size);
        }
        // The mask drops the alpha byte, which qRgb sets to 0xFF, so an image with another alpha
        // still matches on colour.
        EXPECT_EQ(picture.pixel(picture.width() / 2, picture.height() / 2) & 0xFFFFFF, c.centre & 0xFFFFFF);
    }
}
