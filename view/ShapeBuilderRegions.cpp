/*
 * Computes the shape builder's regions by polygon clipping. Every query gathers the candidates
 * afresh, so it follows the current selection, solo group and layer. FindRegionAt intersects the
 * outlines around a point and subtracts the others; its result can be handed to SplitAtRegion,
 * which cuts it out of the candidates and returns replacement pieces. Nothing here inserts or
 * removes document objects: the caller applies the pieces and the consumed list.
 */
#include "view/ShapeBuilderRegions.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/FilledDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DBOPolyIntersection.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DShapeMan.h"
#include "platform/geom/O2DStraightLine.h"
#include "view/CurveJoin.h"
#include "document/Selection.h"

#include <algorithm>

namespace {

constexpr int kBuilderIntersect = 1;
constexpr int kBuilderSubtract = 0;
// Line crossings are found on outlines flattened this finely.
constexpr int kBuilderLineTolerance = 1;

// Clips into a local result, so out may be the same object as a or b, which the callers below rely
// on; when clipping fails, out keeps its old value.
bool ClipRegions(const O2DPolyPolygon& a, const O2DPolyPolygon& b, int op, O2DPolyPolygon& out)
{
    O2DPolyPolygon result;
    if (!O2DShapeMan::GpcPolygonClip(a, b, result, op, nullptr, O2DFillRule::NonZero))
        return false;
    result.SetClosed(true);
    out = std::move(result);
    return true;
}

// Strict comparisons: boxes that merely share an edge, such as 0 to 10 and 10 to 20, do not
// overlap.
bool Overlaps(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

CPtr<CBaseDo> MakeRegionObject(const O2DPolyPolygon& region)
{
    O2DPolyCurve curves;
    curves.AddCurves(region);
    return MakePtr<CPolyCurveDo>(curves);
}

} // namespace

ShapeBuilderRegions::ShapeBuilderRegions(std::function<ShapeBuilderView()> view) : m_view(std::move(view)) {}

void ShapeBuilderRegions::GatherCandidates(CSelection& candidates) const
{
    // Without a view function the default view has no document, and no candidates are added.
    const ShapeBuilderView view = m_view ? m_view() : ShapeBuilderView();
    if (!view.document)
        return;
    // A non-empty selection wins even in solo mode; the group and the layer are only fallbacks.
    if (const CSelection* selection = view.document->GetSelection(); selection && !selection->IsEmpty()) {
        candidates.AddObjects(selection->GetObjects());
        return;
    }
    if (view.soloGroup) {
        for (int i = 0; i < view.soloGroup->GetCount(); ++i) {
            if (const CPtr<CBaseDo> child = view.soloGroup->GetChild(i))
                candidates.Add(child);
        }
        candidates.MarkChanged();
        return;
    }
    const CLayer* layer = view.currentSpread ? view.currentSpread->GetCurrentLayer() : nullptr;
    if (layer && layer->GetObjectCount() > 0)
        candidates.AddObjects(layer->GetObjects());
}

bool ShapeBuilderRegions::RegionOf(const CPtr<CBaseDo>& object, O2DPolyPolygon& region)
{
    if (!object)
        return false;
    // Works on a curve object made from the source, whose curves are taken with its transform
    // applied, so regions of different objects share one space.
    const CPtr<CPolyCurveDo> curves = MakePtr<CPolyCurveDo>(object, false);
    const CPtr<O2DPolyCurve> placed = curves->GetTransformedCurves();
    O2DPolyPolygon flat;
    return placed && CurveJoin::CurveRegion(*placed, flat, region);
}

bool ShapeBuilderRegions::FindRegionAt(const CPoint& point, O2DPolyPolygon& region) const
{
    CSelection candidates(m_view ? m_view().document : nullptr);
    GatherCandidates(candidates);
    if (candidates.IsEmpty() || !candidates.GetBounds().PtInRect(point))
        return false;

    O2DPolyPolygon result;
    bool found = false;
    std::vector<O2DPolyPolygon> near;
    std::vector<CPtr<CBaseDo>> far;
    for (const CPtr<CBaseDo>& candidate : candidates.GetObjects()) {
        // Set aside by bounds alone; its outline is built later, and only if its box reaches the
        // region.
        if (!candidate->GetRenderBounds().PtInRect(point)) {
            far.push_back(candidate);
            continue;
        }
        O2DPolyPolygon own;
        if (!RegionOf(candidate, own))
            continue;
        // The bounds hold the point but the outline does not, as in the corner of a circle's box.
        // The outline is kept for the cutting stage so it need not be built twice.
        if (!O2DGeometry::IsPointInRegion(point, own, true)) {
            near.push_back(std::move(own));
            continue;
        }
        // The first shape holding the point starts the region and each later one narrows it:
        // squares spanning 0 to 10 and 5 to 15 on both axes, with the point at (7, 7), leave 5 to
        // 10.
        if (!found) {
            result = std::move(own);
            found = true;
        } else if (!ClipRegions(result, own, kBuilderIntersect, result)) {
            return false;
        }
    }
    if (!found || result.IsEmpty())
        return false;

    // Cut away every other shape that reaches into the region; rectangles first, so far shapes cost nothing.
    CRect box = result.GetBBox();
    // Returns true when there is nothing to cut, and false only when the clipping fails, which
    // ends the whole search.
    auto cutAway = [&](const O2DPolyPolygon& other) {
        if (!Overlaps(other.GetBBox(), box) || !O2DBOPolyIntersection::IsOverlayed(other, result))
            return true;
        if (!ClipRegions(result, other, kBuilderSubtract, result))
            return false;
        // The box shrinks along with the region, so later shapes are ruled out more often.
        box = result.GetBBox();
        return true;
    };
    for (const O2DPolyPolygon& other : near) {
        if (!cutAway(other))
            return false;
    }
    for (const CPtr<CBaseDo>& object : far) {
        O2DPolyPolygon other;
        if (Overlaps(object->GetBounds(), box) && RegionOf(object, other) && !cutAway(other))
            return false;
    }
    // The cuts may have used up the region; the caller's region is written only past this point.
    if (result.IsEmpty())
        return false;
    region = std::move(result);
    return true;
}

bool ShapeBuilderRegions::SplitAtRegion(const CPoint& point, const O2DPolyPolygon& region,
                                        std::vector<ShapeBuilderPiece>& pieces,
                                        std::vector<CPtr<CBaseDo>>& consumed, bool keepRegion) const
{
    pieces.clear();
    consumed.clear();
    CSelection candidates(m_view ? m_view().document : nullptr);
    GatherCandidates(candidates);
    if (candidates.IsEmpty() || region.IsEmpty() || CurveJoin::RegionArea(region) <= 0)
        return false;
    // Lends its look to consumed candidates that are not CFilledDo themselves; null when no
    // candidate is one.
    const CPtr<CBaseDo> firstFilled =
        candidates.FindFirstOfClass(CDoContainer::IsKindOf<CFilledDo>);

    // Results are built in locals and handed over at the end, so a failure halfway leaves both
    // output lists empty.
    std::vector<ShapeBuilderPiece> out;
    std::vector<CPtr<CBaseDo>> used;
    std::vector<int> emptied;
    CPtr<CBaseDo> lastSource;
    for (const CPtr<CBaseDo>& candidate : candidates.GetObjects()) {
        const int zOrder = candidate->GetZOrder();
        // The test uses the bounds, not the outline. A candidate outside it is passed on as its
        // own piece and is not listed as consumed.
        if (!candidate->GetBounds().PtInRect(point)) {
            out.push_back({candidate, zOrder, candidate});
            continue;
        }
        O2DPolyPolygon own;
        O2DPolyPolygon rest;
        if (!RegionOf(candidate, own) || !ClipRegions(own, region, kBuilderSubtract, rest))
            return false;
        used.push_back(candidate);
        const CPtr<CBaseDo> source = dynamic_cast<CFilledDo*>(candidate.get()) ? candidate : firstFilled;
        lastSource = source;
        // A shape wholly inside the region leaves nothing to keep.
        if (rest.IsEmpty()) {
            // Its position is noted because the pieces above it have to move down by one.
            emptied.push_back(zOrder);
            continue;
        }
        const CPtr<CBaseDo> piece = MakeRegionObject(rest);
        CopyAttributes(source, piece);
        if (source)
            piece->SetNameWithType(source->GetDisplayName());
        out.push_back({candidate, zOrder, piece});
    }
    // With candidates at 2, 3 and 5 and the one at 3 emptied, the piece at 5 moves to 4 and the
    // one at 2 stays.
    for (ShapeBuilderPiece& piece : out)
        piece.zOrder -= int(std::count_if(emptied.begin(), emptied.end(), [&piece](int z) { return z < piece.zOrder; }));
    if (keepRegion) {
        const CPtr<CBaseDo> cut = MakeRegionObject(region);
        // Takes the look used for the last consumed candidate; if there is none, CopyAttributes
        // leaves the new shape as it was made.
        CopyAttributes(lastSource ? lastSource : firstFilled, cut);
        out.push_back({nullptr, -1, cut});
    }
    // Puts the region, at -1, ahead of pieces with positions from 0 up; equal positions keep their
    // gathering order.
    std::stable_sort(out.begin(), out.end(),
                     [](const ShapeBuilderPiece& a, const ShapeBuilderPiece& b) { return a.zOrder < b.zOrder; });
    pieces = std::move(out);
    consumed = std::move(used);
    return true;
}

void ShapeBuilderRegions::FindCrossedObjects(const O2DStraightLine& line, std::vector<CPtr<CBaseDo>>& crossed) const
{
    CSelection candidates(m_view ? m_view().document : nullptr);
    GatherCandidates(candidates);
    for (const CPtr<CBaseDo>& candidate : candidates.GetObjects()) {
        // A cheap rejection by bounds before the outline is built and intersected.
        if (!line.Intersect(candidate->GetBounds()))
            continue;
        const CPtr<CPolyCurveDo> curves = MakePtr<CPolyCurveDo>(candidate, false);
        const CPtr<O2DPolyCurve> placed = curves->GetTransformedCurves();
        std::vector<O2DDblPoint> points;
        if (placed && placed->Intersect(line, points, kBuilderLineTolerance) > 0)
            crossed.push_back(candidate);
    }
}

void ShapeBuilderRegions::CopyAttributes(const CPtr<CBaseDo>& source, const CPtr<CBaseDo>& newCurve)
{
    // The cast of a null source gives null, so callers may pass one and the target stays
    // unchanged.
    auto* look = dynamic_cast<CFilledDo*>(source.get());
    auto* target = dynamic_cast<CFilledDo*>(newCurve.get());
    // A piece cut from a picture keeps showing the picture, as its brush fill.
    if (look && target)
        target->CopyAttributesFrom(look, true);
}
