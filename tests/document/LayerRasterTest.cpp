// Layer raster records: the layer pictures of a project go into the records of the layers that keep raster
// content, and a valid record's picture is what is written back.
#include "LayerPictureSupport.h"
#include "support/VerifyRecorder.h"

#include "document/Layer.h"
#include "document/LayerRaster.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/LtBitmap.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rastertest {

// A layer that carries raster content: it has its record from the start, also when a project re-creates it.
class RasterLayer : public CLayer {
    OC_DECLARE_DYNCREATE()
public:
    RasterLayer() { EnsureRasterRecord(); }
    explicit RasterLayer(const QString& name) : CLayer(name) { EnsureRasterRecord(); }
};

} // namespace rastertest

OC_IMPLEMENT_DYNCREATE(rastertest::RasterLayer, "RasterTestLayer")

namespace {

using rastertest::RasterLayer;

constexpr int kLayerRasterSide = 72000;   // one inch: 96 pixels in a layer picture
constexpr std::uint32_t kGreen = 0xFF00FF00u;

QImage Solid(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A raster layer on top of the spread, holding a square of colour (COLORREF) in the page's quarter at quarter.
CPtr<CLayer> AddRasterLayer(CVantilDoc& doc, int spread, COLORREF colour, QPoint quarter)
{
    CPtr<CLayer> layer = MakePtr<RasterLayer>(QStringLiteral("Paint"));
    doc.GetSpread(spread)->AddLayer(layer, false);
    const CRect page = doc.GetSpread(spread)->GetPagesRect();
    const int left = page.left + quarter.x() * kLayerRasterSide / 2;
    const int top = page.top + quarter.y() * kLayerRasterSide / 2;
    doc.AddObject(LayerPicture::Square(CRect(left, top, left + kLayerRasterSide / 2, top + kLayerRasterSide / 2), colour), spread, layer);
    return layer;
}

const CLayerRaster* RecordOf(const CVantilDoc& doc, int spread, int layer)
{
    return doc.GetSpread(spread)->GetLayer(layer)->GetRasterRecord();
}

class LayerRasterFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(kLayerRasterSide, kLayerRasterSide));
        model.SetPageCount(2);
        doc.InitFromDocModel(model, false);
        ASSERT_EQ(doc.GetSpreadCount(), 2);
    }

    QTemporaryDir dir;
    CVantilDoc doc;
};

} // namespace

TEST_F(LayerRasterFile, LayerPicturesReopenIntoTheRasterRecordsAndAValidPictureIsWrittenAsItIs)
{
    // The spreads' own layers keep no raster content.
    const int plainLayers = doc.GetSpread(0)->GetLayerCount();
    ASSERT_EQ(doc.GetSpread(1)->GetLayerCount(), plainLayers);
    // Spread 1: the kept picture stands for the layer, whatever it holds now.
    CLayerRaster& kept = AddRasterLayer(doc, 0, RGB(0, 0, 255), {1, 1})->EnsureRasterRecord();
    kept.SetBitmap(CLtBitmap::FromImage(Solid(5, 3, Qt::green)));
    kept.SetValid(true);
    // Spread 2: a picture that no longer shows the layer is drawn again.
    CLayerRaster& stale = AddRasterLayer(doc, 1, RGB(0, 0, 255), {1, 1})->EnsureRasterRecord();
    stale.SetBitmap(CLtBitmap::FromImage(Solid(5, 3, Qt::green)));
    const int paint = plainLayers;

    doc.SetSaveLayerBitmaps(true);
    const QString path = dir.filePath(QStringLiteral("raster.mivo"));
    ASSERT_TRUE(doc.OnSaveDocument(path));

    CVantilDoc opened;
    VerifyRecorder checks;
    ASSERT_TRUE(opened.OnOpenDocument(path));

    const CLayerRaster* keptAgain = RecordOf(opened, 0, paint);
    ASSERT_TRUE(keptAgain);
    EXPECT_TRUE(keptAgain->IsValid());
    ASSERT_TRUE(keptAgain->GetBitmap());
    EXPECT_EQ(keptAgain->GetBitmap()->GetSize(), CSize(5, 3));
    EXPECT_EQ(keptAgain->GetBitmap()->GetPixelARGB(4, 2), kGreen);

    const CLayerRaster* drawn = RecordOf(opened, 1, paint);
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->IsValid());
    ASSERT_TRUE(drawn->GetBitmap());
    EXPECT_EQ(drawn->GetBitmap()->GetSize(), CSize(96, 96));
    EXPECT_EQ(drawn->GetBitmap()->GetPixelARGB(72, 72), LayerPicture::kBlue);
    EXPECT_EQ(drawn->GetBitmap()->GetPixelARGB(24, 24) >> 24, 0u);

    // Layers read from a file start without a record: the plain ones come back with the pictures written for
    // them too.
    for (int s = 0; s < 2; ++s) {
        for (int l = 0; l < plainLayers; ++l) {
            SCOPED_TRACE(QStringLiteral("%1/%2").arg(s).arg(l).toStdString());
            const CLayerRaster* record = RecordOf(opened, s, l);
            ASSERT_TRUE(record);
            EXPECT_TRUE(record->IsValid());
            ASSERT_TRUE(record->GetBitmap());
            EXPECT_EQ(record->GetBitmap()->GetSize(), CSize(96, 96));
        }
    }
    EXPECT_EQ(checks.Count(), 0);
}

TEST_F(LayerRasterFile, MissingEmptyAndUnreadablePicturesAreSkippedSilently)
{
    // Raster layers, numbered from 1 in the entry names: first has no picture, first + 1 an empty one, first + 2
    // one that is no picture, first + 3 a picture.
    const int first = doc.GetSpread(0)->GetLayerCount();
    for (int i = 0; i < 4; ++i)
        doc.GetSpread(0)->AddLayer(CPtr<CLayer>(MakePtr<RasterLayer>(QStringLiteral("Paint"))), false);
    const auto entry = [](int layer) { return QStringLiteral("Spreads\\1\\Layer%1.png").arg(layer + 1); };

    QByteArray bytes;
    {
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.NewArchive(&bytes));
        archive.AddFile(entry(first + 1), QByteArray());
        archive.AddFile(entry(first + 2), QByteArray("not a picture"));
        archive.AddFile(entry(first + 3), Png(Solid(4, 4, Qt::red)));
        // A picture for a layer the project does not have.
        archive.AddFile(entry(first + 4), Png(Solid(4, 4, Qt::red)));
        ASSERT_TRUE(archive.CloseArchive());
    }
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.OpenArchive(bytes));

    VerifyRecorder checks;
    OCScopedResponder silent;
    doc.ReadLayerBitmaps(archive);

    EXPECT_EQ(checks.Count(), 0);
    EXPECT_TRUE(silent->Asked().empty());
    EXPECT_EQ(archive.GetError(), S_OK);
    for (int layer : {first, first + 1, first + 2}) {
        SCOPED_TRACE(layer);
        const CLayerRaster* record = RecordOf(doc, 0, layer);
        ASSERT_TRUE(record);
        EXPECT_FALSE(record->IsValid());
        EXPECT_FALSE(record->GetBitmap());
    }
    const CLayerRaster* read = RecordOf(doc, 0, first + 3);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsValid());
    ASSERT_TRUE(read->GetBitmap());
    EXPECT_EQ(read->GetBitmap()->GetPixelARGB(3, 3), LayerPicture::kRed);
}
