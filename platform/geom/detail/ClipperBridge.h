#pragma once
// Conversions between polygon sets and Clipper paths, for the polygon-operation sources only.
#include "platform/geom/O2DPolyPolygon.h"

#include <clipper.hpp>

#include <vector>

namespace Orvex2D::detail {

// One path per contour, a closing copy of the first point left out (Clipper closes paths itself).
ClipperLib::Paths ToPaths(const O2DPolyPolygon& set);
// Closed results, depth first: each outer contour (direction +1), then its holes (-1), then what lies inside
// each hole, and so on. Each contour ends with a copy of its first point. holes gets the hole indices.
void FromPolyTree(const ClipperLib::PolyTree& tree, O2DPolyPolygon& out, std::vector<int>* holes);
// Open results in the tree, as they are.
void OpenFromPolyTree(ClipperLib::PolyTree& tree, O2DPolyPolygon& out);
// Sum of |area| of the closed paths.
double AbsArea(const ClipperLib::Paths& paths);

} // namespace Orvex2D::detail
