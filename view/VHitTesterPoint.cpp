/*
 * Tests the objects near a point and appends either the object hit or the container it climbs to.
 * The climb is VisitObject calling itself on the parent, so each container on the way must pass
 * the same filters and hit test; one that fails ends the climb with nothing appended.
 */
#include "view/VHitTesterPoint.h"

#include "objects/BaseDo.h"
#include "objects/NodeScope.h"
#include "render/ObjectKinds.h"

#include <algorithm>

bool CVHitTesterPoint::Hits(CBaseDo& object) const
{
    if (object.GetCacheState() < 2)
        object.UpdateCachedGeometry();
    if (m_boundsOnly)
        return object.GetBounds().PtInRect(m_point);
    return object.HitTest(m_point, m_tolerance, m_outlineOnly, m_outlineOnly2, m_secondPass);
}

void CVHitTesterPoint::Append(const CPtr<CBaseDo>& object)
{
    if (m_results)
        m_results->push_back(object);
}

void CVHitTesterPoint::VisitObject(const CPtr<CBaseDo>& object)
{
    if (!object)
        return;
    if (m_textOnly && !ObjectKind::Is(object.get(), ObjectKind::ArtText))
        return;
    // Locked objects can be hit; objects off any layer, on a locked layer or frozen cannot, nor the overlay
    // that refuses hits.
    if (!object->IsHitTestable(false) || !object->IsSelectable())
        return;
    if (!Hits(*object))
        return;
    if (m_objectItself) {
        Append(object);
        return;
    }
    const CPtr<CBaseDo> parent = object->GetParent();
    if (!parent) {
        Append(object);
        return;
    }
    // Within a scope the climb stops at the last object whose parent lies outside it.
    if (CNodeScope* scope = GetScope()) {
        if (scope->Contains(parent))
            VisitObject(parent);
        else if (scope->Contains(object))
            Append(object);
        return;
    }
    VisitObject(parent);
}

void CVHitTesterPoint::VisitLayerContents(CLayer* layer)
{
    // A negative tolerance searches as 0; with 3, the point (10, 10) gives the area 7 to 13 both
    // ways.
    const int reach = std::max(m_tolerance, 0);
    VisitObjectsNear(layer, CRect(m_point.x - reach, m_point.y - reach, m_point.x + reach, m_point.y + reach));
}
