#include "view/ConnectorHint.h"

#include "document/PageProperties.h"

bool CConnectorHint::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    PageProperties::WriteValue<qint32>(node, "Kind", m_kind, 0);
    return true;
}

bool CConnectorHint::SetProperties(IClassProperty* node)
{
    return node && PageProperties::ReadInt(node, "Kind", m_kind, 0);
}
