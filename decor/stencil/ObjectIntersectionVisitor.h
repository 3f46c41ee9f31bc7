#pragma once
// ObjectIntersectionVisitor: finds the objects under a reference object. An object is a hit when its bounds meet
// the reference's and, unless only bounds count, its expanded outline meets the reference's outline. With
// skip-containers a container is tested as one object and its children are not visited (the scope the walk is
// confined to is still entered).
#include "objects/ObjectVisitor.h"
#include "platform/geom/O2DOutline.h"
#include "platform/win/Rect.h"

#include <vector>

class ObjectIntersectionVisitor : public CObjectVisitor {
public:
    ObjectIntersectionVisitor(CBaseDo& reference, bool boundsOnly, bool skipContainers);
    ~ObjectIntersectionVisitor() override;

    void VisitChildrenEx(CDoContainer* container) override;
    void VisitChildren(CDoContainer* container) override;
    void VisitObject(const CPtr<CBaseDo>& object) override;

    // The hits in visiting order.
    const std::vector<CPtr<CBaseDo>>& GetHits() const { return m_hits; }
    // Whether object is a hit by the rules above (the reference itself never is).
    bool IsHit(CBaseDo& object);

private:
    bool entersChildren(CDoContainer* container) const;

    CBaseDo* m_reference;
    CRect m_referenceBounds;
    bool m_boundsOnly;
    bool m_skipContainers;
    O2DOutline m_referenceOutline;
    std::vector<CPtr<CBaseDo>> m_hits;
};
