/*
 * Walks the guide sets of a page or a spread and hands each to VisitGuides, which derived visitors
 * supply; a null page or spread is skipped.
 */
#include "document/GuideVisitor.h"

#include "document/Guides.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "platform/kernel/Verify.h"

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
    // VisitPage is virtual, so an override decides what is done with each page here.
    for (const CPtr<CPage>& page : spread->GetPages())
        VisitPage(page.get());
}
