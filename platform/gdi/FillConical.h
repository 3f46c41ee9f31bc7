#pragma once
// CFillConical: the keys run once round the first control (centre), clockwise on the page, starting in the
// direction of the second control.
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
