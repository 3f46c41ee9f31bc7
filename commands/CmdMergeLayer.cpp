/*
 * Empties each chosen layer, object by object, into the lowest chosen one and records every step,
 * so that Undo and Redo replay the records instead of working the merge out again. BaseDo fills
 * m_moves and m_removed; an ObjectMove turns itself round each time it runs, so the same list
 * serves both directions. Objects change layers only while both layers are on the spread: Undo
 * puts the layers back before the moves, and Redo takes them away after the moves.
 */
#include "commands/CmdMergeLayer.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Root.h"
#include "document/LayersEditHint.h"

#include <algorithm>

namespace {
constexpr unsigned kLayerMergeText = 1402;

// Compares by pointer and gives -1 when the layer is not in the spread's list, which is how BaseDo
// leaves out foreign layers.
int mergeLayerIndex(const CSpread& spread, const CLayer* layer)
{
    const auto& layers = spread.GetLayers();
    const auto it = std::find_if(layers.begin(), layers.end(), [layer](const CPtr<CLayer>& l) { return l == layer; });
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}
} // namespace

void CCmdMergeLayer::ObjectMove::Perform()
{
    // The scope spans both the removal and the insertion, and the move's own counted pointer holds
    // the object while it is in neither layer.
    const Lettrix::CRootMoveScope move(from->GetTextRoot());
    from->RemoveObject(object);
    if (above)
        to->AddObject(object);
    else
        to->InsertObject(object, 0, true);
    std::swap(from, to);
    // Going back, the object leaves the bottom of the target for the top of its own layer, or the reverse.
    above = !above;
}

CCmdMergeLayer::CCmdMergeLayer(const CPtr<CSpread>& spread, CVantilDoc* document)
    : m_spread(spread), m_document(document)
{
}

CCmdMergeLayer::~CCmdMergeLayer() = default;

void CCmdMergeLayer::AddLayer(const CPtr<CLayer>& layer)
{
    if (layer)
        m_layers.push_back(layer);
}

QString CCmdMergeLayer::GetDescription(int) const { return LoadResString(kLayerMergeText); }

bool CCmdMergeLayer::BaseDo(IOCCmdTarget*)
{
    if (!m_document || !m_spread)
        return false;
    // Only layers of the spread take part; the lowest receives the others.
    std::vector<CPtr<CLayer>> layers;
    for (const CPtr<CLayer>& layer : m_layers) {
        if (mergeLayerIndex(*m_spread, layer.get()) >= 0
            && std::find(layers.begin(), layers.end(), layer) == layers.end())
            layers.push_back(layer);
    }
    if (layers.size() < 2)
        return false;
    // Rising order puts the target in front and lets the objects of lower layers reach it before
    // those of higher ones.
    std::sort(layers.begin(), layers.end(), [this](const CPtr<CLayer>& a, const CPtr<CLayer>& b) {
        return mergeLayerIndex(*m_spread, a.get()) < mergeLayerIndex(*m_spread, b.get());
    });
    m_previousCurrent = m_spread->GetCurrentLayerIndex();
    m_target = layers.front();
    layers.erase(layers.begin());
    m_layers = layers;

    CLayersEditHint hint(CLayersEditHint::kRemoved);
    for (const CPtr<CLayer>& layer : m_layers) {
        hint.AddLayer(layer);
        const bool above = mergeLayerIndex(*m_spread, layer.get()) > mergeLayerIndex(*m_spread, m_target.get());
        // Taking object 0 each time shortens the layer by one, which ends the loop, and adds the
        // objects to the target from the bottom up.
        while (!layer->IsEmpty()) {
            ObjectMove move{above, layer, m_target, layer->GetObject(0)};
            move.Perform();
            // Stored after it ran, so the record already points from the target back to the layer
            // and Undo can perform it as it is.
            m_moves.push_back(move);
        }
        // The index counts with earlier layers already gone. Merging layers 1, 2 and 3 records
        // index 2 twice, and the newest record goes in front, so Undo inserts the old layer 3 at 2
        // and then the old layer 2 at 2, which pushes the former back to 3.
        m_removed.insert(m_removed.begin(), RemovedLayer{mergeLayerIndex(*m_spread, layer.get()), layer});
        m_spread->RemoveLayerObject(layer.get(), true);
    }
    m_spread->AttachLayers();
    m_document->BroadcastHint(Broadcast::LayersEdited, &hint);
    finish();
    return true;
}

bool CCmdMergeLayer::Undo()
{
    if (!m_document || !m_spread || !m_target)
        return true;
    CLayersEditHint hint(CLayersEditHint::kAdded);
    for (const RemovedLayer& removed : m_removed) {
        m_spread->InsertLayer(std::min(removed.index, m_spread->GetLayerCount()), removed.layer, true);
        hint.AddLayer(removed.layer);
    }
    m_document->BroadcastHint(Broadcast::LayersEdited, &hint);
    // The last move first: each object finds the objects moved after it already gone.
    for (auto it = m_moves.rbegin(); it != m_moves.rend(); ++it)
        it->Perform();
    m_spread->AttachLayers();
    finish();
    // The layer that was current before the merge is current again.
    if (m_previousCurrent >= 0 && m_previousCurrent < m_spread->GetLayerCount())
        m_spread->SetCurrentLayer(m_previousCurrent, true);
    return true;
}

bool CCmdMergeLayer::Redo()
{
    if (!m_document || !m_spread || !m_target)
        return true;
    for (ObjectMove& move : m_moves)
        move.Perform();
    CLayersEditHint hint(CLayersEditHint::kRemoved);
    // Backwards through the list is the order of the first removal.
    for (auto it = m_removed.rbegin(); it != m_removed.rend(); ++it) {
        m_spread->RemoveLayerObject(it->layer.get(), true);
        hint.AddLayer(it->layer);
    }
    m_document->BroadcastHint(Broadcast::LayersEdited, &hint);
    m_spread->AttachLayers();
    finish();
    return true;
}

void CCmdMergeLayer::finish()
{
    CLayersEditHint target(CLayersEditHint::kChanged);
    target.AddLayer(m_target);
    m_document->BroadcastHint(Broadcast::LayersEdited, &target);
    m_spread->SetCurrentLayer(mergeLayerIndex(*m_spread, m_target.get()), true);
}
