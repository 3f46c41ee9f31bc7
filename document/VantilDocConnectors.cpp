// The document's side of connectors: its connector manager and the repair of connectors after copies.
#include "document/VantilDoc.h"

#include "connectors/ConnectorMan.h"
#include "objects/BaseDo.h"
#include "objects/VReconnectGroup.h"

CConnectorMan& CVantilDoc::GetConnectorManager()
{
    if (!m_connectorMan)
        m_connectorMan = std::make_shared<CConnectorMan>(this);
    return *m_connectorMan;
}

void CVantilDoc::ResetConnectorCaches()
{
    if (!m_connectorMan)
        return;
    for (const CPtr<CConnectorMan::Entry>& entry : m_connectorMan->GetEntries()) {
        if (entry)
            entry->EmptyCache();
    }
}

void CVantilDoc::ReconnectCopiedConnectors(const std::vector<CPtr<CBaseDo>>& sources,
                                           const std::vector<CPtr<CBaseDo>>& copies)
{
    CVReconnectGroup visitor(copies, sources);
    visitor.Run();
}
