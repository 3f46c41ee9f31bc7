/*
 * Gives connectors back their recorded routers and collects the replaced ones in the opposite
 * event. The loop handles one connector at a time, adding its bounds before and after to the
 * redraw area; the redraw and any spread-wide reroute follow once, after the loop.
 */
#include "view/UndoChangeRouter.h"

#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorRouter.h"
#include "document/BroadcastCodes.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"

CUndoChangeRouter::CUndoChangeRouter(CVantilDoc* document, int spreadIndex) : CUndoEvent(document, spreadIndex) {}

CUndoChangeRouter::~CUndoChangeRouter() = default;

void CUndoChangeRouter::AddRouter(const CPtr<CConnectorDo>& connector, const CConnectorRouter& router)
{
    // Cloned, so the record does not depend on the caller's router staying alive or unchanged.
    if (connector)
        m_entries.push_back({connector, router.Clone()});
}

std::unique_ptr<CUndoEvent> CUndoChangeRouter::Apply()
{
    auto opposite = std::make_unique<CUndoChangeRouter>(GetDocument(), GetSpreadIndex());
    bool graph = false;
    CRect changed;
    for (const Entry& entry : m_entries) {
        changed.UnionRect(changed, entry.connector->GetRenderBounds());
        if (const CConnectorRouter* current = entry.connector->GetRouter()) {
            // Copied before the router is replaced; a connector without a router adds nothing to
            // the opposite.
            opposite->AddRouter(entry.connector, *current);
            graph = graph || current->UsesGraph();
        }
        // Both routers count: going from a graph router to one that does not use the graph still
        // calls for the broadcast.
        graph = graph || entry.router->UsesGraph();
        entry.connector->SetRouter(*entry.router, false);
        changed.UnionRect(changed, entry.connector->GetRenderBounds());
    }
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetSpread();
    if (!document || !spread)
        return opposite;
    if (!changed.IsRectEmpty())
        document->RedrawSpreadRects({{spread.get(), changed}});
    // Connectors routed through the graph are routed with their spread.
    if (graph)
        document->BroadcastHint(Broadcast::RerouteConnectors);
    return opposite;
}
