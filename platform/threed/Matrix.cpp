/*
 * Builds 3 x 3 rotations and takes them apart into angles. The Rotate methods multiply from the
 * right, and FromEuler and GetEulerRotation must keep to the same Y, X, Z order or angles would
 * not survive the round trip.
 */
#include "platform/threed/Matrix.h"

#include <algorithm>
#include <cmath>

namespace Orvex3D {

Matrix::Matrix() : m_m{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}} {}

Matrix Matrix::FromEuler(const Vector& radians)
{
    Matrix m;
    m.RotateY(radians.y);
    m.RotateX(radians.x);
    m.RotateZ(radians.z);
    return m;
}

// Fills a separate result, so PostMult and PreMult may pass *this as an operand and assign over
// it.
Matrix Matrix::Product(const Matrix& a, const Matrix& b)
{
    Matrix r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m_m[i][j] = a.m_m[i][0] * b.m_m[0][j] + a.m_m[i][1] * b.m_m[1][j] + a.m_m[i][2] * b.m_m[2][j];
    return r;
}

void Matrix::RotateX(double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    Matrix r;
    r.m_m[1][1] = c;
    r.m_m[1][2] = -s;
    r.m_m[2][1] = s;
    r.m_m[2][2] = c;
    PostMult(r);
}

void Matrix::RotateY(double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    Matrix r;
    r.m_m[0][0] = c;
    r.m_m[0][2] = s;
    r.m_m[2][0] = -s;
    r.m_m[2][2] = c;
    PostMult(r);
}

void Matrix::RotateZ(double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    Matrix r;
    r.m_m[0][0] = c;
    r.m_m[0][1] = -s;
    r.m_m[1][0] = s;
    r.m_m[1][1] = c;
    PostMult(r);
}

void Matrix::PostMult(const Matrix& other) { *this = Product(*this, other); }
void Matrix::PreMult(const Matrix& other) { *this = Product(other, *this); }

Vector Matrix::GetEulerRotation() const
{
    // Ry Rx Rz: m12 = -sin x, m02 / m22 = tan y, m10 / m11 = tan z.
    const double sx = std::clamp(-m_m[1][2], -1.0, 1.0);
    Vector v;
    v.x = std::asin(sx);
    // Near 90 degrees cos x goes to zero, and with it all four cells read here. Below the limit it
    // is positive, so atan2 gets the right quadrant.
    if (std::abs(sx) < 0.999999) {
        v.y = std::atan2(m_m[0][2], m_m[2][2]);
        v.z = std::atan2(m_m[1][0], m_m[1][1]);
    } else {
        // Looking straight along Y: only the sum of Y and Z turns is known; all of it goes to Y.
        v.y = std::atan2(-m_m[2][0], m_m[0][0]);
        v.z = 0.0;
    }
    return v;
}

Vector Matrix::Apply(const Vector& v) const
{
    // v is a column vector, so in Ry * Rx * Rz the Z turn reaches it first.
    return {m_m[0][0] * v.x + m_m[0][1] * v.y + m_m[0][2] * v.z,
            m_m[1][0] * v.x + m_m[1][1] * v.y + m_m[1][2] * v.z,
            m_m[2][0] * v.x + m_m[2][1] * v.y + m_m[2][2] * v.z};
}

// The comparison is exact: RotateZ(2 * pi) leaves a sine of about -2.4e-16, so the result is not
// the identity.
bool Matrix::IsIdentity() const { return *this == Matrix(); }

} // namespace Orvex3D
