#pragma once
// Project files as bytes: writing them and building archives from named entries, for tests that make
// variants of a saved project.
#include "platform/common/OCCompressionArchive.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <zip.h>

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

// A "zip bomb": one entry of actual zero bytes, deflated as hard as possible, whose sizes in the archive claim
// declared bytes instead (declared < 0: the true size).
inline QByteArray bombOf(const char* name, qint64 actual, qint64 declared = -1)
{
    zip_error_t error;
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_source_keep(buffer);
    const QByteArray zeros(actual, '\0');
    const zip_int64_t at = zip_file_add(za, name, zip_source_buffer(za, zeros.constData(), zeros.size(), 0), 0);
    zip_set_file_compression(za, zip_uint64_t(at), ZIP_CM_DEFLATE, 9);
    zip_close(za);
    zip_stat_t st;
    zip_source_stat(buffer, &st);
    QByteArray bytes(qsizetype(st.size), '\0');
    zip_source_open(buffer);
    zip_source_read(buffer, bytes.data(), st.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    if (declared >= 0) {
        // The uncompressed size of the local header (offset 22) and of the central record (offset 24).
        const auto put = [&bytes, declared](qsizetype at) {
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = char((quint64(declared) >> (8 * i)) & 0xFF);
        };
        put(22);
        put(bytes.indexOf(QByteArrayLiteral("PK\x01\x02")) + 24);
    }
    return bytes;
}

} // namespace ProjectBytesTest
