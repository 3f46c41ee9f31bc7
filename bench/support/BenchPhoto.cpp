/*
 * Computes a picture from size and seed alone, so equal arguments give equal pixels, and saves it
 * as a JPEG in the caller's directory.
 */
#include "bench/support/BenchPhoto.h"

#include <QImage>
#include <QTemporaryDir>

QString WriteBenchPhoto(const QTemporaryDir& dir, int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The mask wraps channels past 255: with seed 4, blue alternates between 220 and 260,
        // stored as 4.
        for (int x = 0; x < width; ++x)
            row[x] = qRgb((x * 255 / width + seed * 37) & 0xFF, (y * 255 / height + ((x ^ y) & 15)) & 0xFF,
                          (128 + seed * 23 + ((x / 50 + y / 50) % 2) * 40) & 0xFF);
    }
    // Repeating a seed in one directory reuses the file name.
    const QString path = dir.filePath(seed == 0 ? QStringLiteral("photo.jpg") : QStringLiteral("photo-%1.jpg").arg(seed));
    image.save(path, "JPG", 85);
    return path;
}
