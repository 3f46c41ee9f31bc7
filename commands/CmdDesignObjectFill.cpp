#include "commands/CmdDesignObjectFill.h"

#include "commands/DesignGuideTarget.h"
#include "objects/DivineDo.h"
#include "platform/common/OCResString.h"

CCmdDesignObjectFill::CCmdDesignObjectFill(unsigned textId, const OrvexGDI::CFill& fill, bool alphaGiven,
                                           int curveIndex)
    : m_textId(textId), m_newFill(fill.Clone()), m_curveIndex(curveIndex), m_alphaGiven(alphaGiven)
{
}

CCmdDesignObjectFill::CCmdDesignObjectFill(const CCmdDesignObjectFill& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_textId(other.m_textId), m_newFill(other.m_newFill->Clone()),
      m_curveIndex(other.m_curveIndex), m_alphaGiven(other.m_alphaGiven)
{
}

CCmdDesignObjectFill::~CCmdDesignObjectFill() = default;

QString CCmdDesignObjectFill::GetDescription(int) const { return LoadResString(m_textId); }

CPtr<OCCmd> CCmdDesignObjectFill::Clone() const { return MakePtr<CCmdDesignObjectFill>(*this); }

void CCmdDesignObjectFill::InnerDo(CSelection& selection)
{
    CBaseDo* guide = FirstGuideOf<CBaseDo>(selection);
    if (!guide)
        return;
    std::unique_ptr<OrvexGDI::CFill> fill = m_newFill->Clone();
    auto* divine = dynamic_cast<CDivineDo*>(guide);
    if (divine && m_curveIndex < 0) {
        const OrvexGDI::CFill* first = divine->GetFirstPenFill();
        m_oldFill = first ? first->Clone() : nullptr;
        divine->SetPenFillsAlpha(*fill);
        return;
    }
    const OrvexGDI::CFill* old = divine ? divine->GetPenFill(m_curveIndex) : guide->GetPenFill();
    m_oldFill = old ? old->Clone() : nullptr;
    if (!m_alphaGiven && m_oldFill)
        fill->SetAlpha(m_oldFill->GetAlpha());
    if (divine)
        divine->SetPenFill(m_curveIndex, fill.get());
    else
        guide->SetPenFill(fill.get());
}

void CCmdDesignObjectFill::InnerUndo(CSelection& selection)
{
    CBaseDo* guide = FirstGuideOf<CBaseDo>(selection);
    const std::unique_ptr<OrvexGDI::CFill> old = std::move(m_oldFill);
    if (!guide || !old)
        return;
    auto* divine = dynamic_cast<CDivineDo*>(guide);
    if (divine && m_curveIndex < 0)
        divine->SetPenFillsAlpha(*old);
    else if (divine)
        divine->SetPenFill(m_curveIndex, old.get());
    else
        guide->SetPenFill(old.get());
}
