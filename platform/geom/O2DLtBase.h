#pragma once
// The affine transform shared by every transform class: x' = M11 x + M12 y + M13, y' = M21 x + M22 y + M23.
// "A then B" means B applied after A. Rotations and angles are as seen on screen (y down).
#include "platform/geom/O2DDblPoint.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

#include <optional>

class O2DArrayDblPoint;
class O2DArrayPoint;
class O2DCurve;
class O2DLtGeneral;
class O2DLtScale;
class O2DOutline;
class O2DPolyCurve;
class O2DPolyPolyCurve;

class O2DLtBase {
public:
    // Inspect
    double GetM11() const { return m_m11; }
    double GetM12() const { return m_m12; }
    double GetM13() const { return m_m13; }
    double GetM21() const { return m_m21; }
    double GetM22() const { return m_m22; }
    double GetM23() const { return m_m23; }
    double GetDeterminant() const { return m_m11 * m_m22 - m_m12 * m_m21; }
    // Linear part within 1e-9 of the identity and translation within 1e-6 units of none.
    bool IsIdentity() const { return IsTranslation() && absOf(m_m13) <= kMoveTol && absOf(m_m23) <= kMoveTol; }
    // Linear part within 1e-9 of the identity (a pure move, possibly by nothing). Inline: every move asks it
    // several times for each object.
    bool IsTranslation() const
    {
        return absOf(m_m11 - 1) <= kLinearTol && absOf(m_m12) <= kLinearTol && absOf(m_m21) <= kLinearTol &&
               absOf(m_m22 - 1) <= kLinearTol;
    }
    // |det| >= 1e-12.
    bool IsInvertible() const;
    // Every coefficient within tol of other's.
    bool IsAlmostEqual(const O2DLtBase& other, double tol) const;
    // The inverse; none when singular (|det| < 1e-12).
    std::optional<O2DLtGeneral> GetInverse() const;

    // Decompose. The linear part is L = R(angle) ShearX(shear) diag(sx, sy): sx = |first column| >= 0, angle
    // its anticlockwise radians, sy = det / sx (negative for a mirror), shear from the second column in the
    // rotated frame. sx = 0 gives scale (0, 0), angle = shear = 0.
    O2DLtScale GetScale() const;
    double GetShearX() const;
    // This transform = s then rest.
    void DecomposeScaleGeometrically(O2DLtScale& s, O2DLtGeneral& rest) const;
    void DecomposeGeometrically(O2DDblPoint& translation, O2DDblPoint& scale, double& angle, double& shear) const;
    // L = R(r1) diag(s1) R(r2) diag(s2) from the singular-value decomposition: r1, r2 anticlockwise radians in
    // (-pi, pi], a mirror in the sign of s1.y, s2 always (1, 1). O2DLtGeneral::PolarCompose inverts it.
    void PolarDecompose(O2DDblPoint& translation, O2DDblPoint& s1, double& r1, double& r2, O2DDblPoint& s2) const;

    // Map in place; integers are rounded half away from zero.
    void ApplyTo(CPoint& p) const;
    void ApplyTo(O2DDblPoint& p) const;
    // The linear part only.
    void ApplyTo(CSize& s) const;
    // Both corners, not normalised.
    void ApplyTo(CRect& r) const;
    void ApplyTo(O2DArrayPoint& points) const;
    void ApplyTo(O2DArrayDblPoint& points) const;
    void ApplyTo(O2DOutline& outline) const;
    void ApplyTo(O2DCurve& curve) const;
    void ApplyTo(O2DPolyCurve& curves) const;
    void ApplyTo(O2DPolyPolyCurve& curves) const;
    // A length scaled by sqrt(|det|) (the factor is never negative); integers rounded.
    double ApplyTo(double length) const;
    long ApplyTo(long length) const;
    int ApplyTo(int length) const;
    // The bounding box of the four mapped corners, rounded outwards.
    void ApplyToMaxRect(CRect& r) const;

    friend bool operator==(const O2DLtBase&, const O2DLtBase&) = default;

protected:
    static constexpr double kLinearTol = 1e-9;
    static constexpr double kMoveTol = 1e-6;
    // std::abs without <cmath> in every includer; the same value, NaN compares false either way.
    static constexpr double absOf(double v) { return v < 0 ? -v : v; }

    constexpr O2DLtBase() = default;
    constexpr O2DLtBase(double m11, double m12, double m13, double m21, double m22, double m23)
        : m_m11(m11), m_m12(m12), m_m13(m13), m_m21(m21), m_m22(m22), m_m23(m23) {}

    O2DDblPoint map(double x, double y) const;

    double m_m11 = 1.0;
    double m_m12 = 0.0;
    double m_m13 = 0.0;
    double m_m21 = 0.0;
    double m_m22 = 1.0;
    double m_m23 = 0.0;
};
