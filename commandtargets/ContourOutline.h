#pragma once
// The geometry of a contour: an outline (closed polygons oriented clockwise on screen at even depth) moved out
// or in by a distance, sharp tips rounded, points thinned, overlaps resolved, and each remaining polygon made a
// curve: fitted with Béziers when large, kept as a polyline when small.
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"

#include <functional>

namespace Contour {

enum class Side { Outside = 1, Inside = -1 };

// The fewest units a contour lies from its source.
constexpr double kMinimumDistance = 100.0;
// Polygons whose box is at most this wide and high stay polylines (the default of "Smooth Small Curves").
constexpr int kDefaultSmallCurveSize = 7200;
// Curve fitting tolerance (the default of "CurveError").
constexpr double kDefaultCurveError = 250.0;
// Edges meeting at less than this angle on the moved side get a rounded tip.
constexpr double kSharpCornerRadians = 0.5235987755982988;
// Points added in place of a rounded tip's vertex (the arc's 31, and both edges' ends).
constexpr int kRoundTipGrowth = 32;

// The distance for an object whose outline box has this diagonal and the difference in percent; at least
// kMinimumDistance.
double DistanceFor(double diagonal, int percent);
// The distance around text, from the em size of its first letter (document units): half the percentage of it
// outside, a fifth inside, so that letters keep their counters; at least kMinimumDistance.
double DistanceForText(double fontSize, int percent, Side side);

// Moves each polygon of outline by distance to the outside or inside, rounding sharp tips. The polygons keep
// their order; each ends on a copy of its first point.
O2DPolyPolygon OffsetOutline(const O2DPolyPolygon& outline, double distance, Side side);

// Drops each point closer than minGap to the next kept point, walking back from each polygon's end; every
// polygon keeps its first point.
O2DPolyPolygon ThinOutline(const O2DPolyPolygon& polygons, int minGap);

struct FitSettings {
    double curveError = kDefaultCurveError;
    int smallCurveSize = kDefaultSmallCurveSize;
};

// The whole build from a prepared outline: offset, thin, resolve overlaps, drop polygons that run against
// their nesting, and make curves. Empty when nothing usable remains (also for points that are no numbers).
// progress, when given, is called once per polygon made into a curve.
O2DPolyCurve BuildContour(const O2DPolyPolygon& outline, double distance, Side side, const FitSettings& settings,
                          const std::function<void()>& progress = {});

// The outline of curves to contour: flattened, overlaps resolved and oriented.
O2DPolyPolygon PrepareOutline(const O2DPolyCurve& curves);

} // namespace Contour
