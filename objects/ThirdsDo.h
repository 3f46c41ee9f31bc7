#pragma once
// CThirdsDo: the rule-of-thirds guide: its rectangle and the lines at its thirds.
#include "objects/CompositionGuideDo.h"

class CThirdsDo : public CCompositionGuideDo {
    OC_DECLARE_DYNCREATE()
public:
    CThirdsDo() = default;

protected:
    O2DPolyCurve BuildLines(const CRect& box) const override;
};
