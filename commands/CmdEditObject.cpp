#include "commands/CmdEditObject.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "view/ObjectsEditHint.h"
#include "document/Selection.h"

CCmdEditObject::CCmdEditObject(const CPtr<CBaseDo>& state, const CPtr<CBaseDo>& target, unsigned textId)
    : CCmdEditObject(state, target, LoadResString(textId))
{
}

CCmdEditObject::CCmdEditObject(const CPtr<CBaseDo>& state, const CPtr<CBaseDo>& target, const QString& text)
    : m_state(state), m_target(target), m_text(text)
{
}

CCmdEditObject::CCmdEditObject(const CCmdEditObject& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_state(other.m_state), m_target(other.m_target), m_text(other.m_text)
{
}

CCmdEditObject::~CCmdEditObject() = default;

QString CCmdEditObject::GetDescription(int) const { return m_text; }
bool CCmdEditObject::CanMerge(const OCCmd*) const { return false; }
bool CCmdEditObject::CanClone() const { return false; }
CPtr<OCCmd> CCmdEditObject::Clone() const { return MakePtr<CCmdEditObject>(*this); }

void CCmdEditObject::InnerDo(CSelection& selection) { exchange(selection, true); }
void CCmdEditObject::InnerUndo(CSelection& selection) { exchange(selection, false); }

void CCmdEditObject::exchange(CSelection& selection, bool first)
{
    if (!OC_VERIFY(m_state && m_target))
        return;
    CVantilDoc* document = selection.GetDocument();
    const CPtr<CBaseDo> previous = m_target->Clone();
    const CPtr<CLayer> layer = m_target->GetLayer();
    const CPtr<CBaseDo> parent = m_target->GetParent();
    if (first && document && document->IsKeyframeAnimation())
        m_state->SetGhost(m_target->IsGhost());
    m_target->CopyFrom(m_state.get());
    m_target->SetOwners(layer.get(), parent.get());
    if (previous)
        m_state = previous;
    m_target->InvalidateCachedGeometry();
    if (document) {
        CObjectsEditHint hint(document, CObjectsEditHint::Edited);
        hint.AddObject(m_target);
        document->BroadcastHint(Broadcast::ObjectsEditedHint, &hint);
    }
}
