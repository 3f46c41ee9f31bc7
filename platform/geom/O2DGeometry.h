#pragma once
// Geometry helpers: angles, distances, point-in-region tests, curve fitting and polygon preparation.
#include "platform/geom/O2DDblPoint.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"

class O2DArrayPoint;
class O2DCurve;
class O2DLine;
class O2DOutline;
class O2DPolyPolygon;

class O2DGeometry {
public:
    O2DGeometry() = delete;

    // Angles and distances
    // The angle swept anticlockwise from from to to about centre, hundredths 0..35999 (rounded); 0 when either
    // point coincides with the centre. The direction of P about O is CalcAngle(O + (1000, 0), O, P).
    static int CalcAngle(const CPoint& from, const CPoint& centre, const CPoint& to);
    // The direction of p seen from origin, anticlockwise radians in [0, 2pi); 0 when they coincide.
    static double CalcAngle(const CPoint& p, const CPoint& origin);
    // Euclidean distance, rounded half away from zero / truncated (exact integer square root).
    static int CalcDist(const CPoint& a, const CPoint& b);
    static int IDist(const CPoint& a, const CPoint& b);

    // Tests
    // The crossing of two finite segments, ends included, rounded; false when parallel (collinear included)
    // or apart.
    static bool Intersection(const O2DLine& a, const O2DLine& b, CPoint& at);
    // evenOdd true: inside the region all contours make together (holes exclude); false: inside any single
    // contour. Contours count as closed; the boundary is inside.
    static bool IsPointInRegion(const CPoint& p, const O2DPolyPolygon& region, bool evenOdd = true);
    // Within dist of an edge of any polygon (closed ones with their closing edge).
    static bool IsPointNearRegion(const CPoint& p, const O2DOutline& outline, int dist);
    // A closed curve of exactly four nodes with straight sides (or handles on them) meeting at right angles
    // within 2 units. Gives the rectangle before rotation, about the centre, and the anticlockwise rotation in
    // hundredths (the side whose direction lies in [0, 9000) counts as the top, so rotation is 0..8999 and
    // an axis-aligned rectangle gives 0).
    static bool IsRectangle(const O2DCurve& curve, CRect& unrotated, int& rotation, CPoint& centre);

    // Fitting: re-initialises out and fits cubics within tol units (least squares with reparameterisation,
    // split at the worst point, at most maxIter segments per stretch, then rounded to integers). lines = 1
    // keeps runs of three or more collinear points (within 0.75 units or tol) as straight segments, and
    // cubics that came out straight as lines. tangents, when given, are two directions of travel: at the first
    // and at the last point. The three unnamed ints are not used. A closed fit is closed. False and out empty
    // for fewer than 2 distinct points.
    static bool FitCurve(O2DCurve& out, const O2DArrayPoint& points, bool closed, double tol, int lines, int, int, int,
                         int maxIter = 1000, const O2DDblPoint* tangents = nullptr);

    // Polygon preparation
    // Edges longer than maxInches inches split into equal parts (points rounded); structure and flag kept.
    static void ExpandLines(const O2DPolyPolygon& in, O2DPolyPolygon& out, double maxInches);
    // Appends the Bresenham points from a to b, every step-th of them, both ends always included.
    static void FastBresenham(const CPoint& a, const CPoint& b, int step, O2DArrayPoint& out);
};
