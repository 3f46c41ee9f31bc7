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
