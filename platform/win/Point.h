#pragma once
// CPoint: a point in int32 units, the POINT the program's code passes around.
#include "platform/win/Size.h"
#include "platform/win/WinTypes.h"

class CPoint : public POINT {
public:
    // Create
    constexpr CPoint() = default;
    constexpr CPoint(LONG x0, LONG y0) : POINT{x0, y0} {}
    constexpr CPoint(const POINT& p) : POINT(p) {}

    // Move
    constexpr void Offset(LONG dx, LONG dy) { x += dx; y += dy; }
    constexpr CPoint& operator+=(const CSize& s) { x += s.cx; y += s.cy; return *this; }
    constexpr CPoint& operator-=(const CSize& s) { x -= s.cx; y -= s.cy; return *this; }

    // Combine
    constexpr CPoint operator+(const CSize& s) const { return {x + s.cx, y + s.cy}; }
    constexpr CPoint operator-(const CSize& s) const { return {x - s.cx, y - s.cy}; }
    constexpr CPoint operator+(const CPoint& p) const { return {x + p.x, y + p.y}; }
    // The offset from p to this point.
    constexpr CSize operator-(const CPoint& p) const { return {x - p.x, y - p.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }

    friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
};
