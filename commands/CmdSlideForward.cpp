/*
 * Moves whole animation runs to later or earlier frames by taking each member off its layer and
 * putting it on the matching layer of another frame. InnerDo calls slide once per run; slide asks
 * shiftFor how far the run can go and logs each move in m_moves. InnerUndo plays that log
 * backwards. The sign of m_step gives the direction, so the same code serves both.
 */
#include "commands/CmdSlideForward.h"
#include "commands/RedrawViews.h"

#include "commands/RunFrames.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "render/ViewRedrawHint.h"

#include <algorithm>
#include <deque>
#include <set>

namespace {

constexpr unsigned kCmdSlideForwardDescription = 282;   // "Slide Forward"

// The AnimationIDs of the objects below the member on its layer that belong to the same run, from the bottom up.
std::deque<quint32> sameRunBelow(const CLayer& layer, const CBaseDo& member, const CAnimationRun& run)
{
    std::deque<quint32> ids;
    // Walks down and pushes to the front: with run members 5 and 7 below, 7 being the higher, 7
    // goes in first and 5 ends up ahead of it.
    for (int k = layer.FindZOrder(&member) - 1; k >= 0; --k) {
        const CPtr<CBaseDo> below = layer.GetObject(k);
        if (below && run.FindKeyObject(below.get()))
            ids.push_front(below->GetAnimationID());
    }
    return ids;
}

} // namespace

CCmdSlideForward::CCmdSlideForward(int frameCount) : m_frameCount(frameCount) {}

CCmdSlideForward::CCmdSlideForward(int frameCount, int step) : m_frameCount(frameCount), m_step(step) {}

// A clone starts with nothing moved.
CCmdSlideForward::CCmdSlideForward(const CCmdSlideForward& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_frameCount(other.m_frameCount), m_step(other.m_step)
{
}

CCmdSlideForward::~CCmdSlideForward() = default;

QString CCmdSlideForward::GetDescription(int) const { return LoadResString(kCmdSlideForwardDescription); }
CPtr<OCCmd> CCmdSlideForward::Clone() const { return MakePtr<CCmdSlideForward>(*this); }
bool CCmdSlideForward::WantsGhost() const { return true; }

int CCmdSlideForward::shiftFor(int first, int last, int spreadCount) const
{
    // The room is the number of frames free ahead of the run. With 10 frames and a run on 2 to 5
    // it is 4 forward and 2 backward; a request for 6 forward is cut to 4, and -1 takes the whole
    // room.
    const int room = m_step > 0 ? std::max(spreadCount - last - 1, 0) : first;
    return m_frameCount == -1 ? room : std::clamp(m_frameCount, 0, room);
}

void CCmdSlideForward::InnerDo(CSelection& selection)
{
    m_moves.clear();
    m_shownFrame = -1;
    CVantilDoc* document = selection.GetDocument();
    if (!document)
        return;
    // Two selected members of one run move it once.
    std::set<const CAnimationRun*> moved;
    // A separate list, because slide takes objects off their layers while this loop runs.
    const CSelection::ObjectList objects = selection.GetObjects();
    for (const CPtr<CBaseDo>& object : objects) {
        const CPtr<CAnimationRun> run = object ? object->GetAnimationRun() : nullptr;
        if (run && moved.insert(run.get()).second)
            slide(object, *document);
    }
    RedrawAllViews(*document);
}

void CCmdSlideForward::slide(const CPtr<CBaseDo>& object, CVantilDoc& document)
{
    const CPtr<CAnimationRun> run = object->GetAnimationRun();
    int first = 0;
    int last = 0;
    if (!run->GetFrameRange(first, last))
        return;
    const int shift = shiftFor(first, last, document.GetSpreadCount());
    if (shift == 0)
        return;
    // Set by the first run that moves: the lowest frame involved, which is the old start going
    // forward and the new start going backward.
    if (m_shownFrame < 0)
        m_shownFrame = m_step > 0 ? first : first - shift;
    // The member farthest along goes first, so that no member lands on a frame still to be read.
    for (int j = m_step > 0 ? last : first; m_step > 0 ? j >= first : j <= last; j -= m_step) {
        // For a run on 2 to 5 shifted forward by 2, the member on 5 leaves for 7 before the one on
        // 3 is moved onto 5.
        const CPtr<CBaseDo> member = run->GetObjectAtFrame(j);
        const CPtr<CLayer> layer = member ? member->GetLayer() : nullptr;
        if (!OC_VERIFY(layer))
            continue;
        const CPtr<CSpread> target = document.GetSpread(j + m_step * shift);
        const CPtr<CLayer> targetLayer =
            target ? RunFrames::LayerOnFrame(*target, RunFrames::LayerIndexIn(layer->GetSpread(), layer.get())) : nullptr;
        if (!OC_VERIFY(targetLayer))
            continue;
        // Both this and the recorded position need the member still on its old layer, so they come
        // before RemoveObject.
        const std::deque<quint32> below = sameRunBelow(*layer, *member, *run);
        m_moves.push_back({member, layer, layer->FindZOrder(member.get())});
        layer->RemoveObject(member);
        const int position = std::min(RunFrames::PositionAbove(*targetLayer, below), targetLayer->GetObjectCount());
        targetLayer->InsertObject(member, position, true);
        targetLayer->ReattachObjects();
    }
    run->SortKeyObjects();
}

void CCmdSlideForward::InnerUndo(CSelection& selection)
{
    // Last moved first, so that each member returns to the position it was taken from.
    for (auto it = m_moves.rbegin(); it != m_moves.rend(); ++it) {
        if (const CPtr<CLayer> now = it->member->GetLayer())
            now->RemoveObject(it->member);
        it->layer->InsertObject(it->member, std::min(it->position, it->layer->GetObjectCount()), true);
        it->layer->ReattachObjects();
    }
    // Sorting waits until the members are back on their frames, and the set makes sure a run is
    // sorted once however many of its members moved.
    std::set<CAnimationRun*> runs;
    for (const Move& move : m_moves) {
        if (const CPtr<CAnimationRun> run = move.member->GetAnimationRun(); run && runs.insert(run.get()).second)
            run->SortKeyObjects();
    }
    if (CVantilDoc* document = selection.GetDocument())
        RedrawAllViews(*document);
}
