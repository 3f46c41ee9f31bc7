/*
 * Takes the layers off the spread first and then inserts them beside the target, so that the
 * target's index is read from a list without them. Redo, which BaseDo also runs, records the old
 * indices in m_oldPositions; removeLayers takes out just the layers recorded there, and Undo
 * rebuilds the old order from the same record. A Frame lives for one run and fixes the list of
 * spreads that removeLayers and insertLayer both walk by position.
 */
#include "commands/CmdMoveLayer.h"

#include "document/LayersEditHint.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"

#include <algorithm>

namespace {

constexpr unsigned kEditLayersText = 574;

int indexIn(const CSpread& spread, const CLayer* layer)
{
    const auto& layers = spread.GetLayers();
    const auto it = std::find_if(layers.begin(), layers.end(), [layer](const CPtr<CLayer>& l) { return l == layer; });
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

} // namespace

// The spreads one move touches (all of a keyframe animation, else the target's own), each with its current
// layer, which a removal of that layer would otherwise leave unset; the bracket of one command group.
struct CCmdMoveLayer::Frame {
    // Notes the current layers at once, so it has to be built before removeLayers runs. The
    // entries of currents run parallel to spreads, with null for a null spread.
    explicit Frame(CSpread& own) : spread(own), document(own.GetDocument())
    {
        if (document && document->IsKeyframeAnimation()) {
            for (int i = 0; i < document->GetSpreadCount(); ++i)
                spreads.push_back(document->GetSpread(i));
        } else {
            spreads.push_back(CPtr<CSpread>(&own));
        }
        for (const CPtr<CSpread>& s : spreads)
            currents.push_back(s ? s->GetCurrentLayer() : nullptr);
    }
    ~Frame()
    {
        // Reached when Redo or Undo returns, after the insertions. A spread that still has a
        // current layer keeps it.
        for (size_t i = 0; i < spreads.size(); ++i) {
            CSpread* s = spreads[i].get();
            if (s && !s->GetCurrentLayer() && currents[i])
                s->SetCurrentLayer(indexIn(*s, currents[i]), false);
        }
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    void broadcast(CLayersEditHint& hint) const
    {
        if (document)
            document->BroadcastHint(Broadcast::LayersEdited, &hint);
    }

    CSpread& spread;
    CVantilDoc* document;
    std::vector<CPtr<CSpread>> spreads;
    std::vector<CLayer*> currents;
};

CCmdMoveLayer::CCmdMoveLayer(const CPtr<CLayer>& target, int placeBelow) : m_placeBelow(placeBelow), m_target(target)
{
}

// CRefCount is a virtual base, so this class initialises it itself, and the copy starts with a
// reference count of its own.
CCmdMoveLayer::CCmdMoveLayer(const CCmdMoveLayer& other)
    : Kernel::CRefCount(), OCCmd(other), m_placeBelow(other.m_placeBelow)
{
}

CCmdMoveLayer::~CCmdMoveLayer() = default;

void CCmdMoveLayer::AddLayer(const CPtr<CLayer>& layer)
{
    if (layer)
        m_layers.push_back(layer);
}

QString CCmdMoveLayer::GetDescription(int) const { return LoadResString(kEditLayersText); }
bool CCmdMoveLayer::CanUndo() const { return true; }
bool CCmdMoveLayer::CanRepeat(IOCCmdTarget*) const { return false; }
bool CCmdMoveLayer::BaseDo(IOCCmdTarget*) { return Redo(); }
// The copy constructor is private, so MakePtr cannot reach it.
CPtr<OCCmd> CCmdMoveLayer::Clone() const { return CPtr<OCCmd>(new CCmdMoveLayer(*this)); }

// A target among the moved layers would be off the spread when Redo looks up its index, leaving no
// place to insert at.
bool CCmdMoveLayer::isMovingTarget() const
{
    return std::find(m_layers.begin(), m_layers.end(), m_target) != m_layers.end();
}

bool CCmdMoveLayer::Redo()
{
    if (!m_target || m_layers.empty() || isMovingTarget())
        return true;
    CSpread* spread = m_target->GetSpread();
    if (!spread || indexIn(*spread, m_target.get()) < 0)
        return true;
    const Frame frame(*spread);

    // Layers that are not on the target's spread stay where they are.
    m_oldPositions.clear();
    // The map keeps one entry per index, so a layer added twice counts once, and it sorts the
    // layers whatever order they were added in. It must be filled before removeLayers, which skips
    // layers missing from it.
    for (const CPtr<CLayer>& layer : m_layers) {
        const int index = indexIn(*spread, layer.get());
        if (index >= 0)
            m_oldPositions[index] = layer;
    }
    const auto copies = removeLayers(frame);

    // Read after the removal. With A, B, C, D from the bottom and A and B moved above D, the list
    // is now C, D: the target is at 1, insertAt is 2, and B and then A inserted at 2 give C, D, A,
    // B. Placed below, insertAt is 1 and the result is C, A, B, D.
    const int target = indexIn(*spread, m_target.get());
    const int insertAt = m_placeBelow == 0 ? target + 1 : target;
    CLayersEditHint added(CLayersEditHint::kAdded);
    // Every layer goes to the same index, highest old index first: they end up together in their old order.
    for (auto it = m_oldPositions.rbegin(); it != m_oldPositions.rend(); ++it) {
        const auto found = copies.find(it->second.get());
        if (found == copies.end())
            continue;
        insertLayer(frame, found->second, insertAt);
        added.AddLayer(it->second);
    }
    frame.broadcast(added);
    return true;
}

bool CCmdMoveLayer::Undo()
{
    if (!m_target || m_layers.empty() || m_oldPositions.empty())
        return true;
    CSpread* spread = m_target->GetSpread();
    if (!spread)
        return true;
    const Frame frame(*spread);
    // From C, D, A, B the removal leaves C, D; A at 0 and then B at 1 restore A, B, C, D.
    const auto copies = removeLayers(frame);
    CLayersEditHint added(CLayersEditHint::kAdded);
    // Lowest old index first: each insertion finds every layer below it already back in place.
    for (const auto& [index, layer] : m_oldPositions) {
        const auto found = copies.find(layer.get());
        if (found == copies.end())
            continue;
        insertLayer(frame, found->second, index);
        added.AddLayer(layer);
    }
    frame.broadcast(added);
    return true;
}

std::map<CLayer*, std::vector<CPtr<CLayer>>> CCmdMoveLayer::removeLayers(const Frame& frame)
{
    std::map<CLayer*, std::vector<CPtr<CLayer>>> copies;
    CLayersEditHint removed(CLayersEditHint::kRemoved);
    for (const CPtr<CLayer>& layer : m_layers) {
        const bool moved = std::any_of(m_oldPositions.begin(), m_oldPositions.end(),
                                       [&layer](const auto& entry) { return entry.second == layer; });
        // Looked up anew for each layer, because every removal shifts the layers above it.
        const int index = indexIn(frame.spread, layer.get());
        if (!moved || index < 0 || copies.count(layer.get()))
            continue;
        std::vector<CPtr<CLayer>>& own = copies[layer.get()];
        // One entry per spread, null where a spread lacks the index, so that insertion pairs them up again.
        for (const CPtr<CSpread>& s : frame.spreads) {
            if (!s || index >= s->GetLayerCount()) {
                own.push_back(nullptr);
                continue;
            }
            // The pointer goes into the list before RemoveLayer, so a counted reference holds the
            // layer while it is on no spread.
            own.push_back(s.get() == &frame.spread ? layer : s->GetLayer(index));
            s->RemoveLayer(index, false);
        }
        removed.AddLayer(layer);
    }
    frame.broadcast(removed);
    return copies;
}

void CCmdMoveLayer::insertLayer(const Frame& frame, const std::vector<CPtr<CLayer>>& copies, int index)
{
    // Both lists follow frame.spreads, so entry i belongs to spread i. The clamp turns an index
    // past the end of a shorter spread into an append.
    for (size_t i = 0; i < frame.spreads.size() && i < copies.size(); ++i) {
        CSpread* s = frame.spreads[i].get();
        if (s && copies[i])
            s->InsertLayer(std::clamp(index, 0, s->GetLayerCount()), copies[i], false);
    }
}
