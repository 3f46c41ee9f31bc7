#include "connectors/ConnectorRouterDogLeg.h"

#include "connectors/ConnectorDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/Verify.h"

#include <algorithm>

OC_IMPLEMENT_DYNCREATE(CConnectorRouterDogLeg, "CConnectorRouterDogLeg")

namespace {

struct BentPath {
    CPoint start;
    CPoint corner;
    CPoint finish;
};

BentPath MakeBentPath(const CConnectorDo& owner)
{
    const int last = std::max(owner.GetConnectionCount() - 1, 0);
    const CPoint p = owner.GetLocation(0);
    const CPoint q = owner.GetLocation(last);
    return {p, CPoint(p.x, q.y), q};
}

} // namespace

void CConnectorRouterDogLeg::GetNodes(O2DArrayPoint& points, std::vector<long>* indices) const
{
    const CConnectorDo* owner = GetOwner();
    if (!OC_VERIFY(owner && owner->GetConnectionCount() > 0))
        return;
    const BentPath leg = MakeBentPath(*owner);
    points.Add(leg.start);
    points.Add(leg.corner);
    points.Add(leg.finish);
    if (indices)
        *indices = {0, -1, long(owner->GetConnectionCount() - 1)};
}

void CConnectorRouterDogLeg::GetSegmentMidPoints(O2DArrayPoint& points) const
{
    const CConnectorDo* owner = GetOwner();
    if (!OC_VERIFY(owner && owner->GetConnectionCount() > 0))
        return;
    const CPoint p = owner->GetLocation(0);
    const CPoint r = owner->GetLocation(std::min(owner->GetConnectionCount() - 1, 1));
    points.Add(CPoint(p.x, (p.y + r.y) / 2));
    points.Add(CPoint((p.x + r.x) / 2, r.y));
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
