#pragma once
// CRect: a rectangle in int32 units, right and bottom exclusive as in Win32. Corners are kept as given: a
// rectangle whose right lies left of its left is "swapped", and several geometry functions rely on that.
#include "platform/win/Point.h"
#include "platform/win/Size.h"
#include "platform/win/WinTypes.h"

class CRect : public RECT {
public:
    // Create
    constexpr CRect() = default;
    constexpr CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& r) : RECT(r) {}
    constexpr CRect(const CPoint& topLeft, const CPoint& bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}
    constexpr CRect(const CPoint& topLeft, const CSize& size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    constexpr void SetRect(LONG l, LONG t, LONG r, LONG b) { left = l; top = t; right = r; bottom = b; }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }

    // Inspect (signed extents: a swapped rectangle has a negative width or height)
    constexpr LONG Width() const { return right - left; }
    constexpr LONG Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // Integer midpoint, truncating.
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // No area: width or height not positive. The edges are compared rather than subtracted, so that a rectangle
    // wider than an int holds (a "whole spread" area reaches past half the range on both sides).
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Left and top edges inside, right and bottom edges outside.
    constexpr bool PtInRect(const CPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    // Change
    constexpr void NormalizeRect()
    {
        if (left > right) { const LONG t = left; left = right; right = t; }
        if (top > bottom) { const LONG t = top; top = bottom; bottom = t; }
    }
    constexpr void OffsetRect(LONG dx, LONG dy) { left += dx; right += dx; top += dy; bottom += dy; }
    constexpr void InflateRect(LONG dx, LONG dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    // Win32's UnionRect: this becomes UnionOf(a, b); true when the result has area.
    constexpr bool UnionRect(const CRect& a, const CRect& b);

    friend constexpr bool operator==(const CRect&, const CRect&) = default;
};

// What a union leaves out. Win32's rule, and the default, is a rectangle without area; where a flat line's or a
// point's box must still stretch the union, only the null rectangle (never set) is left out; where the caller
// seeds the union itself, nothing is.
enum class UnionSkips { NoArea, Null, Nothing };

// The smallest rectangle holding both, leaving out what skip names; when both are left out, the null rectangle.
constexpr CRect UnionOf(const CRect& a, const CRect& b, UnionSkips skip = UnionSkips::NoArea)
{
    const auto skipped = [skip](const CRect& r) {
        return skip == UnionSkips::NoArea ? r.IsRectEmpty() : skip == UnionSkips::Null && r.IsRectNull();
    };
    if (skipped(a))
        return skipped(b) ? CRect() : b;
    if (skipped(b))
        return a;
    return CRect(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                 a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom);
}

// The common part; empty when they do not overlap.
constexpr CRect IntersectionOf(const CRect& a, const CRect& b)
{
    const CRect out(a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                    a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom);
    return out.IsRectEmpty() ? CRect() : out;
}

constexpr bool CRect::UnionRect(const CRect& a, const CRect& b)
{
    *this = UnionOf(a, b);
    return !IsRectEmpty();
}
