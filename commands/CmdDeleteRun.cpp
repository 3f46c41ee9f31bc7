/*
 * Removes whole animation runs from their layers, starting from whichever members are selected.
 * InnerDo notes each member with its layer and position just before taking it off, and InnerUndo
 * walks those notes backwards. Selected objects without a run are left alone.
 */
#include "commands/CmdDeleteRun.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"

#include <set>

namespace {

constexpr unsigned kCmdDeleteRunDescription = 193;   // "Delete Run"

} // namespace

CCmdDeleteRun::CCmdDeleteRun() = default;

// The removal notes are not copied, so a clone starts with nothing to undo.
CCmdDeleteRun::CCmdDeleteRun(const CCmdDeleteRun& other) : Kernel::CRefCount(), CCmdTransformBase(other) {}

CCmdDeleteRun::~CCmdDeleteRun() = default;

QString CCmdDeleteRun::GetDescription(int) const { return LoadResString(kCmdDeleteRunDescription); }
CPtr<OCCmd> CCmdDeleteRun::Clone() const { return MakePtr<CCmdDeleteRun>(*this); }
bool CCmdDeleteRun::WantsGhost() const { return true; }

void CCmdDeleteRun::InnerDo(CSelection& selection)
{
    m_removed.clear();
    CVantilDoc* document = selection.GetDocument();
    if (document)
        document->BroadcastHint(Broadcast::ObjectsRemoving, &selection);
    std::set<const CAnimationRun*> done;
    const CSelection::ObjectList objects = selection.GetObjects();
    for (const CPtr<CBaseDo>& object : objects) {
        const CPtr<CAnimationRun> run = object ? object->GetAnimationRun() : nullptr;
        // Two selected members of one run would otherwise have the run handled twice; the insert
        // fails for the second.
        if (!run || !done.insert(run.get()).second)
            continue;
        // A snapshot: taking a member off its layer takes it off its frame too.
        const std::vector<CPtr<CBaseDo>> members(run->GetObjects().begin(), run->GetObjects().end());
        for (const CPtr<CBaseDo>& member : members) {
            const CPtr<CLayer> layer = member->GetLayer();
            if (!layer)
                continue;
            // The position is the one at this moment, after earlier removals. With A at 0 and B at
            // 1 on one layer, A is noted at 0 and then B at 0 as well.
            m_removed.push_back({member, layer, layer->FindZOrder(member.get())});
            layer->RemoveObject(member);
        }
    }
    if (document)
        document->BroadcastHint(Broadcast::ObjectsRemoved, &selection);
}

void CCmdDeleteRun::InnerUndo(CSelection&)
{
    // Reverse order makes the noted positions fit: B goes in at 0, then A at 0 pushes it back to
    // 1. Forward order would leave B below A.
    for (auto it = m_removed.rbegin(); it != m_removed.rend(); ++it) {
        it->layer->InsertObject(it->member, it->position, true);
        it->layer->ReattachObjects();
    }
}
