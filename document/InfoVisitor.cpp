/*
 * Counts by sending itself through a spread's web layer, its design layer and then its indexed
 * layers from last to first. The totals add up over several spreads, as nothing here resets them.
 */
#include "document/InfoVisitor.h"

#include "document/DesignGuideLayer.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/WebLayer.h"
#include "platform/kernel/Verify.h"

void InfoVisitor::VisitSpread(CSpread* spread)
{
    if (!OC_VERIFY(spread))
        return;
    ++m_spreads;
    if (const CPtr<CLayer> web = spread->GetWebLayer())
        web->Accept(*this);
    if (const CPtr<CLayer> guides = spread->GetDesignLayer())
        guides->Accept(*this);
    for (int i = spread->GetLayerCount() - 1; i >= 0; --i) {
        if (const CPtr<CLayer> layer = spread->GetLayer(i))
            layer->Accept(*this);
    }
}

void InfoVisitor::VisitLayer(CLayer* layer)
{
    ++m_layers;
    // The base class's walk goes on from here.
    CObjectVisitor::VisitLayer(layer);
}

void InfoVisitor::VisitObject(const CPtr<CBaseDo>&)
{
    ++m_objects;
}
