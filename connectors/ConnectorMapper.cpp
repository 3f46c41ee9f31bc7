/*
 * Holds connectors back until the objects they name have been read, then turns each stored id into
 * an attached end through the caller's find function. Dimension lines keep their points and gain
 * links, while other connectors have their ends rebuilt from an empty record list. Connector ends
 * whose id finds no object go to the innermost collector alive on the thread. Routing is left to
 * the caller.
 */
#include "connectors/ConnectorMapper.h"

#include "connectors/ConnectorDo.h"
#include "connectors/DimensionLineDo.h"
#include "platform/kernel/Verify.h"

CConnectorMapper::~CConnectorMapper() = default;

namespace {

using UnjoinedEnds = std::vector<CConnectorMapper::UnjoinedEnd>;

thread_local CConnectorMapper::UnjoinedEndsCollector* t_collector = nullptr;

void noteUnjoined(UnjoinedEnds* unjoined, CBaseDo& connector, int end, quint32 destId, int connectionId)
{
    // The id 0xFFFFFFFF marks an end that names no object, so it is free by intent and not
    // reported.
    if (unjoined && destId != 0xFFFFFFFFu)
        unjoined->push_back({CPtr<CBaseDo>(&connector), end, destId, connectionId});
}

// A dimension line keeps its read points; those that name an object of its spread follow that object.
void resolveDimensionLine(CDimensionLineDo& line, const std::vector<CConnectionData>& ends,
                          const CConnectorMapper::FindObject& find)
{
    for (int i = 0; i < line.GetConnectionCount() && i < int(ends.size()); ++i) {
        const CConnectionData& end = ends[size_t(i)];
        CBaseDo* object = end.destId != 0xFFFFFFFFu && find ? find(line, end.destId) : nullptr;
        // A point on one of the object's connection points stays on it.
        const int point = int(end.connectionId);
        if (object && object != &line)
            line.SetConnection(i, object, point < 0 ? -1 : point);
    }
}

} // namespace

CConnectorMapper::UnjoinedEndsCollector::UnjoinedEndsCollector() : m_outer(t_collector)
{
    // Collectors nest as a stack through m_outer, so they must be destroyed in reverse order and
    // on the thread that made them, or t_collector would point at a dead one.
    t_collector = this;
}

CConnectorMapper::UnjoinedEndsCollector::~UnjoinedEndsCollector()
{
    t_collector = m_outer;
}

void CConnectorMapper::AddPendingConnector(const CPtr<CBaseDo>& connector, const std::vector<CConnectionData>& ends)
{
    if (!OC_VERIFY(connector))
        return;
    m_pending.push_back({connector, ends});
}

std::vector<CPtr<CBaseDo>> CConnectorMapper::ResolvePendingConnectors(const FindObject& find)
{
    UnjoinedEnds* unjoined = t_collector ? &t_collector->m_ends : nullptr;
    std::vector<CPtr<CBaseDo>> resolved;
    // The list is taken out before the walk, so a connector added while find runs waits for the
    // next call and cannot disturb this loop.
    std::vector<Pending> pending = std::exchange(m_pending, {});
    for (const Pending& entry : pending) {
        if (auto* line = dynamic_cast<CDimensionLineDo*>(entry.connector.get())) {
            resolveDimensionLine(*line, entry.ends, find);
            resolved.push_back(entry.connector);
            continue;
        }
        CConnectorDo* connector = AsConnectorDo(entry.connector.get());
        if (!connector)
            continue;
        connector->SetConnectionCount(0);
        for (const CConnectionData& end : entry.ends) {
            CBaseDo* object = end.destId != 0xFFFFFFFFu && find ? find(*connector, end.destId) : nullptr;
            // The count before the end is added is the index it will get. An end that names its
            // own connector was found, so it is freed below without being reported.
            if (!object)
                noteUnjoined(unjoined, *connector, connector->GetConnectionCount(), end.destId, int(end.connectionId));
            // An end never attaches to its own connector.
            if (object == connector)
                object = nullptr;
            connector->AddConnection(object, end.location, object ? int(end.connectionId) : -1);
        }
        // Records are only added here, never cut: with one end read and a router that keeps 2, a
        // second, free one follows.
        const int wanted = connector->GetRouter() ? connector->GetRouter()->GetConnectionCount() : 2;
        if (connector->GetConnectionCount() < wanted)
            connector->SetConnectionCount(wanted);
        connector->InvalidateCachedGeometry();
        resolved.push_back(entry.connector);
    }
    return resolved;
}
