#pragma once
// CDivineDo: the divine-proportion guide: the golden rectangles cut from its rectangle. It keeps its proportions.
#include "objects/CompositionGuideDo.h"

class CDivineDo : public CCompositionGuideDo {
    OC_DECLARE_DYNCREATE()
public:
    CDivineDo() = default;
    bool KeepsAspectRatio() const override { return true; }

protected:
    O2DPolyCurve BuildLines(const CRect& box) const override;
};
