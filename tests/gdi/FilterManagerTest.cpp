/*
 * Drives FilterManager through saving, loading and diagnosing pictures and checks pixels, sizes,
 * formats and error codes. The usual path is Noise, then Save into a QByteArray, then LoadBytes,
 * then a comparison with the original. Broken input is a good file cut or overwritten, or is built
 * with PngHeaderOnly when a header must claim a size with no data behind it. RecordingManager
 * takes the place of the plain manager where calls to the size hook are counted. Each test makes
 * its own manager, and the plugin test also needs its own process, since it looks at what is
 * mapped into memory.
 */
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "support/OrientedJpeg.h"

#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>

using Kernel::SupportedFormat;
using OrvexGDI::ImageTooLargeInfo;
using OrvexGDI::tagImportInfo;
namespace ContainerFormat = OrvexGDI::ContainerFormat;

namespace {

// Overrides the hook for oversized pictures so that a test can see how often it was called and
// with what. The counter is not reset between loads: a test that expects no further call compares
// with the earlier total.
class RecordingManager : public FilterManager {
public:
    void OnImageTooLarge(const ImageTooLargeInfo& info, const tagImportInfo*) override
    {
        ++calls;
        last = info;
    }
    int calls = 0;
    // Holds the latest report alone, and means something once calls is above 0.
    ImageTooLargeInfo last;
};

// Bitwise CRC-32 as PNG uses it: the reflected polynomial, a register that starts as all ones and
// an inverted result. With a wrong sum, a decoder that checks it would turn down the handmade
// chunks for a reason the tests do not mean.
std::uint32_t Crc32(const QByteArray& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // Goes through uint8_t first, since where char is signed a byte such as 0x89 would widen
        // to 0xFFFFFF89 and upset the upper 24 bits.
        crc ^= static_cast<std::uint8_t>(c);
        // 0u - (crc & 1u) is a mask: a low bit of 1 gives 0xFFFFFFFF and lets the polynomial
        // through, a low bit of 0 gives 0 and leaves the plain shift.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Lays out one PNG chunk: big-endian length, type, data, CRC. Empty data is allowed and gives 12
// bytes. Exactly four characters of type are read, so it must hold at least that many.
QByteArray Chunk(const char* type, const QByteArray& data)
{
    // The checksum covers type and data, while the length counts the data alone; hence the
    // separate body.
    QByteArray body = QByteArray(type, 4) + data;
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), out.data());
    out += body;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(Crc32(body), crc.data());
    return out + crc;
}

// A PNG whose header claims width x height pixels, with no picture data behind it.
QByteArray PngHeaderOnly(quint32 width, quint32 height)
{
    // IHDR is 13 bytes: width at 0, height at 4, then depth, colour type, compression, filter and
    // interlace. The last three stay 0.
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(width, ihdr.data());
    qToBigEndian<quint32>(height, ihdr.data() + 4);
    ihdr[8] = 8;   // bit depth
    ihdr[9] = 6;   // RGBA
    // The signature takes 8 bytes and the IHDR chunk 25, so the IDAT chunk begins at byte 33.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", QByteArray()) + Chunk("IEND", QByteArray());
}

// Noise in every channel, so that a cut-off file really lacks pixels.
CPtr<CLtBitmap> Noise(int w, int h, SupportedFormat::Type format)
{
    CPtr<CLtBitmap> bmp = CLtBitmap::Create(CSize(w, h), format);
    // A constant seed gives the same picture for the same size and format, so a failure can be
    // repeated. The loop runs over the stride and so fills any padding bytes too.
    std::mt19937 random(7);
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < bmp->GetStride(); ++i)
            bmp->GetRowData(y)[i] = static_cast<std::uint8_t>(random());
    // Each byte value is a valid index because the palette has 256 entries. Their alpha is forced
    // to 0xFF, so the palette is opaque.
    if (SupportedFormat::IsPalette(format)) {
        std::vector<std::uint32_t> palette(256);
        for (std::uint32_t& c : palette)
            c = 0xFF000000u | (random() & 0xFFFFFF);
        bmp->SetPalette(palette);
    }
    return bmp;
}

// Gives null when the load failed or returned another kind of bitmap, so one ASSERT_TRUE on the
// result covers both.
CPtr<CLtBitmap> AsLt(const CPtr<CBitmap>& b) { return CPtr<CLtBitmap>(dynamic_cast<CLtBitmap*>(b.get())); }

// Loads from memory with no file name to hint at the format, so the content, or guid when given,
// has to decide. subIndex asks for a reduced size, each step halving the sides.
CPtr<CLtBitmap> LoadBytes(FilterManager& fm, const QByteArray& bytes, HRESULT* hr = nullptr, int subIndex = 0,
                          const QUuid* guid = nullptr)
{
    return AsLt(fm.Load(reinterpret_cast<const BYTE*>(bytes.constData()), bytes.size(), -1, guid, false, subIndex, hr));
}

// Returns the largest difference in a single channel, alpha included; 0 means that the ARGB values
// agree at every pixel. The loops follow the size of a, so b must be at least as large: compare
// the sizes first.
int WorstChannelDifference(const CLtBitmap& a, const CLtBitmap& b)
{
    int worst = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            const std::uint32_t p = a.GetPixelARGB(x, y), q = b.GetPixelARGB(x, y);
            for (int s = 0; s < 32; s += 8)
                worst = std::max(worst, std::abs(int((p >> s) & 0xFF) - int((q >> s) & 0xFF)));
        }
    return worst;
}

} // namespace

// The format must come back as well as the pixels, so a writer that widened Palette8 or Grey8 to
// 24 bits, or cut RGBA64 to 8 bits a channel, fails here even if the picture looks right.
TEST(FilterManagerPng, RoundTripKeepsPixelsAndDepth)
{
    FilterManager fm;
    const SupportedFormat::Type formats[] = {SupportedFormat::BGRA32, SupportedFormat::BGR24, SupportedFormat::Palette8,
                                             SupportedFormat::Grey8, SupportedFormat::RGBA64};
    for (const SupportedFormat::Type format : formats) {
        SCOPED_TRACE(format);
        // At 13 pixels a 24-bit row has 39 bytes, which is no multiple of four, so a mix-up of row
        // length and stride would show.
        CPtr<CLtBitmap> original = Noise(13, 7, format);
        original->SetResolution(300, 300);
        QByteArray png;
        ASSERT_TRUE(fm.Save(original.get(), png, ContainerFormat::Png));
        // Starts as a failure, so that the S_OK expected below must have been written by Load.
        HRESULT hr = E_FAIL;
        CPtr<CLtBitmap> back = LoadBytes(fm, png, &hr);
        ASSERT_TRUE(back);
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(back->GetFormat(), format);
        EXPECT_TRUE(*back == *original);
        EXPECT_EQ(back->GetContainerFormat(), ContainerFormat::Png);
        EXPECT_EQ(back->GetResolution(), CSize(300, 300));
    }
}

TEST(FilterManagerPng, FormatComesFromTheContentNotTheName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("really-a-png.jpg"));
    FilterManager fm;
    CPtr<CLtBitmap> original = Noise(8, 8, SupportedFormat::BGR24);
    // Save follows the id it is given, so PNG bytes end up under a .jpg name and the later load
    // can succeed only by looking at the content.
    ASSERT_TRUE(fm.Save(original.get(), path, ContainerFormat::Png));
    EXPECT_TRUE(fm.CanImport(path));
    CPtr<CLtBitmap> back = AsLt(fm.Load(path));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetContainerFormat(), ContainerFormat::Png);
    EXPECT_TRUE(*back == *original);
    // Told it is a JPEG, the PNG bytes are refused.
    EXPECT_FALSE(fm.Load(path, -1, &ContainerFormat::Jpeg));
}

// The file holds no pixels, so a size check that came after decoding would report bad data instead
// of a file that is too large.
TEST(FilterManagerLimit, RefusesHugePicturesFromTheHeaderAlone)
{
    RecordingManager fm;
    const QByteArray header = PngHeaderOnly(10000, 8000);   // 80 million pixels, and no pixel data
    HRESULT hr = S_OK;
    EXPECT_FALSE(LoadBytes(fm, header, &hr));
    EXPECT_EQ(fm.calls, 1);
    EXPECT_EQ(fm.last.size, CSize(10000, 8000));
    EXPECT_EQ(fm.last.limit, FilterManager::kDefaultImageSizeLimit);
    EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE));
    // Just under the limit the header passes the size check (and then fails for want of pixels).
    EXPECT_FALSE(LoadBytes(fm, PngHeaderOnly(8192, 8192), &hr));
    // 8192 x 8192 is 67,108,864 pixels, below the 80,000,000 refused above. The unchanged count
    // tells this failure apart from a refusal for size.
    EXPECT_EQ(fm.calls, 1);
    EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_INVALID_DATA));
}

// The limit counts pixels and is inclusive: 100 x 60 is 6000, refused at 5999 and read at 6000. A
// new limit applies to the next load by the same manager.
TEST(FilterManagerLimit, LimitCanBeLowered)
{
    RecordingManager fm;
    QByteArray png;
    ASSERT_TRUE(fm.Save(Noise(100, 60, SupportedFormat::BGR24).get(), png, ContainerFormat::Png));
    fm.SetImageSizeLimit(5999);
    EXPECT_FALSE(LoadBytes(fm, png));
    EXPECT_EQ(fm.calls, 1);
    fm.SetImageSizeLimit(6000);
    EXPECT_TRUE(LoadBytes(fm, png));
    EXPECT_EQ(fm.calls, 1);
}

// Each case must give null and a failing code, however much the decoder managed to read first; a
// half-filled picture does not count as a success.
TEST(FilterManagerErrors, BrokenInputFailsCleanly)
{
    FilterManager fm;
    QByteArray png, jpeg;
    ASSERT_TRUE(fm.Save(Noise(64, 64, SupportedFormat::BGR24).get(), png, ContainerFormat::Png));
    ASSERT_TRUE(fm.Save(Noise(64, 64, SupportedFormat::BGR24).get(), jpeg, ContainerFormat::Jpeg, -1, 90));
    struct Case { const char* name; QByteArray bytes; };
    // A PNG's signature and IHDR fill 33 bytes, so left(40) ends inside the following chunk. A
    // JPEG closes with a two-byte marker, which left(size - 2) drops. Offset 16 is where the PNG
    // width starts, after 8 bytes of signature, 4 of length and 4 of type. The replacement works
    // on a copy, because replace edits in place.
    const Case cases[] = {
        {"png cut in half", png.left(png.size() / 2)},
        {"png header only", png.left(40)},
        {"jpeg cut in half", jpeg.left(jpeg.size() / 2)},
        {"jpeg without its end", jpeg.left(jpeg.size() - 2)},
        {"not a picture", QByteArray("hello, this is text and no picture at all")},
        {"png with a damaged header", QByteArray(png).replace(16, 4, "\0\0\0\0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as success, so a load that fails without setting the code is noticed.
        HRESULT hr = S_OK;
        EXPECT_FALSE(LoadBytes(fm, c.bytes, &hr));
        EXPECT_TRUE(FAILED(hr));
    }
    HRESULT hr = S_OK;
    EXPECT_FALSE(fm.Load(nullptr, 0, -1, nullptr, false, 0, &hr));
    EXPECT_EQ(hr, E_INVALIDARG);
    EXPECT_FALSE(fm.Load(QStringLiteral("/nonexistent/picture.png"), -1, nullptr, false, 0, &hr));
    EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}

// The same broken files, diagnosed as the user is told of them; a sound one diagnoses as none, and a refusal for
// size tells the hook nothing more.
TEST(FilterManagerErrors, ABrokenFileIsToldApartByWhatIsWrongWithIt)
{
    using OrvexGDI::PictureProblem;
    RecordingManager fm;
    QByteArray png, jpeg;
    ASSERT_TRUE(fm.Save(Noise(64, 64, SupportedFormat::BGR24).get(), png, ContainerFormat::Png));
    ASSERT_TRUE(fm.Save(Noise(64, 64, SupportedFormat::BGR24).get(), jpeg, ContainerFormat::Jpeg, -1, 90));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case { const char* name; QByteArray bytes; PictureProblem expected; };
    // The expected values show where the lines are drawn. Half a file, a missing end marker and a
    // lone header all count as CutShort, while a header that is there but wrong is Damaged. A huge
    // size claim wins over the absent pixel data.
    const Case cases[] = {
        {"sound.png", png, PictureProblem::None},
        {"sound.jpg", jpeg, PictureProblem::None},
        {"empty.png", QByteArray(), PictureProblem::Empty},
        {"half.png", png.left(png.size() / 2), PictureProblem::CutShort},
        {"half.jpg", jpeg.left(jpeg.size() / 2), PictureProblem::CutShort},
        {"endless.jpg", jpeg.left(jpeg.size() - 2), PictureProblem::CutShort},
        {"header.png", png.left(40), PictureProblem::CutShort},
        {"damaged.png", QByteArray(png).replace(16, 4, "\0\0\0\0"), PictureProblem::Damaged},
        {"text.png", "hello, this is text and no picture at all", PictureProblem::NotAPicture},
        {"huge.png", PngHeaderOnly(10000, 8000), PictureProblem::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closing flushes QFile's buffer; DiagnoseFile is given the path alone and could otherwise
        // see a shorter file.
        file.close();
        EXPECT_EQ(fm.DiagnoseFile(path), c.expected);
    }
    EXPECT_EQ(fm.calls, 0);
    // A path with nothing behind it and a directory share one answer, distinct from Empty, which
    // is for a file of 0 bytes.
    EXPECT_EQ(fm.DiagnoseFile(dir.filePath(QStringLiteral("missing.png"))), PictureProblem::Unreadable);
    EXPECT_EQ(fm.DiagnoseFile(dir.path()), PictureProblem::Unreadable);
}

// Three saves that must fail: a bitmap with no pixels, an id that no filter has, and no bitmap.
// The old content surviving shows that the target was neither truncated nor replaced on the way.
TEST(FilterManagerErrors, SavingFailsWithoutTouchingTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    FilterManager fm;
    CPtr<CLtBitmap> empty = MakePtr<CLtBitmap>();
    EXPECT_FALSE(fm.Save(empty.get(), path, ContainerFormat::Png));
    EXPECT_FALSE(fm.Save(Noise(4, 4, SupportedFormat::BGR24).get(), path, QUuid::createUuid()));
    EXPECT_FALSE(fm.Save(nullptr, path, ContainerFormat::Png));
    // Opened afresh by name, so it reads whatever now stands at the path, even a file swapped in
    // by a rename.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
}

TEST(FilterManagerFormats, LossyAndOtherFormatsRoundTrip)
{
    FilterManager fm;
    struct Case { QUuid guid; const char* name; int tolerance; };
    const Case cases[] = {
        {ContainerFormat::Jpeg, "jpeg", 6}, {ContainerFormat::Tiff, "tiff", 0},
        {ContainerFormat::Bmp, "bmp", 0},   {ContainerFormat::WebP, "webp", 0},
    };
    // A gentle ramp instead of noise: blue is fixed at 40, green runs from 100 to 123 across and
    // red from 200 down to 185. Neighbours differ by one level at most in a channel, which lossy
    // codecs keep closely, so a small tolerance is enough.
    CPtr<CLtBitmap> original = CLtBitmap::Create(CSize(24, 16), SupportedFormat::BGR24);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            std::uint8_t* p = original->GetRowData(y) + 3 * x;
            p[0] = 40;
            p[1] = static_cast<std::uint8_t>(100 + x);
            p[2] = static_cast<std::uint8_t>(200 - y);
        }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null export filter ends the condition first, so the import filter is asked only for
        // formats that can be written.
        if (!fm.ExportFilterFromGuid(c.guid) || !fm.ImportFilterFromGuid(c.guid)->CanImport())
            continue;   // no codec installed for it here
        QByteArray bytes;
        ASSERT_TRUE(fm.Save(original.get(), bytes, c.guid, -1, c.guid == ContainerFormat::WebP ? 100 : 95));
        CPtr<CLtBitmap> back = LoadBytes(fm, bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetContainerFormat(), c.guid);
        // ASSERT rather than EXPECT, because the pixel comparison reads both bitmaps at the same
        // coordinates.
        ASSERT_EQ(back->GetSize(), original->GetSize());
        EXPECT_LE(WorstChannelDifference(*back, *original), c.guid == ContainerFormat::WebP ? 8 : c.tolerance);
    }
}

// Index n divides each side by 2 to the power n: 64 x 48, 32 x 24, 16 x 12 and 8 x 6. Both sides
// divide by 8, so rounding plays no part.
TEST(FilterManagerFormats, SubSamplingReducesByPowersOfTwo)
{
    FilterManager fm;
    for (const QUuid& guid : {ContainerFormat::Png, ContainerFormat::Jpeg}) {
        QByteArray bytes;
        ASSERT_TRUE(fm.Save(Noise(64, 48, SupportedFormat::BGR24).get(), bytes, guid));
        for (int index = 0; index <= 3; ++index) {
            SCOPED_TRACE(index);
            CPtr<CLtBitmap> back = LoadBytes(fm, bytes, nullptr, index);
            ASSERT_TRUE(back);
            EXPECT_EQ(back->GetSize(), CSize(64 >> index, 48 >> index));
        }
    }
}

// Cameras store photos as the sensor saw them and tag how to stand them up; every orientation reads upright,
// at the upright size (turned ones at half size too), while the file's own bytes only go to PDF when they
// need no turning.
TEST(FilterManagerJpegOrientation, EveryExifOrientationReadsUpright)
{
    FilterManager fm;
    const QImage upright = OrientedJpeg::Upright(60, 40);
    // EXIF defines the values 1 to 8. Orientations 5 to 8 store the picture on its side, here 40 x
    // 60, so the size check catches a reader that turns the pixels but not the dimensions.
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QByteArray jpeg = OrientedJpeg::Make(upright, orientation);
        const CPtr<CLtBitmap> back = LoadBytes(fm, jpeg);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->GetSize(), CSize(60, 40));
        // JPEG shifts colours a little, so each channel may be off by up to 39. Red and blue at
        // the top corners tell a mirrored picture from an upright one, and the white point at the
        // bottom tells one that is upside down.
        const auto near = [&back](int x, int y, QRgb expected) {
            const QRgb p = back->GetPixelARGB(x, y);
            return std::abs(qRed(p) - qRed(expected)) < 40 && std::abs(qGreen(p) - qGreen(expected)) < 40 &&
                   std::abs(qBlue(p) - qBlue(expected)) < 40;
        };
        EXPECT_TRUE(near(8, 6, qRgb(255, 0, 0))) << "top left";
        EXPECT_TRUE(near(52, 6, qRgb(0, 0, 255))) << "top right";
        EXPECT_TRUE(near(30, 34, qRgb(255, 255, 255))) << "bottom";
        EXPECT_EQ(back->GetSourceJpeg().isEmpty(), orientation != 1);
        const CPtr<CLtBitmap> half = LoadBytes(fm, jpeg, nullptr, 1);
        ASSERT_TRUE(half);
        EXPECT_EQ(half->GetSize(), CSize(30, 20));
    }
}

// Extensions match without regard to case and may come bare, with a dot or as a whole file name;
// an unknown one gives the null QUuid.
TEST(FilterManagerFormats, FiltersByIdAndExtension)
{
    FilterManager fm;
    struct Case { const char* extension; QUuid guid; };
    const Case cases[] = {
        {"png", ContainerFormat::Png}, {".JPG", ContainerFormat::Jpeg}, {"photo.jpeg", ContainerFormat::Jpeg},
        {"tif", ContainerFormat::Tiff}, {"x.bmp", ContainerFormat::Bmp}, {"xyz", QUuid()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(fm.GetGuidFromExtn(QString::fromLatin1(c.extension)), c.guid);
    }
    EXPECT_TRUE(fm.ImportFilterFromGuid(ContainerFormat::JpegXR));
    EXPECT_TRUE(fm.ExportFilterFromGuid(ContainerFormat::JpegXR));
    EXPECT_EQ(fm.GetGuidFromExtn(QStringLiteral("copy.wdp")), ContainerFormat::JpegXR);
    EXPECT_FALSE(fm.ImportFilterFromGuid(QUuid::createUuid()));
    EXPECT_EQ(fm.ExportFilterFromExtn(QStringLiteral("png"))->GetDefaultExtension(), QStringLiteral("png"));
    const QString filters = fm.GetImportFilterString();
    EXPECT_TRUE(filters.contains(QStringLiteral("PNG picture|*.png|")));
    // Negative section indexes count from the right: -1 is the last pattern list and -2 its label.
    // This checks that the entry for all pictures comes last and that no separator trails it.
    EXPECT_TRUE(filters.section(QLatin1Char('|'), -2, -2) == QStringLiteral("All pictures"));
    EXPECT_GT(fm.GetNumExportFilters(), 0);
    EXPECT_TRUE(fm.ExportFilterFromIndex(0));
    // Indexes run from 0 to the count less one; the count itself must give null.
    EXPECT_FALSE(fm.ExportFilterFromIndex(fm.GetNumExportFilters()));
}

// No quality is passed to Save, and this format must then be lossless. The noise fills alpha too,
// so colours multiplied by alpha and divided back on the way would lose low bits and break the
// demand for zero difference.
TEST(FilterManagerJpegXr, RoundTripKeepsEveryPixelAndItsAlpha)
{
    FilterManager fm;
    CPtr<CLtBitmap> original = Noise(37, 23, SupportedFormat::BGRA32);
    original->SetResolution(150, 150);
    QByteArray jxr;
    ASSERT_TRUE(fm.Save(original.get(), jxr, ContainerFormat::JpegXR));
    EXPECT_TRUE(jxr.startsWith(QByteArray("II\xBC", 3)));
    HRESULT hr = E_FAIL;
    CPtr<CLtBitmap> back = LoadBytes(fm, jxr, &hr);
    ASSERT_TRUE(back);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(back->GetSize(), original->GetSize());
    EXPECT_EQ(WorstChannelDifference(*back, *original), 0);
    EXPECT_EQ(back->GetContainerFormat(), ContainerFormat::JpegXR);
    // Named by id it loads the same; reduced it halves.
    EXPECT_TRUE(LoadBytes(fm, jxr, nullptr, 0, &ContainerFormat::JpegXR));
    CPtr<CLtBitmap> half = LoadBytes(fm, jxr, nullptr, 1);
    ASSERT_TRUE(half);
    // Odd sides round down when halved: 37 gives 18 and 23 gives 11.
    EXPECT_EQ(half->GetSize(), CSize(18, 11));
    // An opaque picture stays opaque; a lossy one keeps its size.
    CPtr<CLtBitmap> opaque = Noise(16, 16, SupportedFormat::BGR24);
    // Save reuses the buffer of the first picture, so reading back 16 x 16 rather than 37 x 23
    // also shows that the old bytes were replaced.
    ASSERT_TRUE(fm.Save(opaque.get(), jxr, ContainerFormat::JpegXR, -1, 60));
    back = LoadBytes(fm, jxr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetSize(), CSize(16, 16));
    EXPECT_EQ(back->GetPixelARGB(5, 5) >> 24, 0xFFu);
}

// A lossy picture keeps the colour of a flat area at every quality: a cream page must not come back orange or
// grey. Lower qualities still take fewer bytes for a busy picture.
TEST(FilterManagerJpegXr, LossyQualitiesKeepFlatColours)
{
    FilterManager fm;
    for (const int quality : {100, 60, 30, 10, 1}) {
        for (const QRgb colour : {qRgb(250, 240, 200), qRgb(200, 20, 20), qRgb(20, 40, 230), qRgb(128, 128, 128)}) {
            QImage flat(64, 64, QImage::Format_ARGB32);
            flat.fill(colour);
            QByteArray jxr;
            ASSERT_TRUE(fm.Save(CLtBitmap::FromImage(flat).get(), jxr, ContainerFormat::JpegXR, -1, quality));
            const CPtr<CLtBitmap> back = LoadBytes(fm, jxr);
            ASSERT_TRUE(back) << quality;
            // The centre pixel is far from the borders, so it stands for the flat area alone.
            const QRgb middle = back->GetPixelARGB(32, 32);
            const int worst = std::max({std::abs(qRed(middle) - qRed(colour)), std::abs(qGreen(middle) - qGreen(colour)),
                                        std::abs(qBlue(middle) - qBlue(colour))});
            EXPECT_LE(worst, 4) << "quality " << quality << std::hex << ": " << colour << " came back " << middle;
        }
    }
    QByteArray fine, coarse;
    // Noise hardly compresses, so what the encoder throws away shows clearly in the byte count.
    const CPtr<CLtBitmap> busy = Noise(64, 64, SupportedFormat::BGR24);
    ASSERT_TRUE(fm.Save(busy.get(), fine, ContainerFormat::JpegXR, -1, 90));
    ASSERT_TRUE(fm.Save(busy.get(), coarse, ContainerFormat::JpegXR, -1, 10));
    EXPECT_LT(coarse.size(), fine.size());
}

TEST(FilterManagerJpegXr, BrokenAndHugePicturesFailCleanly)
{
    RecordingManager fm;
    QByteArray jxr, png;
    ASSERT_TRUE(fm.Save(Noise(64, 40, SupportedFormat::BGRA32).get(), jxr, ContainerFormat::JpegXR));
    ASSERT_TRUE(fm.Save(Noise(8, 8, SupportedFormat::BGR24).get(), png, ContainerFormat::Png));
    // Bytes 0 to 7 stay as they were, so the signature is intact and the failure has to come from
    // what is read behind it.
    QByteArray damaged = jxr;
    for (int i = 8; i < 64 && i < damaged.size(); ++i)
        damaged[i] = static_cast<char>(0xA5);
    struct Case { const char* name; QByteArray bytes; const QUuid* guid; };
    const Case cases[] = {
        {"signature only", jxr.left(8), nullptr},
        {"damaged directory", damaged, nullptr},
        {"signature then text", QByteArray("II\xBC\x01 and then no picture at all, only words", 48), nullptr},
        {"png bytes named as JPEG XR", png, &ContainerFormat::JpegXR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HRESULT hr = S_OK;
        EXPECT_FALSE(LoadBytes(fm, c.bytes, &hr, 0, c.guid));
        EXPECT_TRUE(FAILED(hr));
    }
    // None of the broken files may be taken for an oversized one, as could happen if a size were
    // read out of damaged bytes.
    EXPECT_EQ(fm.calls, 0);
    // 64 x 40 is 2560 pixels, one more than the limit set here, so the intact file is now refused
    // and its real size reported.
    fm.SetImageSizeLimit(64 * 40 - 1);
    HRESULT hr = S_OK;
    EXPECT_FALSE(LoadBytes(fm, jxr, &hr));
    EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE));
    EXPECT_EQ(fm.calls, 1);
    EXPECT_EQ(fm.last.size, CSize(64, 40));
}

// The inner block ends the manager's life while it is still the registered instance; if it were
// not cleared, GetInstance would hand out a dangling pointer.
TEST(FilterManagerFormats, InstanceIsClearedWhenItGoes)
{
    {
        FilterManager fm;
        FilterManager::SetInstance(&fm);
        EXPECT_EQ(FilterManager::GetInstance(), &fm);
    }
    EXPECT_EQ(FilterManager::GetInstance(), nullptr);
}

namespace {

// The picture plugins mapped into this process.
QStringList MappedPicturePlugins()
{
    // Linux lists each mapped file here with its path in the last column. A plugin usually spans
    // several lines, one per segment, hence the check for duplicates below.
    QFile maps(QStringLiteral("/proc/self/maps"));
    // The returned entry makes the list non-empty, so the caller fails instead of taking an
    // unreadable table for no plugins.
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no maps)")};
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString text = QString::fromLocal8Bit(line);
        if (text.contains(QStringLiteral("/imageformats/")) && !plugins.contains(text.section(QLatin1Char(' '), -1)))
            plugins << text.section(QLatin1Char(' '), -1);
    }
    return plugins;
}

} // namespace

// The filter table and a picture read in a named format (the skin's PNGs at start-up) load no picture plugin:
// asking Qt which formats it has, or letting it guess one, loads every plugin and the libraries behind them. In a
// fresh process, since other tests read and write JPEGs and TIFFs.
TEST(FilterManagerPluginsDeathTest, TheTableAndANamedPngLoadNoPicturePlugin)
{
    // The threadsafe style runs the test binary again for the child, while the fast style merely
    // forks and would inherit the plugins already mapped here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code; the empty pattern accepts whatever it prints. The
    // header file is cut at byte 33, four before the letters IDAT, since a chunk's length comes
    // ahead of its type. The pixel row is a filter byte 0 and then FF, 00, 00, FF for red, green,
    // blue and alpha. qCompress puts four size bytes before its zlib stream, and mid(4) drops them
    // because PNG wants the bare stream.
    EXPECT_EXIT(
        {
            FilterManager fm;
            bool ok = fm.GetImportFilterString().contains(QStringLiteral("*.png")) && fm.GetNumExportFilters() > 0;
            // GIF is read by Qt's plugin but written only by the animated filter.
            const Filter* gif = fm.ImportFilterFromGuid(ContainerFormat::Gif);
            ok = ok && gif && !fm.ExportFilterFromGuid(ContainerFormat::Gif);
            // A red pixel, made by hand: Qt's writer asks every plugin whether it writes the format.
            QByteArray header = PngHeaderOnly(1, 1);
            const QByteArray row("\x00\xff\x00\x00\xff", 5);
            const int idat = header.indexOf("IDAT") - 4;
            header = header.left(idat) + Chunk("IDAT", qCompress(row).mid(4)) + Chunk("IEND", QByteArray());
            const QUuid png = ContainerFormat::Png;
            const CPtr<CLtBitmap> back = LoadBytes(fm, header, nullptr, 0, &png);
            ok = ok && back && back->GetSize() == CSize(1, 1);
            const QStringList plugins = MappedPicturePlugins();
            std::fprintf(stderr, "read %d; plugins: %s\n", int(ok), qPrintable(plugins.join(QLatin1Char(' '))));
            std::exit(ok && plugins.isEmpty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
