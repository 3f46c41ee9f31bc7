/*
 * Cuts the runs on one frame's layers between that frame and the next, without regard to the
 * selection. The first cut stores each run's id and full member list; redo goes through the same
 * walk and reuses the stored ids of the new runs. Undo does not join pairs of runs but rebuilds
 * each original from its member list, then refreshes the keys it turned back into ghosts.
 */
#include "commands/CmdBreakTimeline.h"

#include "animation/KeyFrameUpdate.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "render/ObjectKinds.h"
#include "render/ViewRedrawHint.h"

namespace {

constexpr unsigned kBreakTimelineText = 443;   // "Break Timeline"

} // namespace

CCmdBreakTimeline::CCmdBreakTimeline(CVantilDoc* document, int frame) : m_document(document), m_frame(frame) {}

CCmdBreakTimeline::~CCmdBreakTimeline() = default;

QString CCmdBreakTimeline::GetDescription(int) const { return LoadResString(kBreakTimelineText); }

bool CCmdBreakTimeline::BaseDo(IOCCmdTarget*)
{
    // An empty list is what makes cut() record afresh; Redo leaves it filled for that reason.
    m_cuts.clear();
    cut();
    return true;
}

bool CCmdBreakTimeline::Redo()
{
    cut();
    return true;
}

void CCmdBreakTimeline::cut()
{
    m_madeKeys.clear();
    const CPtr<CSpread> spread = m_document ? m_document->GetSpread(m_frame) : nullptr;
    if (!spread)
        return;
    // Must be read before the loop, which starts filling the list.
    const bool first = m_cuts.empty();
    size_t next = 0;
    for (const CPtr<CLayer>& layer : spread->GetLayers()) {
        const std::vector<CPtr<CBaseDo>> objects = layer->GetObjects();
        for (const CPtr<CBaseDo>& object : objects) {
            const CPtr<CAnimationRun> run = object ? object->GetAnimationRun() : nullptr;
            if (!run || ObjectKind::Is(object.get(), ObjectKind::KeyCamera))
                continue;
            const CPtr<CBaseDo> following = run->GetNextKeyObject(object.get());
            // The run ends on this frame, so there is nothing to cut.
            if (!following)
                continue;
            // Members are copied before Split moves the later ones out of the run; undo depends on
            // the full list.
            if (first)
                m_cuts.push_back({run, run->GetAnimationID(), {run->GetObjects().begin(), run->GetObjects().end()}, 0});
            else if (next >= m_cuts.size())
                continue;
            // Counts only the runs that are cut, so a redo meets the records in the order they
            // were made. The reference is good only until the next push_back, which may move the
            // records.
            Cut& record = m_cuts[next++];
            const CPtr<CAnimationRun> split =
                run->Split(following.get(), m_document, first ? CBaseDo::kNoId : record.splitId);
            if (first)
                record.splitId = split ? split->GetAnimationID() : CBaseDo::kNoId;
            if (following->IsGhost()) {
                following->SetGhost(false);
                m_madeKeys.push_back(following);
            }
            KeyFrameHelper::UpdateObjectFromFrame(*m_document, object->GetID(), m_frame, true);
            if (split)
                KeyFrameHelper::UpdateObjectFromFrame(*m_document, following->GetID(), m_frame + 1, true);
            // A run cut right after its first member, say members on frames 3 to 5 cut at 3, keeps
            // a single object and is dissolved. The record still holds the run, so undo can fill
            // it again.
            if (run->GetObjects().size() == 1)
                run->RemoveKeyObject(object.get(), true, false);
        }
    }
    m_document->BroadcastHint(Broadcast::ObjectsEditing);
    m_document->BroadcastHint(Broadcast::ObjectsEdited);
}

bool CCmdBreakTimeline::Undo()
{
    if (!m_document)
        return true;
    for (const CPtr<CBaseDo>& key : m_madeKeys)
        key->SetGhost(true);
    for (const Cut& record : m_cuts) {
        for (const CPtr<CBaseDo>& member : record.members) {
            // Each member first leaves whatever run it is in now, so the rebuild works the same
            // whether the cut made a new run, left a lone member or dissolved the old run.
            member->LeaveAnimationRun();
            member->SetAnimationID(record.animationId);
            record.run->AddKeyObject(member.get(), true);
        }
        record.run->SortKeyObjects();
    }
    // Done only once all the runs are whole again, since the update works from the run's members.
    for (const CPtr<CBaseDo>& key : m_madeKeys)
        KeyFrameHelper::UpdateObjectFromFrame(*m_document, key->GetID(), m_frame + 1, true);
    CViewRedrawHint redraw(CViewRedrawHint::kUndoMark);
    m_document->BroadcastHint(Broadcast::Redraw, &redraw);
    return true;
}
