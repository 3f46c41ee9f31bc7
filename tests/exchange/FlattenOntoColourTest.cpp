// Flattening bitmaps onto a solid colour: blending of partly transparent pixels, fully transparent ones with and
// without replacing, layouts without alpha, rectangles and the bitmaps that have no layout.
#include "exchange/FilterManager.h"
#include "exchange/FlattenOntoColour.h"
#include "platform/gdi/LtBitmap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Kernel::SupportedFormat;
constexpr COLORREF kFlattenWhite = 0xFFFFFF;
// COLORREF keeps red in its lowest byte (0x00BBGGRR), so 0x0000FF is pure red and not blue.
constexpr COLORREF kFlattenRed = 0x0000FF;

// The tests count on a new bitmap starting as zero bytes: black in Grey8 and RGB24, fully
// transparent in RGBA32. The check is an EXPECT because ASSERT leaves with a bare return, which a
// function with a result cannot use.
CPtr<CLtBitmap> flattenTestBitmap(SupportedFormat::Type format, int w = 4, int h = 4)
{
    CPtr<CLtBitmap> bitmap = CLtBitmap::Create(CSize(w, h), format);
    EXPECT_TRUE(bitmap);
    return bitmap;
}

} // namespace

TEST(FlattenOntoColour, PixelsOfEachAlphaLayoutBlendOverTheColour)
{
    struct Case {
        const char* what;
        SupportedFormat::Type format;
        // For 16-bit channels each pair holds the low byte first, so {0x00, 200} is 200 x 256 =
        // 51200.
        std::vector<std::uint8_t> pixel;     // stored bytes of pixel (0, 0)
        COLORREF colour;
        // Passed on as the third argument. It matters for 16-bit channels: false blends their high
        // bytes only, true blends the whole 16-bit values.
        bool wide;
        std::vector<std::uint8_t> expected;
    };
    // The two RGBA64 cases differ in depth. Through high bytes, the 200 blends to 227 as in an
    // 8-bit pixel, the low bytes stay 0 and the alpha ends as 0xFF00. At full depth, white counts
    // as 255 x 256 = 65280, the red result 58240 is stored as 0x80, 0xE3, and green and blue
    // become 65280 x 32768 / 65535 = 32640, stored as 0x80, 0x7F. The alpha then ends as 0xFFFF.
    const Case cases[] = {
        // (255 x 127 + 200 x 128) / 255 = 227
        {"RGBA red 200 at alpha 128 on white", SupportedFormat::RGBA32, {200, 0, 0, 128}, kFlattenWhite, false, {227, 127, 127, 255}},
        {"BGRA keeps its order", SupportedFormat::BGRA32, {0, 0, 200, 128}, kFlattenWhite, false, {127, 127, 227, 255}},
        {"opaque pixels stay", SupportedFormat::RGBA32, {1, 2, 3, 255}, kFlattenRed, false, {1, 2, 3, 255}},
        {"grey with alpha blends against each channel", SupportedFormat::GreyAlpha, {100, 128}, kFlattenRed, false,
         // red: (255 x 127 + 100 x 128) / 255 = 177; green and blue: 100 x 128 / 255 = 50; mean 92
         {92, 255}},
        {"16-bit channels through their high bytes", SupportedFormat::RGBA64, {0x00, 200, 0, 0, 0, 0, 0x00, 128}, kFlattenWhite, false,
         {0, 227, 0, 127, 0, 127, 0x00, 0xFF}},
        {"16-bit channels at full depth", SupportedFormat::RGBA64, {0x00, 200, 0, 0, 0, 0, 0xFF, 0x7F}, kFlattenWhite, true,
         // alpha 32767 of 65535: (65280 x 32768 + 51200 x 32767) / 65535 = 58240
         {0x80, 0xE3, 0x80, 0x7F, 0x80, 0x7F, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPtr<CLtBitmap> bitmap = flattenTestBitmap(c.format, 1, 1);
        std::memcpy(bitmap->GetRowData(0), c.pixel.data(), c.pixel.size());
        FlattenOntoColour flatten;
        flatten.colour = c.colour;
        ASSERT_TRUE(FlattenBitmapOntoColour(*bitmap, flatten, c.wide, false));
        // The bitmap is one pixel, so the expected size is the pixel's size. Comparing vectors
        // makes a failure print all the bytes and not just the first that differs.
        EXPECT_EQ(std::vector<std::uint8_t>(bitmap->GetRowData(0), bitmap->GetRowData(0) + c.expected.size()), c.expected);
        // No case has an alpha of zero, so each pixel can be blended and nothing is left over.
        EXPECT_FALSE(flatten.leftOver);
    }
}

// A pixel with alpha 0 is not blended like the others. It keeps its bytes, alpha included, unless
// replace is set, when it takes the plain colour and becomes opaque. The call returns true both
// ways; only leftOver tells them apart.
TEST(FlattenOntoColour, FullyTransparentPixelsAreLeftOrReplaced)
{
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        CPtr<CLtBitmap> bitmap = flattenTestBitmap(SupportedFormat::RGBA32, 1, 1);
        // Colour bytes other than zero under the zero alpha show that an untouched pixel keeps its
        // hidden colour too.
        const std::uint8_t clear[4] = {9, 8, 7, 0};
        std::memcpy(bitmap->GetRowData(0), clear, 4);
        FlattenOntoColour flatten;
        // Three different channels, so that swapping red and blue would show in the stored bytes.
        flatten.colour = RGB(10, 20, 30);
        flatten.replace = replace;
        ASSERT_TRUE(FlattenBitmapOntoColour(*bitmap, flatten, false, false));
        const std::vector<std::uint8_t> got(bitmap->GetRowData(0), bitmap->GetRowData(0) + 4);
        const std::vector<std::uint8_t> expected = replace ? std::vector<std::uint8_t>{10, 20, 30, 255} : std::vector<std::uint8_t>{9, 8, 7, 0};
        EXPECT_EQ(got, expected);
        EXPECT_EQ(flatten.leftOver, !replace);
    }
}

// Without an alpha channel there is nothing to blend by, so such a bitmap either stays as it is
// and reports leftOver, or is filled with the colour in the form its layout can hold: bytes, a
// palette index or a grey.
TEST(FlattenOntoColour, LayoutsWithoutAlphaTakeTheColourOnlyWhenReplacing)
{
    CPtr<CLtBitmap> rgb = flattenTestBitmap(SupportedFormat::RGB24);
    FlattenOntoColour keep;
    keep.colour = RGB(1, 2, 3);
    ASSERT_TRUE(FlattenBitmapOntoColour(*rgb, keep, false, false));
    EXPECT_TRUE(keep.leftOver);
    // First byte of the last pixel, at row 3 and byte offset 9. A fill would have made it nonzero.
    EXPECT_EQ(rgb->GetRowData(3)[3 * 3], 0);

    // The copy brings leftOver along as true, so the check after the next call also shows that the
    // call clears it.
    FlattenOntoColour fill = keep;
    fill.replace = true;
    ASSERT_TRUE(FlattenBitmapOntoColour(*rgb, fill, false, false));
    EXPECT_FALSE(fill.leftOver);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(std::vector<std::uint8_t>(rgb->GetRowData(y) + 3 * x, rgb->GetRowData(y) + 3 * x + 3),
                      (std::vector<std::uint8_t>{1, 2, 3}));

    // A 1-bit bitmap of black and white takes the index nearest red: black.
    CPtr<CLtBitmap> mono = flattenTestBitmap(SupportedFormat::Palette1, 8, 1);
    // Index 0 is black and index 1 white. Red (255, 0, 0) differs from black in one channel and
    // from white in two, which makes index 0 the nearer.
    mono->SetPalette({0xFF000000u, 0xFFFFFFFFu});
    // All eight pixels start as index 1. The expected byte 0x00 is also what a new bitmap holds,
    // so without this line the check would pass even if nothing were written.
    std::memset(mono->GetRowData(0), 0xFF, 1);
    FlattenOntoColour onRed;
    onRed.colour = kFlattenRed;
    onRed.replace = true;
    ASSERT_TRUE(FlattenBitmapOntoColour(*mono, onRed, false, false));
    EXPECT_EQ(mono->GetRowData(0)[0], 0x00);

    CPtr<CLtBitmap> grey = flattenTestBitmap(SupportedFormat::Grey8, 1, 1);
    ASSERT_TRUE(FlattenBitmapOntoColour(*grey, onRed, false, false));
    // Grey takes the plain mean of the channels, (255 + 0 + 0) / 3 = 85, and not a weighted
    // brightness.
    EXPECT_EQ(grey->GetRowData(0)[0], 255 / 3);
}

TEST(FlattenOntoColour, ARectangleGivenUpwardsWorksOnItsRowsOnly)
{
    CPtr<CLtBitmap> bitmap = flattenTestBitmap(SupportedFormat::Grey8, 2, 60);
    FlattenOntoColour flatten;
    flatten.colour = kFlattenWhite;
    flatten.replace = true;
    // With y counted upwards, the top is -10 and the bottom -50, so Height() is negative. The
    // rectangle stands for rows 10 to 49, 40 rows in all.
    flatten.rect = CRect(0, -10, 2, -50);
    int rows = 0;
    // Called once for each row worked on, with the rectangle's 40 rows as the total and not the
    // bitmap's 60.
    flatten.progress = [&rows](int, int total) {
        ++rows;
        EXPECT_EQ(total, 40);
    };
    ASSERT_TRUE(FlattenBitmapOntoColour(*bitmap, flatten, false, false));
    EXPECT_EQ(rows, 40);
    // Rows 9 and 50 lie just outside and must stay 0; rows 10 and 49 are the first and last
    // inside. The last one is read in column 1 to cover the full width of 2.
    EXPECT_EQ(bitmap->GetRowData(9)[0], 0);
    EXPECT_EQ(bitmap->GetRowData(10)[0], 255);
    EXPECT_EQ(bitmap->GetRowData(49)[1], 255);
    EXPECT_EQ(bitmap->GetRowData(50)[0], 0);
}

TEST(FlattenOntoColour, TransparentBitmapsOfAListBecomeOpaqueOnTheColour)
{
    CPtr<CLtBitmap> clear = flattenTestBitmap(SupportedFormat::RGBA32, 1, 1);
    // The two bitmaps have the same zeroed pixels and differ only in this flag, so it is the flag,
    // not the alpha, that decides which one is flattened.
    clear->SetTransparent(true);
    CPtr<CLtBitmap> opaque = flattenTestBitmap(SupportedFormat::RGBA32, 1, 1);
    opaque->SetTransparent(false);
    // The null entry must be passed over without harm. The clear pixel turning into the plain
    // colour shows that fully transparent pixels are replaced here.
    CVantilFilterManager::FlattenTransparentBitmaps({clear, opaque, nullptr}, RGB(10, 20, 30));
    EXPECT_FALSE(clear->IsTransparent());
    EXPECT_EQ(std::vector<std::uint8_t>(clear->GetRowData(0), clear->GetRowData(0) + 4), (std::vector<std::uint8_t>{10, 20, 30, 255}));
    // Left alone: still its zeroed, fully transparent pixel.
    EXPECT_EQ(opaque->GetRowData(0)[3], 0);
}
