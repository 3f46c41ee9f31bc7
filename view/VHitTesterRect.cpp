/*
 * Tests the objects near a rectangle by their bounds alone and appends each result once. A hit
 * climbs by VisitObject calling itself on the parent, which must pass the same test, so in
 * enclosed mode a container reaching outside the rectangle yields nothing for its children.
 */
#include "view/VHitTesterRect.h"

#include "objects/BaseDo.h"
#include "objects/NodeScope.h"
#include "render/ObjectKinds.h"

#include <algorithm>

bool CVHitTesterRect::Hits(CBaseDo& object) const
{
    const CRect bounds = object.GetBounds();
    // PtInRect leaves out the right and bottom edges: in a rectangle from 0 to 100, bounds ending
    // at 99 are enclosed, those ending at 100 are not.
    if (m_enclosed)
        return m_rect.PtInRect(bounds.TopLeft()) && m_rect.PtInRect(bounds.BottomRight());
    const CRect common(std::max(bounds.left, m_rect.left), std::max(bounds.top, m_rect.top),
                       std::min(bounds.right, m_rect.right), std::min(bounds.bottom, m_rect.bottom));
    return !common.IsRectEmpty();
}

void CVHitTesterRect::AppendOnce(const CPtr<CBaseDo>& object)
{
    if (m_results && std::find(m_results->begin(), m_results->end(), object) == m_results->end())
        m_results->push_back(object);
}

void CVHitTesterRect::VisitObject(const CPtr<CBaseDo>& object)
{
    if (!object || ObjectKind::Is(object.get(), ObjectKind::KeyCamera) || object->IsFrozen())
        return;
    if (!Hits(*object))
        return;
    const CPtr<CBaseDo> parent = object->GetParent();
    if (m_objectItself) {
        // Going to the parent first puts the outermost ancestor ahead of the object in the
        // results.
        if (m_withAncestors && parent)
            VisitObject(parent);
        AppendOnce(object);
        return;
    }
    if (!parent) {
        AppendOnce(object);
        return;
    }
    if (CNodeScope* scope = GetScope()) {
        if (scope->Contains(parent))
            VisitObject(parent);
        else if (scope->Contains(object))
            AppendOnce(object);
        return;
    }
    VisitObject(parent);
}

void CVHitTesterRect::VisitLayerContents(CLayer* layer)
{
    VisitObjectsNear(layer, m_rect);
}
