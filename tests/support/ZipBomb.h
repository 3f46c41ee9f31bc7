#pragma once
// Crafted "zip bombs" for the tests and benchmarks of hostile archives.
#include <QByteArray>

#include <zip.h>

// One entry called name of actual zero bytes, deflated as hard as possible, whose sizes in the archive claim
// declared bytes instead (declared < 0: the true size). With copies > 1, entries "name.1", "name.2"... follow,
// each the same zeros with their true size.
inline QByteArray ZipBomb(const char* name, qint64 actual, qint64 declared = -1, int copies = 1)
{
    zip_error_t error;
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_source_keep(buffer);
    {
        const QByteArray zeros(actual, '\0');
        for (int i = 0; i < copies; ++i) {
            const QByteArray entry = i == 0 ? QByteArray(name) : QByteArray(name) + '.' + QByteArray::number(i);
            const zip_int64_t at =
                zip_file_add(za, entry.constData(), zip_source_buffer(za, zeros.constData(), zeros.size(), 0), 0);
            zip_set_file_compression(za, zip_uint64_t(at), ZIP_CM_DEFLATE, 9);
        }
        zip_close(za);
    }
    zip_stat_t st;
    zip_source_stat(buffer, &st);
    QByteArray bytes(qsizetype(st.size), '\0');
    zip_source_open(buffer);
    zip_source_read(buffer, bytes.data(), st.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    if (declared >= 0) {
        const auto put = [&bytes, declared](qsizetype at) {
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = char((quint64(declared) >> (8 * i)) & 0xFF);
        };
        put(22);                                                   // the local header's uncompressed size
        put(bytes.indexOf(QByteArrayLiteral("PK\x01\x02")) + 24);   // the central record's
    }
    return bytes;
}
