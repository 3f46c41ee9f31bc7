#pragma once
// Key: one named entry of an attribute manager (OCAttributesMgr). It keeps itself in the registry as a binary
// value: a property archive of the entry under its class name, so that it is read back as the same class.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <QString>

class OCRegistry;

class Key : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount {
    OC_DECLARE_DYNCREATE()
public:
    // Stores the entry as the binary value section/name; false when it could not be written.
    virtual bool Save(OCRegistry* registry, const QString& section, const QString& name) const;
    // Reads this entry back from section/name; false when the value is missing, damaged or of another class.
    virtual bool Load(OCRegistry* registry, const QString& section, const QString& name);
    // A new entry of the class that section/name stores; null when missing, damaged or not a Key.
    static CPtr<Key> LoadNew(OCRegistry* registry, const QString& section, const QString& name);

    // The entry has no values of its own; derived entries write theirs after calling these.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
};
