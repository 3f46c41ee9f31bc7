#pragma once
// Curves back onto clipped polygons: after polygon operations on flattened curves, rebuild curves that follow
// the sources' own segments.
#include <vector>

class O2DPolyCurve;
class O2DPolyPolygon;

class O2DMapCurves {
public:
    O2DMapCurves() = delete;

    // Each result vertex of clipped is placed on the nearest source segment within tol units (callers pass
    // 4): the sources are the curves of srcCurves, paired with their flattenings in srcPolys (srcNumbers, when
    // given, names each pair's source and must have one entry per pair). A run of result edges on one source
    // segment becomes that segment's part between the run's end parameters; an edge whose ends share no
    // segment becomes straight; nodes that are no source node are sharp. One curve per contour, closed as
    // clipped; out is replaced. Returns 0 on success; non-zero (out unchanged) when a vertex lies within tol of
    // no source, a contour has fewer than 2 points, or the inputs do not pair up ("Verify failed").
    static int MapExpandedCurves(const std::vector<const O2DPolyCurve*>& srcCurves,
                                 const std::vector<const O2DPolyPolygon*>& srcPolys, const O2DPolyPolygon& clipped,
                                 O2DPolyCurve& out, int tol, const std::vector<int>* srcNumbers = nullptr);
};
