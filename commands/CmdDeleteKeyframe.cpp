/*
 * Removes one frame of a keyframe animation and records what is needed to rebuild it. BaseDo only
 * checks that the frame can go; Redo does the work, the first time as well as later. Redo fills
 * the three records afresh, and Undo replays them once the frame is back.
 */
#include "commands/CmdDeleteKeyframe.h"

#include "animation/KeyFrameUpdate.h"
#include "animation/KeyframeManager.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "render/ViewRedrawHint.h"

namespace {

constexpr unsigned kDeleteKeyframeText = 442;   // "Delete Keyframe"

} // namespace

CCmdDeleteKeyframe::CCmdDeleteKeyframe(CVantilDoc* document, int frame) : m_document(document), m_frame(frame) {}

CCmdDeleteKeyframe::~CCmdDeleteKeyframe() = default;

QString CCmdDeleteKeyframe::GetDescription(int) const { return LoadResString(kDeleteKeyframeText); }

bool CCmdDeleteKeyframe::BaseDo(IOCCmdTarget*)
{
    if (!m_document || m_document->GetSpreadCount() < 2 || !m_document->GetSpread(m_frame))
        return false;
    return Redo();
}

bool CCmdDeleteKeyframe::Redo()
{
    m_madeKeys.clear();
    m_left.clear();
    m_spread = m_document->GetSpread(m_frame);
    // m_spread stays null here, so a following Undo returns early too.
    if (!m_spread)
        return true;
    for (const CPtr<CLayer>& layer : m_spread->GetLayers()) {
        for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
            const CPtr<CAnimationRun> run = object ? object->GetAnimationRun() : nullptr;
            if (!run)
                continue;
            // The run keeps a key where it now starts.
            if (run->IsFirstKeyObject(object.get())) {
                // This is asked before the object leaves, while the run still counts it as a
                // member. Only a ghost turned into a key is noted, so Undo leaves a next object
                // that was already a key alone.
                const CPtr<CBaseDo> next = run->GetObjectAtFrame(m_frame + 1);
                if (next && next->IsGhost()) {
                    next->SetGhost(false);
                    m_madeKeys.push_back(next);
                }
            }
            object->LeaveAnimationRun();
            m_left.emplace_back(object, run);
            // In a run of A and B, A leaving makes the size 1, so B leaves too and m_left gets
            // both pairs.
            if (run->GetObjects().size() == 1) {
                const CPtr<CBaseDo> alone(run->GetObjects().front());
                alone->LeaveAnimationRun();
                m_left.emplace_back(alone, run);
            }
        }
    }
    CKeyframeManager(*m_document).DeleteFrames(m_frame, 1);
    tweenAround(m_document->GetSpreadCount());
    return true;
}

bool CCmdDeleteKeyframe::Undo()
{
    if (!m_spread)
        return true;
    CKeyframeManager(*m_document).RestoreFrame(m_frame, m_spread);
    for (const CPtr<CBaseDo>& key : m_madeKeys)
        key->SetGhost(true);
    for (const auto& [object, run] : m_left) {
        run->AddKeyObject(object.get(), true);
        run->SortKeyObjects();
    }
    tweenAround(m_document->GetSpreadCount());
    return true;
}

// The frames that meet at the frame's place.
void CCmdDeleteKeyframe::tweenAround(int count)
{
    // With five frames and frame 4 deleted, count is 4 and only frame 3 is updated; with frame 2
    // deleted, frames 1 and 2 are.
    if (m_frame > 0)
        KeyFrameHelper::UpdateFrame(*m_document, m_frame - 1);
    if (m_frame < count)
        KeyFrameHelper::UpdateFrame(*m_document, m_frame);
    CViewRedrawHint redraw(CViewRedrawHint::kUndoMark);
    m_document->BroadcastHint(Broadcast::Redraw, &redraw);
}
