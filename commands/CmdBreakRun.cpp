/*
 * Walks the selection and splits each run found there, keeping a record per split that InnerUndo
 * plays backwards. The records are rebuilt by every do, while the ids of the new runs outlive
 * undo; a filled id list is also how InnerDo recognises a redo.
 */
#include "commands/CmdBreakRun.h"

#include "animation/KeyFrameUpdate.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "render/ObjectKinds.h"

namespace {

constexpr unsigned kCmdBreakRunDescription = 448;   // "Break Run"

} // namespace

CCmdBreakRun::CCmdBreakRun() = default;

// A clone starts without breaks or ids of its own.
CCmdBreakRun::CCmdBreakRun(const CCmdBreakRun& other) : Kernel::CRefCount(), CCmdTransformBase(other) {}

CCmdBreakRun::~CCmdBreakRun() = default;

QString CCmdBreakRun::GetDescription(int) const { return LoadResString(kCmdBreakRunDescription); }
CPtr<OCCmd> CCmdBreakRun::Clone() const { return MakePtr<CCmdBreakRun>(*this); }
bool CCmdBreakRun::WantsGhost() const { return false; }

void CCmdBreakRun::InnerDo(CSelection& selection)
{
    m_breaks.clear();
    CVantilDoc* document = selection.GetDocument();
    if (!document)
        return;
    const int frame = selection.GetSpreadIndex();
    const bool redo = !m_splitIds.empty();
    size_t nextId = 0;
    const CSelection::ObjectList objects = selection.GetObjects();
    for (const CPtr<CBaseDo>& object : objects) {
        const CPtr<CAnimationRun> run = object ? object->GetAnimationRun() : nullptr;
        if (!run || ObjectKind::Is(object.get(), ObjectKind::KeyCamera))
            continue;
        const CPtr<CBaseDo> next = run->GetNextKeyObject(object.get());
        if (!OC_VERIFY(next))
            continue;
        // Ids are matched by position: each split takes the next slot in selection order. A split
        // that made no new run stores kNoId, which keeps the following slots aligned.
        const quint32 id = redo && nextId < m_splitIds.size() ? m_splitIds[nextId] : CBaseDo::kNoId;
        ++nextId;
        Break record{run, next, run->Split(next.get(), document, id), next->IsGhost()};
        if (!redo)
            m_splitIds.push_back(record.split ? record.split->GetAnimationID() : CBaseDo::kNoId);
        // The ghost state was noted in the record before being cleared here; undo needs it to know
        // which members to turn back.
        if (record.madeKey)
            next->SetGhost(false);
        // The kept run is updated from the current frame, the new one from the frame after it,
        // where it begins.
        KeyFrameHelper::UpdateObjectFromFrame(*document, object->GetID(), frame, true);
        // A lone trailing member left without a run has nothing to tween.
        if (record.split)
            KeyFrameHelper::UpdateObjectFromFrame(*document, next->GetID(), frame + 1, true);
        m_breaks.push_back(record);
    }
}

void CCmdBreakRun::InnerUndo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    // Last break first, the reverse of the order in which they were made.
    for (auto it = m_breaks.rbegin(); it != m_breaks.rend(); ++it) {
        if (it->madeKey)
            it->next->SetGhost(true);
        if (it->split) {
            it->run->Absorb(it->split);
        } else {
            // No second run exists to absorb, so the lone member takes the run's id again and is
            // added back by itself.
            it->next->SetAnimationID(it->run->GetAnimationID());
            it->run->AddKeyObject(it->next.get(), true);
        }
        if (document && it->madeKey)
            KeyFrameHelper::UpdateObjectFromFrame(*document, it->next->GetID(), selection.GetSpreadIndex() + 1, true);
    }
}
