#pragma once
// CVHitTesterPoint: collects the objects under a point of a spread, topmost first. A hit on an object inside a
// container climbs to the outermost container (within the isolated group when a scope is set) unless the
// object itself is asked for. Duplicates are not removed.
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"
#include "view/VHitTester.h"

#include <vector>

class CBaseDo;

class CVHitTesterPoint : public CVHitTester {
public:
    // results is the caller's; hits are appended to it.
    CVHitTesterPoint(const CPoint& point, std::vector<CPtr<CBaseDo>>* results, int tolerance)
        : m_point(point), m_results(results), m_tolerance(tolerance)
    {
    }

    void VisitObject(const CPtr<CBaseDo>& object) override;
    void VisitLayerContents(CLayer* layer) override;

    CPoint m_point;
    std::vector<CPtr<CBaseDo>>* m_results;
    int m_tolerance;
    bool m_outlineOnly = false;
    bool m_outlineOnly2 = false;
    bool m_passThrough = false;
    bool m_textOnly = false;
    bool m_secondPass = false;
    bool m_boundsOnly = false;
    bool m_objectItself = false;

private:
    bool Hits(CBaseDo& object) const;
    void Append(const CPtr<CBaseDo>& object);
};
