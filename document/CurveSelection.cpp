#include "objects/BaseDo.h"
#include "objects/CurveEditInterface.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "document/CurveSelectionItem.h"
#include "document/Selection.h"

#include <algorithm>

namespace {

const CCurveEditInterface* CurveEditOf(const CBaseDo* object)
{
    return dynamic_cast<const CCurveEditInterface*>(object);
}

} // namespace

bool CurveNodeRefsCover(const CurveSelectionItem& a, const CurveSelectionItem& b)
{
    if (a.nSelectionIndex != b.nSelectionIndex)
        return false;
    if (a.nCurveIndex == -1 || b.nCurveIndex == -1)
        return true;
    if (a.nCurveIndex != b.nCurveIndex)
        return false;
    return a.nNodeIndex == -1 || b.nNodeIndex == -1 || a.nNodeIndex == b.nNodeIndex;
}

bool ContainsCurveNodeRef(const CurveSelectionList& list, const CurveSelectionItem& item)
{
    // Only records of the same object can cover it; they sit together in the sorted list.
    const auto sameObject = [](const CurveSelectionItem& a, const CurveSelectionItem& b) {
        return a.nSelectionIndex < b.nSelectionIndex;
    };
    const auto [first, last] = std::equal_range(list.begin(), list.end(), item, sameObject);
    return std::any_of(first, last, [&](const CurveSelectionItem& other) { return CurveNodeRefsCover(other, item); });
}

void InsertCurveNodeRef(CurveSelectionList& list, const CurveSelectionItem& item)
{
    if (ContainsCurveNodeRef(list, item))
        return;
    list.push_back(item);
    std::stable_sort(list.begin(), list.end());
}

void InsertCurveNodeRefs(CurveSelectionList& list, const CurveSelectionList& other)
{
    for (const CurveSelectionItem& item : other)
        InsertCurveNodeRef(list, item);
    std::stable_sort(list.begin(), list.end());
}

void RemoveCurveNodeRef(CurveSelectionList& list, const CurveSelectionItem& item)
{
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end())
        list.erase(found);
    std::stable_sort(list.begin(), list.end());
}

void StepCurveNodes(CurveSelectionList& list, const CSelection& selection, bool backward)
{
    for (CurveSelectionItem& item : list) {
        CPtr<O2DPolyCurve> curves;
        const O2DCurve* curve = selection.GetNodeCurve(item, curves);
        if (!curve || curve->GetPointCount() == 0)
            continue;
        const int last = curve->GetPointCount() - 1;
        const int node = std::clamp(item.nNodeIndex, 0, last);
        const int next = backward ? curve->GetPrevOnCurvePoint(node) : curve->GetNextOnCurvePoint(node);
        if (next != node)
            item.nNodeIndex = next;
        else
            item.nNodeIndex = node != 0 ? 0 : last;
    }
    std::stable_sort(list.begin(), list.end());
}

CPtr<O2DPolyCurve> CSelection::GetNodePolyCurve(const CurveSelectionItem& node) const
{
    if (node.nSelectionIndex < 0 || node.nSelectionIndex >= GetCount())
        return nullptr;
    const CPtr<const CBaseDo> object = GetChild(node.nSelectionIndex);
    const CCurveEditInterface* edit = CurveEditOf(object.get());
    return edit ? edit->GetPolyCurve() : nullptr;
}

const O2DCurve* CSelection::GetNodeCurve(const CurveSelectionItem& node, CPtr<O2DPolyCurve>& curves) const
{
    curves = GetNodePolyCurve(node);
    if (!curves) {
        OCAssertFailed("CurveSelection", __LINE__, "the node's object offers no curves");
        return nullptr;
    }
    if (node.nCurveIndex < 0 || node.nCurveIndex >= curves->GetSize())
        return nullptr;
    return &curves->GetAt(node.nCurveIndex);
}
