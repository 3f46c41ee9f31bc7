#include "document/VantilDoc.h"

#include "document/Spread.h"

#include <algorithm>

CVantilDoc::CVantilDoc() = default;

CVantilDoc::~CVantilDoc() = default;

CPtr<CSpread> CVantilDoc::GetSpread(int index) const
{
    if (index < 0 || index >= GetSpreadCount())
        return nullptr;
    return m_spreads[static_cast<size_t>(index)];
}

int CVantilDoc::GetSpreadIndex(const CSpread* spread) const
{
    for (int i = 0; i < GetSpreadCount(); ++i) {
        if (m_spreads[static_cast<size_t>(i)].get() == spread)
            return i;
    }
    return -1;
}

void CVantilDoc::InsertSpread(int index, const CPtr<CSpread>& spread)
{
    const auto at = index < 0 || index > GetSpreadCount() ? m_spreads.end() : m_spreads.begin() + index;
    m_spreads.insert(at, spread);
}

void CVantilDoc::RemoveSpreads(int first, int count)
{
    if (first < 0 || count <= 0 || first >= GetSpreadCount())
        return;
    const int last = std::min(GetSpreadCount(), first + count);
    m_spreads.erase(m_spreads.begin() + first, m_spreads.begin() + last);
}

void CVantilDoc::RaiseMaxID(quint32 id)
{
    if (id != 0xFFFFFFFFu && id > m_maxId)
        m_maxId = id;
}

void CVantilDoc::RaiseMaxAnimationID(quint32 id)
{
    if (id != 0xFFFFFFFFu && id > m_maxAnimationId)
        m_maxAnimationId = id;
}
