#pragma once
// A straight line in doubles through a and b: finite (a to b), half-infinite (from a through b) or infinite.
// Parameters t run along a + t (b - a). A line whose ends coincide is invalid.
#include "platform/geom/O2DDblPoint.h"
#include "platform/win/Rect.h"

class O2DStraightLine {
public:
    enum class Extent { Finite, HalfInfinite, Infinite };

    // Create
    O2DStraightLine() = default;
    void SetFinite(const O2DDblPoint& a, const O2DDblPoint& b);
    void SetInfinite(const O2DDblPoint& a, const O2DDblPoint& b);
    void SetHalfInfinite(const O2DDblPoint& a, const O2DDblPoint& b);
    // The infinite line through p at right angles to line.
    void SetPerpendicular(const O2DStraightLine& line, const O2DDblPoint& p);

    // Inspect
    bool IsValid() const { return !(m_a == m_b); }
    Extent GetExtent() const { return m_extent; }
    const O2DDblPoint& GetStart() const { return m_a; }
    const O2DDblPoint& GetEnd() const { return m_b; }
    // Direction a -> b, clockwise radians in [0, 2pi) (callers wanting anticlockwise take 2pi minus it).
    double GetAngle() const;

    // Parameters
    O2DDblPoint GetParametricPoint(double t) const;
    // The parameter of p's foot on the infinite line; 0 when invalid.
    double GetParametricValue(const O2DDblPoint& p) const;

    // Distances: to the line as bounded
    double Distance(const O2DDblPoint& p) const;
    O2DDblPoint ClosestPointOnLine(const O2DDblPoint& p) const;
    // Signed distance to the infinite line, positive on the side of n = CWPerpendicular(unit(b - a)); gives
    // the foot when asked. 0 when invalid.
    double GetDistanceAtPoint(const O2DDblPoint& p, O2DDblPoint* foot = nullptr) const;
    // foot(q) + d n, so that GetPointAtDistance(p, GetDistanceAtPoint(p)) == p.
    O2DDblPoint GetPointAtDistance(const O2DDblPoint& q, double d) const;

    // Tests
    // The foot of the perpendicular from p on the infinite line; false when invalid.
    bool IntersectPerp(const O2DDblPoint& p, O2DDblPoint& foot) const;
    // The crossing of both lines, each bounded by its extent widened by tol (parameter units); false when
    // either is invalid, they are parallel, or the crossing is out of bounds.
    bool Intersect(const O2DStraightLine& other, O2DDblPoint& at, double tol = 1e-5) const;
    // The bounded line meets or lies in the rectangle (edges included, corners in any order).
    bool Intersect(const CRect& r) const;
    // |sin| of the angle between them at most tol; false when either is invalid.
    bool IsParallel(const O2DStraightLine& other, double tol) const;
    // Within tol times the length of a-b of the line as bounded; false when invalid.
    bool IsPointOnLine(const O2DDblPoint& p, double tol) const;
    // y of the infinite line at x; false when the line is (nearly) vertical: |b.x - a.x| < 1e-9.
    bool EvaluateY(double x, double& y) const;

private:
    void set(const O2DDblPoint& a, const O2DDblPoint& b, Extent e);
    double minT() const;
    double maxT() const;
    double clampT(double t) const;
    O2DDblPoint unitNormal() const;

    O2DDblPoint m_a;
    O2DDblPoint m_b;
    Extent m_extent = Extent::Finite;
};
