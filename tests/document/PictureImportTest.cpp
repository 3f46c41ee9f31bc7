// Importing photos: their natural sizes on a spread, files that are not pictures, and the whole way from
// import through framing and adjusting to a saved project that reopens unchanged.
#include "PageModelTestSupport.h"

#include "colour/AdjustImageThread.h"
#include "colour/ColourManagement.h"
#include "document/Layer.h"
#include "document/PictureImportList.h"
#include "document/PlaceableBaseDo.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/ProfileHandling.h"
#include "platform/geom/O2DCurve.h"
#include "platform/raster/FilterParams.h"
#include "support/FileBytes.h"

#include <QColorSpace>
#include <QColorTransform>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// 8.5 x 11 inches.
constexpr int kImportSheetWidth = 612000;
// Lengths here count 72000 to the inch, so 8.5 inches make 612000 and 11 inches make 792000.
constexpr int kImportSheetHeight = 792000;

// Draws red rising across and green rising down, so neighbouring pixels differ. A failed save is
// recorded with EXPECT, which lets the function still return the path. A dpi of 0 sets no
// resolution on the image.
QString WriteImportPhoto(const QTemporaryDir& dir, const QString& name, int w, int h, int dpi, const char* format)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 90));
    }
    if (dpi > 0) {
        // QImage keeps its resolution in whole dots per metre: 300 / 0.0254 is 11811.02 and
        // becomes 11811, which reads back as 299.9994 dpi rather than exactly 300.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
    }
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, format));
    return path;
}

// The tests place their photos on spread 0, which they fetch only after this has run.
void BuildImportDocument(CVantilDoc& doc)
{
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(kImportSheetWidth, kImportSheetHeight));
    model.SetPageCount(1);
    doc.InitFromDocModel(model, false);
}

// This text stands for a whole document when two are compared. GetProperties has to fill the
// session first; then both branches are dumped and joined, so a difference in either one fails the
// comparison.
QString ImportPropertyText(CVantilDoc& doc)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    doc.GetProperties(session->GetFork("document", true));
    return PageModelTest::Dump(session->GetFork("document", false)) +
           PageModelTest::Dump(session->GetFork("Spreads", false));
}

// Runs the Qt event loop, up to 10 ms a turn, until the condition holds or 10 seconds have passed.
// A plain sleep would not do, as events for this thread would then stay undelivered.
bool ServeImportEventsUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asks once more, so a result that came in during the last turn counts even when the time is
    // up.
    return done();
}

} // namespace

TEST(PictureImport, NaturalSizesFollowTheResolutionAndFitThreeQuartersOfThePages)
{
    const CRect letter(0, 0, kImportSheetWidth, kImportSheetHeight);
    struct Case {
        const char* name;
        CSize pixels;
        int dpi;
        CRect pages;
        CSize size;
    };
    // Three quarters of the page is 459000 x 594000. The first photo is 720000 x 480000 and
    // shrinks by 459000 / 720000 to 459000 x 306000. The tall one is 240000 x 960000 and shrinks
    // by 594000 / 960000 to 148500 x 594000. Both sides take the same factor, which keeps the
    // proportions.
    const Case cases[] = {
        {"3000 x 2000 at 300 dpi is limited to 6.375 inches wide", {3000, 2000}, 300, letter, {459000, 306000}},
        {"no resolution counts as 96 dpi", {300, 200}, 0, letter, {225000, 150000}},
        {"small enough stays", {600, 900}, 300, letter, {144000, 216000}},
        {"too tall is limited by the height", {1000, 4000}, 300, letter, {148500, 594000}},
        {"without pages nothing limits", {3000, 2000}, 300, CRect(), {720000, 480000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PictureImportList::NaturalSize(c.pixels, c.dpi, c.pages), c.size);
    }
}

TEST(PictureImport, OnlyReadablePicturesArePlaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CVantilDoc doc;
    BuildImportDocument(doc);
    const QString photo = WriteImportPhoto(dir, QStringLiteral("photo.jpg"), 300, 200, 300, "JPG");
    const QString corrupt = dir.filePath(QStringLiteral("corrupt.jpg"));
    QByteArray truncated = ReadAll(photo);
    truncated.truncate(truncated.size() / 3);
    // The length of 12 counts four marker bytes, seven letters and the closing zero, so the file
    // begins like a JPEG but holds no image.
    WriteAll(corrupt, QByteArray("\xFF\xD8\xFF\xE0garbage", 12));
    const QString cut = dir.filePath(QStringLiteral("cut.jpg"));
    // At most 40 bytes of the real photo are left: a genuine beginning without the pixels.
    WriteAll(cut, truncated.left(40));
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    WriteAll(text, "not a picture");

    PictureImportList list(&doc, doc.GetSpread(0).get());
    list.Files() << corrupt << text << photo << cut << dir.filePath(QStringLiteral("missing.png"));
    // The good photo stands between the bad files, so a failure before or after it must neither
    // stop the run nor leave a placement behind.
    ASSERT_EQ(list.ImportAll(), 1);
    const PictureImportList::Placement& placement = list.Placements().front();
    // 300 x 200 pixels at 300 dpi are 1 inch by two thirds of an inch, well below the page limit.
    EXPECT_EQ(placement.size, CSize(72000, 48000));
    EXPECT_EQ(placement.flag, 0);
    ASSERT_EQ(placement.placeable->GetObjects().size(), 1u);
    auto* picture = dynamic_cast<CNewBitmapDo*>(placement.placeable->GetObjects().front().get());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetBox(), CRect(0, 0, 72000, 48000));

    PictureImportList none(&doc, doc.GetSpread(0).get());
    none.Files() << text;
    EXPECT_EQ(none.ImportAll(), 0);
}

// A photo from a camera set to Adobe RGB shows its own colours once imported, unless the project says to keep
// the file's numbers.
TEST(PictureImport, APhotoInAWiderColourSpaceShowsItsColoursAsTheProjectSays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage wide(6, 4, QImage::Format_RGB32);
    wide.fill(qRgb(200, 60, 40));
    wide.setColorSpace(QColorSpace::AdobeRgb);
    const QString path = dir.filePath(QStringLiteral("adobe.png"));
    ASSERT_TRUE(wide.save(path, "PNG"));
    const QRgb shown =
        QColorSpace(QColorSpace::AdobeRgb).transformationToColorSpace(QColorSpace::SRgb).map(qRgb(200, 60, 40));
    // If the conversion changed nothing, the two cases below would expect the same pixel and could
    // not be told apart.
    ASSERT_NE(shown, qRgb(200, 60, 40));
    const struct Case {
        const char* name;
        int action;
        QRgb pixel;
    } cases[] = {
        {"normalised", ProfileHandling::Normalise, shown},
        {"ignored", ProfileHandling::Ignore, qRgb(200, 60, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVantilDoc doc;
        BuildImportDocument(doc);
        ASSERT_TRUE(doc.GetColourManager());
        // The action has to be set before ImportAll. Each case has its own document, so the
        // setting of one does not reach the next.
        doc.GetColourManager()->SetEmbeddedProfileAction(c.action);
        PictureImportList list(&doc, doc.GetSpread(0).get());
        list.Files() << path;
        ASSERT_EQ(list.ImportAll(), 1);
        auto* picture = dynamic_cast<CNewBitmapDo*>(list.Placements().front().placeable->GetObjects().front().get());
        ASSERT_TRUE(picture && picture->GetBitmapResource());
        const CPtr<OrvexGDI::CLtBitmap> bitmap = picture->GetBitmapResource()->GetLtBitmap();
        ASSERT_TRUE(bitmap);
        // The picture is one colour: whatever level it is held at shows it.
        const QRgb pixel = bitmap->ToImage().pixel(0, 0);
        // A difference of two levels in a channel is allowed for rounding in the colour
        // conversion.
        EXPECT_NEAR(qRed(pixel), qRed(c.pixel), 2);
        EXPECT_NEAR(qGreen(pixel), qGreen(c.pixel), 2);
        EXPECT_NEAR(qBlue(pixel), qBlue(c.pixel), 2);
    }
    // The bitmap manager is shared by the documents, so an import must not leave a load session
    // open on it.
    EXPECT_FALSE(OrvexGDI::BitmapResource::Manager().InLoadSession());
}

TEST(PictureImport, ImportedFramedAndAdjustedPhotosSaveAndReopenUnchanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CVantilDoc doc;
    BuildImportDocument(doc);
    PictureImportList list(&doc, doc.GetSpread(0).get());
    // The natural sizes are 240000 x 180000 (320 x 240 at 96 dpi) and 96000 x 144000 (200 x 300 at
    // 150 dpi). The rectangles below have these same sizes, so fitting moves the photos without
    // scaling them.
    list.Files() << WriteImportPhoto(dir, QStringLiteral("a.jpg"), 320, 240, 96, "JPG")
                 << WriteImportPhoto(dir, QStringLiteral("b.png"), 200, 300, 150, "PNG");
    ASSERT_EQ(list.ImportAll(), 2);

    // Place the first photo as it is and the second in a cropped frame.
    std::vector<CPtr<CNewBitmapDo>> photos;
    for (PictureImportList::Placement& placement : list.Placements()) {
        CPtr<CBaseDo> object = placement.placeable->GetObjects().front();
        photos.emplace_back(dynamic_cast<CNewBitmapDo*>(object.get()));
        ASSERT_TRUE(photos.back());
    }
    photos[0]->FitToRect(CRect(36000, 36000, 36000 + 240000, 36000 + 180000));
    doc.AddObject(CPtr<CBaseDo>(photos[0].get()), 0);

    photos[1]->FitToRect(CRect(300000, 300000, 300000 + 96000, 300000 + 144000));
    CPtr<CPortholeDo> frame = MakePtr<CPortholeDo>();
    O2DCurve oval;
    // The photo spans 96000 x 144000 from (300000, 300000), so its middle is (348000, 372000).
    // Radii of 40000 and 60000 stay inside its half sizes of 48000 and 72000, so the oval really
    // cuts the edges off.
    oval.AppendEllipse(40000, 60000, 0, 36000, 348000, 372000, true);
    oval.SetIsClosed(true);
    frame->Add(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(oval).get()));
    frame->Add(CPtr<CBaseDo>(photos[1].get()));
    frame->SetOrder(1);
    frame->SetFeather(2000);
    doc.AddObject(CPtr<CBaseDo>(frame.get()), 0);

    // One adjustment applies while drawing, the other is baked on a worker.
    const CBrightnessContrastParams brighter(20, 10);
    photos[0]->SetAdjustments(&brighter);
    CLevelsParams levels;
    levels.SetInput1(0, 10);
    levels.SetInput2(0, 240);
    photos[1]->SetAdjustments(&levels);
    // The adjusted resource stays null until the worker's result has arrived. Waiting here makes
    // sure that the save sees the finished picture and not a half-done state.
    ASSERT_TRUE(ServeImportEventsUntil([&] { return photos[1]->GetAdjustedResource() != nullptr; }));

    const QString path = dir.filePath(QStringLiteral("album.mivo"));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(ImportPropertyText(reopened), ImportPropertyText(doc));

    // And it saves again to the same project.
    const QString again = dir.filePath(QStringLiteral("again.mivo"));
    ASSERT_TRUE(reopened.OnSaveDocument(again));
    CVantilDoc third;
    ASSERT_TRUE(third.OnOpenDocument(again));
    // Compared with the first document rather than the reopened one, so a small change in either
    // round trip shows.
    EXPECT_EQ(ImportPropertyText(third), ImportPropertyText(doc));
}
