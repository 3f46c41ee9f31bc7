#include "commands/CmdTransformBase.h"

#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "document/Selection.h"

CCmdTransformBase::CCmdTransformBase() = default;

CCmdTransformBase::CCmdTransformBase(const CCmdTransformBase& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_fullEdit(other.m_fullEdit)
{
}

CCmdTransformBase::~CCmdTransformBase() = default;

bool CCmdTransformBase::CanApplyTo(const CSelection* selection) const
{
    return selection && !selection->IsEmpty() && !selection->HasLockedObject();
}

int CCmdTransformBase::IsFullEdit() const { return m_fullEdit; }
void CCmdTransformBase::SetFullEdit(int fullEdit) { m_fullEdit = fullEdit; }

void CCmdTransformBase::ApplyToSelection(CSelection& selection, Step step)
{
    CVantilDoc* document = selection.GetDocument();
    // Undo and redo always announce a full edit.
    const int before = m_fullEdit == 0 && GetMode() == Doing ? Broadcast::SelectionTransforming
                                                             : Broadcast::ObjectsEditing;
    if (document)
        document->BroadcastHint(before, &selection);
    if (step == Step::Do)
        InnerDo(selection);
    else
        InnerUndo(selection);
    selection.MarkChanged(false);
    if (document) {
        CSelection* current = document->GetSelection();
        if (current && current != &selection && current->IsSameAs(selection))
            current->MarkChanged(false);
        // Listeners refresh the bounds, which recentres the reference point: the rotation centre must stay
        // where the transform put it. A single object without a centre of its own has nothing to keep (reading
        // its centre would fix one).
        const CPtr<CBaseDo> single = selection.GetCount() == 1 ? selection.GetChild(0) : CPtr<CBaseDo>();
        const bool keep = selection.GetCount() >= 2 || (single && single->HasRotationCenter());
        const CPoint reference = keep ? selection.GetReferencePoint() : CPoint();
        document->BroadcastHint(Broadcast::ObjectsEdited, &selection);
        if (keep && selection.GetReferencePoint() != reference)
            selection.SetReferencePoint(reference);
    }
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        for (CPtr<CBaseDo> parent = object ? object->GetParent() : CPtr<CBaseDo>(); parent; parent = parent->GetParent())
            parent->InvalidateCachedGeometry();
    }
}
