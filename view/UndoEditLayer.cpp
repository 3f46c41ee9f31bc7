/*
 * Moves layer settings between live layers and recorded entries. AddLayer copies the settings out
 * and restore writes them back. Apply joins the two: it clears the selection, records each layer's
 * present state in the opposite event, overwrites it from the entry, then broadcasts the edit. The
 * entries are dropped afterwards, so one event restores once and the returned one takes over.
 */
#include "view/UndoEditLayer.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "view/DocChangeScope.h"
#include "document/LayersEditHint.h"
#include "document/Selection.h"
#include "render/ViewRedrawHint.h"

namespace {

// Bits 0 to 4 give the mask 31. Stored flags of 45 (binary 101101) are kept as 13 (01101): restore
// then sets bits 0, 2 and 3, clears 1 and 4, and leaves bit 5 as it finds it.
constexpr int kRecordedFlags = 5;
constexpr quint32 kHighestWebFlag = 8;

// Finds the layer by identity, not by name; -1 when it has no spread or its spread no longer lists
// it.
int indexInOwnSpread(const CLayer& layer)
{
    const CSpread* spread = layer.GetSpread();
    if (!spread)
        return -1;
    const auto& layers = spread->GetLayers();
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].get() == &layer)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

CUndoEditLayer::CUndoEditLayer(CVantilDoc* document, const CSpread* spread) : CUndoEvent(document, spread) {}

CUndoEditLayer::~CUndoEditLayer() = default;

void CUndoEditLayer::AddLayer(const CPtr<CLayer>& layer)
{
    if (!layer)
        return;
    Entry entry;
    entry.layer = layer;
    entry.name = layer->GetName();
    entry.colour = static_cast<qint32>(layer->GetColour());
    entry.freezeDpi = layer->GetFreezeDPI();
    entry.maskDepth = layer->GetMaskDepth();
    // The stored bits, not HasFlag: while "WYSIWYG" is on HasFlag answers the printable bit from the visible
    // one, and restoring that answer would overwrite the printable switch.
    entry.flags = static_cast<qint32>(layer->GetFlags() & ((1u << kRecordedFlags) - 1));
    entry.webFlag = layer->GetWebFlag() <= kHighestWebFlag ? static_cast<qint32>(layer->GetWebFlag()) : 0;
    m_entries.push_back(entry);
}

void CUndoEditLayer::restore(const Entry& entry, CLayer& layer)
{
    layer.SetName(entry.name);
    layer.SetColour(static_cast<quint32>(entry.colour));
    layer.SetFreezeDPI(entry.freezeDpi);
    layer.SetMaskDepth(entry.maskDepth);
    for (int bit = 0; bit < kRecordedFlags; ++bit)
        layer.SetFlag(bit, (entry.flags >> bit) & 1);
    layer.SetWebFlag(static_cast<quint32>(entry.webFlag));
}

std::unique_ptr<CUndoEvent> CUndoEditLayer::Apply()
{
    CVantilDoc* document = GetDocument();
    auto opposite = std::make_unique<CUndoEditLayer>(document, GetSpread().get());
    if (!document) {
        m_entries.clear();
        return opposite;
    }
    if (!document->GetSelection()->IsEmpty()) {
        const CDocChangeScope scope(document);
        document->GetSelection()->RemoveAll();
    }
    // Every frame of a keyframe animation has the same layers: an edit goes to all of them.
    const bool everyFrame = document->IsKeyframeAnimation();
    CLayersEditHint hint(CLayersEditHint::kChanged);
    for (const Entry& entry : m_entries) {
        // Must come before restore: afterwards the layer would already hold the old state and the
        // opposite would have nothing to bring back.
        opposite->AddLayer(entry.layer);
        if (!everyFrame) {
            hint.AddLayer(entry.layer);
            restore(entry, *entry.layer);
            continue;
        }
        // With index 2, a frame of three or more layers has its third one restored and a frame of
        // two is skipped. With index -1 only the recorded layer itself is restored, and the loop
        // below changes nothing.
        const int index = indexInOwnSpread(*entry.layer);
        if (index < 0)
            restore(entry, *entry.layer);
        for (const CPtr<CSpread>& spread : document->GetSpreads()) {
            if (spread && index >= 0 && index < spread->GetLayerCount())
                restore(entry, *spread->GetLayer(index));
        }
    }
    document->BroadcastHint(Broadcast::LayersEdited, &hint);
    m_entries.clear();
    if (everyFrame) {
        CViewRedrawHint redraw(CViewRedrawHint::kUndoMark);
        document->BroadcastHint(Broadcast::Redraw, &redraw);
    }
    return opposite;
}
