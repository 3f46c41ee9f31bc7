// Mip maps: the sizes of their levels, which level serves a size, and pictures stored as encoded bytes, which
// are read only as PNG or JPEG XR within the size the reader allows.
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/EncodedBitmapProperty.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <vector>

#include <gtest/gtest.h>

using namespace OrvexGDI;

namespace {

// Builds an opaque picture of one grey shade, so a test can tell from a single pixel which level
// it came from, even after scaling. CreateNoFill is followed by writing all four bytes of each
// pixel here. Rows are fetched one at a time, so no row padding is assumed.
CPtr<CLtBitmap> MipLevel(int w, int h, std::uint8_t shade)
{
    CPtr<CLtBitmap> bitmap = CLtBitmap::CreateNoFill(CSize(w, h), 32);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* pixel = bitmap->GetRowData(y);
        for (int x = 0; x < w; ++x, pixel += 4) {
            std::fill_n(pixel, 3, shade);
            pixel[3] = 255;
        }
    }
    return bitmap;
}

} // namespace

// Halving goes on while both sides stay at least as large as the smallest size, and the full size
// itself is not listed. 300 gives 150 and 75, then stops because 37 is under 64. 256 x 100 gives
// nothing, because its first half would be 128 x 50 and 50 is already too low.
TEST(MipMap, SubMapSizesHalveDownToTheSmallest)
{
    struct Case {
        CSize full, smallest;
        std::vector<CSize> sizes;
    };
    const Case cases[] = {
        {CSize(256, 256), CSize(64, 64), {CSize(128, 128), CSize(64, 64)}},
        {CSize(256, 100), CSize(64, 64), {}},
        {CSize(300, 300), CSize(64, 64), {CSize(150, 150), CSize(75, 75)}},
        {CSize(4, 4), CSize(1, 1), {CSize(2, 2), CSize(1, 1)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MipMap::CalculateRequiredSubMapSizes(c.full, c.smallest), c.sizes) << c.full.cx;
}

TEST(MipMap, ServesASizeFromTheNearestLargerLevel)
{
    // The shades 10, 20 and 30 mark the 256, 128 and 64 levels, so the shade of a served bitmap
    // names its source.
    const MipMap mipMap(MipLevel(256, 256, 10), {MipLevel(128, 128, 20), MipLevel(64, 64, 30)}, CSize(64, 64), 0);
    struct Case {
        int w, h;
        std::uint8_t shade;
    };
    // Both sides must fit in the level: 200 x 100 comes from 256 because 128 is too narrow. Below
    // the smallest level, 10 x 10 is reduced from 64, and above the largest, 500 x 500 is enlarged
    // from 256.
    for (const Case& c : {Case{256, 256, 10}, Case{200, 100, 10}, Case{128, 128, 20}, Case{100, 100, 20},
                          Case{64, 64, 30}, Case{10, 10, 30}, Case{500, 500, 10}}) {
        const CPtr<CLtBitmap> bitmap = mipMap.GetBitmap(c.w, c.h);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->GetSize(), CSize(c.w, c.h));
        EXPECT_EQ(std::as_const(*bitmap).GetRowData(0)[0], c.shade) << c.w << "x" << c.h;
    }
    // A size with a zero side yields null instead of an empty bitmap.
    EXPECT_EQ(mipMap.GetBitmap(0, 5), nullptr);
    // GetLtBitmap keeps the proportions: the square map asked for 100 x 50 comes back as 50 x 50,
    // whereas GetBitmap gives exactly the size asked for.
    EXPECT_EQ(mipMap.GetLtBitmap(CSize(100, 50))->GetSize(), CSize(50, 50));
    EXPECT_EQ(MipMap().GetBitmap(10, 10), nullptr);
}

TEST(EncodedBitmapProperty, OnlyPngAndJpegXrWithinTheSizeAreRead)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    const CPtr<CLtBitmap> picture = MipLevel(40, 20, 90);
    IClassProperty* png = session->GetRoot()->PutChild("Png");
    ASSERT_TRUE(WriteEncodedBitmap(png, *picture));
    // The same bitmap serves both writes, so the PNG has to be stored before the format changes.
    // The first write relies on PNG being what a bitmap without a set format is stored as.
    picture->SetContainerFormat(ContainerFormat::JpegXR);
    picture->SetEncodingValue(30);
    IClassProperty* jxr = session->GetRoot()->PutChild("Jxr");
    ASSERT_TRUE(WriteEncodedBitmap(jxr, *picture));
    IClassProperty* other = session->GetRoot()->PutChild("Other");
    // This is valid base64 under the right name, so a refusal comes from the decoded bytes and not
    // from the text.
    other->PutValue("Data", CVariant(QString::fromLatin1(QByteArray("GIF89a not really").toBase64())));

    EXPECT_EQ(ReadEncodedBitmap(png, 40)->GetContainerFormat(), ContainerFormat::Png);
    EXPECT_EQ(ReadEncodedBitmap(jxr, 40)->GetContainerFormat(), ContainerFormat::JpegXR);
    EXPECT_EQ(ReadEncodedBitmap(jxr, 40)->GetSize(), CSize(40, 20));
    // The limit applies to the longer side: the 40 x 20 picture reads at 40 and is refused at 39.
    EXPECT_EQ(ReadEncodedBitmap(png, 39), nullptr);
    EXPECT_EQ(ReadEncodedBitmap(jxr, 39), nullptr);
    EXPECT_EQ(ReadEncodedBitmap(other, 1024), nullptr);
    EXPECT_EQ(ReadEncodedBitmap(session->GetRoot()->PutChild("Empty"), 1024), nullptr);
    EXPECT_EQ(ReadEncodedBitmap(nullptr, 1024), nullptr);
}

// A stored mip map holds its levels largest first, each exactly as the picture alone is written (the levels are
// encoded side by side), and reads back level by level.
TEST(MipMap, StoresEachLevelInOrderAsThePictureAloneIsWritten)
{
    // Different shades make the stored bytes differ beyond their size, so levels written in the
    // wrong order would show up in the comparison below.
    std::vector<CPtr<CLtBitmap>> levels = {MipLevel(256, 256, 10), MipLevel(128, 128, 80), MipLevel(64, 64, 160),
                                           MipLevel(32, 32, 240)};
    for (const CPtr<CLtBitmap>& level : levels) {
        level->SetContainerFormat(ContainerFormat::JpegXR);
        level->SetEncodingValue(30);
    }
    MipMap mipMap(levels.front(), {levels[1], levels[2], levels[3]}, CSize(32, 32), 4);
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* stored = session->GetRoot()->PutChild("Mip");
    ASSERT_TRUE(mipMap.GetProperties(stored));

    std::vector<IClassProperty*> items;
    ASSERT_NE(stored->GetChild("Levels"), nullptr);
    stored->GetChild("Levels")->GetItems(IClassProperty::ITEM_TAG, items);
    ASSERT_EQ(items.size(), levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        IClassProperty* alone = session->GetRoot()->PutChild("Alone");
        ASSERT_TRUE(WriteEncodedBitmap(alone, *levels[i]));
        CVariant written, expected;
        ASSERT_TRUE(items[i]->GetValue("Data", written));
        ASSERT_TRUE(alone->GetValue("Data", expected));
        // Comparing the stored text catches a difference in encoding that equal sizes or similar
        // pixels would hide.
        EXPECT_EQ(written.ToString(), expected.ToString()) << "level " << i;
    }
    MipMap back;
    ASSERT_TRUE(back.SetProperties(stored));
    ASSERT_EQ(back.GetLevels().size(), levels.size());
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(back.GetLevels()[i]->GetSize(), levels[i]->GetSize());

    // A smaller level that does not read refuses the whole map, as one read after another did.
    items[2]->PutValue("Data", CVariant(QString::fromLatin1(QByteArray("not a picture").toBase64())));
    MipMap refused;
    EXPECT_FALSE(refused.SetProperties(stored));
    EXPECT_TRUE(refused.IsEmpty());
}
