/*
 * Makes connectors that leave one connection point share their turning lines and draw the common
 * stretches once. ComputeBranchLimits finds, for each of four directions, how far a shared line
 * may lie; AssignBranchLines reads those limits, picks the lines and hands them to the members'
 * routers, so it has to run second. TrimBranchPaths works on the routed curves and cuts from each
 * member what earlier members of its group have drawn. The group carries the state between these
 * passes: members, limits, drawn segments and the members' line ends. Member order matters, since
 * earlier members keep the shared stretches.
 */
#include "connectors/ConnectorBranchGroup.h"

#include "connectors/ConnectorBranches.h"
#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorGraph.h"
#include "connectors/ConnectorMan.h"
#include "connectors/ConnectorRouterGraph.h"
#include "objects/BaseDo.h"
#include "platform/gdi/LineStyle.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

// A horizontal channel holds a line at some y, so its slot is Up or Down; a vertical one gives
// Left or Right. With the object's centre at y 100, a far end at y 300 takes Down. A far end level
// with the centre falls to Up or Left.
BranchSlot BranchSlotOf(bool horizontalChannel, const CPoint& farEnd, const CPoint& objectCentre)
{
    if (horizontalChannel)
        return farEnd.y > objectCentre.y ? BranchSlot::Down : BranchSlot::Up;
    return farEnd.x > objectCentre.x ? BranchSlot::Right : BranchSlot::Left;
}

// Tells whether v lies no farther from the object than bound. Up and Left lines have smaller
// coordinates than the object, so nearer means larger: for Up with bound 40, 60 passes and 30 does
// not. For Down and Right the comparison turns round. The bound itself passes in both cases.
bool IsOnGroupSide(BranchSlot slot, int v, int bound)
{
    switch (slot) {
    case BranchSlot::Left:
    case BranchSlot::Up:
        return v >= bound;
    default:
        return v <= bound;
    }
}

CConnectorBranchGroup::CConnectorBranchGroup(const CPtr<CBaseDo>& object, int connectionId, const CPoint& point)
    : m_object(object), m_connectionId(connectionId), m_point(point)
{
}

CConnectorBranchGroup::~CConnectorBranchGroup()
{
    // Members point back at their group, so those links are cleared before the group is gone.
    LetGoOfMembers();
}

void CConnectorBranchGroup::Add(CConnectorDo* connector)
{
    m_connectors.emplace_back(connector);
    // A null connector or one without a style still gets an entry of 0, so that both line end
    // lists stay parallel to m_connectors.
    const CLineStyle* style = connector ? connector->GetLineStyle() : nullptr;
    m_startLineEnds.push_back(style ? style->GetStartLineEnd() : 0);
    m_finishLineEnds.push_back(style ? style->GetFinishLineEnd() : 0);
    if (connector)
        connector->SetBranchGroup(this);
}

void CConnectorBranchGroup::LetGoOfMembers()
{
    for (const CPtr<CConnectorDo>& connector : m_connectors) {
        // A connector added to another group since then points there, and that link must survive
        // this group's clean-up.
        if (connector && connector->GetBranchGroup() == this)
            connector->SetBranchGroup(nullptr);
    }
}

// The lists are filled in Add, but a member's style can change afterwards. TrimBranchPaths
// refreshes them before TrimMember compares line ends.
void CConnectorBranchGroup::RebuildLineEnds()
{
    m_startLineEnds.clear();
    m_finishLineEnds.clear();
    for (const CPtr<CConnectorDo>& connector : m_connectors) {
        const CLineStyle* style = connector ? connector->GetLineStyle() : nullptr;
        m_startLineEnds.push_back(style ? style->GetStartLineEnd() : 0);
        m_finishLineEnds.push_back(style ? style->GetFinishLineEnd() : 0);
    }
}

// Also true for a group without entries.
bool CConnectorBranchGroup::AllStartLineEndsEqual(int lineEnd) const
{
    return std::all_of(m_startLineEnds.begin(), m_startLineEnds.end(), [lineEnd](int v) { return v == lineEnd; });
}

bool CConnectorBranchGroup::AllFinishLineEndsEqual(int lineEnd) const
{
    return std::all_of(m_finishLineEnds.begin(), m_finishLineEnds.end(), [lineEnd](int v) { return v == lineEnd; });
}

// ---- The passes of a spread's re-route ----

namespace {

bool UsableGroup(const CConnectorBranchGroup* group)
{
    return OC_VERIFY(group && !group->GetConnectors().empty() && group->GetObject());
}

CPoint ObjectCentre(const CConnectorBranchGroup& group)
{
    return group.GetObject()->GetLineBounds().CenterPoint();
}

// The channel of a member whose ends face each other, with the slot it takes; none otherwise.
struct MemberChannel {
    CConnectorGraph::Channel channel;
    BranchSlot slot = BranchSlot::Left;
};

// Gives nothing when the member has no graph router, when its ends do not face each other or when
// an end has no rectangle. Both passes use this one function, so limits and lines are measured on
// the same channel and slot.
std::optional<MemberChannel> ChannelOf(const CConnectorGraph& graph, const CConnectorBranchGroup& group,
                                       CConnectorDo& member)
{
    const auto* router = dynamic_cast<const CConnectorRouterGraph*>(member.GetRouter());
    if (!router)
        return std::nullopt;
    const CPoint start = router->GetStartLocation();
    const CPoint end = router->GetEndLocation();
    const auto sides = graph.FacingEnds(*router, start, end);
    const auto rects = sides ? graph.GetEndRects(*router) : std::nullopt;
    if (!rects)
        return std::nullopt;
    MemberChannel out;
    out.channel = CConnectorGraph::ComputeChannel(member, start, end, sides->first, rects->first, rects->second);
    // The slot comes from the member's end away from the group's point, so it does not matter
    // whether the connector starts or finishes at the group.
    out.slot = BranchSlotOf(out.channel.horizontal, member.GetFartherEndLocation(group.GetPoint()),
                            ObjectCentre(group));
    return out;
}

CConnectorRouterGraph* GraphRouterOf(const CPtr<CConnectorDo>& member)
{
    return member ? dynamic_cast<CConnectorRouterGraph*>(member->GetRouter()) : nullptr;
}

// The side of the group's object its point stands on (1 top, 2 bottom, 3 right, 4 left), or -1.
int GroupSide(const CConnectorMan& manager, const CConnectorBranchGroup& group)
{
    const int id = group.GetConnectionId();
    // Ids 1 to 4 name a side directly. Higher ids are user points, whose side is worked out from
    // their position, though not in old documents. Id 0, the centre or automatic point, belongs to
    // no side and gives -1.
    if (id >= 1 && id <= 4)
        return id;
    if (id > 4 && !manager.IsOldDoc())
        return CConnectorDo::NearestSide(*group.GetObject(), group.GetPoint());
    return -1;
}

// Among several shared lines, the one a slot keeps: nearer the object for lines through channels.
int NearerTheObject(BranchSlot slot, int a, int b)
{
    // For Down, lines at y 120 and 150 give 120; for Up, lines at y 40 and 60 give 60.
    return slot == BranchSlot::Down || slot == BranchSlot::Right ? std::min(a, b) : std::max(a, b);
}

// A member that was dragged has the others in the same slot give up their own dragged lines there, so that they
// follow the shared one.
void FollowTheDraggedMember(const CConnectorGraph& graph, const CConnectorBranchGroup& group)
{
    CConnectorDo* dragged = nullptr;
    for (const CPtr<CConnectorDo>& member : group.GetConnectors()) {
        if (member && member->IsOffsetChanged()) {
            dragged = member.get();
            // The flag is cleared on each member found, before any of the returns below, so one
            // drag is acted on once. If several members carry it, the last one counts.
            member->SetOffsetChanged(false);
        }
    }
    if (!dragged || !GraphRouterOf(CPtr<CConnectorDo>(dragged)))
        return;
    // The argument picks the axis: true for an x offset, false for a y offset. Exactly one may
    // have precedence for the sharing to go on.
    const bool x = dragged->HasOffsetPrecedence(true);
    const bool y = dragged->HasOffsetPrecedence(false);
    if (!OC_VERIFY(!(x && y)) || (!x && !y))
        return;
    const std::optional<MemberChannel> own = ChannelOf(graph, group, *dragged);
    // A horizontal channel is moved by a y offset and a vertical one by an x offset. A drag along
    // the other axis does not move the shared line, so nobody has to follow.
    if (!own || own->channel.horizontal != y)
        return;
    for (const CPtr<CConnectorDo>& member : group.GetConnectors()) {
        if (!member || member.get() == dragged || !GraphRouterOf(member))
            continue;
        const std::optional<MemberChannel> other = ChannelOf(graph, group, *member);
        // Members on another side of the object have a shared line of their own and keep their
        // dragged offsets.
        if (other && other->channel.horizontal == own->channel.horizontal && other->slot == own->slot)
            member->SetOffsetRatio(x, member->GetOffsetRatio(x), false);
    }
}

} // namespace

void ComputeBranchLimits(CConnectorMan& manager, const CConnectorGraph& graph, const CSpread* spread)
{
    for (const CPtr<CConnectorBranchGroup>& group : manager.GetBranchGroups(spread)) {
        if (!UsableGroup(group.get()))
            continue;
        // Starting from an empty set and storing it even when nothing was found drops the limits
        // of the previous re-route.
        ConnectorBranchLines limits;
        for (const CPtr<CConnectorDo>& member : group->GetConnectors()) {
            if (!GraphRouterOf(member))
                continue;
            member->UpdateConnections();
            const std::optional<MemberChannel> found = ChannelOf(graph, *group, *member);
            if (!found)
                continue;
            // A channel's low and high may come in either order, so they are sorted before one is
            // used as the edge.
            const int low = std::min(found->channel.low, found->channel.high);
            const int high = std::max(found->channel.low, found->channel.high);
            const BranchSlot slot = found->slot;
            // The band in which one line lies inside every member's gap.
            const bool lowSide = slot == BranchSlot::Left || slot == BranchSlot::Up;
            const int edge = lowSide ? low : high;
            // The tightest edge wins. For Down, gaps of 100 to 200 and 100 to 160 give the edges
            // 200 and 160 and the limit 160; for Up, low edges of 20 and 40 give 40.
            if (!limits.IsSet(slot))
                limits.Put(slot, edge);
            else
                limits.Put(slot, lowSide ? std::max(limits.Get(slot), edge) : std::min(limits.Get(slot), edge));
        }
        group->SetLimits(limits);
    }
}

void AssignBranchLines(CConnectorMan& manager, const CConnectorGraph& graph, const CSpread* spread)
{
    // Remembers where a slot's line came from, because that decides whether the next member merges
    // with it, replaces it or leaves it alone.
    enum class Source { None, Channel, Offset, FarEnd };
    for (const CPtr<CConnectorBranchGroup>& group : manager.GetBranchGroups(spread)) {
        if (!UsableGroup(group.get()))
            continue;
        // This must come before the channels are read below, since it changes the offsets of the
        // other members.
        FollowTheDraggedMember(graph, *group);
        const ConnectorBranchLines& limits = group->GetLimits();
        const auto withinLimit = [&limits](BranchSlot slot, int v) {
            // A slot without a limit accepts any line.
            return !limits.IsSet(slot) || IsOnGroupSide(slot, v, limits.Get(slot));
        };
        ConnectorBranchLines lines;
        std::array<Source, 4> source{};
        const auto put = [&](BranchSlot slot, int v, Source from) {
            lines.Put(slot, v);
            source[size_t(slot)] = from;
        };
        for (const CPtr<CConnectorDo>& member : group->GetConnectors()) {
            CConnectorRouterGraph* router = GraphRouterOf(member);
            if (!router)
                continue;
            member->UpdateConnections();
            if (const std::optional<MemberChannel> found = ChannelOf(graph, *group, *member)) {
                const BranchSlot slot = found->slot;
                const Source was = source[size_t(slot)];
                if (found->channel.offset) {
                    // A dragged line within the limit replaces whatever the slot holds, so the
                    // last such member wins. One beyond the limit is ignored, and the member does
                    // not offer its middle instead.
                    if (withinLimit(slot, *found->channel.offset))
                        put(slot, *found->channel.offset, Source::Offset);
                } else {
                    // Channels of 100 to 200 and 100 to 160 have the middles 150 and 130; in the
                    // Down slot 130 is kept. A middle fills an empty slot or merges with another
                    // middle, but never displaces a dragged line or a far end.
                    const int middle = (found->channel.low + found->channel.high) / 2;
                    if (!lines.IsSet(slot))
                        put(slot, middle, Source::Channel);
                    else if (was == Source::Channel)
                        put(slot, NearerTheObject(slot, lines.Get(slot), middle), Source::Channel);
                }
                continue;
            }
            // Ends that do not face: a member leaving the group's point turns at the level of its far end.
            if (router->GetStartLocation() != group->GetPoint() && router->GetEndLocation() != group->GetPoint())
                continue;
            const CPoint far = member->GetFartherEndLocation(group->GetPoint());
            BranchSlot slot = BranchSlot::Up;
            // Up and Down lines are set by y, Left and Right lines by x; the cases for sides 3 and
            // 4 therefore swap the value.
            int v = far.y;
            switch (GroupSide(manager, *group)) {
            case 1:
                break;
            case 2:
                slot = BranchSlot::Down;
                break;
            case 3:
                slot = BranchSlot::Right;
                v = far.x;
                break;
            case 4:
                slot = BranchSlot::Left;
                v = far.x;
                break;
            default:
                // This moves on to the next member, not just out of the switch: without a known
                // side there is no slot to fill.
                continue;
            }
            if (!withinLimit(slot, v))
                continue;
            // The first far end replaces a channel or dragged line already in the slot. Further
            // ones merge outwards, unlike middles: for Down, far ends at y 300 and 340 give 340,
            // and for Up the smaller y is kept.
            if (source[size_t(slot)] != Source::FarEnd) {
                put(slot, v, Source::FarEnd);
            } else {
                const bool lowSide = slot == BranchSlot::Left || slot == BranchSlot::Up;
                put(slot, lowSide ? std::min(lines.Get(slot), v) : std::max(lines.Get(slot), v), Source::FarEnd);
            }
        }
        // With no line found, the routers are not called at all.
        if (!lines.Any())
            continue;
        // A second loop is needed because a later member can still change a line, and every router
        // has to receive the same final set.
        for (const CPtr<CConnectorDo>& member : group->GetConnectors()) {
            if (CConnectorRouterGraph* router = GraphRouterOf(member))
                router->SetBranchLines(lines, group->GetPoint(), ObjectCentre(*group));
        }
    }
}

// ---- Trimmed paths ----

namespace {

// The path's straight stretches, each with its ends in ascending order; none when a stretch is slanted or the
// path has more than ten.
std::optional<std::vector<ConnectorSegment>> StraightSegments(const O2DPolyPolyCurve& curves)
{
    constexpr size_t kMostSegments = 10;
    std::vector<ConnectorSegment> out;
    for (int c = 0; c < curves.GetSize(); ++c) {
        const O2DPolyCurve& poly = curves.GetAt(c);
        for (int k = 0; k < poly.GetSize(); ++k) {
            const O2DCurve& curve = poly.GetAt(k);
            for (int i = 1; i < curve.GetPointCount(); ++i) {
                CPoint a = curve.GetPoint(i - 1);
                CPoint b = curve.GetPoint(i);
                // Trimming compares stretches along one axis only, so a single slanted one rules
                // out the whole path.
                if (a.x != b.x && a.y != b.y)
                    return std::nullopt;
                const bool horizontal = a.y == b.y && a.x != b.x;
                // Ascending order lets TrimmedBy work with plain range checks. A stretch of no
                // length counts as vertical here and is dropped later in TrimMember.
                if (horizontal ? b.x < a.x : b.y < a.y)
                    std::swap(a, b);
                out.push_back({a, b, horizontal});
                if (out.size() > kMostSegments)
                    return std::nullopt;
            }
        }
    }
    return out;
}

// The stretch left of s once g was drawn: cut at g's start or end where it runs into g, none when inside g.
std::optional<ConnectorSegment> TrimmedBy(ConnectorSegment s, const ConnectorSegment& g)
{
    // Stretches on different lines or of different direction share at most a point, so s stays
    // whole.
    if (s.horizontal != g.horizontal || (s.horizontal ? s.from.y != g.from.y : s.from.x != g.from.x))
        return s;
    const auto along = [&s](const CPoint& p) { return s.horizontal ? p.x : p.y; };
    const int s1 = along(s.from);
    const int s2 = along(s.to);
    const int g1 = along(g.from);
    const int g2 = along(g.to);
    const auto inside = [g1, g2](int v) { return v >= g1 && v <= g2; };
    if (inside(s1) && inside(s2))
        return std::nullopt;
    // With s from 0 to 100 and g from 40 to 200, 0 to 40 is left. With g from 0 to 60, the next
    // branch leaves 60 to 100. Stretches that only touch at an end keep their full length.
    if (!inside(s1) && inside(s2))
        s.to = g.from;
    else if (inside(s1) && s2 > g2)
        s.from = g.to;
    return s;
}

bool LexicographicallyBefore(const CPoint& a, const CPoint& b)
{
    return a.x != b.x ? a.x < b.x : a.y < b.y;
}

// One polyline through the stretches when they join end to end with two loose ends; none otherwise.
std::optional<O2DArrayPoint> ChainOf(const std::vector<ConnectorSegment>& segments)
{
    // Maps each end point to the stretches that meet there. A point listed once is a loose end,
    // and one listed twice is a joint the walk can pass through.
    std::multimap<std::pair<int, int>, size_t> atPoint;
    const auto key = [](const CPoint& p) { return std::pair<int, int>(p.x, p.y); };
    for (size_t i = 0; i < segments.size(); ++i) {
        atPoint.emplace(key(segments[i].from), i);
        atPoint.emplace(key(segments[i].to), i);
    }
    std::vector<CPoint> ends;
    for (auto it = atPoint.begin(); it != atPoint.end(); it = atPoint.upper_bound(it->first)) {
        if (atPoint.count(it->first) == 1)
            ends.emplace_back(it->first.first, it->first.second);
    }
    // No stretches or a closed loop give no loose ends, and separate pieces give more than two;
    // neither makes a single polyline.
    if (ends.size() != 2)
        return std::nullopt;
    CPoint at = LexicographicallyBefore(ends[0], ends[1]) ? ends[0] : ends[1];
    O2DArrayPoint chain;
    chain.Add(at);
    size_t used = atPoint.find(key(at))->second;
    for (size_t step = 0; step < segments.size(); ++step) {
        const ConnectorSegment& s = segments[used];
        // Stretches are stored in ascending order and not in walking order, so the walk leaves by
        // whichever end it did not enter. From (0,0), the stretches (0,0)-(50,0) and
        // (50,0)-(50,80) give the chain (0,0), (50,0), (50,80).
        at = s.from == at ? s.to : s.to == at ? s.from : (OC_VERIFY(false), CPoint());
        chain.Add(at);
        if (step + 1 == segments.size())
            break;
        const auto [first, last] = atPoint.equal_range(key(at));
        // Fewer than two means the walk ended before using every stretch, more means a fork.
        // Either way no chain is returned.
        if (!OC_VERIFY(std::distance(first, last) == 2))
            return std::nullopt;
        used = first->second == used ? std::next(first)->second : first->second;
    }
    return chain;
}

void TrimMember(CConnectorDo& member, CConnectorBranchGroup& group)
{
    // The old trimmed path is removed first, so each early return below leaves the member without
    // one.
    member.SetBranchPath(std::nullopt);
    O2DPolyPolyCurve curves;
    member.GetCurves(curves);
    const std::optional<std::vector<ConnectorSegment>> segments = StraightSegments(curves);
    if (!segments)
        return;
    std::vector<ConnectorSegment> own;
    for (ConnectorSegment s : *segments) {
        std::optional<ConnectorSegment> left = s;
        for (const ConnectorSegment& g : group.GetDrawnSegments()) {
            // Each drawn stretch cuts what the earlier ones left over, so left must hold a value
            // here; the break below ensures that.
            left = TrimmedBy(*left, g);
            if (!left)
                break;
        }
        // A cut can shrink a stretch to a point, which would add a false joint or loose end to the
        // chain.
        if (left && left->from != left->to)
            own.push_back(*left);
    }
    // Added only after all stretches are trimmed, so that a member is not cut against itself. They
    // count as drawn for later members even if no chain can be built from them.
    for (const ConnectorSegment& s : own)
        group.AddDrawnSegment(s);
    std::optional<O2DArrayPoint> chain = ChainOf(own);
    if (!chain)
        return;
    // The chain runs the way the connector does, so that its start and finish line ends stay at their ends.
    const CPoint start = member.GetLocation(0);
    // The sum of the x and y differences is enough to tell which end is closer, and the 64-bit
    // terms avoid overflow.
    const auto distance = [](const CPoint& a, const CPoint& b) {
        return std::abs(qint64(a.x) - b.x) + std::abs(qint64(a.y) - b.y);
    };
    if (distance((*chain)[chain->GetSize() - 1], start) < distance((*chain)[0], start)) {
        O2DArrayPoint reversed;
        for (int i = chain->GetSize() - 1; i >= 0; --i)
            reversed.Add((*chain)[i]);
        chain = reversed;
    }
    CConnectorDo::BranchPath path;
    path.points = *chain;
    const CPoint first = path.points[0];
    const CPoint last = path.points[path.points.GetSize() - 1];
    // A chain end that is on neither end of the connector was made by trimming and lies somewhere
    // along a shared stretch.
    const auto onAnEnd = [&member](const CPoint& p) {
        return p == member.GetLocation(0) || p == member.GetLocation(member.GetConnectionCount() - 1);
    };
    const CLineStyle* style = member.GetLineStyle();
    const int startEnd = style ? style->GetStartLineEnd() : 0;
    const int finishEnd = style ? style->GetFinishLineEnd() : 0;
    // The start line end is dropped at a cut, and also at the group's point when the members
    // disagree: if two members have start line ends 2 and 0 there, the one with 2 loses it. A
    // value of 0 has nothing to drop. The finish follows the same rule with its own list.
    path.dropStart = startEnd != 0 && (!onAnEnd(first) ||
                                       (first == group.GetPoint() && !group.AllStartLineEndsEqual(startEnd)));
    path.dropFinish = finishEnd != 0 && (!onAnEnd(last) ||
                                         (last == group.GetPoint() && !group.AllFinishLineEndsEqual(finishEnd)));
    member.SetBranchPath(path);
}

} // namespace

// Covers the groups of all spreads, as no spread is passed to GetBranchGroups.
void TrimBranchPaths(CConnectorMan& manager)
{
    for (const CPtr<CConnectorBranchGroup>& group : manager.GetBranchGroups()) {
        if (!UsableGroup(group.get()))
            continue;
        // Stretches left from an earlier pass would cut the first member, which should find
        // nothing drawn and keep its path whole.
        group->ClearDrawnSegments();
        group->RebuildLineEnds();
        for (const CPtr<CConnectorDo>& member : group->GetConnectors()) {
            // A connector that now belongs to another group is trimmed there; doing it here as
            // well would overwrite its path.
            if (member && member->GetBranchGroup() == group.get())
                TrimMember(*member, *group);
        }
    }
}
