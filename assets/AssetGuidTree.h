#pragma once
// A tree of asset categories: one node per component of the assets' category paths ("Flowers\Roses"), and at
// the node where a path ends, the keys of the assets filed there in the order they were filed. Names under one
// parent are unique; children keep the order their names first occurred in until sorted. Rebuilt whenever the
// assets shown change (BuildAssetGuidTree), never stored.
#include "platform/common/OCTreeNode.h"

#include <QString>
#include <QStringList>

#include <utility>

using AssetGuidTreeData = std::pair<QString, QStringList>;   // name, asset keys

class AssetGuidTree : public OCTreeNode<AssetGuidTree, AssetGuidTreeData> {
public:
    // The node's name; empty without data.
    QString GetName() const;
    // The first child named exactly text (case-sensitive); null for an empty text.
    AssetGuidTree* FindChild(const QString& text) const;
    // The node at path below this one, components separated by separator; this node for an empty path, null as
    // soon as a component (an empty one too) is not found.
    AssetGuidTree* FindPath(const QString& path, QChar separator);
    // The child named name, made (with no keys) when there is none.
    AssetGuidTree* FindOrAddChild(const QString& name);
    // This node's own children by CompareNodeNames.
    void SortChildren();
};

// Whether a's name goes before b's: ordinal comparison of the UTF-16 text ("Zebra" before "apple").
bool CompareNodeNames(const AssetGuidTree& a, const AssetGuidTree& b);
