#pragma once
// Lists of owned, class-named objects in a property tree (tables of colours, line styles, fills).
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/IPropHandler.h"

#include <memory>
#include <vector>

// Reads the ITEM_TAG items of `list` in order, each created by its stored class name. An item that cannot be
// created, or is not a T, is reported on its node and leaves an empty slot, so positions stay as written.
template <class T>
void ReadOwnedObjectList(IClassProperty& list, std::vector<std::unique_ptr<T>>& out)
{
    std::vector<IClassProperty*> items;
    list.GetItems(IClassProperty::ITEM_TAG, items);
    for (IClassProperty* item : items)
        out.emplace_back(ReadChildObject<T>(item));
}
