/*
 * Exercises a picture resource through its ways of getting a bitmap: embedding a file, linking to
 * one, attaching pixels and cloning. The tests write small pictures into temporary folders, load
 * them and compare size, bytes, checksum and pixels. Much of it turns on the resource holding both
 * encoded bytes and a decoded bitmap: the bitmap may be reduced to a lower sampling level, while
 * the bytes stay the source from which the full picture returns.
 */
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "support/OrientedJpeg.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Kernel::SupportedFormat;
namespace ContainerFormat = OrvexGDI::ContainerFormat;

namespace {

// Makes a gradient whose first byte follows x and second follows y, so pixels differ across the
// picture. Values wrap at 256 in wide pictures: x = 86 gives 258, stored as 2.
CPtr<CLtBitmap> Ramp(int w, int h)
{
    CPtr<CLtBitmap> bmp = CLtBitmap::Create(CSize(w, h), SupportedFormat::BGR24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = bmp->GetRowData(y) + 3 * x;
            p[0] = static_cast<std::uint8_t>(x * 3);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = 90;
        }
    return bmp;
}

QString WritePicture(const QTemporaryDir& dir, const char* name, const CLtBitmap& bmp, const QUuid& format)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    FilterManager fm;
    EXPECT_TRUE(fm.Save(&bmp, path, format));
    return path;
}

// A file that cannot be opened gives an empty array, so a comparison with real picture data then
// fails.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A manager that answers every lookup with the same path, whatever was asked for; an empty path
// means the picture was not found.
class MovedFiles : public IResManager {
public:
    QString FindLinkedImage(const QString&) override { return newPlace; }
    QString newPlace;
};

} // namespace

TEST(BitmapResource, EmbeddedFilesKeepTheirBytes)
{
    QTemporaryDir dir;
    const QString path = WritePicture(dir, "photo.jpg", *Ramp(64, 48), ContainerFormat::Jpeg);
    CPtr<BitmapResource> res = MakePtr<BitmapResource>();
    ASSERT_TRUE(res->EmbedFile(path));
    EXPECT_TRUE(res->IsEmbedded());
    ASSERT_TRUE(res->GetResourceData());
    EXPECT_EQ(res->GetResourceData()->GetData(), FileBytes(path));
    EXPECT_EQ(res->GetDataSize(), FileBytes(path).size());
    EXPECT_EQ(res->GetOriginalSize(), CSize(64, 48));
    EXPECT_EQ(res->GetLtBitmap()->GetContainerFormat(), ContainerFormat::Jpeg);
    EXPECT_NE(res->GetBitmapChecksum(), 0u);
    QFile::remove(path);   // embedded: the file is no longer needed
    // The resource still has its data after the file is deleted, so it cannot be reading from
    // disk.
    EXPECT_EQ(res->GetResourceData()->GetData().size(), res->GetDataSize());
}

// The checksum that matches pictures across documents is the standard CRC-32 of the file's bytes, whatever way
// it is worked out: worked here a bit at a time.
TEST(BitmapResource, TheChecksumIsTheFilesCrc32)
{
    QTemporaryDir dir;
    const QString path = WritePicture(dir, "photo.jpg", *Ramp(64, 48), ContainerFormat::Jpeg);
    CPtr<BitmapResource> res = MakePtr<BitmapResource>();
    ASSERT_TRUE(res->EmbedFile(path));
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : FileBytes(path)) {
        crc ^= static_cast<quint8>(c);
        // Subtracting the low bit from zero gives all ones when it is set and zero when it is not,
        // so the polynomial is mixed in only for set bits. The final inversion is done in the
        // comparison below.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    EXPECT_EQ(res->GetBitmapChecksum(), ~crc);
}

TEST(BitmapResource, SubSamplingGoesDownAndBackUpFromTheBytes)
{
    QTemporaryDir dir;
    const QString path = WritePicture(dir, "ramp.png", *Ramp(64, 48), ContainerFormat::Png);
    CPtr<BitmapResource> res = MakePtr<BitmapResource>();
    ASSERT_TRUE(res->EmbedFile(path));
    struct Case { int index; CSize size; };
    // Each index halves the sides once more: index 2 turns 64 by 48 into 16 by 12. Going from 3 to
    // 0 is the telling step, since an 8 by 6 bitmap cannot supply the full picture and it must
    // come from the stored bytes.
    for (const Case c : {Case{2, {16, 12}}, Case{3, {8, 6}}, Case{0, {64, 48}}, Case{1, {32, 24}}}) {
        SCOPED_TRACE(c.index);
        ASSERT_TRUE(res->SetSubSamplingIndex(c.index, true, false, false));
        EXPECT_EQ(res->GetSubSamplingIndex(), c.index);
        EXPECT_EQ(res->GetBitmap(true)->GetSize(), c.size);
    }
    EXPECT_EQ(res->GetOriginalSize(), CSize(64, 48));
    EXPECT_FALSE(res->SetSubSamplingIndex(-1));
}

// A large photo placed or read from a project is decoded at first only at the level pictures are held at, as it
// stands upright, while it reports its whole upright size and resolution; the whole picture comes back from its
// bytes for output. Smaller pictures, and callers that need every pixel at once, get the whole decode.
TEST(BitmapResource, LargePhotosAreFirstDecodedReducedAndUpright)
{
    QTemporaryDir dir;
    constexpr int kWidth = 2400, kHeight = 1800;   // above the reduced first decode's threshold
    const QImage upright = OrientedJpeg::Upright(kWidth, kHeight);
    const int level = BitmapResourceResolutionManager::GetLevel();
    ASSERT_GT(level, 0);
    // The shift is rounded up, so a partly covered last column or row still gets a pixel. At a
    // level of 4, for example, 1800 rows would give (1800 + 15) >> 4 = 113, not 112.
    const CSize reduced((kWidth + (1 << level) - 1) >> level, (kHeight + (1 << level) - 1) >> level);
    // In EXIF terms 1 is upright, 3 a half turn, and 6 and 8 quarter turns, for which the stored
    // sides are swapped. The expected sizes and colours are the same for all four, because the
    // resource must report the upright picture.
    for (const int orientation : {1, 3, 6, 8}) {
        SCOPED_TRACE(orientation);
        const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(orientation));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(OrientedJpeg::Make(upright, orientation));
        file.close();

        CPtr<BitmapResource> res = MakePtr<BitmapResource>();
        ASSERT_TRUE(res->EmbedFile(path, true));
        EXPECT_EQ(res->GetSubSamplingIndex(), level);
        EXPECT_EQ(res->GetOriginalSize(), CSize(kWidth, kHeight));
        CPtr<CLtBitmap> held = res->GetLtBitmap();
        ASSERT_TRUE(held);
        ASSERT_EQ(held->GetSize(), reduced);
        // Positions are fractions of the sides, so the same points can be checked in the reduced
        // and the whole bitmap. The tolerance of 40 per channel leaves room for JPEG loss and
        // scaling.
        const auto near = [](const CLtBitmap& bitmap, double fx, double fy, QRgb expected) {
            const QRgb p = bitmap.GetPixelARGB(int(fx * bitmap.GetWidth()), int(fy * bitmap.GetHeight()));
            return std::abs(qRed(p) - qRed(expected)) < 40 && std::abs(qGreen(p) - qGreen(expected)) < 40 &&
                   std::abs(qBlue(p) - qBlue(expected)) < 40;
        };
        EXPECT_TRUE(near(*held, 0.1, 0.1, qRgb(255, 0, 0))) << "top left";
        EXPECT_TRUE(near(*held, 0.9, 0.1, qRgb(0, 0, 255))) << "top right";
        EXPECT_TRUE(near(*held, 0.5, 0.9, qRgb(255, 255, 255))) << "bottom";
        // Kept from the reduced state, to be compared with the resolution of the whole bitmap
        // further down.
        const int reducedRes = res->GetOriginalRes();
        EXPECT_EQ(res->GetResourceData()->GetData(), FileBytes(path)) << "the file's bytes are kept as they are";

        // The whole picture, for output, from the same bytes.
        ASSERT_TRUE(res->SetSubSamplingIndex(0));
        held = res->GetLtBitmap();
        ASSERT_EQ(held->GetSize(), CSize(kWidth, kHeight));
        EXPECT_TRUE(near(*held, 0.9, 0.1, qRgb(0, 0, 255))) << "top right, whole";
        EXPECT_EQ(held->GetResolution().cx, reducedRes);
        EXPECT_EQ(res->GetOriginalSize(), CSize(kWidth, kHeight));
    }
    // Without leave to reduce, or for a picture below the threshold, the first decode is whole.
    const QString large = dir.filePath(QStringLiteral("photo1.jpg"));
    // The file is the one written by the loop's first pass, with orientation 1.
    CPtr<BitmapResource> whole = MakePtr<BitmapResource>();
    ASSERT_TRUE(whole->EmbedFile(large));
    EXPECT_EQ(whole->GetSubSamplingIndex(), 0);
    EXPECT_EQ(whole->GetLtBitmap()->GetSize(), CSize(kWidth, kHeight));
    const QString small = WritePicture(dir, "small.jpg", *Ramp(640, 480), ContainerFormat::Jpeg);
    CPtr<BitmapResource> smallRes = MakePtr<BitmapResource>();
    // Reduction is allowed here, but 640 by 480 is too small for it, and the linked route must
    // decide that as the embedded one does.
    ASSERT_TRUE(smallRes->Create(small, true));
    EXPECT_EQ(smallRes->GetSubSamplingIndex(), 0);
    EXPECT_EQ(smallRes->GetLtBitmap()->GetSize(), CSize(640, 480));
}

TEST(BitmapResource, AttachedBitmapsKeepTheirFullPictureWhenReduced)
{
    CPtr<CLtBitmap> picture = Ramp(40, 20);
    CPtr<BitmapResource> res = MakePtr<BitmapResource>();
    res->Attach(picture.get(), true);
    EXPECT_EQ(res->GetBitmap(), picture.get());
    const quint32 checksum = res->GetBitmapChecksum();
    EXPECT_NE(checksum, 0u);
    // Two halvings take 40 by 20 to 10 by 5. This picture never had a file, so the way back to
    // full size depends on what the resource kept when it was attached.
    ASSERT_TRUE(res->SetSubSamplingIndex(2, false, false, false));
    EXPECT_EQ(res->GetBitmap()->GetSize(), CSize(10, 5));
    EXPECT_EQ(res->GetBitmapChecksum(), checksum);   // still the full picture's bytes
    ASSERT_TRUE(res->SetSubSamplingIndex(0, true, false, false));
    EXPECT_TRUE(*res->GetLtBitmap() == *picture);
}

TEST(BitmapResource, EnsureFitsIntoShrinksLargePicturesOnly)
{
    CPtr<BitmapResource> res = MakePtr<BitmapResource>();
    res->Attach(Ramp(400, 100).get(), true);
    // 400 * 100 is exactly 40000, so the limit is inclusive: the call succeeds and changes
    // nothing.
    EXPECT_TRUE(res->EnsureFitsInto(40000));
    EXPECT_EQ(res->GetBitmap()->GetSize(), CSize(400, 100));
    EXPECT_TRUE(res->EnsureFitsInto(10000));
    const CSize size = res->GetBitmap()->GetSize();
    // The product is formed in 64 bits. A quarter of the area at the same 4 to 1 shape would be
    // 200 by 50; the exact size is left open, and only the limit and the shape are checked.
    EXPECT_LE(static_cast<long long>(size.cx) * size.cy, 10000);
    EXPECT_NEAR(double(size.cx) / size.cy, 4.0, 0.1);
    CPtr<CBitmap> decoded = FilterManager().Load(reinterpret_cast<const BYTE*>(res->GetResourceData()->GetData().constData()),
                                                 res->GetDataSize());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->GetSize(), size);   // the bytes follow the smaller pixels
}

TEST(BitmapResource, LinkedFilesAreReadWhereTheyAre)
{
    QTemporaryDir dir;
    const QString path = WritePicture(dir, "linked.png", *Ramp(8, 8), ContainerFormat::Png);
    CPtr<BitmapResource> res = MakePtr<BitmapResource>();
    // Linking to a file that does not exist must fail at once.
    EXPECT_FALSE(res->Create(dir.filePath(QStringLiteral("missing.png"))));
    ASSERT_TRUE(res->Create(path));
    EXPECT_FALSE(res->IsEmbedded());
    EXPECT_FALSE(res->NeedUpdate());
    EXPECT_EQ(res->GetResourceData()->GetData(), FileBytes(path));

    // A copy of the resource that has lost its bitmap finds the file again through its manager.
    const QString moved = dir.filePath(QStringLiteral("moved.png"));
    // After the rename the old path leads nowhere, so a successful load below can only have used
    // the manager's answer.
    ASSERT_TRUE(QFile::rename(path, moved));
    // Declared before the resources attached to it, so it is destroyed after them.
    MovedFiles manager;
    manager.newPlace = moved;
    CPtr<BitmapResource> fresh = MakePtr<BitmapResource>();
    fresh->SetFileName(path);
    fresh->AttachToManager(&manager);
    EXPECT_TRUE(fresh->DelayLoad());
    EXPECT_EQ(fresh->GetLoadState(), DocResource::Loaded);
    EXPECT_EQ(fresh->GetBitmap()->GetSize(), CSize(8, 8));
    // With no new place to offer, the same steps must end in a failed load, recorded in the load
    // state.
    manager.newPlace.clear();
    CPtr<BitmapResource> lost = MakePtr<BitmapResource>();
    lost->SetFileName(path);
    lost->AttachToManager(&manager);
    EXPECT_FALSE(lost->DelayLoad());
    EXPECT_EQ(lost->GetLoadState(), DocResource::LoadFailed);
}

TEST(BitmapResource, ClonesShareThePicture)
{
    CPtr<BitmapResource> res = MakePtr<BitmapResource>();
    res->Attach(Ramp(4, 4).get(), true);
    res->SetEmbedding(true);
    CPtr<DocResource> copy = res->Clone();
    auto* bitmapCopy = dynamic_cast<BitmapResource*>(copy.get());
    ASSERT_TRUE(bitmapCopy);
    // Comparing the pointers shows that the clone refers to the very same bitmap, not to an equal
    // copy.
    EXPECT_EQ(bitmapCopy->GetBitmap(), res->GetBitmap());
    EXPECT_TRUE(bitmapCopy->IsEmbedded());
}
