#pragma once
// A projective 3x3 matrix in the row-vector convention ([x y 1] M), as the kernel's matrices; unlike
// O2DLtGeneral. Identity when made.
#include "platform/geom/O2DDblPoint.h"

class O2DMatrix3x3 {
public:
    // Create
    O2DMatrix3x3() = default;
    void SetToIdentity();
    void SetTranslate(double tx, double ty);

    // Combine: each acts after what the matrix already does (post-multiplies).
    void AndScale(double sx, double sy);
    void AndTranslate(double tx, double ty);

    // Inspect: row r, column c, both 0..2.
    double Get(int r, int c) const { return m_m[r][c]; }
    void Set(int r, int c, double v) { m_m[r][c] = v; }

    // Map with the homogeneous divide; w = 0 leaves out = in and reports "Verify failed".
    void LinearMult(const O2DDblPoint& in, O2DDblPoint& out) const;

private:
    double m_m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// Four corners of a quadrilateral in this order: top-left, top-right, bottom-left, bottom-right.
class O2DDblQuad {
public:
    O2DDblPoint topLeft;
    O2DDblPoint topRight;
    O2DDblPoint bottomLeft;
    O2DDblPoint bottomRight;

    friend constexpr bool operator==(const O2DDblQuad&, const O2DDblQuad&) = default;
};
