/*
 * Gathers the preview-cache entry of each spread, layer, container object and plain object
 * visited, adding it before the base visitor is called to go on.
 */
#include "view/PreviewCacheInfoVisitor.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"

void CPreviewCacheInfoVisitor::VisitSpread(CSpread* spread)
{
    if (spread)
        m_entries.push_back(&spread->GetPreviewCacheInfo());
    CObjectVisitor::VisitSpread(spread);
}

void CPreviewCacheInfoVisitor::VisitLayer(CLayer* layer)
{
    if (layer)
        m_entries.push_back(&layer->GetPreviewCacheInfo());
    CObjectVisitor::VisitLayer(layer);
}

void CPreviewCacheInfoVisitor::VisitChildren(CDoContainer* container)
{
    // A container that is not a CContainerDo makes the cast null and adds nothing here, but its
    // walk still continues.
    if (auto* object = dynamic_cast<CContainerDo*>(container))
        m_entries.push_back(&object->GetPreviewCacheInfo());
    CObjectVisitor::VisitChildren(container);
}

void CPreviewCacheInfoVisitor::VisitObject(const CPtr<CBaseDo>& object)
{
    if (object)
        m_entries.push_back(&object->GetPreviewCacheInfo());
}
