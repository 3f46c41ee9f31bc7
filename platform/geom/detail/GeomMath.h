#pragma once
// Number rules shared by the geometry sources (not part of the public interface).
#include "platform/geom/O2DDblPoint.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace Orvex2D::detail {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// double -> int32, half away from zero, clamped to the int32 range; NaN gives 0.
inline std::int32_t Round(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::lround(v));
}

inline CPoint RoundPoint(double x, double y) { return {Round(x), Round(y)}; }
inline CPoint RoundPoint(const O2DDblPoint& p) { return {Round(p.x), Round(p.y)}; }
inline O2DDblPoint ToDbl(const CPoint& p) { return {double(p.x), double(p.y)}; }

// Angle in [0, 2pi).
inline double NormaliseRadians(double a)
{
    double r = std::fmod(a, kTwoPi);
    if (r < 0)
        r += kTwoPi;
    if (r >= kTwoPi)
        r = 0;
    return r;
}

// Hundredths of a degree in 0..35999.
inline int NormaliseHundredths(long long a)
{
    long long r = a % 36000;
    if (r < 0)
        r += 36000;
    return static_cast<int>(r);
}

// Hundredths of a degree, rounded half away from zero, normalised to 0..35999.
inline int RadiansToHundredths(double r)
{
    if (!std::isfinite(r))
        return 0;
    return NormaliseHundredths(std::llround(r * 18000.0 / kPi));
}

// cos and sin of an angle in hundredths, exact at whole quarter turns so that arc nodes on the axes land on
// exact integers.
inline void CosSinHundredths(double a, double& c, double& s)
{
    const double q = a / 9000.0;
    if (q == std::floor(q) && std::abs(q) < 1e15) {
        const long long k = static_cast<long long>(q) % 4;
        switch (k < 0 ? k + 4 : k) {
        case 0: c = 1; s = 0; return;
        case 1: c = 0; s = 1; return;
        case 2: c = -1; s = 0; return;
        default: c = 0; s = -1; return;
        }
    }
    const double r = a * kPi / 18000.0;
    c = std::cos(r);
    s = std::sin(r);
}

inline double Cross(const O2DDblPoint& a, const O2DDblPoint& b) { return a.x * b.y - a.y * b.x; }
inline double Dot(const O2DDblPoint& a, const O2DDblPoint& b) { return a.x * b.x + a.y * b.y; }
inline double Length(const O2DDblPoint& v) { return std::hypot(v.x, v.y); }

// v scaled to length 1; the zero vector stays zero.
inline O2DDblPoint Unit(const O2DDblPoint& v)
{
    const double len = Length(v);
    return len > 0 ? v / len : O2DDblPoint();
}

// Whether two closed boxes share at least one point.
inline bool BoxesMeet(const CRect& a, const CRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Distance from p to the segment a-b (to a when a == b); t gets the parameter of the foot, 0..1.
inline double SegmentDistance(const O2DDblPoint& p, const O2DDblPoint& a, const O2DDblPoint& b, double* t = nullptr)
{
    const O2DDblPoint d = b - a;
    const double len2 = Dot(d, d);
    double u = len2 > 0 ? Dot(p - a, d) / len2 : 0.0;
    u = u < 0 ? 0 : (u > 1 ? 1 : u);
    if (t)
        *t = u;
    return Length(p - (a + d * u));
}

} // namespace Orvex2D::detail
