// The run-time names of the named tables that add nothing to the generic one, and the layout table's sets.
#include "assets/AssetLayoutTable.h"
#include "assets/AssetRetainedContentTables.h"
#include "platform/common/OCObjectFactory.h"

OC_IMPLEMENT_DYNCREATE(CAssetLayoutTable, "CAssetLayoutTable")
OC_IMPLEMENT_DYNCREATE(AssetGraphicStyleTable, "AssetGraphicStyleTable")
OC_IMPLEMENT_DYNCREATE(AssetStencilTable, "AssetStencilTable")

std::vector<CPtr<CAssetLayout>> CAssetLayoutTable::GetPhotobookSet(const CAssetLayout& member) const
{
    const std::optional<size_t> index = IndexOf(&member);
    if (!index)
        return {};
    if (!member.IsPhotobookLayout() || member.GetName().isEmpty())
        return {GetAt(*index)};
    std::vector<CPtr<CAssetLayout>> set;
    for (const CPtr<CAssetLayout>& layout : *this) {
        if (layout && layout->IsPhotobookLayout() &&
            layout->GetName().compare(member.GetName(), Qt::CaseInsensitive) == 0)
            set.push_back(layout);
    }
    return set;
}
