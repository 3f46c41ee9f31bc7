/*
 * Extends an animation run by copying its members onto further frames, each round shifted so that
 * the motion carries on. InnerDo passes each selected object that has a run to repeat, which does
 * the copying in either direction, depending on the sign of m_step. The first do records the IDs
 * of the copies in order; a redo gives the same IDs out again, and InnerUndo finds the copies by
 * them.
 */
#include "commands/CmdRepeatForward.h"
#include "commands/RedrawViews.h"

#include "animation/KeyFrameUpdate.h"
#include "commands/RunFrames.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtTranslate.h"

#include <algorithm>
#include <deque>

namespace {

constexpr unsigned kCmdRepeatForwardDescription = 199;   // "Repeat Forward"

// The AnimationIDs of the members of the run below the object on its layer, from the bottom up.
std::deque<quint32> runMembersBelow(const CLayer& layer, const CBaseDo& object, const CAnimationRun& run)
{
    std::deque<quint32> ids;
    // Walks down from just beneath the object; push_front turns that into bottom-up order.
    for (int k = layer.FindZOrder(&object) - 1; k >= 0; --k) {
        const CPtr<CBaseDo> below = layer.GetObject(k);
        if (below && run.FindKeyObject(below.get()))
            ids.push_front(below->GetAnimationID());
    }
    return ids;
}

} // namespace

CCmdRepeatForward::CCmdRepeatForward(int frameCount) : m_frameCount(frameCount) {}

CCmdRepeatForward::CCmdRepeatForward(int frameCount, int step) : m_frameCount(frameCount), m_step(step) {}

// A clone starts without recorded "ID"s, so that its copies never share them with this command's.
CCmdRepeatForward::CCmdRepeatForward(const CCmdRepeatForward& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_frameCount(other.m_frameCount), m_step(other.m_step)
{
}

CCmdRepeatForward::~CCmdRepeatForward() = default;

QString CCmdRepeatForward::GetDescription(int) const { return LoadResString(kCmdRepeatForwardDescription); }
CPtr<OCCmd> CCmdRepeatForward::Clone() const { return MakePtr<CCmdRepeatForward>(*this); }
bool CCmdRepeatForward::WantsGhost() const { return true; }

void CCmdRepeatForward::InnerDo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (!document)
        return;
    // Counts copies across all the objects, so a redo has to visit objects and frames in the same
    // order to match the recorded IDs.
    size_t nextId = 0;
    // A copy of the list, so the loop does not depend on the selection staying unchanged while
    // objects are inserted.
    const CSelection::ObjectList objects = selection.GetObjects();
    for (const CPtr<CBaseDo>& object : objects) {
        if (object && object->GetAnimationRun())
            repeat(object, selection, nextId);
    }
    m_recorded = true;
    RedrawAllViews(*document);
}

void CCmdRepeatForward::repeat(const CPtr<CBaseDo>& object, const CSelection& selection, size_t& nextId)
{
    CVantilDoc& document = *selection.GetDocument();
    const CPtr<CAnimationRun> run = object->GetAnimationRun();
    const CPtr<CLayer> layer = object->GetLayer();
    int first = 0;
    int last = 0;
    // A run on one frame has no motion to repeat; one with a gap has no member to copy for some frame.
    if (!layer || !run->GetFrameRange(first, last) || first == last || !RunFrames::HasNoGap(*run))
        return;
    const int layerIndex = RunFrames::LayerIndexIn(selection.GetSpread(), layer.get());
    const std::deque<quint32> below = runMembersBelow(*layer, *object, *run);
    const CPoint start = RunFrames::CentreOf(*run->GetObjectAtFrame(first));
    const CPoint end = RunFrames::CentreOf(*run->GetObjectAtFrame(last));
    const int frames = last - first;
    const int dx = end.x - start.x;
    const int dy = end.y - start.y;
    // One round moves by the whole path plus one average frame step. Over frames 0 to 4 with x
    // going from 0 to 100, that is 100 + 25 = 125, so the copy of frame 0 lands on frame 5 at 125,
    // one step past the end. The division drops any fraction.
    const CPoint step(m_step * (dx + dx / frames), m_step * (dy + dy / frames));
    CPoint offset = step;

    const int from = m_step > 0 ? last : first;
    int stop = m_step > 0 ? document.GetSpreadCount() : -1;
    // stop is the first frame not filled: with last 4 and a count of 3 it is 8, so frames 5, 6 and
    // 7 are filled. It is held to the document's frames, and a count of -1 runs to their end.
    if (m_frameCount != -1)
        stop = m_step > 0 ? std::min(last + m_frameCount + 1, stop) : std::max(first - m_frameCount - 1, stop);
    int source = m_step > 0 ? first : last;
    for (int target = from + m_step; m_step * (stop - target) > 0; target += m_step) {
        const CPtr<CSpread> spread = document.GetSpread(target);
        const CPtr<CLayer> targetLayer = spread ? RunFrames::LayerOnFrame(*spread, layerIndex) : nullptr;
        const CPtr<CBaseDo> original = run->GetObjectAtFrame(source);
        const CPtr<CBaseDo> copy = original ? original->Clone() : nullptr;
        // Ends this object's repeat; copies already placed stay and remain recorded for undo.
        if (!targetLayer || !copy)
            break;
        copy->ClearIDs();
        // The copy keeps its original's animation ID, by which runMembersBelow identifies members,
        // but not its object ID.
        copy->SetAnimationID(original->GetAnimationID());
        copy->Transform(O2DLtTranslate(offset.x, offset.y));
        // m_copyIds is not written again on a redo, so without the recorded ID undo would not find
        // this copy.
        if (m_recorded && nextId < m_copyIds.size())
            copy->SetID(m_copyIds[nextId]);
        ++nextId;
        // Positions are counted on the object's own layer; the target may hold fewer objects.
        const int position = std::min(RunFrames::PositionAbove(*layer, below), targetLayer->GetObjectCount());
        targetLayer->InsertObject(copy, position, true);
        targetLayer->ReattachObjects();
        if (!m_recorded)
            m_copyIds.push_back(copy->GetID());
        run->AddKeyObject(copy.get(), true);
        source += m_step;
        // After the last source member the next round starts over, one step further on: 125
        // becomes 250 in the example above.
        if (source > last || source < first) {
            source = m_step > 0 ? first : last;
            offset = offset + step;
        }
        KeyFrameHelper::UpdateObjectFromFrame(document, copy->GetID(), target, true);
    }
}

void CCmdRepeatForward::InnerUndo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (!document)
        return;
    // The IDs are kept for the next redo. A copy that no longer exists is skipped, and the others
    // are detached from the run before they leave their layer.
    for (quint32 id : m_copyIds) {
        const CPtr<CBaseDo> copy = document->FindDocumentObjectById(id);
        if (!copy)
            continue;
        copy->SetAnimationRun(nullptr);
        if (const CPtr<CLayer> layer = copy->GetLayer())
            layer->RemoveObject(copy);
    }
    RedrawAllViews(*document);
}
