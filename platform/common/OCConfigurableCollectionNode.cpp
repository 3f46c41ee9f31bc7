/*
 * Keeps a tree of named nodes in sorted order and rebuilds their paths when a branch moves, in
 * memory only. The set changes the tree through addChild, takeChild and moveTo, and in turn makes
 * the collection object a node asks for on first use. A parent owns its children, while the links
 * upward are plain pointers.
 */
#include "platform/common/OCConfigurableCollectionNode.h"

#include "platform/common/OCConfigurableCollection.h"
#include "platform/common/OCConfigurableSet.h"

#include <algorithm>

OCConfigurableCollectionNode::OCConfigurableCollectionNode(OCConfigurableSet* set, OCConfigurableCollectionNode* parent,
                                                           Kind kind, const QString& name, const QString& path,
                                                           bool fixed)
    : m_set(set), m_parent(parent), m_kind(kind), m_name(name), m_path(path), m_fixed(fixed)
{
}

OCConfigurableCollectionNode::~OCConfigurableCollectionNode() = default;

OCConfigurableCollectionNode* OCConfigurableCollectionNode::FindChild(const QString& name) const
{
    for (const auto& child : m_children) {
        if (child->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return child.get();
    }
    return nullptr;
}

CPtr<OCConfigurableCollection> OCConfigurableCollectionNode::GetCollection()
{
    if (!IsCollection() || !m_set)
        return nullptr;
    // Kept after the first call, so later callers share one object and its state; after a null
    // result the next call asks the set again.
    if (!m_collection)
        m_collection = m_set->makeCollection(*this);
    return m_collection;
}

OCConfigurableCollectionNode* OCConfigurableCollectionNode::addChild(std::unique_ptr<OCConfigurableCollectionNode> child)
{
    // Kept in name order, categories first, as a person looks for them.
    const auto before = [&child](const std::unique_ptr<OCConfigurableCollectionNode>& other) {
        if (other->IsCategory() != child->IsCategory())
            return child->IsCategory();
        return child->m_name.compare(other->m_name, Qt::CaseInsensitive) < 0;
    };
    const auto at = std::find_if(m_children.begin(), m_children.end(), before);
    return m_children.insert(at, std::move(child))->get();
}

std::unique_ptr<OCConfigurableCollectionNode> OCConfigurableCollectionNode::takeChild(
    const OCConfigurableCollectionNode* child)
{
    const auto at = std::find_if(m_children.begin(), m_children.end(),
                                 [child](const auto& other) { return other.get() == child; });
    if (at == m_children.end())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the node with its slot.
    std::unique_ptr<OCConfigurableCollectionNode> taken = std::move(*at);
    m_children.erase(at);
    return taken;
}

void OCConfigurableCollectionNode::moveTo(const QString& name, const QString& path)
{
    m_name = name;
    m_path = path;
    // A collection already made has its own copy of the path, and its next Save would otherwise
    // write to the old place.
    if (m_collection) {
        m_collection->SetName(name);
        m_collection->SetFilePath(path);
    }
    for (const auto& child : m_children) {
        // Only the last part of the old path is kept: with path "/s/New", a child at "/s/Old/a.x"
        // moves to "/s/New/a.x".
        const QString leaf = child->m_path.mid(child->m_path.lastIndexOf(QLatin1Char('/')) + 1);
        child->moveTo(child->m_name, path + QLatin1Char('/') + leaf);
    }
}
