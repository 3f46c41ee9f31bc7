#include "platform/common/Key.h"

#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"

#include <QByteArray>

OC_IMPLEMENT_DYNCREATE(Key, "Key")

namespace {

constexpr const char* kFork = "document";

// The entry as a property archive in memory; false when it could not be written whole.
bool writeArchive(IPropHandler* entry, QByteArray& bytes)
{
    OCCompressionArchive archive;
    if (!archive.NewArchive(&bytes))
        return false;
    const CPtr<OCBinaryMarshall> marshall = Kernel::MakePtr<OCBinaryMarshall>(&archive);
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetMarshall(marshall);
    session->SetPhase(1);
    session->GetFork(kFork, true)->PutObject(entry, entry->GetOutputRuntimeClassName());
    if (XMLSaveAllUsedForksToArchive(session, &archive) < 0) {
        archive.CloseArchive(true);
        return false;
    }
    return archive.CloseArchive(false);
}

// A property archive read back from a registry value; Node() is null when there is none or it is damaged.
class ArchiveReader {
public:
    ArchiveReader(OCRegistry* registry, const QString& section, const QString& name)
    {
        QByteArray bytes;
        if (!registry || !registry->Get(section, name, bytes) || !OCCompressionArchive::IsArchiveData(bytes)
            || !m_archive.OpenArchive(bytes))
            return;
        m_marshall = Kernel::MakePtr<OCBinaryMarshall>(&m_archive);
        m_session = OCClassPropertySession::Create();
        m_session->SetMarshall(m_marshall);
        m_session->SetPhase(1);
        if (XMLLoadAllForksFromArchive(m_session, &m_archive) < 0)
            return;
        m_session->SetPhase(2);
        m_node = m_session->GetFork(kFork, false);
    }

    IClassProperty* Node() const { return m_node; }
    OCClassPropertySession* Session() const { return m_session; }

private:
    OCCompressionArchive m_archive;
    CPtr<OCBinaryMarshall> m_marshall;
    CPtr<OCClassPropertySession> m_session;
    IClassProperty* m_node = nullptr;
};

} // namespace

bool Key::Save(OCRegistry* registry, const QString& section, const QString& name) const
{
    QByteArray bytes;
    // Writing an entry does not change it; the property interface is not const.
    if (!registry || !writeArchive(const_cast<Key*>(this), bytes))
        return false;
    return registry->Set(section, name, bytes);
}

bool Key::Load(OCRegistry* registry, const QString& section, const QString& name)
{
    const ArchiveReader reader(registry, section, name);
    IClassProperty* node = reader.Node();
    QString className;
    if (!node || !node->ReadClass(className) || !IsValidClassName(className))
        return false;
    const bool read = SetProperties(node);
    reader.Session()->RunPostRead();
    return read;
}

CPtr<Key> Key::LoadNew(OCRegistry* registry, const QString& section, const QString& name)
{
    const ArchiveReader reader(registry, section, name);
    IClassProperty* node = reader.Node();
    if (!node)
        return nullptr;
    // Some other class is not ours to keep.
    CPtr<Key> key(ReadChildObject<Key>(node));
    if (!key)
        return nullptr;
    reader.Session()->RunPostRead();
    return key;
}

bool Key::GetProperties(IClassProperty* node)
{
    return node != nullptr;
}

bool Key::SetProperties(IClassProperty* node)
{
    return node != nullptr;
}
