#include "document/DrawPlacement.h"

#include "document/Layer.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"

CDrawPlacement::CDrawPlacement() = default;

CDrawPlacement::~CDrawPlacement() = default;

void CDrawPlacement::SetReference(const CPtr<CBaseDo>& object)
{
    m_reference = object;
}

void CDrawPlacement::AdjustInsertionTarget(int& position, CPtr<CBaseDo>& parent, CPtr<CLayer>& layer,
                                           const CSpread* shownSpread) const
{
    if (!m_active || !m_reference)
        return;
    const CPtr<CLayer> referenceLayer = m_reference->GetLayer();
    // A deleted reference, or one the user cannot see, must not pull new objects away from the page shown.
    if (!referenceLayer || referenceLayer->GetSpread() != shownSpread)
        return;
    if (m_mode == Inside) {
        const CPtr<CContainerDo> inside = m_reference->GetChildContainer();
        if (!inside)
            return;
        position = -1;
        parent = CPtr<CBaseDo>(inside.get());
        layer = referenceLayer;
        return;
    }
    int index = -1;
    CPtr<CBaseDo> container;
    if (const CPtr<CBaseDo> owner = m_reference->GetParent()) {
        const CPtr<CContainerDo> children = owner->GetChildContainer();
        if (!children)
            return;
        index = children->IndexOfChild(m_reference);
        container = CPtr<CBaseDo>(children.get());
    } else {
        const auto& objects = referenceLayer->GetObjects();
        for (size_t i = 0; i < objects.size(); ++i) {
            if (objects[i].get() == m_reference.get())
                index = static_cast<int>(i);
        }
    }
    if (index < 0)
        return;
    position = m_mode == Behind ? index : index + 1;
    parent = container;
    layer = referenceLayer;
}

void CDrawPlacement::ForgetIfOtherSpread(const CSpread* shownSpread)
{
    if (!m_reference)
        return;
    const CPtr<CLayer> layer = m_reference->GetLayer();
    if (layer && layer->GetSpread() == shownSpread)
        return;
    m_reference = nullptr;
    m_active = false;
}
