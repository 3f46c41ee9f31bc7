#pragma once
// The step every reader of a nested object takes: make the object its node names, check its kind, and record
// on the node why when that fails, so that loading goes on with the reason kept in the session.
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/IPropHandler.h"

#include <QAnyStringView>

// Whether a node that names no class at all (a slot left empty on purpose) is recorded as a load error.
enum class ChildWithoutClass { Reported, Quiet };

// The object node names when it is a T, read from the node; the caller owns it (a counted one has count 0).
// Otherwise null, after the node has recorded the error (UnknownClass for an object of another kind) and the
// object made, if any, has been let go. An object whose read failed is let go too.
template <class T>
T* ReadChildObject(IClassProperty* node, ChildWithoutClass withoutClass = ChildWithoutClass::Reported)
{
    if (!node)
        return nullptr;
    IPropHandler* handler = nullptr;
    int error = 0;
    const bool made = node->CreateObject(handler, error);
    if (T* object = made ? dynamic_cast<T*>(handler) : nullptr)
        return object;
    if (!made && !handler && error == IClassProperty::NoClassName && withoutClass == ChildWithoutClass::Quiet)
        return nullptr;
    node->ReportLoadError(made || error == 0 ? int(IClassProperty::UnknownClass) : error, handler);
    return nullptr;
}

// As above for parent's first child of that name; null, with nothing recorded, when there is no such child.
template <class T>
T* ReadChildObject(const IClassProperty* parent, QAnyStringView name,
                   ChildWithoutClass withoutClass = ChildWithoutClass::Reported)
{
    return parent ? ReadChildObject<T>(parent->GetChild(name), withoutClass) : nullptr;
}
