/*
 * Writes the hidden flag on a fixed list of objects and can give them their earlier state back.
 * The constructor saves the objects with both of their flags; BaseDo, Redo and Undo all go through
 * apply, which sets the flags, takes newly hidden objects out of the selection and notifies the
 * document. Later changes to the selection do not alter which objects the command works on.
 */
#include "commands/ObjectVisibilityCommand.h"

#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "view/ObjectsEditHint.h"
#include "document/Selection.h"
#include "render/ViewRedrawHint.h"

#include <algorithm>

namespace {
constexpr unsigned kShowObjectsText = 2161;
constexpr unsigned kHideObjectsText = 2162;
} // namespace

ObjectVisibilityCommand::ObjectVisibilityCommand(bool show, const CSelection& selection, bool byUser)
    : m_show(show), m_byUser(byUser), m_document(selection.GetDocument())
{
    // The flags are read here, not when the command runs, so a change made in between would be
    // lost on undo.
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (object)
            m_entries.push_back({object, object->HasFlag(CBaseDo::kFlagHidden), object->IsHiddenByUser()});
    }
}

QString ObjectVisibilityCommand::GetDescription(int) const
{
    return LoadResString(m_show ? kShowObjectsText : kHideObjectsText);
}

bool ObjectVisibilityCommand::BaseDo(IOCCmdTarget*)
{
    // An object changes when its old flag equals m_show: showing (true) needs one that was hidden
    // (true), hiding (false) one that was visible (false).
    const bool changes = std::any_of(m_entries.begin(), m_entries.end(),
                                     [this](const Entry& e) { return e.wasHidden == m_show; });
    if (!changes)
        return false;
    apply(true);
    return true;
}

bool ObjectVisibilityCommand::Redo()
{
    apply(true);
    return true;
}

bool ObjectVisibilityCommand::Undo()
{
    apply(false);
    return true;
}

void ObjectVisibilityCommand::apply(bool forward)
{
    for (const Entry& entry : m_entries) {
        // Entries already in the wanted state are written too. Hiding A (visible) and B (hidden)
        // hides both; undo shows A and leaves B hidden, because it uses their saved flags.
        entry.object->SetFlag(CBaseDo::kFlagHidden, forward ? !m_show : entry.wasHidden);
        if (m_byUser)
            entry.object->SetHiddenByUser(forward ? !m_show : entry.wasHiddenByUser);
    }
    if (!m_document)
        return;
    if (forward && !m_show)
        dropHiddenFromSelection();
    CObjectsEditHint hint(m_document, CObjectsEditHint::Edited);
    for (const Entry& entry : m_entries)
        hint.AddObject(entry.object);
    m_document->BroadcastHint(Broadcast::ObjectsEditedHint, &hint);
    CViewRedrawHint redraw(CViewRedrawHint::kStopRender | CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kInvalidateAll);
    m_document->BroadcastHint(Broadcast::Redraw, &redraw);
}

// A hidden object keeps no handles: they would move or delete what the person can no longer see. Showing objects
// again does not select them.
void ObjectVisibilityCommand::dropHiddenFromSelection()
{
    CSelection* selection = m_document->GetSelection();
    if (!selection)
        return;
    const auto selected = [selection](const Entry& entry) { return selection->IndexOf(entry.object.get()) >= 0; };
    if (std::none_of(m_entries.begin(), m_entries.end(), selected))
        return;
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    for (const Entry& entry : m_entries) {
        // Looks the index up again after each removal, since positions shift and an object may be
        // listed more than once.
        for (int at = selection->IndexOf(entry.object.get()); at >= 0; at = selection->IndexOf(entry.object.get()))
            selection->RemoveAt(at);
    }
    m_document->BroadcastHint(Broadcast::SelectionChanged);
}
