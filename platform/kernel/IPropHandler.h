#pragma once
// The persistence interface of every object that writes itself into a property tree. Inherit virtually: an
// object often reaches it through more than one base.
#include "platform/kernel/IRuntimeClassName.h"

#include <QString>

class IClassProperty;

class IPropHandler : public virtual IRuntimeClassName {
public:
    virtual ~IPropHandler() = default;

    // Writes the object into the node; false when the node is null or the write failed.
    virtual bool GetProperties(IClassProperty* node) = 0;
    // Reads the object from the node; false when the node is null or the read failed.
    virtual bool SetProperties(IClassProperty* node) = 0;
    // The fork that objects of this kind are stored in as shared resources; null for none.
    virtual QString GetFork() const { return {}; }
    // GetRuntimeClassName (from IRuntimeClassName): the name the object was created by.
    // The name written for the object; a null name writes nothing.
    virtual QString GetOutputRuntimeClassName() const { return GetRuntimeClassName(); }
    // The object's own name or an old name it accepts when read.
    virtual bool IsValidClassName(const QString& name) const { return name == GetRuntimeClassName(); }
};
