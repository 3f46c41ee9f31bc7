#pragma once
// CConnectorBranchGroup: the connectors that leave one object at one connection point. Their automatic routes
// share the lines on the object's sides (the branch lines), so that they look like branches of one trunk; the
// stretch they share is drawn once, and an arrowhead at the shared point only where every branch has the same.
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Point.h"

#include <array>
#include <vector>

class CBaseDo;
class CConnectorDo;

// The four places a shared line can take, one on each side of the group's object. Left and right hold an x,
// up and down a y; the order is the order of every record below.
enum class BranchSlot { Left = 0, Right = 1, Up = 2, Down = 3 };

// A value per slot, each set or not: the lines the members share, or the bounds within which a shared line
// stays inside every member's gap.
struct ConnectorBranchLines {
    std::array<bool, 4> set{};
    std::array<int, 4> value{};

    bool IsSet(BranchSlot slot) const { return set[size_t(slot)]; }
    int Get(BranchSlot slot) const { return value[size_t(slot)]; }
    void Put(BranchSlot slot, int v)
    {
        set[size_t(slot)] = true;
        value[size_t(slot)] = v;
    }
    bool Any() const { return set[0] || set[1] || set[2] || set[3]; }
    bool operator==(const ConnectorBranchLines&) const = default;
};

// The slot of a channel: a vertical channel lies left or right of the group's object (right when the member's
// far end lies to the right of the object's centre), a horizontal one above or below it.
BranchSlot BranchSlotOf(bool horizontalChannel, const CPoint& farEnd, const CPoint& objectCentre);
// Whether a line at v lies on the group's side of a bound in the slot, so that it stays inside every gap.
bool IsOnGroupSide(BranchSlot slot, int v, int bound);

// One horizontal or vertical stretch of a drawn path, its ends in ascending order.
struct ConnectorSegment {
    CPoint from;
    CPoint to;
    bool horizontal = false;
    bool operator==(const ConnectorSegment&) const = default;
};

class CConnectorBranchGroup : public virtual Kernel::CRefCount {
public:
    CConnectorBranchGroup(const CPtr<CBaseDo>& object, int connectionId, const CPoint& point);
    ~CConnectorBranchGroup() override;
    CConnectorBranchGroup(const CConnectorBranchGroup&) = delete;
    CConnectorBranchGroup& operator=(const CConnectorBranchGroup&) = delete;

    // ---- Members ----
    // Appends the connector with its line ends and makes this its group.
    void Add(CConnectorDo* connector);
    const std::vector<CPtr<CConnectorDo>>& GetConnectors() const { return m_connectors; }
    // Lets go of the members: each of them that names this group names none afterwards.
    void LetGoOfMembers();
    const CPtr<CBaseDo>& GetObject() const { return m_object; }
    int GetConnectionId() const { return m_connectionId; }
    const CPoint& GetPoint() const { return m_point; }

    // ---- Line ends ----
    // The start and finish line ends of the members' line styles again (0 for a member without one).
    void RebuildLineEnds();
    bool AllStartLineEndsEqual(int lineEnd) const;
    bool AllFinishLineEndsEqual(int lineEnd) const;
    const std::vector<int>& GetStartLineEnds() const { return m_startLineEnds; }
    const std::vector<int>& GetFinishLineEnds() const { return m_finishLineEnds; }

    // ---- Drawn stretches ----
    // What the members' trimmed paths have drawn so far, in member order.
    const std::vector<ConnectorSegment>& GetDrawnSegments() const { return m_drawn; }
    void AddDrawnSegment(const ConnectorSegment& segment) { m_drawn.push_back(segment); }
    void ClearDrawnSegments() { m_drawn.clear(); }

    // ---- Bounds of the shared lines ----
    // Replaces the whole record: a bound no member gives is unset again.
    void SetLimits(const ConnectorBranchLines& limits) { m_limits = limits; }
    const ConnectorBranchLines& GetLimits() const { return m_limits; }

private:
    std::vector<CPtr<CConnectorDo>> m_connectors;
    std::vector<int> m_startLineEnds;
    std::vector<int> m_finishLineEnds;
    CPtr<CBaseDo> m_object;
    int m_connectionId = -1;
    CPoint m_point;
    std::vector<ConnectorSegment> m_drawn;
    ConnectorBranchLines m_limits;
};
