/*
 * Looks up, adds and sorts named nodes; a path is followed by repeating the exact-name child
 * lookup one level deeper for each component.
 */
#include "assets/AssetGuidTree.h"

QString AssetGuidTree::GetName() const
{
    const AssetGuidTreeData* data = GetData();
    return data ? data->first : QString();
}

AssetGuidTree* AssetGuidTree::FindChild(const QString& text) const
{
    if (text.isEmpty())
        return nullptr;
    for (const std::unique_ptr<AssetGuidTree>& child : GetChildren()) {
        if (child->GetData() && child->GetData()->first == text)
            return child.get();
    }
    return nullptr;
}

AssetGuidTree* AssetGuidTree::FindPath(const QString& path, QChar separator)
{
    AssetGuidTree* node = this;
    if (path.isEmpty())
        return node;
    // With '\' as separator, "Flowers\Roses" finds Flowers here and then Roses below it.
    // "Flowers\" splits into "Flowers" and an empty text, which FindChild does not match, so the
    // result is null.
    for (const QString& component : path.split(separator)) {
        node = node->FindChild(component);
        if (!node)
            return nullptr;
    }
    return node;
}

AssetGuidTree* AssetGuidTree::FindOrAddChild(const QString& name)
{
    if (AssetGuidTree* found = FindChild(name))
        return found;
    auto child = std::make_unique<AssetGuidTree>();
    child->SetData(std::make_unique<AssetGuidTreeData>(name, QStringList()));
    return AddChild(std::move(child));
}

void AssetGuidTree::SortChildren()
{
    OCTreeNode::SortChildren(CompareNodeNames);
}

bool CompareNodeNames(const AssetGuidTree& a, const AssetGuidTree& b)
{
    // Strictly less: equal names give false both ways, as a sort's ordering requires.
    return QStringView(a.GetName()).compare(QStringView(b.GetName()), Qt::CaseSensitive) < 0;
}
