#pragma once
// CTransparencyFlat: one opacity level over the whole object (0 clear .. 255 opaque). The level is kept as
// given and clamped when drawn.
#include "platform/gdi/FillSolid.h"

namespace OrvexGDI {

class CTransparencyFlat : public CFillSolid {
    OC_DECLARE_DYNCREATE()
public:
    explicit CTransparencyFlat(int level = 255);
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeSolid + kTransparencyOffset; }
    bool IsTransparency() const override { return true; }

    // The level of its grey colour (the low byte of another colour's value).
    int GetLevel() const;
    void SetLevel(int level);

protected:
    // Opaque.
    std::unique_ptr<CColour> MakeDefaultColour() const override;
};

} // namespace OrvexGDI

using OrvexGDI::CTransparencyFlat;
