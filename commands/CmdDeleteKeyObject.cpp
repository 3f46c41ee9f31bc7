/*
 * Deletes the selected objects from one frame and cuts their animation runs there. InnerDo passes
 * each object to remove, which records its layer, position and run before changing them, then
 * splits the run and takes the object out; InnerUndo works through the records from last to first.
 * The ids of the split runs outlive an undo: the first performance fills the list, and later ones
 * read it in the same order.
 */
#include "commands/CmdDeleteKeyObject.h"

#include "animation/KeyFrameUpdate.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/ScriptOptions.h"

namespace {

constexpr unsigned kCmdDeleteKeyObjectDescription = 671;   // "Clear"

} // namespace

CCmdDeleteKeyObject::CCmdDeleteKeyObject() = default;

// A clone starts without records or ids of its own.
CCmdDeleteKeyObject::CCmdDeleteKeyObject(const CCmdDeleteKeyObject& other)
    : Kernel::CRefCount(), CCmdTransformBase(other)
{
}

CCmdDeleteKeyObject::~CCmdDeleteKeyObject() = default;

QString CCmdDeleteKeyObject::GetDescription(int) const { return LoadResString(kCmdDeleteKeyObjectDescription); }
CPtr<OCCmd> CCmdDeleteKeyObject::Clone() const { return MakePtr<CCmdDeleteKeyObject>(*this); }
bool CCmdDeleteKeyObject::WantsGhost() const { return false; }

bool CCmdDeleteKeyObject::CanApplyTo(const CSelection* selection) const
{
    return CCmdTransformBase::CanApplyTo(selection) && !selection->HasKeyCamera();
}

void CCmdDeleteKeyObject::InnerDo(CSelection& selection)
{
    // Only the records start over; the split ids are kept, as a redo needs them.
    m_deleted.clear();
    CVantilDoc* document = selection.GetDocument();
    // Checked before anything changes, so that a camera never leaves the deletion half done.
    if (!document || selection.HasKeyCamera())
        return;
    // Fixes the order of the cuts too, which a redo relies on because it matches ids to cuts by
    // their sequence.
    selection.SortObjects(CSelection::SortHierarchy, false);
    size_t nextId = 0;
    document->BroadcastHint(Broadcast::ObjectsRemoving, &selection);
    // A copy of the list, so the loop does not depend on the selection staying unchanged while
    // objects are removed.
    const CSelection::ObjectList objects = selection.GetObjects();
    for (const CPtr<CBaseDo>& object : objects) {
        if (object && object->GetLayer())
            remove(object, *document, selection.GetSpreadIndex(), nextId);
    }
    // Set only after the whole pass, since remove appends ids as long as this is false and reads
    // them once it is true.
    m_recorded = true;
    document->BroadcastHint(Broadcast::ObjectsRemoved, &selection);
}

void CCmdDeleteKeyObject::remove(const CPtr<CBaseDo>& object, CVantilDoc& document, int frame, size_t& nextId)
{
    const CPtr<CAnimationRun> run = object->GetAnimationRun();
    // The stacking position is read before the object leaves its layer. Without a run the id stays
    // 0 and both lists stay empty.
    Deleted record{object, object->GetLayer(), object->GetLayer()->FindZOrder(object.get()), run, 0, {}, {}};
    if (run) {
        record.animationId = run->GetAnimationID();
        // Listed while the run is still whole, with each ghost flag at the same index as its
        // member, because the steps below change both.
        for (CBaseDo* member : run->GetObjects()) {
            record.members.emplace_back(member);
            record.ghosts.push_back(member->IsGhost());
        }
        // Deleting at frame 5 looks for the member at frame 6. When there is none the run is not
        // cut and no id is used up.
        const CPtr<CBaseDo> next = run->GetObjectAtFrame(frame + 1);
        if (next) {
            next->SetGhost(false);
            const quint32 id = m_recorded && nextId < m_splitIds.size() ? m_splitIds[nextId] : CBaseDo::kNoId;
            const CPtr<CAnimationRun> split = run->Split(next.get(), &document, id);
            // A split that gives no run still stores kNoId, keeping one entry per cut. If the
            // second of three cuts gives none, the third still finds its id at index 2.
            if (!m_recorded)
                m_splitIds.push_back(split ? split->GetAnimationID() : CBaseDo::kNoId);
            ++nextId;
            if (split)
                KeyFrameHelper::UpdateObjectFromFrame(document, split->GetFirstKeyObject()->GetID(), frame + 1, true);
        }
        run->RemoveKeyObject(object.get(), true, true);
        object->ClearAnimationID();
        // A lone member without a script is no run at all.
        if (run->GetObjects().size() == 1 && *run->GetScriptOptions() == CAnimationRun::DefaultScriptOptions()) {
            // The run lists plain pointers, so the member is held here by a counted one while it
            // is taken out.
            const CPtr<CBaseDo> lone(run->GetObjects().front());
            run->RemoveKeyObject(lone.get(), true, true);
            lone->ClearAnimationID();
        }
    }
    record.layer->RemoveObject(object);
    // Moved away last, since the line above still goes through the record's layer.
    m_deleted.push_back(std::move(record));
}

void CCmdDeleteKeyObject::InnerUndo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    // Each position was taken after the earlier objects had left. If neighbours at 0 and 1 go in
    // that order, both are recorded at 0; putting the second back first and then the other at 0
    // restores their order.
    for (auto it = m_deleted.rbegin(); it != m_deleted.rend(); ++it) {
        it->layer->InsertObject(it->object, it->position, true);
        it->layer->ReattachObjects();
        if (!it->run)
            continue;
        for (size_t i = 0; i < it->members.size(); ++i) {
            const CPtr<CBaseDo>& member = it->members[i];
            // After a cut a member may belong to the split run, which it has to leave before it
            // takes the old id.
            if (member->GetAnimationRun() != it->run)
                member->LeaveAnimationRun();
            member->SetAnimationID(it->animationId);
            // Asked again once the id is set, so that a member already back in the run is not
            // added twice.
            if (member->GetAnimationRun() != it->run)
                it->run->AddKeyObject(member.get(), true);
            member->SetGhost(it->ghosts[i]);
        }
        // Sorted once all members are back, and before the frame update that reads the run's
        // object.
        it->run->SortKeyObjects();
        if (document)
            KeyFrameHelper::UpdateObjectFromFrame(*document, it->object->GetID(), selection.GetSpreadIndex(), true);
    }
    if (document)
        document->BroadcastHint(Broadcast::ObjectsAdded, &selection);
}
