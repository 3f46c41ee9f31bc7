// Applying a stroke region to draw objects of every kind, collecting the objects a stroke can change and
// combining shapes into one.
#include "tools/VectorManipulationToolHelper.h"

#include "blends/RoughenDo.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ClipFrameDo.h"
#include "objects/ContainerDo.h"
#include "objects/GroupDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/NodeScope.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/gdi/LineStyle.h"
#include "platform/geom/O2DArrayDblPoint.h"
#include "platform/geom/O2DBOPolyIntersection.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DGeometricLineOperations.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DLine.h"
#include "platform/geom/O2DMapCurves.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DShapeMan.h"
#include "platform/kernel/Verify.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace VectorManipulationToolHelper {

namespace {

// Pieces whose outline is no longer than this (one point) are dropped.
constexpr int kTinyPieceLength = 1000;
// How far a clipped vertex may lie from the segment it is mapped back onto.
constexpr int kMapTolerance = 4;

bool boxesMeet(const CRect& a, const CRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The stroke's contours cut down to a box around the shape: the cheap clip to a rectangle spares the polygon
// difference every stretch of the stroke far from the shape. The box's own edges lie outside the shape, so the
// difference comes out the same. False when nothing needed cutting (use the whole stroke).
bool clipStrokeToBox(const O2DPolyPolygon& stroke, CRect box, O2DPolyPolygon& out)
{
    box.InflateRect(64, 64);
    const CRect whole = stroke.GetBBox();
    if (box.left <= whole.left && box.top <= whole.top && box.right >= whole.right && box.bottom >= whole.bottom)
        return false;
    out.RemoveAll();
    out.SetClosed(true);
    for (int i = 0; i < stroke.GetPolyCount(); ++i) {
        const O2DArrayPoint contour = stroke.GetPolyAt(i);
        if (!boxesMeet(contour.GetBBox(), box))
            continue;
        O2DArrayDblPoint clipped;
        if (O2DShapeMan::SutherlandHodgmanClip(O2DArrayDblPoint(contour), box, clipped))
            out.AddPolygon(clipped.ToArrayPoint());
    }
    return true;
}

void flatten(const O2DPolyCurve& curves, O2DPolyPolygon& out)
{
    out.RemoveAll();
    curves.ExpandAdaptive(out, 1);
}

CPtr<CPolyCurveDo> curveCopyOf(const CPtr<CBaseDo>& object)
{
    if (dynamic_cast<CPolyCurveDo*>(object.get()))
        return object->Clone().Cast<CPolyCurveDo>();
    return MakePtr<CPolyCurveDo>(object, true);
}

void takeViewPlane(CBaseDo& object, const ApplyOptions& options)
{
    if (options.view)
        object.SetPerspective(options.view->GetProjectionPlane());
}

// Appends the pieces of a private curve object after the stroke.
void applyToCurveObject(const CPtr<CPolyCurveDo>& object, const Stroke& stroke, const ApplyOptions& options,
                        bool split, ObjectList& results)
{
    const CPtr<O2DPolyCurve> curves = object->GetPolyCurve();
    if (!curves)
        return;
    O2DPolyPolygon outline;
    flatten(*curves, outline);
    if (outline.IsEmpty())
        return;
    if (options.op == 0 && !boxesMeet(stroke.polygons->GetBBox(), outline.GetBBox())) {
        results.push_back(CPtr<CBaseDo>(object));
        return;
    }
    O2DPolyPolygon clipped;
    std::vector<int> holes;
    if ((outline.IsClosed() || options.op != 0) && options.op != 1) {
        O2DPolyPolygon boxed;
        const bool cut = options.op == 0 && stroke.polygons->IsClosed() &&
                         clipStrokeToBox(*stroke.polygons, outline.GetBBox(), boxed);
        O2DShapeMan::GpcPolygonClip(outline, cut ? boxed : *stroke.polygons, clipped, options.op, &holes);
    } else {
        const bool region = stroke.polygons->IsClosed();
        O2DGeometricLineOperations::Split(outline, *stroke.polygons, clipped, region && options.op != 1,
                                          region && options.op == 1);
        if (clipped.GetPolyCount() >= 2)
            split = true;
    }
    if (clipped.IsEmpty())
        return;
    O2DPolyCurve rebuilt;
    const std::vector<const O2DPolyCurve*> sourceCurves{curves.get(), stroke.curve};
    const std::vector<const O2DPolyPolygon*> sourcePolygons{&outline, stroke.polygons};
    if (O2DMapCurves::MapExpandedCurves(sourceCurves, sourcePolygons, clipped, rebuilt, kMapTolerance) != 0)
        PolygonsToCurves(rebuilt, clipped);
    RemoveTinyCurves(rebuilt, clipped, kTinyPieceLength, holes);
    object->BeginEdit() = rebuilt;
    object->EndEdit();
    takeViewPlane(*object, options);
    if (split) {
        std::vector<CurveGroup> groups;
        GroupHolesWithOutlines(rebuilt, holes, groups);
        CurveGroupsToObjects(*object, results, groups);
        return;
    }
    if (rebuilt.GetSize() > 0)
        results.push_back(CPtr<CBaseDo>(object));
}

void applyToShape(const CPtr<CBaseDo>& object, const Stroke& stroke, const ApplyOptions& options,
                  ObjectList& results)
{
    if (dynamic_cast<CNewBitmapDo*>(object.get()) || options.op != 0) {
        applyToCurveObject(curveCopyOf(object), stroke, options, options.split, results);
        return;
    }
    if (dynamic_cast<CPolyCurveDo*>(object.get())) {
        applyToCurveObject(object->Clone().Cast<CPolyCurveDo>(), stroke, options, options.split, results);
        return;
    }
    DrawObjectList pieces;
    object->ConvertToCurves(pieces);
    for (const CPtr<CBaseDo>& piece : pieces) {
        if (auto curve = piece.Cast<CPolyCurveDo>())
            applyToCurveObject(curve, stroke, options, options.split, results);
    }
}

// A new frame like frame (style, order, line) whose children are frame's, with piece in place of its shape.
CPtr<CPortholeDo> frameAround(CPortholeDo& frame, const CPtr<CBaseDo>& piece)
{
    auto rebuilt = MakePtr<CPortholeDo>();
    rebuilt->SetStyle(frame.GetStyle());
    rebuilt->SetOrder(frame.GetOrder());
    if (const CLineStyle* line = frame.GetLineStyle())
        rebuilt->SetLineStyle(line, unsigned(-1));
    const int shape = frame.GetShapeIndex();
    for (int i = 0; i < frame.GetCount(); ++i) {
        const CPtr<CBaseDo> child = frame.GetChild(i);
        if (!child)
            continue;
        rebuilt->Add(i == shape ? piece : child->Clone());
    }
    return rebuilt;
}

void applyToPictureFrame(const CPtr<CPortholeDo>& frame, const Stroke& stroke, const ApplyOptions& options,
                         ObjectList& results)
{
    if (!OC_VERIFY(frame))
        return;
    const CPtr<CBaseDo> content = frame->GetContent();
    if (!content)
        return;
    ObjectList pieces;
    applyToShape(content->Clone(), stroke, options, pieces);
    for (const CPtr<CBaseDo>& piece : pieces)
        results.push_back(CPtr<CBaseDo>(frameAround(*frame, piece)));
}

// A picture, or a roughened object, shown cut through a new frame whose shape is its own outline.
void applyToUnframed(const CPtr<CBaseDo>& object, const Stroke& stroke, const ApplyOptions& options,
                     ObjectList& results)
{
    auto frame = MakePtr<CPortholeDo>();
    frame->SetOrder(0);
    frame->SetStyle(CPortholeDo::Cropped);
    frame->Add(object->Clone());
    frame->Add(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(object, true)));
    applyToPictureFrame(frame, stroke, options, results);
}

// The outline a filled object (or a picture) is framed by: a rectangle over where it lies.
CPtr<CPortholeDo> frameForFilled(const CPtr<CBaseDo>& object)
{
    O2DPolyCurve box;
    box.AddRect(object->GetBounds());
    auto frame = MakePtr<CPortholeDo>();
    frame->Add(object);
    frame->Add(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(box)));
    return frame;
}

// A crop frame is rebuilt only when its holes and its artwork fall into the same number of pieces; false when
// they do not, so that the frame stays as it is and nothing is recorded for it.
bool applyToCropFrame(const CPtr<CClipFrameDo>& frame, const Stroke& stroke, const ApplyOptions& options,
                      ObjectList& results)
{
    if (!OC_VERIFY(frame))
        return false;
    const CPtr<CBaseDo> holes = frame->GetFirstObject();
    const CPtr<CBaseDo> artwork = frame->GetSecondObject();
    if (!holes || !artwork)
        return false;
    ObjectList holePieces;
    applyToShape(holes->Clone(), stroke, options, holePieces);
    ObjectList artworkPieces;
    const CPtr<CBaseDo> artworkCopy = artwork->Clone();
    if (auto porthole = artworkCopy.Cast<CPortholeDo>())
        applyToPictureFrame(porthole, stroke, options, artworkPieces);
    else
        applyToPictureFrame(frameForFilled(artworkCopy), stroke, options, artworkPieces);
    if (holePieces.empty() || holePieces.size() != artworkPieces.size())
        return false;
    const CPtr<CNewBitmapDo> picture = frame->GetPicture();
    for (size_t i = 0; i < holePieces.size(); ++i) {
        auto rebuilt = MakePtr<CClipFrameDo>(artworkPieces[i], holePieces[i]);
        if (picture)
            rebuilt->AddChild(picture->Clone());
        results.push_back(CPtr<CBaseDo>(rebuilt));
    }
    return true;
}

bool applyToGroup(const CPtr<CBaseDo>& group, const Stroke& stroke,
                  const ApplyOptions& options, ObjectList& results)
{
    auto* container = dynamic_cast<CContainerDo*>(group.get());
    ObjectList pieces;
    for (int i = 0; container && i < container->GetCount(); ++i) {
        const CPtr<CBaseDo> child = container->GetChild(i);
        if (child && !ApplyStrokeToObject(child, stroke, options, pieces))
            pieces.push_back(child->Clone());
    }
    if (pieces.size() == 1) {
        results.push_back(pieces.front());
    } else if (pieces.size() > 1 && options.regroup) {
        auto regrouped = MakePtr<CGroupDo>();
        for (const CPtr<CBaseDo>& piece : pieces)
            regrouped->Add(piece);
        results.push_back(CPtr<CBaseDo>(regrouped));
    } else {
        results.insert(results.end(), pieces.begin(), pieces.end());
    }
    return true;
}

// Whether two sets of closed contours cross or one holds a point of the other. Only the region's edges near the
// outline are tested, so a long stroke costs little per object.
bool regionsMeet(const O2DPolyPolygon& outline, const O2DPolyPolygon& region)
{
    const CRect box = outline.GetBBox();
    // Each near edge with its box: most pairs of edges are told apart by their boxes alone, far cheaper than
    // intersecting them.
    struct NearEdge {
        O2DLine line;
        CRect box;
    };
    std::vector<NearEdge> near;
    bool regionPointInside = false;
    for (int c = 0; c < region.GetPolyCount(); ++c) {
        const O2DArrayPoint contour = region.GetPolyAt(c);
        if (contour.IsEmpty() || !boxesMeet(contour.GetBBox(), box))
            continue;
        if (!regionPointInside && O2DGeometry::IsPointInRegion(contour[0], outline))
            regionPointInside = true;
        for (int i = 0; i < contour.GetSize(); ++i) {
            const CPoint& p = contour[i];
            const CPoint& q = contour[(i + 1) % contour.GetSize()];
            const CRect edge(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y));
            if (boxesMeet(edge, box))
                near.push_back({O2DLine(p, q), edge});
        }
    }
    if (regionPointInside)
        return true;
    for (int c = 0; c < outline.GetPolyCount(); ++c) {
        const O2DArrayPoint contour = outline.GetPolyAt(c);
        for (int i = 0; i < contour.GetSize(); ++i) {
            const CPoint& p = contour[i];
            const CPoint& q = contour[(i + 1) % contour.GetSize()];
            const O2DLine edge(p, q);
            const CRect edgeBox(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y));
            CPoint at;
            for (const NearEdge& other : near) {
                if (boxesMeet(edgeBox, other.box) && O2DGeometry::Intersection(edge, other.line, at))
                    return true;
            }
        }
    }
    return outline.GetSize() > 0 && O2DGeometry::IsPointInRegion(outline[0], region);
}

// Whether any edge of the region has a box that meets box.
bool regionEdgesNear(const O2DPolyPolygon& region, const CRect& box)
{
    for (int c = 0; c < region.GetPolyCount(); ++c) {
        const O2DArrayPoint contour = region.GetPolyAt(c);
        if (contour.IsEmpty() || !boxesMeet(contour.GetBBox(), box))
            continue;
        for (int i = 0; i < contour.GetSize(); ++i) {
            const CPoint& p = contour[i];
            const CPoint& q = contour[(i + 1) % contour.GetSize()];
            const CRect edge(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y));
            if (boxesMeet(edge, box))
                return true;
        }
    }
    return false;
}

// The first point of closed curves that hold any; none when a curve is open or none has points.
std::optional<CPoint> firstPointOfClosed(const O2DPolyCurve& curves)
{
    std::optional<CPoint> first;
    for (int i = 0; i < curves.GetSize(); ++i) {
        const O2DCurve& curve = curves.GetAt(i);
        if (curve.GetPointCount() == 0)
            continue;
        if (!curve.IsClosed())
            return std::nullopt;
        if (!first)
            first = curve.GetPoint(0);
    }
    return first;
}

} // namespace

bool ApplyStrokeToObject(const CPtr<CBaseDo>& object, const Stroke& stroke,
                         const ApplyOptions& options, ObjectList& results)
{
    if (!object || !OC_VERIFY(stroke.curve && stroke.polygons))
        return false;
    if (dynamic_cast<CGroupDo*>(object.get()))
        return applyToGroup(object, stroke, options, results);
    if (auto crop = object.Cast<CClipFrameDo>())
        return applyToCropFrame(crop, stroke, options, results);
    if (auto frame = object.Cast<CPortholeDo>()) {
        applyToPictureFrame(frame, stroke, options, results);
        return true;
    }
    if (dynamic_cast<CPolyCurveDo*>(object.get())) {
        applyToCurveObject(object->Clone().Cast<CPolyCurveDo>(), stroke, options, options.split, results);
        return true;
    }
    const bool picture = dynamic_cast<CNewBitmapDo*>(object.get()) != nullptr;
    if (picture && dynamic_cast<CClipFrameDo*>(object->GetParentLink())) {
        applyToPictureFrame(frameForFilled(object->Clone()), stroke, options, results);
        return true;
    }
    if (picture || dynamic_cast<CRoughenDo*>(object.get())) {
        applyToUnframed(object, stroke, options, results);
        return true;
    }
    applyToShape(object, stroke, options, results);
    return true;
}

bool OutlineMeetsRegion(CBaseDo& object, const O2DPolyPolygon& region)
{
    const CPtr<CPolyCurveDo> curve = curveCopyOf(CPtr<CBaseDo>(&object));
    const CPtr<O2DPolyCurve> curves = curve ? curve->GetPolyCurve() : nullptr;
    if (!curves)
        return false;
    // The curves' control points hold the whole outline. Far from every edge of the region a closed outline
    // meets it only by lying inside it, which its first point tells: most candidates need no flattening.
    if (const std::optional<CPoint> first = firstPointOfClosed(*curves)) {
        const CRect hull = curves->GetBBox();
        if (!boxesMeet(hull, region.GetBBox()))
            return false;
        if (!regionEdgesNear(region, hull))
            return O2DGeometry::IsPointInRegion(*first, region);
    }
    O2DPolyPolygon outline;
    flatten(*curves, outline);
    if (outline.IsEmpty() || !boxesMeet(outline.GetBBox(), region.GetBBox()))
        return false;
    if (outline.IsClosed())
        return regionsMeet(outline, region);
    O2DPolyPolygon inside;
    return O2DGeometricLineOperations::Split(outline, region, inside, false, true);
}

void CollectStrokeTargets(CSelection& out, CVantilView& view, CVantilDoc& document, const CRect& rect,
                          ObjectList* untouched, bool takeLayer)
{
    out.RemoveAll();
    CSelection* selection = document.GetSelection();
    CNodeScope* solo = view.GetSoloScope();
    const auto inScope = [solo](const CPtr<CBaseDo>& object) { return !solo || solo->Contains(object); };
    if (!selection || selection->IsEmpty()) {
        const CPtr<CSpread> spread = view.GetCurrentSpread();
        CLayer* layer = spread ? spread->GetCurrentLayer() : nullptr;
        if (!takeLayer || !layer)
            return;
        const int spreadIndex = spread->GetIndex();
        // The isolated group lies within the layer: its members are the candidates, so that the pieces go back
        // into it. Nothing outside it is touched.
        const std::function<void(const CPtr<CBaseDo>&)> take = [&](const CPtr<CBaseDo>& object) {
            if (!object)
                return;
            if (inScope(object)) {
                out.AddObjectOnSpread(object, spreadIndex);
                return;
            }
            if (auto* container = dynamic_cast<CContainerDo*>(object.get()); container && solo) {
                for (int i = 0; i < container->GetCount(); ++i)
                    take(container->GetChild(i));
            }
        };
        for (const CPtr<CBaseDo>& object : layer->GetObjects())
            take(object);
        return;
    }
    if (!view.CheckSelectionLayersEditable(selection))
        return;
    const int spreadIndex = selection->GetSpreadIndex();
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (!object)
            continue;
        if (boxesMeet(object->GetRenderBounds(), rect)) {
            if (inScope(object))
                out.AddObjectOnSpread(object, spreadIndex);
        } else if (untouched) {
            untouched->push_back(object);
        }
    }
}

CPtr<CPolyCurveDo> CombineObjects(const ObjectList& objects, int op, const O2DPolyPolygon* filter,
                                  std::vector<int>* skipped)
{
    CPtr<CPolyCurveDo> result;
    O2DPolyPolygon combined;
    std::vector<O2DPolyCurve> keptCurves;
    std::vector<O2DPolyPolygon> keptPolygons;
    std::vector<int> sources;
    for (size_t k = 0; k < objects.size(); ++k) {
        if (!objects[k])
            continue;
        const CPtr<CPolyCurveDo> curve = curveCopyOf(objects[k]);
        const CPtr<O2DPolyCurve> curves = curve ? curve->GetPolyCurve() : nullptr;
        O2DPolyPolygon polygons;
        if (curves)
            flatten(*curves, polygons);
        const bool kept = curves && !polygons.IsEmpty()
                          && (!filter || O2DBOPolyIntersection::IsOverlayed(*filter, polygons));
        if (!kept) {
            if (skipped)
                skipped->push_back(int(k));
            continue;
        }
        sources.push_back(int(keptCurves.size()));
        keptCurves.push_back(*curves);
        keptPolygons.push_back(polygons);
        if (!result) {
            result = curve;
            combined = polygons;
            continue;
        }
        O2DPolyPolygon next;
        O2DShapeMan::GpcPolygonClip(combined, polygons, next, op);
        combined = next;
    }
    if (!result || keptCurves.size() == 1)
        return result;
    std::vector<const O2DPolyCurve*> curvePointers;
    std::vector<const O2DPolyPolygon*> polygonPointers;
    for (size_t i = 0; i < keptCurves.size(); ++i) {
        curvePointers.push_back(&keptCurves[i]);
        polygonPointers.push_back(&keptPolygons[i]);
    }
    O2DPolyCurve rebuilt;
    if (O2DMapCurves::MapExpandedCurves(curvePointers, polygonPointers, combined, rebuilt, kMapTolerance, &sources) != 0)
        PolygonsToCurves(rebuilt, combined);
    result->BeginEdit() = rebuilt;
    result->EndEdit();
    return result;
}

} // namespace VectorManipulationToolHelper
