#pragma once
// Overlap tests between polygons.
class O2DArrayPoint;
class O2DPolyPolygon;

class O2DBOPolyIntersection {
public:
    O2DBOPolyIntersection() = delete;

    // The regions (contours closed, even-odd) share some area; touching alone is false.
    static bool IsOverlayed(const O2DPolyPolygon& a, const O2DPolyPolygon& b);
    // True when an edge of the polygon meets an edge of the lasso (both closed). Otherwise containment becomes
    // 1 when the polygon's first point lies inside the lasso, else 0 (it is 0 whenever edges meet).
    static bool DoesIntersect(const O2DArrayPoint& poly, const O2DArrayPoint& lasso, int& containment);
};
