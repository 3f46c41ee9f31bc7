/*
 * Stands for the absence of paint as a real fill object, which reports IsNone and yields a null
 * pattern yet can be cloned and created dynamically.
 */
#pragma once
// CFillNone: paints nothing.
#include "platform/gdi/Fill.h"

namespace OrvexGDI {

class CFillNone : public CFill {
    OC_DECLARE_DYNCREATE()
public:
    CFillNone() = default;
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeNone; }
    bool IsNone() const override { return true; }
    // Null: nothing to paint.
    detail::CairoPattern CreatePattern(const RECT& bounds, const O2DLtGeneral& toDevice) const override;
};

} // namespace OrvexGDI

using OrvexGDI::CFillNone;
