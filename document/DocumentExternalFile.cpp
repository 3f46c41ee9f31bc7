#include "document/DocumentExternalFile.h"

#include "document/DocumentExternalFileTable.h"
#include "document/ExternalFileResource.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

OC_IMPLEMENT_DYNCREATE(CDocumentExternalFile, "CDocumentExternalFile")

namespace {

// Read in pieces, so that a damaged length never allocates more than the stream really holds.
constexpr qint64 kStreamChunk = 1 << 20;

// An extension we are willing to put on a file we make: letters and digits only.
QString SafeExtension(const QString& extension)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,16}$"));
    return plain.match(extension).hasMatch() ? extension : QString();
}

// A stored working name is kept only as a plain name: no folders, no "." or "..".
QString SafeWorkingName(const QString& name)
{
    return OCFileName::IsValid(name) ? name : QString();
}

// The whole content of a regular file; null when it is not one or cannot be read.
QByteArray ReadRegularFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > OCCompressionArchive::kMaxEntrySize)
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.isNull())
        bytes = QByteArray("");   // an empty file is still a file
    return bytes;
}

CPtr<ExternalFileResource> FindOrMakeResource(OCClassPropertySession* session, const QString& source)
{
    if (session) {
        const CPtr<Kernel::CRefCount> met = session->FindResource([&source](Kernel::CRefCount* candidate) {
            auto* resource = dynamic_cast<ExternalFileResource*>(candidate);
            return resource && resource->GetFileName() == source;
        });
        if (auto* resource = dynamic_cast<ExternalFileResource*>(met.get()))
            return CPtr<ExternalFileResource>(resource);
    }
    CPtr<ExternalFileResource> resource = MakePtr<ExternalFileResource>();
    resource->SetFileName(source);
    resource->SetEmbedding(true);
    return resource;
}

} // namespace

CDocumentExternalFile::CDocumentExternalFile(CDocumentExternalFileTable* table, const OCFileName& name, bool embedded)
    : m_source(name), m_embedded(embedded), m_table(table)
{
    if (m_table)
        m_table->Register(*this);
}

// The owning table is not copied: a copy may go to another document.
CDocumentExternalFile::CDocumentExternalFile(const CDocumentExternalFile& other)
    : IPropHandler(), OCObject(), m_source(other.m_source), m_working(other.m_working), m_embedded(other.m_embedded)
{
}

CDocumentExternalFile& CDocumentExternalFile::operator=(const CDocumentExternalFile& other)
{
    m_source = other.m_source;
    m_working = other.m_working;
    m_embedded = other.m_embedded;
    return *this;
}

OCFileName CDocumentExternalFile::GetWorkingPath() const
{
    return OCFileName(OCFileName::GetTempPathName() + m_working);
}

OCFileName CDocumentExternalFile::GetPath() const
{
    return m_working.isEmpty() ? m_source : GetWorkingPath();
}

void CDocumentExternalFile::SetWorkingFile(const OCFileName& path, CDocumentExternalFileTable* table)
{
    m_working = path.GetTitle();
    if (!table)
        return;
    m_table = table;
    table->Register(*this);
}

bool CDocumentExternalFile::MakeWorkingCopy(const QByteArray& bytes, const QString& extension)
{
    const QString path = OCFileName::GetNewTempFileName(SafeExtension(extension));
    if (path.isEmpty())
        return false;
    m_working = OCFileName(path).GetTitle();
    if (OCFileName::Save(path, bytes))
        return true;
    // The reserved name is removed again, so the reference points at a missing file rather than an empty one.
    OCFileName::DeleteFileW(path);
    return false;
}

bool CDocumentExternalFile::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    if (!m_embedded || node->WritesDefaults())
        node->PutValue("Embedded", CVariant(m_embedded));
    node->PutValue("Original", CVariant(m_source.Get()));
    node->PutValue("Working", CVariant(m_working));
    if (GetPath().Get().isEmpty() || !m_embedded)
        return true;

    // The bytes come from the working copy, or from the source file while there is none: an embedded file the
    // project has not stored yet must not be lost.
    QByteArray bytes = m_working.isEmpty() ? QByteArray() : ReadRegularFile(GetWorkingPath());
    QString extension = OCFileName(m_working).GetExt();
    if (bytes.isNull()) {
        bytes = ReadRegularFile(m_source);
        extension = m_source.GetExt();
    }
    OCClassPropertySession* session = node->GetSession();
    const CPtr<ExternalFileResource> resource = FindOrMakeResource(session, m_source);
    if (!bytes.isNull() && !resource->HasData())
        resource->SetData(bytes, extension);
    if (session)
        session->AddResource(CPtr<Kernel::CRefCount>(resource.get()));
    if (resource->HasData() || node->WritesDefaults())
        node->PutChild("File")->PutObject(resource.get(), resource->GetOutputRuntimeClassName());
    return true;
}

bool CDocumentExternalFile::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool resets = node->ResetsMissing();
    CVariant value;
    if (node->GetValue("Embedded", value))
        value.ToBool(m_embedded);
    else if (resets)
        m_embedded = true;
    if (node->GetValue("Original", value))
        m_source.Set(value.ToString());
    else if (resets)
        m_source.Set(QString());
    if (node->GetValue("Working", value))
        m_working = SafeWorkingName(value.ToString());
    else if (resets)
        m_working.clear();
    if (!m_embedded)
        return true;

    IClassProperty* child = node->GetChild("File");
    if (!child)
        return m_working.isEmpty();
    const CPtr<ExternalFileResource> resource(ReadChildObject<ExternalFileResource>(child));
    if (!resource)
        return false;
    if (resource->HasData()) {
        const QString extension = resource->GetExtension().isEmpty() ? m_source.GetExt() : resource->GetExtension();
        MakeWorkingCopy(resource->GetResourceData()->GetData(), extension);
    }
    return true;
}

bool CDocumentExternalFile::Serialize(QDataStream& stream, bool storing)
{
    if (storing) {
        stream << kStreamSchema << m_embedded << m_source.Get() << m_working;
        if (GetPath().Get().isEmpty())
            return stream.status() == QDataStream::Ok;
        if (!OC_VERIFY(m_embedded))
            return stream.status() == QDataStream::Ok;
        return StoreBytes(stream);
    }
    qint32 schema = 0;
    stream >> schema;
    if (schema < 1 || schema > kStreamSchema)
        return false;
    stream >> m_embedded;
    if (schema < 2) {
        QString discarded;   // the first schema carried one more item, read and dropped
        stream >> discarded;
    }
    QString source;
    QString working;
    stream >> source >> working;
    if (stream.status() != QDataStream::Ok)
        return false;
    m_source.Set(source);
    m_working = SafeWorkingName(working);
    if (GetPath().Get().isEmpty())
        return true;
    if (!OC_VERIFY(m_embedded))
        return true;
    return LoadBytes(stream);
}

bool CDocumentExternalFile::StoreBytes(QDataStream& stream)
{
    // The owner's table, not whichever document happens to be active: the bytes go out once per document.
    if (m_table && m_table->Claim(*this)) {
        stream << quint32(0);
        return stream.status() == QDataStream::Ok;
    }
    const QByteArray bytes = ReadRegularFile(GetPath());
    stream << quint32(bytes.size());
    if (!bytes.isEmpty())
        stream.writeRawData(bytes.constData(), int(bytes.size()));
    return stream.status() == QDataStream::Ok;
}

bool CDocumentExternalFile::LoadBytes(QDataStream& stream)
{
    quint32 size = 0;
    stream >> size;
    if (stream.status() != QDataStream::Ok || qint64(size) > OCCompressionArchive::kMaxEntrySize)
        return false;
    if (size == 0) {
        // Stored by an earlier reference of the same document: share its working copy.
        const CDocumentExternalFileTable::Entry* entry = m_table ? m_table->Find(m_source) : nullptr;
        if (entry && !entry->working.GetTitle().isEmpty())
            m_working = entry->working.GetTitle();
        return true;
    }
    QByteArray bytes;
    while (bytes.size() < qint64(size)) {
        const qint64 piece = std::min<qint64>(kStreamChunk, qint64(size) - bytes.size());
        const qsizetype at = bytes.size();
        bytes.resize(at + piece);
        if (stream.readRawData(bytes.data() + at, int(piece)) != piece)
            return false;
    }
    const QString extension = m_working.isEmpty() ? m_source.GetExt() : OCFileName(m_working).GetExt();
    // A copy that cannot be made is skipped: the reference then points at a missing file.
    if (MakeWorkingCopy(bytes, extension) && m_table)
        m_table->SetWorkingCopy(*this);
    return true;
}
