/*
 * Splits objects along a ribbon by polygon clipping and replaces them in the document with the
 * resulting pieces. A cut line is first widened into a ribbon; each object is then turned into
 * placed curves and clipped as a region when closed or as lines when open. The document step makes
 * all pieces before it changes anything, so a cut that hits nothing opens no command group. It
 * then removes the cut targets together and inserts their pieces from the lowest stacking place
 * upwards, correcting each place for the earlier removals and insertions in the same list.
 */
#include "commands/KnifeCut.h"

#include "commands/CmdCheckInvalidContainers.h"
#include "commands/CmdObjectInsert.h"
#include "commands/CmdObjectRemove.h"
#include "document/CmdGroupScope.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DShapeMan.h"
#include "view/CurveJoin.h"
#include "view/ShapeBuilderRegions.h"

#include <algorithm>
#include <map>

namespace {

// Outlines are flattened this finely before they are cut.
constexpr int kCutFlatness = 1;
// Slivers the ribbon shaves off along an edge are not worth an object of their own.
constexpr double kSmallestPieceArea = 1000.0;

// Takes the contours from index from up to, but not including, to.
O2DPolyPolygon PieceOf(const O2DPolyPolygon& result, int from, int to)
{
    O2DPolyPolygon piece;
    for (int i = from; i < to; ++i)
        piece.AddPolygon(result.GetPolyAt(i));
    piece.SetClosed(true);
    return piece;
}

// The source is only read: its attributes and display name go to a new curve object that belongs
// to no layer yet.
CPtr<CBaseDo> MakePiece(const CPtr<CBaseDo>& source, const O2DPolyPolygon& polygons, bool closed)
{
    O2DPolyCurve curves;
    O2DPolyPolygon shaped = polygons;
    shaped.SetClosed(closed);
    curves.AddCurves(shaped);
    const CPtr<CBaseDo> piece(MakePtr<CPolyCurveDo>(curves).get());
    ShapeBuilderRegions::CopyAttributes(source, piece);
    piece->SetNameWithType(source->GetDisplayName());
    return piece;
}

// Clips twice: operation 1 gives the overlap, which decides whether there is a cut at all, and
// operation 0 gives what remains outside the ribbon. True can come with no pieces, when the ribbon
// covers the region or only slivers remain; the caller then removes the object without a
// replacement.
bool CutClosed(const CPtr<CBaseDo>& object, const O2DPolyCurve& curves, const O2DPolyPolygon& ribbon,
               std::vector<CPtr<CBaseDo>>& pieces)
{
    O2DPolyPolygon flat;
    O2DPolyPolygon region;
    if (!CurveJoin::CurveRegion(curves, flat, region))
        return false;
    // A band that meets only the object's box, not its outline, leaves the object as it is.
    O2DPolyPolygon overlap;
    if (!O2DShapeMan::GpcPolygonClip(region, ribbon, overlap, 1, nullptr, O2DFillRule::NonZero) || overlap.IsEmpty())
        return false;
    O2DPolyPolygon rest;
    std::vector<int> holes;
    if (!O2DShapeMan::GpcPolygonClip(region, ribbon, rest, 0, &holes, O2DFillRule::NonZero))
        return false;
    // Depth first: each outer contour is followed by its own holes, so a piece runs to the next outer contour.
    const int count = rest.GetPolyCount();
    auto isHole = [&holes](int i) { return std::find(holes.begin(), holes.end(), i) != holes.end(); };
    // If contours 0 and 2 are outer and 1 is a hole, the pieces are the ranges 0 to 2 and 2 to 3,
    // ends excluded. Holes stay with their outline this way instead of becoming objects.
    for (int start = 0; start < count;) {
        int end = start + 1;
        while (end < count && isHole(end))
            ++end;
        const O2DPolyPolygon piece = PieceOf(rest, start, end);
        if (CurveJoin::RegionArea(piece) >= kSmallestPieceArea)
            pieces.push_back(MakePiece(object, piece, true));
        start = end;
    }
    return true;
}

bool CutOpen(const CPtr<CBaseDo>& object, const O2DPolyCurve& curves, const O2DPolyPolygon& ribbon,
             std::vector<CPtr<CBaseDo>>& pieces)
{
    O2DPolyPolygon flat;
    curves.ExpandAdaptive(flat, kCutFlatness);
    flat.SetClosed(false);
    O2DPolyPolygon rest;
    // The number of lines tells whether a cut took place: one line crossed in its middle leaves
    // two against one.
    if (!O2DShapeMan::GpcPolygonClip(flat, ribbon, rest, 0) || rest.GetPolyCount() == flat.GetPolyCount())
        return false;
    for (int i = 0; i < rest.GetPolyCount(); ++i) {
        const O2DArrayPoint line = rest.GetPolyAt(i);
        // Fewer than two points make no line.
        if (line.GetSize() >= 2)
            pieces.push_back(MakePiece(object, O2DPolyPolygon(line, false), false));
    }
    return true;
}

// Where a target stood, noted before the removal takes it out of its layer. The container is null
// for an object without a parent, and zOrder is the place in the list the object came from.
struct PlacedTarget {
    CPtr<CBaseDo> object;
    CLayer* layer = nullptr;
    CPtr<CContainerDo> container;
    int zOrder = 0;
    std::vector<CPtr<CBaseDo>> pieces;
};

} // namespace

namespace KnifeCut {

O2DPolyPolygon RibbonAround(const O2DPolyCurve& cut, int width)
{
    O2DPolyPolygon flat;
    cut.ExpandAdaptive(flat, kCutFlatness);
    O2DPolyPolygon bands;
    for (int i = 0; i < flat.GetPolyCount(); ++i) {
        const O2DArrayPoint line = flat.GetPolyAt(i);
        // Each segment gets its own band, so a line of four distinct points gives three. They may
        // overlap at the joints, which the non-zero Simplify below merges into one outline.
        for (int k = 0; k + 1 < line.GetSize(); ++k) {
            // Two equal points give no direction in which to widen the segment.
            if (line[k] == line[k + 1])
                continue;
            O2DArrayPoint band;
            band.AppendThickLine(line[k], line[k + 1], width);
            bands.AddPolygon(band);
        }
    }
    bands.SetClosed(true);
    O2DPolyPolygon ribbon;
    if (bands.IsEmpty() || !O2DShapeMan::Simplify(bands, ribbon, O2DFillRule::NonZero))
        return O2DPolyPolygon();
    ribbon.SetClosed(true);
    return ribbon;
}

bool CutObject(const CPtr<CBaseDo>& object, const O2DPolyPolygon& ribbon, std::vector<CPtr<CBaseDo>>& pieces)
{
    pieces.clear();
    if (!object || ribbon.IsEmpty())
        return false;
    // Working on a curve version lets shapes of other kinds be cut too, and the transformed curves
    // lie where the object is drawn, in the ribbon's coordinates.
    const CPtr<CPolyCurveDo> asCurves = MakePtr<CPolyCurveDo>(object, false);
    const CPtr<O2DPolyCurve> placed = asCurves->GetTransformedCurves();
    if (!placed || placed->GetSize() == 0)
        return false;
    const bool cut = placed->IsClosed() ? CutClosed(object, *placed, ribbon, pieces) : CutOpen(object, *placed, ribbon, pieces);
    if (!cut)
        pieces.clear();
    return cut;
}

std::vector<CPtr<CBaseDo>> SubstituteFrames(const std::vector<CPtr<CBaseDo>>& targets)
{
    std::vector<CPtr<CBaseDo>> out;
    for (const CPtr<CBaseDo>& target : targets) {
        CPtr<CBaseDo> cut = target;
        // Only the direct parent is looked at; a target inside another kind of parent is cut as
        // itself.
        if (const CPtr<CBaseDo> parent = target->GetParent(); dynamic_cast<CPortholeDo*>(parent.get()))
            cut = parent;
        // Two pictures of one frame would otherwise cut the frame twice.
        if (std::find(out.begin(), out.end(), cut) == out.end())
            out.push_back(cut);
    }
    return out;
}

bool CutObjects(CVantilDoc& document, const std::vector<CPtr<CBaseDo>>& targets, const O2DPolyPolygon& ribbon,
                const QString& description, Result& result)
{
    // The ribbon is captured by reference, which holds because the maker is used only during the
    // call below.
    const PieceMaker alongRibbon = [&ribbon](const CPtr<CBaseDo>& target, std::vector<CPtr<CBaseDo>>& pieces) {
        return CutObject(target, ribbon, pieces);
    };
    return CutObjects(document, targets, alongRibbon, description, result);
}

bool CutObjects(CVantilDoc& document, const std::vector<CPtr<CBaseDo>>& targets, const PieceMaker& makePieces,
                const QString& description, Result& result)
{
    result = Result();
    std::vector<PlacedTarget> cut;
    for (const CPtr<CBaseDo>& target : SubstituteFrames(targets)) {
        PlacedTarget placed;
        // Without a layer there is no place to put pieces, so such a target is reported as
        // untouched, like one the maker refuses.
        if (!target->GetLayerLink() || !makePieces(target, placed.pieces)) {
            placed.pieces.clear();
            result.untouched.push_back(target);
            continue;
        }
        placed.object = target;
        placed.layer = target->GetLayerLink();
        const CPtr<CBaseDo> parent = target->GetParent();
        placed.container = parent ? parent->GetChildContainer() : CPtr<CContainerDo>();
        placed.zOrder = target->GetZOrder();
        cut.push_back(std::move(placed));
    }
    if (cut.empty())
        return false;
    // The running offsets below need rising places within each list. Targets of different lists
    // may mix, since each list has its own offset.
    std::stable_sort(cut.begin(), cut.end(), [](const PlacedTarget& a, const PlacedTarget& b) { return a.zOrder < b.zOrder; });

    CSelection removed(&document);
    for (const PlacedTarget& target : cut)
        removed.Add(target.object);
    removed.MarkChanged();
    CCmdGroupScope group(&document, description);
    // All targets leave in one command before any piece goes in, so the insertion places must
    // allow for every removed target below them.
    if (!group.DoCommandOn(MakePtr<CCmdObjectRemove>(QString(), true), &removed))
        return false;
    // Each target's pieces take its place; the places after it in the same list move by the pieces it added.
    std::map<const void*, int> shift;
    for (const PlacedTarget& target : cut) {
        const void* list = target.container ? static_cast<const void*>(target.container.get()) : target.layer;
        // A list met for the first time starts at 0, as the map creates the entry.
        int& offset = shift[list];
        // Take targets at 2 and 5 of one list, cut into 3 and 2 pieces. The first goes in at 2 and
        // leaves the offset at 2; the second goes in at 7, after the three pieces and the two
        // objects that stood between. A target without pieces leaves its -1 in the offset, as its
        // place is gone.
        offset -= 1;
        if (target.pieces.empty())
            continue;
        offset += 1;
        auto insert = MakePtr<CCmdObjectInsert>(&document, target.layer->GetSpread(), target.layer, target.container.get(),
                                                target.zOrder + offset, 0, QString());
        insert->AddObjects(target.pieces);
        group.DoCommandOn(insert, &removed);
        offset += int(target.pieces.size()) - 1;
        result.pieces.insert(result.pieces.end(), target.pieces.begin(), target.pieces.end());
    }
    // Run inside the group, so that the container check belongs to the same undo step as the cut.
    auto containers = MakePtr<CCmdCheckInvalidContainers>(&document, nullptr);
    containers->AddContainers(result.pieces, true);
    group.DoCommandOn(containers, &removed);
    return true;
}

} // namespace KnifeCut
