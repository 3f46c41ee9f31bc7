#pragma once
// VectorManipulationToolHelper: the geometry and object work behind the tools that change shapes with a brushed
// or drawn region (add, erase, clone, the knives). Free functions without state, for the user-interface thread.
// Coordinates are spread coordinates in document units. Operation codes are the polygon clipper's: 0 difference
// (the region is taken away), 1 intersection (in the object functions: a cut along the region), 2 exclusive-or,
// 3 union. The objects the functions change are always private copies, so that callers can remove the objects
// they pass and insert the results as undoable commands.
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;
class CPolyCurveDo;
class CRect;
class CSelection;
class CVantilDoc;
class CVantilView;
class O2DArrayPoint;
class O2DCurve;
class O2DLtGeneral;
class O2DPolyCurve;
class O2DPolyPolygon;
namespace OrvexGDI {
class CLtBitmap;
}

namespace VectorManipulationToolHelper {

using ObjectList = std::vector<CPtr<CBaseDo>>;
using CurveGroup = std::vector<const O2DCurve*>;

// What a stroke is applied with: its outline, and that outline flattened for the clipping.
struct Stroke {
    const O2DPolyCurve* curve = nullptr;
    const O2DPolyPolygon* polygons = nullptr;
};

// Where the results go and how they are made.
struct ApplyOptions {
    // The view whose projection plane new objects take and whose spread rotation framed pictures follow; may be
    // null.
    CVantilView* view = nullptr;
    int op = 0;
    // An object whose result falls apart becomes one object per outline (each with its holes).
    bool split = false;
    // The results made from one group's children are put into a new group.
    bool regroup = false;
};

// ---- Tracing ----
// Traces the painted area of a 32-bit overlay (coverage read from alpha) into closed outlines: the overlay is
// halved (a 2 x 2 block counts as painted unless two or more of its pixels are clear), traced, and mapped by
// pixelToSpread. curve must be empty. False, curve unchanged, for a non-empty curve, an overlay under 2 x 2
// pixels or not 32 bits per pixel ("Verify failed"), or when nothing was traced.
bool TraceStrokeBitmap(O2DPolyCurve& curve, const OrvexGDI::CLtBitmap& overlay, const O2DLtGeneral& pixelToSpread);
// A traced outline with more points than this is simplified before it is clipped.
constexpr int kMaxStrokePoints = 20000;
// Flattens a stroke outline for clipping within tolerance units (a traced outline is no more exact than the
// pixels it was traced from), thinning it further when it still has very many points.
void FlattenStroke(const O2DPolyCurve& curve, O2DPolyPolygon& out, int tolerance = 1);

// ---- Widening ----
// Appends the closed outline of a band width wide around the polyline (closed when its last point repeats the
// first), with square ends and bevels where a sharp turn would reach farther than width. Nothing for one point
// or all points equal.
void OffsetPolylineToStroke(O2DArrayPoint& out, const O2DArrayPoint& polyline, int width);
// The same for every contour, each outline a closed contour of out.
void OffsetPolygonsToStroke(O2DPolyPolygon& out, const O2DPolyPolygon& in, int width);

// ---- Curves from polygons ----
// Replaces curves by one curve per polygon: fitted smoothly when the polygon is larger than "Smooth Small
// Curves" (registry, default 7200 units), a polyline otherwise.
void PolygonsToCurves(O2DPolyCurve& curves, const O2DPolyPolygon& polygons);
// Deletes the curves whose polygon's outline is not longer than limit, keeping the hole indices in step. Only
// when the counts of curves and polygons agree.
void RemoveTinyCurves(O2DPolyCurve& curves, const O2DPolyPolygon& polygons, int limit, std::vector<int>& holes);
// Every outline (a curve not in holes) with the holes whose first point lies inside it; a hole joins the first
// outline holding it, a hole inside none is dropped.
void GroupHolesWithOutlines(const O2DPolyCurve& curves, const std::vector<int>& holes, std::vector<CurveGroup>& groups);
// One new curve object per group, with source's look and Perspective value.
void CurveGroupsToObjects(CPolyCurveDo& source, ObjectList& out, const std::vector<CurveGroup>& groups);
// One new curve object per curve of object, with its look and Perspective value.
void SplitCurvesToObjects(CPolyCurveDo& object, ObjectList& out);

// ---- Objects ----
// The objects a stroke over rect can change: the selected objects whose bounds meet rect (when the selection's
// layers may be edited; the others go to untouched when given), or, with nothing selected and takeLayer, every
// object of the current layer of the view's spread (within the solo scope).
void CollectStrokeTargets(CSelection& out, CVantilView& view, CVantilDoc& document, const CRect& rect,
                          ObjectList* untouched, bool takeLayer);
// One curve object with the first kept object's look whose outline combines the outlines of the objects by op.
// With a filter only objects whose outline overlaps it are kept; the indices of the others go to skipped. Null
// when nothing was kept.
CPtr<CPolyCurveDo> CombineObjects(const ObjectList& objects, int op, const O2DPolyPolygon* filter,
                                  std::vector<int>* skipped);
// Appends the pieces that replace object after the stroke is applied to it: a curve stays a curve, other shapes
// become curve objects, a picture becomes a picture frame, frames keep their pictures, groups are rebuilt from
// their members' pieces. An object the stroke takes away completely appends nothing; one whose outline the
// stroke does not reach (for the difference) appends itself, unchanged. False, with nothing appended, when the
// object must stay as it is (a crop frame whose holes and artwork are cut into different numbers of pieces).
bool ApplyStrokeToObject(const CPtr<CBaseDo>& object, const Stroke& stroke, const ApplyOptions& options,
                         ObjectList& results);
// Whether the object's outline shares area with the region (an open outline: crosses or lies in it). Objects
// without an outline never do.
bool OutlineMeetsRegion(CBaseDo& object, const O2DPolyPolygon& region);

} // namespace VectorManipulationToolHelper
