#pragma once
// OCHashedBlobMarshall: keeps a session's binary payloads (pictures and other resources) in memory, each named
// by the SHA-256 of its bytes, for a writer that puts them beside the session's XML as files of those names.
// Equal payloads get equal names, so equal content gives equal XML and equal files, and the XML stays free of
// encoded binary data. Counted.
#include "platform/common/OCBinaryMarshall.h"

#include <map>

class OCHashedBlobMarshall : public OCBinaryMarshall {
public:
    OCHashedBlobMarshall();

    // "<64 hex digits>.bin"; the same bytes twice are kept once.
    QString WriteBlob(const QByteArray& bytes, bool compress) override;
    // The bytes written under the name; a null array for any other name.
    QByteArray ReadBlob(const QString& name) override;

    // Name to bytes, in name order.
    const std::map<QString, QByteArray>& GetBlobs() const { return m_blobs; }

private:
    std::map<QString, QByteArray> m_blobs;
};
