#include "view/VHitTester.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "objects/ContainerDo.h"
#include "platform/win/Rect.h"

namespace {

// The web or design-guide layer the user picked in the layers list. Spreads keep no such choice yet; the
// current layer is the only layer a user can pick, and it is always an ordinary one.
bool IsActiveSpecialLayer(const CLayer& layer)
{
    const CSpread* spread = layer.GetSpread();
    return spread && spread->GetCurrentLayer() == &layer;
}

} // namespace

void CVHitTester::VisitLayer(CLayer* layer)
{
    if (!layer)
        return;
    // Layers reach the visitor through one entry; their kind picks the rule.
    if (layer->IsWebLayer())
        VisitWebLayer(layer);
    else if (layer->IsDesignGuideLayer())
        VisitDesignGuideLayer(layer);
    else
        VisitOrdinaryLayer(layer);
}

void CVHitTester::VisitOrdinaryLayer(CLayer* layer)
{
    const CSpread* spread = layer->GetSpread();
    if (!m_allLayers && (!spread || spread->GetCurrentLayer() != layer))
        return;
    if (layer->HasFlag(CLayer::kLocked) || !layer->IsVisible() || layer->GetFrozen())
        return;
    VisitLayerContents(layer);
}

// Web objects lie above the artwork while they show: a click reaches them whichever layer is being edited.
void CVHitTester::VisitWebLayer(CLayer* layer)
{
    if (layer && layer->IsVisible())
        VisitLayerContents(layer);
}

void CVHitTester::VisitDesignGuideLayer(CLayer* layer)
{
    if (layer && layer->IsVisible() && IsActiveSpecialLayer(*layer))
        VisitLayerContents(layer);
}

void CVHitTester::VisitObjectsNear(CLayer* layer, const CRect& area)
{
    if (!layer || GetScope()) {
        CObjectVisitor::VisitLayerContents(layer);
        return;
    }
    for (const int index : layer->ObjectsNear(area)) {
        if (IsStopped())
            return;
        if (const CPtr<CBaseDo> object = layer->GetObject(index))
            object->Accept(*this);
    }
}

void CVHitTester::VisitChildren(CDoContainer* container)
{
    auto* closed = dynamic_cast<CContainerDo*>(container);
    if (!closed || closed->ExposesChildren()) {
        CObjectVisitor::VisitChildren(container);
        return;
    }
    // A container whose children cannot be picked is one object. When containers are visited themselves
    // it has been already, and a second visit would report it twice.
    if (!VisitsContainers())
        VisitObject(CPtr<CBaseDo>(closed));
}
