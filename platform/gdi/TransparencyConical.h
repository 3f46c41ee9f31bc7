#pragma once
// CTransparencyConical: the conical fill's geometry with grey keys (level = opacity).
#include "platform/gdi/FillConical.h"

namespace OrvexGDI {

class CTransparencyConical : public CFillConical {
    OC_DECLARE_DYNCREATE()
public:
    // Opaque (255) at the start, clear (0) at the end.
    CTransparencyConical();
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeConical + kTransparencyOffset; }
    bool IsTransparency() const override { return true; }
};

} // namespace OrvexGDI

using OrvexGDI::CTransparencyConical;
