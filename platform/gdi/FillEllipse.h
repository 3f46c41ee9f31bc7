#pragma once
// CFillEllipse: the keys run outwards in ellipses from the first control (centre); the second and third
// controls end the two axes on the outer ellipse.
#include "platform/gdi/FillGradient.h"

namespace OrvexGDI {

class CFillEllipse : public CFillGradient {
    OC_DECLARE_DYNCREATE()
public:
    CFillEllipse();
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeEllipse; }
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

using OrvexGDI::CFillEllipse;
