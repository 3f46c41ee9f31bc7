/*
 * Mirrors a configurable set's node hierarchy in a tree control. Fill loads the set if needed and
 * calls Populate, which rebuilds the items through insertTree and the overridable InsertNode. The
 * selection handler from the constructor records the selected node's path and passes the node to
 * the registered callback. Populate searches by that path rather than by pointer, so it can find
 * the same entry even among newly made nodes.
 */
#include "platform/ui/OUIConfigurableCollectionSetTreeCtrl.h"

#include "platform/common/OCConfigurableCollectionNode.h"
#include "platform/common/OCConfigurableSet.h"

#include <QTreeWidget>

OUIConfigurableCollectionSetTreeCtrl::OUIConfigurableCollectionSetTreeCtrl()
{
    OnSelChanged([this](HTREEITEM, HTREEITEM now) {
        OCConfigurableCollectionNode* node = GetNode(now);
        // A cleared selection leaves the remembered path alone, though the callback still hears of
        // it with null.
        if (node)
            m_rememberedPath = node->GetPath();
        if (m_selected)
            m_selected(node);
    });
}

OUIConfigurableCollectionSetTreeCtrl::~OUIConfigurableCollectionSetTreeCtrl() = default;

void OUIConfigurableCollectionSetTreeCtrl::SetShowBase(bool show, const QString& text)
{
    m_showBase = show;
    m_baseText = text;
}

void OUIConfigurableCollectionSetTreeCtrl::Fill()
{
    OCConfigurableSet* set = GetSet();
    if (set && !set->IsLoaded())
        set->Load(QStringLiteral("directories"));
    Populate();
}

void OUIConfigurableCollectionSetTreeCtrl::Populate()
{
    // Selection changes during the rebuild would run the handler and overwrite m_rememberedPath,
    // so a copy is taken first.
    const QString remembered = m_rememberedPath;
    DeleteAllItems();
    OCConfigurableSet* set = GetSet();
    OCConfigurableCollectionNode* root = set ? set->GetRoot() : nullptr;
    if (!root)
        return;
    if (m_showBase) {
        insertTree(root, TVI_ROOT);
    } else {
        // The root gets no item of its own here, so FindItem returns null for it.
        for (const auto& child : root->GetChildren())
            insertTree(child.get(), TVI_ROOT);
    }
    // Restored even when no item matches, so a later refill can still return to the entry once it
    // is back.
    m_rememberedPath = remembered;
    if (HTREEITEM item = findPath(TVI_ROOT, remembered))
        SelectItem(item);
}

HTREEITEM OUIConfigurableCollectionSetTreeCtrl::InsertNode(OCConfigurableCollectionNode* node, HTREEITEM parent)
{
    const bool isBase = node && !node->GetParent();
    // Only the node without a parent can take the base text, and only when that text is not empty.
    HTREEITEM item = InsertItem(isBase && !m_baseText.isEmpty() ? m_baseText : node->GetDisplayName(), parent);
    // The item holds a bare pointer and does not own the node. After the set frees nodes, the tree
    // must be refilled before its items are read again.
    if (item)
        SetItemData(item, reinterpret_cast<std::intptr_t>(node));
    return item;
}

void OUIConfigurableCollectionSetTreeCtrl::insertTree(OCConfigurableCollectionNode* node, HTREEITEM parent)
{
    // If an override of InsertNode returns null, the node's whole subtree is left out.
    HTREEITEM item = InsertNode(node, parent);
    if (!item)
        return;
    for (const auto& child : node->GetChildren())
        insertTree(child.get(), item);
    Expand(item, true);
}

OCConfigurableCollectionNode* OUIConfigurableCollectionSetTreeCtrl::GetNode(HTREEITEM item) const
{
    return item ? reinterpret_cast<OCConfigurableCollectionNode*>(GetItemData(item)) : nullptr;
}

OCConfigurableCollectionNode* OUIConfigurableCollectionSetTreeCtrl::GetSelectedNode() const
{
    return GetNode(GetSelectedItem());
}

OCConfigurableCollectionNode* OUIConfigurableCollectionSetTreeCtrl::GetCategoryForCurrent()
{
    OCConfigurableCollectionNode* node = GetSelectedNode();
    if (!node) {
        OCConfigurableSet* set = GetSet();
        return set ? set->GetRoot() : nullptr;
    }
    return node->IsCategory() ? node : node->GetParent();
}

HTREEITEM OUIConfigurableCollectionSetTreeCtrl::findItem(HTREEITEM from, const OCConfigurableCollectionNode* node) const
{
    // Searches depth first: each item is tested, then its descendants, then its next sibling. The
    // item passed as from is not tested itself.
    for (HTREEITEM item = GetChildItem(from); item; item = GetNextSiblingItem(item)) {
        if (GetNode(item) == node)
            return item;
        if (HTREEITEM found = findItem(item, node))
            return found;
    }
    return nullptr;
}

HTREEITEM OUIConfigurableCollectionSetTreeCtrl::findPath(HTREEITEM from, const QString& path) const
{
    // An empty path means nothing is remembered; without this test a node whose own path is empty
    // would match.
    if (path.isEmpty())
        return nullptr;
    for (HTREEITEM item = GetChildItem(from); item; item = GetNextSiblingItem(item)) {
        const OCConfigurableCollectionNode* node = GetNode(item);
        if (node && node->GetPath() == path)
            return item;
        if (HTREEITEM found = findPath(item, path))
            return found;
    }
    return nullptr;
}

HTREEITEM OUIConfigurableCollectionSetTreeCtrl::FindItem(const OCConfigurableCollectionNode* node) const
{
    // A null node is turned away because findItem would otherwise match an item that carries no
    // node.
    return node ? findItem(TVI_ROOT, node) : nullptr;
}

bool OUIConfigurableCollectionSetTreeCtrl::SelectNode(const OCConfigurableCollectionNode* node)
{
    HTREEITEM item = FindItem(node);
    return item && SelectItem(item);
}
