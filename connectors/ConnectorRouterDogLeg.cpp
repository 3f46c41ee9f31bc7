/*
 * Routes a connector with one right-angle bend, choosing between the two possible corners by
 * counting how often each path meets the objects at the ends. Crossings makes that choice, and the
 * nodes, the segment midpoints and the outline all get their corner from it through MakeBentPath,
 * so they agree with one another. Nothing is cached: each call measures the end objects again.
 */
#include "connectors/ConnectorRouterDogLeg.h"

#include "connectors/ConnectorDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <optional>

OC_IMPLEMENT_DYNCREATE(CConnectorRouterDogLeg, "CConnectorRouterDogLeg")

namespace {

struct BentPath {
    CPoint start;
    CPoint corner;
    CPoint finish;
};

// The frame of the object an end is attached to (its side midpoints span it), in spread coordinates.
std::optional<CRect> EndBox(const CConnectorDo& owner, int end)
{
    const CPtr<CBaseDo> object = owner.GetEndObject(end);
    // A free or detached end has no box, so it never counts against a path.
    if (!object || owner.IsDetached(end))
        return std::nullopt;
    O2DArrayPoint points;
    std::vector<int> kinds;
    CollectConnectionPoints(*object, points, kinds, false);
    // Points 1 to 4 are taken as the side midpoints and point 0 is not used, so five are needed.
    // Midpoints (50,0), (100,30), (50,60) and (0,30) give the box 0..100 by 0..60, whatever their
    // order.
    if (points.GetSize() < 5)
        return std::nullopt;
    CRect box(points[1], points[1]);
    for (int i = 2; i <= 4; ++i) {
        box.left = std::min(box.left, points[i].x);
        box.right = std::max(box.right, points[i].x);
        box.top = std::min(box.top, points[i].y);
        box.bottom = std::max(box.bottom, points[i].y);
    }
    return box;
}

// Whether the level or plumb leg from a to b shares any point but own with the closed box.
bool LegMeetsBox(const CPoint& a, const CPoint& b, const CRect& box, const CPoint& own)
{
    // When the ends share an x or y, one leg may shrink to a point; it counts as meeting nothing.
    if (a == b)
        return false;
    const bool level = a.y == b.y;
    const int across = level ? a.y : a.x;
    if (across < (level ? box.top : box.left) || across > (level ? box.bottom : box.right))
        return false;
    // The stretch of the leg inside the box, measured along the leg. For the box 0..100 by 0..60
    // and own point (100,30), a leg to (200,30) gives 100 to 100, which is just the own point and
    // does not count. A leg to (100,90) gives 30 to 60, a run along the edge, which does.
    const int from = std::max(std::min(level ? a.x : a.y, level ? b.x : b.y), level ? box.left : box.top);
    const int to = std::min(std::max(level ? a.x : a.y, level ? b.x : b.y), level ? box.right : box.bottom);
    if (from > to)
        return false;
    return from != to || CPoint(level ? from : across, level ? across : from) != own;
}

int PathCrossings(const BentPath& path, const std::optional<CRect>& startBox, const std::optional<CRect>& finishBox)
{
    int crossings = 0;
    // Both legs are tested against both boxes, hence at most 4. Each box forgives only its own
    // end's point, on either leg.
    for (const auto& [a, b] : {std::pair(path.start, path.corner), std::pair(path.corner, path.finish)}) {
        if (startBox && LegMeetsBox(a, b, *startBox, path.start))
            ++crossings;
        if (finishBox && LegMeetsBox(a, b, *finishBox, path.finish))
            ++crossings;
    }
    return crossings;
}

BentPath MakeBentPath(const CConnectorDo& owner)
{
    // The callers have checked that there is a record; with just one, start and finish are the
    // same point.
    const int last = std::max(owner.GetConnectionCount() - 1, 0);
    BentPath path{owner.GetLocation(0), CPoint(), owner.GetLocation(last)};
    CConnectorRouterDogLeg::Crossings(owner, path.start, path.finish, &path.corner);
    return path;
}

} // namespace

int CConnectorRouterDogLeg::Crossings(const CConnectorDo& owner, const CPoint& start, const CPoint& finish,
                                      CPoint* corner)
{
    const int last = std::max(owner.GetConnectionCount() - 1, 0);
    const std::optional<CRect> startBox = EndBox(owner, 0);
    // With a single record both ends would be the same one, and its object would be counted twice.
    const std::optional<CRect> finishBox = last > 0 ? EndBox(owner, last) : std::nullopt;
    // Up or down first, as a free connector always goes; across first only where that meets the objects less.
    const BentPath plumb{start, CPoint(start.x, finish.y), finish};
    // The boxes come from the owner's ends but the points from the caller, so other positions can
    // be tried without moving the connector.
    const BentPath level{start, CPoint(finish.x, start.y), finish};
    const int plumbCrossings = PathCrossings(plumb, startBox, finishBox);
    const int levelCrossings = PathCrossings(level, startBox, finishBox);
    // Strictly less, so a tie goes up or down first. From (100,30) on a box 0..100 by 0..60 to a
    // free end at (200,90), plumb runs along the right edge and counts 1, level counts 0, and the
    // corner becomes (200,30).
    const bool across = levelCrossings < plumbCrossings;
    if (corner)
        *corner = across ? level.corner : plumb.corner;
    return across ? levelCrossings : plumbCrossings;
}

void CConnectorRouterDogLeg::GetNodes(O2DArrayPoint& points, std::vector<long>* indices) const
{
    const CConnectorDo* owner = GetOwner();
    if (!OC_VERIFY(owner && owner->GetConnectionCount() > 0))
        return;
    const BentPath leg = MakeBentPath(*owner);
    points.Add(leg.start);
    points.Add(leg.corner);
    points.Add(leg.finish);
    // Replaces whatever the list held, while the points are appended to theirs; the bend belongs
    // to no record.
    if (indices)
        *indices = {0, -1, long(owner->GetConnectionCount() - 1)};
}

void CConnectorRouterDogLeg::GetSegmentMidPoints(O2DArrayPoint& points) const
{
    const CConnectorDo* owner = GetOwner();
    if (!OC_VERIFY(owner && owner->GetConnectionCount() > 0))
        return;
    const BentPath leg = MakeBentPath(*owner);
    // There are always two midpoints, even when a leg has no length; its midpoint then falls on
    // the corner.
    points.Add(CPoint((leg.start.x + leg.corner.x) / 2, (leg.start.y + leg.corner.y) / 2));
    points.Add(CPoint((leg.corner.x + leg.finish.x) / 2, (leg.corner.y + leg.finish.y) / 2));
}

void CConnectorRouterDogLeg::RouteIntoOutline(O2DOutline& outline, bool, bool)
{
    const CConnectorDo* owner = GetOwner();
    if (!OC_VERIFY(owner && owner->GetConnectionCount() > 0))
        return;
    const BentPath leg = MakeBentPath(*owner);
    O2DArrayPoint points;
    points.Add(leg.start);
    points.Add(leg.corner);
    points.Add(leg.finish);
    outline.Add(O2DPolyPolygon(points, false), false);
}
