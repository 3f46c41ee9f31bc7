#pragma once
// VectorFillRegion: what the vector-fill tool floods. The empty page area of a spread is its pages less the
// outlines of the objects on that spread's drawing layers (the paper, web and guide layers are no objects on the
// page); the piece under a point is the solid contour of that area holding it, with its own holes. Everything
// is in spread coordinates on flattened outlines.
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/Ptr.h"

class CBaseDo;
class CPoint;
class CSpread;

class VectorFillRegion {
public:
    VectorFillRegion() = delete;

    // The spread's pages with every object's outline on it cut away; empty when nothing is left.
    static O2DPolyPolygon EmptyPageArea(const CSpread& spread);
    // The piece of region under point: the innermost solid contour (not a hole) holding it, and the holes directly
    // inside that contour. A point on an object finds the area round the object. Empty when no contour holds it.
    static O2DPolyPolygon PieceAt(const O2DPolyPolygon& region, const CPoint& point);
    // A new curve object of the piece of the spread's empty page area under point, without a look of its own
    // yet; null when no piece holds the point (off the pages, or the pages all covered there).
    static CPtr<CBaseDo> BuildFillObject(const CSpread& spread, const CPoint& point);
};
