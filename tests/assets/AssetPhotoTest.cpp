// Photo assets: linked and embedded pictures, previews, what is written, and links that give nothing.
#include "ContentAssetSupport.h"
#include "support/SolidPng.h"
#include "support/VerifyRecorder.h"
#include "assets/AssetPhoto.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The file is closed when the local QFile goes out of scope, so the bytes are on disk before a
// caller uses the path. A failed open is recorded but does not stop the calling test.
QString WritePhotoFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Both the ARGB32 format and QColor::fromRgba are needed to keep the alpha; a QColor built
// straight from a QRgb would be opaque.
QByteArray TranslucentPng(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(colour));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG whose header claims width x height pixels (no picture behind it).
QByteArray HugePngHeader(quint32 width, quint32 height)
{
    // Lays out a PNG chunk as length, type, data and checksum, with big-endian numbers. The length
    // counts the data alone: 13 for IHDR, whose whole chunk then takes 4 + 4 + 13 + 4 = 25 bytes.
    auto chunk = [](const char* type, const QByteArray& data) {
        QByteArray out(4, '\0');
        qToBigEndian<quint32>(quint32(data.size()), out.data());
        const QByteArray body = QByteArray(type, 4) + data;
        // CRC-32 worked out bit by bit over type and data, without the length. It starts with all
        // bits set and is inverted when written. In the inner loop, 0u - (crc & 1u) is all ones
        // when the low bit is set and zero otherwise, so the polynomial is applied only for a set
        // bit.
        quint32 crc = 0xFFFFFFFFu;
        for (char byte : body) {
            // The cast to quint8 matters where char is signed: a byte of 0x89 would otherwise
            // widen to 0xFFFFFF89 and spoil the upper bits.
            crc ^= quint8(byte);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        QByteArray tail(4, '\0');
        qToBigEndian<quint32>(~crc, tail.data());
        return out + body + tail;
    };
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(width, ihdr.data());
    qToBigEndian<quint32>(height, ihdr.data() + 4);
    // Eight bits per channel and colour type 6, which is RGB with alpha. The three bytes after
    // them stay zero, for the standard compression and filter methods and no interlacing.
    ihdr[8] = 8;
    ihdr[9] = 6;
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", QByteArray()) + chunk("IEND", QByteArray());
}

// Counts the pictures the manager refuses for their size.
class CountingFilterManager : public OrvexGDI::FilterManager {
public:
    void OnImageTooLarge(const OrvexGDI::ImageTooLargeInfo&, const OrvexGDI::tagImportInfo*) override { ++refused; }
    int refused = 0;
};

// The marker keeps a missing "Link" apart from one that was written empty, and shows up readably
// in a failed comparison.
QString PhotoLinkValue(const IClassProperty* node)
{
    CVariant value;
    return node->GetValue("Link", value) ? value.ToString() : QStringLiteral("<absent>");
}

} // namespace

TEST(AssetPhoto, AnEmbeddedPictureGivesThePreviewAndIsNotKept)
{
    QTemporaryDir dir;
    const QString path = WritePhotoFile(dir, "shore.png", SolidPng(300, 150, 0, qRgb(10, 120, 200)));
    AssetTree tree;
    const CPtr<OrvexGDI::BitmapResource> embedded = MakePtr<OrvexGDI::BitmapResource>();
    ASSERT_TRUE(embedded->EmbedFile(path));
    tree.item->PutChild("Resource")->PutObject(embedded.get(), embedded->GetOutputRuntimeClassName());
    // With the file removed before the photo is loaded, the picture can only come from the data
    // embedded in the tree.
    ASSERT_TRUE(QFile::remove(path));

    CPtr<CAssetPhoto> photo = MakePtr<CAssetPhoto>();
    ASSERT_TRUE(photo->SetProperties(tree.item));
    EXPECT_TRUE(photo->GetLink().isEmpty());
    const CPtr<OrvexGDI::CLtBitmap> preview = photo->GetPreviewBitmap();
    ASSERT_TRUE(preview);
    // The preview keeps the 2:1 shape of the 300 x 150 picture: 128 wide gives 150 * 128 / 300 =
    // 64 high.
    EXPECT_EQ(preview->GetSize(), CSize(128, 64));
    // The mask leaves the alpha out; 10, 120, 200 is 0A, 78, C8 in hex.
    EXPECT_EQ(preview->GetPixelARGB(64, 32) & 0xFFFFFF, 0x0A78C8u);
    // Let go after use: nothing held, so the bitmap (which never reads the pack) is not there.
    EXPECT_FALSE(photo->GetBitmap());
    // This call brings the resource in from the pack and the photo then holds it, so the same
    // GetBitmap that gave nothing a moment ago now succeeds. The order of these checks is the
    // point.
    ASSERT_TRUE(photo->GetResource(false));
    EXPECT_TRUE(photo->GetBitmap());
}

TEST(AssetPhoto, APhotoOfAFileCarriesItsPictureIntoAPackButNotIntoASummary)
{
    QTemporaryDir dir;
    const QString path = WritePhotoFile(dir, "field.png", SolidPng(40, 30, 0, qRgb(0, 200, 0)));
    CPtr<CAssetPhoto> photo = MakePtr<CAssetPhoto>(path);
    AssetTree full;
    // Has to exist before GetProperties runs, so that checks failing during the write are counted.
    const VerifyRecorder checks;
    ASSERT_TRUE(photo->GetProperties(full.item));
    EXPECT_EQ(checks.Count(), 0);   // a photo has no mip map, and writing one is no fault
    EXPECT_EQ(PhotoLinkValue(full.item), path);
    EXPECT_TRUE(full.item->GetChild("Preview"));
    ASSERT_TRUE(full.item->GetChild("Resource"));

    // The flag makes this a summary tree: link and preview are written as before, but the full
    // picture is left out.
    AssetTree summary(true);
    ASSERT_TRUE(photo->GetProperties(summary.item));
    EXPECT_EQ(PhotoLinkValue(summary.item), path);
    EXPECT_TRUE(summary.item->GetChild("Preview"));
    EXPECT_FALSE(summary.item->GetChild("Resource"));

    // With the file gone, the pack's copy still has the picture.
    ASSERT_TRUE(QFile::remove(path));
    // A new photo is needed here, since the first may still hold the picture it read from the
    // file.
    CPtr<CAssetPhoto> packed = MakePtr<CAssetPhoto>();
    ASSERT_TRUE(packed->SetProperties(full.item));
    const CPtr<OrvexGDI::BitmapResource> resource = packed->GetResource(false);
    ASSERT_TRUE(resource);
    ASSERT_TRUE(resource->GetLtBitmap());
    EXPECT_EQ(resource->GetLtBitmap()->GetSize(), CSize(40, 30));
}

TEST(AssetPhoto, ATranslucentPictureGivesA24BitPreviewOnTheWindowColour)
{
    QTemporaryDir dir;
    // Alpha is 0, so none of the red may show: the blended pixel must equal the background
    // exactly.
    const QString path = WritePhotoFile(dir, "glass.png", TranslucentPng(20, 20, qRgba(255, 0, 0, 0)));
    CPtr<CAssetPhoto> photo = MakePtr<CAssetPhoto>(path);
    const CPtr<OrvexGDI::CLtBitmap> preview = photo->GetPreviewBitmap();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetBitsPerPixel(), 24);
    // Read from the running application's palette, so the test holds under a light or a dark
    // theme.
    const QColor window = QGuiApplication::palette().color(QPalette::Base);
    EXPECT_EQ(preview->GetPixelARGB(10, 10) & 0xFFFFFF, window.rgb() & 0xFFFFFF);
}

TEST(AssetPhoto, ALinkThatGivesNoRegularFileGivesNothing)
{
    QTemporaryDir dir;
    const QString kept = WritePhotoFile(dir, "kept.png", SolidPng(8, 8, 0, qRgb(1, 2, 3)));
    const QString vanished = WritePhotoFile(dir, "gone.png", SolidPng(8, 8, 0, qRgb(1, 2, 3)));
    ASSERT_TRUE(QFile::remove(vanished));
    // In order: a deleted file, a directory, a device that can be read without end, a bare name
    // without its folder, and no link.
    const QString links[] = {vanished, dir.path(), QStringLiteral("/dev/zero"), QStringLiteral("kept.png"),
                             QString()};
    for (const QString& link : links) {
        SCOPED_TRACE(link.toStdString());
        CPtr<CAssetPhoto> photo = MakePtr<CAssetPhoto>(link);
        EXPECT_FALSE(photo->HasLinkedFile());
        EXPECT_FALSE(photo->GetPreviewBitmap());
        EXPECT_FALSE(photo->GetBitmap());
        EXPECT_FALSE(photo->GetResource(false));
        AssetTree tree;
        // Writing still succeeds for a photo with nothing to show; it just adds neither child.
        ASSERT_TRUE(photo->GetProperties(tree.item));
        EXPECT_FALSE(tree.item->GetChild("Resource"));
        EXPECT_FALSE(tree.item->GetChild("Preview"));
    }
    // The counterpart to the bare "kept.png" above: the same file is accepted by its full path.
    EXPECT_TRUE(MakePtr<CAssetPhoto>(kept)->HasLinkedFile());
}

TEST(AssetPhoto, APictureOverTheSizeLimitIsRefused)
{
    CountingFilterManager manager;
    // The manager is a local object installed for the whole program, so it must be taken out again
    // before this test returns. The checks in between are EXPECTs, which carry on after a failure;
    // an ASSERT would return early and skip the reset.
    OrvexGDI::FilterManager::SetInstance(&manager);
    QTemporaryDir dir;
    // The file has only 57 bytes but claims 80 million pixels, about 320 MB at four bytes each, so
    // the refusal has to come from the header.
    const QString path = WritePhotoFile(dir, "huge.png", HugePngHeader(10000, 8000));
    CPtr<CAssetPhoto> photo = MakePtr<CAssetPhoto>(path);
    // The link counts as a linked file because it names a regular file; size only matters once the
    // picture is loaded.
    EXPECT_TRUE(photo->HasLinkedFile());
    EXPECT_FALSE(photo->GetPreviewBitmap());
    EXPECT_FALSE(photo->GetResource(false));
    EXPECT_FALSE(photo->GetBitmap());
    // A lower bound, as more than one of the calls above may try to load the picture.
    EXPECT_GE(manager.refused, 1);
    OrvexGDI::FilterManager::SetInstance(nullptr);
}

TEST(AssetPhoto, ACopySharesTheResourceAndHasItsOwnPreview)
{
    QTemporaryDir dir;
    const QString path = WritePhotoFile(dir, "dune.png", SolidPng(16, 16, 0, qRgb(200, 180, 90)));
    CPtr<CAssetPhoto> photo = MakePtr<CAssetPhoto>(path);
    // Preview and resource are both fetched before cloning, so the copy is taken from a photo that
    // already has them.
    ASSERT_TRUE(photo->GetPreviewBitmap());
    const CPtr<OrvexGDI::BitmapResource> resource = photo->GetResource(false);
    ASSERT_TRUE(resource);
    const CPtr<CAssetPhoto> copy(photo->Clone());
    EXPECT_EQ(copy->GetLink(), path);
    // Compares addresses, not contents: the copy must hold the very same resource object, while
    // the previews below must be two different ones.
    EXPECT_EQ(copy->GetResource(false).get(), resource.get());
    ASSERT_TRUE(copy->GetPreviewBitmap());
    EXPECT_NE(copy->GetPreviewBitmap().get(), photo->GetPreviewBitmap().get());
    // Disposing the original drops its own hold on the resource, and the copy must still give the
    // same object afterwards.
    photo->Dispose();
    EXPECT_FALSE(photo->FindProperty(QStringLiteral("Resource")));
    EXPECT_EQ(copy->GetResource(false).get(), resource.get());
}
