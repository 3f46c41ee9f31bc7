#include "support/OrientedJpeg.h"

#include <QBuffer>
#include <QPoint>

namespace OrientedJpeg {

namespace {

// Where the pixel shown at (x, y) of the upright w x h picture lies in the stored picture.
QPoint storedPixel(int orientation, int x, int y, int w, int h)
{
    switch (orientation) {
    case 2: return {w - 1 - x, y};
    case 3: return {w - 1 - x, h - 1 - y};
    case 4: return {x, h - 1 - y};
    case 5: return {y, x};
    case 6: return {y, w - 1 - x};
    case 7: return {h - 1 - y, w - 1 - x};
    case 8: return {h - 1 - y, x};
    default: return {x, y};
    }
}

// An APP1 segment holding a big-endian TIFF header and one IFD with the orientation alone.
QByteArray exifSegment(int orientation)
{
    const char tiff[] = {'M', 'M', 0, 42, 0, 0, 0, 8,                   // header, IFD at 8
                         0, 1,                                          // one entry
                         0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, char(orientation), 0, 0,   // SHORT orientation
                         0, 0, 0, 0};                                   // no next IFD
    const QByteArray body = QByteArray("Exif\0\0", 6) + QByteArray(tiff, sizeof tiff);
    const int length = int(body.size()) + 2;
    return QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + body;
}

} // namespace

QImage Upright(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x < width / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return image;
}

QByteArray Make(const QImage& upright, int orientation)
{
    const int w = upright.width(), h = upright.height();
    const bool swapped = orientation >= 5 && orientation <= 8;
    QImage stored(swapped ? h : w, swapped ? w : h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QPoint at = storedPixel(orientation, x, y, w, h);
            stored.setPixel(at, upright.pixel(x, y));
        }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "JPEG", 95);
    // After the SOI marker and the JFIF segment, where cameras put theirs.
    int at = 2;
    if (jpeg.size() > 6 && uchar(jpeg[2]) == 0xFF && uchar(jpeg[3]) == 0xE0)
        at = 4 + (uchar(jpeg[4]) << 8 | uchar(jpeg[5]));
    return jpeg.insert(at, exifSegment(orientation));
}

} // namespace OrientedJpeg
