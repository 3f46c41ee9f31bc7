/*
 * Keeps a paragraph's tab stops sorted by position, with one stop per position as Set inserts
 * them. Set relies on that order for its binary search, and loading goes through Set so that
 * stored items may come in any order. Changes ask CheckMutable first, while Clone and MakeScaled
 * fill a new object and leave this one alone.
 */
#include "platform/textengine/TabStops.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>
#include <cmath>

namespace Lettrix {

OC_IMPLEMENT_DYNCREATE(CTabStops, "CTabStops")

void CTabStops::Set(const CTabStop& stop)
{
    if (!CheckMutable())
        return;
    // Finds the first stop at or after the new position. With stops at 100 and 300, a stop at 200
    // goes in before 300, while one at 300 replaces the old stop, leader included.
    const auto it = std::lower_bound(m_stops.begin(), m_stops.end(), stop.GetPosition(),
                                     [](const CTabStop& s, std::int32_t pos) { return s.GetPosition() < pos; });
    if (it != m_stops.end() && it->GetPosition() == stop.GetPosition())
        *it = stop;
    else
        m_stops.insert(it, stop);
}

void CTabStops::Remove(int i)
{
    if (CheckMutable() && i >= 0 && i < size())
        m_stops.erase(m_stops.begin() + i);
}

// Mixes the same four fields that IsEqual compares, in list order, so equal lists hash alike. A
// field added to CTabStop's comparison may be left out here, but one added here must also be
// compared.
std::size_t CTabStops::Hash() const
{
    std::size_t h = 0x5bd1e995u;
    for (const CTabStop& s : m_stops)
        h = h * 31 + std::size_t(s.GetPosition()) * 7 + std::size_t(s.GetType()) * 3 + std::size_t(s.GetLeaderType())
            + s.GetLeaderChar();
    return h;
}

bool CTabStops::IsEqual(const CAtt& other, int) const
{
    const auto* stops = dynamic_cast<const CTabStops*>(&other);
    return stops && stops->m_stops == m_stops;
}

CPtr<CAtt> CTabStops::Clone() const
{
    auto copy = MakePtr<CTabStops>();
    copy->m_stops = m_stops;
    return copy;
}

CPtr<CAtt> CTabStops::MakeScaled(double sx, double) const
{
    auto copy = MakePtr<CTabStops>();
    for (CTabStop stop : m_stops) {
        // Only the horizontal factor counts. Halves round away from zero: 101 scaled by 1.5 is
        // 151.5 and becomes 152.
        CTabStop scaled(std::int32_t(std::lround(stop.GetPosition() * sx)), stop.GetType());
        scaled.SetLeader(stop.GetLeaderType(), stop.GetLeaderChar());
        copy->m_stops.push_back(scaled);
    }
    return copy;
}

bool CTabStops::GetProperties(IClassProperty* node)
{
    if (!CAtt::GetProperties(node))
        return false;
    IClassProperty* list = node->PutChild("Stops");
    for (const CTabStop& s : m_stops) {
        IClassProperty* item = list->PutChild("Stop");
        item->PutValue("Position", CVariant(qint32(s.GetPosition())));
        item->PutValue("Type", CVariant(qint32(s.GetType())));
        item->PutValue("Leader", CVariant(qint32(s.GetLeaderType())));
        item->PutValue("LeaderChar", CVariant(qint32(s.GetLeaderChar())));
    }
    return true;
}

bool CTabStops::SetProperties(IClassProperty* node)
{
    // Checked before the clear below, so a refused call keeps its stops.
    if (!CAtt::SetProperties(node) || !CheckMutable())
        return false;
    m_stops.clear();
    const IClassProperty* list = node->GetChild("Stops");
    // No list means no stops, which is a valid state and not a failure.
    if (!list)
        return true;
    std::vector<IClassProperty*> items;
    list->GetItems("Stop", items);
    for (const IClassProperty* item : items) {
        qint32 pos = 0, type = 0, leader = 0, ch = '.';
        CVariant v;
        // A stop without a readable position is skipped and the rest still load; the other values
        // may be absent and then keep their defaults.
        if (!item || !item->GetValue("Position", v) || !v.ToInt32(pos))
            continue;
        if (item->GetValue("Type", v))
            v.ToInt32(type);
        if (item->GetValue("Leader", v))
            v.ToInt32(leader);
        if (item->GetValue("LeaderChar", v))
            v.ToInt32(ch);
        CTabStop stop(pos, std::clamp(type, 0, 4));
        // Out-of-range values are pulled in: a leader of 9 becomes 4, and a character below the
        // space becomes a space.
        stop.SetLeader(std::clamp(leader, 0, 4), char32_t(std::clamp(ch, 0x20, 0x10FFFF)));
        Set(stop);
    }
    return true;
}

} // namespace Lettrix
