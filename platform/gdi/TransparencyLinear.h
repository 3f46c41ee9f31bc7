#pragma once
// CTransparencyLinear: the linear fill's geometry with grey keys (level = opacity).
#include "platform/gdi/FillLinear.h"

namespace OrvexGDI {

class CTransparencyLinear : public CFillLinear {
    OC_DECLARE_DYNCREATE()
public:
    // Opaque (255) at the start, clear (0) at the end.
    CTransparencyLinear();
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeLinear + kTransparencyOffset; }
    bool IsTransparency() const override { return true; }
};

} // namespace OrvexGDI

using OrvexGDI::CTransparencyLinear;
