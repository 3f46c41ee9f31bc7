/*
 * Edits the nodes of the selected curves: their type, straight segments, closing, breaking,
 * deleting and coordinates. The selection's node list refers to each node by object, sub-curve and
 * point index, so a method here that adds or removes points must also correct or rebuild that
 * list. Structural edits run inside a CSelectionEditScope and change the geometry between
 * BeginEdit and EndEdit, which have to be paired on every path. Reversing, converting to lines and
 * setting a coordinate go through command objects and DoCommand instead. The update handlers read
 * the same selection to enable, check or fill the controls.
 */
#include "commandtargets/CurveEditCt.h"

#include "commands/CmdCurveConvertToLines.h"
#include "commands/CmdReverseCurve.h"
#include "commands/CurveNodeCommand.h"
#include "document/CmdGroupScope.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/ArtTextDo.h"
#include "objects/BaseDo.h"
#include "objects/CurveEditInterface.h"
#include "objects/CurveTextDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/uicore/CmdUI.h"
#include "tools/CurveNodeMt.h"
#include "view/SelectionEditScope.h"
#include "view/UndoAdd.h"
#include "view/UndoRem.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace {

constexpr unsigned kCurveEditText = 439;   // "Edit Curve"

// An index out of range gives false, so callers can ask about node + 1 at the end of a curve
// without a check of their own. The type value holds more than the kind, hence the mask.
bool IsCurveNode(const O2DCurve& curve, int i)
{
    return i >= 0 && i < curve.GetPointCount() && (curve.GetType(i) & O2DCurve::kKindMask) == O2DCurve::kNode;
}

// True at the point after a node means that a curved segment starts there: two control points,
// then the next node.
bool IsFirstControl(const O2DCurve& curve, int i)
{
    return i >= 0 && i < curve.GetPointCount() && (curve.GetType(i) & O2DCurve::kKindMask) == O2DCurve::kControl1;
}

// Gives null for an index that no longer fits the selection and for an object that cannot be
// edited as a curve. The pointer belongs to the selected object and must not be deleted.
CCurveEditInterface* EditOfRef(CSelection& selection, const CurveSelectionItem& ref)
{
    if (ref.nSelectionIndex < 0 || ref.nSelectionIndex >= selection.GetCount())
        return nullptr;
    return dynamic_cast<CCurveEditInterface*>(selection.GetChild(ref.nSelectionIndex).get());
}

// The nodes of a sub-curve that are not its closing copy.
int DistinctNodeCount(const O2DCurve& curve)
{
    int count = 0;
    // A closed sub-curve ends on a copy of its first point, which must not count twice: a triangle
    // of straight lines has 4 points but 3 distinct nodes.
    const int points = curve.GetPointCount() - (curve.IsClosed() ? 1 : 0);
    for (int i = 0; i < points; ++i)
        count += IsCurveNode(curve, i) ? 1 : 0;
    return count;
}

} // namespace

BEGIN_MESSAGE_MAP(CCurveEditCt, CBaseCt)
    ON_COMMAND(CCurveEditCt::kDeleteNodes, &CCurveEditCt::OnDeleteNodes)
    ON_UPDATE_COMMAND_UI(CCurveEditCt::kDeleteNodes, &CCurveEditCt::OnUpdateDeleteNodes)
    ON_COMMAND(CCurveEditCt::kCloseCurve, &CCurveEditCt::OnCloseCurve)
    ON_UPDATE_COMMAND_UI(CCurveEditCt::kCloseCurve, &CCurveEditCt::OnUpdateCloseCurve)
    ON_COMMAND(CCurveEditCt::kBreakCurve, &CCurveEditCt::OnBreakCurve)
    ON_UPDATE_COMMAND_UI(CCurveEditCt::kBreakCurve, &CCurveEditCt::OnUpdateBreakCurve)
    ON_COMMAND_EX(CCurveEditCt::kSharpCorner, &CCurveEditCt::OnNodeTypeCommand)
    ON_COMMAND_EX(CCurveEditCt::kSmoothCorner, &CCurveEditCt::OnNodeTypeCommand)
    ON_COMMAND_EX(CCurveEditCt::kSymmetricCorner, &CCurveEditCt::OnNodeTypeCommand)
    ON_COMMAND_EX(CCurveEditCt::kStraightenLine, &CCurveEditCt::OnNodeTypeCommand)
    ON_COMMAND_EX(CCurveEditCt::kSmartCorner, &CCurveEditCt::OnNodeTypeCommand)
    ON_UPDATE_COMMAND_UI(CCurveEditCt::kSharpCorner, &CCurveEditCt::OnUpdateNodeType)
    ON_UPDATE_COMMAND_UI(CCurveEditCt::kSmoothCorner, &CCurveEditCt::OnUpdateNodeType)
    ON_UPDATE_COMMAND_UI(CCurveEditCt::kSymmetricCorner, &CCurveEditCt::OnUpdateNodeType)
    ON_UPDATE_COMMAND_UI(CCurveEditCt::kStraightenLine, &CCurveEditCt::OnUpdateNodeType)
    ON_UPDATE_COMMAND_UI(CCurveEditCt::kSmartCorner, &CCurveEditCt::OnUpdateNodeType)
    ON_COMMAND(CCurveEditCt::kReverseCurve, &CCurveEditCt::OnReverseCurve)
    ON_UPDATE_COMMAND_UI(CCurveEditCt::kReverseCurve, &CCurveEditCt::OnUpdateReverseCurve)
    ON_COMMAND(CCurveEditCt::kConvertToLines, &CCurveEditCt::OnConvertToLines)
    ON_UPDATE_COMMAND_UI(CCurveEditCt::kConvertToLines, &CCurveEditCt::OnUpdateConvertToLines)
    ON_UPDATE_COMMAND_UI(CCurveEditCt::kLineSmoothness, &CCurveEditCt::OnUpdateLineSmoothness)
    ON_UPDATE_COMMAND_UI(CCurveEditCt::kNodeX, &CCurveEditCt::OnUpdateNodeX)
    ON_UPDATE_COMMAND_UI(CCurveEditCt::kNodeY, &CCurveEditCt::OnUpdateNodeY)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CCurveEditCt::kNodeX, &CCurveEditCt::OnNodeXNotify)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CCurveEditCt::kNodeY, &CCurveEditCt::OnNodeYNotify)
END_MESSAGE_MAP()

int CCurveEditCt::NodeTypeOfCommand(UINT id)
{
    // Straighten has no node type of its own and is given as 0. SetNodeType reads anything above 0
    // as a node type, and -1 marks a command that is none of these.
    switch (id) {
    case kStraightenLine: return 0;
    case kSharpCorner: return O2DCurve::kSharp;
    case kSmoothCorner: return O2DCurve::kSmooth;
    case kSymmetricCorner: return O2DCurve::kSymmetric;
    case kSmartCorner: return O2DCurve::kSmart;
    default: return -1;
    }
}

// Gives the three states of a check mark: 0 when no node has the type, 1 when all have it, 2 when
// they differ. Two smooth nodes and one sharp give 2 for smooth. References that lead to no point
// are left out of both counts.
int CCurveEditCt::NodeTypeCheckState(const CSelection& selection, int type)
{
    int with = 0;
    int without = 0;
    for (const CurveSelectionItem& ref : selection.GetNodeSelection()) {
        CPtr<O2DPolyCurve> curves;
        const O2DCurve* curve = selection.GetNodeCurve(ref, curves);
        if (!curve || ref.nNodeIndex < 0 || ref.nNodeIndex >= curve->GetPointCount())
            continue;
        // Straighten is checked for a node whose following segment is a line.
        const bool has = type == 0 ? ref.nNodeIndex + 1 < curve->GetPointCount() && IsCurveNode(*curve, ref.nNodeIndex + 1)
                                   : curve->GetPointMoveType(ref.nNodeIndex) == type;
        (has ? with : without) += 1;
    }
    if (with == 0)
        return 0;
    return without == 0 ? 1 : 2;
}

// A true result also promises that there is a selection, which the update handlers rely on when
// they dereference it.
bool CCurveEditCt::hasNodes() const
{
    const CSelection* selection = GetSelection();
    return selection && !selection->GetNodeSelection().empty();
}

void CCurveEditCt::OnUpdateDeleteNodes(CCmdUI* ui) { ui->Enable(hasNodes()); }

void CCurveEditCt::OnUpdateNodeType(CCmdUI* ui)
{
    const CSelection* selection = GetSelection();
    const bool enabled = hasNodes();
    ui->Enable(enabled);
    ui->SetCheck(enabled ? NodeTypeCheckState(*selection, NodeTypeOfCommand(ui->m_nID)) : 0);
}

BOOL CCurveEditCt::OnNodeTypeCommand(UINT id)
{
    const int type = NodeTypeOfCommand(id);
    // FALSE lets command routing go on to other handlers. It also keeps -1 from SetNodeType, which
    // would take it for a request to straighten.
    if (type < 0)
        return FALSE;
    SetNodeType(type);
    return TRUE;
}

// Works through the node list one reference at a time, each with its own BeginEdit and EndEdit.
// Changing a segment between line and curve adds or removes two handles, so the references still
// to come in the same sub-curve are moved along after each change. That correction fits only nodes
// lying further along, so within a sub-curve the list has to run in ascending order.
void CCurveEditCt::SetNodeType(int type)
{
    CSelection* selection = GetSelection();
    CVantilDoc* document = GetDocument();
    if (!selection || !document || selection->GetNodeSelection().empty())
        return;
    {
        CSelectionEditScope scope(document, LoadResString(kCurveEditText));
        CurveSelectionList& refs = selection->GetNodeSelection();
        for (std::size_t k = 0; k < refs.size(); ++k) {
            // A copy, because the entry in the list is overwritten below while the old position is
            // still needed to work out the shift.
            const CurveSelectionItem ref = refs[k];
            CCurveEditInterface* edit = EditOfRef(*selection, ref);
            if (!OC_VERIFY(edit))
                continue;
            O2DPolyCurve& curves = edit->BeginEdit();
            if (ref.nCurveIndex < 0 || ref.nCurveIndex >= curves.GetSize()) {
                edit->EndEdit();
                continue;
            }
            O2DCurve& curve = curves.GetAt(ref.nCurveIndex);
            const int node = ref.nNodeIndex;
            // Noted before the change, to be compared with lineNow afterwards.
            const bool lineAfter = IsCurveNode(curve, node + 1);
            int newIndex = node;
            if (type > 0) {
                // Returns the node's position after the change, which is further on when handles
                // were inserted before it.
                newIndex = curve.ChangeOnCurveType(node, type);
            } else if (!lineAfter && node + 3 < curve.GetPointCount()) {
                // The test above makes sure that both handles and the next node exist; a segment
                // that is already a line is left alone. Objects that can hold line segments lose
                // the two handles, others keep them and only look straight.
                if (edit->CanUseLineSegments()) {
                    // A node where a curve meets the new line becomes sharp. This has to come
                    // before DeleteNodes, since node + 3 and node + 4 count the two handles that
                    // are about to go.
                    if (node > 0 && (curve.GetType(node - 1) & O2DCurve::kKindMask) == O2DCurve::kControl2)
                        curve.SetMoveType(node, O2DCurve::kSharp);
                    if (IsFirstControl(curve, node + 4))
                        curve.SetMoveType(node + 3, O2DCurve::kSharp);
                    curve.DeleteNodes(node + 1, 2);
                } else {
                    // The handles go onto the straight line between the two nodes.
                    const CPoint a = curve.GetPoint(node);
                    const CPoint b = curve.GetPoint(node + 3);
                    curve.SetMoveType(node, O2DCurve::kSharp);
                    curve.SetMoveType(node + 3, O2DCurve::kSharp);
                    // Handles at one and two thirds: from x 0 to x 100 they land on 33 and 66.
                    // Multiplying before dividing keeps the second from losing a further fraction.
                    curve.SetPoint(node + 1, CPoint(a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3));
                    curve.SetPoint(node + 2, CPoint(a.x + (b.x - a.x) * 2 / 3, a.y + (b.y - a.y) * 2 / 3));
                }
            }
            const bool lineNow = IsCurveNode(curve, newIndex + 1);
            // Adds up the points inserted before the node and the two handles gained or lost after
            // it. Straightening the curve after node 3 gives 0 + 0 - 2, so a later reference to
            // node 9 becomes 7. At the last node of an open curve both flags are false and only
            // the first part counts. Where the handles merely moved onto the line, the shift is 0.
            const int shift = (newIndex - node) + (lineAfter && !lineNow ? 2 : 0) - (!lineAfter && lineNow ? 2 : 0);
            refs[k].nNodeIndex = newIndex;
            for (std::size_t j = k + 1; j < refs.size() && shift != 0; ++j) {
                if (refs[j].nSelectionIndex == ref.nSelectionIndex && refs[j].nCurveIndex == ref.nCurveIndex)
                    refs[j].nNodeIndex += shift;
            }
            edit->EndEdit();
        }
    }
    // The edit scope has closed by now, so the view redraws the finished state.
    if (CVantilView* view = GetView())
        view->InvalidateSelection();
}

void CCurveEditCt::OnUpdateCloseCurve(CCmdUI* ui)
{
    // One open sub-curve of at least two points is enough. Once found, the inner loop no longer
    // runs for the remaining objects, so the result cannot fall back to false.
    bool enabled = false;
    if (const CSelection* selection = GetSelection()) {
        for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
            const auto* edit = dynamic_cast<const CCurveEditInterface*>(object.get());
            const CPtr<O2DPolyCurve> curves = edit && edit->CanClose() ? edit->GetPolyCurve() : nullptr;
            for (int c = 0; curves && c < curves->GetSize() && !enabled; ++c)
                enabled = !curves->GetAt(c).IsClosed() && curves->GetAt(c).GetPointCount() > 1;
        }
    }
    ui->Enable(enabled);
}

void CCurveEditCt::CloseCurves()
{
    CSelection* selection = GetSelection();
    CVantilDoc* document = GetDocument();
    if (!selection || !document || selection->IsEmpty())
        return;
    {
        CSelectionEditScope scope(document, LoadResString(kCurveEditText));
        // Goes by whole objects, whatever nodes are selected, and closes every open sub-curve in
        // them.
        for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
            auto* edit = dynamic_cast<CCurveEditInterface*>(object.get());
            if (!edit || !edit->CanClose())
                continue;
            O2DPolyCurve& curves = edit->BeginEdit();
            // The same test as in OnUpdateCloseCurve: sub-curves that are closed already or hold a
            // single point stay as they are.
            for (int c = 0; c < curves.GetSize(); ++c) {
                if (!curves.GetAt(c).IsClosed() && curves.GetAt(c).GetPointCount() > 1)
                    curves.GetAt(c).AddClose();
            }
            edit->EndEdit();
        }
    }
    if (CVantilView* view = GetView())
        view->InvalidateSelection();
}

void CCurveEditCt::OnUpdateBreakCurve(CCmdUI* ui)
{
    bool enabled = false;
    if (CSelection* selection = GetSelection(); selection && selection->GetNodeSelection().size() == 1) {
        const CPtr<O2DPolyCurve> curves = selection->GetNodePolyCurve(selection->GetNodeSelection().front());
        // BreakCurve works on sub-curve 0 alone, so an object with several sub-curves is not
        // offered.
        enabled = curves && curves->GetSize() == 1;
    }
    ui->Enable(enabled);
}

// Has three outcomes: a closed curve opens at the node, an open one is split there into two
// objects, and an open one whose end node is selected stays unchanged.
void CCurveEditCt::BreakCurve()
{
    CSelection* selection = GetSelection();
    CVantilDoc* document = GetDocument();
    if (!selection || !document || selection->GetNodeSelection().size() != 1)
        return;
    const CurveSelectionItem ref = selection->GetNodeSelection().front();
    CCurveEditInterface* edit = EditOfRef(*selection, ref);
    // Asked before BeginEdit, so an object that does not allow the change is never opened for
    // editing.
    if (!OC_VERIFY(edit) || !edit->CanEditStructure() || !edit->CanClose())
        return;
    const CPtr<O2DPolyCurve> current = edit->GetPolyCurve();
    if (!current || current->GetSize() != 1 || ref.nNodeIndex >= current->GetAt(0).GetPointCount())
        return;
    const CPtr<CBaseDo> object = selection->GetChild(ref.nSelectionIndex);
    const int spread = selection->GetSpreadIndex();
    CSelectionEditScope scope(document, LoadResString(kCurveEditText));
    O2DPolyCurve& curves = edit->BeginEdit();
    O2DCurve& curve = curves.GetAt(0);
    int node = ref.nNodeIndex;
    // When a handle is selected, the next node along the curve is used in its place.
    if (!IsCurveNode(curve, node))
        node = curve.GetNextOnCurvePoint(node);
    if (curve.IsClosed()) {
        // The curve opens at the node: it now starts and ends there.
        if (node != 0 && node != curve.GetPointCount() - 1)
            curve.Rotate(node);
        // Node 0 and its closing copy already are the start, so only other nodes need the
        // rotation. Clearing the flag then leaves the closing copy as a separate end point: a
        // square of 5 points broken at corner 2 runs from that corner round to the same place.
        curve.SetIsClosed(false);
        edit->EndEdit();
        selection->GetNodeSelection() = {CurveSelectionItem{ref.nSelectionIndex, 0, 0}};
        return;
    }
    const auto polyObject = object.Cast<CPolyCurveDo>();
    // Only a plain curve object can be split, and only at an inner node; at either end one half
    // would be a single point.
    if (!polyObject || node <= 0 || node >= curve.GetPointCount() - 1) {
        edit->EndEdit();
        return;
    }
    // The object keeps the points up to the node, a copy of it those from the node on.
    const O2DCurve whole = curve;
    // The whole curve was copied first because this shortens it in place. With 7 points and node
    // 3, points 4 to 6 go here and 0 to 3 stay; the other half drops the first 3 and keeps 3 to 6.
    // Both halves thus hold the node itself.
    curve.DeleteNodes(node + 1, curve.GetPointCount() - node - 1);
    edit->EndEdit();
    CPtr<CBaseDo> clone = object->Clone();
    auto* cloneEdit = dynamic_cast<CCurveEditInterface*>(clone.get());
    if (!cloneEdit)
        return;
    // The clone is not in the document yet; its curves are replaced first, and the undo event
    // below records it when it is added complete.
    O2DPolyCurve& cloneCurves = cloneEdit->BeginEdit();
    cloneCurves.DeleteAll();
    O2DCurve rest = whole;
    rest.DeleteNodes(0, node);
    cloneCurves.Add(rest);
    cloneEdit->EndEdit();
    document->DoEdit([&]() -> std::unique_ptr<CUndoEvent> {
        document->AddObject(clone, spread);
        auto added = std::make_unique<CUndoAdd>(document, spread);
        added->RecordObject(clone);
        return added;
    });
    // The node is now the last point of the shortened original, so its index still holds.
    selection->GetNodeSelection() = {CurveSelectionItem{ref.nSelectionIndex, 0, node}};
    if (CVantilView* view = GetView())
        view->InvalidateSelection();
}

// Runs in stages: nodes and sub-curves are removed while objects left with too little are only
// collected; then those objects are taken out; last, a neighbour of a single deleted node is
// selected. Taking objects out during the first stage would shift the selection indices by which
// the remaining references find theirs.
void CCurveEditCt::DeleteNodes()
{
    CSelection* selection = GetSelection();
    CVantilDoc* document = GetDocument();
    if (!selection || !document || selection->GetNodeSelection().empty())
        return;
    const CurveSelectionList refs = selection->GetNodeSelection();
    // With exactly one node selected its place is remembered, so that a node near it can be
    // selected afterwards and the user can go on deleting.
    const std::optional<CurveSelectionItem> single =
        refs.size() == 1 ? std::optional<CurveSelectionItem>(refs.front()) : std::nullopt;
    bool singleSurvived = false;
    const int spread = selection->GetSpreadIndex();
    std::vector<CPtr<CBaseDo>> removed;
    std::vector<CPtr<CBaseDo>> replacements;
    {
        CSelectionEditScope scope(document, LoadResString(kCurveEditText));
        // By object, then by sub-curve, from the last node to the first, so that no removal shifts a node
        // still to go.
        std::map<std::pair<int, int>, std::vector<int>> bySubCurve;
        for (const CurveSelectionItem& ref : refs)
            bySubCurve[{ref.nSelectionIndex, ref.nCurveIndex}].push_back(ref.nNodeIndex);
        std::map<int, std::vector<int>> subCurvesToDrop;
        // The map is sorted by object and then sub-curve, so walking it backwards lets RemoveAt
        // drop a sub-curve without moving those still to be handled.
        for (auto it = bySubCurve.rbegin(); it != bySubCurve.rend(); ++it) {
            const auto [objectIndex, curveIndex] = it->first;
            std::vector<int> nodes = it->second;
            std::sort(nodes.rbegin(), nodes.rend());
            CCurveEditInterface* edit = EditOfRef(*selection, {objectIndex, curveIndex, 0});
            if (!OC_VERIFY(edit))
                continue;
            O2DPolyCurve& curves = edit->BeginEdit();
            if (curveIndex < 0 || curveIndex >= curves.GetSize()) {
                edit->EndEdit();
                continue;
            }
            O2DCurve& curve = curves.GetAt(curveIndex);
            const int remaining = DistinctNodeCount(curve) - int(nodes.size());
            // An open curve needs two nodes and a closed one three: a triangle that loses a corner
            // goes entirely, an open line of three nodes that loses one stays. If both sub-curves
            // of an object go, the second is removed first, which leaves a size of 1, and the
            // first then marks the whole object for removal.
            if (remaining < 2 || (curve.IsClosed() && remaining < 3)) {
                // Too few nodes would stay: the sub-curve goes, or the whole object with its last one.
                if (curves.GetSize() < 2)
                    removed.push_back(selection->GetChild(objectIndex));
                else if (edit->CanEditStructure())
                    curves.RemoveAt(curveIndex);
                edit->EndEdit();
                continue;
            }
            if (edit->CanEditStructure()) {
                for (const int node : nodes)
                    curve.RemoveOnCurvePoint(node);
                // Set only when the node was really removed and its sub-curve remains, the one
                // case in which a neighbour can be selected.
                singleSurvived = single.has_value();
            }
            edit->EndEdit();
        }
        // The references hold selection indices, which stop matching once objects leave the
        // selection below.
        selection->ClearNodeSelection();
        for (const CPtr<CBaseDo>& object : removed) {
            // Text on a path that loses its path stays as artistic text.
            CPtr<CBaseDo> text;
            if (const auto pathText = object.Cast<CCurveTextDo>())
                text = CPtr<CBaseDo>(pathText->ConvertToArtisticText(true));
            document->DoEdit([&]() -> std::unique_ptr<CUndoEvent> {
                // The object is recorded while it still has its place in the document, then
                // removed.
                auto removal = std::make_unique<CUndoRem>(document, spread);
                removal->RecordObject(object);
                document->RemoveObject(object, spread);
                return removal;
            });
            // Looked up afresh for each object, because every removal from the selection moves the
            // indices after it.
            const int index = selection->IndexOf(object.get());
            if (index >= 0)
                selection->RemoveAt(index);
            if (text)
                replacements.push_back(text);
        }
        // Replacement texts go in only after all removals, still inside the edit scope.
        if (CVantilView* view = GetView()) {
            for (const CPtr<CBaseDo>& text : replacements)
                view->InsertNewObject(document, text, LoadResString(kCurveEditText), nullptr, false, false);
        }
    }
    if (singleSurvived && removed.empty()) {
        CPtr<O2DPolyCurve> curves;
        const O2DCurve* curve = selection->GetNodeCurve(*single, curves);
        if (curve && curve->GetPointCount() > 0) {
            // The last point that may be selected, leaving out the closing copy. Deleting node 4,
            // the end of an open polyline of 5 points, leaves 4 points, so last is 3 and that node
            // is selected.
            const int last = curve->GetPointCount() - (curve->IsClosed() ? 2 : 1);
            const int node = std::min(single->nNodeIndex, std::max(last, 0));
            // The old index may now fall on a handle, in a curve with Bézier segments for
            // instance; GetOnCurvePoint then supplies the node to select.
            selection->GetNodeSelection() = {CurveSelectionItem{single->nSelectionIndex, single->nCurveIndex,
                                                                IsCurveNode(*curve, node) ? node
                                                                                          : curve->GetOnCurvePoint(node)}};
        }
    }
    if (CVantilView* view = GetView())
        view->InvalidateSelection();
}

void CCurveEditCt::OnReverseCurve() { DoCommand(MakePtr<CCmdReverseCurve>()); }

void CCurveEditCt::OnUpdateReverseCurve(CCmdUI* ui)
{
    // A temporary command is asked whether it applies, so the condition stays with the command
    // that does the work. Converting to lines does the same.
    ui->Enable(CCmdReverseCurve().CanApplyTo(GetSelection()));
}

void CCurveEditCt::OnConvertToLines() { DoCommand(MakePtr<CCmdCurveConvertToLines>()); }

void CCurveEditCt::OnUpdateConvertToLines(CCmdUI* ui)
{
    ui->Enable(CCmdCurveConvertToLines().CanApplyTo(GetSelection()));
}

void CCurveEditCt::OnUpdateLineSmoothness(CCmdUI* ui)
{
    // The freehand tool handles smoothness; until it exists nothing offers it.
    const CVantilView* view = GetView();
    ui->Enable(view && view->IsCurrentToolOfClass(QStringLiteral("CFreehandMt")));
}

// Shows the coordinate of the first selected node, however many are selected, and 0 when there is
// none.
void CCurveEditCt::updateCoordinate(CCmdUI* ui, bool x)
{
    CSelection* selection = GetSelection();
    const bool enabled = hasNodes();
    ui->Enable(enabled);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(ui));
    // While the user is typing in the field it is left alone; a refresh would overwrite the
    // unfinished entry.
    if (!edit || edit->HasFocus())
        return;
    int value = 0;
    if (enabled) {
        CPtr<O2DPolyCurve> curves;
        const CurveSelectionItem& first = selection->GetNodeSelection().front();
        const O2DCurve* curve = selection->GetNodeCurve(first, curves);
        if (OC_VERIFY(curve) && first.nNodeIndex < curve->GetPointCount())
            value = x ? curve->GetPoint(first.nNodeIndex).x : curve->GetPoint(first.nNodeIndex).y;
    }
    edit->SetValue(OCUnit(double(value), OCUnit::kInternal), true);
}

// Handles both coordinate fields, with x telling which one. A notification from a control of
// another kind ends at the check, since the cast then gives null.
void CCurveEditCt::coordinateNotify(NMHDR* header, bool x)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    auto* edit = record ? dynamic_cast<CXTPUnitEdit*>(record->pControl) : nullptr;
    if (!OC_VERIFY(edit && edit->GetUnitCtrl() && GetSelection()))
        return;
    OCUnit value;
    // A text that is no number leaves the unit edit without a value: nothing changes.
    if (!edit->GetUnitCtrl()->GetValue(value))
        return;
    SetNodeCoordinate(x, value.GetValue(OCUnit::kInternal));
}

void CCurveEditCt::SetNodeCoordinate(bool x, double value)
{
    CSelection* selection = GetSelection();
    // Infinity and NaN are turned away here because the clamp below would let NaN through, and
    // converting that to int is undefined.
    if (!selection || selection->GetNodeSelection().empty() || !std::isfinite(value))
        return;
    constexpr double kLimit = std::numeric_limits<int>::max();
    // The limits are exact in a double, so the clamped value always fits an int. The fraction is
    // cut off towards zero: -12.7 becomes -12.
    const int clamped = int(std::trunc(std::clamp(value, -kLimit, kLimit)));
    // The command is given a new value for just the edited axis.
    auto command = MakePtr<CurveNodeCommand>(*selection);
    if (x)
        command->SetNewX(clamped);
    else
        command->SetNewY(clamped);
    DoCommand(command);
    if (CVantilView* view = GetView())
        view->InvalidateSelection();
}
