#pragma once
// Node-list rules shared by O2DCurve (integer points) and O2DDblCurve (double points). A point's type byte is
// kind | move: kind 0x10 node, 0x20 first control point of a cubic (belongs to the node before), 0x30 second
// control point (belongs to the node after); move 1 sharp, 2 smooth, 3 symmetric, 4 smart.
#include "platform/geom/O2DDblPoint.h"
#include "platform/geom/detail/GeomMath.h"

#include <cstdint>
#include <vector>

namespace Orvex2D::detail {

constexpr std::uint8_t kKindMask = 0x70;
constexpr std::uint8_t kMoveMask = 0x0F;
constexpr std::uint8_t kNode = 0x10;
constexpr std::uint8_t kControl1 = 0x20;
constexpr std::uint8_t kControl2 = 0x30;
constexpr int kSharp = 1;
constexpr int kSmooth = 2;
constexpr int kSymmetric = 3;
constexpr int kSmart = 4;

inline std::uint8_t Kind(std::uint8_t t) { return t & kKindMask; }
inline int Move(std::uint8_t t) { return t & kMoveMask; }
inline std::uint8_t MakeType(std::uint8_t kind, int move)
{
    return static_cast<std::uint8_t>(kind | (move & kMoveMask));
}

template <class P>
struct PointTraits;
template <>
struct PointTraits<CPoint> {
    static O2DDblPoint ToDbl(const CPoint& p) { return {double(p.x), double(p.y)}; }
    static CPoint FromDbl(const O2DDblPoint& p) { return RoundPoint(p); }
};
template <>
struct PointTraits<O2DDblPoint> {
    static O2DDblPoint ToDbl(const O2DDblPoint& p) { return p; }
    static O2DDblPoint FromDbl(const O2DDblPoint& p) { return p; }
};

inline bool IsNode(const std::vector<std::uint8_t>& types, int i) { return Kind(types[i]) == kNode; }

// The first node after i; i itself when there is none.
inline int NextNode(const std::vector<std::uint8_t>& types, int i)
{
    for (int j = i + 1; j < static_cast<int>(types.size()); ++j) {
        if (IsNode(types, j))
            return j;
    }
    return i;
}

// The last node before i; i itself when there is none.
inline int PrevNode(const std::vector<std::uint8_t>& types, int i)
{
    for (int j = i - 1; j >= 0; --j) {
        if (IsNode(types, j))
            return j;
    }
    return i;
}

// A segment from node a to node b is a cubic when exactly a first and a second control point lie between.
inline bool IsCubic(const std::vector<std::uint8_t>& types, int a, int b)
{
    return b == a + 3 && Kind(types[a + 1]) == kControl1 && Kind(types[a + 2]) == kControl2;
}

// Removes interior node i (it has nodes on both sides), joining its neighbours: a cubic when either side was
// one, a missing handle then sitting a third of the way along the new chord. Returns the next node's index.
template <class P>
int RemoveInteriorNode(std::vector<P>& pts, std::vector<std::uint8_t>& types, int i)
{
    using T = PointTraits<P>;
    const int p = PrevNode(types, i);
    const int q = NextNode(types, i);
    const bool cubicIn = IsCubic(types, p, i);
    const bool cubicOut = IsCubic(types, i, q);
    if (!cubicIn && !cubicOut) {
        pts.erase(pts.begin() + p + 1, pts.begin() + q);
        types.erase(types.begin() + p + 1, types.begin() + q);
        return p + 1;
    }
    const O2DDblPoint a = T::ToDbl(pts[p]);
    const O2DDblPoint b = T::ToDbl(pts[q]);
    const P c1 = cubicIn ? pts[p + 1] : T::FromDbl(a + (b - a) / 3.0);
    const P c2 = cubicOut ? pts[q - 1] : T::FromDbl(b + (a - b) / 3.0);
    const std::uint8_t t1 = cubicIn ? types[p + 1] : MakeType(kControl1, Move(types[p]));
    const std::uint8_t t2 = cubicOut ? types[q - 1] : MakeType(kControl2, Move(types[q]));
    pts.erase(pts.begin() + p + 1, pts.begin() + q);
    types.erase(types.begin() + p + 1, types.begin() + q);
    pts.insert(pts.begin() + p + 1, {c1, c2});
    types.insert(types.begin() + p + 1, {t1, t2});
    return p + 3;
}

// Removes node i of an open list; returns the index now at its place (the next node, or the new last node
// when i was last); -1 when nothing is left.
template <class P>
int RemoveOpenNode(std::vector<P>& pts, std::vector<std::uint8_t>& types, int i)
{
    const int p = PrevNode(types, i);
    const int q = NextNode(types, i);
    const bool hasPrev = p != i;
    const bool hasNext = q != i;
    if (!hasPrev && !hasNext) {
        pts.clear();
        types.clear();
        return -1;
    }
    if (!hasPrev) {
        pts.erase(pts.begin(), pts.begin() + q);
        types.erase(types.begin(), types.begin() + q);
        return 0;
    }
    if (!hasNext) {
        pts.erase(pts.begin() + p + 1, pts.end());
        types.erase(types.begin() + p + 1, types.end());
        return p;
    }
    return RemoveInteriorNode(pts, types, i);
}

// Smart handles: d = unit(next - prev); outgoing handle P + d |next - P| / 3, incoming P - d |P - prev| / 3; an
// end node of an open list aims a third of the way to its neighbour. A closed list (ending on a copy of its
// first node) wraps. Only handles that exist are moved.
template <class P>
void UpdateSmartHandles(std::vector<P>& pts, const std::vector<std::uint8_t>& types, bool closed)
{
    using T = PointTraits<P>;
    const int n = static_cast<int>(pts.size());
    if (n < 2)
        return;
    const int last = n - 1;
    closed = closed && IsNode(types, last) && T::ToDbl(pts[last]) == T::ToDbl(pts[0]);
    for (int i = 0; i < n; ++i) {
        if (!IsNode(types, i) || Move(types[i]) != kSmart || (closed && i == last))
            continue;
        int prev = PrevNode(types, i);
        int next = NextNode(types, i);
        int inHandle = i - 1;
        if (closed && i == 0) {
            prev = PrevNode(types, last);
            inHandle = last - 1;
        }
        const bool hasPrev = prev != i;
        const bool hasNext = next != i;
        const O2DDblPoint at = T::ToDbl(pts[i]);
        O2DDblPoint out = at;
        O2DDblPoint in = at;
        if (hasPrev && hasNext) {
            const O2DDblPoint a = T::ToDbl(pts[prev]);
            const O2DDblPoint b = T::ToDbl(pts[next]);
            const O2DDblPoint chord = b - a;
            const double len = Length(chord);
            const O2DDblPoint d = len > 0 ? chord / len : O2DDblPoint();
            out = at + d * (Length(b - at) / 3.0);
            in = at - d * (Length(at - a) / 3.0);
        } else if (hasNext) {
            out = at + (T::ToDbl(pts[next]) - at) / 3.0;
        } else if (hasPrev) {
            in = at + (T::ToDbl(pts[prev]) - at) / 3.0;
        } else {
            continue;
        }
        if (hasNext && i + 1 < n && Kind(types[i + 1]) == kControl1)
            pts[i + 1] = T::FromDbl(out);
        if (hasPrev && inHandle >= 0 && Kind(types[inHandle]) == kControl2)
            pts[inHandle] = T::FromDbl(in);
    }
}

} // namespace Orvex2D::detail
