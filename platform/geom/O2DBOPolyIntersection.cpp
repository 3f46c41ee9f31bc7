/*
 * Answers whether two polygons share area, by clipping them and measuring the result, or whether
 * their outlines meet, by testing edge pairs. The two tests are independent and change neither
 * input.
 */
#include "platform/geom/O2DBOPolyIntersection.h"

#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/detail/ClipperBridge.h"
#include "platform/geom/detail/GeomMath.h"
#include "platform/geom/detail/Polygon.h"

#include <algorithm>
#include <exception>

using namespace Orvex2D::detail;

namespace {

CRect edgeBox(const CPoint& a, const CPoint& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

} // namespace

bool O2DBOPolyIntersection::IsOverlayed(const O2DPolyPolygon& a, const O2DPolyPolygon& b)
{
    try {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(ToPaths(a), ClipperLib::ptSubject, true);
        clipper.AddPaths(ToPaths(b), ClipperLib::ptClip, true);
        ClipperLib::Paths common;
        if (!clipper.Execute(ClipperLib::ctIntersection, common, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd))
            return false;
        return AbsArea(common) > 0;
    } catch (const std::exception&) {
        // An exception while building or clipping the paths gives the same answer as no shared
        // area.
        return false;
    }
}

bool O2DBOPolyIntersection::DoesIntersect(const O2DArrayPoint& poly, const O2DArrayPoint& lasso, int& containment)
{
    containment = 0;
    const auto& p = poly.GetData();
    const auto& l = lasso.GetData();
    if (p.empty() || l.empty())
        return false;
    if (BoxesMeet(poly.GetBBox(), lasso.GetBBox())) {
        for (size_t i = 0; i < p.size(); ++i) {
            const CPoint& a = p[i];
            // The modulo closes the outline. A list that already repeats its first point just gets
            // one more edge of zero length.
            const CPoint& b = p[(i + 1) % p.size()];
            const CRect box = edgeBox(a, b);
            for (size_t j = 0; j < l.size(); ++j) {
                const CPoint& c = l[j];
                const CPoint& d = l[(j + 1) % l.size()];
                // The cheap box test spares most pairs the exact one.
                if (BoxesMeet(box, edgeBox(c, d)) && SegmentsTouch(a, b, c, d))
                    return true;
            }
        }
    }
    // No edges meet, so the polygon's outline does not cross the lasso's and its first point
    // speaks for all of it. A lasso lying inside the polygon gives 0.
    containment = ClassifyPoint(l.data(), l.size(), p.front()) == PointClass::Inside ? 1 : 0;
    return false;
}
