/*
 * Takes the selected objects out of the document and records where each one sat. InnerDo sorts,
 * records, removes and only then runs the check on the containers that lost a child; InnerUndo
 * reverses the check first and restores the positions after it. The records and the check last
 * from a do to its undo, and the next do builds them anew.
 */
#include "commands/CmdDelete.h"

#include "commands/CmdCheckInvalidContainers.h"
#include "view/ObjectRemoval.h"
#include "document/BroadcastCodes.h"
#include "document/LayerBatch.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "platform/common/OCResString.h"
#include "view/ObjectsEditHint.h"
#include "document/Selection.h"

namespace {
constexpr unsigned kClearText = 671;
}

CCmdDelete::CCmdDelete(const CPtr<CBaseDo>& excluded) : m_excluded(excluded) {}

CCmdDelete::CCmdDelete(const CCmdDelete& other) : Kernel::CRefCount(), CCmdSelection(other) {}

CCmdDelete::~CCmdDelete() = default;

QString CCmdDelete::GetDescription(int) const { return LoadResString(kClearText); }

CPtr<OCCmd> CCmdDelete::Clone() const { return MakePtr<CCmdDelete>(*this); }

void CCmdDelete::InnerDo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    // Done before anything else, so that the records and the removals both work on the sorted
    // selection.
    ObjectRemoval::SortForRemoval(selection);
    m_records.clear();
    if (document)
        document->BroadcastHint(Broadcast::ObjectsRemoving, &selection);
    // Recorded while every object is still in place; once removals start, positions and parents no
    // longer show the old state.
    ObjectRemoval::RecordPositions(selection, m_records);
    {
        // The layers close their gaps once, when every object is out.
        CLayerRemovalBatch batch;
        for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
            if (object)
                removeObject(object, document, batch);
        }
    }
    if (document) {
        document->BroadcastHint(Broadcast::ObjectsRemoved);
        document->BroadcastHint(Broadcast::PhotoChanged);
    }
    // Run after the loop, so a container that loses several children is dealt with once, in its
    // final state. Stays null when no object had a container to check.
    if (m_check)
        m_check->BaseDo(nullptr);
}

void CCmdDelete::removeObject(const CPtr<CBaseDo>& object, CVantilDoc* document, CLayerRemovalBatch& batch)
{
    const CPtr<CBaseDo> parent = object->GetParent();
    const bool checked = parent && parent->AsContainer() && parent != m_excluded;
    // Created at the first container that needs it and shared by the later ones, so one undo
    // covers them all.
    if (checked && !m_check)
        m_check = MakePtr<CCmdCheckInvalidContainers>(document, m_excluded.get());
    // Handed over while the container is still in place, so that its own parent is known.
    if (checked)
        m_check->AddContainer(parent, true);
    ObjectRemoval::TakeOut(object, batch);
}

void CCmdDelete::InnerUndo(CSelection& selection)
{
    // Containers dissolved last come back first, so the recorded parents are in place for the
    // objects. Dropping the check makes the next InnerDo gather its containers afresh.
    if (m_check) {
        m_check->Undo();
        m_check = nullptr;
    }
    CVantilDoc* document = selection.GetDocument();
    CObjectsEditHint hint(document, CObjectsEditHint::Reinserted);
    ObjectRemoval::RestorePositions(m_records);
    // The hint is filled from the records, which is why they are cleared only after it has been
    // broadcast.
    for (const CPtr<CObjectPosition>& record : m_records)
        hint.AddObject(record->GetObject());
    if (document) {
        document->BroadcastHint(Broadcast::ObjectsEditedHint, &hint);
        document->BroadcastHint(Broadcast::PhotoChanged);
    }
    m_records.clear();
    selection.UpdateObjectSpreads(false);
}
