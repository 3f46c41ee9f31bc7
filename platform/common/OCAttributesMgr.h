#pragma once
// OCAttributesMgr: named entries (counted Key objects) that an option object keeps in the registry, one binary
// value per entry under one key, and in property trees as the list "Attributes".
#include "platform/common/OCConfigurable.h"
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"

#include <QString>
#include <QStringList>

#include <map>

class Key;
class OCClassPropertySession;
class OCCompressionArchive;
class OCRegistry;

class OCAttributesMgr : public OCObject, public virtual IPropHandler, public OCConfigurable {
public:
    OCAttributesMgr();
    ~OCAttributesMgr() override;

    // Entries
    CPtr<Key> GetAttribute(const QString& name) const;
    // Replaces the entry of that name; a null key removes it.
    void SetAttribute(const QString& name, const CPtr<Key>& key);
    bool RemoveAttribute(const QString& name);
    void RemoveAllAttributes();
    // Names in sorted order.
    QStringList GetAttributeNames() const;

    // Registry: every value of key becomes an entry, replacing one of the same name (load the installation's
    // values, machine set, before the user's). Values that cannot be read are skipped.
    void LoadRegKey(OCRegistry* registry, const QString& key, bool machine);
    // Replaces key by the entries, each saved under its name; false when a write failed.
    bool SaveRegKey(OCRegistry* registry, const QString& key) const;

    // Hooks for derived managers; nothing to do here.
    virtual void PrepareArchive(OCCompressionArchive*) {}
    virtual void PrepareSession(OCClassPropertySession*) {}
    virtual void LoadDefaults() {}
    // Takes the other manager's entries (shared, not copied).
    virtual void CopyFrom(const OCAttributesMgr& other);

    // Property trees: the list "Attributes" of items with the name (FIRST_TAG) and the entry (SECOND_TAG).
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::map<QString, CPtr<Key>> m_attributes;
};
