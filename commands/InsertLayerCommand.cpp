#include "commands/InsertLayerCommand.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/LayersEditHint.h"
#include "render/ViewRedrawHint.h"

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

std::vector<InsertLayerCommand::Placed>& InsertLayerCommand::placements()
{
    if (!m_placed.empty())
        return m_placed;
    CSpread* own = GetSpread();
    CVantilDoc* document = own->GetDocument();
    if (!document || !document->IsKeyframeAnimation()) {
        m_placed.push_back({CPtr<CSpread>(own), m_layer});
        return m_placed;
    }
    for (int i = 0; i < document->GetSpreadCount(); ++i) {
        const CPtr<CSpread> frame = document->GetSpread(i);
        if (frame)
            m_placed.push_back({frame, frame.get() == own ? m_layer : m_layer->Clone()});
    }
    return m_placed;
}

void InsertLayerCommand::insert(Placed& placed)
{
    CSpread& spread = *placed.spread;
    placed.previousCurrent = spread.GetCurrentLayerIndex();
    const int at = std::clamp(m_position, 0, spread.GetLayerCount());
    spread.InsertLayer(at, placed.layer, false);
    placed.layer->SetSpread(&spread);
    if (m_makeCurrent)
        spread.SetCurrentLayer(at, false);
    else if (placed.previousCurrent >= 0)
        spread.SetCurrentLayer(placed.previousCurrent >= at ? placed.previousCurrent + 1 : placed.previousCurrent, false);
    if (CVantilDoc* document = spread.GetDocument()) {
        // The spread's current layer moves with the insertion, whichever layer it is now.
        CLayersEditHint hint(CLayersEditHint::kAdded | CLayersEditHint::kInserted);
        hint.AddLayer(placed.layer);
        document->BroadcastHint(Broadcast::LayersEdited, &hint);
    }
}

void InsertLayerCommand::remove(Placed& placed)
{
    CSpread& spread = *placed.spread;
    const auto& layers = spread.GetLayers();
    if (std::find(layers.begin(), layers.end(), placed.layer) == layers.end())
        return;
    spread.RemoveLayerObject(placed.layer.get(), false);
    spread.SetCurrentLayer(std::min(placed.previousCurrent, spread.GetLayerCount() - 1), false);
    if (CVantilDoc* document = spread.GetDocument()) {
        CLayersEditHint hint(CLayersEditHint::kRemoved | CLayersEditHint::kInserted);
        hint.AddLayer(placed.layer);
        document->BroadcastHint(Broadcast::LayersEdited, &hint);
    }
}

bool InsertLayerCommand::Redo()
{
    if (!GetSpread() || !m_layer)
        return false;
    std::vector<Placed>& placed = placements();
    for (Placed& one : placed)
        insert(one);
    redrawFrames(placed.size());
    return true;
}

bool InsertLayerCommand::Undo()
{
    if (!GetSpread() || !m_layer)
        return false;
    for (Placed& one : m_placed)
        remove(one);
    redrawFrames(m_placed.size());
    return true;
}

void InsertLayerCommand::redrawFrames(size_t frames) const
{
    CVantilDoc* document = GetDocument();
    if (!document || frames < 2)
        return;
    CViewRedrawHint redraw(CViewRedrawHint::kUndoMark);
    document->BroadcastHint(Broadcast::Redraw, &redraw);
}
