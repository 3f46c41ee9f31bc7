/*
 * Reads the word lists for packs, assets and occasions from a property node; GetProperties writes
 * nothing and returns false. SetProperties fills the pack group, then the asset group, then the
 * occasions, and stops at the first group left without a word, so a failed read can leave some
 * lists already replaced.
 */
#include "assets/AssetCategories.h"

#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <vector>

namespace {

// The values of the list's items in order, items without a value left out; false (list untouched) when the
// parent has no child of that name.
bool ReadCatalogueWords(IClassProperty* parent, const char* name, QStringList& words)
{
    IClassProperty* list = parent ? parent->GetChild(name) : nullptr;
    if (!list)
        return false;
    words.clear();
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    for (IClassProperty* item : items) {
        CVariant value;
        if (item->GetValue(IClassProperty::VALUE_TAG, value))
            words.append(value.ToString());
    }
    return true;
}

} // namespace

bool AssetCategories::GetProperties(IClassProperty*)
{
    return false;
}

QString AssetCategories::GetRuntimeClassName() const
{
    return QStringLiteral("AssetCategories");
}

bool AssetCategories::readGroup(AssetCategoryGroup& group, IClassProperty* node)
{
    if (!node)
        return false;
    ReadCatalogueWords(node, "Categories", group.categories);
    ReadCatalogueWords(node, "Colours", group.colours);
    ReadCatalogueWords(node, "Styles", group.styles);
    // One word in one list is enough. A list missing from the node keeps its earlier words, and
    // those count too.
    return !group.categories.isEmpty() || !group.colours.isEmpty() || !group.styles.isEmpty();
}

bool AssetCategories::SetProperties(IClassProperty* node)
{
    IClassProperty* packsNode = node ? node->GetChild("Packs") : nullptr;
    IClassProperty* assetsNode = node ? node->GetChild("Assets") : nullptr;
    if (!readGroup(packs, packsNode))
        return false;
    if (!readGroup(assets, assetsNode))
        return false;
    // This list only has to exist and may be empty, unlike the groups above.
    return ReadCatalogueWords(node, "Occassions", occasions);
}
