#include "assets/AssetLayout.h"

#include "document/Spread.h"

CAssetLayout::CAssetLayout() = default;

CAssetLayout::CAssetLayout(Builder builder, int projectKind) : m_builder(std::move(builder)), m_projectKind(projectKind)
{
}

CAssetLayout::~CAssetLayout() = default;

const CAssetLayout::SpreadList& CAssetLayout::GetSpreads()
{
    if (!m_spreads)
        m_spreads = m_builder ? m_builder() : SpreadList();
    return *m_spreads;
}

int CAssetLayout::GetSpreadCount() { return static_cast<int>(GetSpreads().size()); }

CPtr<CSpread> CAssetLayout::GetSpread(int index)
{
    const SpreadList& spreads = GetSpreads();
    if (index < 0 || index >= static_cast<int>(spreads.size()))
        return nullptr;
    return spreads[static_cast<size_t>(index)];
}

void CAssetLayout::SetSpreads(SpreadList spreads) { m_spreads = std::move(spreads); }
