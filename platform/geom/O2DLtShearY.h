#pragma once
// A vertical shear: y' = y + s x.
#include "platform/geom/O2DLtBase.h"

class O2DLtShearY : public O2DLtBase {
public:
    constexpr explicit O2DLtShearY(double s) : O2DLtBase(1, 0, 0, s, 1, 0) {}

    double GetShear() const { return m_m21; }
};
