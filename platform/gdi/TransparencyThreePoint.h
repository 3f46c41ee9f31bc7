#pragma once
// CTransparencyThreePoint: the three-colour fill's geometry with grey keys (level = opacity).
#include "platform/gdi/FillThreeColour.h"

namespace OrvexGDI {

class CTransparencyThreePoint : public CFillThreeColour {
    OC_DECLARE_DYNCREATE()
public:
    // Opaque (255) at the start, clear (0) at the end.
    CTransparencyThreePoint();
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeThreeColour + kTransparencyOffset; }
    bool IsTransparency() const override { return true; }
};

} // namespace OrvexGDI

using OrvexGDI::CTransparencyThreePoint;
