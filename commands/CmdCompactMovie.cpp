/*
 * Deletes the inner frames that hold nothing but ghosts and adds the time of each to the frame
 * before it, so the total duration stays the same. Redo does the search and BaseDo merely checks
 * the document first. For each deleted frame a record keeps the spread, its index at that moment,
 * its duration and the run memberships cut, and Undo works through the records from last to first.
 */
#include "commands/CmdCompactMovie.h"
#include "commands/RedrawViews.h"

#include "animation/KeyFrameUpdate.h"
#include "animation/KeyframeManager.h"
#include "document/BroadcastCodes.h"
#include "document/DocumentExternalFile.h"
#include "document/FrameMarker.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCResString.h"

namespace {

constexpr unsigned kCompactTimelineText = 311;   // "Compact Timeline"

// A marked frame (marker type other than 0) stays: the movie output names or reads it.
bool HoldsOnlyGhosts(const CSpread& spread)
{
    return spread.GetSound().GetPath().GetPath().isEmpty() && spread.GetFrameActions().isEmpty()
           && spread.GetFrameMarker().GetType() == 0 && !KeyFrameHelper::HasUnghostedObject(&spread);
}

} // namespace

CCmdCompactMovie::CCmdCompactMovie(CVantilDoc* document) : m_document(document) {}

CCmdCompactMovie::~CCmdCompactMovie() = default;

QString CCmdCompactMovie::GetDescription(int) const { return LoadResString(kCompactTimelineText); }

bool CCmdCompactMovie::BaseDo(IOCCmdTarget*)
{
    if (!m_document)
        return false;
    return Redo();
}

bool CCmdCompactMovie::Redo()
{
    m_removed.clear();
    CKeyframeManager frames(*m_document);
    // Starting at 1 and stopping before the last index spares both end frames; with two frames or
    // fewer nothing happens. The count is read again each time because deletions shrink it.
    for (int i = 1; i < m_document->GetSpreadCount() - 1;) {
        const CPtr<CSpread> spread = m_document->GetSpread(i);
        if (!HoldsOnlyGhosts(*spread)) {
            ++i;
            continue;
        }
        const int duration = spread->GetDuration();
        m_removed.push_back({i, duration, spread, {}});
        for (const CPtr<CLayer>& layer : spread->GetLayers()) {
            for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
                // The run is fetched and recorded before the object leaves it, as undo needs it to
                // join the object again.
                if (const CPtr<CAnimationRun> run = object ? object->GetAnimationRun() : nullptr) {
                    m_removed.back().members.emplace_back(object, run);
                    object->LeaveAnimationRun();
                }
            }
        }
        // The next frame slides into this index, so i does not advance. If frames 2 and 3 go, both
        // records hold index 2, and a frame 1 of duration 10 grows by 5 and 7 to 15 and then 22.
        frames.DeleteFrames(i, 1);
        const CPtr<CSpread> before = m_document->GetSpread(i - 1);
        before->SetDuration(before->GetDuration() + duration);
    }
    // The frames before the gaps have not moved: the later gaps lie further on.
    for (const Removed& removed : m_removed)
        KeyFrameHelper::UpdateFrame(*m_document, removed.index - 1);
    RedrawAllViews(*m_document);
    return true;
}

bool CCmdCompactMovie::Undo()
{
    CKeyframeManager frames(*m_document);
    // Back in the opposite order, each frame to the place it was taken from.
    for (auto it = m_removed.rbegin(); it != m_removed.rend(); ++it) {
        // In reverse order, index - 1 is again the frame that received the time: 22 falls to 15
        // and then to 10.
        const CPtr<CSpread> before = m_document->GetSpread(it->index - 1);
        before->SetDuration(before->GetDuration() - it->duration);
        frames.RestoreFrame(it->index, it->spread);
        for (const auto& [object, run] : it->members) {
            run->AddKeyObject(object.get(), true);
            // Later frames come back before earlier ones, so members rejoin a run out of order and
            // it has to be sorted.
            run->SortKeyObjects();
        }
    }
    for (const Removed& removed : m_removed)
        KeyFrameHelper::UpdateFrame(*m_document, removed.index);
    RedrawAllViews(*m_document);
    return true;
}
