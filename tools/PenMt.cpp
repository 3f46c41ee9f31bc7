/*
 * Draws and continues curves press by press, and behaves as the node tool while IsNodeEditKeyDown
 * holds. HitTest settles what lies under the mouse and whether a press would close the curve;
 * OnButtonDown acts on that and starts a drag, which MakeDrag ties to m_helper. The helper builds
 * the curve and keeps its state between presses. The cursor and the rubber band are worked out
 * from the hit mode and the single selected end node. Feedback copies the helper's state under the
 * tool lock and draws from the copies.
 */
#include "tools/PenMt.h"

#include "document/Preferences.h"
#include "document/Selection.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/TransformSession.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/KeyState.h"
#include "platform/uicore/CmdUI.h"
#include "tools/ToolDrag.h"
#include "view/ui/MouseFeedback.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace {

constexpr int kPenHelpTopic = 33;
constexpr unsigned kPenIdleStatus = 853;
constexpr unsigned kPenDragStatus = 858;
constexpr UINT kPenSegmentCursor = 2539;
constexpr UINT kPenInnerNodeCursor = 2540;
constexpr UINT kPenEndNodeCursor = 2541;
constexpr UINT kPenCloseCursor = 2575;
// The pen's own controls, then the node tool's.
constexpr int kPenContextBar[] = {1364, 0, 2570, 2573, 2572, 0};

} // namespace

// A press of the pen, carried out by the tool's helper.
class CPenMt::PenDrag : public CToolDrag {
public:
    explicit PenDrag(CPenMtDragHelper& helper) : m_helper(helper) {}
    void Start() override { m_helper.Begin(); }
    void Move(UINT flags) override { m_helper.Move(flags); }
    void Finish(UINT flags) override { m_helper.End(flags); }
    void Cancel() override { m_helper.Cancel(); }

private:
    // The tool's one helper, not a copy: what one press leaves, such as a pending first point, is
    // there for the next.
    CPenMtDragHelper& m_helper;
};

BEGIN_MESSAGE_MAP(CPenMt, CCurveNodeMt)
    ON_COMMAND_EX(CPenMt::kSmoothSegments, &CPenMt::OnModeCommand)
    ON_COMMAND_EX(CPenMt::kLineSegments, &CPenMt::OnModeCommand)
    ON_COMMAND_EX(CPenMt::kSmartSegments, &CPenMt::OnModeCommand)
    ON_UPDATE_COMMAND_UI(CPenMt::kSmoothSegments, &CPenMt::OnUpdateMode)
    ON_UPDATE_COMMAND_UI(CPenMt::kLineSegments, &CPenMt::OnUpdateMode)
    ON_UPDATE_COMMAND_UI(CPenMt::kSmartSegments, &CPenMt::OnUpdateMode)
    ON_UPDATE_COMMAND_UI(CPenMt::kModeCaption, &CPenMt::OnUpdateModeCaption)
END_MESSAGE_MAP()

CPenMt::CPenMt() = default;
CPenMt::~CPenMt() = default;

int CPenMt::GetPenMode()
{
    const CPreferences* preferences = CPreferences::Instance();
    const int mode = preferences ? preferences->GetPenMode() : kSmartMode;
    // A stored value out of range counts as the smart mode. The test relies on kSmoothMode being
    // the lowest mode and kLineMode the highest.
    return mode >= kSmoothMode && mode <= kLineMode ? mode : kSmartMode;
}

void CPenMt::SetPenMode(int mode)
{
    if (CPreferences* preferences = CPreferences::Instance())
        preferences->SetPenMode(mode);
}

// The one switch between the pen's own behaviour and the node tool's. Hit test, press, cursor and
// status text all ask it, so they change over together.
bool CPenMt::IsNodeEditKeyDown() const { return IsPanning() || KeyState::IsDown(VK_CONTROL); }

void CPenMt::OnActivate()
{
    CCurveNodeMt::OnActivate();
    // The helper is a member and keeps its state while another tool is current, so each activation
    // clears it.
    m_helper.Reset();
}

void CPenMt::BuildContextBar()
{
    for (const int command : kPenContextBar)
        AddContextBarControl(command);
    CCurveNodeMt::BuildContextBar();
    AddContextBarControl(0);
    AddContextBarControl(2363);
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kPenHelpTopic);
}

BOOL CPenMt::OnModeCommand(UINT id)
{
    // The mode of a press under way stays as it began.
    if (!OC_VERIFY(!IsDragging()))
        return TRUE;
    SetPenMode(id == kSmoothSegments ? kSmoothMode : id == kLineSegments ? kLineMode : kSmartMode);
    // The rubber band belongs to the smooth mode alone, so changing the mode can make it come or
    // go without a mouse move.
    RedrawOverlay();
    return TRUE;
}

void CPenMt::OnUpdateMode(CCmdUI* ui)
{
    const UINT id = ui->m_nID;
    // The same mapping as in OnModeCommand; the two have to stay alike for the check mark to match
    // the mode chosen.
    const int mode = id == kSmoothSegments ? kSmoothMode : id == kLineSegments ? kLineMode : kSmartMode;
    ui->Enable(TRUE);
    ui->SetCheck(GetPenMode() == mode ? 1 : 0);
}

void CPenMt::OnUpdateModeCaption(CCmdUI* ui) { ui->Enable(TRUE); }

// Finds the node the pen continues from: the only selected node, at either end of an open curve.
// ref and curve may already be filled when the result is false, so they count only after true. The
// caller's holder stays in scope for as long as curve is used.
bool CPenMt::GetSingleEndNode(CurveSelectionItem& ref, const O2DCurve*& curve, CPtr<O2DPolyCurve>& holder) const
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->GetNodeSelection().size() != 1)
        return false;
    ref = selection->GetNodeSelection().front();
    curve = selection->GetNodeCurve(ref, holder);
    // Of five points, nodes 0 and 4 pass and 1 to 3 do not. A curve of one point passes with node
    // 0.
    return curve && !curve->IsClosed() && curve->GetPointCount() > 0
           && (ref.nNodeIndex == 0 || ref.nNodeIndex == curve->GetPointCount() - 1);
}

void CPenMt::UpdateWouldClose()
{
    // Cleared first, so each early return means that the press would not close.
    m_wouldClose = false;
    CurveSelectionItem end{-1, -1, -1};
    const O2DCurve* curve = nullptr;
    CPtr<O2DPolyCurve> holder;
    if (!m_hoverOnCurve || !IsCurveNodeRef(m_hoverNode) || !GetSingleEndNode(end, curve, holder))
        return;
    const int last = curve->GetPointCount() - 1;
    // Closing takes the opposite end of the same curve: with node 0 of five selected, hovering
    // over node 4 closes, while node 2 or an end of another curve does not. The check on last
    // keeps a curve of a single point from closing.
    m_wouldClose = m_hoverNode.nSelectionIndex == end.nSelectionIndex && m_hoverNode.nCurveIndex == end.nCurveIndex
                   && m_hoverNode.nNodeIndex != end.nNodeIndex && last > 0
                   && (m_hoverNode.nNodeIndex == 0 || m_hoverNode.nNodeIndex == last);
}

// Holds in each pen mode, whereas getRubberBand also asks for the smooth mode and a mouse that is
// over no node, segment or handle.
bool CPenMt::ShowsRubberBand() const
{
    CurveSelectionItem end{-1, -1, -1};
    const O2DCurve* curve = nullptr;
    CPtr<O2DPolyCurve> holder;
    return !IsNodeEditKeyDown() && !IsDragging() && GetSingleEndNode(end, curve, holder);
}

bool CPenMt::getRubberBand(CPoint& node, CPoint& control, CPoint& end) const
{
    if (GetPenMode() != kSmoothMode || m_hitMode == kHitNode || m_hitMode == kHitSegment || m_hitMode == kHitControl)
        return false;
    CurveSelectionItem ref{-1, -1, -1};
    const O2DCurve* curve = nullptr;
    CPtr<O2DPolyCurve> holder;
    if (IsNodeEditKeyDown() || IsDragging() || !GetSingleEndNode(ref, curve, holder) || !GetView())
        return false;
    // The handle is worked out as for a segment leaving the curve's last node.
    O2DCurve leaving = *curve;
    // Reversing the copy makes a selected first node the last one, so the code below needs only
    // one case.
    if (ref.nNodeIndex == 0)
        leaving.Reverse();
    node = leaving.GetPoint(leaving.GetPointCount() - 1);
    control = m_helper.GetOutHandle(leaving);
    // The node and handle are in spread units and the mouse is in client units; all three leave
    // here in tile units. A negative spread, as without a selection, is taken as spread 0.
    const O2DLtGeneral toTile = GetSpreadToTileTransform(std::max(SelectionSpread(), 0), true);
    toTile.ApplyTo(node);
    toTile.ApplyTo(control);
    end = ClientToTile(GetLastMousePoint());
    return true;
}

void CPenMt::OnMouseMove(UINT flags, const CPoint& point)
{
    CPoint node, control, end;
    // Asked before the base call, which can change the hit mode. A band that was shown and now is
    // not still needs a redraw to wipe it.
    const bool shown = getRubberBand(node, control, end);
    CCurveNodeMt::OnMouseMove(flags, point);
    // The band follows the mouse, and goes when it no longer applies.
    if (shown || getRubberBand(node, control, end))
        RedrawOverlay();
}

CRect CPenMt::GetFeedbackBounds() const
{
    CRect bounds = CCurveNodeMt::GetFeedbackBounds();
    CPoint node, control, end;
    if (!getRubberBand(node, control, end)) {
        const CRect pen = penFeedbackBounds();
        if (pen.IsRectEmpty())
            return bounds;
        if (bounds.IsRectEmpty())
            return pen;
        // The base bounds may have their sides swapped, so they are put in order before the union.
        bounds.NormalizeRect();
        bounds.UnionRect(bounds, pen);
        return bounds;
    }
    // A cubic stays within the hull of its control points, so the box around node, control and end
    // holds the whole band. It starts as an empty rectangle at the node and is widened by hand,
    // since a union would pass over an empty rectangle.
    CRect band(node, node);
    for (const CPoint& p : {control, end}) {
        band.left = std::min(band.left, p.x);
        band.top = std::min(band.top, p.y);
        band.right = std::max(band.right, p.x);
        band.bottom = std::max(band.bottom, p.y);
    }
    // Room for the width of the line, which the box of the points leaves out.
    const int grow = PixelsToTile(3);
    band.InflateRect(grow, grow);
    const CRect pen = penFeedbackBounds();
    if (!pen.IsRectEmpty())
        band.UnionRect(band, pen);
    if (bounds.IsRectEmpty())
        return band;
    bounds.NormalizeRect();
    bounds.UnionRect(bounds, band);
    return bounds;
}

void CPenMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    // Kept during a drag, so a press that began on the marker is still known as one.
    if (!IsDragging())
        m_onOutHandleMarker = false;
    if (IsNodeEditKeyDown() && !IsDragging()) {
        // With Ctrl the end of the selected end node's outgoing handle can be dragged.
        CPoint spread = point;
        // The helper's test takes the point in spread units, while the mouse arrives in tile
        // units.
        GetTileToSpreadTransform(std::max(SelectionSpread(), 0), true).ApplyTo(spread);
        const int side = PixelsToTile(GetHitSize());
        if (m_helper.HitTestOutHandle(spread, int(std::lround(side * std::sqrt(2.0) / 2)))) {
            // The marker wins over a node beneath it: the hover is cleared and the return skips
            // the node tool's hit test.
            ClearHover();
            m_onOutHandleMarker = true;
            m_hitMode = kHitNode;
            m_wouldClose = false;
            return;
        }
    }
    NodeHitTest(flags, point, feedback);
    // Handles are the node tool's, with Ctrl.
    if (!IsNodeEditKeyDown() && m_hitMode == kHitControl) {
        // The hover goes together with the hit mode, so that a later step does not act on what the
        // handle belonged to.
        ClearHover();
        m_hitMode = HitMode::None;
    }
    // Last, because it reads the hover that the steps above have settled.
    UpdateWouldClose();
}

void CPenMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (IsNodeEditKeyDown()) {
        int hit = 0;
        // Tested afresh, since the key may have gone down after the last mouse move.
        HitTest(flags, point, hit);
        if (!m_onOutHandleMarker) {
            NodeButtonDown(flags, point);
            return;
        }
        // The helper has to know about the marker before the drag begins, because the start of the
        // drag calls its Begin.
        m_helper.BeginOnOutHandle();
        BeginDragInMode(kPenPress, flags, point);
        return;
    }
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    if (!view || !selection || OnCanvasButtonDown())
        return;
    // The layers are checked before the node selection is touched, so a refused press changes
    // nothing here. An empty selection has no layers of its own to check.
    if (!view->CheckCurrentLayerEditable() || (!selection->IsEmpty() && !view->CheckSelectionLayersEditable(selection)))
        return;
    int feedback = 0;
    HitTest(flags, point, feedback);
    // A press on a node selects it: the pen continues from an end node.
    if (m_hoverOnCurve && IsCurveNodeRef(m_hoverNode) && !m_wouldClose) {
        // A press that would close skips this: the selected end node is the one to be joined and
        // has to stay selected. Any other node, inner ones included, replaces the node selection.
        selection->ClearNodeSelection();
        InsertCurveNodeRef(selection->GetNodeSelection(), m_hoverNode);
    }
    BeginDragInMode(kPenPress, flags, point);
}

std::unique_ptr<CToolDrag> CPenMt::MakeDrag(int hitMode)
{
    if (hitMode == kPenPress)
        return std::make_unique<PenDrag>(m_helper);
    // Node moves and the other drags of the base class keep their own handlers.
    return CCurveNodeMt::MakeDrag(hitMode);
}

void CPenMt::OnCancelMode()
{
    // Esc after the first click of a new curve forgets it.
    if (!IsDragging() && HasPendingFirstPoint()) {
        m_helper.Cancel();
        RedrawOverlay();
        // Both may depend on the first point just dropped: GetCursor, for one, shows the segment
        // cursor while it is pending.
        UpdateFeedback(MouseFeedback::Cursor | MouseFeedback::StatusText);
        return;
    }
    CCurveNodeMt::OnCancelMode();
}

bool CPenMt::GetCursor(HCURSOR& out) const
{
    // A pen press under way keeps the pen's cursor even if Ctrl goes down in the middle of it.
    if (IsNodeEditKeyDown() && m_hitMode != kPenPress)
        return CCurveNodeMt::GetCursor(out);
    CurveSelectionItem end{-1, -1, -1};
    const O2DCurve* curve = nullptr;
    CPtr<O2DPolyCurve> holder;
    // Stays in force over empty page with neither a pending first point nor an end node to
    // continue from.
    UINT id = kPenEndNodeCursor;
    if (m_hitMode == kHitNode) {
        const CSelection* selection = GetSelection();
        CPtr<O2DPolyCurve> hovered;
        const O2DCurve* under = selection ? selection->GetNodeCurve(m_hoverNode, hovered) : nullptr;
        const bool endNode = under && !under->IsClosed()
                             && (m_hoverNode.nNodeIndex == 0 || m_hoverNode.nNodeIndex == under->GetPointCount() - 1);
        // The closing cursor needs an end node as well as m_wouldClose; a node inside the curve,
        // or on a closed one, gets the inner node cursor.
        id = endNode ? (m_wouldClose ? kPenCloseCursor : kPenEndNodeCursor) : kPenInnerNodeCursor;
    } else if (m_hitMode == kHitSegment || HasPendingFirstPoint() || GetSingleEndNode(end, curve, holder)) {
        id = kPenSegmentCursor;
    }
    out = LoadCursor(id);
    return true;
}

bool CPenMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    if (IsNodeEditKeyDown() && m_hitMode != kPenPress)
        return CCurveNodeMt::GetStatusText(out, frame);
    out = OCVersionString(IsDragging() ? kPenDragStatus : kPenIdleStatus);
    return true;
}

void CPenMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    CCurveNodeMt::RenderToolFeedback(context);
    if (!context)
        return;
    CPenMtDragHelper::HandleMarks pending;
    bool hasPending = false;
    CPoint from, to;
    bool band = false;
    {
        // Held only while copying. drawPenFeedback takes the same lock below, so keeping it for
        // the drawing would take it twice.
        std::lock_guard lock(GetToolLock());
        hasPending = m_helper.GetPendingMarks(pending);
        // The cast gives null for no drag or a node tool's drag, so the pulled handle shows for a
        // pen press alone, once it has moved.
        if (dynamic_cast<const PenDrag*>(GetDrag()) && m_helper.IsDragged()) {
            from = m_helper.GetAnchor();
            to = m_helper.GetCurrent();
            band = true;
        }
    }
    const int spread = std::max(SelectionSpread(), 0);
    const O2DLtGeneral toTile = GetSpreadToTileTransform(spread, true);
    // At least one tile unit, so the line does not vanish when a device pixel is smaller than
    // that.
    const int px = std::max(1, PixelsToTile(1));
    const int half = PixelsToTile(GetNodeBoxSize() / 2);
    // Pen and brush stay selected to the end of the method, and the two drawing helpers called
    // below rely on them.
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(224), double(px)));
    OrvexGDI::CBrushSession brush(*context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF), BYTE(208)));
    CPoint node, control, end;
    if (getRubberBand(node, control, end)) {
        // The segment the next click adds: a cubic whose second control point is its end.
        constexpr int kBandSteps = 32;
        std::vector<POINT> segment;
        segment.reserve(kBandSteps + 1);
        for (int i = 0; i <= kBandSteps; ++i) {
            const double t = double(i) / kBandSteps;
            const double u = 1 - t;
            // The third and fourth control points coincide, so their weights are added into c.
            // Halfway along, a is 0.125, b 0.375 and c 0.5, which sum to 1.
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t + t * t * t;
            segment.push_back({int(std::lround(a * node.x + b * control.x + c * end.x)),
                               int(std::lround(a * node.y + b * control.y + c * end.y))});
        }
        context->PolyLine(segment.data(), int(segment.size()));
    }
    drawPenFeedback(*context);
    if (hasPending)
        drawHandleMarks(*context, pending);
    if (band) {
        // The handle being pulled, from the node to the mouse.
        toTile.ApplyTo(from);
        toTile.ApplyTo(to);
        const POINT line[] = {from, to};
        context->PolyLine(line, 2);
        context->Rectangle(CRect(to.x - half, to.y - half, to.x + half, to.y + half));
    }
}

// Gathers boxes in spread units and turns the result into tile units at the end, so it has to
// cover the same pieces and marks that the drawing methods show.
CRect CPenMt::penFeedbackBounds() const
{
    std::lock_guard lock(GetToolLock());
    CRect drawn;
    auto add = [&drawn](const CRect& box) {
        if (drawn.IsRectEmpty())
            drawn = box;
        else
            drawn.UnionRect(drawn, box);
    };
    for (const O2DCurve& piece : m_helper.GetWorkingCurves()) {
        CRect box = piece.GetBBox();
        // A level or upright line has a box without height or width, which would count as empty.
        // One unit each way turns a height of 0 into 2.
        box.InflateRect(1, 1);
        add(box);
    }
    CPenMtDragHelper::HandleMarks marks;
    if (m_helper.GetHandleMarks(marks)) {
        for (const CPoint& p : {marks.node, marks.out, marks.in})
            add(CRect(p.x - 1, p.y - 1, p.x + 1, p.y + 1));
    }
    if (m_helper.GetPendingMarks(marks)) {
        for (const CPoint& p : {marks.node, marks.out, marks.in})
            add(CRect(p.x - 1, p.y - 1, p.x + 1, p.y + 1));
    }
    // Returned before the margin is added, as growing it would make an empty result look like
    // something drawn.
    if (drawn.IsRectEmpty())
        return drawn;
    GetSpreadToTileTransform(std::max(SelectionSpread(), 0), true).ApplyToMaxRect(drawn);
    drawn.NormalizeRect();
    // The squares are centred on the points, so the margin follows the larger of the two box
    // sizes, plus a pixel.
    const int grow = PixelsToTile(std::max(GetHandleSize(), GetNodeBoxSize()) + 1);
    drawn.InflateRect(grow, grow);
    return drawn;
}

void CPenMt::drawPenFeedback(OrvexGDI::CAlphaBitmapRC& context)
{
    std::vector<O2DCurve> pieces;
    CPenMtDragHelper::HandleMarks marks;
    bool handles = false;
    {
        std::lock_guard lock(GetToolLock());
        pieces = m_helper.GetWorkingCurves();
        handles = m_helper.GetHandleMarks(marks);
    }
    const O2DLtGeneral toTile = GetSpreadToTileTransform(std::max(SelectionSpread(), 0), true);
    // The transform session lasts for this block only. drawHandleMarks converts its points itself,
    // so with the session still open they would be transformed twice.
    if (!pieces.empty()) {
        // The piece of curve as the release leaves it.
        OrvexGDI::CTransformSession session(context, toTile);
        OrvexGDI::CBrushSession none(context, CGDIBrush::GetNull());
        O2DPolyPolyCurve outline;
        O2DPolyCurve curves;
        for (const O2DCurve& piece : pieces)
            curves.Add(piece);
        outline.Add(curves);
        context.DrawOutline(outline);
    }
    if (handles)
        drawHandleMarks(context, marks);
}

// Takes the marks by value because it converts their points to tile units in place.
void CPenMt::drawHandleMarks(OrvexGDI::CAlphaBitmapRC& context, CPenMtDragHelper::HandleMarks marks)
{
    const O2DLtGeneral toTile = GetSpreadToTileTransform(std::max(SelectionSpread(), 0), true);
    for (CPoint* p : {&marks.node, &marks.out, &marks.in})
        toTile.ApplyTo(*p);
    // At one tile unit per pixel, a handle size of 3 gives a half of 2 and a square 4 wide.
    const int half = PixelsToTile(GetHandleSize() + 1) / 2;
    auto square = [half](const CPoint& at) { return CRect(at.x - half, at.y - half, at.x + half, at.y + half); };
    if (marks.box)
        context.Rectangle(square(marks.node));
    // Each side has its own flag, so a node with one handle gets one line. The square comes after
    // the line and covers its end.
    for (const auto& [shown, end] : {std::pair{marks.outSide, marks.out}, std::pair{marks.inSide, marks.in}}) {
        if (!shown)
            continue;
        const POINT line[] = {marks.node, end};
        context.PolyLine(line, 2);
        context.Rectangle(square(end));
    }
}
