#pragma once
// Lists of owned, class-named objects in a property tree (tables of colours, line styles, fills).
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
    for (IClassProperty* item : items) {
        IPropHandler* handler = nullptr;
        int error = 0;
        const bool made = item->CreateObject(handler, error);
        if (auto* object = dynamic_cast<T*>(handler); made && object) {
            out.emplace_back(object);
            continue;
        }
        item->ReportLoadError(error ? error : int(IClassProperty::UnknownClass), handler);
        out.emplace_back();
    }
}
