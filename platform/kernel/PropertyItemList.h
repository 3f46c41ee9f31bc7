#pragma once
// Lists of counted objects in a property tree: one ITEM_TAG child per element, holding the element under its
// class name. An empty element gives an empty item; an item that gives no object of the list's kind leaves an
// empty place, so that positions stay as written.
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"

#include <utility>
#include <vector>

template <class T>
void WriteItemList(IClassProperty* list, const std::vector<CPtr<T>>& elements)
{
    for (const CPtr<T>& element : elements) {
        IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
        if (element)
            item->PutObject(element.get(), element->GetOutputRuntimeClassName());
    }
}

// The object an item names when it is a T; otherwise null, after the item has recorded why.
template <class T>
CPtr<T> CreateListItem(IClassProperty* item)
{
    return CPtr<T>(ReadChildObject<T>(item));
}

// Replaces elements by the items of list. True when every item gave a T.
template <class T>
bool ReadItemList(const IClassProperty* list, std::vector<CPtr<T>>& elements)
{
    elements.clear();
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    elements.reserve(items.size());
    bool all = true;
    for (IClassProperty* item : items) {
        CPtr<T> element = CreateListItem<T>(item);
        all = all && element;
        elements.push_back(std::move(element));
    }
    return all;
}
