#include "commands/CmdApplyLook.h"

#include "attributes/ObjectLook.h"
#include "document/Selection.h"
#include "objects/BaseDo.h"

CCmdApplyLook::CCmdApplyLook(const CObjectLook& look, LookMask mask, LookFlags flags, const QString& description)
    : m_mask(mask), m_flags(flags), m_description(description)
{
    // One settled copy of the brush here, rather than one in each object that takes it.
    auto settled = std::make_unique<CObjectLook>(look);
    settled->SettleBrushFill(mask);
    m_look = std::move(settled);
}

CCmdApplyLook::CCmdApplyLook(const CCmdApplyLook& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_look(std::make_unique<const CObjectLook>(*other.m_look)),
      m_mask(other.m_mask), m_flags(other.m_flags), m_description(other.m_description)
{
}

CCmdApplyLook::~CCmdApplyLook() = default;

QString CCmdApplyLook::GetDescription(int) const { return m_description; }

bool CCmdApplyLook::CanUndo() const { return true; }

CPtr<OCCmd> CCmdApplyLook::Clone() const { return MakePtr<CCmdApplyLook>(*this); }

void CCmdApplyLook::InnerDo(CSelection& selection)
{
    // Only the parts the look carries change, so only they are kept for undo.
    m_old.Take(selection, m_mask & m_look->GetParts(), m_flags);
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (object)
            object->ApplyLook(*m_look, m_mask, m_flags);
    }
}

void CCmdApplyLook::InnerUndo(CSelection& selection) { m_old.Restore(selection); }
