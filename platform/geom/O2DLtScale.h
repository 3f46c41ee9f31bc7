/*
 * Keeps both factors on the matrix diagonal, where the getters read them back; a negative factor
 * mirrors its axis.
 */
#pragma once
// A scale about the origin.
#include "platform/geom/O2DLtBase.h"

class O2DLtScale : public O2DLtBase {
public:
    constexpr O2DLtScale(double sx, double sy) : O2DLtBase(sx, 0, 0, 0, sy, 0) {}
    constexpr explicit O2DLtScale(double s) : O2DLtScale(s, s) {}

    double GetScaleX() const { return m_m11; }
    double GetScaleY() const { return m_m22; }
    // (|sx| + |sy|) / 2.
    double GetMeanScale() const;
};
