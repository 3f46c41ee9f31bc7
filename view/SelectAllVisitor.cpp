/*
 * Filters a walk that the base visitor drives. VisitLayer decides which layers are entered,
 * VisitChildren which containers are opened, and VisitObject which objects are appended to
 * m_objects. The public flags steer all three, so set them before the walk starts.
 */
#include "view/SelectAllVisitor.h"

#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "objects/BaseDo.h"
#include "objects/NodeScope.h"
#include "document/Selection.h"

CSelectAllVisitor::~CSelectAllVisitor() = default;

void CSelectAllVisitor::VisitLayer(CLayer* layer)
{
    if (!layer)
        return;
    const bool usable = layer->IsEditable() && layer->IsVisible();
    const CSpread* spread = layer->GetSpread();
    const bool current = spread && spread->GetCurrentLayer() == layer;
    const bool relevant = current || CPreferences::Instance()->IsEditAllLayers();
    // m_anyLayer overrides both tests, so hidden and non-editable layers are walked as well.
    if ((usable && relevant) || m_anyLayer)
        VisitLayerContents(layer);
}

void CSelectAllVisitor::VisitChildren(CDoContainer* container)
{
    // The isolated group is where the walk starts in solo mode: its children are the objects to collect.
    const bool isScope = container && GetScope() && dynamic_cast<CNodeScope*>(container) == GetScope();
    if (m_intoGroups || isScope || dynamic_cast<CSelection*>(container))
        CObjectVisitor::VisitChildren(container);
}

void CSelectAllVisitor::VisitObject(const CPtr<CBaseDo>& object)
{
    // With m_collect off the walk goes on but the list stays as it is.
    if (m_collect && object && (!object->IsFrozen() || m_includeFrozen))
        m_objects.push_back(object);
}
