#pragma once
// ShapeBuilderRegions: the shape-builder tool's engine. The overlapping shapes it works on (the candidates) form
// a map of atomic regions, each bounded by their outlines; it finds the region under a point, splits the shapes
// at a region and finds the shapes a line crosses. Everything is in spread coordinates on flattened outlines.
// User-interface thread only.
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/Ptr.h"

#include <functional>
#include <vector>

class CBaseDo;
class CContainerDo;
class CPoint;
class CSelection;
class CSpread;
class CVantilDoc;
class O2DStraightLine;

// What the engine reads of its view each time it gathers candidates.
struct ShapeBuilderView {
    CVantilDoc* document = nullptr;
    // The isolated group in solo mode; null otherwise.
    CPtr<CContainerDo> soloGroup;
    // The spread the view shows.
    CPtr<CSpread> currentSpread;
};

// One object the tool inserts after a split, in place of what it consumed.
struct ShapeBuilderPiece {
    // The candidate this piece replaces; null for the cut-out region itself.
    CPtr<CBaseDo> candidate;
    // Where it goes in stacking order (-1 for the region): the candidate's own position less the candidates
    // below it that left no piece, so that the pieces, put back from the bottom up once every consumed candidate
    // is gone, land where their candidates stood.
    int zOrder = -1;
    // The new curve object, or the candidate itself when it was left as it is (already in a layer).
    CPtr<CBaseDo> object;
};

class ShapeBuilderRegions {
public:
    explicit ShapeBuilderRegions(std::function<ShapeBuilderView()> view);

    // The objects the tool works on: the document's selection; when that is empty, the isolated group's
    // children in solo mode, else the top-level objects of the current layer of the current spread.
    void GatherCandidates(CSelection& candidates) const;
    // The region under the point: inside every candidate that holds it and outside all the others. False when
    // no candidate holds the point.
    bool FindRegionAt(const CPoint& point, O2DPolyPolygon& region) const;
    // Cuts the region out of every candidate whose bounds hold the point. Each such candidate is consumed and
    // replaced by a curve copy of what is left of it (none when nothing is left); other candidates stay as they
    // are. With keepRegion the region becomes a shape of its own. Pieces come out in stacking order, one per
    // candidate, the region first. False, with nothing out, when there are no candidates, the region has no
    // area or a shape to cut has none (a point, an open line): the caller then changes nothing.
    bool SplitAtRegion(const CPoint& point, const O2DPolyPolygon& region, std::vector<ShapeBuilderPiece>& pieces,
                       std::vector<CPtr<CBaseDo>>& consumed, bool keepRegion) const;
    // The candidates whose outline the finite line crosses (a line through the bounds only is not enough).
    void FindCrossedObjects(const O2DStraightLine& line, std::vector<CPtr<CBaseDo>>& crossed) const;

    // The new curve object takes the source's look.
    static void CopyAttributes(const CPtr<CBaseDo>& source, const CPtr<CBaseDo>& newCurve);
    // The object's outline as a flattened region; false when it has no area.
    static bool RegionOf(const CPtr<CBaseDo>& object, O2DPolyPolygon& region);

private:
    std::function<ShapeBuilderView()> m_view;
};
