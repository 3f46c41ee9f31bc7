#pragma once
// CTransparencyEllipse: the elliptical fill's geometry with grey keys (level = opacity).
#include "platform/gdi/FillEllipse.h"

namespace OrvexGDI {

class CTransparencyEllipse : public CFillEllipse {
    OC_DECLARE_DYNCREATE()
public:
    // Opaque (255) at the start, clear (0) at the end.
    CTransparencyEllipse();
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeEllipse + kTransparencyOffset; }
    bool IsTransparency() const override { return true; }
};

} // namespace OrvexGDI

using OrvexGDI::CTransparencyEllipse;
