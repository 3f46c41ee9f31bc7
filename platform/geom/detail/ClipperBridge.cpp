/*
 * Contours go to Clipper without their closing point and come back with it restored. Closed
 * results are read by walking the tree, where levels alternate between outer contours and holes;
 * open results are taken out as plain polylines.
 */
#include "platform/geom/detail/ClipperBridge.h"

#include <cmath>

namespace Orvex2D::detail {

namespace {

O2DArrayPoint toContour(const ClipperLib::Path& path, bool close)
{
    O2DArrayPoint out;
    for (const ClipperLib::IntPoint& p : path)
        out.Add(CPoint(static_cast<LONG>(p.X), static_cast<LONG>(p.Y)));
    if (close)
        out.AddClose();
    return out;
}

void addOriented(const ClipperLib::PolyNode& node, bool outer, O2DPolyPolygon& out, std::vector<int>* holes)
{
    ClipperLib::Path path = node.Contour;
    // Orientation is true for a non-negative area, so outer contours and holes end up running in
    // opposite directions. The path is a copy because the node is const.
    if (ClipperLib::Orientation(path) != outer)
        ClipperLib::ReversePath(path);
    // Must come before AddPolygon: the count at this point is the index the hole is about to get.
    if (!outer && holes)
        holes->push_back(out.GetPolyCount());
    out.AddPolygon(toContour(path, true));
}

void addOuter(const ClipperLib::PolyNode& outer, O2DPolyPolygon& out, std::vector<int>* holes)
{
    addOriented(outer, true, out, holes);
    for (const ClipperLib::PolyNode* hole : outer.Childs)
        addOriented(*hole, false, out, holes);
    for (const ClipperLib::PolyNode* hole : outer.Childs) {
        for (const ClipperLib::PolyNode* island : hole->Childs)
            addOuter(*island, out, holes);
    }
}

} // namespace

ClipperLib::Paths ToPaths(const O2DPolyPolygon& set)
{
    // The counts once, then the shared point list in order: sets of many contours stay linear.
    ClipperLib::Paths paths;
    const std::vector<int> counts = set.GetCounts();
    paths.reserve(counts.size());
    int next = 0;
    for (const int count : counts) {
        ClipperLib::Path path;
        path.reserve(static_cast<size_t>(count));
        // next runs on across contours: with counts 4 and 3 the second one reads points 4 to 6.
        for (int k = 0; k < count; ++k, ++next) {
            const CPoint& p = set.GetAt(next);
            path.emplace_back(p.x, p.y);
        }
        if (path.size() > 1 && path.front() == path.back())
            path.pop_back();
        paths.push_back(std::move(path));
    }
    return paths;
}

void FromPolyTree(const ClipperLib::PolyTree& tree, O2DPolyPolygon& out, std::vector<int>* holes)
{
    for (const ClipperLib::PolyNode* outer : tree.Childs) {
        if (!outer->IsOpen())
            addOuter(*outer, out, holes);
    }
}

void OpenFromPolyTree(ClipperLib::PolyTree& tree, O2DPolyPolygon& out)
{
    ClipperLib::Paths open;
    ClipperLib::OpenPathsFromPolyTree(tree, open);
    for (const ClipperLib::Path& path : open)
        out.AddPolygon(toContour(path, false));
}

double AbsArea(const ClipperLib::Paths& paths)
{
    double sum = 0;
    // Taken path by path, so a hole adds to the sum: 100 and -25 give 125.
    for (const ClipperLib::Path& p : paths)
        sum += std::abs(ClipperLib::Area(p));
    return sum;
}

} // namespace Orvex2D::detail
