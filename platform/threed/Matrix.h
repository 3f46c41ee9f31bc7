#pragma once
// Orvex3D::Matrix: a 3-D rotation. Rotations compose as the solid sees them: RotateY, then RotateX, then
// RotateZ on the identity turn about Y first; Euler angles (radians) read and write in that order.

namespace Orvex3D {

struct Vector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    friend bool operator==(const Vector&, const Vector&) = default;
};

class Matrix {
public:
    // The identity.
    Matrix();
    // Ry(y) * Rx(x) * Rz(z), angles in radians.
    static Matrix FromEuler(const Vector& radians);

    // this = this * R(angle), angles in radians.
    void RotateX(double angle);
    void RotateY(double angle);
    void RotateZ(double angle);
    // this = this * other.
    void PostMult(const Matrix& other);
    // this = other * this.
    void PreMult(const Matrix& other);

    // The angles FromEuler takes back to this matrix; x in -pi/2..pi/2.
    Vector GetEulerRotation() const;
    Vector Apply(const Vector& v) const;
    double At(int row, int column) const { return m_m[row][column]; }
    bool IsIdentity() const;

    friend bool operator==(const Matrix&, const Matrix&) = default;

private:
    static Matrix Product(const Matrix& a, const Matrix& b);
    double m_m[3][3];
};

} // namespace Orvex3D
