/*
 * Toggles the geometry lock of one quick shape, with do, undo and redo all passing through step().
 * m_lock holds the value the next step will apply and flips after each one, so undo and redo need
 * no stored history. m_undoing is raised only for the length of one undo step.
 */
#include "commands/QuickShapeLockGeometryCommand.h"

#include "attributes/QuickShapeInfo.h"
#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kLockGeometryText = 2210;   // "Lock Geometry"

} // namespace

QuickShapeLockGeometryCommand::QuickShapeLockGeometryCommand(const CSelection& selection)
    : SelectionCommand(selection)
{
    const CQShapeDo* shape = singleQuickShape();
    m_lock = shape ? !shape->GetShapeInfo().GetLockGeometry() : false;
}

QuickShapeLockGeometryCommand::QuickShapeLockGeometryCommand(const QuickShapeLockGeometryCommand& other)
    : Kernel::CRefCount(), SelectionCommand(other), m_lock(other.m_lock)
{
}

QString QuickShapeLockGeometryCommand::GetDescription(int) const { return LoadResString(kLockGeometryText); }
bool QuickShapeLockGeometryCommand::CanUndo() const { return true; }
bool QuickShapeLockGeometryCommand::CanRepeat(IOCCmdTarget*) const { return false; }

CPtr<OCCmd> QuickShapeLockGeometryCommand::Clone() const
{
    return MakePtr<QuickShapeLockGeometryCommand>(*this);
}

CQShapeDo* QuickShapeLockGeometryCommand::singleQuickShape() const
{
    // Looked up afresh at each step in the command's private selection; several objects, none, or
    // another type of object give null.
    const CSelection::ObjectList& objects = GetSelection().GetObjects();
    return objects.size() == 1 ? dynamic_cast<CQShapeDo*>(objects.front().get()) : nullptr;
}

bool QuickShapeLockGeometryCommand::CanDo(IOCCmdTarget*) const { return singleQuickShape() != nullptr; }

bool QuickShapeLockGeometryCommand::Do(IOCCmdTarget* target)
{
    if (!CanDo(target))
        return false;
    return Redo();
}

bool QuickShapeLockGeometryCommand::Redo() { return step(); }

bool QuickShapeLockGeometryCommand::Undo()
{
    m_undoing = true;
    return step();
}

bool QuickShapeLockGeometryCommand::step()
{
    CQShapeDo* shape = singleQuickShape();
    if (!shape) {
        OCAssertFailed("QuickShapeLockGeometryCommand", __LINE__, "no single quick shape");
        // Cleared on failure too, or a later redo would be taken for an undo and lock without
        // recording the size.
        m_undoing = false;
        return false;
    }
    CSelection& selection = GetSelection();
    CVantilDoc* document = selection.GetDocument();
    if (document)
        document->BroadcastHint(Broadcast::ObjectsEditing, &selection);
    // For an unlocked shape, Do passes (true, true), Undo (false, false) and Redo (true, true).
    // For a shape locked at the start, Do passes (false, false) and Undo (true, false), which
    // locks it again without recording a size.
    shape->SetGeometryLock(m_lock, !m_undoing && m_lock);
    m_undoing = false;
    m_lock = !m_lock;
    if (document)
        document->BroadcastHint(Broadcast::ObjectsEdited, &selection);
    return true;
}
