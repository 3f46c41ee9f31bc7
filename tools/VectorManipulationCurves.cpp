// Curves back from clipped polygons, tiny pieces dropped, and outlines with their holes made into objects.
#include "tools/VectorManipulationToolHelper.h"

#include "objects/PolyCurveDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "tools/FreehandFit.h"

#include <algorithm>
#include <cmath>

namespace VectorManipulationToolHelper {

namespace {

constexpr int kDefaultSmallCurveSize = 7200;
// The smoothness pieces are fitted with.
constexpr int kPieceSmoothness = 8;

// The setting is read afresh on each call, with the constant standing in when there is no
// registry.
int smallCurveSize()
{
    const OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    if (!registry)
        return kDefaultSmallCurveSize;
    return registry->GetInt(QStringLiteral("Preferences"), QStringLiteral("Smooth Small Curves"),
                            kDefaultSmallCurveSize);
}

// Whether the outline is no longer than limit (edges truncated to whole units, as they are summed).
bool isTiny(const O2DArrayPoint& polygon, int limit)
{
    // A step of (1, 1) adds 1, not 1.41. Summing stops as soon as the limit is passed: with a
    // limit of 1000, two edges of 600 end it at 1200. A contour of no points or one point has
    // length 0 and so counts as tiny for a limit of 0 or more.
    long long length = 0;
    for (int i = 1; i < polygon.GetSize(); ++i) {
        const CPoint& a = polygon[i - 1];
        const CPoint& b = polygon[i];
        length += static_cast<long long>(std::hypot(double(b.x - a.x), double(b.y - a.y)));
        if (length > limit)
            return false;
    }
    return true;
}

CPtr<CPolyCurveDo> newCurveObjectLike(CPolyCurveDo& source, const O2DPolyCurve& curves)
{
    auto object = MakePtr<CPolyCurveDo>(curves);
    object->CopyAttributesFrom(&source, true);
    object->SetPerspective(source.GetPerspective());
    return object;
}

} // namespace

// Replaces whatever curves held. A contour whose box exceeds the small size in either direction is
// fitted; others keep their points as straight segments. At 7200, a box of 8000 by 100 is fitted,
// while one of 7200 by 7200 is not.
void PolygonsToCurves(O2DPolyCurve& curves, const O2DPolyPolygon& polygons)
{
    const int small = smallCurveSize();
    const double tolerance = SmoothnessToFitError(kPieceSmoothness);
    curves.DeleteAll();
    for (int i = 0; i < polygons.GetPolyCount(); ++i) {
        O2DArrayPoint points = polygons.GetPolyAt(i);
        points.Clean(1);
        O2DCurve curve;
        const CRect box = points.GetBBox();
        if (box.Width() > small || box.Height() > small) {
            O2DGeometry::FitCurve(curve, points, polygons.IsClosed(), tolerance, 1, 0, -1, 1);
        } else if (points.GetSize() > 0) {
            curve.AddPolyline(points);
            if (polygons.IsClosed())
                curve.AddClose();
        }
        // Contours that yield no points are left out, so curves can end up with fewer entries than
        // polygons; RemoveTinyCurves compares the counts for that reason.
        if (curve.GetPointCount() > 0)
            curves.Add(curve);
    }
}

// Curves, polygons and holes must share one numbering. When the counts differ, an index no longer
// names the same piece in both, so nothing is removed.
void RemoveTinyCurves(O2DPolyCurve& curves, const O2DPolyPolygon& polygons, int limit, std::vector<int>& holes)
{
    if (curves.GetSize() != polygons.GetPolyCount())
        return;
    // Going from the end keeps the lower indices valid in curves, as polygons itself is not
    // shortened. Holes are renumbered with each removal: with holes 1 and 3, dropping piece 1
    // leaves the single hole 2.
    for (int i = polygons.GetPolyCount() - 1; i >= 0; --i) {
        if (!isTiny(polygons.GetPolyAt(i), limit))
            continue;
        curves.RemoveAt(i);
        holes.erase(std::remove(holes.begin(), holes.end(), i), holes.end());
        for (int& hole : holes) {
            if (hole > i)
                --hole;
        }
    }
}

// Each group starts with its outline, followed by its holes. The groups hold pointers into curves,
// so curves must stay alive and unchanged until they have been used.
void GroupHolesWithOutlines(const O2DPolyCurve& curves, const std::vector<int>& holes, std::vector<CurveGroup>& groups)
{
    // A hole leaves this list once placed, so it joins only the first outline, in index order,
    // that contains its first point. A hole that no outline contains appears in no group.
    std::vector<int> toPlace = holes;
    for (int i = 0; i < curves.GetSize(); ++i) {
        if (std::find(holes.begin(), holes.end(), i) != holes.end())
            continue;
        const O2DCurve& outline = curves.GetAt(i);
        CurveGroup group{&outline};
        O2DArrayPoint flat;
        outline.ExpandAdaptive(flat, 1);
        const O2DPolyPolygon region(flat, true);
        // Walking backwards lets erase shift only entries already visited.
        for (int k = int(toPlace.size()) - 1; k >= 0; --k) {
            const int hole = toPlace[size_t(k)];
            if (hole < 0 || hole >= curves.GetSize() || curves.GetAt(hole).GetPointCount() == 0)
                continue;
            if (!O2DGeometry::IsPointInRegion(curves.GetAt(hole).GetFirstPoint(), region))
                continue;
            group.push_back(&curves.GetAt(hole));
            toPlace.erase(toPlace.begin() + k);
        }
        groups.push_back(std::move(group));
    }
}

// Outline and holes go into one O2DPolyCurve, which keeps them together as a single object with
// the attributes and perspective of source.
void CurveGroupsToObjects(CPolyCurveDo& source, ObjectList& out, const std::vector<CurveGroup>& groups)
{
    for (const CurveGroup& group : groups) {
        O2DPolyCurve curves;
        for (const O2DCurve* curve : group)
            curves.Add(*curve);
        out.push_back(CPtr<CBaseDo>(newCurveObjectLike(source, curves)));
    }
}

// Unlike the grouped route, a hole becomes an object of its own here. An object without curves
// adds nothing to out.
void SplitCurvesToObjects(CPolyCurveDo& object, ObjectList& out)
{
    const CPtr<O2DPolyCurve> curves = object.GetPolyCurve();
    for (int i = 0; curves && i < curves->GetSize(); ++i) {
        O2DPolyCurve one;
        one.Add(curves->GetAt(i));
        out.push_back(CPtr<CBaseDo>(newCurveObjectLike(object, one)));
    }
}

} // namespace VectorManipulationToolHelper
