/*
 * Forwards a component's mask reads and changes to its owning style; without an owner no id counts
 * as masked.
 */
#include "styles/GraphicStyleComponent.h"

#include "styles/GraphicStyle.h"

CGraphicStyleComponent::~CGraphicStyleComponent() = default;

bool CGraphicStyleComponent::IsInMask(int id) const
{
    return m_owner && IsInPropertyMask(id, m_owner->GetMask());
}

void CGraphicStyleComponent::SetInMask(int id, bool on)
{
    if (m_owner)
        m_owner->SetInMask(id, on);
}
