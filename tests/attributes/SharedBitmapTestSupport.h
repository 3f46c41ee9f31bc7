#pragma once
// Pictures for the shared-bitmap tests: small bitmaps whose pixels differ from test to test, so that the
// process-wide table never folds one test's picture into another's.
#include "platform/gdi/LtBitmap.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <atomic>
#include <cstdint>

namespace SharedBitmapTest {

// A 2 x 2 BGRA picture: red, green / blue, and a last pixel unique to this call.
inline CPtr<CLtBitmap> UniqueBitmap(std::uint8_t alpha = 255)
{
    static std::atomic<int> s_serial{0};
    const int serial = ++s_serial;
    CPtr<CLtBitmap> bitmap = CLtBitmap::Create(CSize(2, 2), Kernel::SupportedFormat::BGRA32);
    const std::uint8_t rows[2][8] = {
        {0, 0, 255, alpha, 0, 255, 0, alpha},
        {255, 0, 0, alpha, std::uint8_t(serial), std::uint8_t(serial >> 8), 200, alpha}};
    for (int y = 0; y < 2; ++y)
        std::copy(rows[y], rows[y] + 8, bitmap->GetRowData(y));
    bitmap->SetTransparent(alpha != 255);
    return bitmap;
}

// A picture file of the format ("PNG", "JPG", "BMP") with pixels unique to this call.
inline QString UniquePictureFile(const QString& folder, const char* format, QImage::Format pixels = QImage::Format_RGB32)
{
    static std::atomic<int> s_serial{0};
    const int serial = ++s_serial;
    QImage image(8, 6, pixels);
    image.fill(QColor(serial % 256, (serial * 37) % 256, 90));
    const QString path = QStringLiteral("%1/picture%2.%3").arg(folder).arg(serial).arg(QString::fromLatin1(format).toLower());
    image.save(path, format, 95);
    return path;
}

} // namespace SharedBitmapTest
