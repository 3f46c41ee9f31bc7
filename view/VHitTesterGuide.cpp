/*
 * Keeps the first guide hit and its set, ignoring every set visited afterwards.
 */
#include "view/VHitTesterGuide.h"

#include "document/Guides.h"

void CVHitTesterGuide::VisitGuides(CGuides* guides)
{
    if (m_hitIndex >= 0 || !guides)
        return;
    const int index = guides->HitTest(m_point, m_tolerance);
    if (index < 0)
        return;
    m_hitIndex = index;
    m_hitGuides = guides;
}
