#include "platform/common/Configurable.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/RefCount.h"

#include <QByteArray>
#include <QFileInfo>

#include <exception>

namespace {

constexpr const char* kDocument = "document";
constexpr const char* kClassList = "Class.List";

OCRegistry* userSettings()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

// Something is stored under key/name, readable or not.
bool hasStoredValue(const OCRegistry* registry, const QString& key, const QString& name)
{
    QByteArray bytes;
    return registry && registry->Get(key, name, bytes) && !bytes.isEmpty();
}


// Reading without an object: the stored class is made, and only a proxy counts as read.
bool createsProxy(IClassProperty* node)
{
    IPropHandler* handler = nullptr;
    int error = 0;
    node->CreateObject(handler, error);
    const bool isProxy = dynamic_cast<CConfigurableSerializableProxy*>(handler) != nullptr;
    Kernel::DeleteIfUnshared(handler);
    return isProxy;
}

// The object reads the node only when the node was written for its class: data of another class is foreign.
bool readObject(IClassProperty* node, IPropHandler* object)
{
    QString className;
    if (!node->ReadClass(className) || !object->IsValidClassName(className))
        return false;
    return object->SetProperties(node);
}

bool readFile(const QString& path, IPropHandler* object)
{
    if (!OCFileName::IsCompressionArchiveFile(path))
        return OCFileName::LoadLegacy(path, object);
    return ReadConfigurableFile(path, object);
}

} // namespace

// Registry variant

bool CConfigurableFromRegistry::LoadConfiguration(const QString& key)
{
    ClearBeforeLoad();
    CConfigurableSerializableProxy proxy(this);
    OCRegistry* registry = userSettings();
    if (ReadRegistryConfigurable(registry, key, GetValueName(), &proxy))
        return true;
    ResetToDefaults();
    // Stored settings that could not be read stay as they are, for the user to get back; only a first start
    // writes the defaults.
    if (!hasStoredValue(registry, key, GetValueName()))
        SaveConfiguration(key);
    return false;
}

bool CConfigurableFromRegistry::SaveConfiguration(const QString& key) const
{
    if (!IsValid())
        return false;
    // Writing does not change the object; the property interface is not const.
    CConfigurableSerializableProxy proxy(const_cast<CConfigurableFromRegistry*>(this));
    return WriteRegistryConfigurable(userSettings(), key, GetValueName(), &proxy);
}

// File variant

CConfigurableFromFile::CConfigurableFromFile(const OCFileName& fileName) : m_fileName(fileName) {}

QString CConfigurableFromFile::GetDefaultKey() const
{
    return QStringLiteral("Directories");
}

OCFileName CConfigurableFromFile::GetConfigurationFileName(const QString& key) const
{
    // A bare name only: the file stays inside the settings folder.
    if (!OCFileName::IsValid(m_fileName.Get()))
        return {};
    QString folder;
    if (!OCAppUserFile::Instance()->GetUserRegFolder(key, GetValueName(), folder, true, false))
        return {};
    return OCFileName(folder + QLatin1Char('/') + m_fileName.Get());
}

bool CConfigurableFromFile::LoadConfiguration(const QString& key)
{
    ClearBeforeLoad();
    CConfigurableSerializableProxy proxy(this);
    const QString path = GetConfigurationFileName(key);
    const QFileInfo info(path);
    // An empty file is what a failed write of an older version left: as good as none.
    const bool stored = !path.isEmpty() && info.isFile() && info.size() > 0;
    if (stored && readFile(path, &proxy))
        return true;
    ResetToDefaults();
    if (!stored)
        SaveConfiguration(key);
    return false;
}

bool CConfigurableFromFile::SaveConfiguration(const QString& key) const
{
    if (!IsValid() || !CanSave())
        return false;
    const QString path = GetConfigurationFileName(key);
    if (path.isEmpty() || !OCFileName::CreateFolder(path))
        return false;
    // The archive goes to a temporary file that replaces the old one only once it is complete; a failed write
    // leaves the old file (or none) behind.
    OCCompressionArchive archive;
    if (!archive.CreateArchive(path, true, true))
        return false;
    CConfigurableSerializableProxy proxy(const_cast<CConfigurableFromFile*>(this));
    return WriteConfigurableArchive(&archive, &proxy);
}

// Proxy

QString CConfigurableSerializableProxy::GetRuntimeClassName() const
{
    return m_owner ? m_owner->GetObjectRuntimeClass() : QString();
}

QString CConfigurableSerializableProxy::GetOutputRuntimeClassName() const
{
    return GetRuntimeClassName();
}

bool CConfigurableSerializableProxy::IsValidClassName(const QString& name) const
{
    return m_owner && (name == GetRuntimeClassName() || m_owner->IsValidClassName(name));
}

bool CConfigurableSerializableProxy::GetProperties(IClassProperty* node)
{
    return m_owner && m_owner->GetProperties(node);
}

bool CConfigurableSerializableProxy::SetProperties(IClassProperty* node)
{
    return m_owner && m_owner->SetProperties(node);
}

// Archives

bool ReadRegistryConfigurable(OCRegistry* registry, const QString& key, const QString& valueName,
                              IPropHandler* object)
{
    QByteArray bytes;
    if (!registry || !registry->Get(key, valueName, bytes))
        return false;
    if (!OCFileName::IsCompressionArchiveFile(bytes))
        return OCFileName::LoadLegacy(bytes, object);
    OCCompressionArchive archive;
    if (!archive.OpenArchive(bytes))
        return false;
    return ReadConfigurableArchive(&archive, object);
}

bool WriteRegistryConfigurable(OCRegistry* registry, const QString& key, const QString& valueName,
                               IPropHandler* object)
{
    if (!registry)
        return false;
    QByteArray bytes;
    OCCompressionArchive archive;
    // An archive that was not written whole must not replace what is stored.
    if (!archive.NewArchive(&bytes) || !WriteConfigurableArchive(&archive, object))
        return false;
    return registry->Set(key, valueName, bytes);
}

bool WriteConfigurableArchive(OCCompressionArchive* archive, IPropHandler* object, const QString& tag, int flags)
{
    if (!archive)
        return false;
    const CPtr<OCBinaryMarshall> marshall = Kernel::MakePtr<OCBinaryMarshall>(archive);
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetMarshall(marshall);
    session->SetPhase(1);
    session->SetFlags(flags);
    IClassProperty* node = session->GetFork(kDocument, true);
    if (object || session->WritesDefaults()) {
        if (!tag.isEmpty())
            node = node->PutChild(tag);
        if (object)
            node->PutObject(object, object->GetOutputRuntimeClassName());
    }
    const QString classList = session->GetClassList();
    const bool listed = classList.isEmpty() || archive->AddFile(QString::fromLatin1(kClassList), classList.toUtf8());
    if (!listed || XMLSaveAllUsedForksToArchive(session, archive, true, false) < 0) {
        archive->CloseArchive(true);
        return false;
    }
    return archive->CloseArchive(false);
}

bool ReadConfigurableArchive(OCCompressionArchive* archive, IPropHandler* object, const QString& tag, int flags,
                             const ConfigurablePreLoader& preLoader)
{
    if (!archive)
        return false;
    try {
        const CPtr<OCBinaryMarshall> marshall = Kernel::MakePtr<OCBinaryMarshall>(archive);
        const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        session->SetMarshall(marshall);
        session->SetPhase(1);
        if (preLoader)
            preLoader(session);
        else
            session->SetFlags(flags);
        if (XMLLoadAllForksFromArchive(session, archive) < 0)
            return false;
        session->SetPhase(2);
        IClassProperty* node = session->GetFork(kDocument, false);
        if (node && !tag.isEmpty())
            node = node->GetChild(tag);
        if (!node)
            return false;
        const bool read = object ? readObject(node, object) : createsProxy(node);
        // Actions the object queued while reading (links between what it read) run now.
        session->RunPostRead();
        return read;
    } catch (const std::exception&) {
        return false;
    }
}

bool ReadConfigurableFile(const QString& path, IPropHandler* object, const QString& tag, int flags,
                          const ConfigurablePreLoader& preLoader)
{
    OCCompressionArchive archive;
    if (!archive.OpenArchive(path, false, false, true))
        return false;
    return ReadConfigurableArchive(&archive, object, tag, flags, preLoader);
}
