#pragma once
// A point in doubles: document units, or fractions of a rectangle (the unit square, y down).
#include "platform/win/Point.h"
#include "platform/win/Rect.h"

class O2DDblPoint {
public:
    double x = 0.0;
    double y = 0.0;

    // Create
    constexpr O2DDblPoint() = default;
    constexpr O2DDblPoint(double x0, double y0) : x(x0), y(y0) {}
    constexpr O2DDblPoint(const CPoint& p) : x(p.x), y(p.y) {}
    // The fractions of r at which p lies (inverse of GetMappedPoint); 0 on an axis where r has no extent.
    O2DDblPoint(const CPoint& p, const CRect& r);

    // Convert
    // Rounded half away from zero.
    CPoint AsCPoint() const;
    // (r.left + x * width, r.top + y * height), with signed width and height.
    O2DDblPoint GetMappedPoint(const CRect& r) const;

    // Measure
    double Distance(const O2DDblPoint& p) const;

    // Combine
    constexpr O2DDblPoint operator+(const O2DDblPoint& o) const { return {x + o.x, y + o.y}; }
    constexpr O2DDblPoint operator-(const O2DDblPoint& o) const { return {x - o.x, y - o.y}; }
    constexpr O2DDblPoint operator*(double s) const { return {x * s, y * s}; }
    constexpr O2DDblPoint operator/(double s) const { return {x / s, y / s}; }
    constexpr O2DDblPoint& operator+=(const O2DDblPoint& o) { x += o.x; y += o.y; return *this; }
    constexpr O2DDblPoint& operator-=(const O2DDblPoint& o) { x -= o.x; y -= o.y; return *this; }

    friend constexpr bool operator==(const O2DDblPoint&, const O2DDblPoint&) = default;
};

// An extent in doubles, usually as fractions of a rectangle.
class O2DDblSize {
public:
    double cx = 0.0;
    double cy = 0.0;

    constexpr O2DDblSize() = default;
    constexpr O2DDblSize(double cx0, double cy0) : cx(cx0), cy(cy0) {}
    // s as fractions of r's signed extents; 0 on an axis where r has no extent.
    O2DDblSize(const CSize& s, const CRect& r);

    friend constexpr bool operator==(const O2DDblSize&, const O2DDblSize&) = default;
};
