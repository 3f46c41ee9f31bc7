#pragma once
// Tab stops of a paragraph: CTabStop (position from the start indent, kind, leader) and CTabStops, the sorted
// list a paragraph holds as an attribute. After its last stop a paragraph tabs to multiples of its interval.
#include "platform/textengine/Att.h"

#include <vector>

namespace Lettrix {

class CTabStop {
public:
    explicit CTabStop(std::int32_t position = 0, int type = 0) : m_position(position), m_type(type) {}

    std::int32_t GetPosition() const { return m_position; }
    int GetType() const { return m_type; }   // Tab::Type
    void SetType(int type) { m_type = type; }
    // Leader kind (TabLeader::Type) and, for kind 1, the character repeated across the tab.
    void SetLeader(int type, char32_t ch = U'.') { m_leader = type; m_leaderChar = ch; }
    int GetLeaderType() const { return m_leader; }
    char32_t GetLeaderChar() const { return m_leaderChar; }

    friend bool operator==(const CTabStop&, const CTabStop&) = default;

private:
    std::int32_t m_position;
    int m_type;
    int m_leader = 0;
    char32_t m_leaderChar = U'.';
};

class CTabStops : public CAtt {
    OC_DECLARE_DYNCREATE()
public:
    // Adds a stop in position order; one at the same position is replaced.
    void Set(const CTabStop& stop);
    void Remove(int i);
    int size() const { return static_cast<int>(m_stops.size()); }
    const CTabStop& at(int i) const { return m_stops.at(i); }
    const std::vector<CTabStop>& Stops() const { return m_stops; }

    std::size_t Hash() const override;
    bool IsEqual(const CAtt& other, int flags = 0) const override;
    CPtr<CAtt> Clone() const override;
    bool IsScalable() const override { return true; }
    CPtr<CAtt> MakeScaled(double sx, double sy) const override;
    // "Stops": one child per stop with "Position", "Type", "Leader" and "LeaderChar".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::vector<CTabStop> m_stops;
};

} // namespace Lettrix
