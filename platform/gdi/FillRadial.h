#pragma once
// CFillRadial: the keys run outwards in circles from the first control (centre) to the second (on the outer
// circle); beyond it the last colour continues.
#include "platform/gdi/FillGradient.h"

namespace OrvexGDI {

class CFillRadial : public CFillGradient {
    OC_DECLARE_DYNCREATE()
public:
    CFillRadial();
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeRadial; }
    // Kept exactly.
    void SetControls(const O2DDblPoint& p0, const O2DDblPoint& p1) { SetControlPoints({p0, p1}); }

protected:
    std::vector<O2DDblPoint> MakeDefaultControls(const CRect& r) const override;
    detail::CairoPattern MakePattern(const RECT& bounds, const cairo_matrix_t& toDevice) const override;
};

} // namespace OrvexGDI

using OrvexGDI::CFillRadial;
