/*
 * Turns lists of spreads or layers into item children of a property node and back. Both readers
 * share one template, which empties the output and then keeps, in stored order, the items that
 * could be created as the wanted type.
 */
#include "document/SpreadPropertyLists.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "platform/kernel/PropertyItemList.h"

namespace {

// The items of node that are T, in order; the others are recorded on their node and left out.
template <class T>
bool ReadKindOfItems(const IClassProperty* node, std::vector<CPtr<T>>& elements)
{
    elements.clear();
    // The output is already empty here: a missing node gives false and an empty list, a node
    // without items gives true.
    if (!node)
        return false;
    std::vector<IClassProperty*> items;
    node->GetItems(IClassProperty::ITEM_TAG, items);
    for (IClassProperty* item : items) {
        if (CPtr<T> element = CreateListItem<T>(item))
            elements.push_back(std::move(element));
    }
    return true;
}

} // namespace

bool ReadSpreadArrayProperty(const IClassProperty* node, std::vector<CPtr<CSpread>>& spreads)
{
    if (!ReadKindOfItems(node, spreads))
        return false;
    for (const CPtr<CSpread>& spread : spreads)
        spread->RepairLayers();
    return true;
}

bool ReadLayerArrayProperty(const IClassProperty* node, std::vector<CPtr<CLayer>>& layers)
{
    return ReadKindOfItems(node, layers);
}

void WriteSpreadArrayProperty(IClassProperty* node, const std::vector<CPtr<CSpread>>& spreads)
{
    if (node)
        WriteItemList(node, spreads);
}
