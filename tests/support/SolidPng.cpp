/*
 * Encodes single-colour PNGs in memory; the saving function writes such bytes to a file and
 * returns its path, or a null string on failure.
 */
#include "support/SolidPng.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

QByteArray SolidPng(int w, int h, int dpi, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    if (dpi > 0) {
        // PNG stores dots per metre: 96 dpi gives 3779.5, rounded to 3780.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString SaveSolidPng(const QString& path, int w, int h, QRgb colour)
{
    QFile file(path);
    const QByteArray bytes = SolidPng(w, h, 0, colour);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}
