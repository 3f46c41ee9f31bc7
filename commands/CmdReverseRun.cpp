#include "commands/CmdReverseRun.h"
#include "commands/RedrawViews.h"

#include "commands/RunFrames.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "view/DocChangeScope.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr unsigned kCmdReverseRunDescription = 197;   // "Reverse Run"

struct Place {
    CPtr<CBaseDo> member;
    CPtr<CLayer> layer;
    int position = 0;
};

// Reverses the run on its frames; returns the member that now lies on the frame (null when none does).
CPtr<CBaseDo> reverse(CAnimationRun& run, int frame)
{
    int first = 0;
    int last = 0;
    // A run with a gap has no member to trade with on some frame.
    if (!run.GetFrameRange(first, last) || !RunFrames::HasNoGap(run))
        return nullptr;
    std::vector<Place> places;
    for (int j = first; j <= last; ++j) {
        const CPtr<CBaseDo> member = run.GetObjectAtFrame(j);
        const CPtr<CLayer> layer = member->GetLayer();
        places.push_back({member, layer, layer->FindZOrder(member.get())});
    }
    for (const Place& place : places)
        place.layer->RemoveObject(place.member);
    CPtr<CBaseDo> onFrame;
    // Lowest positions first on each layer, so that every index is counted as it was.
    for (size_t k = 0; k < places.size(); ++k) {
        const CPtr<CBaseDo>& moved = places[places.size() - 1 - k].member;
        places[k].layer->InsertObject(moved, std::min(places[k].position, places[k].layer->GetObjectCount()), true);
        places[k].layer->ReattachObjects();
        if (first + static_cast<int>(k) == frame)
            onFrame = moved;
    }
    run.SortKeyObjects();
    return onFrame;
}

} // namespace

CCmdReverseRun::CCmdReverseRun() = default;

CCmdReverseRun::CCmdReverseRun(const CCmdReverseRun& other) : Kernel::CRefCount(), CCmdTransformBase(other) {}

CCmdReverseRun::~CCmdReverseRun() = default;

QString CCmdReverseRun::GetDescription(int) const { return LoadResString(kCmdReverseRunDescription); }
CPtr<OCCmd> CCmdReverseRun::Clone() const { return MakePtr<CCmdReverseRun>(*this); }
bool CCmdReverseRun::WantsGhost() const { return false; }

void CCmdReverseRun::InnerDo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (!document)
        return;
    const int frame = selection.GetSpreadIndex();
    selection.SortObjects(CSelection::SortDepth, false);
    std::set<const CAnimationRun*> done;
    CSelection::ObjectList shown;
    const CSelection::ObjectList objects = selection.GetObjects();
    for (const CPtr<CBaseDo>& object : objects) {
        const CPtr<CAnimationRun> run = object ? object->GetAnimationRun() : nullptr;
        if (!run || !done.insert(run.get()).second)
            continue;
        if (const CPtr<CBaseDo> onFrame = reverse(*run, frame))
            shown.push_back(onFrame);
    }
    // The private selection names the members that are on the frame now, so that undo finds the runs again.
    selection.ReplaceAll(shown, frame);
    if (CSelection* current = document->GetSelection(); current && current != &selection) {
        const CDocChangeScope scope(document);
        current->ReplaceAll(shown, frame);
    }
    RedrawAllViews(*document);
}

void CCmdReverseRun::InnerUndo(CSelection& selection) { InnerDo(selection); }
