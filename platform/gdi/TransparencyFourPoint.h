#pragma once
// CTransparencyFourPoint: the four-colour fill's geometry with grey keys (level = opacity).
#include "platform/gdi/FillFourColour.h"

namespace OrvexGDI {

class CTransparencyFourPoint : public CFillFourColour {
    OC_DECLARE_DYNCREATE()
public:
    // Opaque (255) at the start, clear (0) at the end.
    CTransparencyFourPoint();
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeFourColour + kTransparencyOffset; }
    bool IsTransparency() const override { return true; }
};

} // namespace OrvexGDI

using OrvexGDI::CTransparencyFourPoint;
