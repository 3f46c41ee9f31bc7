/*
 * Turns one pen press into an edit of the curve. Begin sorts the press into a Press kind and fixes
 * the anchor, Move turns the pointer position and the Ctrl and Alt keys into handle offsets and
 * rebuilds the preview, and End commits the result to the document. Preview and commit share the
 * same helpers (newCurve, extendCurve, closeCurve, dragNode, insertNode), so what is shown while
 * dragging matches what the release makes. The pending first point and the saved outgoing handle
 * outlive a press and feed the next one.
 */
#include "tools/PenMtDragHelper.h"

#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/KeyState.h"
#include "tools/PenMt.h"
#include "view/SelectionEditScope.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr unsigned kPenCreateCurveText = 740;   // "Create Curve"
constexpr unsigned kPenEditCurveText = 439;     // "Edit Curve"

// An index outside the curve gives false, so callers can pass neighbours such as last - 1 or node
// + 1 without checking the ends first.
bool penIsControl(const O2DCurve& curve, int i)
{
    return i >= 0 && i < curve.GetPointCount() && (curve.GetType(i) & O2DCurve::kKindMask) != O2DCurve::kNode;
}

} // namespace

// The tool builds this helper as its own member, before its constructor body has run, so nothing
// but the reference may be taken here.
CPenMtDragHelper::CPenMtDragHelper(CPenMt& tool) : m_tool(tool) {}

// Leaves m_pendingFirst and m_savedOutHandle alone, since they carry the previous click's result
// into this press. The mode is read once here, so a change of the preference during the drag does
// not alter the segment being made.
void CPenMtDragHelper::Begin()
{
    m_altHeld = false;
    m_symmetric = true;
    m_dragged = false;
    m_out = CSize();
    m_in = CSize();
    m_mode = CPenMt::GetPenMode();
    // A negative index, for a press that lies on no spread, becomes 0, so the transforms and the
    // later insertion have a spread to work with.
    m_spread = std::max(m_tool.GetSpreadIndexAt(m_tool.GetDragStart()), 0);
    m_anchor = m_tool.GetDragStart();
    m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(m_anchor);
    CurveSelectionItem end{-1, -1, -1};
    const O2DCurve* curve = nullptr;
    CPtr<O2DPolyCurve> holder;
    const bool endSelected = m_tool.GetSingleEndNode(end, curve, holder);
    const CurveSelectionItem& hover = m_tool.GetHoverNode();
    m_inPress = true;
    m_working.clear();
    m_pieceMap.clear();
    // The order of these tests is the priority: handle marker, node, segment, then the selected
    // end node, and last a new curve. The marker has to come first, because a curve passing under
    // it would otherwise take the press.
    if (m_onOutHandle && endSelected) {
        // The drag pulls the handle from the end node itself.
        m_anchor = curve->GetPoint(end.nNodeIndex);
        m_press = Press::OutHandle;
    } else if (IsCurveNodeRef(hover) && m_tool.m_hoverOnCurve) {
        m_anchor = m_tool.GetHoverPoint();
        m_press = m_tool.WouldClose() ? Press::Close : Press::Node;
    } else if (IsCurveNodeRef(hover) && m_tool.m_hoverSegment) {
        m_anchor = m_tool.GetHoverPoint();
        m_press = Press::Insert;
    } else if (endSelected) {
        // The side is settled here from the node index; CommitExtend later reads it back from
        // m_press.
        m_press = end.nNodeIndex == 0 ? Press::ExtendStart : Press::ExtendEnd;
    } else {
        m_press = Press::NewCurve;
    }
}

// Offsets are measured afresh from the anchor on each call rather than added up, so repeated moves
// cannot drift.
void CPenMtDragHelper::Move(UINT)
{
    CPoint at = m_tool.GetDragCurrent();
    m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(at);
    // Taken before any member changes: this is the incoming handle as the last move showed it.
    // Read after m_altHeld is set, GetInHandle would return the raw m_in and the freeze under Ctrl
    // would lose the direction on screen.
    const CSize shown = GetInHandle();
    const bool alt = KeyState::IsDown(VK_MENU);
    const bool ctrl = KeyState::IsDown(VK_CONTROL);
    const bool altChanged = alt != m_altHeld;
    m_altHeld = alt;
    m_symmetric = !ctrl;
    m_out = at - m_anchor;
    if (m_tool.GetDragCurrent() != m_tool.GetDragStart())
        m_dragged = true;
    // The incoming handle mirrors the drag while neither Ctrl nor Alt is held. Alt leaves it where it is, so that
    // the node becomes a corner; Ctrl keeps its length but shows it opposite the drag, and Alt going down under
    // Ctrl freezes it where it was shown.
    if (ctrl && alt && altChanged)
        m_in = shown;
    // While the first point of a new curve is being placed, the handles stay mirrored whatever
    // keys are held, as no earlier segment exists to give the incoming side a shape of its own.
    if ((m_press == Press::NewCurve && !m_pendingFirst) || (!ctrl && !alt))
        m_in = CSize(-m_out.cx, -m_out.cy);
    // Comes last because the preview reads m_out and GetInHandle, which need this move's values.
    buildWorkingCurves();
}

CSize CPenMtDragHelper::GetInHandle() const
{
    // A plain click gives the new node no incoming handle, even if m_in holds something.
    if (!m_dragged)
        return CSize();
    // Handles shorter than this are no direction to turn to.
    constexpr double kShortest = 0.75;
    const double inLength = std::hypot(double(m_in.cx), double(m_in.cy));
    const double outLength = std::hypot(double(m_out.cx), double(m_out.cy));
    if (m_symmetric || m_altHeld || inLength <= kShortest || outLength <= kShortest)
        return m_in;
    // Points opposite the drag but keeps the incoming length. With m_in (-30, 0) and m_out (0, 60)
    // the scale is -30 / 60 = -0.5, which gives (0, -30).
    const double scale = -inLength / outLength;
    return CSize(LONG(std::lround(m_out.cx * scale)), LONG(std::lround(m_out.cy * scale)));
}

void CPenMtDragHelper::End(UINT flags)
{
    // Takes in the release position and the keys held at that moment, so the commit does not
    // depend on a mouse move having arrived just before.
    Move(flags);
    const bool dragged = m_dragged;
    switch (m_press) {
    case Press::NewCurve: dragged ? EndDragNewCurve() : EndClickNewCurve(); break;
    case Press::ExtendStart:
    case Press::ExtendEnd: dragged ? EndDragExtend() : EndClickExtend(); break;
    case Press::Close: dragged ? EndDragClose() : EndClickClose(); break;
    case Press::Node:
    case Press::Insert: dragged ? EndDragOnCurve() : EndClickOnCurve(); break;
    case Press::OutHandle:
        // Pulling the handle does not edit the document. The offset from the end node is kept for
        // the next segment, and a click without movement leaves the earlier handle in place.
        if (dragged)
            m_savedOutHandle = m_out;
        break;
    }
    // Cleared after the switch, since the commit methods still read m_dragged and the press state.
    m_dragged = false;
    m_inPress = false;
    m_onOutHandle = false;
    m_working.clear();
    m_pieceMap.clear();
    m_tool.RedrawOverlay();
}

// Goes further than Cancel: the saved outgoing handle is dropped as well, so the next segment
// falls back to what the curve itself suggests.
void CPenMtDragHelper::Reset()
{
    m_press = Press::NewCurve;
    m_anchor = CPoint();
    m_out = CSize();
    m_in = CSize();
    m_altHeld = false;
    m_symmetric = true;
    m_dragged = false;
    m_pendingFirst.reset();
    m_pendingHandle = CSize();
    m_savedOutHandle.reset();
    m_inPress = false;
    m_onOutHandle = false;
    m_working.clear();
    m_pieceMap.clear();
}

// Gives up the press and the pending first point without touching the document. m_savedOutHandle
// stays, so a selected end node keeps the handle already pulled from it.
void CPenMtDragHelper::Cancel()
{
    m_pendingFirst.reset();
    m_pendingHandle = CSize();
    m_inPress = false;
    m_onOutHandle = false;
    m_working.clear();
    m_pieceMap.clear();
}

// ---- A new curve ----

void CPenMtDragHelper::EndDragNewCurve()
{
    // In line and smart mode one drag makes a whole segment: pressing at (10, 10) and releasing at
    // (60, 10) gives m_out (50, 0) and an end at (60, 10). In smooth mode a drag shapes handles
    // instead, so a second point is still needed.
    if (m_pendingFirst || m_mode == CPenMt::kSmoothMode) {
        EndClickNewCurve();
        return;
    }
    CreateCurve(m_anchor, CSize(), m_anchor + m_out, CSize());
}

void CPenMtDragHelper::EndClickNewCurve()
{
    if (m_pendingFirst) {
        // Both values are copied out before the members are cleared, as CreateCurve needs them
        // afterwards.
        const CPoint first = *m_pendingFirst;
        const CSize handle = m_pendingHandle;
        m_pendingFirst.reset();
        m_pendingHandle = CSize();
        // In smooth mode the node sits where the button went down and the drag pulls its handle;
        // in the other modes the node follows the pointer to the release.
        const CPoint end = m_mode == CPenMt::kSmoothMode ? m_anchor : m_anchor + m_out;
        CreateCurve(first, handle, end, m_out);
        return;
    }
    // The first click only places the first point and the handle pulled there.
    m_pendingFirst = m_anchor;
    m_pendingHandle = m_dragged ? m_out : CSize();
    m_savedOutHandle.reset();
    // With no end node selected, the next press on empty space becomes Press::NewCurve again and
    // finds the pending point, instead of extending the old curve.
    if (CSelection* selection = m_tool.GetSelection()) {
        selection->RemoveAll();
        selection->ClearNodeSelection();
    }
}

O2DCurve CPenMtDragHelper::newCurve(const CPoint& from, const CSize& fromHandle, const CPoint& to) const
{
    O2DCurve curve;
    curve.StartCurve(from);
    if (m_mode == CPenMt::kLineMode) {
        curve.AddLine(to);
    } else if (m_mode == CPenMt::kSmartMode) {
        curve.AddCubic(from, to, to, 4, 4, true);
    } else {
        // A zero handle puts the first control point on the node itself, and the type passed for
        // it changes from 2 to 1. The end side goes by m_dragged instead.
        const bool startHandle = fromHandle != CSize();
        const CSize in = GetInHandle();
        curve.AddCubic(from + fromHandle, to + in, to, startHandle ? 2 : 1, m_dragged ? 2 : 1, false);
    }
    curve.EndCurve();
    return curve;
}

bool CPenMtDragHelper::CreateCurve(const CPoint& from, const CSize& fromHandle, const CPoint& to, const CSize& toOut)
{
    CVantilView* view = m_tool.GetView();
    CVantilDoc* document = m_tool.GetDocument();
    if (!OC_VERIFY(view && document))
        return false;
    const O2DCurve curve = newCurve(from, fromHandle, to);
    auto object = MakePtr<CPolyCurveDo>(curve);
    m_tool.ApplyNewCurveDefaults(*object, false);
    view->InsertNewObject(document, CPtr<CBaseDo>(object), LoadResString(kPenCreateCurveText), nullptr, false, false);
    CSelection* selection = m_tool.GetSelection();
    if (selection) {
        selection->SelectOnlyOnSpread(CPtr<CBaseDo>(object), m_spread);
        selection->ClearNodeSelection();
        // The object is the sole selection and holds one curve, hence the two zeros. Selecting its
        // last point makes the next press extend it.
        InsertCurveNodeRef(selection->GetNodeSelection(), {0, 0, curve.GetPointCount() - 1});
    }
    view->InvalidateSelection();
    m_savedOutHandle.reset();
    // Without a saved handle, GetOutHandle derives one from the last control point, so a value is
    // stored just when the user has pulled one.
    if (m_mode == CPenMt::kSmoothMode && m_dragged)
        m_savedOutHandle = toOut;
    return true;
}

// ---- Continuing and closing the curve being drawn ----

CPtr<CPolyCurveDo> CPenMtDragHelper::selectedEndObject(CurveSelectionItem& ref) const
{
    CSelection* selection = m_tool.GetSelection();
    // Exactly one node must be selected; otherwise the result is null and the callers return
    // before opening an edit scope.
    if (!OC_VERIFY(m_tool.GetView() && m_tool.GetDocument() && selection) || selection->GetNodeSelection().size() != 1)
        return nullptr;
    ref = selection->GetNodeSelection().front();
    const CPtr<CPolyCurveDo> object = selection->GetObjects()[ref.nSelectionIndex].Cast<CPolyCurveDo>();
    OC_VERIFY(object);
    return object;
}

// Expects the end being drawn from to be the last point, so callers working from the start reverse
// the curve first. The result is a position, not an offset; a result equal to the node means no
// handle.
CPoint CPenMtDragHelper::GetOutHandle(const O2DCurve& curve) const
{
    const int last = curve.GetPointCount() - 1;
    const CPoint node = curve.GetPoint(last);
    // A saved offset of zero differs from no saved offset: it returns the node itself and so makes
    // a corner, which is how an Alt click on an end node takes effect.
    if (m_savedOutHandle)
        return node + *m_savedOutHandle;
    // Continues smoothly by mirroring the incoming control point: node (100, 50) with control (80,
    // 40) gives (120, 60).
    if (penIsControl(curve, last - 1))
        return node + (node - curve.GetPoint(last - 1));
    return node;
}

void CPenMtDragHelper::selectOnlyNode(const CurveSelectionItem& ref) const
{
    CSelection* selection = m_tool.GetSelection();
    selection->ClearNodeSelection();
    // A negative index, as insertNode returns on failure, leaves no node selected.
    if (ref.nNodeIndex >= 0)
        InsertCurveNodeRef(selection->GetNodeSelection(), ref);
    m_tool.GetView()->InvalidateSelection();
}

// Segments can be appended just at the end, so a start extension reverses, appends and reverses
// back. A curve A-B extended at A to N goes B-A, B-A-N, N-A-B: the stored direction is kept and
// the new node has index 0.
int CPenMtDragHelper::extendCurve(O2DCurve& curve, bool atStart) const
{
    const CPoint end = m_mode == CPenMt::kSmoothMode ? m_anchor : m_anchor + m_out;
    if (atStart)
        curve.Reverse();
    const int last = curve.GetPointCount() - 1;
    const CPoint node = curve.GetPoint(last);
    if (m_mode == CPenMt::kLineMode) {
        curve.AddLine(end);
    } else if (m_mode == CPenMt::kSmartMode) {
        curve.AddCubic(node, end, end, 4, 4, true);
    } else {
        // Must be asked after the reversal and before AddCubic, because it looks at the last
        // point, which AddCubic replaces.
        const CPoint c1 = GetOutHandle(curve);
        curve.AddCubic(c1, end + GetInHandle(), end, c1 == node ? 1 : 2, m_dragged ? 2 : 1, false);
    }
    if (atStart)
        curve.Reverse();
    return atStart ? 0 : curve.GetPointCount() - 1;
}

void CPenMtDragHelper::CommitExtend()
{
    CurveSelectionItem ref{-1, -1, -1};
    const CPtr<CPolyCurveDo> object = selectedEndObject(ref);
    if (!object)
        return;
    CVantilDoc* document = m_tool.GetDocument();
    const bool atStart = m_press == Press::ExtendStart;
    int newNode = 0;
    {
        CSelectionEditScope scope(document, LoadResString(kPenEditCurveText));
        O2DPolyCurve& curves = object->BeginEdit();
        if (ref.nCurveIndex < curves.GetSize())
            newNode = extendCurve(curves.GetAt(ref.nCurveIndex), atStart);
        object->EndEdit();
    }
    selectOnlyNode({ref.nSelectionIndex, ref.nCurveIndex, newNode});
    // The old handle may be dropped only now: extendCurve has just used it for the outgoing side
    // of the previous end node.
    m_savedOutHandle.reset();
    if (m_mode == CPenMt::kSmoothMode && m_dragged)
        m_savedOutHandle = m_out;   // the drag's direction leaves the new end node, at either end
}

void CPenMtDragHelper::closeCurve(O2DCurve& curve, bool reversed) const
{
    // Drawn from the selected end to the other one.
    if (reversed)
        curve.Reverse();
    const int last = curve.GetPointCount() - 1;
    const CPoint tail = curve.GetPoint(last);
    const CPoint head = curve.GetPoint(0);
    if (m_mode == CPenMt::kSmoothMode) {
        const CPoint c1 = GetOutHandle(curve);
        // The closing segment arrives at the head along the drag's mirrored handle, or else
        // opposite the first segment's control point so the joint is smooth: head (0, 0) with
        // control (10, 5) gives (-10, -5). With neither, it arrives without a handle.
        CPoint c2 = head;
        if (m_dragged)
            c2 = head + GetInHandle();
        else if (penIsControl(curve, 1))
            c2 = head + (head - curve.GetPoint(1));
        curve.AddCubic(c1, c2, head, c1 == tail ? 1 : 2, c2 == head ? 1 : 2, false);
        // The drag also turns the first segment's handle, so both sides of the joint follow the
        // pointer.
        if (m_dragged && penIsControl(curve, 1))
            curve.SetPoint(1, head + m_out);
    } else if (m_mode == CPenMt::kSmartMode) {
        curve.AddCubic(tail, head, head, 4, 4, false);
    } else {
        curve.AddLine(head);
    }
    curve.AddClose();
    // Runs after AddClose so that the curve is recomputed as a closed one, across the joint.
    if (m_mode == CPenMt::kSmartMode)
        curve.UpdateSmartPoints(true);
    if (reversed)
        curve.Reverse();
}

void CPenMtDragHelper::CommitClose()
{
    CurveSelectionItem ref{-1, -1, -1};
    const CPtr<CPolyCurveDo> object = selectedEndObject(ref);
    if (!object)
        return;
    CVantilDoc* document = m_tool.GetDocument();
    {
        CSelectionEditScope scope(document, LoadResString(kPenEditCurveText));
        O2DPolyCurve& curves = object->BeginEdit();
        // A curve already closed is left unchanged, since a second closing segment would double
        // its joint.
        if (ref.nCurveIndex < curves.GetSize() && !curves.GetAt(ref.nCurveIndex).IsClosed())
            closeCurve(curves.GetAt(ref.nCurveIndex), ref.nNodeIndex == 0);
        object->EndEdit();
    }
    selectOnlyNode({ref.nSelectionIndex, ref.nCurveIndex, 0});
    m_savedOutHandle.reset();
}

// ---- Nodes and segments of a curve ----

void CPenMtDragHelper::EndClickOnCurve()
{
    // Click and drag share the commit methods, which look at m_dragged themselves.
    m_press == Press::Insert ? commitInsert() : commitNode();
}

void CPenMtDragHelper::EndDragOnCurve()
{
    m_press == Press::Insert ? commitInsert() : commitNode();
}

// Three outcomes: a click on an end node edits nothing, a click on another node removes it, and a
// drag moves the node. The curve index is checked against the present curves before the edit scope
// opens, so a stale hover leaves no empty edit.
void CPenMtDragHelper::commitNode()
{
    CVantilView* view = m_tool.GetView();
    CVantilDoc* document = m_tool.GetDocument();
    CSelection* selection = m_tool.GetSelection();
    const CurveSelectionItem ref = m_tool.GetHoverNode();
    if (!OC_VERIFY(view && document && selection) || ref.nSelectionIndex >= int(selection->GetObjects().size()))
        return;
    const CPtr<CPolyCurveDo> object = selection->GetObjects()[ref.nSelectionIndex].Cast<CPolyCurveDo>();
    const CPtr<O2DPolyCurve> present = object ? object->GetPolyCurve() : nullptr;
    if (!object || !present || ref.nCurveIndex >= present->GetSize())
        return;
    const O2DCurve& before = present->GetAt(ref.nCurveIndex);
    // A closed curve has no end nodes, so a click on its node 0 deletes it like any other.
    const bool endNode = !before.IsClosed() && (ref.nNodeIndex == 0 || ref.nNodeIndex == before.GetPointCount() - 1);
    const bool alt = KeyState::IsDown(VK_MENU);
    if (!m_dragged && endNode) {
        // A click on an end node selects it to continue from; with Alt the next segment leaves it as a corner.
        if (alt)
            m_savedOutHandle = CSize();
        return;
    }
    bool removed = false;
    {
        CSelectionEditScope scope(document, LoadResString(kPenEditCurveText));
        O2DPolyCurve& curves = object->BeginEdit();
        O2DCurve& curve = curves.GetAt(ref.nCurveIndex);
        if (!m_dragged) {
            curve.RemoveOnCurvePoint(ref.nNodeIndex);
            removed = true;
        } else {
            dragNode(curve, ref.nNodeIndex);
        }
        object->EndEdit();
    }
    // Selected node indices may no longer name the same points once one has been removed.
    if (removed)
        selection->ClearNodeSelection();
    view->InvalidateSelection();
}

// m_out is the whole offset since the press, so the curve passed in must be in its state before
// the drag.
void CPenMtDragHelper::dragNode(O2DCurve& curve, int node) const
{
    MoveCurvePointBy(curve, node, m_out);
    if (m_mode == CPenMt::kSmartMode)
        curve.UpdateSmartPoints(curve.IsClosed());
}

int CPenMtDragHelper::insertNode(O2DCurve& curve, int segmentNode) const
{
    // m_hoverT is the place on the segment found by the hit test. A negative result means no node
    // was added, and the steps below are skipped.
    int node = curve.AppendNode(segmentNode, m_anchor, m_tool.m_hoverT);
    if (node >= 0 && m_dragged) {
        if (m_mode == CPenMt::kSmoothMode) {
            // The drag pulls the new node's handles, the incoming one mirrored.
            if (penIsControl(curve, node - 1))
                curve.SetPoint(node - 1, m_anchor + GetInHandle());
            // A straight segment has no control points beside the new node, so there a smooth drag
            // changes nothing.
            if (penIsControl(curve, node + 1))
                curve.SetPoint(node + 1, m_anchor + m_out);
        } else {
            MoveCurvePointBy(curve, node, m_out);
        }
    }
    // The type change can return a different index, so its result replaces node for the caller's
    // selection.
    if (node >= 0 && m_mode == CPenMt::kSmartMode)
        node = curve.ChangeOnCurveType(node, 4);
    return node;
}

void CPenMtDragHelper::commitInsert()
{
    CVantilView* view = m_tool.GetView();
    CVantilDoc* document = m_tool.GetDocument();
    CSelection* selection = m_tool.GetSelection();
    const CurveSelectionItem ref = m_tool.GetHoverNode();
    if (!OC_VERIFY(view && document && selection) || ref.nSelectionIndex >= int(selection->GetObjects().size()))
        return;
    const CPtr<CPolyCurveDo> object = selection->GetObjects()[ref.nSelectionIndex].Cast<CPolyCurveDo>();
    if (!object)
        return;
    // Stays -1 when the curve index is out of range, which makes selectOnlyNode just clear the
    // node selection.
    int node = -1;
    {
        CSelectionEditScope scope(document, LoadResString(kPenEditCurveText));
        O2DPolyCurve& curves = object->BeginEdit();
        if (ref.nCurveIndex < curves.GetSize())
            node = insertNode(curves.GetAt(ref.nCurveIndex), ref.nNodeIndex);
        object->EndEdit();
    }
    selectOnlyNode({ref.nSelectionIndex, ref.nCurveIndex, node});
}

// ---- The overlay ----

namespace {

// The points from the node before to the node after the given one, as a curve of their own.
O2DCurve penPieceOf(const O2DCurve& curve, int node, int& first, int& last)
{
    O2DArrayPoint points;
    std::vector<int> indices;
    curve.GetNeighbors(node, &points, &indices);
    O2DCurve piece;
    const int count = int(indices.size());
    // first and last are left as the caller set them when there are no neighbours.
    if (count == 0)
        return piece;
    first = indices.front();
    last = indices.back();
    piece.StartCurve(curve.GetPoint(indices[0]));
    for (int i = 1; i < count;) {
        // A cubic takes three entries: with indices 0 to 6 and nodes at 0, 3 and 6, i goes 1, 4,
        // 7. The bound keeps an incomplete group from reading past the end; its points are added
        // as lines one by one.
        if (penIsControl(curve, indices[i]) && i + 2 < count) {
            piece.AddCubicSimple(curve.GetPoint(indices[i]), curve.GetPoint(indices[i + 1]), curve.GetPoint(indices[i + 2]),
                                 curve.GetPointMoveType(indices[i]), curve.GetPointMoveType(indices[i + 1]));
            i += 3;
        } else {
            piece.AddLine(curve.GetPoint(indices[i]));
            ++i;
        }
    }
    return piece;
}

} // namespace

// Works on copies, so the document stays untouched until End. m_working holds what to draw, and
// m_pieceMap says which stretch of which curve it stands for; a new curve gets no map entry
// because it replaces nothing.
void CPenMtDragHelper::buildWorkingCurves()
{
    m_working.clear();
    m_pieceMap.clear();
    if (m_press == Press::OutHandle)
        return;
    if (m_press == Press::NewCurve) {
        // The segment the release would make; in smooth mode only once the first point is placed.
        if (m_pendingFirst)
            m_working.push_back(newCurve(*m_pendingFirst, m_pendingHandle, m_mode == CPenMt::kSmoothMode ? m_anchor : m_anchor + m_out));
        else if (m_mode != CPenMt::kSmoothMode && m_dragged)
            m_working.push_back(newCurve(m_anchor, CSize(), m_anchor + m_out));
        return;
    }
    const CSelection* selection = m_tool.GetSelection();
    if (!selection)
        return;
    const bool onCurve = m_press == Press::Node || m_press == Press::Insert;
    CurveSelectionItem ref = onCurve ? m_tool.GetHoverNode() : CurveSelectionItem{-1, -1, -1};
    if (!onCurve) {
        if (selection->GetNodeSelection().size() != 1)
            return;
        ref = selection->GetNodeSelection().front();
    }
    CPtr<O2DPolyCurve> holder;
    const O2DCurve* source = selection->GetNodeCurve(ref, holder);
    if (!source || ref.nNodeIndex < 0 || ref.nNodeIndex >= source->GetPointCount())
        return;
    // A fresh copy for each move, since the helpers below apply the full drag offset and would
    // otherwise pile it up.
    O2DCurve curve = *source;
    int node = ref.nNodeIndex;
    switch (m_press) {
    case Press::ExtendStart:
        extendCurve(curve, true);
        // Steps back from the new node to the former end node, so the piece covers both the new
        // segment and its neighbour.
        node = curve.GetNextOnCurvePoint(0);
        break;
    case Press::ExtendEnd:
        extendCurve(curve, false);
        node = curve.GetPrevOnCurvePoint(curve.GetPointCount() - 1);
        break;
    case Press::Close:
        if (curve.IsClosed())
            return;
        closeCurve(curve, ref.nNodeIndex == 0);
        node = 0;
        break;
    case Press::Node:
        // A click deletes or selects: only a drag changes the piece.
        if (!m_dragged)
            return;
        dragNode(curve, node);
        break;
    case Press::Insert:
        node = insertNode(curve, ref.nNodeIndex);
        break;
    default: return;
    }
    if (node < 0)
        return;
    PieceMapEntry entry{ref.nSelectionIndex, ref.nCurveIndex, 0, 0};
    // penPieceOf fills in first and last, so this must run before the entry is stored. The indices
    // count points in the changed copy, not in the document's curve.
    m_working.push_back(penPieceOf(curve, node, entry.first, entry.last));
    m_pieceMap.push_back(entry);
}

bool CPenMtDragHelper::leavingCurve(O2DCurve& leaving, CurveSelectionItem& ref) const
{
    const O2DCurve* curve = nullptr;
    CPtr<O2DPolyCurve> holder;
    if (!m_tool.GetSingleEndNode(ref, curve, holder))
        return false;
    // A reversed copy puts the selected end last, as GetOutHandle expects, without turning the
    // document's curve.
    leaving = *curve;
    if (ref.nNodeIndex == 0)
        leaving.Reverse();
    return true;
}

bool CPenMtDragHelper::GetHandleMarks(HandleMarks& marks) const
{
    marks = HandleMarks();
    // During a press the mode fixed by Begin counts; between presses the current preference does.
    if (m_mode != CPenMt::kSmoothMode && m_inPress)
        return false;
    if (!m_inPress && CPenMt::GetPenMode() != CPenMt::kSmoothMode)
        return false;
    const bool pulled = m_inPress && (m_press == Press::NewCurve || m_press == Press::ExtendStart || m_press == Press::ExtendEnd);
    if (m_inPress && m_press == Press::Insert)
        return false;
    if (pulled) {
        marks.node = m_anchor;
        marks.out = m_anchor + m_out;
        marks.in = m_anchor + GetInHandle();
        marks.outSide = true;
        marks.box = m_press == Press::NewCurve;
        // The incoming side is marked just for the first point, while no segment is shown yet.
        marks.inSide = marks.box && m_working.empty();
        return true;
    }
    O2DCurve leaving;
    CurveSelectionItem ref{-1, -1, -1};
    if (!leavingCurve(leaving, ref))
        return false;
    marks.node = leaving.GetLastPoint();
    marks.out = m_inPress && m_press == Press::OutHandle ? m_anchor + m_out : GetOutHandle(leaving);
    marks.in = marks.node;
    marks.outSide = marks.out != marks.node;
    // An end node without a handle has nothing to show, so the caller gets false.
    return marks.outSide;
}

bool CPenMtDragHelper::GetPendingMarks(HandleMarks& marks) const
{
    marks = HandleMarks();
    if (m_inPress || !m_pendingFirst)
        return false;
    // The first point has no segment yet, so both sides are drawn mirrored: point (50, 50) with
    // handle (20, 0) gives marks at (70, 50) and (30, 50).
    marks.node = *m_pendingFirst;
    marks.out = marks.node + m_pendingHandle;
    marks.in = marks.node - m_pendingHandle;
    marks.box = true;
    marks.outSide = marks.inSide = m_pendingHandle != CSize();
    return true;
}

// The point must be in spread coordinates and the tolerance in the same units. The limit is
// inclusive: with tolerance 5, a point off by (3, 4) still hits.
bool CPenMtDragHelper::HitTestOutHandle(const CPoint& point, int tolerance) const
{
    O2DCurve leaving;
    CurveSelectionItem ref{-1, -1, -1};
    if (!leavingCurve(leaving, ref))
        return false;
    const CPoint node = leaving.GetLastPoint();
    const CPoint marker = GetOutHandle(leaving);
    // A node without a handle has no marker apart from itself.
    if (marker == node)
        return false;
    return std::hypot(double(point.x - marker.x), double(point.y - marker.y)) <= tolerance;
}
