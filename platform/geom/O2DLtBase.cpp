/*
 * Inverts, decomposes and applies the affine matrix held by the base class. The scale, shear and
 * geometric decompositions share one helper that splits the linear part into rotation, shear and
 * scale, while PolarDecompose takes its singular values straight from the coefficients. Mapping
 * runs from containers down to single points and changes them in place. Integer results are
 * rounded at each call, so applying two transforms in turn can differ from applying their
 * composition once.
 */
#include "platform/geom/O2DLtBase.h"

#include "platform/geom/O2DArrayDblPoint.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/detail/GeomMath.h"
#include "platform/geom/detail/Lib2Geom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace Orvex2D::detail;

namespace {

// An absolute bound on the determinant, not relative to the coefficients: a uniform scale of 1e-7
// has determinant 1e-14 and counts as singular.
constexpr double kSingular = 1e-12;

// Angle in (-pi, pi].
double halfTurnRange(double a)
{
    double r = std::remainder(a, kTwoPi);
    // std::remainder can return either end of [-pi, pi]; moving -pi up to pi leaves a half turn
    // with a single form.
    if (r <= -kPi)
        r += kTwoPi;
    return r;
}

struct Geometric {
    double sx = 0;
    double sy = 0;
    double angle = 0;
    double shear = 0;
};

// L = R(angle) ShearX(shear) diag(sx, sy) with R anticlockwise: R = [[cos, sin], [-sin, cos]].
Geometric decompose(const O2DLtBase& t)
{
    const double a = t.GetM11();
    const double b = t.GetM12();
    const double c = t.GetM21();
    const double d = t.GetM22();
    Geometric g;
    g.sx = std::hypot(a, c);
    // A zero first column has no direction to take an angle from, so all four parts stay 0, sy
    // included.
    if (g.sx == 0)
        return g;
    g.angle = std::atan2(-c, a);
    const double det = a * d - b * c;
    g.sy = det / g.sx;
    // In the rotated frame the second column is (shear * sy, sy). Its x is (ab + cd) / sx, and
    // dividing by sy = det / sx cancels sx. A zero determinant leaves shear at 0 instead of
    // dividing by it. With M11 = 0, M12 = 2, M21 = -3, M22 = 0 this gives sx = 3, angle = pi / 2,
    // sy = 2, shear = 0.
    if (det != 0)
        g.shear = (a * b + c * d) / det;
    return g;
}

} // namespace

bool O2DLtBase::IsInvertible() const { return std::abs(GetDeterminant()) >= kSingular; }

bool O2DLtBase::IsAlmostEqual(const O2DLtBase& o, double tol) const
{
    return std::abs(m_m11 - o.m_m11) <= tol && std::abs(m_m12 - o.m_m12) <= tol && std::abs(m_m13 - o.m_m13) <= tol &&
           std::abs(m_m21 - o.m_m21) <= tol && std::abs(m_m22 - o.m_m22) <= tol && std::abs(m_m23 - o.m_m23) <= tol;
}

std::optional<O2DLtGeneral> O2DLtBase::GetInverse() const
{
    if (!IsInvertible())
        return std::nullopt;
    return FromAffine(ToAffine(*this).inverse());
}

O2DLtScale O2DLtBase::GetScale() const
{
    const Geometric g = decompose(*this);
    return {g.sx, g.sy};
}

double O2DLtBase::GetShearX() const { return decompose(*this).shear; }

// The scale is applied first and carries no move, so the translation goes into rest unscaled.
void O2DLtBase::DecomposeScaleGeometrically(O2DLtScale& s, O2DLtGeneral& rest) const
{
    const Geometric g = decompose(*this);
    s = O2DLtScale(g.sx, g.sy);
    const double cs = std::cos(g.angle);
    const double sn = std::sin(g.angle);
    // R(angle) ShearX(shear)
    rest = O2DLtGeneral(cs, g.shear * cs + sn, m_m13, -sn, -g.shear * sn + cs, m_m23);
}

void O2DLtBase::DecomposeGeometrically(O2DDblPoint& translation, O2DDblPoint& scale, double& angle, double& shear) const
{
    const Geometric g = decompose(*this);
    translation = {m_m13, m_m23};
    scale = {g.sx, g.sy};
    angle = g.angle;
    shear = g.shear;
}

void O2DLtBase::PolarDecompose(O2DDblPoint& translation, O2DDblPoint& s1, double& r1, double& r2, O2DDblPoint& s2) const
{
    // Closed-form 2x2 SVD: L = Rot(phi) diag(q + r, q - r) Rot(theta) with Rot the rotation of mathematics
    // (clockwise on screen), so the anticlockwise angles are their negatives.
    const double e = (m_m11 + m_m22) / 2;
    const double f = (m_m11 - m_m22) / 2;
    const double g = (m_m21 + m_m12) / 2;
    const double h = (m_m21 - m_m12) / 2;
    const double q = std::hypot(e, h);
    const double r = std::hypot(f, g);
    const double a1 = std::atan2(g, f);
    const double a2 = std::atan2(h, e);
    translation = {m_m13, m_m23};
    // Both q and r are lengths, so s1.x is never negative and never smaller than |s1.y|; s1.y
    // turns negative when r > q, which is a negative determinant. For diag(2, -1), q = 0.5 and r =
    // 1.5 give (2, -1).
    s1 = {q + r, q - r};
    r1 = halfTurnRange(-(a2 + a1) / 2);
    r2 = halfTurnRange(-(a2 - a1) / 2);
    s2 = {1, 1};
}

O2DDblPoint O2DLtBase::map(double x, double y) const
{
    return {m_m11 * x + m_m12 * y + m_m13, m_m21 * x + m_m22 * y + m_m23};
}

void O2DLtBase::ApplyTo(CPoint& p) const { p = RoundPoint(map(p.x, p.y)); }

void O2DLtBase::ApplyTo(O2DDblPoint& p) const { p = map(p.x, p.y); }

void O2DLtBase::ApplyTo(CSize& s) const
{
    s = CSize(Round(m_m11 * s.cx + m_m12 * s.cy), Round(m_m21 * s.cx + m_m22 * s.cy));
}

void O2DLtBase::ApplyTo(CRect& r) const
{
    CPoint a(r.left, r.top);
    CPoint b(r.right, r.bottom);
    ApplyTo(a);
    ApplyTo(b);
    r = CRect(a, b);
}

void O2DLtBase::ApplyTo(O2DArrayPoint& points) const
{
    for (CPoint& p : points)
        ApplyTo(p);
}

void O2DLtBase::ApplyTo(O2DArrayDblPoint& points) const
{
    for (O2DDblPoint& p : points)
        ApplyTo(p);
}

void O2DLtBase::ApplyTo(O2DOutline& outline) const
{
    // The cast selects the point-array overload for each polygon.
    for (int i = 0; i < outline.GetSize(); ++i)
        ApplyTo(static_cast<O2DArrayPoint&>(outline.GetAt(i)));
}

// The shortcut compares coefficients exactly instead of asking IsTranslation: a factor off by 1e-9
// shifts a coordinate of 1e9 by a whole unit.
void O2DLtBase::ApplyTo(O2DCurve& curve) const
{
    // A move by whole units (the identity among them) gives the very points the rounding would, at a fraction of
    // the work: objects made anew are placed so, point by point, many times over.
    if (m_m11 == 1.0 && m_m12 == 0.0 && m_m21 == 0.0 && m_m22 == 1.0 && std::abs(m_m13) < 4294967296.0 &&
        std::abs(m_m23) < 4294967296.0 && m_m13 == std::trunc(m_m13) && m_m23 == std::trunc(m_m23)) {
        if (m_m13 == 0.0 && m_m23 == 0.0)
            return;
        // The 2^32 bound tested above makes these casts exact and keeps coordinate plus move far
        // inside 64 bits.
        const auto dx = static_cast<std::int64_t>(m_m13);
        const auto dy = static_cast<std::int64_t>(m_m23);
        // A sum outside the 32-bit range stops at the limit instead of wrapping: 2147483000 + 1000
        // becomes 2147483647.
        const auto clamp = [](std::int64_t v) {
            return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
        };
        for (CPoint& p : curve.m_points)
            p = CPoint(clamp(p.x + dx), clamp(p.y + dy));
        return;
    }
    for (CPoint& p : curve.m_points)
        ApplyTo(p);
}

void O2DLtBase::ApplyTo(O2DPolyCurve& curves) const
{
    for (int i = 0; i < curves.GetSize(); ++i)
        ApplyTo(curves.GetAt(i));
}

void O2DLtBase::ApplyTo(O2DPolyPolyCurve& curves) const
{
    for (int i = 0; i < curves.GetSize(); ++i)
        ApplyTo(curves.GetAt(i));
}

// The factor is the geometric mean of the singular values, so direction plays no part: under
// diag(4, 1) a length of 10 becomes 20 whichever way it lies.
double O2DLtBase::ApplyTo(double length) const { return length * std::sqrt(std::abs(GetDeterminant())); }

// The cast to double picks the overload above; without it this method would call itself endlessly.
long O2DLtBase::ApplyTo(long length) const { return Round(ApplyTo(double(length))); }

int O2DLtBase::ApplyTo(int length) const { return Round(ApplyTo(double(length))); }

void O2DLtBase::ApplyToMaxRect(CRect& r) const
{
    // All four corners are needed, since under a rotation or shear any of them can be the extreme
    // one.
    const O2DDblPoint corners[4] = {
        map(r.left, r.top), map(r.right, r.top), map(r.right, r.bottom), map(r.left, r.bottom)};
    double minX = corners[0].x;
    double maxX = corners[0].x;
    double minY = corners[0].y;
    double maxY = corners[0].y;
    for (const O2DDblPoint& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // Floor and ceil come before Round, which would otherwise pull an edge inwards: a span of -0.2
    // to 10.1 becomes -1 to 11.
    r = CRect(Round(std::floor(minX)), Round(std::floor(minY)), Round(std::ceil(maxX)), Round(std::ceil(maxY)));
}
