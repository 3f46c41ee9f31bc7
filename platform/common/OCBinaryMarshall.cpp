/*
 * Stores byte blobs in an archive under numbered names and reads them back by name; having no
 * archive is a failed check.
 */
#include "platform/common/OCBinaryMarshall.h"

#include "platform/common/OCCompressionArchive.h"
#include "platform/kernel/Verify.h"

OCBinaryMarshall::OCBinaryMarshall(OCCompressionArchive* archive) : m_archive(archive) {}

QString OCBinaryMarshall::WriteBlob(const QByteArray& bytes, bool compress)
{
    if (!OC_VERIFY(m_archive))
        return {};
    QString name;
    // The counter moves on past names already taken: with binary/1.bin in the archive the first
    // blob becomes binary/2.bin and the next one tries 3.
    do {
        name = QStringLiteral("binary/%1.bin").arg(m_nextBlob++);
    } while (m_archive->FileExists(name));
    if (!m_archive->AddFile(name, bytes, compress))
        return {};
    return name;
}

QByteArray OCBinaryMarshall::ReadBlob(const QString& name)
{
    if (!OC_VERIFY(m_archive) || !m_archive->FileExists(QString(name).replace(u'\\', u'/')))
        return {};
    QByteArray bytes;
    if (!m_archive->Extract(bytes, name))
        return {};
    // An empty entry is still an entry: keep it apart from "none".
    if (bytes.isNull())
        bytes = QByteArray("");
    return bytes;
}
