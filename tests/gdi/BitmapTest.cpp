/*
 * Exercises bitmap formats, pixel access, conversion, drawing copies, storage and the CMYK
 * variant. Most cases build a small bitmap, write bytes straight through GetRowData, run one
 * operation, then compare raw bytes or the 0xAARRGGBB word from GetPixelARGB. Storage cases write
 * a bitmap to a property node and read it into a fresh bitmap. The node belongs to a session,
 * which has to stay in scope while the node is used. Reads of oversized attributes run in a child
 * process with a memory allowance, so that running over it shows up as a missing result.
 */
#include "platform/common/OCBoundedChild.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/BaseBitmap.h"
#include "platform/gdi/CMYKBitmap.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"

#include <QImage>

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <optional>

using Kernel::SupportedFormat;

namespace {

// A 32-bit bitmap filled with one straight colour.
CPtr<CLtBitmap> Filled(int w, int h, std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a)
{
    // The rows are written straight after creation, so w and h must be positive and within the
    // size limit.
    CPtr<CLtBitmap> bmp = CLtBitmap::Create(CSize(w, h), SupportedFormat::BGRA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The row pointer is asked for again on each row, so nothing here depends on how rows
            // are spaced. Bytes lie in the order B, G, R, A.
            std::uint8_t* p = bmp->GetRowData(y) + 4 * x;
            p[0] = b;
            p[1] = g;
            p[2] = r;
            p[3] = a;
        }
    return bmp;
}

} // namespace

TEST(BitmapFormat, DepthAndOrderGiveTheFormat)
{
    struct Case { int bpp; int order; SupportedFormat::Type expected; };
    // The order argument decides between two layouts at 24 and 32 bits: 0 puts red first, 1 puts
    // blue first. A depth with no format, such as 12, gives None.
    const Case cases[] = {
        {1, 1, SupportedFormat::Palette1}, {4, 0, SupportedFormat::Palette4}, {8, 1, SupportedFormat::Palette8},
        {16, 1, SupportedFormat::RGB565},  {24, 0, SupportedFormat::RGB24},   {24, 1, SupportedFormat::BGR24},
        {32, 0, SupportedFormat::RGBA32},  {32, 1, SupportedFormat::BGRA32},  {40, 1, SupportedFormat::CMYKA40},
        {48, 1, SupportedFormat::RGB48},   {64, 1, SupportedFormat::RGBA64},  {12, 1, SupportedFormat::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bpp);
        EXPECT_EQ(SupportedFormat::GetTypeFromBitsPerPixel(c.bpp, c.order), c.expected);
    }
}

TEST(BitmapFormat, NearestSupportedPrefersTheSameLayout)
{
    struct Case { SupportedFormat::Type from; unsigned mask; SupportedFormat::Type expected; };
    // The mask is an OR of format flags. RGBA64 goes to RGBA32 rather than BGR24, which keeps its
    // alpha, and Grey16 goes to Grey8 rather than to a colour format. An empty mask still yields
    // an answer, BGRA32.
    const Case cases[] = {
        {SupportedFormat::BGRA32, SupportedFormat::BGRA32 | SupportedFormat::BGR24, SupportedFormat::BGRA32},
        {SupportedFormat::RGBA64, SupportedFormat::RGBA32 | SupportedFormat::BGR24, SupportedFormat::RGBA32},
        {SupportedFormat::BGRA32, SupportedFormat::BGR24 | SupportedFormat::Grey8, SupportedFormat::BGR24},
        {SupportedFormat::Grey16, SupportedFormat::Grey8 | SupportedFormat::BGR24, SupportedFormat::Grey8},
        {SupportedFormat::CMYK32, SupportedFormat::BGR24 | SupportedFormat::RGB48, SupportedFormat::BGR24},
        {SupportedFormat::Palette4, 0, SupportedFormat::BGRA32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(SupportedFormat::NearestSupportedFormat(c.from, c.mask), c.expected);
    }
}

TEST(BitmapPixels, PixelWordsFollowEachLayout)
{
    // Bytes in memory and the word callers read for them.
    struct Case { SupportedFormat::Type format; std::vector<std::uint8_t> bytes; std::uint64_t word; int iterator; };
    // BGR, BGRA and grey words are little-endian, so bytes 11 22 33 read as 0x332211. CMYK words
    // run the other way: the first byte, C, ends up highest. In CMYKA40 the alpha is last in
    // memory but sits above C in the word, giving 0x55 then 11223344.
    const Case cases[] = {
        {SupportedFormat::BGR24, {0x11, 0x22, 0x33}, 0x332211, Kernel::CBaseBitmap::BGR24},
        {SupportedFormat::BGRA32, {0x11, 0x22, 0x33, 0x44}, 0x44332211, Kernel::CBaseBitmap::BGR32},
        {SupportedFormat::CMYK32, {0x11, 0x22, 0x33, 0x44}, 0x11223344, Kernel::CBaseBitmap::CMYK_32},
        {SupportedFormat::CMYKA40, {0x11, 0x22, 0x33, 0x44, 0x55}, 0x5511223344ull, Kernel::CBaseBitmap::CMYKA_40},
        {SupportedFormat::Grey16, {0x34, 0x12}, 0x1234, Kernel::CBaseBitmap::MONO16},
        {SupportedFormat::Palette8, {7}, 7, Kernel::CBaseBitmap::RGB8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        CPtr<CLtBitmap> bmp = CLtBitmap::Create(CSize(3, 2), c.format);
        ASSERT_TRUE(bmp);
        EXPECT_EQ(bmp->GetIteratorType(), c.iterator);
        // The size of one pixel is the offset of column 1, so this fills pixel (1, 1), which is
        // read back below.
        std::memcpy(bmp->GetRowData(1) + c.bytes.size(), c.bytes.data(), c.bytes.size());
        Kernel::PIBASE pixels(bmp.get());
        EXPECT_EQ(pixels.GetPixel(1, 1), c.word);
        // The write goes to a different pixel from the one filled by hand, so the bytes compared
        // can only have come from SetPixel.
        pixels.SetPixel(2, 0, c.word);
        EXPECT_EQ(std::memcmp(bmp->GetRowData(0) + 2 * c.bytes.size(), c.bytes.data(), c.bytes.size()), 0);
    }
}

TEST(BitmapPixels, ClipCountsNegativeRowsUpwardsAndIsClamped)
{
    CPtr<CLtBitmap> bmp = CLtBitmap::Create(CSize(10, 10), SupportedFormat::Grey8);
    Kernel::PIBASE pixels(bmp.get());
    struct Case { RECT in; CRect expected; };
    // Negative rows lose their sign and the edges are then put in order: -8 and -3 become 8 and 3,
    // hence top 3 and bottom 8. Swapped edges are ordered in the same way, and anything past the
    // 10 x 10 bitmap is cut back to its border.
    const Case cases[] = {
        {{2, -8, 5, -3}, CRect(2, 3, 5, 8)},
        {{5, 7, 2, 1}, CRect(2, 1, 5, 7)},
        {{-4, 2, 40, 30}, CRect(0, 2, 10, 10)},
    };
    for (const Case& c : cases) {
        pixels.SetClip(&c.in);
        EXPECT_EQ(pixels.GetClip(), c.expected);
    }
    // A null rectangle lifts the clip, which then covers the whole bitmap.
    pixels.SetClip(nullptr);
    EXPECT_EQ(pixels.GetClip(), CRect(0, 0, 10, 10));
    // Right and bottom are exclusive, so this clip holds columns 3 to 5 of row 4 alone.
    const RECT band{3, 4, 6, 5};
    pixels.SetClip(&band);
    const std::uint8_t row[3] = {9, 8, 7};
    // The source row starts at the clip's left edge: row[0] lands in column 3 and row[2] in column
    // 5. Row 5 equals the exclusive bottom and is refused, and column 6 keeps the zero that Create
    // gave it.
    EXPECT_TRUE(pixels.SetRow(4, row));
    EXPECT_FALSE(pixels.SetRow(5, row));
    EXPECT_EQ(bmp->GetRowData(4)[3], 9);
    EXPECT_EQ(bmp->GetRowData(4)[5], 7);
    EXPECT_EQ(bmp->GetRowData(4)[6], 0);
}

TEST(BitmapCreate, RefusesSizesOverTheLimit)
{
    // 70000 x 70000 is 4.9 billion pixels, or 19.6 billion bytes at 32 bits, too large for a
    // 32-bit count. An empty width and a depth without a format are refused as well.
    EXPECT_FALSE(CLtBitmap::CreateNoFill(CSize(70000, 70000), 32));
    EXPECT_FALSE(CLtBitmap::CreateNoFill(CSize(0, 10), 32));
    EXPECT_FALSE(CLtBitmap::CreateNoFill(CSize(10, 10), 13));
    EXPECT_TRUE(CLtBitmap::CreateNoFill(CSize(10, 10), 24));
}

TEST(BitmapConvert, FlatteningOnWhiteMixesByAlpha)
{
    CPtr<CLtBitmap> bmp = Filled(2, 2, 0, 0, 200, 128);
    CPtr<CLtBitmap> flat = bmp->CloneToSupported(SupportedFormat::BGR24, 0xFFFFFF);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->GetFormat(), SupportedFormat::BGR24);
    // Each channel is (value * 128 + 255 * 127) / 255. Red gives (25600 + 32385) / 255 = 227, and
    // the two zero channels give 32385 / 255 = 127.
    const std::uint8_t* p = std::as_const(*flat).GetRowData(1);
    EXPECT_EQ(p[2], 227);   // red: 200 at 128/255 over 255
    EXPECT_EQ(p[1], 127);
    EXPECT_EQ(p[0], 127);
}

TEST(BitmapConvert, ColourDepthChangesKeepWhatTheDepthHolds)
{
    CPtr<CLtBitmap> bmp = Filled(4, 3, 10, 20, 30, 40);
    ASSERT_TRUE(bmp->SetColourDepth(24));
    EXPECT_EQ(bmp->GetFormat(), SupportedFormat::BGR24);
    // 30, 20, 10 are 0x1E, 0x14, 0x0A. A 24-bit pixel has no alpha to report, so it reads as
    // opaque, and going back to 32 bits does not bring the old alpha of 40 back.
    EXPECT_EQ(bmp->GetPixelARGB(3, 2), 0xFF1E140Au);
    ASSERT_TRUE(bmp->SetColourDepth(32));
    EXPECT_EQ(bmp->GetPixelARGB(0, 0), 0xFF1E140Au);
    ASSERT_TRUE(bmp->SetColourDepth(8));
    EXPECT_EQ(bmp->GetFormat(), SupportedFormat::Palette8);
    // The bitmap has one colour, so its palette has one entry. The index lookup wants an exact
    // match: red 31 instead of 30 gives -1.
    EXPECT_EQ(bmp->GetPalette().size(), 1u);
    EXPECT_EQ(bmp->GetColourIndex(RGB(30, 20, 10)), 0);
    EXPECT_EQ(bmp->GetColourIndex(RGB(31, 20, 10)), -1);
    EXPECT_FALSE(bmp->SetColourDepth(12));
}

TEST(BitmapConvert, MedianCutKeepsManyColoursClose)
{
    // Blue follows x and green follows y, so all 4096 pixels differ in colour and a 256-entry
    // palette cannot hold them exactly.
    CPtr<CLtBitmap> bmp = CLtBitmap::Create(CSize(64, 64), SupportedFormat::BGR24);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = bmp->GetRowData(y) + 3 * x;
            p[0] = static_cast<std::uint8_t>(x * 4);
            p[1] = static_cast<std::uint8_t>(y * 4);
            p[2] = static_cast<std::uint8_t>((x + y) * 2);
        }
    // SetColourDepth changes the bitmap in place, so the reference has to be copied first.
    CPtr<CLtBitmap> original = bmp->Clone();
    ASSERT_TRUE(bmp->SetColourDepth(8));
    EXPECT_LE(bmp->GetPalette().size(), 256u);
    int worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint32_t a = original->GetPixelARGB(x, y), b = bmp->GetPixelARGB(x, y);
            // Shifts 0, 8 and 16 pick blue, green and red; alpha is left out. The result is the
            // largest error in a single channel, not a sum.
            for (int s = 0; s < 24; s += 8)
                worst = std::max(worst, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
        }
    EXPECT_LE(worst, 24);
    // This second reduction starts from the bitmap that is already paletted, not from the
    // original.
    ASSERT_TRUE(bmp->SetColourDepth(4));
    EXPECT_LE(bmp->GetPalette().size(), 16u);
}

TEST(BitmapConvert, ResizingGivesTheAskedSizesAndKeepsTheFormat)
{
    struct Case { int w; int h; int filter; };
    // The sizes shrink, enlarge, collapse to one pixel, and shrink one side while stretching the
    // other, each with a different filter.
    const Case cases[] = {{5, 3, 0}, {40, 30, 1}, {1, 1, 6}, {17, 90, 4}};
    CPtr<CLtBitmap> bmp = Filled(20, 10, 50, 100, 150, 255);
    ASSERT_TRUE(bmp->SetColourDepth(24));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        CPtr<CLtBitmap> resized = bmp->CreateResizedClone(c.w, c.h, c.filter);
        ASSERT_TRUE(resized);
        EXPECT_EQ(resized->GetSize(), CSize(c.w, c.h));
        EXPECT_EQ(resized->GetFormat(), SupportedFormat::BGR24);
        // 150, 100, 50 are 0x96, 0x64, 0x32. The bottom right corner is read because a filter
        // there can reach past the source, and the colour holds only if its weights still add up
        // to one.
        EXPECT_EQ(resized->GetPixelARGB(c.w - 1, c.h - 1), 0xFF966432u);   // a flat picture stays flat
    }
    EXPECT_FALSE(bmp->CreateResizedClone(0, 5, 1));
}

TEST(BitmapConvert, ThumbnailsFitWithoutEnlarging)
{
    struct Case { CSize size; CSize max; CSize expected; };
    // One factor serves both sides and is capped at 1: 400 x 200 into 100 x 100 scales by 0.25 to
    // 100 x 50, while 50 x 20 stays as it is. For 1000 x 1 the factor 0.01 would leave no height,
    // so the short side is kept at 1.
    const Case cases[] = {
        {{400, 200}, {100, 100}, {100, 50}},
        {{200, 400}, {100, 100}, {50, 100}},
        {{50, 20}, {100, 100}, {50, 20}},
        {{1000, 1}, {10, 10}, {10, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.cx);
        CPtr<CLtBitmap> bmp = Filled(c.size.cx, c.size.cy, 1, 2, 3, 255);
        ASSERT_TRUE(bmp->GenerateThumbnail(c.max));
        EXPECT_EQ(bmp->GetSize(), c.expected);
    }
}

TEST(BitmapConvert, TrimAndCloneRectClampToTheBitmap)
{
    CPtr<CLtBitmap> bmp = Filled(10, 10, 0, 0, 0, 255);
    // Marks the blue byte of pixel (6, 4), so the cuts below can be checked for position as well
    // as size.
    bmp->GetRowData(4)[4 * 6] = 99;
    // The right edge 50 is cut to 10, leaving 5 x 3, and the mark moves to (6 - 5, 4 - 3) = (1,
    // 1). A rectangle wholly outside gives null.
    CPtr<CLtBitmap> part = bmp->CloneRect(RECT{5, 3, 50, 6});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetSize(), CSize(5, 3));
    EXPECT_EQ(part->GetPixelARGB(1, 1) & 0xFF, 99u);
    EXPECT_FALSE(bmp->CloneRect(RECT{20, 20, 30, 30}));
    // An empty rectangle, with left equal to right, fails and must leave the bitmap untouched,
    // which the size check confirms.
    EXPECT_FALSE(bmp->Trim(RECT{3, 3, 3, 8}));
    EXPECT_EQ(bmp->GetSize(), CSize(10, 10));
    EXPECT_TRUE(bmp->Trim(RECT{6, 4, 8, 9}));
    EXPECT_EQ(bmp->GetSize(), CSize(2, 5));
    EXPECT_EQ(bmp->GetPixelARGB(0, 0) & 0xFF, 99u);
}

TEST(BitmapAlpha, AlphaIsOnlyTakenFrom32BitBitmaps)
{
    CPtr<CLtBitmap> bmp = Filled(3, 2, 1, 2, 3, 77);
    CPtr<CLtBitmap> alpha = bmp->GetAlpha(true);
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->GetFormat(), SupportedFormat::Grey8);
    EXPECT_EQ(std::as_const(*alpha).GetRowData(1)[2], 77);
    EXPECT_TRUE(Kernel::StripAlpha(*bmp));
    // At 24 bits the alpha channel is gone, so GetAlpha has nothing to take and returns null.
    ASSERT_TRUE(bmp->SetColourDepth(24));
    EXPECT_FALSE(bmp->GetAlpha(true));
}

TEST(BitmapSurface, DrawingCopyIsPremultipliedAndFollowsChanges)
{
    CPtr<CLtBitmap> bmp = Filled(2, 1, 0, 0, 200, 128);
    auto pixelOf = [](const CLtBitmap& b) {
        const auto surface = b.GetSurface();
        std::uint32_t p;
        // The temporary image lives until the end of this statement, so the pixel must be copied
        // out here rather than kept as a pointer.
        std::memcpy(&p, b.ToImage().constScanLine(0), 4);
        return std::pair(surface.get(), p);
    };
    const auto [surface, pixel] = pixelOf(*bmp);
    EXPECT_NE(surface, nullptr);
    // 200 * 128 / 255 rounds to 100, which is 0x64, under an alpha of 0x80.
    EXPECT_EQ(pixel, 0x80640000u);   // red 200 premultiplied by 128/255
    EXPECT_EQ(bmp->GetSurface().get(), surface);   // unchanged pixels: the same copy
    // Writing through GetRowData must make the cached copy stale. The pixel check below proves the
    // refresh: with alpha 255, red comes out whole as 0xC8. The pointer is tested against null
    // alone, since a new copy may reuse the old address.
    bmp->GetRowData(0)[3] = 255;
    EXPECT_NE(bmp->GetSurface().get(), nullptr);
    EXPECT_EQ(bmp->ToImage().pixel(0, 0), 0xFFC80000u);
}

TEST(BitmapPersist, PropertiesRoundTripEveryLayout)
{
    const SupportedFormat::Type formats[] = {SupportedFormat::BGRA32, SupportedFormat::BGR24, SupportedFormat::Palette4,
                                             SupportedFormat::CMYKAPlane, SupportedFormat::RGBA64};
    for (const SupportedFormat::Type format : formats) {
        SCOPED_TRACE(format);
        CPtr<CLtBitmap> bmp = CLtBitmap::Create(CSize(5, 3), format);
        // Each byte depends on both its row and its position, so shifted or swapped data would not
        // compare equal: row 2, byte 3 holds 62 + 21 = 83.
        for (int y = 0; y < 3; ++y)
            for (int i = 0; i < bmp->GetStride(); ++i)
                bmp->GetRowData(y)[i] = static_cast<std::uint8_t>(y * 31 + i * 7);
        if (format == SupportedFormat::Palette4)
            bmp->SetPalette({0xFF000000u, 0xFF112233u});
        // Two different numbers show up a swap of the axes, and the fresh identifier cannot match
        // a default by chance.
        bmp->SetResolution(300, 150);
        bmp->SetContainerFormat(QUuid::createUuid());
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        IClassProperty* node = session->GetFork("Bitmap", true);
        ASSERT_TRUE(bmp->GetProperties(node));
        // The reader starts without size or format, so everything compared below has to come from
        // the node.
        CPtr<CLtBitmap> back = MakePtr<CLtBitmap>();
        ASSERT_TRUE(back->SetProperties(node));
        EXPECT_TRUE(*back == *bmp);
        EXPECT_EQ(back->GetResolution(), CSize(300, 150));
        EXPECT_EQ(back->GetContainerFormat(), bmp->GetContainerFormat());
    }
}

namespace {

// An attribute as a bitmap writes its pixels: the size it says it inflates to, then a zlib stream of data and
// as many zeros after it.
QString PackedAttribute(quint32 stated, const QByteArray& data, qint64 zeros = 0)
{
    // The size goes in front as four bytes, highest first: 64 is written as 00 00 00 40.
    const char size[] = {char(stated >> 24), char(stated >> 16), char(stated >> 8), char(stated)};
    QByteArray out(size, 4);
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    // One block of 1 MiB is fed again and again, so 256 MB of zeros never has to exist in this
    // process.
    const QByteArray block(1 << 20, '\0');
    char buffer[65536];
    const auto feed = [&](const QByteArray& bytes, qint64 count, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
        stream.avail_in = uInt(count);
        // A full output buffer means deflate may still hold output for this input, so it is called
        // again until it leaves room to spare.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    };
    feed(data, data.size(), Z_NO_FLUSH);
    for (; zeros > 0; zeros -= block.size())
        feed(block, std::min<qint64>(zeros, block.size()), Z_NO_FLUSH);
    // Finishing without new input flushes what deflate held back and writes the stream's trailer,
    // so it has to come after the last block.
    feed(QByteArray(), 0, Z_FINISH);
    deflateEnd(&stream);
    return QString::fromLatin1(out.toBase64());
}

// Reads a bitmap from node in a child process that may take memoryBytes beyond this one: whether it was read,
// or none when reading it ran over.
std::optional<bool> ReadBitmapWithin(IClassProperty* node, qint64 memoryBytes)
{
    const OCBoundedChild::Result child = OCBoundedChild::Run(
        [node](int fd) {
            CLtBitmap bitmap;
            // One byte carries the answer back: 1 needs both a successful read and a valid bitmap.
            const char read = bitmap.SetProperties(node) && bitmap.IsValid() ? 1 : 0;
            return OCBoundedChild::WriteAll(fd, &read, 1);
        },
        {memoryBytes, 600000, 1}, nullptr);
    // A child that ran over, or did not deliver its byte, gives no value. That differs from false,
    // which means the bitmap was read through and refused.
    if (child.outcome != OCBoundedChild::Outcome::Finished || child.output.size() != 1)
        return std::nullopt;
    return child.output[0] == 1;
}

} // namespace

// The size a stored attribute says it inflates to is not trusted, nor what it inflates to: each inflates to no
// more than the bitmap's own size holds (its palette to 256 colours), so that a small crafted project cannot make
// the reader take gigabytes (each read here may take 64 MB), and one that does not inflate to exactly the bitmap's
// bytes is refused.
TEST(BitmapPersist, StoredPixelsInflateOnlyToTheBitmapsOwnSize)
{
    struct Case {
        const char* name;
        SupportedFormat::Type format;
        const char* attribute;
        QString value;
        bool read;
    };
    // Zeros that inflate to 256 MB, as they say.
    constexpr qint64 kBomb = qint64(256) << 20;
    const QString bomb = PackedAttribute(quint32(kBomb), QByteArray(), kBomb);
    const QByteArray pixels(4 * 4 * 4, '\x7f');   // 4 x 4 BGRA
    // The bitmap is 4 x 4 x 4 = 64 bytes. A stated size of 0xFFFFFFFF is still accepted because
    // the data inflates to 64. The 63 and 65 byte cases state their true length, so they can fail
    // only against the bitmap's own size. For the palette, 64 bytes are 16 colours of 4 bytes.
    const Case cases[] = {
        {"sound", SupportedFormat::BGRA32, "Pixels", PackedAttribute(64, pixels), true},
        {"a false size", SupportedFormat::BGRA32, "Pixels", PackedAttribute(0xFFFFFFFFu, pixels), true},
        {"pixels that inflate to 256 MB", SupportedFormat::BGRA32, "Pixels", bomb, false},
        {"a byte short", SupportedFormat::BGRA32, "Pixels", PackedAttribute(63, pixels.left(63)), false},
        {"a byte over", SupportedFormat::BGRA32, "Pixels", PackedAttribute(65, pixels + 'x'), false},
        {"not compressed", SupportedFormat::BGRA32, "Pixels", QString::fromLatin1(pixels.toBase64()), false},
        {"an alpha plane that inflates to 256 MB", SupportedFormat::CMYKAPlane, "AlphaPlane", bomb, false},
        {"a palette of 16 colours", SupportedFormat::Palette4, "Palette", PackedAttribute(64, pixels), true},
        {"a palette that inflates to 256 MB", SupportedFormat::Palette8, "Palette", bomb, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<CLtBitmap> bmp = CLtBitmap::Create(CSize(4, 4), c.format);
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        IClassProperty* node = session->GetFork("Bitmap", true);
        ASSERT_TRUE(bmp->GetProperties(node));
        // The node is complete and valid until this one attribute is replaced, so a refusal can be
        // traced to it.
        node->PutValue(c.attribute, CVariant(c.value));
        // Running over the allowance gives nullopt, which equals neither true nor false, so a case
        // that expects a refusal also fails if the reader inflates too much first.
        EXPECT_EQ(ReadBitmapWithin(node, 64 << 20), std::optional<bool>(c.read));
    }
}

TEST(BitmapPersist, CreatedByItsNameAndItsOldAlias)
{
    for (const char* name : {"CLtBitmap", "OrvexGDI::CLtGdiBitmap"}) {
        // An unknown name that gave a null object would fail here too, as dynamic_cast of null is
        // null.
        std::unique_ptr<OCObject> object = OCObjectFactory::Create(QString::fromLatin1(name));
        EXPECT_NE(dynamic_cast<CLtBitmap*>(object.get()), nullptr) << name;
    }
}

TEST(BitmapCMYK, ConvertsTo40BitsAndToBGRA)
{
    CPtr<CCMYKBitmap> bmp = MakePtr<CCMYKBitmap>(2, 1, SupportedFormat::CMYK32);
    std::uint8_t* p = bmp->GetRowData(0);
    // Bytes are in the order C, M, Y, K: full magenta and yellow make red, and K alone makes
    // black.
    const std::uint8_t pixels[8] = {0, 255, 255, 0, 0, 0, 0, 255};   // red, black
    std::memcpy(p, pixels, 8);
    CPtr<CLtBitmap> bgra = bmp->ConvertBGRA();
    ASSERT_TRUE(bgra);
    EXPECT_EQ(bgra->GetPixelARGB(0, 0), 0xFFFF0000u);
    EXPECT_EQ(bgra->GetPixelARGB(1, 0), 0xFF000000u);
    ASSERT_TRUE(bmp->ConvertTo40BPP());
    EXPECT_EQ(bmp->GetFormat(), SupportedFormat::CMYKA40);
    // The conversion works in place and adds an opaque alpha, which the pixel word puts above the
    // inks: FF, then 00 FF FF 00.
    EXPECT_EQ(Kernel::PIBASE(bmp.get()).GetPixel(0, 0), 0xFF00FFFF00ull);
    // Clone has to keep the derived class, or the copy would lose the CMYK conversions.
    EXPECT_NE(dynamic_cast<CCMYKBitmap*>(bmp->Clone().get()), nullptr);
}
