#pragma once
// CGuideVisitor: a visitor of spreads that looks at pages and guide sets, never at objects.
#include "objects/ObjectVisitor.h"

class CGuides;
class CPage;

class CGuideVisitor : public CObjectVisitor {
public:
    // Guide visitors meet no layers and no objects: reaching one is a failed check.
    void VisitLayer(CLayer* layer) override;
    void VisitObject(const CPtr<CBaseDo>& object) override;

    virtual void VisitPage(CPage* page);
    virtual void VisitGuides(CGuides* guides) = 0;

protected:
    // The spread's vertical, then horizontal guides, then each page.
    void VisitSpreadGuidesAndPages(CSpread* spread);
};
