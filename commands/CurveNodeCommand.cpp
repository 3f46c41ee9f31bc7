#include "commands/CurveNodeCommand.h"

#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/CurveEditInterface.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kEditCurveText = 439;   // "Edit Curve"

// The node's curve, or null (with the program's message) when the object offers no curve editing or the
// reference points outside its curves.
O2DCurve* NodeCurve(CCurveEditInterface* curves, const CurveSelectionItem& item)
{
    if (!curves) {
        OCAssertFailed(__FILE__, __LINE__, "CurveSelectionItem::nSelectionIndex is invalid!");
        return nullptr;
    }
    O2DPolyCurve& edited = curves->BeginEdit();
    if (!OC_VERIFY(item.nCurveIndex >= 0 && item.nCurveIndex < edited.GetSize()))
        return nullptr;
    O2DCurve& curve = edited.GetAt(item.nCurveIndex);
    if (!OC_VERIFY(item.nNodeIndex >= 0 && item.nNodeIndex < curve.GetPointCount()))
        return nullptr;
    return &curve;
}

// The selected object the node belongs to; null for an index outside the selection.
CPtr<CBaseDo> NodeObject(const CSelection& selection, const CurveSelectionItem& item)
{
    if (item.nSelectionIndex < 0 || item.nSelectionIndex >= selection.GetCount())
        return nullptr;
    return const_cast<CSelection&>(selection).GetChild(item.nSelectionIndex);
}

void Notify(const CSelection& selection, int code)
{
    if (CVantilDoc* document = selection.GetDocument())
        document->BroadcastHint(code);
}

} // namespace

CurveNodeCommand::CurveNodeCommand(const CSelection& selection) : SelectionCommand(selection) {}
CurveNodeCommand::~CurveNodeCommand() = default;

QString CurveNodeCommand::GetDescription(int) const { return LoadResString(kEditCurveText); }
bool CurveNodeCommand::CanMerge(const OCCmd*) const { return false; }

bool CurveNodeCommand::Merge(OCCmd* next)
{
    auto* other = dynamic_cast<CurveNodeCommand*>(next);
    if (!OC_VERIFY(other))
        return false;
    m_newX = other->m_newX;
    m_newY = other->m_newY;
    m_savedX = other->m_savedX;
    m_savedY = other->m_savedY;
    return true;
}

bool CurveNodeCommand::CanDo(IOCCmdTarget*) const
{
    return !GetSelection().GetNodeSelection().empty() && (m_newX || m_newY);
}

bool CurveNodeCommand::Do(IOCCmdTarget*) { return Redo(); }

bool CurveNodeCommand::Redo()
{
    const CSelection& selection = GetSelection();
    m_savedX.clear();
    m_savedY.clear();
    Notify(selection, Broadcast::ObjectsEditing);
    const std::vector<CurveSelectionItem>& nodes = selection.GetNodeSelection();
    if (!OC_VERIFY(!nodes.empty()))
        return false;
    for (const CurveSelectionItem& item : nodes) {
        auto* curves = dynamic_cast<CCurveEditInterface*>(NodeObject(selection, item).get());
        O2DCurve* curve = NodeCurve(curves, item);
        if (!curve)
            continue;
        CPoint point = curve->GetPoint(item.nNodeIndex);
        m_savedX.push_back(point.x);
        m_savedY.push_back(point.y);
        if (m_newX)
            point.x = *m_newX;
        if (m_newY)
            point.y = *m_newY;
        curve->SetPoint(item.nNodeIndex, point);
        curves->EndEdit();
    }
    Notify(selection, Broadcast::ObjectsEdited);
    return true;
}

bool CurveNodeCommand::Undo()
{
    const CSelection& selection = GetSelection();
    Notify(selection, Broadcast::ObjectsEditing);
    const std::vector<CurveSelectionItem>& nodes = selection.GetNodeSelection();
    if (!OC_VERIFY(!nodes.empty()))
        return false;
    OC_VERIFY(m_savedX.size() == nodes.size() && m_savedY.size() == nodes.size());
    size_t next = 0;
    for (const CurveSelectionItem& item : nodes) {
        auto* curves = dynamic_cast<CCurveEditInterface*>(NodeObject(selection, item).get());
        O2DCurve* curve = NodeCurve(curves, item);
        if (!curve)
            continue;
        if (next < m_savedX.size() && next < m_savedY.size()) {
            curve->SetPoint(item.nNodeIndex, CPoint(m_savedX[next], m_savedY[next]));
            ++next;
        }
        curves->EndEdit();
    }
    Notify(selection, Broadcast::ObjectsEdited);
    return true;
}
