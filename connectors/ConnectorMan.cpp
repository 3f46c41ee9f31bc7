#include "connectors/ConnectorMan.h"

#include "connectors/ConnectorLinks.h"

#include <algorithm>

CConnectorMan::CConnectorMan(CVantilDoc* document) : m_document(document) {}

void CConnectorMan::AddEntry(const CPtr<Entry>& entry)
{
    if (entry && std::find(m_entries.begin(), m_entries.end(), entry) == m_entries.end())
        m_entries.push_back(entry);
}

void CConnectorMan::RemoveEntry(const Entry* entry)
{
    std::erase_if(m_entries, [entry](const CPtr<Entry>& listed) { return listed.get() == entry; });
}

void CConnectorMan::Reset()
{
    m_entries.clear();
}

void CConnectorMan::TagConnections(const std::vector<CPtr<CBaseDo>>* objects)
{
    NumberConnectorLinks(objects);
}

void CConnectorMan::RelinkTaggedConnections(const std::vector<CPtr<CBaseDo>>& objects)
{
    RelinkConnectors(objects);
}
