#pragma once
// OCConfigurableCollectionNode: one entry of a configurable set's tree, a category (a folder) or a collection (a
// file in its category's folder). The set owns the tree; a node holds its parent and its set by plain links.
#include "platform/kernel/Ptr.h"

#include <QString>

#include <memory>
#include <vector>

class OCConfigurableCollection;
class OCConfigurableSet;

class OCConfigurableCollectionNode {
public:
    enum class Kind { Category, Collection };

    OCConfigurableCollectionNode(OCConfigurableSet* set, OCConfigurableCollectionNode* parent, Kind kind,
                                 const QString& name, const QString& path, bool fixed);
    ~OCConfigurableCollectionNode();
    OCConfigurableCollectionNode(const OCConfigurableCollectionNode&) = delete;
    OCConfigurableCollectionNode& operator=(const OCConfigurableCollectionNode&) = delete;

    // Inspect
    // The name the user gave: a folder's name, a file's name without its extension.
    const QString& GetName() const { return m_name; }
    QString GetDisplayName() const { return m_name; }
    // The folder of a category, the file of a collection.
    const QString& GetPath() const { return m_path; }
    Kind GetKind() const { return m_kind; }
    bool IsCategory() const { return m_kind == Kind::Category; }
    bool IsCollection() const { return m_kind == Kind::Collection; }
    // Installed content that the user cannot delete or rename.
    bool IsFixed() const { return m_fixed; }
    OCConfigurableCollectionNode* GetParent() const { return m_parent; }
    const std::vector<std::unique_ptr<OCConfigurableCollectionNode>>& GetChildren() const { return m_children; }
    bool HasChildren() const { return !m_children.empty(); }
    // The child of that name (names compare without case, as on the file systems the files travel to).
    OCConfigurableCollectionNode* FindChild(const QString& name) const;

    // The collection of a collection node, made by the set on first use and not yet loaded; null for a category.
    CPtr<OCConfigurableCollection> GetCollection();

private:
    friend class OCConfigurableSet;

    OCConfigurableCollectionNode* addChild(std::unique_ptr<OCConfigurableCollectionNode> child);
    std::unique_ptr<OCConfigurableCollectionNode> takeChild(const OCConfigurableCollectionNode* child);
    // The node and everything under it now live at path (after a rename of the node or of a parent).
    void moveTo(const QString& name, const QString& path);

    OCConfigurableSet* m_set;                  // not owned
    OCConfigurableCollectionNode* m_parent;    // not owned
    Kind m_kind;
    QString m_name;
    QString m_path;
    bool m_fixed;
    std::vector<std::unique_ptr<OCConfigurableCollectionNode>> m_children;
    CPtr<OCConfigurableCollection> m_collection;
};
