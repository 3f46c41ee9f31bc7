/*
 * Turns the single selected perspective container and slides its depth by mouse. HitTest stores a
 * hit mode, OnButtonDown turns that mode into a drag mode, and MakeDrag supplies the TurnDrag or
 * DepthDrag that follows the pointer. While a drag runs the container keeps its stored values: the
 * drag holds trial values and a preview outline, which the drawing, bounds and read-out methods
 * find through GetDrag and read under the tool lock. The release goes through ApplyAngles or
 * ApplyDepth into applyState, which makes one undoable edit. Container bounds and outlines are in
 * spread coordinates and are transformed to tile space before they are compared with the pointer
 * or drawn.
 */
#include "tools/PerspectiveMt.h"
#include "tools/PointerCursor.h"

#include "blends/CmdEnvelope.h"
#include "document/BroadcastCodes.h"
#include "document/Selection.h"
#include "document/SelectionFeedback.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/ui/CursorImage.h"
#include "tools/ToolDrag.h"
#include "tools/ToolModes.h"
#include "view/SelectionEditScope.h"
#include "view/Undo3d.h"
#include "view/ui/VantilView.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int kPerspectiveHelpTopic = 40;
constexpr unsigned kTurnHereText = 25;
constexpr unsigned kPerspectiveStepText = 27;
constexpr unsigned kTurningText = 26;
constexpr unsigned kDepthText = 74;
// A drag of 180 pixels gives a quarter turn; DragAngles uses the factor for all three axes.
constexpr double kDegreesPerPixel = 0.5;
constexpr int kSliderGapPixels = 7;
// Perspective Tool, Remove Perspective, Perspective Presets, then the line's colour, width and style.
constexpr int kPerspectiveContextBar[] = {1866, 0, 1535, 0, 1868, 0, 1199, 183, 0, 184};

// The arrow pointer with a curved arrow at its foot: a drag here turns.
QImage drawTurnCursor()
{
    return PointerCursorWithBadge([](QPainter& painter) {
        // Half an ellipse seen from the side, as a page turning about its upright axis, with its arrow head.
        QPainterPath turn(QPointF(14.5, 22.5));
        turn.cubicTo(QPointF(16.5, 29.5), QPointF(28.5, 29.5), QPointF(29.5, 21.5));
        painter.setBrush(Qt::NoBrush);
        // The same path is stroked twice: white 4 wide, then black 2 wide, which leaves a white
        // rim of 1 on either side so that the arc shows on dark and light artwork.
        painter.setPen(QPen(Qt::white, 4.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(turn);
        painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(turn);
        painter.setPen(QPen(Qt::black, 1.0));
        painter.setBrush(Qt::black);
        painter.drawPolygon(QPolygonF({QPointF(26.0, 20.5), QPointF(30.5, 16.5), QPointF(31.5, 23.0)}));
    });
}

} // namespace

// The drag: previews the turned outline; the release stores the angles when they changed.
class CPerspectiveMt::TurnDrag : public CToolDrag {
public:
    explicit TurnDrag(CPerspectiveMt& tool) : m_tool(tool) {}

    void Start() override
    {
        // Null unless exactly one perspective is selected; Move and Finish then do nothing, so a
        // drag without a container is harmless to the document.
        m_container = CCmdPerspective::GetSingleRotate3d(m_tool.GetSelection());
        if (m_container) {
            m_start = m_current = m_reference = m_working = m_container->GetAngles();
            m_amount = m_container->GetPersp();
        }
        // Pivot and pointer are both in tile units. Move measures from the pivot, not from the
        // last position, so rounding does not add up over many small moves.
        m_pivot = m_tool.GetDragStart();
        m_zAxis = false;
        // The index can be negative when no spread applies, and 0 is used then. It is fixed for
        // the whole drag, so the outline is placed with the spread it started on.
        m_spread = std::max(m_tool.GetSelectionSpreadIndex(), 0);
    }

    void Move(UINT flags) override
    {
        if (!m_container)
            return;
        // At least 1, because the distance moved is divided by it.
        const int perPixel = std::max(1, m_tool.PixelsToTile(1));
        const CPoint to = m_tool.GetDragCurrent();
        // Ctrl pressed or let go mid-drag goes on from the angles reached, without a jump.
        const bool zAxis = (flags & MK_CONTROL) != 0;
        if (zAxis != m_zAxis) {
            m_zAxis = zAxis;
            m_pivot = to;
            // The new stretch starts from the unsnapped angles. Taking m_current instead would
            // build a Shift snap into the rest of the drag.
            m_reference = m_working;
        }
        // Whole pixels, truncated toward zero: with 15 tile units to a pixel, a move of 100 units
        // counts as 6 pixels, which is 3 degrees.
        const CSize moved((to.x - m_pivot.x) / perPixel, (to.y - m_pivot.y) / perPixel);
        m_working = DragAngles(m_reference, moved, zAxis, false);
        // Snapping touches the shown angles alone. m_working stays free, so letting go of Shift
        // returns to the exact angles under the pointer, and small moves still add up toward the
        // next 30 degree step.
        m_current = (flags & MK_SHIFT) != 0 ? CRotate3dDo::SnapRotationTo30(m_working) : m_working;
        O2DOutline outline;
        m_container->GetPreviewOutline(outline, m_current, m_amount);
        {
            // The outline is computed before the lock is taken, so drawing waits just for the
            // copy. RedrawOverlay is called once the lock is released again.
            std::lock_guard lock(m_tool.GetToolLock());
            m_outline = outline;
        }
        m_tool.RedrawOverlay();
    }

    void Finish(UINT) override
    {
        // The step first: the pass that takes the outline away draws the frame of the turned container.
        if (m_container && !(CRotate3dDo::NormaliseAngles(m_current) == CRotate3dDo::NormaliseAngles(m_start)))
            m_tool.ApplyAngles(m_container, m_current);
        clearOutline();
    }

    void Cancel() override { clearOutline(); }

    // Under the tool lock.
    const O2DOutline& Outline() const { return m_outline; }
    int Spread() const { return m_spread; }
    const CRotate3dDo::Angles& Current() const { return m_current; }

private:
    // An empty outline is how the drag says there is nothing to preview: RenderToolFeedback then
    // draws no shape and GetFeedbackBounds adds no area for it.
    void clearOutline()
    {
        {
            std::lock_guard lock(m_tool.GetToolLock());
            m_outline = O2DOutline();
        }
        m_tool.RedrawOverlay();
    }

    CPerspectiveMt& m_tool;
    // Kept from Start to the release; applyState compares it with the container selected by then
    // and drops the change when they differ.
    CPtr<CRotate3dDo> m_container;
    CRotate3dDo::Angles m_start;
    // The angles shown and stored at the release, snapped when Shift was down at the last move.
    CRotate3dDo::Angles m_current;
    // The unsnapped angles, and the angles and point the present stretch of the drag measures from.
    CRotate3dDo::Angles m_working;
    CRotate3dDo::Angles m_reference;
    CPoint m_pivot;
    // Whether Ctrl was down at the last move. A change of this state is what starts a new stretch.
    bool m_zAxis = false;
    double m_amount = CRotate3dDo::kDefaultAmount;
    O2DOutline m_outline;
    int m_spread = 0;
};

// The depth drag: the slider follows the pointer across; the release stores the depth when it changed.
class CPerspectiveMt::DepthDrag : public CToolDrag {
public:
    explicit DepthDrag(CPerspectiveMt& tool) : m_tool(tool) {}

    void Start() override
    {
        m_container = CCmdPerspective::GetSingleRotate3d(m_tool.GetSelection());
        if (m_container)
            m_start = m_depth = m_container->GetPersp();
        m_spread = std::max(m_tool.GetSelectionSpreadIndex(), 0);
    }

    void Move(UINT) override
    {
        CPoint left;
        CPoint right;
        // A slider without width is refused here, which also keeps the division below from
        // dividing by zero.
        if (!m_container || !m_tool.GetDepthSlider(left, right) || right.x <= left.x)
            return;
        // The depth comes from the pointer's place on the slider, not from the distance dragged.
        // With the slider from 200 to 600, a pointer at 300 gives 0.25 and one at 650 is held at
        // 1.
        m_depth = std::clamp(double(m_tool.GetDragCurrent().x - left.x) / (right.x - left.x), 0.0, 1.0);
        // The shape at that depth is outlined while sliding, as a turn is.
        O2DOutline outline;
        m_container->GetPreviewOutline(outline, m_container->GetAngles(), m_depth);
        {
            std::lock_guard lock(m_tool.GetToolLock());
            m_outline = outline;
        }
        m_tool.RedrawOverlay();
    }

    void Finish(UINT) override
    {
        // Start sets both values alike, so a press released before a move has changed the depth
        // records no step.
        if (m_container && m_depth != m_start)
            m_tool.ApplyDepth(m_container, m_depth);
        clearOutline();
    }

    void Cancel() override { clearOutline(); }

    double Depth() const { return m_depth; }
    // Under the tool lock.
    const O2DOutline& Outline() const { return m_outline; }
    int Spread() const { return m_spread; }

private:
    void clearOutline()
    {
        {
            std::lock_guard lock(m_tool.GetToolLock());
            m_outline = O2DOutline();
        }
        m_tool.RedrawOverlay();
    }

    CPerspectiveMt& m_tool;
    CPtr<CRotate3dDo> m_container;
    double m_start = 0;
    double m_depth = 0;
    O2DOutline m_outline;
    int m_spread = 0;
};

CPerspectiveMt::CPerspectiveMt()
{
    // The static initialiser runs once per process, however many tools are made, so the cursor
    // image is registered a single time, with its hot spot at (1, 1) near the arrow's tip.
    static const bool registered = [] {
        RegisterCursorImage(kTurnCursor, drawTurnCursor(), QPoint(1, 1));
        return true;
    }();
    (void)registered;
}

bool CPerspectiveMt::AcceptsSelection(const CSelection* selection) const
{
    return CCmdPerspective::GetSingleRotate3d(selection) != nullptr;
}

void CPerspectiveMt::OnActivate()
{
    // The tool is often made current right after the perspective was made: its frame is measured afresh, so
    // that the first pass draws the turned frame, not the flat box it was made from.
    if (CSelection* selection = GetSelection(); selection && CCmdPerspective::GetSingleRotate3d(selection))
        selection->MarkChanged(false);
    CNodeMt::OnActivate();
}

void CPerspectiveMt::BuildContextBar()
{
    for (const int command : kPerspectiveContextBar)
        AddContextBarControl(command);
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kPerspectiveHelpTopic);
}

// With start angles of zero, a move of 40 pixels right and 20 down gives a turn of 20 and a tilt
// of 10. With zAxis the same move gives a spin of -10, the sideways part being ignored. Angles are
// not normalised here; applyState does that before storing them.
CRotate3dDo::Angles CPerspectiveMt::DragAngles(const CRotate3dDo::Angles& start, const CSize& pixelsMoved, bool zAxis,
                                               bool snap)
{
    CRotate3dDo::Angles angles = start;
    if (zAxis) {
        angles.spin = start.spin - pixelsMoved.cy * kDegreesPerPixel;
    } else {
        angles.tilt = start.tilt + pixelsMoved.cy * kDegreesPerPixel;
        angles.turn = start.turn + pixelsMoved.cx * kDegreesPerPixel;
    }
    return snap ? CRotate3dDo::SnapRotationTo30(angles) : angles;
}

void CPerspectiveMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    const CPtr<CRotate3dDo> container = CCmdPerspective::GetSingleRotate3d(GetSelection());
    if (!container) {
        CNodeMt::HitTest(flags, point, feedback);
        return;
    }
    // Kept so that feedback asks for a new cursor and status text just when the mode changes, not
    // at each mouse move.
    const int before = GetHitMode();
    CPoint left;
    CPoint right;
    // The knob is tested before the body because its reach, the handle size plus 4 pixels, can
    // extend down into the frame. A locked object takes the knob out of play, so the depth cannot
    // be dragged.
    if (!GetSelection()->HasLockedObject() && GetDepthSlider(left, right)) {
        // The same formula places the knob in renderDepthSlider; change both together, or the knob
        // is no longer caught where it is drawn.
        const CPoint knob(left.x + int((right.x - left.x) * container->GetPersp()), left.y);
        const int reach = PixelsToTile(GetHandleSize() + 4);
        if (std::abs(point.x - knob.x) <= reach && std::abs(point.y - knob.y) <= reach) {
            SetHitMode(kHitDepthKnob);
            feedback = before != GetHitMode() ? MouseFeedback::Cursor | MouseFeedback::StatusText : MouseFeedback::None;
            return;
        }
    }
    CRect area = container->GetBounds();
    // The bounds are in spread coordinates and the pointer is in tile space, so the area is
    // transformed before the test.
    GetSpreadToTileTransform(std::max(GetSelectionSpreadIndex(), 0), true).ApplyToMaxRect(area);
    if (!area.PtInRect(point)) {
        CNodeMt::HitTest(flags, point, feedback);
        return;
    }
    // A locked container gets the Locked mode, which OnButtonDown does not take as the start of a
    // turn.
    SetHitMode(GetSelection()->HasLockedObject() ? HitMode::Locked : kHitTurn);
    feedback = before != GetHitMode() ? MouseFeedback::Cursor | MouseFeedback::StatusText : MouseFeedback::None;
}

// Relies on the mode the last HitTest left. The selection is asked again before a drag starts,
// since the container may have gone since then.
void CPerspectiveMt::OnButtonDown(UINT flags, const CPoint& point)
{
    const bool onFrame = GetHitMode() == kHitTurn || GetHitMode() == HitMode::Border;
    if (onFrame && CCmdPerspective::GetSingleRotate3d(GetSelection())) {
        BeginDragInMode(kHitTurnDrag, flags, point);
        return;
    }
    if (GetHitMode() == kHitDepthKnob && CCmdPerspective::GetSingleRotate3d(GetSelection())) {
        BeginDragInMode(kHitDepthDrag, flags, point);
        return;
    }
    // Elsewhere only another perspective is picked: a press on other objects or on the page changes nothing.
    CVantilView* view = GetView();
    int spread = -1;
    std::vector<CPtr<CBaseDo>> hits;
    if (view)
        view->HitTestPoint(spread, hits, point);
    // Just the first object hit counts; a perspective further down the list is not picked. Without
    // a view the list stays empty and the press is dropped here too.
    if (hits.empty() || !dynamic_cast<CRotate3dDo*>(hits.front().get()))
        return;
    CNodeMt::OnButtonDown(flags, point);
}

// The class of the drag made here matters beyond the drag itself: the drawing, bounds, status and
// geometry methods tell a turn from a depth slide by dynamic_cast.
std::unique_ptr<CToolDrag> CPerspectiveMt::MakeDrag(int hitMode)
{
    if (hitMode == kHitTurnDrag)
        return std::make_unique<TurnDrag>(*this);
    if (hitMode == kHitDepthDrag)
        return std::make_unique<DepthDrag>(*this);
    return CNodeMt::MakeDrag(hitMode);
}

bool CPerspectiveMt::ApplyAngles(const CPtr<CRotate3dDo>& container, const CRotate3dDo::Angles& angles)
{
    // The container's present depth is passed along, so that a turn leaves it unchanged;
    // ApplyDepth does the same with the angles.
    return container && applyState(container, angles, container->GetPersp());
}

bool CPerspectiveMt::ApplyDepth(const CPtr<CRotate3dDo>& container, double depth)
{
    return container && applyState(container, container->GetAngles(), depth);
}

// The one place where both drags change the document. Returns true just when a step was made; a
// lost selection or unchanged values end it before anything is touched.
bool CPerspectiveMt::applyState(const CPtr<CRotate3dDo>& container, const CRotate3dDo::Angles& angles, double depth)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    // The selection may have changed under the drag: then the drag is dropped.
    if (!document || !selection || CCmdPerspective::GetSingleRotate3d(selection) != container)
        return false;
    // Angles and depth are brought to their stored form before the comparison, so angles that
    // differ just in how they are written make no step, and a depth of 1.2 counts as 1.
    const CRotate3dDo::Angles stored = CRotate3dDo::NormaliseAngles(angles);
    const double storedDepth = std::clamp(depth, 0.0, 1.0);
    if (container->GetAngles() == stored && container->GetPersp() == storedDepth)
        return false;
    // The area the edit clears is the frame as it is now, measured afresh.
    selection->MarkChanged(false);
    {
        CSelectionEditScope edit(document);
        document->DoEdit(
            [&]() -> std::unique_ptr<CUndoEvent> {
                // The undo event must be built from the selection before the setters run, as it is
                // to hold the old angles and depth.
                auto before = std::make_unique<CUndo3d>(*selection);
                container->SetAngles(stored);
                container->SetPersp(storedDepth);
                return before;
            },
            LoadResString(kPerspectiveStepText));
        // The frame is measured again from the turned container.
        selection->MarkChanged(false);
    }
    // The result becomes the user's preset, which new perspectives take.
    container->SaveAsCustomPreset();
    return true;
}

// Both ends get the same height, so callers take the knob's y from left alone. On false the two
// points are left as they were.
bool CPerspectiveMt::GetDepthSlider(CPoint& left, CPoint& right) const
{
    const CPtr<CRotate3dDo> container = CCmdPerspective::GetSingleRotate3d(GetSelection());
    if (!container)
        return false;
    CRect area = container->GetBounds();
    GetSpreadToTileTransform(std::max(GetSelectionSpreadIndex(), 0), true).ApplyToMaxRect(area);
    const int gap = PixelsToTile(kSliderGapPixels);
    left = CPoint(area.left, area.top - gap);
    right = CPoint(area.right, area.top - gap);
    return true;
}

CRect CPerspectiveMt::GetFeedbackBounds() const
{
    CRect bounds = CNodeMt::GetFeedbackBounds();
    // The frame and its handles stay drawn while dragging.
    CRect handles;
    GetHandleArea(handles);
    handles.NormalizeRect();
    bounds = UnionOf(bounds, handles);
    // Room around the slider and outline for half a knob and the pen's width. With a handle size
    // of 7 it is 9 pixels.
    const int slack = PixelsToTile(std::max(GetHandleSize(), 3) + 2);
    CPoint left;
    CPoint right;
    if (GetDepthSlider(left, right)) {
        CRect slider(left.x, left.y, right.x, right.y);
        slider.NormalizeRect();
        // The slider is a level line without height; inflating it gives the rectangle an area
        // before it is joined to the rest.
        slider.InflateRect(slack, slack);
        bounds = UnionOf(bounds, slider);
    }
    CRect outline;
    int spread = 0;
    {
        std::lock_guard lock(GetToolLock());
        if (const auto* drag = dynamic_cast<const TurnDrag*>(GetDrag())) {
            outline = drag->Outline().GetBBox();
            spread = drag->Spread();
        } else if (const auto* depth = dynamic_cast<const DepthDrag*>(GetDrag())) {
            outline = depth->Outline().GetBBox();
            spread = depth->Spread();
        }
    }
    if (!outline.IsRectEmpty()) {
        // Done after the lock is released, on the copied box, and with the drag's own spread
        // rather than the selection's present one.
        GetSpreadToTileTransform(spread, true).ApplyToMaxRect(outline);
        outline.NormalizeRect();
        outline.InflateRect(slack, slack);
        bounds = UnionOf(bounds, outline);
    }
    return bounds;
}

void CPerspectiveMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context)
        return;
    // Called before the lock is taken below, because renderDepthSlider takes the same lock itself.
    renderDepthSlider(*context);
    O2DPolyCurve shape;
    int spread = 0;
    {
        std::lock_guard lock(GetToolLock());
        const auto* turn = dynamic_cast<const TurnDrag*>(GetDrag());
        const auto* depth = dynamic_cast<const DepthDrag*>(GetDrag());
        if (!turn && !depth)
            return;
        const O2DOutline& outline = turn ? turn->Outline() : depth->Outline();
        for (int i = 0; i < outline.GetSize(); ++i) {
            O2DPolyPolygon polygons = outline.GetAt(i);
            // The closed state is read from the outline by index and set on the copied polygons,
            // so that each contour enters the shape open or closed as the outline has it.
            polygons.SetClosed(outline.IsClosed(i));
            shape.AddCurves(polygons);
        }
        spread = turn ? turn->Spread() : depth->Spread();
    }
    // Empty before the first move and after clearOutline.
    if (shape.GetSize() == 0)
        return;
    shape.Transform(GetSpreadToTileTransform(spread, true));
    // At least 1, so the line keeps a width when a pixel converts to 0 tile units.
    const int px = std::max(1, PixelsToTile(1));
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(255), double(px)));
    context->DrawPolyCurve(shape);
}

// Between drags the depth slider stays shown, so that a person finds it before dragging.
void CPerspectiveMt::RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context)
{
    if (context)
        renderDepthSlider(*context);
}

void CPerspectiveMt::renderDepthSlider(OrvexGDI::CAlphaBitmapRC& context)
{
    CPoint left;
    CPoint right;
    const CPtr<CRotate3dDo> container = CCmdPerspective::GetSingleRotate3d(GetSelection());
    if (!container || !GetDepthSlider(left, right))
        return;
    double depth = container->GetPersp();
    {
        std::lock_guard lock(GetToolLock());
        // During a slide the container still has its old depth, so the knob must take the drag's
        // value to follow the pointer.
        if (const auto* drag = dynamic_cast<const DepthDrag*>(GetDrag()))
            depth = drag->Depth();
    }
    const int px = std::max(1, PixelsToTile(1));
    // Half the knob's side, in whole units: if the handle size converts to 7, half is 3 and the
    // square is 6 across.
    const int half = PixelsToTile(std::max(GetHandleSize(), 3)) / 2;
    const CPoint knob(left.x + int((right.x - left.x) * depth), left.y);
    O2DPolyCurve slider;
    O2DCurve line;
    line.StartCurve(left);
    line.AddLine(right);
    slider.Add(line);
    slider.AddRect(CRect(knob.x - half, knob.y - half, knob.x + half, knob.y + half));
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(255), double(px)));
    context.DrawPolyCurve(slider);
}

bool CPerspectiveMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    if (GetHitMode() == kHitTurn || GetHitMode() == HitMode::Border) {
        out = LoadResString(kTurnHereText);
        return true;
    }
    if (const auto* turn = dynamic_cast<const TurnDrag*>(GetDrag())) {
        const CRotate3dDo::Angles& a = turn->Current();
        // The resource text serves as the printf format, so each translation must keep three
        // floating-point conversions, in the order tilt, turn, spin. The depth text needs one.
        out = QString::asprintf(LoadResString(kTurningText).toUtf8().constData(), a.tilt, a.turn, a.spin);
        return true;
    }
    if (const auto* depth = dynamic_cast<const DepthDrag*>(GetDrag())) {
        out = QString::asprintf(LoadResString(kDepthText).toUtf8().constData(), depth->Depth());
        return true;
    }
    // Over the knob the depth a drag there starts from, not the select tool's words of the framework.
    if (GetHitMode() == kHitDepthKnob) {
        if (const CPtr<CRotate3dDo> container = CCmdPerspective::GetSingleRotate3d(GetSelection())) {
            out = QString::asprintf(LoadResString(kDepthText).toUtf8().constData(), container->GetPersp());
            return true;
        }
    }
    return CNodeMt::GetStatusText(out, frame);
}

bool CPerspectiveMt::GetCursor(HCURSOR& out) const
{
    switch (GetHitMode()) {
    case kHitTurn:
    // A press on the border starts a turn as one inside does, so it shows the same cursor.
    case HitMode::Border:
    case kHitTurnDrag:
        out = LoadCursor(kTurnCursor);
        return true;
    case kHitDepthKnob:
    case kHitDepthDrag:
        out = LoadCursor(IDC_CROSS);
        return true;
    default:
        return CNodeMt::GetCursor(out);
    }
}

bool CPerspectiveMt::GetDragGeometry(SelectionFeedback& out) const
{
    const auto* turn = dynamic_cast<const TurnDrag*>(GetDrag());
    if (GetHitMode() != kHitTurnDrag || !turn)
        return CNodeMt::GetDragGeometry(out);
    // The selection's frame is filled in first and stays as the answer while the drag has no
    // outline yet; afterwards the turned box replaces its bounds.
    if (CSelection* selection = GetSelection())
        selection->GetFrameInfo(out);
    CRect turned;
    {
        std::lock_guard lock(GetToolLock());
        turned = turn->Outline().GetBBox();
    }
    // The outline is kept on its spread, where the read-out measures (not in the view's tile space).
    if (!turned.IsRectEmpty())
        out.SetBounds(turned, O2DLtGeneral());
    return true;
}

void CPerspectiveMt::OnUpdate(void* sender, int hint, void* object)
{
    HandOverAfterRemoval(hint);
    CNodeMt::OnUpdate(sender, hint, object);
}
