/*
 * Takes single objects out first, then whole layers, and records at each removal what is needed to
 * reverse it. Undo runs in the opposite order: layers return first, then the container clean-up is
 * undone, then the single objects go back to their places. That order matters because an object
 * may belong to a layer that this step also removed. Each Redo rebuilds the records, so Undo
 * always reverses the latest run.
 */
#include "commands/CmdRemoveLayer.h"

#include "commands/StackingIndex.h"
#include "commands/CmdCheckInvalidContainers.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/Connector.h"
#include "objects/ContainerDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "document/LayersEditHint.h"
#include "view/ObjectsEditHint.h"
#include "document/Selection.h"
#include "render/ViewRedrawHint.h"

#include <algorithm>

namespace {
constexpr unsigned kDeleteLayerText = 451;
constexpr unsigned kDeleteLayerAndObjectsText = 272;
constexpr unsigned kDeleteObjectsText = 572;
constexpr unsigned kRemoveLayerFirstName = 805;   // "Layer 1"
constexpr unsigned kRemoveLayerBackground = 515;  // "Background"

// Gives -1 when the layer is not on the spread; both Redo and Undo test for that.
int removedLayerIndexIn(const CSpread& spread, const CLayer* layer)
{
    const auto& layers = spread.GetLayers();
    const auto it = std::find_if(layers.begin(), layers.end(), [layer](const CPtr<CLayer>& l) { return l == layer; });
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

// The objects stay in their layer while it is off the spread; only their connectors hear of it.
void NotifyRemovedLayerObjects(const CLayer& layer, int event)
{
    for (const CPtr<CBaseDo>& object : layer.GetObjects()) {
        if (object)
            object->NotifyConnectors(event, nullptr);
    }
}
} // namespace

CCmdRemoveLayer::CCmdRemoveLayer(const CPtr<CSpread>& spread, CVantilDoc* document)
    : m_spreadIndex(spread ? spread->GetIndex() : -1), m_spread(spread), m_document(document)
{
}

CCmdRemoveLayer::~CCmdRemoveLayer() = default;

void CCmdRemoveLayer::AddLayer(const CPtr<CLayer>& layer)
{
    if (layer)
        m_layers.push_back(layer);
}

void CCmdRemoveLayer::AddObject(const CPtr<CBaseDo>& object)
{
    if (object)
        m_objects.push_back(object);
}

QString CCmdRemoveLayer::GetDescription(int) const
{
    // Objects alone, layers alone and both together have separate texts; with neither, the layer
    // text is used.
    if (m_objects.empty())
        return LoadResString(kDeleteLayerText);
    return LoadResString(m_layers.empty() ? kDeleteObjectsText : kDeleteLayerAndObjectsText);
}

bool CCmdRemoveLayer::BaseDo(IOCCmdTarget*) { return Redo(); }

bool CCmdRemoveLayer::Redo()
{
    if (!m_document || !m_spread)
        return true;
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    // Emptied before anything is removed, so that the selection does not go on holding objects
    // that leave the document.
    m_document->GetSelection()->RemoveAll();
    m_document->BroadcastHint(Broadcast::SelectionChanged);
    // Read before any layer goes, because removals can shift or clear the current layer; Undo
    // returns to this index.
    m_currentLayer = m_spread->GetCurrentLayerIndex();

    m_positions.clear();
    CObjectsEditHint removed(m_document, CObjectsEditHint::LeftWithLayer);
    for (const CPtr<CBaseDo>& object : m_objects) {
        const CPtr<CBaseDo> parent = object->GetParent();
        CLayer* layer = object->GetLayerLink();
        // An object already gone from the tree has no place to record.
        if (!parent && !layer)
            continue;
        // The place must be recorded while the object is still linked to its parent or layer. Each
        // record is made with the earlier objects already gone, which is why Undo replays the list
        // backwards.
        m_positions.push_back(RecordPlace(object));
        if (parent) {
            const CPtr<CContainerDo> container = parent->AsContainer();
            if (!OC_VERIFY(container))
                continue;
            container->Remove(object);
            container->ChildrenChanged();
            // Created only when an object leaves a container, so a step that touches layers alone
            // runs no clean-up.
            if (!m_cleanUp)
                m_cleanUp = MakePtr<CCmdCheckInvalidContainers>(m_document, nullptr);
            m_cleanUp->AddContainer(parent, false);
        } else {
            layer->RemoveObject(object);
            layer->DetachObject(object);
            layer->ReattachObjects();
        }
        removed.AddObject(object);
    }
    if (!removed.IsEmpty())
        m_document->BroadcastHint(Broadcast::ObjectsEditedHint, &removed);
    // Runs once all the objects are out, so a container that lost several of them is judged on
    // what it finally holds.
    if (m_cleanUp)
        m_cleanUp->BaseDo(nullptr);

    m_removedIndices.clear();
    CLayersEditHint layersRemoved(CLayersEditHint::kRemoved);
    for (const CPtr<CLayer>& layer : m_layers) {
        if (!layer->IsEmpty()) {
            // The layer's contents are announced while it is still on the spread.
            CObjectsEditHint leaving(m_document, CObjectsEditHint::LeftWithLayer);
            for (const CPtr<CBaseDo>& object : layer->GetObjects())
                leaving.AddObject(object);
            m_document->BroadcastHint(Broadcast::ObjectsEditedHint, &leaving);
        }
        const int index = removedLayerIndexIn(*m_spread, layer.get());
        // The index counts the layers left at this moment: deleting A and then B from A, B, C
        // records 0 and 0. A layer that is not found still adds its -1, which keeps this list in
        // step with m_layers.
        m_removedIndices.push_back(index);
        layersRemoved.AddLayer(layer);
        if (index >= 0) {
            m_spread->RemoveLayer(index, true);
            // A connector leaving with its layer lets go of its end objects, which would otherwise keep it
            // (and it them) alive once no step can bring the layer back.
            NotifyRemovedLayerObjects(*layer, ConnectorEvent::LeftLayer);
        }
    }

    m_createdLayers.clear();
    // A spread must not stay without layers, so two default ones are added and remembered for Undo
    // to take away.
    if (m_spread->GetLayerCount() == 0) {
        for (const unsigned nameId : {kRemoveLayerFirstName, kRemoveLayerBackground}) {
            const CPtr<CLayer> layer = MakePtr<CLayer>(LoadResString(nameId));
            m_spread->AddLayer(layer, true);
            m_createdLayers.push_back(layer);
        }
        m_spread->SetCurrentLayer(0, true);
        CLayersEditHint added(CLayersEditHint::kAdded);
        for (const CPtr<CLayer>& layer : m_createdLayers)
            added.AddLayer(layer);
        m_document->BroadcastHint(Broadcast::LayersEdited, &added);
    } else if (!m_spread->GetCurrentLayer()) {
        // Keeps the old index within the layers that remain: 3 with two layers left becomes 1, and
        // -1 becomes 0.
        m_spread->SetCurrentLayer(std::min(std::max(m_currentLayer, 0), m_spread->GetLayerCount() - 1), true);
    }
    layersRemoved.m_flags |= CLayersEditHint::kInserted;
    m_document->BroadcastHint(Broadcast::LayersEdited, &layersRemoved);
    m_document->BroadcastHint(Broadcast::PhotoChanged);
    redrawAfter();
    return true;
}

bool CCmdRemoveLayer::Undo()
{
    if (!m_document || !m_spread)
        return true;
    CLayersEditHint reinserted(CLayersEditHint::kAdded | CLayersEditHint::kInserted);
    CObjectsEditHint objects(m_document, CObjectsEditHint::Added);
    // Going backwards makes each recorded index valid again. For A and B recorded as 0 and 0 with
    // C remaining, B goes in at 0 to give B, C, and then A at 0 to give A, B, C.
    for (size_t i = m_layers.size(); i-- > 0;) {
        const int index = i < m_removedIndices.size() ? m_removedIndices[i] : -1;
        if (index < 0)
            continue;
        m_spread->InsertLayer(std::min(index, m_spread->GetLayerCount()), m_layers[i], true);
        m_layers[i]->SetSpread(m_spread.get());
        NotifyRemovedLayerObjects(*m_layers[i], ConnectorEvent::EnteredLayer);
        reinserted.AddLayer(m_layers[i]);
        for (const CPtr<CBaseDo>& object : m_layers[i]->GetObjects())
            objects.AddObject(object);
    }
    m_document->BroadcastHint(Broadcast::LayersEdited, &reinserted);
    CLayersEditHint created(CLayersEditHint::kRemoved);
    // Removed only after the deleted layers are back, so the spread is not left empty in between.
    // The default layers stood behind the insertion points and did not disturb the indexes.
    for (const CPtr<CLayer>& layer : m_createdLayers) {
        if (removedLayerIndexIn(*m_spread, layer.get()) >= 0)
            m_spread->RemoveLayerObject(layer.get(), true);
        created.AddLayer(layer);
    }
    m_document->BroadcastHint(Broadcast::LayersEdited, &created);
    if (!objects.IsEmpty())
        m_document->BroadcastHint(Broadcast::ObjectsEditedHint, &objects);
    // Undone before the objects return, so that the containers they left are there to receive
    // them. Dropping the command makes the next Redo build a new one instead of adding the same
    // containers again.
    if (m_cleanUp) {
        m_cleanUp->Undo();
        m_cleanUp = nullptr;
    }
    CObjectsEditHint restored(m_document, CObjectsEditHint::Added);
    for (auto it = m_positions.rbegin(); it != m_positions.rend(); ++it) {
        (*it)->Restore(true);
        restored.AddObject((*it)->GetObject());
    }
    if (!restored.IsEmpty())
        m_document->BroadcastHint(Broadcast::ObjectsEditedHint, &restored);
    // Comes last, when the layer count is back to what the index was read against.
    if (m_currentLayer >= 0 && m_currentLayer < m_spread->GetLayerCount())
        m_spread->SetCurrentLayer(m_currentLayer, true);
    m_document->BroadcastHint(Broadcast::PhotoChanged);
    redrawAfter();
    return true;
}

void CCmdRemoveLayer::redrawAfter()
{
    // Outside keyframe animation, a step that removed only objects sends no redraw of its own
    // here.
    if (!m_document->IsKeyframeAnimation() && m_layers.empty())
        return;
    CViewRedrawHint redraw(CViewRedrawHint::kUndoMark);
    m_document->BroadcastHint(Broadcast::Redraw, &redraw);
}
