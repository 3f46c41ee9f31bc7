/*
 * Builds routers by class name and supplies the straight path that the other kinds fall back on. A
 * kind number is looked up in the class table, the object factory makes the instance, and a
 * straight router stands in when that fails. The router stores no geometry here: each call reads
 * the owner's end locations afresh, so the owner must be set before a path is asked for. Changes
 * to the ends go back through the owner, which then updates and re-routes itself.
 */
#include "connectors/ConnectorRouter.h"

#include "connectors/ConnectorDo.h"
#include "objects/Connector.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <array>

OC_IMPLEMENT_DYNCREATE(CConnectorRouter, "CConnectorRouter")

namespace {

// Indexed by Kind, so the order must match the enum. GetKind searches the same table backwards,
// from name to number.
constexpr std::array<const char*, CConnectorRouter::kKindCount> kRouterClasses = {
    "CConnectorRouter",      "CConnectorRouterDogLeg", "CConnectorRouterGraph",
    "CConnectorRouterManual", "CDimensionRouterHoriz", "CDimensionRouterVert",
    "CDimensionRouterDiag",  "CDimensionRouterAngle",  "CDimensionRouterAuto",
};

std::unique_ptr<CConnectorRouter> MakeRouterOfClass(const QString& name)
{
    std::unique_ptr<OCObject> object = OCObjectFactory::Create(name);
    auto* router = dynamic_cast<CConnectorRouter*>(object.get());
    if (!router)
        return nullptr;
    // Ownership moves only after the cast has succeeded; an object of another class is still held
    // by the first pointer and is destroyed on return.
    object.release();
    return std::unique_ptr<CConnectorRouter>(router);
}

std::unique_ptr<CConnectorRouter> MakeRouterOfKind(int kind)
{
    std::unique_ptr<CConnectorRouter> router;
    if (OC_VERIFY(kind >= 0 && kind < CConnectorRouter::kKindCount))
        router = MakeRouterOfClass(ConnectorRouterClassName(kind));
    // Reached with null both for a kind out of range and for a class the factory cannot make, so
    // callers always get a router, though perhaps not of the kind they asked for.
    if (!OC_VERIFY(router))
        router = std::make_unique<CConnectorRouter>();
    return router;
}

} // namespace

CConnectorRouter::CConnectorRouter() = default;
CConnectorRouter::~CConnectorRouter() = default;

void CConnectorRouter::CopyFrom(const CConnectorRouter& other)
{
    m_owner = other.m_owner;
}

O2DArrayPoint CConnectorRouter::GetEndPoints() const
{
    O2DArrayPoint points;
    // A missing owner is no failed check here, just an empty list; the public operations that need
    // an owner check it themselves.
    if (!m_owner)
        return points;
    for (int end = 0; end < m_owner->GetConnectionCount(); ++end)
        points.Add(m_owner->GetLocation(end));
    return points;
}

void CConnectorRouter::GetSegmentMidPoints(O2DArrayPoint& points) const
{
    if (!OC_VERIFY(m_owner))
        return;
    const O2DArrayPoint ends = GetEndPoints();
    // Integer division truncates toward zero, as the handles have always been placed.
    for (int i = 1; i < ends.GetSize(); ++i)
        points.Add(CPoint((ends[i - 1].x + ends[i].x) / 2, (ends[i - 1].y + ends[i].y) / 2));
}

void CConnectorRouter::GetNodes(O2DArrayPoint& points, std::vector<long>* indices) const
{
    if (!OC_VERIFY(m_owner))
        return;
    const O2DArrayPoint ends = GetEndPoints();
    for (int i = 0; i < ends.GetSize(); ++i)
        points.Add(ends[i]);
    if (indices) {
        indices->resize(size_t(ends.GetSize()));
        // On a straight path every node is an end, so node i comes from record i and no entry is
        // -1.
        for (int i = 0; i < ends.GetSize(); ++i)
            (*indices)[size_t(i)] = i;
    }
}

void CConnectorRouter::OnOwnerChanged(CBaseDo*, int code, void*)
{
    if (!m_owner || code != ConnectorEvent::SelectionEdited || UsesGraph())
        return;
    // The connections are updated before the re-route, because the path is built from the end
    // locations they hold.
    m_owner->UpdateConnections();
    m_owner->Reroute(false);
}

void CConnectorRouter::RouteIntoOutline(O2DOutline& outline, bool, bool)
{
    if (!OC_VERIFY(m_owner)) {
        outline.Add(O2DPolyPolygon(), false);
        return;
    }
    outline.Add(O2DPolyPolygon(GetEndPoints(), false), false);
}

void CConnectorRouter::Transform(const O2DLtGeneral& t)
{
    if (!m_owner)
        return;
    for (int end = 0; end < m_owner->GetConnectionCount(); ++end) {
        // An attached end is left alone, since its place is given by its object; free ends and
        // detached ones are moved.
        if (m_owner->GetEndObject(end) && !m_owner->IsDetached(end))
            continue;
        CPoint location = m_owner->GetLocation(end);
        t.ApplyTo(location);
        m_owner->SetLocation(end, location);
    }
    // The free ends have been moved by now; a path made by the graph is not re-routed from here.
    if (UsesGraph())
        return;
    m_owner->UpdateConnections();
    m_owner->Reroute(false);
}

bool CConnectorRouter::GetProperties(IClassProperty* node)
{
    return node != nullptr;
}

bool CConnectorRouter::SetProperties(IClassProperty* node)
{
    // There is nothing to read, so success only means that a node was given.
    return node != nullptr;
}

int CConnectorRouter::GetKind() const
{
    const QString name = GetRuntimeClassName();
    for (int kind = 0; kind < kKindCount; ++kind) {
        if (name == QLatin1String(kRouterClasses[size_t(kind)]))
            return kind;
    }
    return -1;
}

std::unique_ptr<CConnectorRouter> CConnectorRouter::Clone() const
{
    std::unique_ptr<CConnectorRouter> copy = MakeRouterOfClass(GetRuntimeClassName());
    if (!OC_VERIFY(copy))
        copy = std::make_unique<CConnectorRouter>();
    copy->CopyFrom(*this);
    return copy;
}

QString ConnectorRouterClassName(int kind)
{
    if (kind < 0 || kind >= CConnectorRouter::kKindCount)
        return {};
    return QLatin1String(kRouterClasses[size_t(kind)]);
}

bool IsConnectorRouterKindBuilt(int kind)
{
    // Makes a router and throws it away to find out, so the answer costs one construction per
    // call.
    return kind >= 0 && kind < CConnectorRouter::kKindCount &&
           MakeRouterOfClass(ConnectorRouterClassName(kind)) != nullptr;
}

std::unique_ptr<CConnectorRouter> CreateConnectorRouter(int kind, CConnectorDo* owner)
{
    std::unique_ptr<CConnectorRouter> router = MakeRouterOfKind(kind);
    router->SetOwner(owner);
    if (router->GetKind() == CConnectorRouter::Manual && owner && owner->GetConnectionCount() > 0) {
        O2DArrayPoint nodes;
        nodes.Add(owner->GetLocation(0));
        // With a single record the index is min(0, 1) = 0 and both nodes lie on the same point;
        // with three records it is 1, the second end.
        nodes.Add(owner->GetLocation(std::min(owner->GetConnectionCount() - 1, 1)));
        router->SetNodes(nodes);
    }
    return router;
}

std::unique_ptr<CConnectorRouter> CreateConnectorRouterFrom(int kind, const CConnectorRouter& existing)
{
    std::unique_ptr<CConnectorRouter> router = MakeRouterOfKind(kind);
    router->SetOwner(existing.GetOwner());
    if (router->GetKind() == CConnectorRouter::Manual) {
        O2DArrayPoint nodes;
        // The nodes come from the existing router's own override: a right-angle router gives
        // start, corner and finish, so its bend becomes an ordinary node of the manual path.
        existing.GetNodes(nodes, nullptr);
        router->SetNodes(nodes);
    }
    return router;
}
