/*
 * Converts selected ghosts to key objects and back, leaving the work to UnghostObjects and
 * ReghostObjects. The do step adds nothing to the conversion, while undo wraps it in edit
 * notifications of its own.
 */
#include "commands/CmdUnGhost.h"

#include "document/BroadcastCodes.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"

namespace {

constexpr unsigned kCmdUnGhostDescription = 207;   // "Convert to key object"

} // namespace

CCmdUnGhost::CCmdUnGhost(int showText) : m_showText(showText) {}

CCmdUnGhost::CCmdUnGhost(const CCmdUnGhost& other) : Kernel::CRefCount(), CCmdSelection(other), m_showText(other.m_showText)
{
}

CCmdUnGhost::~CCmdUnGhost() = default;

QString CCmdUnGhost::GetDescription(int) const { return m_showText ? LoadResString(kCmdUnGhostDescription) : QString(); }
CPtr<OCCmd> CCmdUnGhost::Clone() const { return MakePtr<CCmdUnGhost>(*this); }
bool CCmdUnGhost::WantsGhost() const { return false; }

void CCmdUnGhost::InnerDo(CSelection& selection) { UnghostObjects(selection); }

void CCmdUnGhost::InnerUndo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    // Listeners are told both before and after the ghosts return. Without a document the objects
    // still change back, but this method sends no notification.
    if (document)
        document->BroadcastHint(Broadcast::ObjectsEditing, &selection);
    ReghostObjects(selection);
    if (document)
        document->BroadcastHint(Broadcast::ObjectsEdited, &selection);
}
