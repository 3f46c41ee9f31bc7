/*
 * Gathers what is known about a placed picture into one Details value, starting from its bitmap
 * resource. Read takes depth, container format and native size from the bitmap, passes the frame
 * to Placed for the size on the page, and then consults the file on disk. The order matters for
 * byteSize: the memory size is set first and replaced when the picture turns out to live in a
 * file. Descriptions that cannot be determined stay empty and are left out of the summary.
 */
#include "document/PictureDetails.h"

#include "objects/NewBitmapDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DLtGeneral.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace {

// Frame sizes are divided by this to give inches: a width of 144000 is 2 inches, or 192 pixels at
// 96 dpi.
constexpr double kDetailUnitsPerInch = 72000.0;
constexpr double kDetailScreenDpi = 96.0;

// The cast cuts toward zero, so adding or subtracting half first turns 2.5 into 3 and -2.5 into
// -3.
int RoundHalfAway(double value)
{
    return static_cast<int>(value >= 0 ? value + 0.5 : value - 0.5);
}

QString ColourOf(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1: return QStringLiteral("Black and white");
    case 4: return QStringLiteral("16 colours");
    case 8: return QStringLiteral("256 colours");
    case 16: return QStringLiteral("16-bit colour");
    case 24: return QStringLiteral("24-bit colour");
    case 32: return QStringLiteral("32-bit colour with transparency");
    case 48: return QStringLiteral("48-bit colour");
    case 64: return QStringLiteral("64-bit colour with transparency");
    default: return {};
    }
}

int PixelsPerInch(int pixels, int nativeDpi, double inches)
{
    // nativeDpi only decides whether the picture has a known size; the result comes from pixels
    // and inches, so 300 pixels over 2 inches give 150.
    if (std::fabs(inches) <= 1e-6 || nativeDpi <= 0 || double(pixels) / nativeDpi <= 1e-6)
        return 0;
    return RoundHalfAway(pixels / inches);
}

} // namespace

namespace PictureDetails {

QString FormatByteSize(quint64 size)
{
    const QLocale locale;
    if (size < 1024)
        return QStringLiteral("%1 bytes").arg(locale.toString(size));
    // Integer division drops the remainder, so 2047 gives 1 KB; 1572864 falls through to the last
    // line as 1.50 MB.
    if (size < 1048576)
        return QStringLiteral("%1 KB").arg(locale.toString(size / 1024));
    return QStringLiteral("%1 MB").arg(locale.toString(double(size) / 1048576.0, 'f', 2));
}

QString FormatTime(const QDateTime& time)
{
    if (!time.isValid())
        return {};
    const QLocale locale;
    const QString date = locale.toString(time.date(), QLocale::ShortFormat);
    const QString clock = locale.toString(time.time(), QLocale::ShortFormat);
    if (date.isEmpty())
        return clock;
    return clock.isEmpty() ? date : date + QLatin1Char(' ') + clock;
}

Description Describe(const QUuid& container, int bitsPerPixel)
{
    using namespace OrvexGDI::ContainerFormat;
    // TIFF and WebP rows carry no compression text, since either format can be compressed in more
    // than one way.
    struct Row { QUuid id; const char* format; const char* compression; };
    static const Row kRows[] = {
        {Jpeg, "JPEG", "Lossy"},          {Png, "PNG", "Lossless"},      {Gif, "GIF", "LZW"},
        {AnimatedGif, "GIF", "LZW"},      {Bmp, "Bitmap", "None"},       {Tiff, "TIFF", ""},
        {WebP, "WebP", ""},               {JpegXR, "JPEG XR", "Lossy"},  {Ico, "Icon", "None"},
    };
    for (const Row& row : kRows) {
        if (row.id == container)
            return {QString::fromLatin1(row.format), ColourOf(bitsPerPixel), QString::fromLatin1(row.compression)};
    }
    return {};
}

Dimensions Placed(const CSize& pixels, const CSize& nativeDpi, double widthInches, double heightInches)
{
    Dimensions placed;
    placed.width = RoundHalfAway(widthInches * kDetailScreenDpi);
    placed.height = RoundHalfAway(heightInches * kDetailScreenDpi);
    placed.xDpi = PixelsPerInch(pixels.cx, nativeDpi.cx, widthInches);
    placed.yDpi = PixelsPerInch(pixels.cy, nativeDpi.cy, heightInches);
    return placed;
}

Details Read(CNewBitmapDo& picture)
{
    Details details;
    const CPtr<BitmapResource> resource = picture.GetBitmapResource();
    if (!resource)
        return details;
    const QString path = resource->GetFileName();
    details.fileName = QFileInfo(path).completeBaseName();
    const CPtr<OrvexGDI::CLtBitmap> bitmap = resource->GetLtBitmap();
    if (bitmap) {
        details.depth = bitmap->GetBitsPerPixel();
        details.description = Describe(bitmap->GetContainerFormat(), details.depth);
        const CSize resolution = bitmap->GetResolution();
        details.native = {bitmap->GetWidth(), bitmap->GetHeight(), int(resolution.cx), int(resolution.cy)};
        // Widened before multiplying so that a large picture does not overflow int.
        const qint64 memory = qint64(bitmap->GetStride()) * bitmap->GetHeight();
        details.byteSize = memory;
        if (memory > 0 && details.depth > 0) {
            const CRect frame = picture.GetFrameRect();
            details.placed = Placed(CSize(details.native.width, details.native.height), resolution,
                                    frame.Width() / kDetailUnitsPerInch, frame.Height() / kDetailUnitsPerInch);
        }
    }
    QStringList info;
    for (const QString& part : {details.description.format, details.description.colour, details.description.compression}) {
        if (!part.isEmpty())
            info << part;
    }
    if (bitmap)
        info << QStringLiteral("%1x%2px").arg(details.native.width).arg(details.native.height);
    details.fileInfo = info.join(QStringLiteral(", "));

    const QFileInfo file(path);
    // A name without a slash does not lead to a file, so the picture counts as held in memory and
    // keeps the memory size.
    details.inMemory = resource->IsEmbedded() || path.isEmpty() || !path.contains(QLatin1Char('/'));
    if (!details.inMemory) {
        // This runs without a bitmap too. A file that has gone gives size 0 and no dates.
        details.byteSize = file.exists() ? file.size() : 0;
        if (file.exists()) {
            // Not every file system records a creation time; the metadata change time stands in
            // for it.
            details.created = file.birthTime().isValid() ? file.birthTime() : file.metadataChangeTime();
            details.accessed = file.lastRead();
            details.modified = file.lastModified();
            details.hasDates = details.modified.isValid();
        }
    }
    return details;
}

} // namespace PictureDetails
