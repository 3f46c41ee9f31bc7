/*
 * Edits a projective matrix in place, column by column, and maps points through it with a final
 * divide by the homogeneous coordinate w.
 */
#include "platform/geom/O2DMatrix3x3.h"

#include "platform/kernel/Verify.h"

void O2DMatrix3x3::SetToIdentity() { *this = O2DMatrix3x3(); }

void O2DMatrix3x3::SetTranslate(double tx, double ty)
{
    // Drops any earlier scale or projection.
    SetToIdentity();
    m_m[2][0] = tx;
    m_m[2][1] = ty;
}

void O2DMatrix3x3::AndScale(double sx, double sy)
{
    for (auto& row : m_m) {
        row[0] *= sx;
        row[1] *= sy;
    }
}

void O2DMatrix3x3::AndTranslate(double tx, double ty)
{
    // Column c gains tx (ty) times the homogeneous column.
    for (auto& row : m_m) {
        row[0] += row[2] * tx;
        row[1] += row[2] * ty;
    }
}

void O2DMatrix3x3::LinearMult(const O2DDblPoint& in, O2DDblPoint& out) const
{
    // All three sums are taken before out is written, so in and out may be the same point.
    const double x = in.x * m_m[0][0] + in.y * m_m[1][0] + m_m[2][0];
    const double y = in.x * m_m[0][1] + in.y * m_m[1][1] + m_m[2][1];
    const double w = in.x * m_m[0][2] + in.y * m_m[1][2] + m_m[2][2];
    if (!OC_VERIFY(w != 0.0)) {
        out = in;
        return;
    }
    out = {x / w, y / w};
}
