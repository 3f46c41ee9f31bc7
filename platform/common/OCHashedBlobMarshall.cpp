/*
 * Keeps payloads in a map keyed by a name computed from their bytes alone; the compress argument
 * is ignored.
 */
#include "platform/common/OCHashedBlobMarshall.h"

#include <QCryptographicHash>

OCHashedBlobMarshall::OCHashedBlobMarshall() : OCBinaryMarshall(nullptr) {}

QString OCHashedBlobMarshall::WriteBlob(const QByteArray& bytes, bool)
{
    const QString name = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) +
                         QStringLiteral(".bin");
    // emplace leaves an existing entry alone, which is enough because an equal name stands for
    // equal bytes.
    m_blobs.emplace(name, bytes);
    return name;
}

QByteArray OCHashedBlobMarshall::ReadBlob(const QString& name)
{
    const auto found = m_blobs.find(name);
    if (found == m_blobs.end())
        return {};
    // An empty payload is still a payload: keep it apart from "none".
    return found->second.isNull() ? QByteArray("") : found->second;
}
