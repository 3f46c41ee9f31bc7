/*
 * Carries a point and an icon size from spread to spread and keeps the first hint hit.
 */
#pragma once
// CVHitTesterPageHints: finds the page hint under a point.
#include "document/GuideVisitor.h"
#include "platform/win/Point.h"
#include "platform/win/Size.h"

class CPageHints;

class CVHitTesterPageHints : public CGuideVisitor {
public:
    CVHitTesterPageHints(const CPoint& point, const CSize& iconSize) : m_point(point), m_iconSize(iconSize) {}

    void VisitSpread(CSpread* spread) override;
    // Guides are passed over; hints are reached through the spread.
    void VisitGuides(CGuides*) override {}

    CPageHints* GetHitHints() const { return m_hitHints; }
    int GetHitIndex() const { return m_hitIndex; }

private:
    // Not owned: it points into the visited spread.
    CPageHints* m_hitHints = nullptr;
    int m_hitIndex = -1;
    CPoint m_point;
    CSize m_iconSize;
};
