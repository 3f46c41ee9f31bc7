/*
 * Sets the ghost flag on the selected objects that lack it and remembers which ones those were.
 * InnerUndo walks the selection it is given and clears the flag only on objects found in that
 * record, so do has to run before undo. Both send an editing and an edited notification around the
 * changes.
 */
#include "commands/CmdReGhost.h"

#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "document/Selection.h"
#include "platform/common/OCResString.h"

#include <algorithm>

namespace {

constexpr unsigned kIdsConvertToTween = 63873;

void setGhostById(CVantilDoc* document, const CBaseDo& object, bool ghost)
{
    if (!document)
        return;
    // The flag goes to whatever object the document finds under this ID; if it finds none, nothing
    // changes.
    if (CPtr<CBaseDo> found = document->FindDocumentObjectById(object.GetID()))
        found->SetGhost(ghost);
}

void broadcast(CVantilDoc* document, int code)
{
    if (document)
        document->BroadcastHint(code);
}

} // namespace

CCmdReGhost::CCmdReGhost(int showText) : m_showText(showText) {}

CCmdReGhost::CCmdReGhost(const CCmdReGhost& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_showText(other.m_showText), m_changed(other.m_changed)
{
}

CCmdReGhost::~CCmdReGhost() = default;

QString CCmdReGhost::GetDescription(int) const
{
    return m_showText ? LoadResString(kIdsConvertToTween) : QString();
}

CPtr<OCCmd> CCmdReGhost::Clone() const { return MakePtr<CCmdReGhost>(*this); }

bool CCmdReGhost::WantsGhost() const { return false; }

void CCmdReGhost::InnerDo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    // A redo builds the record afresh, so no object is listed from an earlier run.
    m_changed.clear();
    broadcast(document, Broadcast::ObjectsEditing);
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        // With A already a ghost and B not, only B is recorded, and undo leaves A a ghost.
        if (!object || object->IsGhost())
            continue;
        m_changed.push_back(object);
        setGhostById(document, *object, true);
    }
    broadcast(document, Broadcast::ObjectsEdited);
}

void CCmdReGhost::InnerUndo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    broadcast(document, Broadcast::ObjectsEditing);
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (!object || !object->IsGhost())
            continue;
        if (std::find(m_changed.begin(), m_changed.end(), object) != m_changed.end())
            setGhostById(document, *object, false);
    }
    broadcast(document, Broadcast::ObjectsEdited);
}
