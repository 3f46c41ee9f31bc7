#include "commands/CmdFreeze.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/kernel/Verify.h"
#include "document/LayersEditHint.h"
#include "view/ObjectsEditHint.h"
#include "document/Selection.h"
#include "render/ViewRedrawHint.h"
#include "platform/common/OCResString.h"

#include <utility>

namespace {

constexpr unsigned kIdsLayerFreeze = 63871;
constexpr int kFreezeRedrawFlags = CViewRedrawHint::kArea | CViewRedrawHint::kRedrawWaiting;

} // namespace

CCmdFreeze::CCmdFreeze(bool freeze, const CPtr<CSpread>& spread, CVantilDoc* document)
    : m_freeze(freeze), m_spread(spread), m_document(document ? document : spread ? spread->GetDocument() : nullptr)
{
}

CCmdFreeze::~CCmdFreeze() = default;

void CCmdFreeze::AddLayer(const CPtr<CLayer>& layer, int resolution)
{
    if (!layer || resolution < 0)
        return;
    m_layers.push_back(layer);
    m_layerResolutions.push_back(resolution);
}

void CCmdFreeze::AddObject(const CPtr<CBaseDo>& object, int resolution)
{
    if (!object || resolution < 0)
        return;
    m_objects.push_back(object);
    m_objectResolutions.push_back(resolution);
}

QString CCmdFreeze::GetDescription(int) const { return LoadResString(kIdsLayerFreeze); }
bool CCmdFreeze::BaseDo(IOCCmdTarget*) { return Redo(); }

bool CCmdFreeze::Redo()
{
    if (m_freeze)
        freezeStep();
    else
        unfreezeStep();
    return true;
}

bool CCmdFreeze::Undo()
{
    if (m_freeze && !m_resolutionChange)
        unfreezeStep();
    else
        freezeStep();
    return true;
}

bool CCmdFreeze::onSpread(const CLayer* layer) const
{
    return layer && m_spread && layer->GetSpread() == m_spread.get();
}

void CCmdFreeze::freezeStep()
{
    if (!m_document)
        return;
    CRect area;
    const int spreadIndex = m_spread ? m_document->GetSpreadIndex(m_spread.get()) : -1;
    CObjectsEditHint objectsHint(m_document, CObjectsEditHint::Edited);
    for (size_t i = 0; i < m_objects.size(); ++i) {
        const CPtr<CBaseDo>& object = m_objects[i];
        if (object->IsFrozen())
            continue;
        objectsHint.AddObject(object);
        const int own = object->GetFreezeDPI();
        object->FreezeAt(m_objectResolutions[i]);
        m_objectResolutions[i] = own;
        if (onSpread(object->GetLayerLink()))
            area.UnionRect(area, object->GetRenderBounds());
    }
    CLayersEditHint layersHint(CLayersEditHint::kChanged);
    for (size_t i = 0; i < m_layers.size(); ++i) {
        CLayer& layer = *m_layers[i];
        if (layer.GetFrozen())
            m_resolutionChange = true;
        layersHint.AddLayer(m_layers[i]);
        const int own = layer.GetFreezeDPI();
        layer.SetFreezeDPI(m_layerResolutions[i]);
        m_layerResolutions[i] = own;
        layer.Freeze();
        if (onSpread(&layer))
            area.UnionRect(area, m_spread->GetPagesRect());
    }
    if (!area.IsRectEmpty()) {
        CViewRedrawHint redraw(kFreezeRedrawFlags, CSpreadRect(spreadIndex, area, true));
        m_document->BroadcastHint(Broadcast::Redraw, &redraw);
    }
    if (!m_objects.empty())
        m_document->BroadcastHint(Broadcast::ObjectsEditedHint, &objectsHint);
    if (!m_layers.empty())
        m_document->BroadcastHint(Broadcast::LayersEdited, &layersHint);
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    m_document->GetSelection()->RemoveAll();
    m_document->BroadcastHint(Broadcast::SelectionChanged);
}

void CCmdFreeze::unfreezeStep()
{
    if (!m_document)
        return;
    CRect area;
    const int spreadIndex = m_spread ? m_document->GetSpreadIndex(m_spread.get()) : -1;
    CLayersEditHint layersHint(CLayersEditHint::kChanged);
    for (size_t i = m_layers.size(); i-- > 0;) {
        CLayer& layer = *m_layers[i];
        if (!layer.GetFrozen())
            continue;
        layersHint.AddLayer(m_layers[i]);
        layer.Unfreeze();
        const int own = layer.GetFreezeDPI();
        layer.SetFreezeDPI(m_layerResolutions[i]);
        m_layerResolutions[i] = own;
        if (onSpread(&layer))
            area.UnionRect(area, m_spread->GetPagesRect());
    }
    CObjectsEditHint objectsHint(m_document, CObjectsEditHint::Edited);
    for (size_t i = m_objects.size(); i-- > 0;) {
        const CPtr<CBaseDo>& object = m_objects[i];
        if (!object->IsFrozen())
            continue;
        objectsHint.AddObject(object);
        object->Unfreeze();
        const int own = object->GetFreezeDPI();
        object->SetFreezeDPI(m_objectResolutions[i]);
        m_objectResolutions[i] = own;
        if (onSpread(object->GetLayerLink()))
            area.UnionRect(area, object->GetRenderBounds());
    }
    if (!area.IsRectEmpty()) {
        CViewRedrawHint redraw(kFreezeRedrawFlags, CSpreadRect(spreadIndex, area, true));
        m_document->BroadcastHint(Broadcast::Redraw, &redraw);
    }
    if (!m_layers.empty())
        m_document->BroadcastHint(Broadcast::LayersEdited, &layersHint);
    if (!m_objects.empty())
        m_document->BroadcastHint(Broadcast::ObjectsEditedHint, &objectsHint);
}
