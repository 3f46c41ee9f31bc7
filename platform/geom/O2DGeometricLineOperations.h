#pragma once
// Cutting polylines with a region.
class O2DPolyPolygon;

class O2DGeometricLineOperations {
public:
    O2DGeometricLineOperations() = delete;

    // Cuts each contour of lines (a polyline; with its closing edge when lines is closed) where it crosses the
    // boundary of region (contours closed, even-odd) and keeps the parts outside and/or inside, in path order
    // and direction; parts running along the boundary count as inside. Crossing points are rounded. result is
    // replaced and open. True when some part was kept.
    static bool Split(const O2DPolyPolygon& lines, const O2DPolyPolygon& region, O2DPolyPolygon& result,
        bool keepOutside, bool keepInside);
};
