/*
 * Ties a connector's ends to the objects they stand on and keeps the path a router makes between
 * them. An update runs in two steps: UpdateConnections turns end objects into locations and
 * chooses sides for automatic ends, then RoutePath, mostly through Reroute, asks the router for a
 * path from those locations. The path is held either as polygons or as curves and is replaced
 * under GetLock(), because drawing threads read it. Events from the end objects and from the
 * connector's own layer change only the end records; a new path needs the two steps again. A
 * branch path set from outside takes the place of the whole path in drawing until the next
 * RoutePath drops it.
 */
#include "connectors/ConnectorDo.h"

#include "connectors/ConnectionPointTable.h"
#include "connectors/ConnectorBranchGroup.h"
#include "connectors/ConnectorRouterDogLeg.h"
#include "connectors/ConnectorRouterGraph.h"
#include "connectors/ObserverReplaceHint.h"
#include "objects/ObjectDocument.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <typeinfo>
#include <utility>

OC_IMPLEMENT_DYNCREATE(CConnectorDo, "CConnectorDo")

namespace {

constexpr unsigned kConnectorTypeName = 1008;   // "Connector"
// The value copiedDestId starts with and SetConnection puts back. A free end without a remembered
// object is written with it as its DestID.
constexpr quint32 kNoDestination = 0xFFFFFFFFu;

// Has to run before std::clamp: a NaN compares false with both limits, so the clamp alone would
// let it through.
double FiniteOr0(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

O2DArrayPoint ConnectionPointsOf(CBaseDo& object, bool dimension)
{
    O2DArrayPoint points;
    std::vector<int> kinds;
    CollectConnectionPoints(object, points, kinds, dimension);
    return points;
}

} // namespace

int CollectConnectionPoints(CBaseDo& object, O2DArrayPoint& points, std::vector<int>& kinds, bool dimension)
{
    // The object's own points without what a kind adds to snapping (a curve's nodes): the centre, the four side
    // midpoints (or the frame points of a dimension line), then the user points.
    return object.CBaseDo::GetSnapPoints(points, kinds, dimension, true);
}

CConnectorDo* AsConnectorDo(CBaseDo* object)
{
    // Every notice of an edit looks for the connectors of a spread among all its objects: the exact type (the class
    // is final) turns the others away at the cost of a comparison, where a cast searched the whole hierarchy.
    if (!object || typeid(*object) != typeid(CConnectorDo))
        return nullptr;
    return dynamic_cast<CConnectorDo*>(object);
}

// Both outlines exist from here on and only their contents are replaced, so the code below uses
// them without a null check. There are no ends until a router, a count or AddConnection brings
// them.
CConnectorDo::CConnectorDo()
    : m_outline(std::make_unique<O2DOutline>()), m_curveOutline(std::make_unique<O2DPolyCurve>())
{
    s_liveCount.fetch_add(1, std::memory_order_acq_rel);
}

namespace {

// Joins the points with straight lines into one open curve: three points give two lines. It reads
// points[0] unchecked, so callers must have ruled out an empty array; both drawing methods ask for
// at least two points.
O2DPolyPolyCurve BranchPathCurves(const O2DArrayPoint& points)
{
    O2DCurve curve;
    curve.StartCurve(points[0]);
    for (int i = 1; i < points.GetSize(); ++i)
        curve.AddLine(points[i]);
    curve.EndCurve();
    O2DPolyCurve poly;
    poly.Add(curve);
    O2DPolyPolyCurve curves;
    curves.Add(poly);
    return curves;
}

} // namespace

// The end objects list this connector, so each one has to drop it before the memory goes; an entry
// left behind would point at a destroyed object.
CConnectorDo::~CConnectorDo()
{
    s_liveCount.fetch_sub(1, std::memory_order_acq_rel);
    for (End& end : m_ends) {
        if (end.object)
            end.object->DetachConnector(this);
    }
}

// ---- Router ----

void CConnectorDo::SetRouter(const CConnectorRouter& router, bool redraw)
{
    // A clone, so that one router can serve as the pattern for many connectors. The ends are sized
    // before the sides are synchronised, because syncRouterSide recognises the last end by the
    // number of ends.
    m_router = router.Clone();
    m_router->SetOwner(this);
    SetConnectionCount(m_router->GetConnectionCount());
    for (size_t end = 0; end < m_ends.size(); ++end)
        syncRouterSide(int(end));
    // A router that uses the graph stops here with its sides set but no new path; its caller has
    // to see to the routing.
    if (m_router->UsesGraph())
        return;
    UpdateConnections();
    Reroute(redraw);
}

// Leaves the ends and the last path as they are. A RoutePath before the next SetRouter fails its
// check and falls back to a straight router.
void CConnectorDo::ClearRouter()
{
    m_router.reset();
}

// ---- Routing ----

int CConnectorDo::nearestConnectionPoint(const O2DArrayPoint& points, const CPoint& reference)
{
    // The search starts at 1 because index 0 is the centre. With squared distances 25, 9 and 9 at
    // indices 1 to 3 the result is 2; an array with nothing beyond the centre gives -1.
    int best = -1;
    qint64 bestDistance = 0;
    for (int i = 1; i < points.GetSize(); ++i) {
        const qint64 distance = SquaredDistance(points[i], reference);
        // Strictly nearer only: on a tie the lower index stays.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Crossings decide first and distance only breaks a tie: a point with no crossing at squared
// distance 400 beats one with a single crossing at 100. If both are equal, the lower index stays.
int CConnectorDo::clearestConnectionPoint(const O2DArrayPoint& points, int end, const CPoint& reference) const
{
    int best = -1;
    int bestCrossings = 0;
    qint64 bestDistance = 0;
    for (int i = 1; i < points.GetSize(); ++i) {
        const CPoint& candidate = points[i];
        // The trial path runs from the start to the finish, so the candidate comes first for end 0
        // and second for the other end.
        const int crossings = end == 0 ? CConnectorRouterDogLeg::Crossings(*this, candidate, reference, nullptr)
                                       : CConnectorRouterDogLeg::Crossings(*this, reference, candidate, nullptr);
        const qint64 distance = SquaredDistance(candidate, reference);
        if (best < 0 || crossings < bestCrossings || (crossings == bestCrossings && distance < bestDistance)) {
            best = i;
            bestCrossings = crossings;
            bestDistance = distance;
        }
    }
    return best;
}

// Works on a local copy of the locations in three passes: the point each connection id names, then
// the sides of the automatic ends, then the store into m_ends. The router hears of it last, when
// the locations and the chosen sides are in place.
void CConnectorDo::UpdateConnections()
{
    const int count = int(m_ends.size());
    O2DArrayPoint points;
    std::vector<O2DArrayPoint> objectPoints(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        End& end = m_ends[size_t(i)];
        CPoint point = end.location;
        // A free end, or one with id -1, keeps its stored location.
        if (end.object && end.connectionId != -1) {
            objectPoints[size_t(i)] = ConnectionPointsOf(*end.object, IsDimensionLine());
            const O2DArrayPoint& available = objectPoints[size_t(i)];
            // An id past the list takes the last point, so id 7 with five points gives index 4. An
            // object without points leaves the end where it was.
            if (available.GetSize() > 0)
                point = available[std::clamp(end.connectionId, 0, available.GetSize() - 1)];
            end.object->AttachConnector(this);
        }
        points.Add(point);
    }
    // Index 0 is for the first end and 1 for the last. -1 tells the graph router that no side was
    // chosen, because the end is not automatic or its object has no point beyond the centre.
    int chosenSides[2] = {-1, -1};
    if (!IsDimensionLine() && count >= 2) {
        for (const int i : {0, count - 1}) {
            const End& end = m_ends[size_t(i)];
            // Only id 0 on an object still in place is automatic. Such an end holds the object's
            // centre from the first pass, and a detached one stays there.
            if (!end.object || end.connectionId != 0 || end.detached)
                continue;
            O2DArrayPoint nodes;
            std::vector<long> indices;
            // The order of the two ends matters when both are automatic. The first measures
            // against the other object's centre, then the last measures against the side point the
            // first has just taken, since points[0] was overwritten.
            CPoint reference = points[i == 0 ? count - 1 : 0];
            // A manual path leaves the object towards its neighbouring node, not straight towards
            // the other end. With four nodes the start looks at node 1 and the finish at node 2.
            if (m_router && m_router->GetKind() == CConnectorRouter::Manual) {
                m_router->GetNodes(nodes, &indices);
                if (OC_VERIFY(nodes.GetSize() >= 2))
                    reference = nodes[i == 0 ? 1 : nodes.GetSize() - 2];
                else
                    reference = points[i];
            }
            // A right angle from the side nearest the other end may run along its own object or through it.
            const bool rightAngle = m_router && m_router->GetKind() == CConnectorRouter::DogLeg;
            const int chosen = rightAngle ? clearestConnectionPoint(objectPoints[size_t(i)], i, reference)
                                          : nearestConnectionPoint(objectPoints[size_t(i)], reference);
            if (chosen > 0)
                points[i] = objectPoints[size_t(i)][chosen];
            chosenSides[i == 0 ? 0 : 1] = chosen;
        }
    }
    for (int i = 0; i < count; ++i)
        m_ends[size_t(i)].location = points[i];
    if (auto* graph = dynamic_cast<CConnectorRouterGraph*>(m_router.get()))
        graph->SetSidesChosen(chosenSides[0], chosenSides[1]);
    if (m_router)
        m_router->UpdateEnds();
}

// Only the form the router in use fills gets a path; the other local stays empty and empties its
// member too. GetCurves depends on this, as it takes the curves whenever there are any.
void CConnectorDo::RoutePath(bool redraw)
{
    if (!OC_VERIFY(m_router))
        m_router = CreateConnectorRouter(CConnectorRouter::Straight, this);
    // The route is built in locals without the lock, so drawing threads wait only for the exchange
    // and see either the old path or the new one, not a half-made one.
    O2DOutline outline;
    O2DPolyCurve curves;
    if (auto* graph = dynamic_cast<CConnectorRouterGraph*>(m_router.get()))
        graph->Route(curves, redraw);
    else
        m_router->RouteIntoOutline(outline, redraw, false);
    {
        std::lock_guard guard(GetLock());
        *m_outline = std::move(outline);
        *m_curveOutline = curves;
        // Trimmed for the path it had: drawn whole until its group trims the new one.
        m_branchPath.reset();
    }
    InvalidateCachedGeometry();
}

// Effects follow the path only when redraw is false and there was a polygon path before. A first
// route has no old bounds to move them from, and a path of curves leaves them alone.
void CConnectorDo::Reroute(bool redraw)
{
    if (m_ends.empty())
        return;
    // Both values must be read before RoutePath, which overwrites the outline they describe.
    const bool hadPolygons = HasRoutedOutline();
    const CRect before = hadPolygons && !redraw ? GetGeometricBounds() : CRect();
    RoutePath(redraw);
    if (redraw || !hadPolygons)
        return;
    const CRect after = GetGeometricBounds();
    if (after != before)
        TransformEffects(O2DLtGeneral(after, before));
}

bool CConnectorDo::HasRoutedOutline() const
{
    std::lock_guard guard(GetLock());
    return m_outline->GetSize() > 0;
}

void CConnectorDo::GetNodes(O2DArrayPoint& points, std::vector<long>* indices) const
{
    if (m_router)
        m_router->GetNodes(points, indices);
}

// ---- Ends ----

int CConnectorDo::clampEnd(int end) const
{
    // With two ends, 5 becomes 1 and -3 becomes 0. Without ends the result is 0, which is no valid
    // index, so callers test for an empty list first.
    return std::clamp(end, 0, std::max(int(m_ends.size()) - 1, 0));
}

int CConnectorDo::GetConnectionCount() const
{
    return int(m_ends.size());
}

void CConnectorDo::SetConnectionCount(int count)
{
    count = std::max(count, 0);
    if (count == int(m_ends.size()))
        return;
    // Ends that are cut off must leave their objects' lists before resize destroys the records.
    // Growing adds free ends with connection id -1.
    for (size_t i = size_t(count); i < m_ends.size(); ++i) {
        if (m_ends[i].object)
            m_ends[i].object->DetachConnector(this);
    }
    m_ends.resize(size_t(count));
}

CPtr<CBaseDo> CConnectorDo::GetEndObject(int end) const
{
    return m_ends.empty() ? CPtr<CBaseDo>() : m_ends[size_t(clampEnd(end))].object;
}

int CConnectorDo::GetConnectionId(int end) const
{
    return m_ends.empty() ? -1 : m_ends[size_t(clampEnd(end))].connectionId;
}

// An end out of range is refused here, whereas the getters clamp it to the nearest end. A null
// object frees the end.
void CConnectorDo::SetConnection(int end, CBaseDo* object, int connectionId)
{
    if (!OC_VERIFY(validEnd(end)))
        return;
    End& record = m_ends[size_t(end)];
    if (record.object && record.object.get() != object)
        record.object->DetachConnector(this);
    record.object = CPtr<CBaseDo>(object);
    record.connectionId = connectionId;
    // Any call forgets the remembered id, even one that frees the end, so KeepCopiedDestination
    // has to come after SetConnection.
    record.copiedDestId = kNoDestination;
    if (object)
        object->AttachConnector(this);
    // An end freed here counts as detached, although no object left the document.
    record.detached = object == nullptr;
    syncRouterSide(end);
}

void CConnectorDo::KeepCopiedDestination(int end, quint32 id)
{
    if (OC_VERIFY(validEnd(end)) && !m_ends[size_t(end)].object)
        m_ends[size_t(end)].copiedDestId = id;
}

// Ids up to 4 go to the router unchanged, including -1 and 0. A higher id is a user point and
// becomes a side: id 6 close to the right midpoint is passed on as 3. The stored location decides,
// so it should be current when this runs.
void CConnectorDo::syncRouterSide(int end)
{
    auto* graph = dynamic_cast<CConnectorRouterGraph*>(m_router.get());
    if (!graph || !validEnd(end))
        return;
    // The automatic router routes from a side: a user point counts as the side midpoint nearest to it.
    const End& record = m_ends[size_t(end)];
    int side = record.connectionId;
    if (record.object && side > 4)
        side = nearestSide(*record.object, record.location);
    if (end == 0)
        graph->SetStartConnectionId(side);
    if (end == int(m_ends.size()) - 1)
        graph->SetEndConnectionId(side);
}

// Needs the centre and all four midpoints, at least five points, and fails its check with -1
// otherwise. On a tie the lower index stays.
int CConnectorDo::nearestSide(CBaseDo& object, const CPoint& location)
{
    const O2DArrayPoint points = ConnectionPointsOf(object, false);
    if (!OC_VERIFY(points.GetSize() > 4))
        return -1;
    int best = 1;
    for (int i = 2; i <= 4; ++i) {
        if (SquaredDistance(points[i], location) < SquaredDistance(points[best], location))
            best = i;
    }
    return best;
}

void CConnectorDo::SetLocation(int end, const CPoint& location)
{
    if (OC_VERIFY(validEnd(end)))
        m_ends[size_t(end)].location = location;
}

CPoint CConnectorDo::GetLocation(int end) const
{
    return m_ends.empty() ? CPoint() : m_ends[size_t(clampEnd(end))].location;
}

bool CConnectorDo::IsDetached(int end) const
{
    return !m_ends.empty() && m_ends[size_t(clampEnd(end))].detached;
}

// Adds a record at each call and leaves the earlier ones alone. Unlike SetConnection it does not
// pass the side to an automatic router.
void CConnectorDo::AddConnection(CBaseDo* object, const CPoint& location, int connectionId)
{
    End record;
    record.location = location;
    record.object = CPtr<CBaseDo>(object);
    record.connectionId = connectionId;
    m_ends.push_back(record);
    if (object)
        object->AttachConnector(this);
}

// Null has two meanings, told apart by end: -1 means the object is at neither end, while 0 or 1
// means that the other end was found but is free. If both ends stand on the object, the match at
// end 0 wins and end 1 is returned.
CBaseDo* CConnectorDo::GetOtherEnd(const CBaseDo* object, int& end, int& connectionId) const
{
    end = -1;
    connectionId = -1;
    if (!object || m_ends.size() < 2)
        return nullptr;
    for (int here = 0; here < 2; ++here) {
        if (m_ends[size_t(here)].object.get() != object)
            continue;
        end = 1 - here;
        connectionId = m_ends[size_t(end)].connectionId;
        return m_ends[size_t(end)].object.get();
    }
    return nullptr;
}

// Looks at the first two ends only, whereas IsAttachedTo looks at them all. A detached end still
// counts in both, because it keeps its object.
bool CConnectorDo::IsConnectedTo(const CBaseDo* object) const
{
    return object && std::any_of(m_ends.begin(), m_ends.begin() + std::min<size_t>(m_ends.size(), 2),
                                 [object](const End& end) { return end.object.get() == object; });
}

CPoint CConnectorDo::GetFartherEndLocation(const CPoint& p) const
{
    if (m_ends.empty())
        return p;
    const CPoint a = m_ends[0].location;
    const CPoint b = m_ends[m_ends.size() > 1 ? 1 : 0].location;
    if (p == a)
        return b;
    if (p == b)
        return a;
    // For ends at (0,0) and (100,0) and p at (30,0), the squared distances are 4900 to b and 900
    // to a, so b is returned. Equal distances give a.
    return SquaredDistance(p, b) > SquaredDistance(p, a) ? b : a;
}

int CConnectorDo::GetEndLinkNumber(int end) const
{
    return end == 0 || end == 1 ? m_endLinkNumber[end] : -1;
}

void CConnectorDo::SetEndLinkNumber(int end, int number)
{
    if (end == 0 || end == 1)
        m_endLinkNumber[end] = number;
}

// A ratio of 0.8 is stored as 0.49 and a NaN as 0. SetProperties applies the same range to values
// it reads.
void CConnectorDo::SetOffsetRatio(bool x, double ratio, bool precedence)
{
    ratio = std::clamp(FiniteOr0(ratio), -0.49, 0.49);
    (x ? m_xOffsetRatio : m_yOffsetRatio) = ratio;
    (x ? m_xOffsetPrecedence : m_yOffsetPrecedence) = precedence;
}

// ---- Overrides ----

void CConnectorDo::Transform(const O2DLtGeneral& t)
{
    // The path moves, its line keeps its width: the line style is not transformed.
    CBaseDo::Transform(t);
    {
        // Both forms are transformed, since the empty one costs nothing, and under the lock, since
        // GetCurves may be reading them on another thread.
        std::lock_guard guard(GetLock());
        t.ApplyTo(*m_outline);
        m_curveOutline->Transform(t);
    }
    if (m_router)
        m_router->Transform(t);
    InvalidateCachedGeometry();
}

// Adds to what the caller passes in. Each polygon becomes a separate path, and a connector that
// was not routed yet adds nothing.
void CConnectorDo::GetCurves(O2DPolyPolyCurve& curves)
{
    std::lock_guard guard(GetLock());
    if (m_curveOutline->GetSize() > 0) {
        curves.Add(*m_curveOutline);
        return;
    }
    for (int i = 0; i < m_outline->GetSize(); ++i) {
        O2DPolyCurve path;
        path.AddCurves(m_outline->GetAt(i));
        curves.Add(path);
    }
}

// The ends decide, not the path: a connector that has ends but was not routed yet is not empty.
bool CConnectorDo::IsEmpty()
{
    return m_ends.empty();
}

QString CConnectorDo::GetSelectToolClass() const
{
    return QStringLiteral("CConnectorNodeMt");
}

QString CConnectorDo::GetTypeName() const
{
    return LoadResString(kConnectorTypeName);
}

// Takes the path, the router and the settings, but neither the end objects nor the branch group:
// attaching the copy is left to the caller. Until then an end with a copied connection id but no
// object stays at its copied location.
void CConnectorDo::CopyFrom(CBaseDo* other)
{
    CFilledDo::CopyFrom(other);
    auto* source = AsConnectorDo(other);
    // Copying onto itself has to stop here, because the guard below would otherwise lock one mutex
    // twice.
    if (!source || source == this)
        return;
    SetConnectionCount(source->GetConnectionCount());
    m_router = source->m_router ? source->m_router->Clone() : nullptr;
    if (m_router)
        m_router->SetOwner(this);
    {
        // Takes both locks together without a fixed order, so two connectors copied onto each
        // other at the same time cannot deadlock.
        std::scoped_lock guard(GetLock(), source->GetLock());
        *m_outline = *source->m_outline;
        *m_curveOutline = *source->m_curveOutline;
    }
    // The two lists have the same length since SetConnectionCount above, so the index holds for
    // both.
    for (size_t i = 0; i < m_ends.size(); ++i) {
        m_ends[i].location = source->m_ends[i].location;
        m_ends[i].copiedDestId = source->m_ends[i].copiedDestId;
    }
    m_xOffsetRatio = source->m_xOffsetRatio;
    m_yOffsetRatio = source->m_yOffsetRatio;
    m_xOffsetPrecedence = source->m_xOffsetPrecedence;
    m_yOffsetPrecedence = source->m_yOffsetPrecedence;
    m_offsetChanged = source->m_offsetChanged;
    // Only the ends both connectors have: a shorter connector has no end 1 to copy.
    const size_t shared = std::min<size_t>(m_ends.size(), 2);
    for (size_t i = 0; i < shared; ++i) {
        m_endLinkNumber[i] = source->m_endLinkNumber[i];
        m_ends[i].connectionId = source->m_ends[i].connectionId;
    }
    InvalidateCachedGeometry();
}

// Handles events about the connector itself; those about its end objects arrive in
// OnConnectedObjectChanged.
void CConnectorDo::NotifyConnectors(int code, void* data)
{
    CFilledDo::NotifyConnectors(code, data);
    switch (code) {
    case ConnectorEvent::ReplaceEnd: {
        const auto* hint = static_cast<const CObserverReplaceHint*>(data);
        if (!OC_VERIFY(hint && validEnd(hint->end)))
            return;
        End& end = m_ends[size_t(hint->end)];
        end.object = CPtr<CBaseDo>(hint->object);
        if (end.object) {
            end.object->AttachConnector(this);
            end.detached = false;
        }
        break;
    }
    // The objects forget the connector, but the ends keep their objects. This is what lets
    // EnteredLayer attach them again when the connector comes back.
    case ConnectorEvent::LeftLayer:
        for (End& end : m_ends) {
            if (end.object)
                end.object->DetachConnector(this);
            end.detached = true;
        }
        break;
    case ConnectorEvent::EnteredLayer:
        for (End& end : m_ends) {
            if (!end.object)
                continue;
            end.object->AttachConnector(this);
            end.detached = false;
        }
        break;
    default:
        break;
    }
}

// Each end is compared with the source, so a connector with both ends on one object has both
// updated by a single event.
void CConnectorDo::OnConnectedObjectChanged(CBaseDo* source, int code, void* data)
{
    for (End& end : m_ends) {
        if (!source || end.object.get() != source)
            continue;
        switch (code) {
        case ConnectorEvent::AnnounceReplacement:
            end.replacement = CPtr<CBaseDo>(static_cast<CBaseDo*>(data));
            break;
        case ConnectorEvent::HandOverEnds: {
            source->DetachConnector(this);
            // A replacement passed with the event goes first, otherwise the one announced earlier
            // is used. The exchange clears the announcement, so that it cannot serve a second
            // hand-over.
            CPtr<CBaseDo> next(static_cast<CBaseDo*>(data));
            if (!next)
                next = std::exchange(end.replacement, nullptr);
            if (next) {
                next->AttachConnector(this);
                end.object = next;
            }
            break;
        }
        case ConnectorEvent::LeftLayer:
            // The object is kept for a possible return. Meanwhile UpdateConnections chooses no
            // side for this end, and PruneConnectors does not attach it.
            end.detached = true;
            break;
        case ConnectorEvent::EnteredLayer:
            end.detached = false;
            break;
        default:
            break;
        }
    }
    // Told once per event, after the ends have been updated, and even when none of them stands on
    // the source.
    if (m_router)
        m_router->OnOwnerChanged(source, code, data);
}

bool CConnectorDo::IsAttachedTo(const CBaseDo* object) const
{
    return object && std::any_of(m_ends.begin(), m_ends.end(),
                                 [object](const End& end) { return end.object.get() == object; });
}

void CConnectorDo::PruneConnectors()
{
    const std::lock_guard guard(GetLock());
    CFilledDo::PruneConnectors();
    for (End& end : m_ends) {
        // Makes sure that the objects still in place list this connector. Detached ends are passed
        // over, or an object that left the document would get it back.
        if (end.object && !end.detached)
            end.object->AttachConnector(this);
    }
}

// ---- Persistence ----

bool CConnectorDo::GetProperties(IClassProperty* node)
{
    if (!node || !CFilledDo::GetProperties(node))
        return false;
    const bool defaults = node->WritesDefaults();
    if (!m_ends.empty() || defaults) {
        IClassProperty* list = node->PutChild("Connections");
        for (const End& end : m_ends) {
            IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
            // An attached end writes the id of its object, a free one the id it remembers from a
            // copy.
            const quint32 id = end.object ? end.object->GetID() : end.copiedDestId;
            item->PutValue("DestID", CVariant(id));
            // The cast turns the -1 of an end without a connection point into 4294967295.
            item->PutValue("ConnectionID", CVariant(quint32(end.connectionId)));
            item->PutValue("Location", CVariant(POINT{end.location.x, end.location.y}));
        }
    }
    if (m_router)
        node->PutChild("Router")->PutObject(m_router.get(), m_router->GetRuntimeClassName());
    if (defaults || m_xOffsetRatio != 0.0)
        node->PutValue("xOffsetRatio", CVariant(m_xOffsetRatio));
    if (defaults || m_yOffsetRatio != 0.0)
        node->PutValue("yOffsetRatio", CVariant(m_yOffsetRatio));
    if (defaults || m_xOffsetPrecedence)
        node->PutValue("xOffsetPrecedence", CVariant(m_xOffsetPrecedence));
    if (defaults || m_yOffsetPrecedence)
        node->PutValue("yOffsetPrecedence", CVariant(m_yOffsetPrecedence));
    std::lock_guard guard(GetLock());
    m_outline->GetProperties(node->PutChild("Outline"));
    m_curveOutline->GetProperties(node->PutChild("CurveOutline"));
    return true;
}

// The router is read before the connections because it sets how many of them are kept. The
// outlines are read into locals first, so a child that cannot be read leaves the path it was meant
// to replace.
bool CConnectorDo::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // Decides what a missing offset value means: back to 0 or false when set, otherwise the member
    // keeps what it has.
    const bool resets = node->ResetsMissing();
    {
        std::lock_guard guard(GetLock());
        if (IClassProperty* child = node->GetChild("Outline")) {
            O2DOutline outline;
            if (outline.SetProperties(child))
                *m_outline = std::move(outline);
        }
        if (IClassProperty* child = node->GetChild("CurveOutline")) {
            O2DPolyCurve curves;
            if (curves.SetProperties(child))
                *m_curveOutline = curves;
        }
    }
    const auto readDouble = [&](const char* name, double& out) {
        CVariant value;
        double read = 0.0;
        if (node->GetValue(name, value) && value.ToDouble(read))
            out = std::clamp(FiniteOr0(read), -0.49, 0.49);
        else if (resets)
            out = 0.0;
    };
    const auto readBool = [&](const char* name, bool& out) {
        CVariant value;
        bool read = false;
        if (node->GetValue(name, value) && value.ToBool(read))
            out = read;
        else if (resets)
            out = false;
    };
    readDouble("xOffsetRatio", m_xOffsetRatio);
    readDouble("yOffsetRatio", m_yOffsetRatio);
    readBool("xOffsetPrecedence", m_xOffsetPrecedence);
    readBool("yOffsetPrecedence", m_yOffsetPrecedence);
    // An unknown router class reads as a straight router.
    if (IClassProperty* child = node->GetChild("Router")) {
        std::unique_ptr<CConnectorRouter> router(ReadChildObject<CConnectorRouter>(child));
        m_router = router ? std::move(router) : std::make_unique<CConnectorRouter>();
        m_router->SetOwner(this);
    }
    if (!CFilledDo::SetProperties(node))
        return false;
    readConnections(node);
    InvalidateCachedGeometry();
    return true;
}

// Does not touch m_ends. The ends name their objects by id only, so they are handed to the
// document's mapper as pending; without a document or a mapper nothing is handed over.
void CConnectorDo::readConnections(IClassProperty* node)
{
    const IClassProperty* list = node->GetChild("Connections");
    if (!list)
        return;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    // More ends than the router keeps are cut; fewer leave the rest free.
    const size_t wanted = size_t(m_router ? m_router->GetConnectionCount() : 2);
    if (items.size() > wanted)
        items.resize(wanted);
    std::vector<CConnectionData> ends;
    // A value missing from an item leaves the default of CConnectionData, and the item still
    // counts as an end, so later ends keep their positions.
    for (IClassProperty* item : items) {
        CConnectionData data;
        CVariant value;
        if (item->GetValue("DestID", value))
            value.ToUInt32(data.destId);
        value = CVariant();
        if (item->GetValue("ConnectionID", value))
            value.ToUInt32(data.connectionId);
        value = CVariant();
        POINT location{0, 0};
        if (item->GetValue("Location", value) && value.ToPoint(location))
            data.location = CPoint(location.x, location.y);
        ends.push_back(data);
    }
    CObjectDocument* document = SessionDocument(node->GetSession());
    if (IConnectorMapper* mapper = document ? document->GetConnectorMapper() : nullptr)
        mapper->AddPendingConnector(CPtr<CBaseDo>(this), ends);
}

// ---- Branch path ----

void CConnectorDo::SetBranchPath(std::optional<BranchPath> path)
{
    std::lock_guard guard(GetLock());
    m_branchPath = std::move(path);
}

// Returns a copy, so the drawing methods can use it without the lock while another thread sets or
// drops the path.
std::optional<CConnectorDo::BranchPath> CConnectorDo::GetBranchPath() const
{
    std::lock_guard guard(GetLock());
    return m_branchPath;
}

// Works on a clone, because the connector's own style must keep its line ends for the time it is
// drawn whole again. Null means that the connector has no line style.
std::unique_ptr<CLineStyle> CConnectorDo::branchLineStyle(const BranchPath& path) const
{
    const CLineStyle* own = GetLineStyle();
    if (!own)
        return nullptr;
    std::unique_ptr<CLineStyle> style = own->Clone();
    if (path.dropStart)
        style->SetStartLineEnd(0);
    if (path.dropFinish)
        style->SetFinishLineEnd(0);
    return style;
}

void CConnectorDo::DrawShape(CRenderContextStack* stack)
{
    const std::optional<BranchPath> path = GetBranchPath();
    // Fewer than two points make no line, so such a path is drawn whole just like a missing one,
    // and so is a preview.
    if (!stack || !path || path->points.GetSize() < 2 || stack->GetRCFlag(kPreviewRenderFlag)) {
        CFilledDo::DrawShape(stack);
        return;
    }
    const std::unique_ptr<CLineStyle> style = branchLineStyle(*path);
    OrvexGDI::CPenSession pen(*stack, GetPenFill(), GetTransparency(), style.get());
    stack->DrawOutline(BranchPathCurves(path->points));
}

void CConnectorDo::RenderCurves(OrvexGDI::IRenderTarget& target, const OrvexGDI::CGDIBrush& brush,
                                const OrvexGDI::CGDIPen& pen)
{
    const std::optional<BranchPath> path = GetBranchPath();
    if (!path || path->points.GetSize() < 2) {
        CFilledDo::RenderCurves(target, brush, pen);
        return;
    }
    const std::unique_ptr<CLineStyle> style = branchLineStyle(*path);
    const CPtr<OrvexGDI::CGDIPen> trimmed =
        style ? MakePtr<OrvexGDI::CGDIPen>(GetPenFill(), GetTransparency(), style.get()) : CGDIPen::GetNull();
    // A null pen from the caller is passed on, so that a call without a line stays without one.
    // Any other pen is replaced by the trimmed one, which is itself null when the connector has no
    // line style.
    target.DrawPolyPolyCurve(BranchPathCurves(path->points), &brush, pen.IsNull() ? &pen : trimmed.get());
}
