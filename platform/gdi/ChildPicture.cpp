#include "platform/gdi/ChildPicture.h"

#include "platform/common/OCBoundedChild.h"

#include <cstring>

namespace OrvexGDI {

bool WriteChildPicture(int fd, const QImage& image)
{
    const QImage argb = image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    const qint32 size[2] = {argb.width(), argb.height()};
    if (argb.isNull() || !OCBoundedChild::WriteAll(fd, size, sizeof size))
        return false;
    for (int y = 0; y < argb.height(); ++y)
        if (!OCBoundedChild::WriteAll(fd, argb.constScanLine(y), qint64(argb.width()) * 4))
            return false;
    return true;
}

qint64 ChildPictureBytes(qint64 pixels)
{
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
    at += ChildPictureBytes(qint64(size[0]) * size[1]);
    return image;
}

std::optional<QImage> ReadChildPicture(const QByteArray& bytes)
{
    qsizetype at = 0;
    std::optional<QImage> image = ReadChildPicture(bytes, at);
    return image && at == bytes.size() ? image : std::nullopt;
}

} // namespace OrvexGDI
