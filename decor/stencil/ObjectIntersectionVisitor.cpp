/*
 * Collects the objects that a reference object overlaps, testing cheap bounds first and outlines
 * second. The reference's bounds and outline are taken once in the constructor, so a reference
 * moved or reshaped later needs a new visitor. During a walk the two VisitChildren overrides
 * decide which containers are opened, and VisitObject gathers what IsHit accepts.
 */
#include "decor/stencil/ObjectIntersectionVisitor.h"

#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/NodeScope.h"

namespace {
constexpr int kIntersectionTolerance = 250;
} // namespace

ObjectIntersectionVisitor::ObjectIntersectionVisitor(CBaseDo& reference, bool boundsOnly, bool skipContainers)
    : m_reference(&reference), m_boundsOnly(boundsOnly), m_skipContainers(skipContainers)
{
    SetVisitContainers(true);
    reference.UpdateCachedGeometry();
    m_referenceBounds = reference.GetBounds();
    if (!boundsOnly)
        reference.GetFlatOutline(m_referenceOutline, kIntersectionTolerance);
}

ObjectIntersectionVisitor::~ObjectIntersectionVisitor() = default;

bool ObjectIntersectionVisitor::entersChildren(CDoContainer* container) const
{
    // A container that is not a CContainerDo is still entered, since the walk has to pass through
    // it to reach the objects. The cast to CNodeScope makes both sides of the comparison pointers
    // of the same base type.
    if (!m_skipContainers || !container)
        return true;
    // The container the walk is confined to holds the objects to test; any other was tested whole.
    auto* object = dynamic_cast<CContainerDo*>(container);
    return !object || static_cast<CNodeScope*>(object) == GetScope();
}

void ObjectIntersectionVisitor::VisitChildrenEx(CDoContainer* container)
{
    if (entersChildren(container))
        CObjectVisitor::VisitChildrenEx(container);
}

void ObjectIntersectionVisitor::VisitChildren(CDoContainer* container)
{
    if (entersChildren(container))
        CObjectVisitor::VisitChildren(container);
}

bool ObjectIntersectionVisitor::IsHit(CBaseDo& object)
{
    if (&object == m_reference)
        return false;
    object.UpdateCachedGeometry();
    // Bounds that only share an edge have an empty intersection and are no hit.
    if (IntersectionOf(object.GetBounds(), m_referenceBounds).IsRectEmpty())
        return false;
    if (m_boundsOnly)
        return true;
    O2DOutline outline;
    object.GetExpandedOutline(outline, kIntersectionTolerance);
    return outline.Intersects(m_referenceOutline);
}

void ObjectIntersectionVisitor::VisitObject(const CPtr<CBaseDo>& object)
{
    if (object && IsHit(*object))
        m_hits.push_back(object);
}
