/*
 * Cuts animation runs off on one side of the current frame. InnerDo hands each selected object
 * that has a run to truncate, which takes the members out of both run and layer and logs them in
 * m_removed; selected ghosts that become keys go into m_madeKeys. InnerUndo works from these two
 * lists alone, so each do step empties them first.
 */
#include "commands/CmdTruncateForward.h"
#include "commands/RedrawViews.h"

#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "document/BroadcastCodes.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "render/ViewRedrawHint.h"

namespace {

constexpr unsigned kCmdTruncateForwardDescription = 213;   // "Delete Forward"

} // namespace

CCmdTruncateForward::CCmdTruncateForward() = default;

CCmdTruncateForward::CCmdTruncateForward(int step) : m_step(step) {}

// A clone starts with nothing removed.
CCmdTruncateForward::CCmdTruncateForward(const CCmdTruncateForward& other)
    : Kernel::CRefCount(), CCmdTransformBase(other), m_step(other.m_step)
{
}

CCmdTruncateForward::~CCmdTruncateForward() = default;

QString CCmdTruncateForward::GetDescription(int) const { return LoadResString(kCmdTruncateForwardDescription); }
bool CCmdTruncateForward::CanRepeat(IOCCmdTarget*) const { return false; }
CPtr<OCCmd> CCmdTruncateForward::Clone() const { return MakePtr<CCmdTruncateForward>(*this); }
bool CCmdTruncateForward::WantsGhost() const { return true; }

void CCmdTruncateForward::InnerDo(CSelection& selection)
{
    m_removed.clear();
    m_madeKeys.clear();
    CVantilDoc* document = selection.GetDocument();
    if (!document)
        return;
    // The loop walks a copy of the list, so it does not depend on the selection's own list while
    // layers are being changed.
    const CSelection::ObjectList objects = selection.GetObjects();
    for (const CPtr<CBaseDo>& object : objects) {
        if (object && object->GetAnimationRun())
            truncate(object, selection.GetSpreadIndex());
    }
    RedrawAllViews(*document);
}

void CCmdTruncateForward::truncate(const CPtr<CBaseDo>& object, int frame)
{
    const CPtr<CAnimationRun> run = object->GetAnimationRun();
    int first = 0;
    int last = 0;
    if (!run->GetFrameRange(first, last))
        return;
    // For a run over frames 2 to 8 and current frame 5, step +1 covers 6 to 8 and step -1 covers 2
    // to 4. At the run's end the range is empty and nothing is removed.
    const int from = m_step > 0 ? frame + 1 : first;
    const int to = m_step > 0 ? last : frame - 1;
    for (int j = from; j <= to; ++j) {
        const CPtr<CBaseDo> member = run->GetObjectAtFrame(j);
        const CPtr<CLayer> layer = member ? member->GetLayer() : nullptr;
        if (!layer)
            continue;
        // The position has to be read while the member is still in its layer. The record's
        // pointers also keep member, layer and run alive until undo.
        m_removed.push_back({member, layer, layer->FindZOrder(member.get()), run});
        run->RemoveKeyObject(member.get(), true, false);
        layer->RemoveObject(member);
        layer->ReattachObjects();
    }
    if (object->IsGhost()) {
        object->SetGhost(false);
        m_madeKeys.push_back(object);
    }
}

void CCmdTruncateForward::InnerUndo(CSelection& selection)
{
    for (const CPtr<CBaseDo>& key : m_madeKeys)
        key->SetGhost(true);
    // Last removed first, so that every position is counted among the objects that were there.
    for (auto it = m_removed.rbegin(); it != m_removed.rend(); ++it) {
        // Neighbours at positions 4 and 5 of one layer are recorded as 4 and 4, as the second
        // moves down once the first is gone. In reverse, the second returns to 4 and the first
        // then pushes it back to 5.
        it->layer->InsertObject(it->member, it->position, true);
        it->layer->ReattachObjects();
        it->member->SetAnimationID(it->run->GetAnimationID());
        it->run->AddKeyObject(it->member.get(), true);
    }
    if (CVantilDoc* document = selection.GetDocument())
        RedrawAllViews(*document);
}
