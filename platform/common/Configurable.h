#pragma once
// The two stores of the program's option objects (fill and colour tables, snap grid, print settings, object
// defaults, ...): a binary registry value (CConfigurableFromRegistry) or a file in the user's settings folder
// (CConfigurableFromFile). Either holds a property archive of the object, written through
// CConfigurableSerializableProxy.
//
// Loading clears the object and reads it; when nothing usable is read the object takes its built-in defaults.
// The defaults are written back only when nothing was stored at all (first start, an empty file): stored
// settings that could not be read are never overwritten by a load. A save replaces the stored settings whole or
// leaves them as they were.
#include "platform/common/OCConfigurable.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"

#include <QString>

#include <functional>

class OCClassPropertySession;
class OCCompressionArchive;
class OCRegistry;

class CConfigurableSerializable : public OCConfigurable, public virtual IPropHandler {
public:
    bool IsValid() const override { return true; }

    // The registry value that holds the object, or for a file the value under the key that names its folder.
    virtual QString GetValueName() const = 0;
    // The class name the object is stored under.
    virtual QString GetObjectRuntimeClass() const = 0;
    // Replaces the contents by the built-in defaults.
    virtual void ResetToDefaults() = 0;
    // Empties the contents before a load.
    virtual void ClearBeforeLoad() {}
    // Whether the file may be written now (a read-only table answers false).
    virtual bool CanSave() const { return true; }
};

class CConfigurableFromRegistry : public CConfigurableSerializable {
public:
    // Key is a section of the user's settings (registry kind 0).
    bool SaveConfiguration(const QString& key) const override;
    bool LoadConfiguration(const QString& key) override;
};

class CConfigurableFromFile : public CConfigurableSerializable {
public:
    // fileName is a bare file name ("Object Defaults") in the folder the settings name.
    explicit CConfigurableFromFile(const OCFileName& fileName);

    QString GetDefaultKey() const override;   // "Directories"
    bool SaveConfiguration(const QString& key) const override;
    bool LoadConfiguration(const QString& key) override;

    OCFileName GetFileName() const { return m_fileName; }
    void SetFileName(const OCFileName& fileName) { m_fileName = fileName; }
    // The folder that key/GetValueName() names, joined with the file name; empty when there is no folder or
    // the file name is not a bare name.
    OCFileName GetConfigurationFileName(const QString& key) const;

private:
    OCFileName m_fileName;
};

// Stands for a configurable while it is written or read: its class name is the configurable's object class and
// its properties are the configurable's. Made for one load or save.
class CConfigurableSerializableProxy : public OCObject, public virtual IPropHandler {
public:
    explicit CConfigurableSerializableProxy(CConfigurableSerializable* owner) : m_owner(owner) {}

    QString GetRuntimeClassName() const override;
    QString GetOutputRuntimeClassName() const override;
    bool IsValidClassName(const QString& name) const override;
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    CConfigurableSerializable* m_owner;   // not owned
};

// Prepares the property session of a read (a document gives it its text root).
using ConfigurablePreLoader = std::function<void(OCClassPropertySession*)>;

// The binary value key/valueName read into object; false when missing, not an archive or not readable.
bool ReadRegistryConfigurable(OCRegistry* registry, const QString& key, const QString& valueName,
                              IPropHandler* object);
// object written as the binary value key/valueName; false (and the stored value untouched) when the archive
// could not be made or the value not stored.
bool WriteRegistryConfigurable(OCRegistry* registry, const QString& key, const QString& valueName,
                               IPropHandler* object);
// Writes object (into the child tag when one is given) as the fork "document" of the archive and closes it.
// False when anything failed; the archive is then dropped, so an earlier file stays as it was.
bool WriteConfigurableArchive(OCCompressionArchive* archive, IPropHandler* object, const QString& tag = QString(),
                              int flags = 0);
// Reads object from the fork "document" (or its child tag). Without an object the stored class is made and
// the result is whether it was a proxy.
bool ReadConfigurableArchive(OCCompressionArchive* archive, IPropHandler* object, const QString& tag = QString(),
                             int flags = 0, const ConfigurablePreLoader& preLoader = {});
// Opens the archive file read-only and reads it with ReadConfigurableArchive.
bool ReadConfigurableFile(const QString& path, IPropHandler* object, const QString& tag = QString(), int flags = 0,
                          const ConfigurablePreLoader& preLoader = {});
