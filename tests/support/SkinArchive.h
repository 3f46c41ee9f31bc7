// Small skin archives for tests of the user-interface image store: PNG pictures of a given size under
// "Bitmaps/".
#pragma once

#include "platform/common/OCCompressionArchive.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// A width x height PNG of one colour.
inline QByteArray SkinPng(int width, int height, QColor colour = Qt::red)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Writes a skin at path whose entries are "Bitmaps/<name>" with the given bytes; false when it cannot be written.
inline bool WriteSkin(const QString& path, const std::vector<std::pair<QString, QByteArray>>& pictures)
{
    OCCompressionArchive archive;
    if (!archive.CreateArchive(path))
        return false;
    for (const auto& [name, bytes] : pictures) {
        if (!archive.AddFile(QStringLiteral("Bitmaps/") + name, bytes))
            return false;
    }
    return archive.CloseArchive();
}

// Writes a skin at path with entries at the given full paths ("Icons/16x16/Top.png"); false when it cannot be written.
inline bool WriteSkinEntries(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries)
{
    OCCompressionArchive archive;
    if (!archive.CreateArchive(path))
        return false;
    for (const auto& [name, bytes] : entries) {
        if (!archive.AddFile(name, bytes))
            return false;
    }
    return archive.CloseArchive();
}
