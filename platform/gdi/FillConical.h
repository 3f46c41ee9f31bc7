#pragma once
// CFillConical: a cone about the first control (centre). Its keys run half a turn, clockwise on the page, from the
// direction of the second control (the seam, position 0) to the opposite direction (position 10000); the other
// half of the turn mirrors them, so that the fill has no hard edge.
#include "platform/gdi/FillGradient.h"

namespace OrvexGDI {

class CFillConical : public CFillGradient {
    OC_DECLARE_DYNCREATE()
public:
    CFillConical();
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeConical; }
    // Kept exactly.
    void SetControls(const O2DDblPoint& p0, const O2DDblPoint& p1) { SetControlPoints({p0, p1}); }

protected:
    std::vector<O2DDblPoint> MakeDefaultControls(const CRect& r) const override;
    detail::CairoPattern MakePattern(const RECT& bounds, const cairo_matrix_t& toDevice) const override;
};

} // namespace OrvexGDI

using OrvexGDI::CFillConical;
