#include "commands/CmdRunForward.h"
#include "commands/RedrawViews.h"

#include "commands/RunFrames.h"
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

#include <algorithm>
#include <deque>

namespace {

constexpr unsigned kCmdRunForwardDescription = 281;   // "Run Forward"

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

CCmdRunForward::CCmdRunForward(int frameCount, int step) : m_frameCount(frameCount), m_step(step) {}

// A clone starts without copies of its own.
CCmdRunForward::CCmdRunForward(const CCmdRunForward& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_frameCount(other.m_frameCount), m_step(other.m_step)
{
}

CCmdRunForward::~CCmdRunForward() = default;

QString CCmdRunForward::GetDescription(int) const { return LoadResString(kCmdRunForwardDescription); }
bool CCmdRunForward::CanRepeat(IOCCmdTarget*) const { return false; }
CPtr<OCCmd> CCmdRunForward::Clone() const { return MakePtr<CCmdRunForward>(*this); }

void CCmdRunForward::InnerDo(CSelection& selection)
{
    // A redo makes the copies again under the "ID"s of the first performance, so that later commands on the stack
    // that name them still find them.
    m_redo = !m_copyIds.empty();
    m_nextCopy = 0;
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
    const int layerIndex = RunFrames::LayerIndexIn(selection.GetSpread(), layer.get());
    const std::deque<quint32> below = animatedBelow(*layer, layer->FindZOrder(object.get()));
    // end is one frame past the farthest frame that receives a copy.
    int end = m_step > 0 ? document.GetSpreadCount() : -1;
    if (m_frameCount != -1)
        end = m_step > 0 ? std::min(frame + m_frameCount + 1, end) : std::max(frame - m_frameCount - 1, end);

    CPtr<CBaseDo> lastCopy;
    for (int j = frame + m_step; m_step * (end - j) > 0; j += m_step) {
        const CPtr<CSpread> spread = document.GetSpread(j);
        const CPtr<CLayer> target = spread ? RunFrames::LayerOnFrame(*spread, layerIndex) : nullptr;
        if (!target)
            continue;
        const int position = RunFrames::PositionAbove(*target, below);
        ensureRun(*object, document);
        const CPtr<CBaseDo> copy = object->CloneAsGhost();
        if (!OC_VERIFY(copy))
            continue;
        if (m_redo && m_nextCopy < m_copyIds.size())
            copy->SetID(m_copyIds[m_nextCopy]);
        ++m_nextCopy;
        if (target->GetObjectCount() < position)
            target->AddObject(copy);
        else
            target->InsertObject(copy, position, true);
        target->SetSpread(spread.get());
        if (!m_redo)
            m_copyIds.push_back(copy->GetID());
        hint.AddObject(copy);
        lastCopy = copy;
    }
    if (!lastCopy)
        return;
    KeyFrameHelper::UnghostObjectById(document, lastCopy->GetID());
    // Copies join at the end of the run; frame order is what every run query expects.
    if (const CPtr<CAnimationRun> run = object->GetAnimationRun())
        run->SortKeyObjects();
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
    RedrawAllViews(*document);
}
