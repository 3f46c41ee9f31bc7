#pragma once
// CFillThreeColour: three colours at three controls, mixed across the triangle between them and continued
// outside it. The colours are those of the keys at 0, 5000 and 10000.
#include "platform/gdi/FillGradient.h"

namespace OrvexGDI {

class CFillThreeColour : public CFillGradient {
    OC_DECLARE_DYNCREATE()
public:
    CFillThreeColour();
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeThreeColour; }
    // Kept exactly.
    void SetControls(const O2DDblPoint& p0, const O2DDblPoint& p1, const O2DDblPoint& p2)
    {
        SetControlPoints({p0, p1, p2});
    }

protected:
    std::vector<O2DDblPoint> MakeDefaultControls(const CRect& r) const override;
    detail::CairoPattern MakePattern(const RECT& bounds, const cairo_matrix_t& toDevice) const override;
};

} // namespace OrvexGDI

using OrvexGDI::CFillThreeColour;
