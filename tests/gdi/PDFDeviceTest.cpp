// The PDF device: pages from recorded drawings, the file moved into place only when complete, photos that keep
// their JPEG files, and notes.
#include "support/FileBytes.h"

#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/BlendMode.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PDFDevice.h"
#include "platform/gdi/PDFRenderTreeVisitor.h"
#include "platform/gdi/RenderTree.h"
#include "platform/geom/O2DLtGeneral.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cairo.h>

#include <gtest/gtest.h>

using namespace OrvexGDI;

namespace {

// 72000 units make an inch, so 1000 units are one PDF point and this sheet becomes a page of 144 x
// 72 points. The expected boxes in the tests below follow from that.
const CRect kPdfDeviceSheet(0, 0, 144000, 72000);   // 2 x 1 in

// The blue value changes the encoded bytes while leaving the size alone, which gives tests two
// distinct photos of 40 x 20. The gradients stay within a byte: red reaches 39 * 6 = 234 and green
// 19 * 12 = 228.
QByteArray PdfDeviceJpeg(int blue = 90)
{
    QImage image(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 12, blue));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// A drawing of the sheet at 144 units to the inch: a red square, and the picture when there is one.
CPtr<RenderTree> PdfDeviceTree(const CLtBitmap* picture = nullptr)
{
    CPtr<TreeRenderTarget> target = TreeRenderTarget::Create(CSize(288, 144), nullptr, 144.0);
    // Maps the sheet onto the 288 x 144 target, 500 units to a pixel, so the drawing calls take
    // sheet coordinates. The 36000 square is half an inch, or 72 pixels.
    target->SetViewTransform(O2DLtGeneral(CRect(0, 0, 288, 144), kPdfDeviceSheet));
    const CPtr<CGDIBrush> red = MakePtr<CGDIBrush>(RGB(255, 0, 0), BYTE(255));
    target->DrawRectangle(CRect(0, 0, 36000, 36000), red.get(), nullptr);
    // The box is 72000 x 36000, the same 2:1 shape as the 40 x 20 photo, and lies clear of the red
    // square.
    if (picture)
        target->DrawBitmap(picture, CRect(72000, 0, 144000, 36000), nullptr, nullptr, 1);
    return target->GetTree();
}

// Draws the same tree on each page through a visitor of its own. The device must already be open
// and stays open afterwards, so the caller decides whether to keep the file by how it closes it.
bool WritePages(CPDFDevice& device, int pages, const CLtBitmap* picture = nullptr)
{
    PDFRenderTreeVisitor visitor(&device);
    for (int i = 0; i < pages; ++i) {
        if (!visitor.BeginPage(kPdfDeviceSheet, kPdfDeviceSheet, kPdfDeviceSheet))
            return false;
        const CPtr<RenderTree> tree = PdfDeviceTree(picture);
        visitor.Render(tree.get());
        visitor.EndPage();
    }
    // Render and EndPage are not checked inside the loop, so a failure there reaches the caller
    // through this flag.
    return !visitor.IsAborting();
}

// The same sheet with the photo drawn as its JPEG file alone; erase lays a half-transparent Erase over part of
// the photo, which PDF cannot say and Cairo rasterises.
CPtr<RenderTree> PdfDeviceFileTree(const QByteArray& jpeg, const CSize& pixels, bool erase)
{
    CPtr<TreeRenderTarget> target = TreeRenderTarget::Create(CSize(288, 144), nullptr, 144.0);
    target->SetViewTransform(O2DLtGeneral(CRect(0, 0, 288, 144), kPdfDeviceSheet));
    // This must come before DrawPictureFile, because a target without it refuses a photo given as
    // its file. The square and the photo box match PdfDeviceTree, which lets a test compare the
    // two outputs byte for byte.
    target->SetCarriesPictureFiles(true);
    const CPtr<CGDIBrush> red = MakePtr<CGDIBrush>(RGB(255, 0, 0), BYTE(255));
    target->DrawRectangle(CRect(0, 0, 36000, 36000), red.get(), nullptr);
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns a tree.
    EXPECT_TRUE(target->DrawPictureFile(jpeg, pixels, CRect(72000, 0, 144000, 36000), nullptr, 1));
    if (erase) {
        cairo_pattern_t* half = cairo_pattern_create_rgba(0, 0, 0, 0.5);
        const CPtr<CGDIBrush> eraser = MakePtr<CGDIBrush>(half, int(Fill::Erase));
        // Drops this function's own reference to the pattern. The brush is used after this point,
        // so it has to hold a reference of its own.
        cairo_pattern_destroy(half);
        // The strip from 90000 to 110000 falls inside the photo, which spans 72000 to 144000, and
        // covers its full height.
        target->DrawRectangle(CRect(90000, 0, 110000, 36000), eraser.get(), nullptr);
    }
    return target->GetTree();
}

// A file's bytes without the moment it was written and the identity made from it.
QByteArray WithoutItsMoment(const QByteArray& pdf)
{
    // Two files with the same content still differ in their dates and in the /ID pair, so these
    // are cut out before comparing. Latin-1 maps each byte to one character and back, which leaves
    // the binary streams intact.
    static const QRegularExpression moment(QStringLiteral("/(CreationDate|ModDate) \\([^)]*\\)|/ID \\[<[0-9a-f]*><[0-9a-f]*>\\]"));
    return QString::fromLatin1(pdf).remove(moment).toLatin1();
}

// Hidden files are listed too, so a temporary file whose name starts with a dot would be noticed.
// The names come back sorted, which the comparisons with a fixed list rely on.
QStringList FolderEntries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(PDFDeviceTest, AClosedDeviceMovesTheWholeFileIntoPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    CPDFDevice device;
    ASSERT_TRUE(device.Open(path));
    ASSERT_TRUE(WritePages(device, 2));
    // The pages are already drawn here, so this shows that it is Close, not the end of the last
    // page, that puts the file at its path.
    EXPECT_FALSE(QFile::exists(path)) << "nothing at the path before the file is complete";
    ASSERT_TRUE(device.Close());
    const QByteArray pdf = ReadAll(path);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // The character after the word matters: a plain search for "/Type /Page" would also count the
    // "/Type /Pages" node of the page tree.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 2);
    EXPECT_TRUE(pdf.contains("/MediaBox [ 0 0 144 72 ]"));
    EXPECT_EQ(FolderEntries(dir), QStringList{QStringLiteral("out.pdf")}) << "no temporary file left";
}

TEST(PDFDeviceTest, PublishingThroughALinkReplacesTheFileItNamesAndKeepsItsMode)
{
    // Plain pages and pages with notes reach the file by different roads; both keep the link and the mode.
    for (const bool withNote : {false, true}) {
        SCOPED_TRACE(withNote ? "with a note" : "plain");
        QTemporaryDir dir;
        const QString real = dir.filePath(QStringLiteral("real.pdf"));
        const QString link = dir.filePath(QStringLiteral("link.pdf"));
        WriteAll(real, "earlier file");
        // Owner-only access differs from what a newly created file usually gets, so a replacement
        // that lost the old mode would be seen.
        ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
        ASSERT_TRUE(QFile::link(real, link));
        CPDFDevice device;
        // The device is given the link, not the real file. A plain rename onto this path would
        // replace the link itself and leave the real file with its earlier content.
        ASSERT_TRUE(device.Open(link));
        ASSERT_TRUE(device.BeginPage(kPdfDeviceSheet, kPdfDeviceSheet, kPdfDeviceSheet));
        if (withNote)
            device.AddNote(POINT{0, 0}, CSize(72000, 72000), QStringLiteral("Nice"), QStringLiteral("Comment"),
                           QStringLiteral("comment"), false);
        device.EndPage();
        ASSERT_TRUE(device.Close());
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(ReadAll(real).startsWith("%PDF-"));
        // On Unix, Qt reports the rights of the current user beside those of the owner, so the two
        // flags set above are read back as four.
        EXPECT_EQ(QFile::permissions(real), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QStringList expected{QStringLiteral("link.pdf"), QStringLiteral("real.pdf")};
        EXPECT_EQ(FolderEntries(dir), expected) << "no temporary file left";
    }
}

TEST(PDFDeviceTest, AnAbandonedFileLeavesWhatWasThereBefore)
{
    struct Case {
        const char* name;
        bool closeWithoutKeeping;
    };
    // Both ways of giving up are covered: an explicit Close(false), and a destructor that runs
    // with the file still open.
    const Case kCases[] = {{"closed without keeping", true}, {"destroyed while open", false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.pdf"));
        WriteAll(path, "earlier file");
        {
            // The device lives in an inner block so that its destructor has run before the folder
            // is examined.
            CPDFDevice device;
            ASSERT_TRUE(device.Open(path));
            ASSERT_TRUE(WritePages(device, 1));
            if (c.closeWithoutKeeping) {
                // Close returns true when the file has been put in place, so discarding it on
                // request gives false too.
                EXPECT_FALSE(device.Close(false));
            }
        }
        EXPECT_EQ(ReadAll(path), QByteArray("earlier file"));
        EXPECT_EQ(FolderEntries(dir), QStringList{QStringLiteral("old.pdf")});
    }
}

TEST(PDFDeviceTest, APathThatCannotBeWrittenIsRefusedWithAReason)
{
    QTemporaryDir dir;
    // Three kinds of bad path: an existing folder, a file in a folder that does not exist, and an
    // empty string.
    const QString paths[] = {dir.path(), dir.filePath(QStringLiteral("missing/folder/x.pdf")), QString()};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        CPDFDevice device;
        EXPECT_FALSE(device.Open(path));
        // After a failed Open the device still answers calls: BeginPage and Close return false, so
        // a caller that goes on regardless gets a refusal at each step.
        EXPECT_FALSE(device.BeginPage(kPdfDeviceSheet, kPdfDeviceSheet, kPdfDeviceSheet));
        EXPECT_FALSE(device.Close());
    }
    CPDFDevice device;
    EXPECT_FALSE(device.Open(dir.path()));
    // The reason for the refusal is read from the device after Open has failed, so the failure
    // must not clear it.
    EXPECT_FALSE(device.GetReport().isEmpty());
}

TEST(PDFDeviceTest, APhotoKeepsItsJpegFileAndChangedPixelsDoNot)
{
    const QByteArray jpeg = PdfDeviceJpeg();
    CPtr<CBitmap> decoded = BitmapResource::Manager().Load(reinterpret_cast<const BYTE*>(jpeg.constData()), jpeg.size());
    // Load returns the base type. The cast gives null for another kind of bitmap, which the next
    // check turns into a test failure.
    CPtr<CLtBitmap> photo(dynamic_cast<CLtBitmap*>(decoded.get()));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->GetSourceJpeg(), jpeg);
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("kept.pdf"));
    CPDFDevice device;
    ASSERT_TRUE(device.Open(kept));
    ASSERT_TRUE(WritePages(device, 1, photo.get()));
    ASSERT_TRUE(device.Close());
    // The complete JPEG file is found byte for byte in the PDF, so the photo was neither decoded
    // and compressed again nor trimmed.
    EXPECT_TRUE(ReadAll(kept).contains(jpeg));

    // No pixel is altered here: the call alone is enough to drop the source bytes. Code that edits
    // pixels has to make it, or the PDF would go on showing the old JPEG.
    photo->MarkChanged();
    EXPECT_TRUE(photo->GetSourceJpeg().isEmpty());
    const QString redrawn = dir.filePath(QStringLiteral("changed.pdf"));
    CPDFDevice again;
    ASSERT_TRUE(again.Open(redrawn));
    ASSERT_TRUE(WritePages(again, 1, photo.get()));
    ASSERT_TRUE(again.Close());
    // DCTDecode is the PDF filter for JPEG data. Its absence shows that the changed photo was
    // written from its pixels and not encoded as a new JPEG.
    EXPECT_FALSE(ReadAll(redrawn).contains("/DCTDecode"));
}

// Drawn as its file alone, never decoded, a photo gives the very file that its whole decoded pixels give.
TEST(PDFDeviceTest, APhotoDrawnAsItsFileWritesTheFileItsDecodedPixelsWrite)
{
    const QByteArray jpeg = PdfDeviceJpeg();
    CPtr<CBitmap> decoded = BitmapResource::Manager().Load(reinterpret_cast<const BYTE*>(jpeg.constData()), jpeg.size());
    CPtr<CLtBitmap> photo(dynamic_cast<CLtBitmap*>(decoded.get()));
    ASSERT_TRUE(photo);
    // A JPEG that cannot be embedded as it stands would make the comparison below meaningless, so
    // this is settled first.
    ASSERT_TRUE(FilterManager::IsEmbeddableJpeg(jpeg));
    QTemporaryDir dir;
    const QString fromPixels = dir.filePath(QStringLiteral("pixels.pdf"));
    CPDFDevice device;
    ASSERT_TRUE(device.Open(fromPixels));
    ASSERT_TRUE(WritePages(device, 1, photo.get()));
    ASSERT_TRUE(device.Close());

    const QString fromFile = dir.filePath(QStringLiteral("file.pdf"));
    CPDFDevice again;
    ASSERT_TRUE(again.Open(fromFile));
    // The visitor is driven by hand because WritePages builds its own tree from decoded pixels,
    // while this page needs the tree that carries the file.
    PDFRenderTreeVisitor visitor(&again);
    ASSERT_TRUE(visitor.BeginPage(kPdfDeviceSheet, kPdfDeviceSheet, kPdfDeviceSheet));
    const CPtr<RenderTree> tree = PdfDeviceFileTree(jpeg, CSize(photo->GetWidth(), photo->GetHeight()), false);
    // Confirms that the tree holds the photo as a file, so that equal output is not reached by way
    // of decoded pixels.
    EXPECT_EQ(tree->GetCarriedFileCount(), 1);
    visitor.Render(tree.get());
    visitor.EndPage();
    ASSERT_TRUE(again.Close());
    const QByteArray written = ReadAll(fromFile);
    EXPECT_TRUE(written.contains(jpeg));
    EXPECT_EQ(WithoutItsMoment(written), WithoutItsMoment(ReadAll(fromPixels)));
}

// Only output that carries pictures as their files draws one so: any other target needs the pixels.
TEST(PDFDeviceTest, ATargetThatNeedsPixelsRefusesAPhotoAsItsFile)
{
    const QByteArray jpeg = PdfDeviceJpeg();
    // SetCarriesPictureFiles is left out on purpose here: a tree target refuses files until it is
    // told to carry them.
    CPtr<TreeRenderTarget> tree = TreeRenderTarget::Create(CSize(288, 144), nullptr, 144.0);
    EXPECT_FALSE(tree->DrawPictureFile(jpeg, CSize(40, 20), CRect(0, 0, 72000, 36000), nullptr, 1));
    // A refused draw leaves nothing behind in the tree, so a caller can draw the decoded pixels
    // instead without getting the photo twice.
    EXPECT_EQ(tree->GetTree()->GetCarriedFileCount(), 0);
    CPtr<BitmapRenderTarget> bitmap = BitmapRenderTarget::Create(CSize(40, 20));
    EXPECT_FALSE(bitmap->DrawPictureFile(jpeg, CSize(40, 20), CRect(0, 0, 40, 20), nullptr, 1));
}

// Where Cairo rasterises part of a page it reads the pixels of the photos there, which a photo drawn as its file
// does not have: the device tells before the page is written.
TEST(PDFDeviceTest, TheDeviceTellsWhetherCairoRasterisesPartOfAPage)
{
    const QByteArray jpeg = PdfDeviceJpeg();
    QTemporaryDir dir;
    CPDFDevice device;
    ASSERT_TRUE(device.Open(dir.filePath(QStringLiteral("probe.pdf"))));
    ASSERT_TRUE(device.BeginPage(kPdfDeviceSheet, kPdfDeviceSheet, kPdfDeviceSheet));
    // The three trees separate the causes: plain drawing and a carried photo are both written
    // directly, and it is the half-transparent Erase that makes Cairo rasterise.
    EXPECT_FALSE(device.RasterisesPartOf(*PdfDeviceTree()));
    EXPECT_FALSE(device.RasterisesPartOf(*PdfDeviceFileTree(jpeg, CSize(40, 20), false)));
    EXPECT_TRUE(device.RasterisesPartOf(*PdfDeviceFileTree(jpeg, CSize(40, 20), true)));
    // Asking about trees leaves the open page usable, so it can still be ended normally.
    EXPECT_TRUE(device.EndPage());
    device.Close(false);
}

TEST(PDFDeviceTest, NotesBecomeTextAnnotationsOfTheirPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.pdf"));
    CPDFDevice device;
    ASSERT_TRUE(device.Open(path));
    ASSERT_TRUE(device.BeginPage(kPdfDeviceSheet, kPdfDeviceSheet, kPdfDeviceSheet));
    // The first page is left without notes, so that a note attached to the wrong page would change
    // the number of /Annots entries.
    device.EndPage();
    ASSERT_TRUE(device.BeginPage(kPdfDeviceSheet, kPdfDeviceSheet, kPdfDeviceSheet));
    device.AddNote(POINT{36000, 18000}, CSize(216000, 144000), QStringLiteral("Glue here"), QStringLiteral("Tip"),
                   QStringLiteral("note"), false);
    device.AddNote(POINT{0, 72000}, CSize(72000, 72000), QStringLiteral("Nice"), QStringLiteral("Comment"),
                   QStringLiteral("comment"), false);
    device.EndPage();
    ASSERT_TRUE(device.Close());
    const QByteArray pdf = ReadAll(path);
    EXPECT_EQ(pdf.count("/Subtype /Text"), 2);
    // PDF measures upwards from the bottom of the page. The first note starts 18 points below the
    // top, at 72 - 18 = 54, and is 144 high, so it ends at -90; across, it runs from 36 to 36 +
    // 216 = 252. The box is not cut to the page.
    EXPECT_TRUE(pdf.contains("/Rect [ 36 -90 252 54 ]"));
    EXPECT_TRUE(pdf.contains("/Contents (Glue here)"));
    EXPECT_TRUE(pdf.contains("/T (Tip)"));
    EXPECT_TRUE(pdf.contains("/Name /Comment"));
    EXPECT_EQ(pdf.count("/Annots"), 1) << "both notes on the second page";
}

// The trim box is where the paper is cut and the bleed box how far the artwork runs past it: both lie on the
// media, the trim inside the bleed, and a page without bleed bleeds to its trim.
TEST(PDFDeviceTest, PagesGiveTheirTrimAndBleedBoxesOnTheMedia)
{
    struct Case {
        const char* name;
        CRect data;
        CRect bleed;
        const char* trimBox;
        const char* bleedBox;
    };
    // Each box is turned over vertically: in the last case the sheet's y range 0 to 36000 becomes
    // 36 to 72. A bleed reaching 9000 units past the sheet is cut back to the media, and an empty
    // bleed takes the values of the trim.
    const Case kCases[] = {
        {"bleed inside the media", CRect(9000, 9000, 135000, 63000), CRect(0, 0, 144000, 72000), "/TrimBox [ 9 9 135 63 ]",
         "/BleedBox [ 0 0 144 72 ]"},
        {"bleed past the media", CRect(9000, 9000, 135000, 63000), CRect(-9000, -9000, 153000, 81000),
         "/TrimBox [ 9 9 135 63 ]", "/BleedBox [ 0 0 144 72 ]"},
        {"no bleed", CRect(36000, 0, 144000, 36000), CRect(), "/TrimBox [ 36 36 144 72 ]", "/BleedBox [ 36 36 144 72 ]"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("boxes.pdf"));
        CPDFDevice device;
        ASSERT_TRUE(device.Open(path));
        ASSERT_TRUE(device.BeginPage(kPdfDeviceSheet, c.data, c.bleed));
        device.EndPage();
        ASSERT_TRUE(device.Close());
        const QByteArray pdf = ReadAll(path);
        EXPECT_TRUE(pdf.contains(c.trimBox));
        EXPECT_TRUE(pdf.contains(c.bleedBox));
    }
}

// A photo cut into pieces (each piece the whole photo under a clip of its own), on several pages, is one picture
// in the file, referred to wherever it is drawn; another photo beside it stays a picture of its own.
TEST(PDFDeviceTest, APhotoDrawnUnderSeveralClipsIsWrittenOncePerFile)
{
    const QByteArray jpeg = PdfDeviceJpeg();
    const QByteArray other = PdfDeviceJpeg(200);
    // If both encodings were equal, the counts at the end could not tell one shared picture from
    // two.
    ASSERT_NE(jpeg, other);
    const auto decode = [](const QByteArray& bytes) {
        CPtr<CBitmap> decoded = BitmapResource::Manager().Load(reinterpret_cast<const BYTE*>(bytes.constData()), bytes.size());
        return CPtr<CLtBitmap>(dynamic_cast<CLtBitmap*>(decoded.get()));
    };
    const CPtr<CLtBitmap> photo = decode(jpeg);
    const CPtr<CLtBitmap> otherPhoto = decode(other);
    ASSERT_TRUE(photo && otherPhoto);
    // Both photos are 40 x 20, so this one size also serves when the other photo is drawn as its
    // file.
    const CSize pixels(photo->GetWidth(), photo->GetHeight());
    const CRect box(0, 0, 144000, 72000);
    // The pieces differ in position and height, so the clips cannot be mistaken for one another
    // while the photo's box stays the same.
    const CRect pieces[] = {CRect(0, 0, 48000, 72000), CRect(48000, 0, 96000, 36000), CRect(96000, 36000, 144000, 72000)};
    // The pixel route has to recognise the same bitmap object and the file route the same bytes.
    // Both must end in the same counts.
    for (const bool asFile : {false, true}) {
        SCOPED_TRACE(asFile ? "drawn as its file" : "drawn from its pixels");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pieces.pdf"));
        CPDFDevice device;
        ASSERT_TRUE(device.Open(path));
        PDFRenderTreeVisitor visitor(&device);
        for (int page = 0; page < 2; ++page) {
            ASSERT_TRUE(visitor.BeginPage(kPdfDeviceSheet, kPdfDeviceSheet, kPdfDeviceSheet));
            // A new target for each page means that sharing the picture cannot depend on one tree:
            // the device has to remember it from page to page.
            CPtr<TreeRenderTarget> target = TreeRenderTarget::Create(CSize(288, 144), nullptr, 144.0);
            target->SetViewTransform(O2DLtGeneral(CRect(0, 0, 288, 144), kPdfDeviceSheet));
            target->SetCarriesPictureFiles(asFile);
            for (const CRect& piece : pieces) {
                target->PushClipRect(piece);
                if (asFile)
                    EXPECT_TRUE(target->DrawPictureFile(jpeg, pixels, box, nullptr, 1));
                else
                    target->DrawBitmap(photo.get(), box, nullptr, nullptr, 1);
                // Without this the clips would pile up, and the other photo, drawn in the top left
                // corner after the loop, would be cut away by the last piece.
                target->PopClipArea();
            }
            if (asFile)
                EXPECT_TRUE(target->DrawPictureFile(other, pixels, CRect(0, 0, 36000, 18000), nullptr, 1));
            else
                target->DrawBitmap(otherPhoto.get(), CRect(0, 0, 36000, 18000), nullptr, nullptr, 1);
            visitor.Render(target->GetTree().get());
            visitor.EndPage();
        }
        ASSERT_TRUE(device.Close());
        const QByteArray pdf = ReadAll(path);
        // Each page draws the first photo three times and the other once, eight draws over two
        // pages, yet two image objects are written.
        EXPECT_EQ(pdf.count("/Subtype /Image"), 2);
        // Counting the raw bytes as well shows that the two images are the two different files and
        // not one of them stored twice.
        EXPECT_EQ(pdf.count(jpeg), 1);
        EXPECT_EQ(pdf.count(other), 1);
    }
}
