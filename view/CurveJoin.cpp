#include "view/CurveJoin.h"

#include "objects/BaseDo.h"
#include "objects/FilledDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DMapCurves.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DShapeMan.h"
#include "platform/kernel/Verify.h"

#include <cmath>

namespace {

// Flattening fine enough (1/1440 inch) that the result follows curves closely.
constexpr int kJoinFlatness = 50;
// How far a result vertex may lie from a source edge and still be laid back onto it.
constexpr int kJoinMapTolerance = 4;
// Curves of a result whose outline is at most this long (1/72 inch) are dropped.
constexpr double kSmallCurvePerimeter = 1000;

struct JoinShape {
    CPtr<O2DPolyCurve> curves;
};

bool AllCurvesClosed(const O2DPolyCurve& curves)
{
    for (int c = 0; c < curves.GetSize(); ++c) {
        if (!curves.GetAt(c).IsClosed() || curves.GetAt(c).GetPointCount() < 2)
            return false;
    }
    return true;
}

// The object's outline as placed on the page, every curve closed. A curve object whose
// curves are all closed lends its own placed curves.
JoinShape ShapeOf(CBaseDo& object)
{
    JoinShape shape;
    if (const auto* curveObject = dynamic_cast<const CPolyCurveDo*>(&object)) {
        CPtr<O2DPolyCurve> placed = curveObject->GetTransformedCurves();
        if (placed && AllCurvesClosed(*placed))
            shape.curves = placed;
    }
    if (!shape.curves) {
        shape.curves = MakePtr<O2DPolyCurve>();
        O2DPolyPolyCurve outline;
        object.GetCurves(outline);
        for (int i = 0; i < outline.GetSize(); ++i) {
            const O2DPolyCurve& part = outline.GetAt(i);
            for (int c = 0; c < part.GetSize(); ++c) {
                O2DCurve curve = part.GetAt(c);
                if (curve.GetPointCount() < 2)
                    continue;
                curve.SetIsClosed(true);
                shape.curves->Add(curve);
            }
        }
    }
    return shape;
}

} // namespace

CurveJoin::CurveJoin(const CPtr<CBaseDo>& first, int operation) : m_first(first), m_operation(operation) {}

void CurveJoin::AddObject(const CPtr<CBaseDo>& object)
{
    if (object)
        m_others.push_back(object);
}

bool CurveJoin::Compute()
{
    m_result = nullptr;
    if (!OC_VERIFY(IsOperation(m_operation)) || !m_first)
        return false;
    std::vector<JoinShape> shapes;
    shapes.push_back(ShapeOf(*m_first));
    for (const CPtr<CBaseDo>& other : m_others)
        shapes.push_back(ShapeOf(*other));
    std::vector<const O2DPolyCurve*> curves;
    for (const JoinShape& shape : shapes)
        curves.push_back(shape.curves.get());
    O2DPolyCurve result;
    if (!CombineCurves(curves, m_operation, result))
        return false;
    m_result = MakePtr<CPolyCurveDo>(result);
    if (auto* look = dynamic_cast<CFilledDo*>(m_first.get()))
        m_result->CopyAttributesFrom(look, false);
    return true;
}

bool CurveJoin::IsOperation(int operation)
{
    return operation == Subtract || operation == Intersect || operation == Xor || operation == Add;
}

bool CurveJoin::CurveRegion(const O2DPolyCurve& curves, O2DPolyPolygon& flat, O2DPolyPolygon& region)
{
    flat = O2DPolyPolygon();
    region = O2DPolyPolygon();
    curves.ExpandAdaptive(flat, kJoinFlatness);
    flat.SetClosed(true);
    // Each shape's own regions (even-odd within the shape) as oriented contours, so that the shapes can be
    // combined with the non-zero rule: overlapping shapes then add up instead of cancelling. One contour needs
    // only the clipper's orientation; several may cross or nest.
    if (flat.GetPolyCount() == 1) {
        region = flat;
        region.Orient(1);
    } else if (!O2DShapeMan::Simplify(flat, region)) {
        return false;
    }
    return !region.IsEmpty() && RegionArea(region) > 0;
}

double CurveJoin::RegionArea(const O2DPolyPolygon& region)
{
    double area = 0;
    const std::vector<int> counts = region.GetCounts();
    int start = 0;
    for (int count : counts) {
        for (int i = 0; i < count; ++i) {
            const CPoint& p = region.GetAt(start + i);
            const CPoint& q = region.GetAt(start + (i + 1) % count);
            area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
        }
        start += count;
    }
    return std::abs(area) / 2;
}

void CurveJoin::RemoveSmallCurves(O2DPolyCurve& curves, double maxPerimeter)
{
    for (int c = curves.GetSize(); c-- > 0;) {
        O2DArrayPoint flat;
        curves.GetAt(c).ExpandAdaptive(flat, 1);
        double perimeter = 0;
        for (int i = 0; i + 1 < flat.GetSize(); ++i)
            perimeter += std::hypot(double(flat.GetAt(i + 1).x) - flat.GetAt(i).x,
                                    double(flat.GetAt(i + 1).y) - flat.GetAt(i).y);
        if (perimeter <= maxPerimeter)
            curves.RemoveAt(c);
    }
}

bool CurveJoin::CombineCurves(const std::vector<const O2DPolyCurve*>& curves, int operation, O2DPolyCurve& out)
{
    if (curves.size() < 2 || !IsOperation(operation))
        return false;
    std::vector<O2DPolyPolygon> flats(curves.size());
    std::vector<O2DPolyPolygon> regions(curves.size());
    for (size_t i = 0; i < curves.size(); ++i) {
        // A shape without area (a point, a line, a collapsed outline) cannot take part: the caller keeps it.
        if (!curves[i] || !CurveRegion(*curves[i], flats[i], regions[i]))
            return false;
    }
    O2DPolyPolygon combined;
    if (operation == Intersect || operation == Xor) {
        combined = regions.front();
        for (size_t i = 1; i < regions.size() && !combined.IsEmpty(); ++i) {
            O2DPolyPolygon next;
            if (!O2DShapeMan::GpcPolygonClip(combined, regions[i], next, operation, nullptr, O2DFillRule::NonZero))
                return false;
            combined = std::move(next);
        }
    } else {
        // Add and subtract take the other shapes together, in one pass of the clipper.
        O2DPolyPolygon others;
        others.SetClosed(true);
        for (size_t i = 1; i < regions.size(); ++i)
            others.AddPolygons(regions[i]);
        if (!O2DShapeMan::GpcPolygonClip(regions.front(), others, combined, operation, nullptr,
                                         O2DFillRule::NonZero))
            return false;
    }
    if (combined.IsEmpty() || combined.GetPolyCount() == 0)
        return false;

    std::vector<const O2DPolyPolygon*> sourcePolygons;
    for (const O2DPolyPolygon& flat : flats)
        sourcePolygons.push_back(&flat);
    O2DPolyCurve result;
    if (O2DMapCurves::MapExpandedCurves(curves, sourcePolygons, combined, result, kJoinMapTolerance) != 0) {
        // Edges that follow no source closely stay as the clipper gave them.
        result.DeleteAll();
        result.AddCurves(combined);
    }
    // Slivers the clipper leaves along shared edges are no shapes anyone drew.
    RemoveSmallCurves(result, kSmallCurvePerimeter);
    if (result.GetSize() == 0)
        return false;
    out = std::move(result);
    return true;
}
