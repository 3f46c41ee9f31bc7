/*
 * Copies a named paper size and saves and loads it through a property tree, where the size and the
 * reserved mark are always written but an empty name only when the node writes defaults.
 */
#include "document/PageSize.h"

#include "document/PageProperties.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"

OC_IMPLEMENT_DYNCREATE(CPageSize, "CPageSize")

CPageSize& CPageSize::operator=(const CPageSize& other)
{
    m_name = other.m_name;
    m_size = other.m_size;
    m_reserved = other.m_reserved;
    return *this;
}

bool CPageSize::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    PageProperties::WriteValue(node, "Name", m_name, QString());
    node->PutValue("Size", CVariant(static_cast<const SIZE&>(m_size)));
    node->PutValue("Reserved", CVariant(static_cast<qint32>(m_reserved)));
    return true;
}

bool CPageSize::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    PageProperties::ReadString(node, "Name", m_name);
    CVariant value;
    SIZE size{};
    // One negative side discards both, so 8500 by -1 loads as an empty size. A missing size is
    // cleared only when the node resets missing values.
    if (node->GetValue("Size", value))
        m_size = value.ToSize(size) && size.cx >= 0 && size.cy >= 0 ? CSize(size) : CSize();
    else if (node->ResetsMissing())
        m_size = CSize();
    PageProperties::ReadInt(node, "Reserved", m_reserved, 0);
    return true;
}
