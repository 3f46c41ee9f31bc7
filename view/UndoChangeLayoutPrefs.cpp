/*
 * Exchanges the connector manager's three layout settings with the stored ones, then has the
 * connectors routed again under the restored values. The settings belong to the document's
 * manager, so without a document the opposite event comes back unset.
 */
#include "view/UndoChangeLayoutPrefs.h"

#include "connectors/ConnectorMan.h"
#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"

CUndoChangeLayoutPrefs::CUndoChangeLayoutPrefs(CVantilDoc* document, int spreadIndex)
    : CUndoEvent(document, spreadIndex)
{
}

void CUndoChangeLayoutPrefs::SetValues(qint32 standoff, qint32 bridgeRadius, qint32 bridgeGap)
{
    m_standoff = standoff;
    m_bridgeRadius = bridgeRadius;
    m_bridgeGap = bridgeGap;
    m_set = true;
}

std::unique_ptr<CUndoEvent> CUndoChangeLayoutPrefs::Apply()
{
    CVantilDoc* document = GetDocument();
    auto opposite = std::make_unique<CUndoChangeLayoutPrefs>(document, GetSpreadIndex());
    if (!document)
        return opposite;
    CConnectorMan& manager = document->GetConnectorManager();
    // Read before the setters below overwrite them.
    opposite->SetValues(manager.GetStandoff(), manager.GetBridgeRadius(), manager.GetBridgeGap());
    manager.SetStandoff(m_standoff);
    manager.SetBridgeGap(m_bridgeGap);
    manager.SetBridgeRadius(m_bridgeRadius);
    // Marks this event as used, while the opposite is now set.
    m_set = false;
    document->BroadcastHint(Broadcast::RerouteConnectors);
    return opposite;
}
