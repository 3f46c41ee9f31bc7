/*
 * Keeps a media file's bytes and extension as a resource and moves them to and from a property
 * node. When the session has an archive, the bytes go there as a blob and the node keeps the entry
 * name under "Data"; otherwise they are written as base64 text under "Bytes". Reading looks for
 * "Data" first, then "Bytes", and passes what it finds through SetData.
 */
#include "document/ExternalFileResource.h"

#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/BaseBitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

OC_IMPLEMENT_DYNCREATE(ExternalFileResource, "ExternalFileResource")

ExternalFileResource::ExternalFileResource(const ExternalFileResource& other)
    : Kernel::CRefCount(), DocResource(other), OCObject(), m_extension(other.m_extension)
{
}

void ExternalFileResource::SetData(const QByteArray& bytes, const QString& extension)
{
    SetResourceData(MakePtr<Kernel::RefRawData>(bytes));
    SetLoadState(Loaded);
    m_extension = extension;
}

CPtr<DocResource> ExternalFileResource::Clone() const
{
    return CPtr<DocResource>(new ExternalFileResource(*this));   // private copy constructor
}

bool ExternalFileResource::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    node->PutValue("Ext", CVariant(m_extension));
    const CPtr<Kernel::RefRawData> data = GetResourceData();
    // A resource without bytes is still valid and is stored with its extension alone.
    if (!data)
        return true;
    OCClassPropertySession* session = node->GetSession();
    OCBinaryMarshall* marshall = session ? session->GetMarshall() : nullptr;
    if (!marshall) {
        node->PutValue("Bytes", CVariant(QString::fromLatin1(data->GetData().toBase64())));
        return true;
    }
    const QString entry = marshall->WriteBlob(data->GetData(), true);
    if (entry.isEmpty())
        return false;
    node->PutValue("Data", CVariant(entry));
    return true;
}

bool ExternalFileResource::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CVariant value;
    // Read first, because SetData below takes the extension along with the bytes. A missing "Ext"
    // clears it.
    m_extension = node->GetValue("Ext", value) ? value.ToString() : QString();
    OCClassPropertySession* session = node->GetSession();
    OCBinaryMarshall* marshall = session ? session->GetMarshall() : nullptr;
    if (node->GetValue("Data", value)) {
        // Only the session's own payload entries: a stored name never reaches outside "binary/".
        const QString entry = value.ToString();
        if (!marshall || !entry.startsWith(QLatin1String("binary/")) || entry.contains(QLatin1String("..")))
            return false;
        const QByteArray bytes = marshall->ReadBlob(entry);
        // A null array counts as a failed read, while an empty one that is not null is accepted.
        if (bytes.isNull())
            return false;
        SetData(bytes, m_extension);
        return true;
    }
    if (node->GetValue("Bytes", value)) {
        // Decoding gives up at an invalid character, so damaged text fails the read instead of
        // yielding altered bytes.
        const auto decoded = QByteArray::fromBase64Encoding(value.ToString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return false;
        SetData(*decoded, m_extension);
    }
    return true;
}
