#pragma once
// CurveSelectionItem: one selected curve node, addressed by the object's index in the selection, the curve's
// index in the object's poly-curve and the point's index in that curve. -1 in the curve or point index is a
// wildcard: any curve of the object, any point of the curve.
//
// The selection keeps its selected nodes as a list sorted in plain index order (so -1 sorts lowest). Wildcards
// count only when the list is searched: a record "covers" another when the selection indexes match and, unless
// either curve index is -1, the curve indexes match and, unless either point index is -1, the point indexes.
#include <compare>
#include <vector>

class CSelection;

struct CurveSelectionItem {
    int nSelectionIndex = 0;
    int nCurveIndex = 0;
    int nNodeIndex = 0;

    friend constexpr auto operator<=>(const CurveSelectionItem&, const CurveSelectionItem&) = default;
};

using CurveSelectionList = std::vector<CurveSelectionItem>;

// Whether the two records cover each other (wildcards included).
bool CurveNodeRefsCover(const CurveSelectionItem& a, const CurveSelectionItem& b);
// Whether any record of the sorted list covers the record.
bool ContainsCurveNodeRef(const CurveSelectionList& list, const CurveSelectionItem& item);
// Adds the record unless a record of the list covers it; the list stays sorted.
void InsertCurveNodeRef(CurveSelectionList& list, const CurveSelectionItem& item);
// InsertCurveNodeRef for each record of other, in order.
void InsertCurveNodeRefs(CurveSelectionList& list, const CurveSelectionList& other);
// Removes the first record equal in all three indexes (no wildcards).
void RemoveCurveNodeRef(CurveSelectionList& list, const CurveSelectionItem& item);
// Moves every selected node to the next node of its curve (backward: the previous), wrapping at the curve's
// ends: past the last node to 0, before node 0 to the last point. Records whose object offers no curves are
// reported and left alone, records naming no curve are skipped; the list ends sorted.
void StepCurveNodes(CurveSelectionList& list, const CSelection& selection, bool backward);
