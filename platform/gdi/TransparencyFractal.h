#pragma once
// CTransparencyFractal: plasma clouds of opacity, the fractal fill's geometry with grey keys.
#include "platform/gdi/FillFractal.h"

namespace OrvexGDI {

class CTransparencyFractal : public CFillFractal {
    OC_DECLARE_DYNCREATE()
public:
    // Opaque (255) at the start, clear (0) at the end.
    CTransparencyFractal();
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeFractal + kTransparencyOffset; }
    bool IsTransparency() const override { return true; }
};

} // namespace OrvexGDI

using OrvexGDI::CTransparencyFractal;
