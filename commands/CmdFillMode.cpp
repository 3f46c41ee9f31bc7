#include "commands/CmdFillMode.h"

#include "objects/FilledDo.h"
#include "platform/common/OCResString.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kFillModeText = 270;   // "Polygon Fill Mode"

} // namespace

CCmdFillMode::CCmdFillMode(int mode) : m_mode(mode) {}

CCmdFillMode::CCmdFillMode(const CCmdFillMode& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_mode(other.m_mode), m_oldRules(other.m_oldRules)
{
}

QString CCmdFillMode::GetDescription(int) const { return LoadResString(kFillModeText); }
bool CCmdFillMode::CanUndo() const { return true; }
CPtr<OCCmd> CCmdFillMode::Clone() const { return MakePtr<CCmdFillMode>(*this); }

void CCmdFillMode::InnerDo(CSelection& selection)
{
    m_oldRules.clear();
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        auto* filled = dynamic_cast<CFilledDo*>(object.get());
        if (!filled)
            continue;
        m_oldRules.push_back(filled->GetWinding() ? 1 : 0);
        filled->SetWinding(m_mode == kFillModeWinding);
        filled->InvalidateEffects();
    }
}

void CCmdFillMode::InnerUndo(CSelection& selection)
{
    size_t next = 0;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        auto* filled = dynamic_cast<CFilledDo*>(object.get());
        if (!filled)
            continue;
        if (next >= m_oldRules.size())
            return;
        filled->SetWinding(m_oldRules[next++] != 0);
        filled->InvalidateEffects();
    }
}
