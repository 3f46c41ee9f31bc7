#include "document/GuideVisitor.h"

#include "document/Guides.h"
#include "document/Page.h"
#include "document/PageHint.h"
#include "document/Spread.h"
#include "platform/kernel/Verify.h"
#include "view/VHitTesterGuide.h"
#include "view/VHitTesterPageHints.h"

void CGuideVisitor::VisitLayer(CLayer* /*layer*/)
{
    OC_VERIFY(!"guide visitors visit no layers");
}

void CGuideVisitor::VisitObject(const CPtr<CBaseDo>& /*object*/)
{
    OC_VERIFY(!"guide visitors visit no objects");
}

void CGuideVisitor::VisitPage(CPage* page)
{
    if (!page)
        return;
    VisitGuides(&page->GetVGuides());
    VisitGuides(&page->GetHGuides());
}

void CGuideVisitor::VisitSpreadGuidesAndPages(CSpread* spread)
{
    if (!spread)
        return;
    VisitGuides(&spread->GetVGuides());
    VisitGuides(&spread->GetHGuides());
    for (const CPtr<CPage>& page : spread->GetPages())
        VisitPage(page.get());
}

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

void CVHitTesterPageHints::VisitSpread(CSpread* spread)
{
    if (m_hitIndex >= 0 || !spread)
        return;
    const int index = spread->GetPageHints().HitTest(m_point, m_iconSize);
    if (index < 0)
        return;
    m_hitIndex = index;
    m_hitHints = &spread->GetPageHints();
}
