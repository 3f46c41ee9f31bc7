#pragma once
// Project files as bytes: writing them and building archives from named entries, for tests that make
// variants of a saved project.
#include "platform/common/OCCompressionArchive.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>


#include <utility>
#include <vector>

namespace ProjectBytesTest {

inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QByteArray zipOf(const std::vector<std::pair<QString, QByteArray>>& entries)
{
    QByteArray bytes;
    OCCompressionArchive archive;
    archive.NewArchive(&bytes);
    for (const auto& [name, data] : entries)
        archive.AddFile(name, data);
    archive.CloseArchive();
    return bytes;
}

} // namespace ProjectBytesTest
