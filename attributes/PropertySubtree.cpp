/*
 * Copies a property node into plain values and writes it back, recursing through the children in
 * both directions. Values and children keep their order, which counts when two trees are compared.
 */
#include "attributes/PropertySubtree.h"

#include "platform/common/OCClassPropertyNode.h"
#include "platform/kernel/IClassProperty.h"

// Holds a whole tree by value, so copying a tree copies every level below it.
struct CPropertySubtree::Child {
    QString name;
    CPropertySubtree tree;
    bool operator==(const Child& other) const { return name == other.name && tree == other.tree; }
};

// These are defaulted here rather than in the header because the vector of children needs Child to
// be complete.
CPropertySubtree::CPropertySubtree() = default;
CPropertySubtree::CPropertySubtree(const CPropertySubtree& other) = default;
CPropertySubtree& CPropertySubtree::operator=(const CPropertySubtree& other) = default;
CPropertySubtree::~CPropertySubtree() = default;

bool CPropertySubtree::ReadFrom(const IClassProperty* node)
{
    // Clearing comes before the cast, so a failed read leaves an empty tree and not the previous
    // contents.
    m_values.clear();
    m_children.clear();
    const auto* source = dynamic_cast<const OCClassPropertyNode*>(node);
    if (!source)
        return false;
    for (const OCClassPropertyNode::Value& value : source->GetValues())
        m_values.emplace_back(*value.name, value.value);
    for (size_t i = 0; i < source->GetChildCount(); ++i) {
        const OCClassPropertyNode* child = source->GetChildAt(i);
        Child copy{child->GetName(), {}};
        copy.tree.ReadFrom(child);
        m_children.push_back(std::move(copy));
    }
    return true;
}

void CPropertySubtree::WriteTo(IClassProperty* node) const
{
    // This also ends the recursion quietly where PutChild returns null. Nothing already in the
    // node is removed first.
    if (!node)
        return;
    for (const auto& [name, value] : m_values)
        node->PutValue(name, value);
    for (const Child& child : m_children)
        child.tree.WriteTo(node->PutChild(child.name));
}

// Works on this level only; entries of that name deeper down stay.
void CPropertySubtree::Remove(const QString& name)
{
    std::erase_if(m_values, [&name](const auto& value) { return value.first == name; });
    std::erase_if(m_children, [&name](const Child& child) { return child.name == name; });
}

// A child without contents still counts, so such a tree is not empty.
bool CPropertySubtree::IsEmpty() const
{
    return m_values.empty() && m_children.empty();
}

bool CPropertySubtree::operator==(const CPropertySubtree& other) const
{
    return m_values == other.m_values && m_children == other.m_children;
}
