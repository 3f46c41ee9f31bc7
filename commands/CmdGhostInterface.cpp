#include "commands/CmdGhostInterface.h"

#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "document/Selection.h"

namespace {

// Walks up without counting: the objects are held by the selection while it looks.
const CBaseDo* outermostOf(const CBaseDo* object)
{
    // Most selected objects are top-level: skip the counted copy of an empty parent link.
    if (!object->HasParent())
        return object;
    for (CPtr<CBaseDo> parent = object->GetParent(); parent; parent = parent->GetParent())
        object = parent.get();
    return object;
}

void setGhostById(CVantilDoc* document, quint32 id, bool ghost)
{
    if (!document)
        return;
    if (CPtr<CBaseDo> object = document->FindDocumentObjectById(id))
        object->SetGhost(ghost);
}

} // namespace

CCmdGhostInterface::CCmdGhostInterface() = default;

CCmdGhostInterface::CCmdGhostInterface(const CCmdGhostInterface& other)
    : m_captured(other.m_captured ? std::make_unique<CSelection>(*other.m_captured) : nullptr),
      m_ghostIds(other.m_ghostIds)
{
}

CCmdGhostInterface::~CCmdGhostInterface() = default;

void CCmdGhostInterface::UnghostObjects(const CSelection& selection)
{
    const bool record = m_ghostIds.empty();
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (!object)
            continue;
        const CBaseDo* top = outermostOf(object.get());
        if (!top->IsGhost())
            continue;
        if (record)
            m_ghostIds.push_back(top->GetID());
        setGhostById(selection.GetDocument(), top->GetID(), false);
    }
}

void CCmdGhostInterface::ReghostObjects(const CSelection& selection)
{
    for (quint32 id : m_ghostIds)
        setGhostById(selection.GetDocument(), id, true);
}

void CCmdGhostInterface::CaptureSelection(const CSelection& selection)
{
    m_captured = std::make_unique<CSelection>(selection);
}
