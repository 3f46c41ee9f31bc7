#pragma once
// CTransparencyRadial: the radial fill's geometry with grey keys (level = opacity).
#include "platform/gdi/FillRadial.h"

namespace OrvexGDI {

class CTransparencyRadial : public CFillRadial {
    OC_DECLARE_DYNCREATE()
public:
    // Opaque (255) at the start, clear (0) at the end.
    CTransparencyRadial();
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeRadial + kTransparencyOffset; }
    bool IsTransparency() const override { return true; }
};

} // namespace OrvexGDI

using OrvexGDI::CTransparencyRadial;
