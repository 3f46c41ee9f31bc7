#pragma once
// ExternalFileResource: the bytes of an embedded media file (a spread's sound, a movie clip) as a document
// resource, so that a project stores them once however many objects use the file.
#include "platform/common/OCObject.h"
#include "platform/gdi/DocResource.h"
#include "platform/kernel/IPropHandler.h"

#include <QByteArray>
#include <QString>

class ExternalFileResource : public OrvexGDI::DocResource, public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    ExternalFileResource() = default;

    // The file's bytes and its extension (no dot), kept as the resource's data.
    void SetData(const QByteArray& bytes, const QString& extension);
    QString GetExtension() const { return m_extension; }
    bool HasData() const { return GetDataSize() > 0; }

    // DocResource
    CPtr<DocResource> Clone() const override;
    bool DelayLoad() override { return HasData(); }

    // IPropHandler: "Ext", and the bytes as an entry of the session's archive ("Data") or, in a session
    // without an archive, as text ("Bytes"). Stored in the resource fork, once per session.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
    QString GetFork() const override { return QStringLiteral("resources"); }

private:
    ExternalFileResource(const ExternalFileResource& other);

    QString m_extension;
};
