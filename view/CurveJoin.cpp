#include "view/CurveJoin.h"

#include "objects/BaseDo.h"
#include "objects/FilledDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DMapCurves.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DShapeMan.h"
#include "platform/kernel/Verify.h"

#include <cmath>
#include <numbers>

namespace {

// Flattening fine enough (1/1440 inch) that the result follows curves closely.
constexpr int kJoinFlatness = 50;
// How far a result vertex may lie from a source edge and still be laid back onto it.
constexpr int kJoinMapTolerance = 4;
// How far curves fitted to a result may stray from its polygon: the flattening's own accuracy.
constexpr double kJoinFitTolerance = kJoinFlatness;
// Where the outline turns by more than this (30 degrees), the vertex stays a corner.
constexpr double kJoinCornerTurn = std::numbers::pi / 6;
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

double TurnAt(const CPoint& before, const CPoint& at, const CPoint& after)
{
    const double ax = double(at.x) - before.x;
    const double ay = double(at.y) - before.y;
    const double bx = double(after.x) - at.x;
    const double by = double(after.y) - at.y;
    return std::abs(std::atan2(ax * by - ay * bx, ax * bx + ay * by));
}

// One closed polygon as curves: the runs between its corners fitted, a run of one edge kept straight. The fitter
// would round every corner off, so it only ever sees the stretches between them.
O2DCurve FitClosedPolygon(const O2DArrayPoint& polygon)
{
    std::vector<CPoint> points;
    for (const CPoint& p : polygon.GetData()) {
        if (points.empty() || points.back() != p)
            points.push_back(p);
    }
    if (points.size() > 1 && points.back() == points.front())
        points.pop_back();
    const size_t n = points.size();
    O2DCurve out;
    if (n < 3) {
        O2DArrayPoint flat;
        for (const CPoint& p : points)
            flat.Add(p);
        out.AddPolyline(flat);
        out.AddClose();
        return out;
    }
    std::vector<size_t> corners;
    for (size_t i = 0; i < n; ++i) {
        if (TurnAt(points[(i + n - 1) % n], points[i], points[(i + 1) % n]) > kJoinCornerTurn)
            corners.push_back(i);
    }
    if (corners.empty()) {
        O2DArrayPoint all;
        for (const CPoint& p : points)
            all.Add(p);
        if (O2DGeometry::FitCurve(out, all, true, kJoinFitTolerance, 0, 0, 0, 0))
            return out;
        out.AddPolyline(all);
        out.AddClose();
        return out;
    }
    out.StartCurve(points[corners.front()]);
    for (size_t k = 0; k < corners.size(); ++k) {
        const size_t from = corners[k];
        const size_t to = k + 1 < corners.size() ? corners[k + 1] : corners.front() + n;
        if (to - from == 1) {
            out.AddLine(points[to % n]);
            continue;
        }
        O2DArrayPoint run;
        for (size_t i = from; i <= to; ++i)
            run.Add(points[i % n]);
        O2DCurve piece;
        if (O2DGeometry::FitCurve(piece, run, false, kJoinFitTolerance, 0, 0, 0, 0))
            out.AddCurve(piece, true);
        else
            out.AddPolyline(run);
    }
    out.AddClose();
    return out;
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

void CurveJoin::FitCurvesToPolygon(const O2DPolyPolygon& polygons, O2DPolyCurve& out)
{
    for (int i = 0; i < polygons.GetPolyCount(); ++i)
        out.Add(FitClosedPolygon(polygons.GetPolyAt(i)));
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
        // Edges that follow no source closely become smooth curves again rather than the clipper's polygon.
        result.DeleteAll();
        FitCurvesToPolygon(combined, result);
    }
    // Slivers the clipper leaves along shared edges are no shapes anyone drew.
    RemoveSmallCurves(result, kSmallCurvePerimeter);
    if (result.GetSize() == 0)
        return false;
    out = std::move(result);
    return true;
}
