#pragma once
// OUIConfigurableCollectionSetTreeCtrl: a dialog's tree of a configurable set's categories and collections.
// Each item carries its node; the tree remembers the node last selected by its path, so a refill after an
// edit comes back to it.
#include "platform/ui/TreeCtrl.h"

#include <QString>

#include <functional>

class OCConfigurableCollectionNode;
class OCConfigurableSet;

class OUIConfigurableCollectionSetTreeCtrl : public CTreeCtrl {
public:
    OUIConfigurableCollectionSetTreeCtrl();
    virtual ~OUIConfigurableCollectionSetTreeCtrl();

    // The set shown.
    virtual OCConfigurableSet* GetSet() = 0;
    // Loads the set when it needs it and fills the tree.
    virtual void Fill();
    // Empties the tree and adds the set's nodes, then selects the remembered node.
    void Populate();
    // With the base shown the set's own folder is the top item, under which the rest hangs, named text.
    void SetShowBase(bool show, const QString& text = QString());

    // The node of an item, of the selected item; null for none.
    OCConfigurableCollectionNode* GetNode(HTREEITEM item) const;
    OCConfigurableCollectionNode* GetSelectedNode() const;
    // The category new entries go into: the selected category, the category of the selected collection, or
    // the set's top without a selection.
    OCConfigurableCollectionNode* GetCategoryForCurrent();
    // Told of the node of each newly selected item (null for none).
    void OnNodeSelected(std::function<void(OCConfigurableCollectionNode*)> handler) { m_selected = std::move(handler); }
    // The item of the node; null when it is not shown.
    HTREEITEM FindItem(const OCConfigurableCollectionNode* node) const;
    // Selects the node's item (and remembers it); false when it is not shown.
    bool SelectNode(const OCConfigurableCollectionNode* node);

protected:
    // Adds the node's item under parent; derived trees set its image.
    virtual HTREEITEM InsertNode(OCConfigurableCollectionNode* node, HTREEITEM parent);

private:
    void insertTree(OCConfigurableCollectionNode* node, HTREEITEM parent);
    HTREEITEM findItem(HTREEITEM from, const OCConfigurableCollectionNode* node) const;
    HTREEITEM findPath(HTREEITEM from, const QString& path) const;

    bool m_showBase = false;
    QString m_baseText;
    QString m_rememberedPath;
    std::function<void(OCConfigurableCollectionNode*)> m_selected;
};
