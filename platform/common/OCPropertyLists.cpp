/*
 * Stores a string list as one item child per string and reads it back in the same order, with both
 * directions finding the list's node through ListNode.
 */
#include "platform/common/OCPropertyLists.h"

#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

namespace {

IClassProperty* ListNode(IClassProperty* node, QAnyStringView name, bool create)
{
    if (name.isEmpty())
        return node;
    return create ? node->PutChild(name) : node->GetChild(name);
}

} // namespace

bool WriteStringList(IClassProperty* node, QAnyStringView name, const QStringList& strings)
{
    if (!node)
        return false;
    // Leaving out the child makes an empty list look like a missing one; the reader clears its
    // list for that only when the node resets missing values.
    if (strings.isEmpty() && !node->WritesDefaults())
        return true;
    IClassProperty* list = ListNode(node, name, true);
    for (const QString& text : strings)
        list->PutChild(IClassProperty::ITEM_TAG)->PutValue(IClassProperty::VALUE_TAG, CVariant(text));
    return true;
}

bool ReadStringList(IClassProperty* node, QAnyStringView name, QStringList& strings)
{
    if (!node)
        return false;
    IClassProperty* list = ListNode(node, name, false);
    if (!list) {
        if (node->ResetsMissing())
            strings.clear();
        return false;
    }
    strings.clear();
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    bool allRead = true;
    for (IClassProperty* item : items) {
        QString text;
        if (!item->ReadClass(text))
            allRead = false;
        // Appended even after a failed read, so later strings keep their positions.
        strings.append(text);
    }
    return allRead;
}
