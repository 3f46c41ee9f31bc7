/*
 * Records connector ends one by one and puts them back in two passes: first the attachments and
 * locations, then the routes. Applying wraps this restore: it captures the present ends for the
 * opposite event, gathers the area to redraw before and after, and asks for a spread-wide reroute
 * when a connector's router uses the graph. A cancelled drag can call the restore alone, which
 * sends no redraw or broadcast itself.
 */
#include "view/UndoChangeConnection.h"

#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorRouter.h"
#include "document/BroadcastCodes.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"

#include <algorithm>

CUndoChangeConnection::CUndoChangeConnection(CVantilDoc* document, int spreadIndex) : CUndoEvent(document, spreadIndex)
{
}

CUndoChangeConnection::~CUndoChangeConnection() = default;

void CUndoChangeConnection::RecordObject(const CPtr<CBaseDo>& object)
{
    if (CConnectorDo* connector = AsConnectorDo(object.get()))
        RecordConnector(CPtr<CConnectorDo>(connector));
}

void CUndoChangeConnection::RecordConnector(const CPtr<CConnectorDo>& connector)
{
    if (!connector)
        return;
    // A connector with two ends yields two records, which is why the loops over the records filter
    // out repeated connectors.
    for (int end = 0; end < connector->GetConnectionCount(); ++end)
        m_records.push_back({connector, end, connector->GetEndObject(end), connector->GetConnectionId(end),
                             connector->GetLocation(end)});
}

bool CUndoChangeConnection::HadEndAt(const CConnectorDo* connector, const CBaseDo* object, int connectionId) const
{
    // Two loose ends would compare equal without being at the same place, so they are ruled out
    // before the search.
    if (!object && connectionId == -1)
        return false;
    return std::any_of(m_records.begin(), m_records.end(), [&](const EndRecord& record) {
        return record.connector.get() == connector && record.object.get() == object
               && record.connectionId == connectionId;
    });
}

void CUndoChangeConnection::Restore() const
{
    std::vector<CConnectorDo*> touched;
    for (const EndRecord& record : m_records) {
        // The connector may have fewer ends now than when recorded: with two left, the record for
        // end 2 is skipped.
        if (record.end >= record.connector->GetConnectionCount())
            continue;
        record.connector->SetConnection(record.end, record.object.get(), record.connectionId);
        // Written after the attachment, so the recorded location is the last value given to the
        // end.
        record.connector->SetLocation(record.end, record.location);
        if (std::find(touched.begin(), touched.end(), record.connector.get()) == touched.end())
            touched.push_back(record.connector.get());
    }
    // Routing waits until all records are back, so no route is computed from a mix of old and new
    // ends.
    for (CConnectorDo* connector : touched) {
        connector->UpdateConnections();
        connector->Reroute(false);
    }
}

std::unique_ptr<CUndoEvent> CUndoChangeConnection::Apply()
{
    auto opposite = std::make_unique<CUndoChangeConnection>(GetDocument(), GetSpreadIndex());
    CRect changed;
    bool graph = false;
    std::vector<CConnectorDo*> seen;
    for (const EndRecord& record : m_records) {
        if (std::find(seen.begin(), seen.end(), record.connector.get()) != seen.end())
            continue;
        seen.push_back(record.connector.get());
        // Must run before the restore, while the connector still has the ends that the opposite
        // event is to bring back.
        opposite->RecordConnector(record.connector);
        changed.UnionRect(changed, record.connector->GetRenderBounds());
        graph = graph || (record.connector->GetRouter() && record.connector->GetRouter()->UsesGraph());
    }
    Restore();
    // The bounds after the restore join those from before it, so both the place left and the place
    // taken are repainted.
    for (CConnectorDo* connector : seen)
        changed.UnionRect(changed, connector->GetRenderBounds());
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetSpread();
    // The ends are already restored here; without a document or spread just the redraw and the
    // broadcast are left out.
    if (!document || !spread)
        return opposite;
    if (!changed.IsRectEmpty())
        document->RedrawSpreadRects({{spread.get(), changed}});
    if (graph)
        document->BroadcastHint(Broadcast::RerouteConnectors);
    return opposite;
}
