/*
 * Gathers the attachment points of a spread's objects into one flat vector and answers hit tests
 * by scanning it in order. Collect walks the spread and hands objects to Add, which appends one
 * object's entries side by side in connection id order; the finders then filter them through
 * CPointSearch::Takes. FindEnd tries a point first and an area second, while FindOutline measures
 * the objects' geometry instead of the stored locations. Those locations are a snapshot, so the
 * table must be collected again after objects change. The free functions for user points and
 * attached connectors work on the object itself, not on the table.
 */
#include "connectors/ConnectionPointTable.h"

#include "connectors/ConnectorDo.h"
#include "objects/GroupDo.h"
#include "objects/ObjectVisitor.h"
#include "platform/geom/O2DDblPoint.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The point nearest to p on the segment from a to b.
O2DDblPoint NearestOnOutlineEdge(const O2DDblPoint& a, const O2DDblPoint& b, const O2DDblPoint& p)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // This is the squared length, which is what the projection divides by. With a (0,0), b (10,0)
    // and p (4,3), t is 40 / 100 = 0.4 and the result (4,0); p (15,3) gives 1.5, clamped to 1, so
    // the end b. An edge of no length yields a instead of dividing by zero.
    const double length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    return O2DDblPoint(a.x + t * dx, a.y + t * dy);
}

bool IsGroupObject(const CBaseDo* object)
{
    return dynamic_cast<const CGroupDo*>(object) != nullptr;
}

} // namespace

bool CPointSearch::Takes(const CConnectionPoint& entry) const
{
    // The finders dereference entry.object after this check, so an entry without an object has to
    // be refused here whatever the search options are.
    if (entry.kind == 0 || !entry.object)
        return false;
    if (!skipGrouped)
        return true;
    // With Shift the groups themselves drop out and objects at any depth remain. Without it
    // anything whose direct parent is a group drops out, so of nested groups only the outermost is
    // taken. An object without a parent passes, since the cast of null is null.
    return shift ? !IsGroupObject(entry.object.get()) : !IsGroupObject(entry.object->GetParentLink());
}

std::optional<std::pair<CPoint, double>> NearestOutlinePoint(CBaseDo& object, const CPoint& point)
{
    O2DPolyPolyCurve outline;
    object.GetOutline(outline, true);
    const O2DDblPoint p(point.x, point.y);
    std::optional<std::pair<CPoint, double>> best;
    for (int i = 0; i < outline.GetSize(); ++i) {
        O2DPolyPolygon flat;
        // Curves are flattened to polygons first, so the result is the nearest point of that
        // approximation.
        outline.GetAt(i).ExpandAdaptive(flat, 1);
        for (int c = 0; c < flat.GetPolyCount(); ++c) {
            const O2DArrayPoint contour = flat.GetPolyAt(c);
            const int n = contour.GetSize();
            // A shape's outline runs all round it, closed or not.
            for (int k = 0; k < n; ++k) {
                const CPoint a = contour[k];
                const CPoint b = contour[(k + 1) % n];
                const O2DDblPoint q = NearestOnOutlineEdge(O2DDblPoint(a.x, a.y), O2DDblPoint(b.x, b.y), p);
                const double distance = std::hypot(q.x - p.x, q.y - p.y);
                // The distance is kept unrounded while the point is rounded to whole units, so the
                // two can differ slightly. The strict comparison keeps the earliest edge on a tie.
                if (!best || distance < best->second)
                    best = std::pair<CPoint, double>(CPoint(int(std::lround(q.x)), int(std::lround(q.y))), distance);
            }
        }
    }
    return best;
}

int AddUserConnectionPoint(CBaseDo& object, const CPoint& point)
{
    O2DArrayPoint points;
    std::vector<int> kinds;
    CollectConnectionPoints(object, points, kinds, false);
    // The new point's id is the number of points before it is added: with 5 built-in and 2 user
    // points it becomes 7. This holds because user points come last in the collected list, and the
    // new one is appended at their end.
    const int id = points.GetSize();
    // User points are kept in the object's own space and follow its transform.
    CPoint own = point;
    if (const std::optional<O2DLtGeneral> inverse = object.GetTransform().GetInverse())
        inverse->ApplyTo(own);
    O2DArrayPoint user = object.GetUserConnections();
    user.Add(own);
    object.SetUserConnections(user);
    // The cached geometry was built without the new point, so it is dropped once the list is
    // stored.
    object.InvalidateCachedGeometry();
    return id;
}

void CConnectionPointTable::Collect(CSpread* spread, bool dimensionPoints)
{
    // Clearing comes before the null check, so a null spread leaves an empty table and not the
    // previous spread's points.
    m_points.clear();
    if (!spread)
        return;
    CObjectVisitor visitor([this, dimensionPoints](const CPtr<CBaseDo>& object, CObjectVisitor&) {
        // Of the containers only groups are ends of their own; the walk goes on into every container.
        if (!dynamic_cast<CDoContainer*>(object.get()) || IsGroupObject(object.get()))
            Add(object, dimensionPoints);
    });
    visitor.SetVisitContainers(true);
    visitor.VisitSpread(spread);
}

void CConnectionPointTable::Add(const CPtr<CBaseDo>& object, bool dimensionPoints)
{
    if (!object || AsConnectorDo(object.get()) || !object->HasSnapPoints())
        return;
    O2DArrayPoint points;
    std::vector<int> kinds;
    // The returned count splits the list: indexes below it are the object's built-in points, the
    // rest its user points. With a count of 5 and 7 points, indexes 5 and 6 become kind 4.
    const int own = CollectConnectionPoints(*object, points, kinds, dimensionPoints);
    for (int i = 0; i < points.GetSize(); ++i) {
        CConnectionPoint entry;
        entry.location = points[i];
        entry.object = object;
        entry.connectionId = i;
        entry.isUserPoint = i >= own;
        // A built-in point without a kind gets 0. It still takes its place in the table, so the
        // ids after it stay equal to their indexes, but Takes refuses it.
        entry.kind = i >= own ? 4 : (i < int(kinds.size()) ? kinds[size_t(i)] : 0);
        m_points.push_back(entry);
    }
}

std::optional<CConnectionPoint> CConnectionPointTable::FindPoint(const CPoint& p, int radius, const CBaseDo* skip,
                                                                 const CPointSearch& search) const
{
    const CConnectionPoint* best = nullptr;
    qint64 bestDistance = 0;
    for (const CConnectionPoint& entry : m_points) {
        if (!search.Takes(entry) || entry.object.get() == skip)
            continue;
        // Widening to 64 bits before subtracting keeps far apart coordinates from overflowing. The
        // test is a square: with radius 5 an entry off by (4,4) passes, though it is about 5.7
        // away.
        if (std::abs(qint64(entry.location.x) - p.x) > radius || std::abs(qint64(entry.location.y) - p.y) > radius)
            continue;
        const qint64 distance = SquaredDistance(entry.location, p);
        if (!best || distance < bestDistance) {
            best = &entry;
            bestDistance = distance;
        }
    }
    if (!best)
        return std::nullopt;
    return *best;
}

std::vector<CPtr<CBaseDo>> CConnectionPointTable::FindAreas(const CPoint& p, const CBaseDo* skip,
                                                            const CPointSearch& search) const
{
    std::vector<CPtr<CBaseDo>> found;
    for (const CConnectionPoint& entry : m_points) {
        if (!search.Takes(entry) || entry.object.get() == skip)
            continue;
        // An object has one entry per connection point, so without this check it would be found
        // several times.
        if (std::find(found.begin(), found.end(), entry.object) != found.end())
            continue;
        if (entry.object->GetGeometricBounds().PtInRect(p))
            found.push_back(entry.object);
    }
    return found;
}

std::optional<CConnectionPoint> CConnectionPointTable::FindOutline(const CPoint& p, int radius,
                                                                   const CPointSearch& search) const
{
    std::optional<CConnectionPoint> found;
    const CBaseDo* last = nullptr;
    for (const CConnectionPoint& entry : m_points) {
        // Each object once, at its first entry.
        if (entry.object.get() == last)
            continue;
        // Comparing with just the previous object is enough because Add appends an object's
        // entries in one run. It is remembered before the filters, so a refused object is not
        // tried again at its next entry.
        last = entry.object.get();
        if (!search.Takes(entry) || (search.skipGrouped && IsGroupObject(entry.object.get())))
            continue;
        CRect near = entry.object->GetGeometricBounds();
        // The inflated bounds are a cheap test that spares flattening the outlines of distant
        // objects on each search.
        near.InflateRect(radius, radius);
        if (!near.PtInRect(p))
            continue;
        const auto nearest = NearestOutlinePoint(*entry.object, p);
        if (!nearest || nearest->second > radius)
            continue;
        CConnectionPoint hit;
        hit.location = nearest->first;
        hit.object = entry.object;
        hit.connectionId = -1;
        // A later hit replaces an earlier one even when it is farther from p, so table order
        // decides between objects and distance only within one outline.
        found = hit;
    }
    return found;
}

CPtr<CBaseDo> CConnectionPointTable::NearestByCentre(const std::vector<CPtr<CBaseDo>>& objects, const CPoint& p)
{
    CPtr<CBaseDo> best;
    qint64 bestDistance = 0;
    for (const CPtr<CBaseDo>& object : objects) {
        if (!object)
            continue;
        const qint64 distance = SquaredDistance(object->GetGeometricBounds().CenterPoint(), p);
        if (!best || distance < bestDistance) {
            best = object;
            bestDistance = distance;
        }
    }
    return best;
}

CConnectionPoint CConnectionPointTable::FindEnd(const CPoint& p, int radius, bool areas,
                                                const CPointSearch& search) const
{
    if (std::optional<CConnectionPoint> point = FindPoint(p, radius, nullptr, search))
        return *std::move(point);
    CConnectionPoint end;
    // The end stays at p and is free unless an object is found below. An area hit changes the
    // object and id but not the location.
    end.location = p;
    if (areas) {
        if (CPtr<CBaseDo> object = NearestByCentre(FindAreas(p, nullptr, search), p)) {
            end.object = std::move(object);
            end.connectionId = 0;
        }
    }
    return end;
}

namespace {

// The returned pointers own nothing, so the connectors must be kept alive elsewhere while a caller
// uses them.
std::vector<CConnectorDo*> AttachedConnectors(CBaseDo& object)
{
    DrawObjectList attached;
    object.GetAttachedConnectors(attached);
    std::vector<CConnectorDo*> connectors;
    for (const CPtr<CBaseDo>& each : attached) {
        if (CConnectorDo* connector = AsConnectorDo(each.get()))
            connectors.push_back(connector);
    }
    return connectors;
}

} // namespace

bool IsConnectionPointUsed(CBaseDo& object, int connectionId)
{
    for (CConnectorDo* connector : AttachedConnectors(object)) {
        for (int end = 0; end < connector->GetConnectionCount(); ++end) {
            // Both the object and the id must match, because the connector's other end may hold
            // the same id on a different object.
            if (connector->GetEndObject(end).get() == &object && connector->GetConnectionId(end) == connectionId)
                return true;
        }
    }
    return false;
}

// Removing point 6 turns id 7 into 6 and 8 into 7, while 5 and 6 itself stay. Ends that sit on
// other objects are not touched, whatever their id.
void ShiftConnectionIdsDown(CBaseDo& object, int connectionId)
{
    for (CConnectorDo* connector : AttachedConnectors(object)) {
        for (int end = 0; end < connector->GetConnectionCount(); ++end) {
            const int id = connector->GetConnectionId(end);
            if (connector->GetEndObject(end).get() == &object && id > connectionId)
                connector->SetConnection(end, &object, id - 1);
        }
    }
}
