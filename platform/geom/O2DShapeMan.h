#pragma once
// Polygon operations on integer polygon sets (Clipper). Results are oriented as O2DPolyPolygon::Orient(1)
// and ordered depth first: each outer contour, then its holes, then what lies inside each hole. Closed result
// contours end with a copy of their first point.
#include "platform/win/Rect.h"

#include <vector>

class O2DArrayDblPoint;
class O2DPolyPolygon;

// How the inputs' contours make regions (for both inputs alike).
enum class O2DFillRule { EvenOdd, NonZero, Positive };

class O2DShapeMan {
public:
    O2DShapeMan() = delete;

    // op 0 difference (subject minus clip), 1 intersection, 2 exclusive-or, 3 union. The clip counts as
    // closed; an open subject is clipped as polylines and gives open results. holes, when given, gets the
    // indices of hole contours. Non-zero on success (an empty result too); 0 with result empty for a bad op
    // ("Verify failed") or when Clipper fails. result takes the subject's closed flag.
    static int GpcPolygonClip(const O2DPolyPolygon& subject, const O2DPolyPolygon& clip, O2DPolyPolygon& result, int op,
                              std::vector<int>* holes = nullptr, O2DFillRule rule = O2DFillRule::EvenOdd);
    // The union of in with itself: self-intersections and overlaps resolved; in's contours count as closed and
    // out is closed. True on success (an empty result too).
    static bool Simplify(const O2DPolyPolygon& in, O2DPolyPolygon& out, O2DFillRule rule = O2DFillRule::EvenOdd);
    // The closed polygon clipped to r (corners in any order); out ends with a copy of its first point when poly
    // did. False, out empty, when nothing with area remains.
    static bool SutherlandHodgmanClip(const O2DArrayDblPoint& poly, const CRect& r, O2DArrayDblPoint& out);
};
