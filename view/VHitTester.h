#pragma once
// CVHitTester: the common part of the object finders of the view. It decides which layers of a spread can be
// hit and treats containers whose children cannot be picked one by one as single objects; the kinds decide
// what a hit is.
#include "objects/ObjectVisitor.h"

class CRect;

class CVHitTester : public CObjectVisitor {
public:
    CVHitTester() = default;

    // Layers of the spread: web and design-guide layers go their own way, the others to VisitOrdinaryLayer.
    void VisitLayer(CLayer* layer) override;
    void VisitWebLayer(CLayer* layer) override;
    void VisitDesignGuideLayer(CLayer* layer) override;
    void VisitChildren(CDoContainer* container) override;

    // Visit every layer, not only the spread's current one.
    bool m_allLayers = false;

protected:
    // The layer's objects whose bounds reach area, topmost first, each through its Accept; inside a scope the
    // whole walk, which the scope confines.
    void VisitObjectsNear(CLayer* layer, const CRect& area);

private:
    void VisitOrdinaryLayer(CLayer* layer);
};
