/*
 * Resets the first selected divine-proportion guide after saving its transform, scale and three
 * pen fills. Undo finds the guide through the selection again and applies the saved values on top
 * of the reset state, so it depends on the selection still leading to the same guide.
 */
#include "commands/CmdResetDivine.h"

#include "commands/DesignGuideTarget.h"
#include "objects/DivineDo.h"
#include "platform/common/OCResString.h"

namespace {
constexpr unsigned kResetDivineText = 50083;
}

CCmdResetDivine::CCmdResetDivine(const CCmdResetDivine& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_transform(other.m_transform), m_scale(other.m_scale)
{
    // The fills are held by unique_ptr, so a copy needs clones of its own; an empty slot stays
    // empty.
    for (size_t i = 0; i < m_fills.size(); ++i)
        m_fills[i] = other.m_fills[i] ? other.m_fills[i]->Clone() : nullptr;
}

CCmdResetDivine::~CCmdResetDivine() = default;

QString CCmdResetDivine::GetDescription(int) const { return LoadResString(kResetDivineText); }

CPtr<OCCmd> CCmdResetDivine::Clone() const { return MakePtr<CCmdResetDivine>(*this); }

void CCmdResetDivine::InnerDo(CSelection& selection)
{
    CDivineDo* guide = FirstGuideOf<CDivineDo>(selection);
    if (!guide)
        return;
    // Everything is saved before Reset, which overwrites it.
    m_transform = guide->GetTransform();
    m_scale = guide->GetScale();
    for (size_t i = 0; i < m_fills.size(); ++i) {
        const OrvexGDI::CFill* fill = guide->GetPenFill(static_cast<int>(i));
        m_fills[i] = fill ? fill->Clone() : nullptr;
    }
    guide->Reset();
}

void CCmdResetDivine::InnerUndo(CSelection& selection)
{
    CDivineDo* guide = FirstGuideOf<CDivineDo>(selection);
    if (!guide)
        return;
    for (size_t i = 0; i < m_fills.size(); ++i) {
        if (m_fills[i])
            guide->SetPenFill(static_cast<int>(i), m_fills[i].get());
        m_fills[i].reset();
    }
    // The scale goes on before the transform, since the order matters: scaling by 2 after a move
    // by 10 would turn the move into 20.
    guide->Transform(O2DLtGeneral(m_scale));
    guide->Transform(m_transform);
}
