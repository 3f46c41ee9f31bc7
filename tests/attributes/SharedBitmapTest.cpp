// Shared bitmaps: loading and normalising picture files, the inverted alpha channel, and the property form.
#include "AttributeTestSupport.h"
#include "SharedBitmapTestSupport.h"

#include "attributes/SharedBitmap.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/CMYKBitmap.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/kernel/Verify.h"

#include <QFile>
#include <QTemporaryDir>

#include <string_view>

namespace {

using SharedBitmapTest::UniqueBitmap;
using SharedBitmapTest::UniquePictureFile;

// Covers how a shared bitmap takes in a picture, derives its inverted alpha, compares itself with
// another and comes back after being written and read. It can also carry an encoded disk image
// beside the picture, which reading restores without decoding. The support helpers vary the pixels
// from call to call, so separate pictures do not match by chance.
TEST(SharedBitmapTest, LoadingKeepsJpegBytesAndConvertsOtherFormatsToPng)
{
    QTemporaryDir folder;
    struct Case {
        const char* format;
        bool keepsFileBytes;
        bool becomesPng;
    };
    // A PNG written again may come out byte for byte the same, so only its container is checked.
    const Case kCases[] = {{"JPG", true, false}, {"PNG", false, true}, {"BMP", false, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.format);
        const QString path = UniquePictureFile(folder.path(), c.format);
        CSharedBitmap bitmap(path);
        ASSERT_TRUE(bitmap.IsValid());
        const CPtr<BitmapResource> resource = bitmap.GetResource();
        EXPECT_TRUE(resource->IsEmbedded());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray fileBytes = file.readAll();
        const CPtr<Kernel::RefRawData> stored = resource->GetResourceData();
        // JPG must match the file's bytes and BMP must differ from them; PNG skips this check.
        // Missing stored data counts as different.
        if (c.keepsFileBytes || std::string_view(c.format) == "BMP") {
            EXPECT_EQ(stored && stored->GetData() == fileBytes, c.keepsFileBytes);
        }
        if (c.becomesPng) {
            EXPECT_EQ(bitmap.GetImage()->GetContainerFormat(), OrvexGDI::ContainerFormat::Png);
        }
    }
}

TEST(SharedBitmapTest, APictureThatDoesNotLoadLeavesNoResource)
{
    QTemporaryDir folder;
    QFile garbage(folder.filePath("notapicture.png"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("this is not a picture at all");
    // Closing flushes the buffered bytes to disk; without it the loader could find an empty file.
    garbage.close();
    for (const QString& path : {garbage.fileName(), folder.filePath("missing.png")}) {
        SCOPED_TRACE(path.toStdString());
        // The count keeps running across loads, so each path is measured from its own starting
        // value. Unreadable contents and a missing file both have to raise it.
        const long failures = OCAssertFailureCount();
        CSharedBitmap bitmap(path);
        EXPECT_FALSE(bitmap.IsValid());
        EXPECT_FALSE(bitmap.GetResource());
        EXPECT_EQ(bitmap.EstimateStoredSize(), 0.0);
        EXPECT_GT(OCAssertFailureCount(), failures);
    }
}

TEST(SharedBitmapTest, InvertedAlphaIsBuiltOnceFromThirtyTwoBitPictures)
{
    // A 24-bit picture has no alpha samples to invert, so the result is null, as it is for a
    // shared bitmap without a picture.
    CSharedBitmap opaque24(CLtBitmap::Create(CSize(2, 2), Kernel::SupportedFormat::BGR24).get());
    EXPECT_FALSE(opaque24.GetInvertedAlpha());
    CSharedBitmap none;
    EXPECT_FALSE(none.GetInvertedAlpha());

    CPtr<CLtBitmap> picture = UniqueBitmap(40);
    // At four bytes a pixel, byte 7 is the second pixel's alpha. The inverted bitmap holds one
    // byte a pixel, so the result is found at byte 1: 255 - 250 = 5.
    picture->GetRowData(1)[7] = 250;
    CSharedBitmap translucent(picture.get());
    const CPtr<CLtBitmap> inverted = translucent.GetInvertedAlpha();
    ASSERT_TRUE(inverted);
    EXPECT_EQ(inverted->GetRowData(0)[0], 255 - 40);
    EXPECT_EQ(inverted->GetRowData(1)[1], 255 - 250);
    EXPECT_EQ(translucent.GetInvertedAlpha(), inverted) << "cached, not rebuilt";
    EXPECT_EQ(picture->GetRowData(0)[3], 40) << "the picture itself is untouched";
}

TEST(SharedBitmapTest, InvertingComplementsOnlyThePixelsOwnBits)
{
    CLtBitmap mono(3, 1, 1);
    // Three one-bit pixels take the top three bits: 101 becomes 010, while the low five bits,
    // 00101, stay as they are.
    mono.GetRowData(0)[0] = 0b1010'0101;
    ASSERT_TRUE(InvertBitmapSamples(mono));
    EXPECT_EQ(mono.GetRowData(0)[0], 0b0100'0101) << "the padding bits after the third pixel stay";

    CLtBitmap rgb(2, 1, 24);
    const std::uint8_t pixels[6] = {0, 10, 255, 1, 2, 3};
    std::copy(pixels, pixels + 6, rgb.GetRowData(0));
    ASSERT_TRUE(InvertBitmapSamples(rgb));
    EXPECT_EQ(rgb.GetRowData(0)[1], 245);
    EXPECT_EQ(rgb.GetRowData(0)[5], 252);

    // Here alpha lies in a plane apart from the colour rows, and inverting has to reach both:
    // alpha 16 becomes 255 - 16 = 239.
    OrvexGDI::CCMYKBitmap planes(1, 1, Kernel::SupportedFormat::CMYKAPlane);
    planes.GetAlphaPlaneRow(0)[0] = 16;
    ASSERT_TRUE(InvertBitmapSamples(planes));
    EXPECT_EQ(planes.GetAlphaPlaneRow(0)[0], 239);
    EXPECT_EQ(planes.GetRowData(0)[3], 255);
}

TEST(SharedBitmapTest, SameImageComparesPicturesNotRecords)
{
    CSharedBitmap empty1, empty2;
    EXPECT_TRUE(empty1.IsSameImage(empty2));
    CPtr<CLtBitmap> picture = UniqueBitmap();
    CSharedBitmap withPicture(picture.get());
    EXPECT_FALSE(withPicture.IsSameImage(empty1));
    EXPECT_FALSE(empty1.IsSameImage(withPicture));
    // A clone is a different object with equal pixels and counts as the same image, whereas the
    // second unique picture differs only in its last pixel.
    CSharedBitmap copy(picture->Clone().get());
    EXPECT_TRUE(withPicture.IsSameImage(copy));
    CSharedBitmap other(UniqueBitmap().get());
    EXPECT_FALSE(withPicture.IsSameImage(other));
}

TEST(SharedBitmapTest, ThePropertyFormKeepsTheDiskImageOrThePicture)
{
    CPtr<CSharedBitmap> withDisk = MakePtr<CSharedBitmap>(UniqueBitmap().get());
    withDisk->SetId(QStringLiteral("{disk}"));
    withDisk->SetImageAlpha(true);
    // The explicit length is needed because the leading zero byte would otherwise end the string
    // at once. Ten bytes are the nine written ones plus the literal's closing zero, so the round
    // trip has to keep zeros at both ends.
    const QByteArray bytes("\x00\x01\xFF\x80 jpeg", 10);
    withDisk->SetDiskImage(bytes);
    auto read = AttributeTest::RoundTrip<CSharedBitmap>(*withDisk, false);
    ASSERT_TRUE(read);
    CPtr<CSharedBitmap> hold(read.release());
    EXPECT_EQ(hold->GetId(), QStringLiteral("{disk}"));
    EXPECT_TRUE(hold->GetImageAlpha());
    EXPECT_EQ(hold->GetDiskImage(), bytes);
    EXPECT_FALSE(hold->IsValid()) << "a disk image is not decoded on reading";

    CPtr<CSharedBitmap> picture = MakePtr<CSharedBitmap>(UniqueBitmap().get());
    // With no disk image set, the picture itself has to come through, so the copy is valid and can
    // be compared by its pixels.
    auto readPicture = AttributeTest::RoundTrip<CSharedBitmap>(*picture, false);
    ASSERT_TRUE(readPicture);
    CPtr<CSharedBitmap> holdPicture(readPicture.release());
    EXPECT_TRUE(holdPicture->GetId().isEmpty());
    EXPECT_FALSE(holdPicture->GetImageAlpha());
    EXPECT_TRUE(holdPicture->GetDiskImage().isEmpty());
    ASSERT_TRUE(holdPicture->IsValid());
    EXPECT_TRUE(holdPicture->IsSameImage(*picture));
}

TEST(SharedBitmapTest, TheSmallerEncodedFormSurvives)
{
    CSharedBitmap kept(UniqueBitmap().get());
    CSharedBitmap incoming(UniqueBitmap().get());
    kept.SetDiskImage(QByteArray(1, 'a'));
    incoming.SetDiskImage(QByteArray());
    // An empty disk image counts as having none, not as the smallest, so the one-byte form moves
    // over to incoming and kept is left empty. The second call then finds the same situation
    // reversed and must not hand it back.
    incoming.AdoptSmallerDiskImage(kept);
    EXPECT_EQ(incoming.GetDiskImage(), QByteArray(1, 'a'));
    EXPECT_TRUE(kept.GetDiskImage().isEmpty());
    incoming.AdoptSmallerDiskImage(kept);
    EXPECT_EQ(incoming.GetDiskImage(), QByteArray(1, 'a')) << "already the smaller: nothing exchanged";
}

} // namespace
