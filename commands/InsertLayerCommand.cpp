#include "commands/InsertLayerCommand.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/LayersEditHint.h"

#include <algorithm>

InsertLayerCommand::InsertLayerCommand(const CPtr<CLayer>& layer, CSpread* spread)
    : SpreadCommand(spread), m_layer(layer), m_keptSpread(spread), m_position(spread ? spread->GetLayerCount() : 0)
{
}

InsertLayerCommand::InsertLayerCommand(const CPtr<CLayer>& layer, CSpread* spread, int position, bool makeCurrent)
    : SpreadCommand(spread), m_layer(layer), m_keptSpread(spread), m_position(position), m_makeCurrent(makeCurrent)
{
}

InsertLayerCommand::~InsertLayerCommand() = default;

// Named by the step it is part of.
QString InsertLayerCommand::GetDescription(int) const { return {}; }
bool InsertLayerCommand::IsEdit() const { return true; }
bool InsertLayerCommand::CanUndo() const { return true; }
bool InsertLayerCommand::Do(IOCCmdTarget*) { return m_layer && GetSpread() && Redo(); }

bool InsertLayerCommand::Redo()
{
    CSpread* spread = GetSpread();
    if (!spread || !m_layer)
        return false;
    m_previousCurrent = spread->GetCurrentLayerIndex();
    const int at = std::clamp(m_position, 0, spread->GetLayerCount());
    spread->InsertLayer(at, m_layer, false);
    m_layer->SetSpread(spread);
    if (m_makeCurrent)
        spread->SetCurrentLayer(at, false);
    else if (m_previousCurrent >= 0)
        spread->SetCurrentLayer(m_previousCurrent >= at ? m_previousCurrent + 1 : m_previousCurrent, false);
    if (CVantilDoc* document = spread->GetDocument()) {
        CLayersEditHint hint(CLayersEditHint::kAdded);
        hint.AddLayer(m_layer);
        document->BroadcastHint(Broadcast::LayersEdited, &hint);
    }
    return true;
}

bool InsertLayerCommand::Undo()
{
    CSpread* spread = GetSpread();
    if (!spread || !m_layer)
        return false;
    const auto& layers = spread->GetLayers();
    if (std::find(layers.begin(), layers.end(), m_layer) == layers.end())
        return true;
    spread->RemoveLayerObject(m_layer.get(), false);
    spread->SetCurrentLayer(std::min(m_previousCurrent, spread->GetLayerCount() - 1), false);
    if (CVantilDoc* document = spread->GetDocument()) {
        CLayersEditHint hint(CLayersEditHint::kRemoved);
        hint.AddLayer(m_layer);
        document->BroadcastHint(Broadcast::LayersEdited, &hint);
    }
    return true;
}
