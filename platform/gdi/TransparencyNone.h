/*
 * Gives the empty fill a type number shifted by kTransparencyOffset and marks it as a
 * transparency, so callers can tell it from CFillNone.
 */
#pragma once
// CTransparencyNone: fully opaque; nothing to mask.
#include "platform/gdi/FillNone.h"

namespace OrvexGDI {

class CTransparencyNone : public CFillNone {
    OC_DECLARE_DYNCREATE()
public:
    CTransparencyNone() = default;
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeNone + kTransparencyOffset; }
    bool IsTransparency() const override { return true; }
};

} // namespace OrvexGDI

using OrvexGDI::CTransparencyNone;
