#pragma once
// CTransparencySquare: the square fill's geometry with grey keys (level = opacity).
#include "platform/gdi/FillSquare.h"

namespace OrvexGDI {

class CTransparencySquare : public CFillSquare {
    OC_DECLARE_DYNCREATE()
public:
    // Opaque (255) at the start, clear (0) at the end.
    CTransparencySquare();
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeSquare + kTransparencyOffset; }
    bool IsTransparency() const override { return true; }
};

} // namespace OrvexGDI

using OrvexGDI::CTransparencySquare;
