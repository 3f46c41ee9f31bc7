// The program's filter manager: the formats it offers, the settings exports start from, the per-format settings
// in the registry, and the refusal of pictures too large to open.
#include "exchange/ExportOptions.h"
#include "exchange/FilterManager.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/ContainerFormat.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <thread>
#include <vector>

namespace {

using Kernel::SupportedFormat;
namespace CF = OrvexGDI::ContainerFormat;

// Call this only once SetUp has run: it dereferences the registry pointer that SetUp asserts. It
// asks for the registry on each call, so it follows the latest Init instead of keeping a reference
// from an earlier test.
OCRegistry& exportTestRegistry()
{
    return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

// One chunk of a PNG: length, type and data, and their CRC.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    // The checksum covers the type and the data but not the length, so those two are joined first
    // and the length is put in front afterwards.
    const QByteArray body = type + data;
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : body) {
        // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed. A
        // width of 12000 is 0x2EE0, and its 0xE0 would otherwise flip the upper 24 bits of the CRC
        // as well.
        crc ^= static_cast<quint8>(byte);
        // One step per bit, lowest first. The mask 0 - (crc & 1) is all ones when the low bit is
        // set and zero when it is not, so the polynomial is mixed in only for a set bit, without a
        // branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    char length[4], crcBytes[4];
    // The length counts the data alone, so the empty IDAT and IEND chunks carry 0 here, although
    // their type and CRC are still written. PNG stores its numbers with the high byte first.
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), length);
    qToBigEndian(crc, crcBytes);
    return QByteArray(length, 4) + body + QByteArray(crcBytes, 4);
}

// A PNG that claims width x height and holds no pixels: only a decoder that allocates first would notice.
QByteArray pngHeaderClaiming(quint32 width, quint32 height)
{
    // Zeroed because the last three bytes, for compression, filter and interlace method, are not
    // set below; 0 is a valid value for each of them.
    char header[13] = {};
    qToBigEndian(width, header);
    qToBigEndian(height, header + 4);
    header[8] = 8;   // bit depth
    header[9] = 2;   // truecolour
    // The explicit 13 matters: a width of 8000 begins with zero bytes, and a QByteArray made from
    // the bare pointer would stop at the first one.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", QByteArray(header, 13)) +
           pngChunk("IDAT", QByteArray()) + pngChunk("IEND", QByteArray());
}

// Each test on settings of its own.
class ExportSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, because the test framework makes a new fixture object for each test and a member
        // would start over. The first test gets ExchangeSettings1, the next ExchangeSettings2, so
        // values stored by one are not read by another.
        static int run = 0;
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"),
                                        QStringLiteral("ExchangeSettings%1").arg(++run), QStringLiteral("1.0"),
                                        QStringLiteral("Misc"));
        // A fatal failure in SetUp skips the test body, so no test goes on to use a missing
        // registry.
        ASSERT_TRUE(OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings));
    }
};

} // namespace

TEST_F(ExportSettings, TheCurrentSettingsStartAsJpegAt96DpiIn24Bits)
{
    const ExportOptions& options = GetFilterManager().GetExportOptions();
    EXPECT_EQ(options.formatGuid, CF::Jpeg);
    EXPECT_EQ(options.dpi, 96.0);
    EXPECT_EQ(options.yDpi, -1.0);
    EXPECT_EQ(SupportedFormat::BitsPerPixel(options.pixelFormat), 24);
    EXPECT_EQ(options.compression, 50);
    EXPECT_GE(options.compression, options.compressionMin);
    EXPECT_LE(options.compression, options.compressionMax);
    EXPECT_EQ(options.edgeLength, 5000);
    // The limit counts pixels: 8000 x 8000 is exactly 64,000,000, while the 8000 x 8001 used
    // further down is 64,008,000.
    EXPECT_EQ(GetFilterManager().GetImageSizeLimit(), 64000000);
}

TEST_F(ExportSettings, TheManagerOffersOnlyTheProgramsFormats)
{
    const CVantilFilterManager& manager = GetFilterManager();
    const QUuid removedImports[] = {CF::AnimatedGif, ExportFormat::EnhancedMetafile, ExportFormat::LibraryMetafile};
    for (const QUuid& format : removedImports) {
        SCOPED_TRACE(format.toString().toStdString());
        const OrvexGDI::Filter* filter = manager.ImportFilterFromGuid(format);
        // An import format counts as removed either when it has no filter or when its filter
        // declines to import. The null test must come first, as the second half uses the pointer.
        EXPECT_TRUE(!filter || !filter->CanImport());
    }
    const QUuid removedExports[] = {CF::Gif, ExportFormat::WindowsMetafile, ExportFormat::EnhancedMetafile, ExportFormat::LibraryMetafile};
    for (const QUuid& format : removedExports) {
        SCOPED_TRACE(format.toString().toStdString());
        // Stricter than for imports: there must be no export filter at all.
        EXPECT_FALSE(manager.ExportFilterFromGuid(format));
    }
    EXPECT_TRUE(manager.ExportFilterFromGuid(CF::Png));
    EXPECT_TRUE(manager.ExportFilterFromGuid(CF::Jpeg));
    ASSERT_TRUE(manager.ExportFilterFromGuid(ExportFormat::Svg));
    EXPECT_TRUE(manager.SupportsRenderTree(ExportFormat::Svg));
    EXPECT_FALSE(manager.SupportsRenderTree(CF::Png));
    EXPECT_TRUE(manager.ImportFilterFromGuid(CF::Png)->CanImport());
    // GIF pictures still open; they are only no longer written.
    EXPECT_TRUE(manager.ImportFilterFromGuid(CF::Gif)->CanImport());
}

TEST_F(ExportSettings, StoredValuesReadBackWithinWhatTheFormatCanWrite)
{
    struct Case {
        const char* what;
        QUuid format;
        const char* value;
        int stored;
        int bitsPerPixel;   // stored pixel format, by depth (0: left alone)
        // read back
        int numColours;
        int transparent;    // -1: not checked
    };
    const Case cases[] = {
        {"256 colours of a 4-bit picture", CF::Png, "Num Colours", 256, 4, 16, -1},
        {"256 colours of an 8-bit picture", CF::Png, "Num Colours", 256, 8, 256, -1},
        {"transparent JPEG", CF::Jpeg, "Transparent", 1, 0, 0, 0},
        {"opaque icon", CF::Ico, "Transparent", 0, 0, 0, 1},
        {"transparent PNG", CF::Png, "Transparent", 1, 0, 0, 1},
    };
    // The rows share one registry and run in order, so the PNG rows build on each other: the last
    // one still finds the 8-bit pixel format and the 256 colours stored by the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString section = GetFilterManager().GetExportOptionsSection(c.format);
        ASSERT_FALSE(section.isEmpty());
        exportTestRegistry().Set(section, QString::fromLatin1(c.value), c.stored);
        if (c.bitsPerPixel == 4)
            exportTestRegistry().Set(section, QStringLiteral("PixelFormat"), int(SupportedFormat::Palette4));
        if (c.bitsPerPixel == 8)
            exportTestRegistry().Set(section, QStringLiteral("PixelFormat"), int(SupportedFormat::Palette8));
        // Made anew for each row, so a value loaded for one format cannot pass for the result of
        // the next.
        ExportOptions options;
        ASSERT_TRUE(GetFilterManager().LoadExportOptions(options, c.format));
        EXPECT_EQ(options.formatGuid, c.format);
        // Rows that store no pixel format hold 0 as a placeholder, not as an expected count. Where
        // a depth is given, it caps the colours: 4 bits index 16, so a stored 256 reads back as
        // 16, while 8 bits leave 256 as it is.
        if (c.bitsPerPixel) {
            EXPECT_EQ(options.numColours, c.numColours);
        }
        if (c.transparent >= 0) {
            // The format can overrule the stored flag both ways: JPEG turns a stored 1 into false
            // and the icon a stored 0 into true. The PNG row shows a stored 1 being kept.
            EXPECT_EQ(options.transparent, c.transparent == 1);
        }
    }
}

TEST_F(ExportSettings, SavedSettingsReadBackAndTheDpiIsStoredWhole)
{
    ExportOptions options;
    ASSERT_TRUE(GetFilterManager().LoadExportOptions(options, CF::Jpeg));
    // The fraction is chosen to tell cutting off from rounding: 150.7 must be stored as 150, where
    // rounding would give 151.
    options.dpi = 150.7;
    options.SetCompression(35);
    options.interlaced = true;
    options.canvasColour = 0x123456;
    ASSERT_TRUE(GetFilterManager().SaveExportOptions(options, CF::Jpeg));
    // Read straight from the registry, to check what was written and not only that loading undoes
    // saving. The fallbacks 0 and -1 differ from the expected values, so a missing entry fails the
    // test.
    EXPECT_EQ(exportTestRegistry().GetInt(QStringLiteral("ExportOptionsJPG"), QStringLiteral("DPI"), 0), 150);
    EXPECT_EQ(exportTestRegistry().GetInt(QStringLiteral("ExportOptionsJPG"), QStringLiteral("Interlaced"), -1), 1);

    ExportOptions read;
    ASSERT_TRUE(GetFilterManager().LoadExportOptions(read, CF::Jpeg));
    EXPECT_EQ(read.dpi, 150.0);
    EXPECT_EQ(read.compression, 35);
    EXPECT_TRUE(read.interlaced);
    EXPECT_EQ(read.canvasColour, 0x123456u);

    // A compression beyond the format's range is brought back into it.
    exportTestRegistry().Set(QStringLiteral("ExportOptionsJPG"), QStringLiteral("Compression"), 400);
    // The object still holds 35 from the load before, so reaching the maximum shows that the
    // stored 400 was read and then limited.
    ASSERT_TRUE(GetFilterManager().LoadExportOptions(read, CF::Jpeg));
    EXPECT_EQ(read.compression, read.compressionMax);
}

TEST_F(ExportSettings, AFormatWithoutAnExportFilterIsNeitherLoadedNorSaved)
{
    ExportOptions options;
    options.dpi = 123.0;
    const QUuid unknown = QUuid::createUuid();
    EXPECT_FALSE(GetFilterManager().LoadExportOptions(options, unknown));
    // A refused load still records the format that was asked for; the dpi set beforehand stays
    // untouched.
    EXPECT_EQ(options.formatGuid, unknown);
    EXPECT_EQ(options.dpi, 123.0);
    // GIF is a known format that can be imported, yet saving is refused because it has no export
    // filter.
    EXPECT_FALSE(GetFilterManager().SaveExportOptions(options, CF::Gif));
}

TEST_F(ExportSettings, CopyingFromLibrarySettingsKeepsTheProgramsOwnValuesOnlyFromTheirOwnKind)
{
    ExportOptions own;
    own.m_htmlPage = 1;
    own.m_imageMaps = 1;
    own.dpi = 200.0;
    OrvexGDI::Filter::tagExportInfo plain;
    plain.dpi = 300.0;
    ExportOptions target;
    target.m_imageSlices = 1;
    // The source is a plain library object without the program's own fields, so the dpi is taken
    // over and the target's m_imageSlices stays 1.
    target = plain;
    EXPECT_EQ(target.dpi, 300.0);
    EXPECT_EQ(target.m_imageSlices, 1);
    // Through this reference the static type is the same as that of plain, so the assignment can
    // tell the two apart only by the object's real type at run time.
    const OrvexGDI::Filter::tagExportInfo& asLibrary = own;
    target = asLibrary;
    EXPECT_EQ(target.dpi, 200.0);
    EXPECT_EQ(target.m_htmlPage, 1);
    // The source never set this field, and its 0 still replaces the target's 1: the program's own
    // values are copied as a whole, not just those that were changed.
    EXPECT_EQ(target.m_imageSlices, 0);
    EXPECT_EQ(own.Clone()->m_imageMaps, 1);
}

TEST_F(ExportSettings, TheTooLargeMessageCountsPixelsWithoutWrapping)
{
    struct Case {
        int width, height;
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {8000, 8001, "/tmp/photo.jpg",
         "Image photo.jpg at 64 megapixels exceeds 64 megapixels. Try resizing it before importing it."},
        // 4,295,032,832 pixels: a 32-bit product would give 65,536.
        {65536, 65537, "/tmp/photo.jpg",
         "Image photo.jpg at 4295 megapixels exceeds 64 megapixels. Try resizing it before importing it."},
        // A picture from memory has no name to give.
        {8000, 8001, "", "Image at 64 megapixels exceeds 64 megapixels. Try resizing it before importing it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Messages give whole megapixels, so 64,008,000 pixels read as 64, the same figure as the
        // limit they exceed. Only the file name is taken from the path.
        const OrvexGDI::ImageTooLargeInfo info{CSize(c.width, c.height), CVantilFilterManager::kImageSizeLimit,
                                               QString::fromLatin1(c.source)};
        EXPECT_EQ(CVantilFilterManager::ImageTooLargeMessage(info), QString::fromLatin1(c.expected));
    }
}

TEST_F(ExportSettings, APictureOverTheLimitIsRefusedWithAMessageUnlessQuiet)
{
    struct Case {
        quint32 width, height;
    };
    // 8000 x 8001 is just over the limit; 65536 x 65537 would wrap to 65,536 pixels in 32 bits.
    const Case cases[] = {{8000, 8001}, {65536, 65537}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // One responder for each size, so the single message counted below belongs to this picture
        // alone.
        const OCScopedResponder responder({IDOK});
        const QByteArray png = pngHeaderClaiming(c.width, c.height);
        // Starts as success, so the error code checked below must have been set by the load.
        HRESULT result = S_OK;
        // The larger size matters because its wrapped product of 65,536 lies far below the limit
        // and would let the picture through.
        EXPECT_FALSE(GetFilterManager().Load(reinterpret_cast<const BYTE*>(png.constData()), png.size(), -1, nullptr, false, 0, &result));
        EXPECT_EQ(result, HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE));
        // Fatal on a mismatch, since the next line indexes the first message.
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_TRUE(responder->Asked()[0].text.contains(QStringLiteral("exceeds 64 megapixels")));
    }
    const OCScopedResponder quietResponder;
    OrvexGDI::tagImportInfo quiet;
    quiet.quiet = true;
    // Calls the handler directly, with a size over the limit, so the quiet flag is what keeps the
    // message from being asked.
    GetFilterManager().OnImageTooLarge({CSize(8000, 8001), CVantilFilterManager::kImageSizeLimit, QString()}, &quiet);
    EXPECT_TRUE(quietResponder->Asked().empty());
}

TEST_F(ExportSettings, APictureFileOverTheLimitIsNamedInTheMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge photo.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pngHeaderClaiming(12000, 8000));
    // Closed before the loop so that the whole header is on disk when the picture is opened by its
    // path.
    file.close();
    // Pictures decode through the program's filter manager.
    ASSERT_EQ(OrvexGDI::FilterManager::GetInstance(), &GetFilterManager());
    // Linking and embedding a file are separate calls; both must refuse it and name it in the same
    // words. 12000 x 8000 is 96,000,000 pixels, hence 96 megapixels.
    for (const bool embed : {false, true}) {
        SCOPED_TRACE(embed);
        const OCScopedResponder responder({IDOK});
        const CPtr<OrvexGDI::BitmapResource> resource = MakePtr<OrvexGDI::BitmapResource>();
        EXPECT_FALSE(embed ? resource->EmbedFile(path) : resource->Create(path));
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_EQ(responder->Asked()[0].text, QStringLiteral("Image huge photo.png at 96 megapixels exceeds 64 "
                                                             "megapixels. Try resizing it before importing it."));
    }
}

TEST_F(ExportSettings, AFreshManagerAskedFromSeveralThreadsAtOnceGivesEachTheProgramsTable)
{
    // Remembered before a second manager exists and put back after that one is destroyed, so later
    // tests find the program's manager installed whatever happened in between.
    OrvexGDI::FilterManager* const installed = OrvexGDI::FilterManager::GetInstance();
    const int expected = GetFilterManager().GetNumExportFilters();
    {
        // The table is made on first use: the threads race to make it, and each must see it whole, with the
        // program's removals and additions.
        CVantilFilterManager fresh;
        // Sized before the threads start and never resized, so the elements stay in place while
        // each thread writes only its own. The -1 would show up a slot that was never written.
        std::vector<int> counts(8, -1);
        // Not vector<bool>: its elements share words, and threads writing neighbours would race.
        std::vector<char> svg(8, 0);
        std::vector<std::thread> threads;
        for (size_t i = 0; i < counts.size(); ++i) {
            // The index is captured by value because the loop moves on while the threads run.
            // Everything else is captured by reference and must outlive them.
            threads.emplace_back([&, i] {
                counts[i] = fresh.GetNumExportFilters();
                svg[i] = fresh.ExportFilterFromGuid(ExportFormat::Svg) && !fresh.ExportFilterFromGuid(CF::Gif);
            });
        }
        // Joined before the results are read and before fresh and the vectors go out of scope;
        // destroying a thread that is still joinable would end the program.
        for (std::thread& thread : threads)
            thread.join();
        for (size_t i = 0; i < counts.size(); ++i) {
            EXPECT_EQ(counts[i], expected) << i;
            EXPECT_TRUE(svg[i]) << i;
        }
    }
    OrvexGDI::FilterManager::SetInstance(installed);
}
