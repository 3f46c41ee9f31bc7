#pragma once
// CPropertySubtree: a detached copy of a property-tree node (its values and children, in order), for settings
// whose owner cannot interpret them yet: they are read whole and written back unchanged, so a load and a save
// lose nothing.
#include "platform/kernel/Variant.h"

#include <QString>

#include <memory>
#include <vector>

class IClassProperty;

class CPropertySubtree {
public:
    CPropertySubtree();
    CPropertySubtree(const CPropertySubtree& other);
    CPropertySubtree& operator=(const CPropertySubtree& other);
    ~CPropertySubtree();

    // Copies the node's values and children; false (and an empty tree) for a null node or a node of a tree
    // whose contents cannot be listed.
    bool ReadFrom(const IClassProperty* node);
    // Writes the values and children into the node, in their read order.
    void WriteTo(IClassProperty* node) const;
    bool IsEmpty() const;
    // Drops the values and children of that name.
    void Remove(const QString& name);
    bool operator==(const CPropertySubtree& other) const;

private:
    struct Child;
    std::vector<std::pair<QString, CVariant>> m_values;
    std::vector<Child> m_children;
};
