/*
 * Changes the pen fill of the selection's first guide and remembers the old one for undo. InnerDo
 * has two paths: a divine guide with a negative curve index has the alpha of its sets changed,
 * while everything else has a single fill replaced. InnerUndo picks its path by the same test, so
 * m_curveIndex must stay as it was.
 */
#include "commands/CmdDesignObjectFill.h"

#include "commands/DesignGuideTarget.h"
#include "objects/DivineDo.h"
#include "platform/common/OCResString.h"

CCmdDesignObjectFill::CCmdDesignObjectFill(unsigned textId, const OrvexGDI::CFill& fill, bool alphaGiven,
                                           int curveIndex)
    : m_textId(textId), m_newFill(fill.Clone()), m_curveIndex(curveIndex), m_alphaGiven(alphaGiven)
{
}

// The old fill and alphas are left out, so a clone has nothing to undo before its own InnerDo.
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
    // Working on a copy keeps m_newFill as it was given, so a redo starts from the same fill.
    std::unique_ptr<OrvexGDI::CFill> fill = m_newFill->Clone();
    auto* divine = dynamic_cast<CDivineDo*>(guide);
    if (divine && m_curveIndex < 0) {
        const OrvexGDI::CFill* first = divine->GetFirstPenFill();
        // On this path the old fill only tells InnerUndo that there is something to restore; the
        // values come from m_oldAlphas.
        m_oldFill = first ? first->Clone() : nullptr;
        for (size_t i = 0; i < m_oldAlphas.size(); ++i) {
            const OrvexGDI::CFill* pen = divine->GetPenFill(static_cast<int>(i));
            // The value -1 lies outside the range of a byte and marks a set without a fill; an
            // alpha of 0 is still restored.
            m_oldAlphas[i] = pen ? pen->GetAlpha() : -1;
        }
        divine->SetPenFillsAlpha(*fill);
        return;
    }
    const OrvexGDI::CFill* old = divine ? divine->GetPenFill(m_curveIndex) : guide->GetPenFill();
    m_oldFill = old ? old->Clone() : nullptr;
    // With an old alpha of 128, a new colour given at 255 is applied at 128.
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
    // Moving the old fill out means a second undo without a do between them changes nothing.
    const std::unique_ptr<OrvexGDI::CFill> old = std::move(m_oldFill);
    if (!guide || !old)
        return;
    auto* divine = dynamic_cast<CDivineDo*>(guide);
    if (divine && m_curveIndex < 0)
        restoreAlphas(*divine);
    else if (divine)
        divine->SetPenFill(m_curveIndex, old.get());
    else
        guide->SetPenFill(old.get());
}

void CCmdDesignObjectFill::restoreAlphas(CDivineDo& divine) const
{
    for (size_t i = 0; i < m_oldAlphas.size(); ++i) {
        const int index = static_cast<int>(i);
        const OrvexGDI::CFill* pen = divine.GetPenFill(index);
        if (!pen || m_oldAlphas[i] < 0)
            continue;
        // The present fill is cloned and only its alpha replaced, so each set keeps its colour.
        std::unique_ptr<OrvexGDI::CFill> back = pen->Clone();
        back->SetAlpha(static_cast<BYTE>(m_oldAlphas[i]));
        divine.SetPenFill(index, back.get());
    }
}
