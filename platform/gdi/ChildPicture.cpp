/*
 * Writes a picture to a descriptor as two 32-bit sizes followed by unpremultiplied pixels without
 * row padding, and reads it back from the collected bytes. Numbers go out in the machine's own
 * byte order, so both ends must share it.
 */
#include "platform/gdi/ChildPicture.h"

#include "platform/common/OCBoundedChild.h"

#include <cstring>
#include <vector>

namespace OrvexGDI {

bool WriteChildPicture(int fd, const QImage& image)
{
    const qint32 size[2] = {image.width(), image.height()};
    if (image.isNull() || !OCBoundedChild::WriteAll(fd, size, sizeof size))
        return false;
    // Row by row: QImage converts a whole large picture on Qt's thread pool, whose threads a forked child does
    // not have (it would wait for them for ever); a single row is converted on the calling thread.
    std::vector<QRgb> row(size_t(image.width()));
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        if (image.format() == QImage::Format_ARGB32) {
            // Copies width pixels, not bytesPerLine, which leaves out any padding at the end of
            // the line.
            std::memcpy(row.data(), line, row.size() * sizeof(QRgb));
        } else if (image.format() == QImage::Format_ARGB32_Premultiplied) {
            const auto* pixels = reinterpret_cast<const QRgb*>(line);
            for (size_t x = 0; x < row.size(); ++x)
                row[x] = qUnpremultiply(pixels[x]);
        } else {
            // Wraps the one line without copying it. The colour table has to be handed over
            // separately, or indexed pixels would lose their colours.
            QImage one(line, image.width(), 1, image.bytesPerLine(), image.format());
            one.setColorTable(image.colorTable());
            const QImage argb = one.convertToFormat(QImage::Format_ARGB32);
            if (argb.isNull())
                return false;
            std::memcpy(row.data(), argb.constScanLine(0), row.size() * sizeof(QRgb));
        }
        if (!OCBoundedChild::WriteAll(fd, row.data(), qint64(row.size() * sizeof(QRgb))))
            return false;
    }
    return true;
}

qint64 ChildPictureBytes(qint64 pixels)
{
    // A picture of 3 by 2 pixels takes 8 + 24 = 32 bytes.
    return qint64(2 * sizeof(qint32)) + pixels * 4;
}

std::optional<QImage> ReadChildPicture(const QByteArray& bytes, qsizetype& at)
{
    qint32 size[2] = {0, 0};
    if (at < 0 || bytes.size() - at < qsizetype(sizeof size))
        return std::nullopt;
    std::memcpy(size, bytes.constData() + at, sizeof size);
    if (size[0] <= 0 || size[1] <= 0 || bytes.size() - at < ChildPictureBytes(qint64(size[0]) * size[1]))
        return std::nullopt;
    QImage image(size[0], size[1], QImage::Format_ARGB32);
    if (image.isNull())
        return std::nullopt;
    const char* row = bytes.constData() + at + sizeof size;
    for (int y = 0; y < size[1]; ++y, row += qsizetype(size[0]) * 4)
        std::memcpy(image.scanLine(y), row, size_t(size[0]) * 4);
    // Moves on only after success; a failed read leaves the position where it was.
    at += ChildPictureBytes(qint64(size[0]) * size[1]);
    return image;
}

std::optional<QImage> ReadChildPicture(const QByteArray& bytes)
{
    qsizetype at = 0;
    std::optional<QImage> image = ReadChildPicture(bytes, at);
    // Bytes left over after the picture make the whole input invalid.
    return image && at == bytes.size() ? image : std::nullopt;
}

} // namespace OrvexGDI
