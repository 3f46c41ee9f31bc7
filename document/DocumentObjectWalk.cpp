/*
 * Drives a visitor down from document to spreads, layers and objects. Each walk method hands its
 * items to the visitor, and the loops end once the visitor reports that it is stopped. Layers and
 * objects are taken from the highest index down, so the frontmost come first.
 */
#include "document/DocumentObjectWalk.h"

#include "document/DesignGuideLayer.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/WebLayer.h"
#include "objects/ContainerDo.h"
#include "objects/ObjectVisitor.h"

namespace {

// Initialising this constant installs the walk during static start-up. The walk is itself static,
// so the pointer handed over stays valid after the lambda returns.
const bool g_documentObjectWalkSet = [] {
    static const CDocumentObjectWalk walk;
    CDocumentWalk::SetInstance(&walk);
    return true;
}();

} // namespace

void CDocumentObjectWalk::WalkDocument(CVantilDoc& document, CObjectVisitor& visitor) const
{
    // The count is asked again after each spread: a visitor may change the list.
    for (int i = 0; i < document.GetSpreadCount() && !visitor.IsStopped(); ++i)
        visitor.VisitSpread(document.GetSpread(i).get());
}

void CDocumentObjectWalk::WalkSpread(CSpread& spread, CObjectVisitor& visitor) const
{
    if (const CPtr<CLayer> web = spread.GetWebLayer(); web)
        web->Accept(visitor);
    if (const CPtr<CLayer> guides = spread.GetDesignLayer(); guides)
        guides->Accept(visitor);
    // Counting down means that removing the layer just visited does not shift those still to come.
    for (int i = spread.GetLayerCount() - 1; i >= 0 && !visitor.IsStopped(); --i) {
        if (const CPtr<CLayer> layer = spread.GetLayer(i))
            layer->Accept(visitor);
    }
}

void CDocumentObjectWalk::WalkLayer(CLayer& layer, CObjectVisitor& visitor) const
{
    if (CNodeScope* scope = visitor.GetScope()) {
        // A scope confines the walk to one container of this layer.
        auto* container = dynamic_cast<CContainerDo*>(scope);
        if (container && container->GetLayerLink() == &layer)
            visitor.VisitChildren(container);
        // Returns even when the scope is no container or belongs to another layer, so such a layer
        // contributes no objects.
        return;
    }
    for (int i = layer.GetObjectCount() - 1; i >= 0 && !visitor.IsStopped(); --i) {
        if (const CPtr<CBaseDo> object = layer.GetObject(i))
            object->Accept(visitor);
    }
}
