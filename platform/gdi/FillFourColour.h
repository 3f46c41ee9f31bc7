#pragma once
// CFillFourColour: four colours at four corner controls (in order round the patch), mixed bilinearly across
// the patch and continued outside it. The colours are those of the keys at 0, 3333, 6667 and 10000.
#include "platform/gdi/FillGradient.h"

namespace OrvexGDI {

class CFillFourColour : public CFillGradient {
    OC_DECLARE_DYNCREATE()
public:
    CFillFourColour();
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeFourColour; }
    // Kept exactly.
    void SetControls(const O2DDblPoint& p0, const O2DDblPoint& p1, const O2DDblPoint& p2, const O2DDblPoint& p3)
    {
        SetControlPoints({p0, p1, p2, p3});
    }

protected:
    std::vector<O2DDblPoint> MakeDefaultControls(const CRect& r) const override;
    detail::CairoPattern MakePattern(const RECT& bounds, const cairo_matrix_t& toDevice) const override;
};

} // namespace OrvexGDI

using OrvexGDI::CFillFourColour;
