#pragma once
// CFillLinear: the keys run along the line from the first control to the second; beyond its ends the end
// colours continue.
#include "platform/gdi/FillGradient.h"

namespace OrvexGDI {

class CFillLinear : public CFillGradient {
    OC_DECLARE_DYNCREATE()
public:
    CFillLinear();
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeLinear; }
    // Kept exactly.
    void SetControls(const O2DDblPoint& p0, const O2DDblPoint& p1) { SetControlPoints({p0, p1}); }

protected:
    std::vector<O2DDblPoint> MakeDefaultControls(const CRect& r) const override;
    detail::CairoPattern MakePattern(const RECT& bounds, const cairo_matrix_t& toDevice) const override;
};

} // namespace OrvexGDI

using OrvexGDI::CFillLinear;
