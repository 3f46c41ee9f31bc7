/*
 * Works out where a newly drawn object goes relative to a reference or the selection. The settings
 * are the active flag, the mode and the reference. AdjustInsertionTarget writes its three outputs
 * only once a branch has passed all its checks, so an early return leaves the caller's own target
 * in force.
 */
#include "document/DrawPlacement.h"

#include "document/Layer.h"
#include "document/Selection.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/PortholeDo.h"

CDrawPlacement::CDrawPlacement() = default;

CDrawPlacement::~CDrawPlacement() = default;

void CDrawPlacement::SetReference(const CPtr<CBaseDo>& object)
{
    m_reference = object;
}

CPtr<CBaseDo> CDrawPlacement::placementReference(const CSelection* selection) const
{
    // Inside ignores the selection, because the new object goes into the stored reference.
    if (m_mode == Inside || !selection || selection->IsEmpty())
        return m_reference;
    // The selection keeps the order in which its objects were selected.
    const CSelection::ObjectList& objects = selection->GetObjects();
    return m_mode == InFront ? objects.back() : objects.front();
}

bool CDrawPlacement::NeedsWrapping(const CSpread* shownSpread) const
{
    // Covers the case in which AdjustInsertionTarget gives up for lack of a child container, so
    // this has to be asked before it.
    if (!m_active || m_mode != Inside || !m_reference || m_reference->GetChildContainer())
        return false;
    const CPtr<CLayer> layer = m_reference->GetLayer();
    return layer && layer->GetSpread() == shownSpread;
}

void CDrawPlacement::AdjustInsertionTarget(int& position, CPtr<CBaseDo>& parent, CPtr<CLayer>& layer,
                                           const CSpread* shownSpread, const CSelection* selection) const
{
    const CPtr<CBaseDo> reference = m_active ? placementReference(selection) : nullptr;
    if (!reference)
        return;
    const CPtr<CLayer> referenceLayer = reference->GetLayer();
    // A deleted reference, or one the user cannot see, must not pull new objects away from the page shown.
    if (!referenceLayer || referenceLayer->GetSpread() != shownSpread)
        return;
    if (m_mode == Inside) {
        const CPtr<CContainerDo> inside = reference->GetChildContainer();
        if (!inside)
            return;
        position = -1;
        // A frame whose shape is its last child takes new content just under that shape, so that the shape
        // stays what clips the frame.
        if (const auto* frame = dynamic_cast<const CPortholeDo*>(inside.get());
            frame && frame->GetCount() > 0 && frame->GetOrder() == 0)
            position = frame->GetCount() - 1;
        parent = CPtr<CBaseDo>(inside.get());
        layer = referenceLayer;
        return;
    }
    // Stays -1 when the reference is not found among its siblings, and the target is then left
    // alone.
    int index = -1;
    CPtr<CBaseDo> container;
    if (const CPtr<CBaseDo> owner = reference->GetParent()) {
        const CPtr<CContainerDo> children = owner->GetChildContainer();
        if (!children)
            return;
        index = children->IndexOfChild(reference);
        container = CPtr<CBaseDo>(children.get());
    } else {
        const auto& objects = referenceLayer->GetObjects();
        for (size_t i = 0; i < objects.size(); ++i) {
            if (objects[i].get() == reference.get())
                index = static_cast<int>(i);
        }
    }
    if (index < 0)
        return;
    // For a reference at index 2, Behind gives 2, which pushes the reference up to 3, while
    // InFront gives 3. A null container means that the object lies directly in the layer.
    position = m_mode == Behind ? index : index + 1;
    parent = container;
    layer = referenceLayer;
}

void CDrawPlacement::ForgetIfOtherSpread(const CSpread* shownSpread)
{
    if (!m_reference)
        return;
    const CPtr<CLayer> layer = m_reference->GetLayer();
    // A reference that is no longer in a layer fails this test too and is let go.
    if (layer && layer->GetSpread() == shownSpread)
        return;
    m_reference = nullptr;
    m_active = false;
}
