/*
 * Computes the free page area of a spread by polygon clipping and turns the piece under a point
 * into a curve object. BuildFillObject drives the work: EmptyPageArea joins the pages and cuts the
 * objects out, then PieceAt picks one contour with its holes. An empty region is the common answer
 * for a failed clip, a fully covered page and a point outside, and it ends as a null object.
 */
#include "view/VectorFillRegion.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "objects/BaseDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DShapeMan.h"
#include "view/ShapeBuilderRegions.h"

#include <algorithm>

namespace {

// Operation codes passed to GpcPolygonClip.
constexpr int kVectorFillDifference = 0;
constexpr int kVectorFillUnion = 3;

bool VectorFillBoxesMeet(const CRect& a, const CRect& b)
{
    // Strict comparisons keep out boxes that only share an edge: 0 to 10 and 10 to 20 do not meet.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

O2DPolyPolygon VectorFillRectangle(const CRect& rect)
{
    O2DArrayPoint corners;
    corners.Add(CPoint(rect.left, rect.top));
    corners.Add(CPoint(rect.right, rect.top));
    corners.Add(CPoint(rect.right, rect.bottom));
    corners.Add(CPoint(rect.left, rect.bottom));
    return O2DPolyPolygon(corners, true);
}

bool VectorFillCountsAsObjects(const CLayer& layer)
{
    return !layer.IsPaperLayer() && !layer.IsWebLayer() && !layer.IsDesignGuideLayer();
}

} // namespace

O2DPolyPolygon VectorFillRegion::EmptyPageArea(const CSpread& spread)
{
    O2DPolyPolygon region;
    region.SetClosed(true);
    for (int i = 0; i < spread.GetPageCount(); ++i) {
        CRect page = spread.GetPageRect(i);
        // Normalised first, since an inverted page rectangle would otherwise count as empty and be
        // left out.
        page.NormalizeRect();
        if (page.IsRectEmpty())
            continue;
        O2DPolyPolygon joined;
        if (!O2DShapeMan::GpcPolygonClip(region, VectorFillRectangle(page), joined, kVectorFillUnion, nullptr,
                                         O2DFillRule::NonZero))
            return {};
        region = std::move(joined);
        // The clip result replaces the whole region, its closed flag included, so the flag is set
        // again after each step.
        region.SetClosed(true);
    }
    for (int l = 0; l < spread.GetLayerCount() && !region.IsEmpty(); ++l) {
        const CPtr<CLayer> layer = spread.GetLayer(l);
        if (!layer || !VectorFillCountsAsObjects(*layer))
            continue;
        for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
            O2DPolyPolygon outline;
            // The cheap box test runs first and spares far objects the outline and the clip. It
            // uses the box of what is left of the region, which can shrink as objects are cut
            // away.
            if (!object || !VectorFillBoxesMeet(object->GetBounds(), region.GetBBox())
                || !ShapeBuilderRegions::RegionOf(object, outline))
                continue;
            O2DPolyPolygon rest;
            if (!O2DShapeMan::GpcPolygonClip(region, outline, rest, kVectorFillDifference, nullptr,
                                             O2DFillRule::NonZero))
                return {};
            region = std::move(rest);
            region.SetClosed(true);
            if (region.IsEmpty())
                break;
        }
    }
    return region;
}

O2DPolyPolygon VectorFillRegion::PieceAt(const O2DPolyPolygon& region, const CPoint& point)
{
    std::vector<int> directions;
    std::vector<int> depths;
    region.GetDirectionsAndDepths(directions, depths);
    const int count = region.GetPolyCount();
    // Solid contours stand at even depths, holes at odd ones: the innermost solid one round the point is the
    // piece, so an island inside a hole is found rather than the contour round the hole.
    int chosen = -1;
    for (int i = 0; i < count; ++i) {
        if (depths[std::size_t(i)] % 2 != 0 || !region.GetPolyAt(i).IsPointInside(point))
            continue;
        // The strict comparison keeps the first contour when two at the same depth hold the point.
        if (chosen < 0 || depths[std::size_t(i)] > depths[std::size_t(chosen)])
            chosen = i;
    }
    if (chosen < 0)
        return {};
    const O2DArrayPoint outer = region.GetPolyAt(chosen);
    const O2DPolyPolygon outerRegion(outer, true);
    O2DPolyPolygon piece;
    piece.SetClosed(true);
    piece.AddPolygon(outer);
    // With a page at depth 0, a hole at 1 and an island at 2, a point on the island chooses depth
    // 2 and only contours at depth 3 can be its holes.
    const int holeDepth = depths[std::size_t(chosen)] + 1;
    for (int i = 0; i < count; ++i) {
        if (i == chosen || depths[std::size_t(i)] != holeDepth)
            continue;
        const O2DArrayPoint hole = region.GetPolyAt(i);
        // Depth alone would also admit the holes of other solid contours at the same level, so
        // every point of the hole must lie inside the chosen one.
        bool inside = true;
        for (int p = 0; p < hole.GetSize() && inside; ++p)
            inside = O2DGeometry::IsPointInRegion(hole.GetAt(p), outerRegion);
        if (inside)
            piece.AddPolygon(hole);
    }
    return piece;
}

CPtr<CBaseDo> VectorFillRegion::BuildFillObject(const CSpread& spread, const CPoint& point)
{
    const O2DPolyPolygon piece = PieceAt(EmptyPageArea(spread), point);
    if (piece.IsEmpty())
        return nullptr;
    O2DPolyCurve curves;
    curves.AddCurves(piece);
    return MakePtr<CPolyCurveDo>(curves);
}
