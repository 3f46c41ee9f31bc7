#pragma once
// A horizontal shear: x' = x + s y.
#include "platform/geom/O2DLtBase.h"

class O2DLtShearX : public O2DLtBase {
public:
    constexpr explicit O2DLtShearX(double s) : O2DLtBase(1, s, 0, 0, 1, 0) {}

    double GetShear() const { return m_m12; }
};
