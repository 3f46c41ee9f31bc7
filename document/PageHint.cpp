#include "document/PageHint.h"

#include "document/PageProperties.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/win/Rect.h"

OC_IMPLEMENT_DYNCREATE(CPageHint, "CPageHint")

namespace {
constexpr unsigned kHintTextId = 580;
}

CPageHint::CPageHint() : m_hint(LoadResString(kHintTextId)) {}

CPageHint::CPageHint(const CPageHint& other)
    : Kernel::CRefCount(), OCObject(), m_position(other.m_position), m_hint(other.m_hint), m_type(other.m_type)
{
}

int CPageHint::GetIconId() const
{
    static constexpr int kIcons[] = {218, 220, 221, 219};
    if (m_type < 0 || m_type > 3)
        return 0;
    return kIcons[m_type];
}

bool CPageHint::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    Kernel::CRefCount::GetProperties(node);
    node->PutValue("Position", CVariant(static_cast<const POINT&>(m_position)));
    PageProperties::WriteValue(node, "Hint", m_hint, QString());
    PageProperties::WriteValue<qint32>(node, "Type", m_type, 0);
    return true;
}

bool CPageHint::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    Kernel::CRefCount::SetProperties(node);
    POINT position = m_position;
    PageProperties::ReadPoint(node, "Position", position, POINT{});
    m_position = position;
    PageProperties::ReadString(node, "Hint", m_hint);
    PageProperties::ReadInt(node, "Type", m_type, 0);
    return true;
}

int CPageHints::HitTest(const CPoint& point, const CSize& size) const
{
    for (size_t i = 0; i < m_hints.size(); ++i) {
        if (!m_hints[i])
            continue;
        const CRect box(m_hints[i]->GetPosition(), size);
        if (box.PtInRect(point))
            return static_cast<int>(i);
    }
    return -1;
}
