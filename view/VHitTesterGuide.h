#pragma once
// CVHitTesterGuide: finds the guide under a point: spread guides first (vertical, then horizontal), then each
// page's guides in the same order. The first hit wins.
#include "document/GuideVisitor.h"
#include "platform/win/Point.h"

class CVHitTesterGuide : public CGuideVisitor {
public:
    CVHitTesterGuide(const CPoint& point, int tolerance) : m_point(point), m_tolerance(tolerance) {}

    void VisitSpread(CSpread* spread) override { VisitSpreadGuidesAndPages(spread); }
    void VisitGuides(CGuides* guides) override;

    // The set and the index of the guide hit; null and -1 when none was.
    CGuides* GetHitGuides() const { return m_hitGuides; }
    int GetHitIndex() const { return m_hitIndex; }

private:
    CGuides* m_hitGuides = nullptr;
    int m_hitIndex = -1;
    CPoint m_point;
    int m_tolerance;
};
