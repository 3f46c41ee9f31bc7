#include "connectors/ConnectionPointTable.h"

#include "connectors/ConnectorDo.h"
#include "objects/ObjectVisitor.h"

#include <algorithm>
#include <cstdlib>

namespace {

} // namespace

void CConnectionPointTable::Collect(CSpread* spread, bool dimensionPoints)
{
    m_points.clear();
    if (!spread)
        return;
    CObjectVisitor visitor([this, dimensionPoints](const CPtr<CBaseDo>& object, CObjectVisitor&) {
        Add(object, dimensionPoints);
    });
    visitor.VisitSpread(spread);
}

void CConnectionPointTable::Add(const CPtr<CBaseDo>& object, bool dimensionPoints)
{
    if (!object || AsConnectorDo(object.get()) || !object->HasSnapPoints())
        return;
    O2DArrayPoint points;
    std::vector<int> kinds;
    const int own = CollectConnectionPoints(*object, points, kinds, dimensionPoints);
    for (int i = 0; i < points.GetSize(); ++i) {
        CConnectionPoint entry;
        entry.location = points[i];
        entry.object = object;
        entry.connectionId = i;
        entry.isUserPoint = i >= own;
        entry.kind = i >= own ? 4 : (i < int(kinds.size()) ? kinds[size_t(i)] : 0);
        m_points.push_back(entry);
    }
}

std::optional<CConnectionPoint> CConnectionPointTable::FindPoint(const CPoint& p, int radius,
                                                                 const CBaseDo* skip) const
{
    const CConnectionPoint* best = nullptr;
    qint64 bestDistance = 0;
    for (const CConnectionPoint& entry : m_points) {
        if (entry.kind == 0 || entry.object.get() == skip)
            continue;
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

std::vector<CPtr<CBaseDo>> CConnectionPointTable::FindAreas(const CPoint& p, const CBaseDo* skip) const
{
    std::vector<CPtr<CBaseDo>> found;
    for (const CConnectionPoint& entry : m_points) {
        if (entry.kind == 0 || entry.object.get() == skip)
            continue;
        if (std::find(found.begin(), found.end(), entry.object) != found.end())
            continue;
        if (entry.object->GetGeometricBounds().PtInRect(p))
            found.push_back(entry.object);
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

CConnectionPoint CConnectionPointTable::FindEnd(const CPoint& p, int radius, bool areas) const
{
    if (std::optional<CConnectionPoint> point = FindPoint(p, radius))
        return *std::move(point);
    CConnectionPoint end;
    end.location = p;
    if (areas) {
        if (CPtr<CBaseDo> object = NearestByCentre(FindAreas(p), p)) {
            end.object = std::move(object);
            end.connectionId = 0;
        }
    }
    return end;
}

namespace {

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
            if (connector->GetEndObject(end).get() == &object && connector->GetConnectionId(end) == connectionId)
                return true;
        }
    }
    return false;
}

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
