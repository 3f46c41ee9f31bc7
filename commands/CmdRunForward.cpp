#include "commands/CmdRunForward.h"

#include "document/KeyFrameHelper.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "view/ObjectsEditHint.h"
#include "document/Selection.h"
#include "render/ViewRedrawHint.h"

#include <algorithm>
#include <deque>

namespace {

constexpr unsigned kCmdRunForwardDescription = 281;   // "Run Forward"

int layerIndexIn(const CSpread* spread, const CLayer* layer)
{
    if (!spread || !layer)
        return -1;
    const auto& layers = spread->GetLayers();
    const auto it = std::find_if(layers.begin(), layers.end(), [layer](const CPtr<CLayer>& l) { return l.get() == layer; });
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

// A layer index the frame does not have falls back to its first layer.
CPtr<CLayer> layerOnFrame(const CSpread& spread, int index)
{
    if (index >= 0 && index < spread.GetLayerCount())
        return spread.GetLayer(index);
    OCAssertFailed(__FILE__, __LINE__, "CCmdRunForward: the frame lacks the layer");
    return spread.GetLayerCount() > 0 ? spread.GetLayer(0) : nullptr;
}

// The AnimationIDs of the animated objects below position on the layer, from the bottom up.
std::deque<quint32> animatedBelow(const CLayer& layer, int position)
{
    std::deque<quint32> ids;
    for (int k = position - 1; k >= 0; --k) {
        const CPtr<CBaseDo> below = layer.GetObject(k);
        if (below && KeyFrameHelper::IsObjectInRun(*below))
            ids.push_front(below->GetAnimationID());
    }
    return ids;
}

// One above the topmost counterpart on the target layer of the last animated object below that has one there;
// 0 when none has.
int insertPosition(const CLayer& target, const std::deque<quint32>& below)
{
    int position = 0;
    for (quint32 id : below) {
        for (int k = 0; k < target.GetObjectCount(); ++k) {
            const CPtr<CBaseDo> object = target.GetObject(k);
            if (object && object->GetAnimationID() == id)
                position = k + 1;
        }
    }
    return position;
}

void ensureRun(CBaseDo& object, CVantilDoc& document)
{
    if (object.GetAnimationRun())
        return;
    // Copies find their counterparts by AnimationID: an object without one gets one before it runs.
    if (object.GetAnimationID() == CBaseDo::kNoId)
        object.SetAnimationID(document.NextAnimationID());
    object.SetAnimationRun(MakePtr<CAnimationRun>(object.GetAnimationID()));
}

} // namespace

CCmdRunForward::CCmdRunForward(int frameCount) : m_frameCount(frameCount) {}

CCmdRunForward::CCmdRunForward(const CCmdRunForward& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_frameCount(other.m_frameCount), m_copyIds(other.m_copyIds)
{
}

QString CCmdRunForward::GetDescription(int) const { return LoadResString(kCmdRunForwardDescription); }
bool CCmdRunForward::CanRepeat(IOCCmdTarget*) const { return false; }
CPtr<OCCmd> CCmdRunForward::Clone() const { return MakePtr<CCmdRunForward>(*this); }

void CCmdRunForward::InnerDo(CSelection& selection)
{
    m_copyIds.clear();
    CVantilDoc* document = selection.GetDocument();
    if (!document)
        return;
    CObjectsEditHint hint(document, CObjectsEditHint::Added);
    selection.SortObjects(CSelection::SortDepth, false);
    const CSelection::ObjectList objects = selection.GetObjects();
    for (const CPtr<CBaseDo>& object : objects) {
        if (object)
            runObject(object, selection, hint);
    }
    if (!hint.IsEmpty())
        document->BroadcastHint(Broadcast::ObjectsEditedHint, &hint);
}

void CCmdRunForward::runObject(const CPtr<CBaseDo>& object, const CSelection& selection, CObjectsEditHint& hint)
{
    CVantilDoc& document = *selection.GetDocument();
    const CPtr<CLayer> layer = object->GetLayer();
    if (!layer)
        return;
    const int frame = selection.GetSpreadIndex();
    const int layerIndex = layerIndexIn(selection.GetSpread(), layer.get());
    const std::deque<quint32> below = animatedBelow(*layer, layer->FindZOrder(object.get()));
    int last = document.GetSpreadCount();
    if (m_frameCount != -1)
        last = std::min(frame + m_frameCount + 1, last);

    CPtr<CBaseDo> lastCopy;
    for (int j = frame + 1; j < last; ++j) {
        const CPtr<CSpread> spread = document.GetSpread(j);
        const CPtr<CLayer> target = spread ? layerOnFrame(*spread, layerIndex) : nullptr;
        if (!target)
            continue;
        const int position = insertPosition(*target, below);
        ensureRun(*object, document);
        const CPtr<CBaseDo> copy = object->CloneAsGhost();
        if (!OC_VERIFY(copy))
            continue;
        if (target->GetObjectCount() < position)
            target->AddObject(copy);
        else
            target->InsertObject(copy, position, true);
        target->SetSpread(spread.get());
        m_copyIds.push_back(copy->GetID());
        hint.AddObject(copy);
        lastCopy = copy;
    }
    if (lastCopy)
        KeyFrameHelper::UnghostObjectById(document, lastCopy->GetID());
}

void CCmdRunForward::InnerUndo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (!document)
        return;
    CObjectsEditHint hint(document, CObjectsEditHint::LeftWithLayer);
    for (quint32 id : m_copyIds) {
        const CPtr<CBaseDo> copy = document->FindDocumentObjectById(id);
        if (!copy)
            continue;
        hint.AddObject(copy);
        copy->SetAnimationRun(nullptr);
        if (const CPtr<CLayer> layer = copy->GetLayer())
            layer->RemoveObject(copy);
    }
    if (!hint.IsEmpty())
        document->BroadcastHint(Broadcast::ObjectsEditedHint, &hint);
    CViewRedrawHint redraw(CViewRedrawHint::kUndoMark);
    document->BroadcastHint(Broadcast::Redraw, &redraw);
}
