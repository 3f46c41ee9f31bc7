/*
 * Flips the visibility of one curve set and records whether the flip took effect, so that undo
 * flips back only a real change.
 */
#include "commands/CmdDivineHideShowCurve.h"

#include "commands/DesignGuideTarget.h"
#include "objects/DivineDo.h"
#include "platform/common/OCResString.h"

namespace {
constexpr unsigned kDivineHideShowText = 50081;
}

QString CCmdDivineHideShowCurve::GetDescription(int) const { return LoadResString(kDivineHideShowText); }

CPtr<OCCmd> CCmdDivineHideShowCurve::Clone() const { return MakePtr<CCmdDivineHideShowCurve>(*this); }

void CCmdDivineHideShowCurve::InnerDo(CSelection& selection)
{
    CDivineDo* guide = FirstGuideOf<CDivineDo>(selection);
    if (!guide)
        return;
    // ToggleCurve may refuse, so the state is compared before and after. If a shown set stays
    // shown, m_changed is false and InnerUndo leaves it alone.
    const bool before = guide->IsCurveShown(m_curveIndex);
    guide->ToggleCurve(m_curveIndex);
    m_changed = guide->IsCurveShown(m_curveIndex) != before;
}

void CCmdDivineHideShowCurve::InnerUndo(CSelection& selection)
{
    CDivineDo* guide = FirstGuideOf<CDivineDo>(selection);
    // A refused hide is not taken back as a hide of another state.
    if (guide && m_changed)
        guide->ToggleCurve(m_curveIndex);
}
