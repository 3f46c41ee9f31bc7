/*
 * Keeps a table of picture formats and uses it to decode, diagnose and encode pictures. The table
 * is built on first use from the codecs found, and lookups walk it in order. The Load overloads
 * gather bytes and meet in Decode, which picks a reader, checks the header's size against m_limit
 * and hands the image to Finish for reduction and colour depth. The Save overloads meet in Encode,
 * and a file is written once its bytes are complete. JPEG XR and animated GIF go through codecs of
 * their own beside Qt's.
 */
#include "platform/gdi/FilterManager.h"

#include "platform/common/OCReplaceFile.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/detail/GifWriter.h"
#include "platform/gdi/detail/JpegXr.h"
#include "platform/gdi/detail/PixelRows.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace OrvexGDI {

FilterManager* FilterManager::m_pInstance = nullptr;

namespace {

using Kernel::SupportedFormat;

// One byte short of 2 GiB. Load and DiagnoseFile compare the file's size with it before they read
// the whole file into memory.
constexpr qint64 kMaxFileBytes = (1LL << 31) - 1;
// The codec name of JPEG XR, which Qt has no plugin for.
constexpr const char* kJpegXrCodec = "jxr";
// Animated GIF is written by our own encoder (giflib); Qt writes no GIF.
constexpr const char* kAnimatedGifCodec = "gif-animation";
constexpr double kDefaultFrameSeconds = 0.1;

// One row of the fixed list that MakeFilters turns into Filter objects. The codec is the name Qt
// knows the format by, or the private name that marks JPEG XR.
struct Known {
    QUuid guid;
    const char* description;
    QStringList extensions;
    QByteArray codec;
    bool exportable;   // Qt writes it when it reads it
};

// The order counts: lookups return the first match and ExportFilterFromIndex numbers formats in
// this order. The extension "gif" therefore finds the plain GIF entry, as MakeFilters appends the
// animated one last.
std::vector<Known> KnownFormats()
{
    return {
        {ContainerFormat::Png, "PNG picture", {"png"}, "png", true},
        {ContainerFormat::Jpeg, "JPEG picture", {"jpg", "jpeg", "jpe"}, "jpeg", true},
        {ContainerFormat::Tiff, "TIFF picture", {"tif", "tiff"}, "tiff", true},
        {ContainerFormat::Bmp, "Windows bitmap", {"bmp", "dib"}, "bmp", true},
        {ContainerFormat::Gif, "GIF picture", {"gif"}, "gif", false},
        {ContainerFormat::WebP, "WebP picture", {"webp"}, "webp", true},
        {ContainerFormat::Ico, "Icon", {"ico"}, "ico", true},
        // Read and written by our own codec (libjxr), not by a Qt plugin.
        {ContainerFormat::JpegXR, "JPEG XR picture", {"jxr", "wdp", "hdp"}, kJpegXrCodec, true},
    };
}

// Qt reads and writes these without a plugin.
const char* const kBuiltInCodecs[] = {"png", "bmp"};

// The codecs Qt reads here: its built-in ones and those its picture plugins name in their descriptions, which Qt
// reads from the files without loading them. Asking Qt for its formats would load every plugin and the libraries
// behind them (a start-up cost for a table whose first use is reading the skin's PNGs).
QSet<QByteArray> ReadableCodecs()
{
    QSet<QByteArray> codecs;
    for (const char* codec : kBuiltInCodecs)
        codecs.insert(codec);
    // Keys are lowered to match the lower-case codec names in KnownFormats.
    auto addKeys = [&codecs](const QJsonObject& description) {
        for (const QJsonValue& key : description.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray())
            codecs.insert(key.toString().toLower().toLatin1());
    };
    // Static plugins of every kind are listed together, so the interface id picks out the picture
    // ones. The folder scan below relies on the folder name instead.
    for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins())
        if (plugin.metaData().value(QLatin1String("IID")).toString().contains(QLatin1String("QImageIOHandlerFactoryInterface")))
            addKeys(plugin.metaData());
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        const QDir plugins(QDir(folder).filePath(QStringLiteral("imageformats")));
        for (const QFileInfo& file : plugins.entryInfoList(QDir::Files)) {
            if (!QLibrary::isLibrary(file.fileName()))
                continue;
            const QPluginLoader plugin(file.absoluteFilePath());
            addKeys(plugin.metaData());
        }
    }
    return codecs;
}

// The stored size as the picture stands once the reader (auto-transforming) has turned it.
QSize UprightPictureSize(QImageReader& reader, const QSize& stored)
{
    // Qt's transformations are bit flags, and the quarter turns, 270 degrees and the mirrored ones
    // included, all contain Rotate90. A stored 4000 x 3000 photo turned by 270 degrees gives 3000
    // x 4000.
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
}

// A JPEG cut short lacks its end-of-image marker; Qt's decoder would pad it with grey instead of failing.

bool HasJpegEnd(const QByteArray& data)
{
    // Other bytes may follow the marker, so it may start anywhere in the last 64 KiB: in 100000
    // bytes, at 34464 or later. A missing marker gives -1, which fails since the bound is never
    // negative.
    const qsizetype from = std::max<qsizetype>(0, data.size() - 65536);
    return data.lastIndexOf(QByteArrayView("\xFF\xD9", 2)) >= from;
}

QString ExtensionOf(const QString& text)
{
    // Takes a path, a dotted extension or a bare one: "a/photo.JPG", ".jpg" and "jpg" all give
    // "jpg". The filters' extensions must be lower case for FindByExtn to match.
    QString e = text.contains(QLatin1Char('.')) ? QFileInfo(text).suffix() : text;
    return e.toLower();
}

// A QImage holding the bitmap's pixels in the nearest form Qt writes, straight alpha.
QImage ToEncodable(const CLtBitmap& b, bool keepAlpha)
{
    const int w = b.GetWidth(), h = b.GetHeight();
    const SupportedFormat::Type format = b.GetFormat();
    if (SupportedFormat::IsPalette(format)) {
        // Indices of 1, 4 or 8 bits are unpacked to a byte each. keepAlpha plays no part here; the
        // colour table goes over as it stands.
        QImage image(w, h, QImage::Format_Indexed8);
        QList<QRgb> table(b.GetPalette().begin(), b.GetPalette().end());
        image.setColorTable(table);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.scanLine(y)[x] = static_cast<uchar>(detail::GetPackedIndex(b.GetRowData(y), b.GetBitsPerPixel(), x));
        return image;
    }
    if (format == SupportedFormat::Grey8 || format == SupportedFormat::Grey16) {
        QImage image(w, h, format == SupportedFormat::Grey8 ? QImage::Format_Grayscale8 : QImage::Format_Grayscale16);
        // Just the pixels' own bytes are copied, row by row, because QImage pads its lines to four
        // bytes: a grey row of 5 pixels sits in a line of 8.
        for (int y = 0; y < h; ++y)
            std::memcpy(image.scanLine(y), b.GetRowData(y), static_cast<size_t>(w) * (format == SupportedFormat::Grey8 ? 1 : 2));
        return image;
    }
    // Sixteen-bit colour survives when alpha is kept; otherwise the picture takes the 8-bit path
    // below.
    if (format == SupportedFormat::RGBA64 && keepAlpha) {
        QImage image(w, h, QImage::Format_RGBA64);
        for (int y = 0; y < h; ++y)
            std::memcpy(image.scanLine(y), b.GetRowData(y), static_cast<size_t>(w) * 8);
        return image;
    }
    const bool alpha = keepAlpha && b.HasAlphaChannel();
    QImage image(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    std::vector<std::uint8_t> row(static_cast<size_t>(w) * 4);
    for (int y = 0; y < h; ++y) {
        detail::RowSource src;
        src.format = format;
        src.row = b.GetRowData(y);
        src.alphaRow = b.GetAlphaPlaneRow(y);
        detail::ReadRowBGRA(src, w, row.data());
        uchar* line = image.scanLine(y);
        // ARGB32 is stored as B, G, R, A on a little-endian machine, the order ReadRowBGRA
        // delivers, so whole rows can be copied.
        if (alpha) {
            std::memcpy(line, row.data(), row.size());
            continue;
        }
        for (int x = 0; x < w; ++x) {
            // Without alpha the picture is seen on white.
            const int a = row[4 * static_cast<size_t>(x) + 3];
            // Output runs R, G, B while the source runs B, G, R, hence 2 - c. The 127 rounds to
            // nearest: value 100 at alpha 128 gives (12800 + 32385 + 127) / 255 = 177.
            for (int c = 0; c < 3; ++c)
                line[3 * x + c] = static_cast<uchar>((row[4 * static_cast<size_t>(x) + 2 - c] * a + 255 * (255 - a) + 127) / 255);
        }
    }
    return image;
}

// A frame of an animated GIF: the bitmap's pixels as straight BGRA; opaque when the bitmap has no alpha.
detail::GifFrame GifFrameOf(const CLtBitmap& b, double seconds)
{
    detail::GifFrame frame;
    frame.width = b.GetWidth();
    frame.height = b.GetHeight();
    // GIF counts delays in hundredths of a second: 0.04 s becomes 4, while zero or negative times
    // take the default and become 10.
    frame.delay = static_cast<int>(std::lround((seconds > 0.0 ? seconds : kDefaultFrameSeconds) * 100.0));
    const size_t rowBytes = static_cast<size_t>(frame.width) * 4;
    frame.bgra.resize(rowBytes * static_cast<size_t>(frame.height));
    const bool alpha = b.HasAlphaChannel();
    for (int y = 0; y < frame.height; ++y) {
        detail::RowSource src;
        src.format = b.GetFormat();
        src.row = b.GetRowData(y);
        src.palette = b.GetPalette().data();
        src.paletteSize = static_cast<int>(b.GetPalette().size());
        src.alphaRow = b.GetAlphaPlaneRow(y);
        std::uint8_t* row = frame.bgra.data() + rowBytes * static_cast<size_t>(y);
        detail::ReadRowBGRA(src, frame.width, row);
        if (!alpha) {
            for (size_t x = 3; x < rowBytes; x += 4)
                row[x] = 255;
        }
    }
    return frame;
}

detail::GifOptions GifOptionsOf(const Filter::tagExportInfo& info)
{
    detail::GifOptions options;
    options.passes = info.animation;
    // No colour count means the full 256; a count of 1 is raised to 2 and 300 is cut to 256.
    options.maxColours = info.numColours > 0 ? std::clamp(info.numColours, 2, 256) : 256;
    options.transparent = info.transparent;
    const COLORREF canvas = info.canvasColour;
    // COLORREF holds red in its lowest byte, the canvas in its highest of three: pure red 0x0000FF
    // becomes 0xFF0000.
    options.canvas = (std::uint32_t(GetRValue(canvas)) << 16) | (std::uint32_t(GetGValue(canvas)) << 8) | GetBValue(canvas);
    return options;
}

bool WriteWhole(const QString& path, const QByteArray& bytes)
{
    // Callers encode into memory first, so a failed encode leaves an existing file untouched.
    return SUCCEEDED(OCReplaceFile::Replace(path, bytes));
}

// The colour components of a JPEG's frame header; 0 when there is none.
int JpegComponentCount(const QByteArray& data)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype n = data.size();
    // The walk starts behind the two-byte start-of-image marker and goes from segment to segment.
    // The loop condition guarantees the marker and length bytes; the component count is checked
    // separately.
    qsizetype at = 2;
    while (at + 4 <= n) {
        if (p[at] != 0xFF)
            return 0;
        const unsigned char marker = p[at + 1];
        const int length = (p[at + 2] << 8) | p[at + 3];
        // The range C0 to CF holds the frame headers, except C4, C8 and CC, which mark other
        // segments.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return at + 9 < n ? p[at + 9] : 0;
        if (length < 2)
            return 0;
        // The big-endian length counts its own two bytes but not the marker's. A segment of length
        // 16 at offset 2 is followed by one at 20. Lengths below 2 were refused above as
        // malformed.
        at += 2 + length;
    }
    return 0;
}

} // namespace

FilterManager::FilterManager() = default;

std::vector<Filter>& FilterManager::Filters() const
{
    // The fast path needs no lock: this acquire pairs with the release store below, so a thread
    // that sees the flag also sees the finished table. Others wait at the mutex and test again.
    if (m_filtersMade.load(std::memory_order_acquire))
        return m_filters;
    std::lock_guard lock(m_filtersMutex);
    // The adjusting manager reaches the table again from the same thread while it is being made.
    if (!m_filtersMade.load(std::memory_order_relaxed) && !m_filtersMaking) {
        m_filtersMaking = true;
        MakeFilters();
        // AdjustFilters may call lookups that come back here. m_filtersMaking then hands out the
        // table as it stands instead of building it twice, and m_filtersMutex must allow the same
        // thread to lock it again. The made flag is set last, so no other thread gets a
        // half-adjusted table.
        const_cast<FilterManager*>(this)->AdjustFilters();
        m_filtersMaking = false;
        m_filtersMade.store(true, std::memory_order_release);
    }
    return m_filters;
}

void FilterManager::MakeFilters() const
{
    const QSet<QByteArray> readable = ReadableCodecs();
    for (const Known& k : KnownFormats()) {
        // JPEG XR depends on no plugin. Other formats are written only where they can also be
        // read.
        const bool own = k.codec == kJpegXrCodec;
        const bool canRead = own || (!k.codec.isEmpty() && readable.contains(k.codec));
        const bool canWrite = own || (k.exportable && canRead);
        // A format with no codec here keeps its row but loses its codec name, so it can still be
        // found by GUID or extension.
        m_filters.emplace_back(k.guid, QString::fromLatin1(k.description), k.extensions, canRead || canWrite ? k.codec : QByteArray(),
                               canRead, canWrite);
    }
    // Written only: GIF files are read by the plain GIF filter.
    m_filters.emplace_back(ContainerFormat::AnimatedGif, QStringLiteral("Animated GIF picture"), QStringList{QStringLiteral("gif")},
                           QByteArray(kAnimatedGifCodec), false, true, true);
}

FilterManager::~FilterManager()
{
    // Destroying a manager that is not the registered instance must not unregister the one that
    // is.
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

// Decode and DecodeJpegXr call this just before they give up with ERROR_FILE_TOO_LARGE. This body
// does nothing, and both callers pass null for the import info.
void FilterManager::OnImageTooLarge(const ImageTooLargeInfo&, const tagImportInfo*) {}

const Filter* FilterManager::FindByCodec(const QByteArray& codec) const
{
    // Rows without a codec are skipped, because a reader that recognises nothing reports an empty
    // format name, which must not match them. Only the argument is lowered, so stored names must
    // be lower case.
    for (const Filter& f : Filters())
        if (!f.GetCodec().isEmpty() && f.GetCodec() == codec.toLower())
            return &f;
    return nullptr;
}

const Filter* FilterManager::FindByGuid(const QUuid& guid) const
{
    for (const Filter& f : Filters())
        if (f.GetGuid() == guid)
            return &f;
    return nullptr;
}

const Filter* FilterManager::FindByExtn(const QString& extension) const
{
    const QString e = ExtensionOf(extension);
    for (const Filter& f : Filters())
        if (f.GetExtensions().contains(e))
            return &f;
    return nullptr;
}

// A format that was known but has no reader (no codec, or removed) is still named, so that loading can tell
// "not supported" from "not a picture"; Load checks CanImport.
const Filter* FilterManager::ImportFilterFromGuid(const QUuid& guid) const
{
    const Filter* f = FindByGuid(guid);
    return f && !f->IsVector() ? f : nullptr;
}

const Filter* FilterManager::ImportFilterFromExtn(const QString& extension) const
{
    const Filter* f = FindByExtn(extension);
    return f && !f->IsVector() ? f : nullptr;
}

const Filter* FilterManager::ExportFilterFromGuid(const QUuid& guid) const
{
    const Filter* f = FindByGuid(guid);
    // Vector formats pass, unlike in the import lookups; the Save that takes export settings
    // refuses them itself.
    return f && f->CanExport() ? f : nullptr;
}

const Filter* FilterManager::ExportFilterFromExtn(const QString& extension) const
{
    const Filter* f = FindByExtn(extension);
    return f && f->CanExport() ? f : nullptr;
}

const Filter* FilterManager::ExportFilterFromIndex(int index, bool, bool animation) const
{
    int i = 0;
    for (const Filter& f : Filters()) {
        // Skipped rows do not advance the count, so still and animated formats are each numbered
        // from 0. A negative index or one past the end gives null.
        if (!f.CanExport() || f.IsAnimation() != animation)
            continue;
        if (i++ == index)
            return &f;
    }
    return nullptr;
}

int FilterManager::GetNumExportFilters() const
{
    return static_cast<int>(std::count_if(Filters().begin(), Filters().end(), [](const Filter& f) { return f.CanExport(); }));
}

QUuid FilterManager::GetGuidFromExtn(const QString& extension) const
{
    const Filter* f = FindByExtn(extension);
    return f ? f->GetGuid() : QUuid();
}

bool FilterManager::CanImport(const QString& path) const
{
    QFile file(path);
    // Qt has no reader for JPEG XR, so its signature is tried first. The first read moved the
    // position, hence the seek before the whole file is read for its size.
    if (file.open(QIODevice::ReadOnly) && detail::LooksLikeJpegXr(file.read(8)))
        return !detail::ReadJpegXrSize(file.seek(0) ? file.readAll() : QByteArray()).isEmpty();
    QImageReader reader(path);
    // The content decides, not the file name. No pixels are decoded, so a true answer does not
    // promise that Load succeeds.
    reader.setDecideFormatFromContent(true);
    const Filter* f = FindByCodec(reader.format());
    return f && f->CanImport();
}

namespace {

// Whether the bytes of a picture of the format end as the format ends: a file cut short lacks its last marker.
bool HasFormatEnd(const QUuid& format, const QByteArray& data)
{
    if (format == ContainerFormat::Jpeg)
        return HasJpegEnd(data);
    // A PNG ends with a chunk of at least 12 bytes: length, the name IEND and a checksum. The name
    // starts 8 bytes before the end, at 992 in a file of 1000.
    if (format == ContainerFormat::Png)
        return data.size() >= 12 && data.lastIndexOf("IEND") >= data.size() - 8;
    if (format == ContainerFormat::Gif)
        return data.endsWith(';');
    // Formats without a test here count as complete, so DiagnoseFile reports their decoding
    // failures as Damaged, not CutShort.
    return true;
}

} // namespace

PictureProblem FilterManager::DiagnoseFile(const QString& path) const
{
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return PictureProblem::Unreadable;
    if (file.size() == 0)
        return PictureProblem::Empty;
    if (file.size() > kMaxFileBytes)
        return PictureProblem::TooLarge;
    QByteArray data = file.readAll();
    // readAll returns what it got when a read fails midway, so the error state is tested as well.
    if (file.error() != QFileDevice::NoError)
        return PictureProblem::Unreadable;
    if (detail::LooksLikeJpegXr(data)) {
        const QSize size = detail::ReadJpegXrSize(data);
        if (size.isEmpty())
            return PictureProblem::Damaged;
        // Widened before multiplying: 50000 x 50000 is 2500000000, which overflows an int.
        if (static_cast<long long>(size.width()) * size.height() > m_limit.load())
            return PictureProblem::TooLarge;
        return detail::DecodeJpegXr(data).isNull() ? PictureProblem::Damaged : PictureProblem::None;
    }
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const Filter* filter = FindByCodec(reader.format());
    if (!filter || !filter->CanImport())
        return PictureProblem::NotAPicture;
    // A JPEG decodes without its end (the rest grey), but Load refuses it.
    const bool ends = HasFormatEnd(filter->GetGuid(), data);
    if (!ends && filter->GetGuid() == ContainerFormat::Jpeg)
        return PictureProblem::CutShort;
    // Used for any decoding failure below. A PNG or GIF that lacks its end but still decodes is
    // reported as None.
    const PictureProblem broken = ends ? PictureProblem::Damaged : PictureProblem::CutShort;
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty())
        return broken;
    const QSize size = UprightPictureSize(reader, stored);
    if (static_cast<long long>(size.width()) * size.height() > m_limit.load())
        return PictureProblem::TooLarge;
    QImage image;
    return reader.read(&image) && !image.isNull() ? PictureProblem::None : broken;
}

namespace {

QString FilterString(const std::vector<Filter>& filters, bool exporting)
{
    QStringList parts, all;
    for (const Filter& f : filters) {
        if (exporting ? !f.CanExport() : !f.CanImport())
            continue;
        const QString patterns = f.GetFilePatterns();
        parts << f.GetDescription() << patterns;
        all << patterns;
    }
    // Entries are description and pattern pairs split by '|'. With PNG alone, importing gives "PNG
    // picture|*.png|All pictures|*.png".
    if (!exporting)
        parts << QStringLiteral("All pictures") << all.join(QLatin1Char(';'));
    return parts.join(QLatin1Char('|'));
}

} // namespace

bool FilterManager::GetExportCaps(const QUuid& guid, ExportCaps& caps) const
{
    const Filter* f = ExportFilterFromGuid(guid);
    if (!f)
        return false;
    caps = f->GetExportCaps();
    return true;
}

bool FilterManager::SupportsRenderTree(const QUuid& guid, bool exporting) const
{
    // MakeFilters sets no vector flag, so this can be true only for filters added or adjusted
    // afterwards.
    const Filter* f = FindByGuid(guid);
    return f && f->IsVector() && (exporting ? f->CanExport() : f->CanImport());
}

bool FilterManager::RemoveImportFilter(const QUuid& guid)
{
    for (Filter& f : Filters())
        if (f.GetGuid() == guid && f.CanImport()) {
            // The row stays and loses just this ability, so loading by this GUID answers
            // E_NOTIMPL. A second removal returns false.
            f.SetCanImport(false);
            return true;
        }
    return false;
}

bool FilterManager::RemoveExportFilter(const QUuid& guid)
{
    for (Filter& f : Filters())
        if (f.GetGuid() == guid && f.CanExport()) {
            f.SetCanExport(false);
            return true;
        }
    return false;
}

void FilterManager::AddFilter(const Filter& filter)
{
    for (Filter& f : Filters())
        if (f.GetGuid() == filter.GetGuid()) {
            // A filter with the same GUID is replaced in its place and keeps its position. The
            // push_back below may move the whole table, after which Filter pointers from earlier
            // lookups no longer hold.
            f = filter;
            return;
        }
    Filters().push_back(filter);
}

QString FilterManager::GetImportFilterString() const { return FilterString(Filters(), false); }

QString FilterManager::GetExportFilterString() const { return FilterString(Filters(), true); }

CPtr<CBitmap> FilterManager::Load(const QString& path, int bpp, const QUuid* guid, bool, int subIndex, HRESULT* result)
{
    HRESULT hr = S_OK;
    CPtr<CBitmap> bitmap;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        hr = HRESULT_FROM_WIN32(file.exists() ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
    else if (file.size() > kMaxFileBytes)
        hr = HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE);
    else
        bitmap = Decode(file.readAll(), path, bpp, guid, subIndex, hr);
    if (result)
        *result = hr;
    return bitmap;
}

CPtr<CBitmap> FilterManager::Load(const BYTE* bytes, qsizetype size, int bpp, const QUuid* guid, bool, int subIndex,
                                  HRESULT* result)
{
    // Remains the result when the pointer is null or the size is not positive; Decode sets its own
    // otherwise.
    HRESULT hr = E_INVALIDARG;
    CPtr<CBitmap> bitmap;
    if (bytes && size > 0)
        bitmap = Decode(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), size), QString(), bpp, guid, subIndex, hr);
    if (result)
        *result = hr;
    return bitmap;
}

CPtr<CBitmap> FilterManager::Load(const QByteArray& data, const QString& source, int bpp, int subIndex,
                                  HRESULT* result)
{
    HRESULT hr = E_INVALIDARG;
    CPtr<CBitmap> bitmap;
    // No GUID is passed, so the content decides the format. The source text serves only to name
    // the picture to OnImageTooLarge.
    if (!data.isEmpty())
        bitmap = Decode(data, source, bpp, nullptr, subIndex, hr);
    if (result)
        *result = hr;
    return bitmap;
}

CPtr<CBitmap> FilterManager::Decode(const QByteArray& data, const QString& source, int bpp, const QUuid* guid,
                                    int subIndex, HRESULT& result)
{
    // Set first, so the plain null returns below all report invalid data; other failures and
    // success overwrite it.
    result = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    // The signature outranks the GUID: JPEG XR bytes are decoded as such whatever was asked for,
    // while other bytes named JPEG XR are refused.
    const bool jpegXr = detail::LooksLikeJpegXr(data);
    if (jpegXr || (guid && *guid == ContainerFormat::JpegXR))
        return jpegXr ? DecodeJpegXr(data, source, bpp, subIndex, result) : nullptr;
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader;
    const bool sniff = !guid || guid->isNull();
    if (!sniff) {
        const Filter* f = ImportFilterFromGuid(*guid);
        if (!f || !f->CanImport()) {
            result = E_NOTIMPL;
            return nullptr;
        }
        reader.setFormat(f->GetCodec());
    }
    reader.setDecideFormatFromContent(sniff);
    // A named format is read by its own handler alone: detection would load every picture plugin to ask it.
    reader.setAutoDetectImageFormat(sniff);
    reader.setDevice(&buffer);
    // When sniffing, this is the point where Qt examines the content; with a named format it finds
    // that format's own filter.
    const Filter* filter = FindByCodec(reader.format());
    if (!filter || !filter->CanImport())
        return nullptr;
    // A camera stores a photo as its sensor saw it and says in the EXIF how to stand it up: the picture is
    // turned as it is read, while the file's bytes stay as they came.
    reader.setAutoTransform(true);
    // Noted here because a file with a turn in its EXIF must not be kept as the source JPEG below.
    const bool upright = reader.transformation() == QImageIOHandler::TransformationNone;

    // The size comes from the header; a picture that does not tell it is not decoded at all.
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty())
        return nullptr;
    const QSize size = UprightPictureSize(reader, stored);
    const long long pixels = static_cast<long long>(size.width()) * size.height();
    const long long limit = m_limit.load();
    if (pixels > limit) {
        OnImageTooLarge({CSize(size.width(), size.height()), limit, source}, nullptr);
        result = HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE);
        return nullptr;
    }
    // Belt and braces: Qt itself refuses to allocate more than the limit needs (8 bytes a pixel, in MiB).
    reader.setAllocationLimit(static_cast<int>(std::min<long long>((limit * 8 >> 20) + 16, 1 << 30)));

    // subIndex counts halvings: 0 is the whole picture, 3 an eighth of each side.
    const int reduce = std::clamp(subIndex, 0, 16);
    const int factor = 1 << reduce;
    // Readers that can scale while decoding are spared the full-size image. The size is given as
    // stored, before any turn, and rounded up: 1001 x 700 at factor 4 becomes 251 x 175.
    const bool scaledDecode = reduce > 0 && reader.supportsOption(QImageIOHandler::ScaledSize);
    if (scaledDecode)
        reader.setScaledSize(QSize(std::max(1, (stored.width() + factor - 1) / factor), std::max(1, (stored.height() + factor - 1) / factor)));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return nullptr;
    if (filter->GetGuid() == ContainerFormat::Jpeg && !HasJpegEnd(data))
        return nullptr;

    // scaledDecode tells Finish that the reduction is already done, so it is not applied twice.
    CPtr<CBitmap> decoded = Finish(image, filter->GetGuid(), bpp, reduce, scaledDecode, result);
    // A whole-size grey or RGB JPEG keeps its file, which PDF output embeds as it is (CMYK files would need
    // their colours inverted and converted, and turned photos their pixels turned, so they go as pixels).
    auto* held = dynamic_cast<CLtBitmap*>(decoded.get());
    const int components = JpegComponentCount(data);
    // The file is kept only if it still stands for the same pixels: a picture reduced in size, or
    // brought by bpp to 8 bits for instance, no longer matches it.
    if (held && reduce == 0 && upright && filter->GetGuid() == ContainerFormat::Jpeg && (components == 1 || components == 3)
        && held->GetBitsPerPixel() >= 24 && !image.hasAlphaChannel() && held->GetWidth() == size.width()
        && held->GetHeight() == size.height())
        held->SetSourceJpeg(data);
    return decoded;
}

bool FilterManager::IsEmbeddableJpeg(const QByteArray& data)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    // The length is tested first, so the two signature bytes can be read. The conditions mirror
    // those Decode sets on the file: complete, one or three components, not turned.
    if (data.size() < 4 || p[0] != 0xFF || p[1] != 0xD8 || !HasJpegEnd(data))
        return false;
    const int components = JpegComponentCount(data);
    if (components != 1 && components != 3)
        return false;
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(true);
    return reader.canRead() && reader.transformation() == QImageIOHandler::TransformationNone;
}

QSize FilterManager::ReadUprightSize(const QByteArray& data) const
{
    // Nothing is decoded and m_limit is not applied; the size comes from the header. An unreadable
    // picture gives an invalid QSize.
    if (detail::LooksLikeJpegXr(data))
        return detail::ReadJpegXrSize(data);
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty())
        return {};
    return UprightPictureSize(reader, stored);
}

CPtr<CBitmap> FilterManager::DecodeJpegXr(const QByteArray& data, const QString& source, int bpp, int subIndex,
                                          HRESULT& result)
{
    const QSize size = detail::ReadJpegXrSize(data);
    if (size.isEmpty())
        return nullptr;
    // result still holds the invalid-data error set by Decode. The limit is tested on the header's
    // size, before the decoder allocates the picture.
    const long long limit = m_limit.load();
    if (static_cast<long long>(size.width()) * size.height() > limit) {
        OnImageTooLarge({CSize(size.width(), size.height()), limit, source}, nullptr);
        result = HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE);
        return nullptr;
    }
    const QImage image = detail::DecodeJpegXr(data);
    if (image.isNull())
        return nullptr;
    return Finish(image, ContainerFormat::JpegXR, bpp, subIndex, false, result);
}

CPtr<CBitmap> FilterManager::Finish(const QImage& image, const QUuid& format, int bpp, int subIndex, bool reduced,
                                    HRESULT& result) const
{
    CPtr<CLtBitmap> bitmap = CLtBitmap::FromImage(image);
    if (!bitmap) {
        result = E_OUTOFMEMORY;
        return nullptr;
    }
    const int factor = 1 << std::clamp(subIndex, 0, 16);
    // Reduces pictures whose reader could not. Sides are rounded down but kept at 1 or more: 1001
    // at factor 4 gives 250.
    if (factor > 1 && !reduced) {
        bitmap = bitmap->CreateResizedClone(std::max(1, bitmap->GetWidth() / factor), std::max(1, bitmap->GetHeight() / factor), 4);
        if (!bitmap) {
            result = E_OUTOFMEMORY;
            return nullptr;
        }
    }
    // A bpp of -1 keeps the depth the picture was decoded in.
    if (bpp != -1 && !bitmap->SetColourDepth(bpp)) {
        result = E_INVALIDARG;
        return nullptr;
    }
    bitmap->SetContainerFormat(format);
    bitmap->SetTransparent(image.hasAlphaChannel());
    result = S_OK;
    return CPtr<CBitmap>(bitmap.get());
}

bool FilterManager::Encode(const CLtBitmap& bitmap, QByteArray& out, const Filter& filter, int bpp, int quality) const
{
    CPtr<CLtBitmap> converted;
    const CLtBitmap* source = &bitmap;
    // The depth is changed on a clone, so the caller's bitmap stays as it is; with a matching
    // depth or -1 no copy is made.
    if (bpp != -1 && bpp != bitmap.GetBitsPerPixel()) {
        converted = bitmap.Clone();
        if (!converted || !converted->SetColourDepth(bpp))
            return false;
        source = converted.get();
    }
    // A single picture becomes an animation of one frame. The GIF encoder takes the bitmap's rows
    // itself, so this comes before the QImage is built.
    if (filter.GetGuid() == ContainerFormat::AnimatedGif)
        return detail::EncodeGif({GifFrameOf(*source, kDefaultFrameSeconds)}, detail::GifOptions{1}, out);
    const bool jpeg = filter.GetGuid() == ContainerFormat::Jpeg;
    // JPEG and BMP are written without alpha; ToEncodable lays their non-palette pictures on
    // white.
    const bool keepsAlpha = !jpeg && filter.GetGuid() != ContainerFormat::Bmp;
    QImage image = ToEncodable(*source, keepsAlpha);
    if (image.isNull())
        return false;
    const CSize dpi = source->GetResolution();
    if (dpi.cx > 0 && dpi.cy > 0) {
        // Dots per inch become dots per metre: 96 / 0.0254 rounds to 3780.
        image.setDotsPerMeterX(static_cast<int>(std::lround(dpi.cx / 0.0254)));
        image.setDotsPerMeterY(static_cast<int>(std::lround(dpi.cy / 0.0254)));
    }
    if (filter.GetGuid() == ContainerFormat::JpegXR)
        return detail::EncodeJpegXr(image, out, quality);
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, filter.GetCodec());
    // Other values, such as the 10000 from QualityFor, leave the writer at its default, apart from
    // the PNG case below.
    if (quality >= 1 && quality <= 100)
        writer.setQuality(quality);
    else if (quality == 10002 && filter.GetGuid() == ContainerFormat::Png)
        writer.setQuality(0);   // PNG reads quality as the inverse of compression
    return writer.write(image);
}

bool FilterManager::Save(const CBitmap* bitmap, QByteArray& dest, const QUuid& guid, int bpp, int quality, int)
{
    // The cast also yields null for a null bitmap. dest is replaced only after encoding succeeds,
    // so on failure the caller keeps its old bytes.
    const auto* lt = dynamic_cast<const CLtBitmap*>(bitmap);
    const Filter* filter = ExportFilterFromGuid(guid);
    if (!lt || !lt->IsValid() || !filter)
        return false;
    QByteArray bytes;
    if (!Encode(*lt, bytes, *filter, bpp, quality))
        return false;
    dest = std::move(bytes);
    return true;
}

namespace {

// The encoder's quality for the settings' compression.
int QualityFor(const Filter::tagExportInfo& info)
{
    // Turns compression into quality: 20 gives 80. The clamp raises the 0 from a compression of
    // 100 to 1, the lowest value Encode passes on.
    if (info.formatGuid == ContainerFormat::Jpeg)
        return std::clamp(100 - info.compression, 1, 100);
    return 10000;
}

} // namespace

bool FilterManager::Save(const CBitmap* bitmap, QByteArray& dest, const Filter::tagExportInfo& info)
{
    const Filter* filter = ExportFilterFromGuid(info.formatGuid);
    if (!filter || filter->IsVector())
        return false;
    // The -1 asks for no conversion: the bitmap is written in the depth it already has.
    return Save(bitmap, dest, info.formatGuid, -1, QualityFor(info));
}

bool FilterManager::Save(const CBitmap* bitmap, const QString& path, const Filter::tagExportInfo& info)
{
    QByteArray bytes;
    if (!Save(bitmap, bytes, info))
        return false;
    return WriteWhole(path, bytes);
}

bool FilterManager::SaveAnimation(const QString& path, const std::vector<CPtr<CLtBitmap>>& frames, const QUuid& guid,
                                  const Filter::tagExportInfo& info, const std::vector<double>& durations)
{
    QByteArray bytes;
    // The file is written only when the whole animation has been encoded.
    return EncodeAnimation(bytes, frames, guid, info, durations) && WriteWhole(path, bytes);
}

bool FilterManager::EncodeAnimation(QByteArray& dest, const std::vector<CPtr<CLtBitmap>>& frames, const QUuid& guid,
                                    const Filter::tagExportInfo& info, const std::vector<double>& durations)
{
    const Filter* filter = ExportFilterFromGuid(guid);
    if (!filter || !filter->IsAnimation() || frames.empty())
        return false;
    int width = 0, height = 0;
    // All frames are checked before the encoder is made. The canvas takes the largest width and
    // height separately: 100 x 50 and 80 x 90 give 100 x 90.
    for (const CPtr<CLtBitmap>& frame : frames) {
        if (!frame || !frame->IsValid())
            return false;
        width = std::max(width, frame->GetWidth());
        height = std::max(height, frame->GetHeight());
    }
    // One frame's pixels at a time: an animation holds many pictures already.
    detail::GifEncoder encoder(width, height, GifOptionsOf(info));
    for (size_t i = 0; i < frames.size(); ++i) {
        // Frames beyond the end of durations take the default time; surplus durations are ignored.
        if (!encoder.AddFrame(GifFrameOf(*frames[i], i < durations.size() ? durations[i] : kDefaultFrameSeconds)))
            return false;
    }
    QByteArray bytes;
    if (!encoder.Finish(bytes))
        return false;
    dest = std::move(bytes);
    return true;
}

bool FilterManager::Save(const CBitmap* bitmap, const QString& path, const QUuid& guid, int bpp, int quality, int flag)
{
    QByteArray bytes;
    if (!Save(bitmap, bytes, guid, bpp, quality, flag))
        return false;
    return WriteWhole(path, bytes);
}

} // namespace OrvexGDI
