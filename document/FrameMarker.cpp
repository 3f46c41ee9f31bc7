/*
 * Stores a frame marker's name and type in a property node and reads them back, leaving the
 * current type in place when the node has no usable one.
 */
#include "document/FrameMarker.h"

#include "document/PageProperties.h"
#include "platform/common/OCObjectFactory.h"

OC_IMPLEMENT_DYNCREATE(CFrameMarker, "CFrameMarker")

CFrameMarker::CFrameMarker() = default;

CFrameMarker::CFrameMarker(const QString& name, int type) : m_name(name), m_type(type) {}

// Delegates, so the copy takes over the name and type and nothing of the base.
CFrameMarker::CFrameMarker(const CFrameMarker& other) : CFrameMarker(other.m_name, other.m_type) {}

CFrameMarker& CFrameMarker::operator=(const CFrameMarker& other)
{
    m_name = other.m_name;
    m_type = other.m_type;
    return *this;
}

CFrameMarker::~CFrameMarker() = default;

bool CFrameMarker::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    node->PutValue("Name", CVariant(m_name));
    node->PutValue("Type", CVariant(static_cast<qint32>(m_type)));
    return true;
}

bool CFrameMarker::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    PageProperties::ReadString(node, "Name", m_name);
    CVariant value;
    // Converted into a local first, so that m_type changes only after ToInt32 has succeeded.
    qint32 type = 0;
    if (node->GetValue("Type", value) && value.ToInt32(type))
        m_type = type;
    return true;
}
