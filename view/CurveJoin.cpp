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

namespace {

// Flattening fine enough (1/1440 inch) that the result follows curves closely.
constexpr int kJoinFlatness = 50;
// How far a result vertex may lie from a source edge and still be laid back onto it.
constexpr int kJoinMapTolerance = 4;

struct JoinShape {
    CPtr<O2DPolyCurve> curves;
    O2DPolyPolygon polygons;
};

bool AllCurvesClosed(const O2DPolyCurve& curves)
{
    for (int c = 0; c < curves.GetSize(); ++c) {
        if (!curves.GetAt(c).IsClosed() || curves.GetAt(c).GetPointCount() < 2)
            return false;
    }
    return true;
}

// The object's outline as placed on the page, every curve closed, and its flattening. A curve object whose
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
    shape.curves->ExpandAdaptive(shape.polygons, kJoinFlatness);
    shape.polygons.SetClosed(true);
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
    if (!OC_VERIFY(m_operation == Subtract || m_operation == Intersect || m_operation == Add) || !m_first)
        return false;
    std::vector<JoinShape> shapes;
    shapes.push_back(ShapeOf(*m_first));
    for (const CPtr<CBaseDo>& other : m_others)
        shapes.push_back(ShapeOf(*other));

    // Each shape's own regions (even-odd within the shape) as oriented contours, so that the shapes can be
    // combined with the non-zero rule: overlapping shapes then add up instead of cancelling.
    std::vector<O2DPolyPolygon> regions(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        // One contour needs only the clipper's orientation; several may cross or nest.
        if (shapes[i].polygons.GetPolyCount() == 1) {
            regions[i] = shapes[i].polygons;
            regions[i].Orient(1);
        } else if (!O2DShapeMan::Simplify(shapes[i].polygons, regions[i])) {
            return false;
        }
    }
    O2DPolyPolygon combined;
    if (m_operation == Intersect) {
        combined = regions.front();
        for (size_t i = 1; i < regions.size() && !combined.IsEmpty(); ++i) {
            O2DPolyPolygon next;
            if (!O2DShapeMan::GpcPolygonClip(combined, regions[i], next, Intersect, nullptr, O2DFillRule::NonZero))
                return false;
            combined = std::move(next);
        }
    } else {
        // Add and subtract take the other shapes together, in one pass of the clipper.
        O2DPolyPolygon others;
        others.SetClosed(true);
        for (size_t i = 1; i < regions.size(); ++i)
            others.AddPolygons(regions[i]);
        if (!O2DShapeMan::GpcPolygonClip(regions.front(), others, combined, m_operation, nullptr,
                                         O2DFillRule::NonZero))
            return false;
    }
    if (combined.IsEmpty() || combined.GetPolyCount() == 0)
        return false;

    std::vector<const O2DPolyCurve*> sourceCurves;
    std::vector<const O2DPolyPolygon*> sourcePolygons;
    for (const JoinShape& shape : shapes) {
        sourceCurves.push_back(shape.curves.get());
        sourcePolygons.push_back(&shape.polygons);
    }
    O2DPolyCurve result;
    if (O2DMapCurves::MapExpandedCurves(sourceCurves, sourcePolygons, combined, result, kJoinMapTolerance) != 0) {
        // Edges that follow no source closely stay as the clipper gave them.
        result.DeleteAll();
        result.AddCurves(combined);
    }
    if (result.GetSize() == 0)
        return false;
    m_result = MakePtr<CPolyCurveDo>(result);
    if (auto* look = dynamic_cast<CFilledDo*>(m_first.get()))
        m_result->CopyAttributesFrom(look, false);
    return true;
}
