/*
 * Draws new quick shapes and moves the parameter handles of a selected one, leaving other
 * selecting, moving and scaling to CSelectMt. HitTest picks a mode, OnButtonDown turns it into a
 * drag mode, and MakeDrag builds the matching ShapeDrag. That drag holds a shape of its own, new
 * or copied, which the overlay and status text read through GetFeedbackShape and outlinedShape
 * under the tool lock. The release submits the result by InsertNewObject or inside a
 * CSelectionEditScope. m_hotHandle, set by HitTest, ties together the handle that is hit, dragged,
 * described and drawn.
 */
#include "tools/QShapeMt.h"

#include "document/Layer.h"
#include "document/ObjectDefaults.h"
#include "attributes/QuickShapeInfo.h"
#include "dialogs/QuickShapeCreatorDialog.h"
#include "document/VantilDoc.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/TransformSession.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"
#include "view/SelectionEditScope.h"
#include "view/SnappingManager.h"
#include "view/ui/VantilView.h"
#include "tools/ToolDrag.h"
#include "units/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace {

constexpr unsigned kTextCreate = 796;   // "Create "
// What Ctrl and a double click make: a one-inch square.
constexpr int kInchSquare = 72000;
constexpr unsigned kTextEdit = 797;     // "Edit "
constexpr int kCursorCreate = 147;
// The parameter handles and their tracks are drawn a little see-through over the page.
constexpr BYTE kHandleAlpha = 192;
constexpr int kCursorShapeHandle = 148;
constexpr int kCursorMove = 2615;
// Measured in client pixels for the length of a drag, and in spread units for the bounds of the
// finished shape.
constexpr int kMinimumScreenSize = 4;
constexpr int kCmdQuickShapeReset = 1802;
constexpr int kCmdQuickShapeType = 187;
constexpr int kCmdQsLineColour = 1199;
constexpr int kCmdQsLineWidth = 183;
constexpr int kCmdQsLineStyle = 184;
constexpr int kCmdFirstParameterCaption = 1794;
constexpr int kCmdFirstParameterField = 1798;
// The ids leave room for just four: captions take 1794 to 1797 and fields 1798 to 1801, so a fifth
// caption would be the first field's id.
constexpr int kMaxContextParameters = 4;
constexpr int kQuickShapeHelpTopic = 6;
constexpr int kCmdLockGeometry = 2209;
// The one kind that measures its handles against the locked size: its corners keep their radius.
constexpr int kRectangleType = 0;
constexpr UINT kCmdEndParameterPreview = 1937;
constexpr unsigned kTextCentreToggle = 984;     // "Hold |Ctrl| to toggle create about centre."
constexpr unsigned kTextDragToCreate = 1272;    // "|Drag| to create a %s."
constexpr unsigned kTextEscapeToCancel = 1273;  // "Press |Esc| to cancel"
constexpr unsigned kTextClickDragToMove = 1264; // "|Click-drag| to move."
constexpr unsigned kTextSelectOrCreate = 62450; // "|Click| to select the shape. |Drag| to create a new %s."

// The quick-shape tool's own track ends for a side; sides outside 0..3 count as the left side.
CQShapeMt::Track QsTrackOnSide(int side, const CRect& f, int outX, int outY, int inX, int inY)
{
    // The out values push the track away from the frame, the in values shorten it at both ends.
    // Side 1 of a frame (0, 0, 100, 60) with outY 10 and inX 5 runs from (5, -10) to (95, -10).
    switch (side) {
    case 1: return {CPoint(f.left + inX, f.top - outY), CPoint(f.right - inX, f.top - outY)};
    case 2: return {CPoint(f.right + outX, f.top + inY), CPoint(f.right + outX, f.bottom - inY)};
    case 3: return {CPoint(f.left + inX, f.bottom + outY), CPoint(f.right - inX, f.bottom + outY)};
    case 0: break;
    default: OC_VERIFY(!"quick-shape handle side out of range"); break;
    }
    return {CPoint(f.left - outX, f.top + inY), CPoint(f.left - outX, f.bottom - inY)};
}

// A track is a straight line along one side, so the rectangle has no width or no height; don't
// test it for emptiness to see whether there is a track.
CRect QsTrackRect(const CQShapeMt::Track& track)
{
    return CRect(track.start.x, track.start.y, track.end.x, track.end.y);
}

} // namespace

// ---- The tool's own drags ----

// The release runs the drag's last step, then submits what it amounts to; a cancel puts back whatever the drag
// changed on the way.
class CQShapeMt::ShapeDrag : public CToolDrag {
public:
    explicit ShapeDrag(CQShapeMt& tool) : m_tool(tool) {}
    // The shape the overlay outlines and its spread; null when the objects show the drag themselves.
    virtual CPtr<CQShapeDo> Outlined(const CVantilView& view, int& spread) const = 0;
    // The new shape, or the copy of the selected one that follows the handle.
    const CPtr<CQShapeDo>& GetShape() const { return m_shape; }

protected:
    CQShapeMt& m_tool;
    // Finish sets this to null before it submits the result, so code that reads it must expect
    // null even while the drag object still exists.
    CPtr<CQShapeDo> m_shape;
};

// A new shape of the tool's type dragged out from the press point on the view's current spread.
class CQShapeMt::CreateDrag : public CQShapeMt::ShapeDrag {
public:
    explicit CreateDrag(CQShapeMt& tool) : ShapeDrag(tool)
    {
        CVantilView* view = m_tool.GetView();
        m_shape = MakePtr<CQShapeDo>();
        m_shape->SetShapeType(m_tool.m_shapeType);
        // Fixed at the press, so the whole drag is measured on one spread.
        m_spread = view ? view->GetCurrentSpreadIndex() : 0;
        if (!view)
            return;
        CPoint start = m_tool.GetDragStart();
        view->GetTileToSpreadTransform(m_spread, true).ApplyTo(start);
        if (SnappingManager* snap = m_tool.snapping()) {
            CPoint snapped = start;
            snap->SnapPoint(start, snapped, SnapRequest{{}, m_spread});
            // Keeps the snapped press point. Move takes it back as the start, so the fixed corner
            // does not jump as the mouse moves.
            snap->SetConstraintOrigin(snapped);
            snap->SetAspect(CSize(0, 0));
        }
    }

    void Move(UINT flags) override
    {
        CVantilView* view = m_tool.GetView();
        if (!m_shape || !view)
            return;
        const O2DLtGeneral toSpread = view->GetTileToSpreadTransform(m_spread, true);
        SnappingManager* snap = m_tool.snapping();
        CPoint start = m_tool.GetDragStart();
        CPoint corner = m_tool.GetDragCurrent();
        toSpread.ApplyTo(start);
        toSpread.ApplyTo(corner);
        SnapModifiers keys;
        if (flags & MK_SHIFT)
            keys |= SnapModifier::Shift;
        if (snap) {
            // The snapped press point replaces the raw one; without a snapping manager the raw one
            // stays.
            start = snap->GetConstraintOrigin();
            CPoint snapped = corner;
            snap->SnapPoint(corner, snapped, SnapRequest{keys, m_spread});
            corner = snapped;
            // Runs after snapping, so that a constrained corner is not pulled off its proportions
            // again.
            snap->ConstrainAspect(corner, keys);
        }
        CRect rect(start, corner);
        // Ctrl makes the press point the centre: start (100, 100) and corner (130, 120) give a
        // rectangle from (70, 80) to (130, 120).
        if (flags & MK_CONTROL)
            rect = CRect(2 * start.x - corner.x, 2 * start.y - corner.y, corner.x, corner.y);
        rect.NormalizeRect();
        // A drag straight across or down has no height or width; at least one unit each way keeps
        // the shape from being fitted to an empty rectangle.
        rect.right = std::max(rect.right, rect.left + 1);
        rect.bottom = std::max(rect.bottom, rect.top + 1);
        m_shape->FitShapeToRect(rect, O2DLtGeneral());
    }

    void Finish(UINT flags) override
    {
        // Takes in the final mouse position and keys, which may differ from those of the last
        // move.
        Move(flags);
        CVantilView* view = m_tool.GetView();
        const CPtr<CQShapeDo> shape = m_shape;
        // The local pointer keeps the shape alive, while the drag no longer offers it to the
        // overlay.
        m_shape = nullptr;
        if (!view)
            return;
        const CSize drag = view->PaperToClient(m_tool.GetDragCurrent() - m_tool.GetDragStart());
        // Both directions must stay below 4 pixels: a drag of 3 x 3 is a click, one of 3 x 40 is
        // not.
        const bool tinyOnScreen = std::abs(drag.cx) < kMinimumScreenSize && std::abs(drag.cy) < kMinimumScreenSize;
        const CRect bounds = shape ? shape->GetBounds() : CRect();
        if (!shape || tinyOnScreen || bounds.Width() < kMinimumScreenSize || bounds.Height() < kMinimumScreenSize) {
            // Too small to be a shape: the gesture was a click, which selects what lies under it.
            m_tool.SetHitMode(HitMode::None);
            m_tool.SelectAtPoint(flags, m_tool.GetDragCurrent());
        } else {
            // The defaults are applied before the insertion, so the shape enters the document
            // complete.
            CObjectDefaults::Of(view->GetDocument()).ApplyTo(shape.get(), shape->IsShapeClosed());
            view->InsertNewObject(view->GetDocument(), shape, LoadResString(kTextCreate) + shape->GetDisplayName(),
                                  nullptr, false, false);
        }
    }

    CPtr<CQShapeDo> Outlined(const CVantilView&, int& spread) const override
    {
        spread = m_spread;
        return m_shape;
    }

private:
    int m_spread = 0;
};

// A handle of the selected quick shape moved along its track. A copy follows the mouse; without the dynamic
// preview the real shape follows too. The release keeps the edit as one step; a cancel puts the shape back.
class CQShapeMt::ShapeHandleDrag : public CQShapeMt::ShapeDrag {
public:
    ShapeHandleDrag(CQShapeMt& tool, CQShapeDo& shape, int handle) : ShapeDrag(tool), m_handle(handle)
    {
        m_shape = shape.Clone().Cast<CQShapeDo>();
        // Each step adds the whole movement since the press to this fixed point, so rounding
        // errors do not build up from step to step.
        m_start = shape.GetHandlePoint(handle, QsTrackRect(m_tool.GetHandleTrack(shape, handle)));
        m_startValue = shape.GetHandleValue(handle);
    }

    void Move(UINT) override
    {
        CVantilView* view = m_tool.GetView();
        if (!view || !m_shape)
            return;
        CSize moved = m_tool.GetDragCurrent() - m_tool.GetDragStart();
        // Turns the mouse movement into the shape's own coordinates, so a handle on a rotated or
        // scaled shape still follows the mouse. If the transform has no inverse, the movement is
        // used as it is.
        if (const auto toLocal = m_tool.shapeToTile(*m_shape).GetInverse())
            toLocal->ApplyTo(moved);
        // Taken afresh from the copy at every step, because the track depends on the shape's
        // current frame.
        const CRect track = QsTrackRect(m_tool.GetHandleTrack(*m_shape, m_handle));
        m_shape->SetHandleFromPoint(m_handle, track, m_start + moved);
        // With the dynamic preview off the real shape follows the handle while dragging.
        if (view->IsDynamicPreviewOn())
            return;
        if (const CPtr<CQShapeDo> shape = realShape()) {
            // Invalidated before and after the change, so that both the old and the new outline
            // are repainted.
            view->InvalidateSelection();
            shape->SetHandleValue(m_handle, m_shape->GetHandleValue(m_handle));
            view->InvalidateSelection();
        }
    }

    void Finish(UINT flags) override
    {
        Move(flags);
        CVantilView* view = m_tool.GetView();
        const CPtr<CQShapeDo> clone = m_shape;
        m_shape = nullptr;
        const CPtr<CQShapeDo> shape = realShape();
        if (!view || !clone || !shape)
            return;
        const int value = clone->GetHandleValue(m_handle);
        // The undo record is taken from the shape as it was before the drag.
        shape->SetHandleValue(m_handle, m_startValue);
        // A drag back to where it began, or one that leaves the value as it was, makes no undo
        // step. The repaint is still needed, as the real shape may have been shown changed.
        if (m_tool.GetDragCurrent() == m_tool.GetDragStart() || shape->GetHandleValue(m_handle) == value) {
            view->InvalidateSelection();
            return;
        }
        // Opened once the start value is back and before the new one is set. From 20 dragged to
        // 35, the shape returns to 20, the scope opens, then 35 is set, and one undo leads back to
        // 20.
        CSelectionEditScope scope(view->GetDocument(), LoadResString(kTextEdit) + shape->GetDisplayName());
        shape->SetHandleValue(m_handle, value);
    }

    void Cancel() override
    {
        // Live editing changed the real shape: put it back.
        const CPtr<CQShapeDo> shape = realShape();
        // A null m_shape means Finish has already taken the copy; restoring the start value then
        // would throw away a finished edit.
        if (!shape || !m_shape)
            return;
        shape->SetHandleValue(m_handle, m_startValue);
        if (CVantilView* view = m_tool.GetView())
            view->InvalidateSelection();
    }

    CPtr<CQShapeDo> Outlined(const CVantilView& view, int& spread) const override
    {
        // Without the dynamic preview the real shape follows its handle and shows itself.
        if (!view.IsDynamicPreviewOn())
            return nullptr;
        spread = view.GetCurrentSpreadIndex();
        return m_shape;
    }

private:
    CPtr<CQShapeDo> realShape() const
    {
        // Looked up from the selection on each call instead of being held, so a selection that
        // changed during the drag gives null or the present shape and no stale pointer.
        const CSelection* current = m_tool.selection();
        return current && current->GetCount() == 1 ? current->GetObjects().front().Cast<CQShapeDo>() : nullptr;
    }

    int m_handle;
    // Where the handle stood at the press, in the shape's own coordinates.
    CPoint m_start;
    // The value before the drag, to which both Finish and Cancel set the real shape back.
    int m_startValue = 0;
};

CPtr<CQShapeDo> CQShapeMt::GetFeedbackShape() const
{
    // Held while the drag is looked up and its shape copied into the result; the returned CPtr
    // then keeps the shape alive even if the drag ends.
    std::lock_guard lock(GetToolLock());
    const auto* drag = dynamic_cast<const ShapeDrag*>(GetDrag());
    return drag ? drag->GetShape() : nullptr;
}

CQShapeMt::CQShapeMt(QString className) : m_className(std::move(className))
{
    // A quick shape leaves out its own "Edit" context command while a quick-shape tool is current.
    static const bool hooked = [] {
        // Installed once for all quick-shape tools, by the first one constructed. The query
        // captures no tool, so it stays valid after that one is deleted, and it finds the current
        // tool anew on each call.
        CQShapeDo::SetQuickShapeToolQuery([] {
            const CVantilView* view = CVantilView::GetActiveDrawingView();
            const IViewMouseTool* tool = view ? view->GetMouseTool() : nullptr;
            return dynamic_cast<const CQShapeMt*>(tool) != nullptr;
        });
        return true;
    }();
    (void)hooked;
}

CQShapeMt::~CQShapeMt() = default;

// ---- Handles ----

CPtr<CQShapeDo> CQShapeMt::GetQuickShape() const
{
    // During a drag its shape comes first, so that handles and tooltip follow the mouse; otherwise
    // it is the one selected object, or null if that is no quick shape.
    if (const CPtr<CQShapeDo> dragged = GetFeedbackShape())
        return dragged;
    const CSelection* current = selection();
    if (!current || current->GetCount() != 1)
        return nullptr;
    return current->GetObjects().front().Cast<CQShapeDo>();
}

O2DLtGeneral CQShapeMt::shapeToTile(const CQShapeDo& shape) const
{
    // The order counts: the shape's own transform leads to the spread, and the spread's then leads
    // to the tile.
    O2DLtGeneral place = shape.GetLocalTransform();
    place += spreadToTile();
    return place;
}

CQShapeMt::Track CQShapeMt::GetHandleTrack(const CQShapeDo& shape, int i) const
{
    const CRect frame = const_cast<CQShapeDo&>(shape).GetHandleTrackRect();
    const int size = GetHandleSize();
    // Sizes start as screen pixels and are brought into the shape's coordinates below, so the
    // track keeps its distance on screen at any zoom. With a handle size of 8 it lies 16 pixels
    // outside the frame and stops 4 pixels short at each end.
    CSize out(pixelsToTile(2 * size), pixelsToTile(2 * size));
    CSize in(pixelsToTile(size), pixelsToTile(size));
    if (const auto toLocal = shapeToTile(shape).GetInverse()) {
        toLocal->ApplyTo(out);
        toLocal->ApplyTo(in);
    }
    // The inverse of a rotated or mirrored transform can give negative lengths, while the track
    // needs plain distances.
    return QsTrackOnSide(shape.GetHandleSide(i), frame, std::abs(out.cx), std::abs(out.cy), std::abs(in.cx) / 2,
                         std::abs(in.cy) / 2);
}

int CQShapeMt::FindHandleAt(const CPoint& tile) const
{
    const CPtr<CQShapeDo> shape = GetQuickShape();
    if (!shape)
        return -1;
    // For a handle size of 8 this is (8 + 3) / 2 + 1 = 6 pixels to each side, a little more than
    // the handle drawn, so it is easier to catch.
    const int tolerance = pixelsToTile((GetHandleSize() + 3) / 2 + 1);
    const O2DLtGeneral toTile = shapeToTile(*shape);
    for (int i = 0; i < shape->GetHandleCount(); ++i) {
        CPoint point = shape->GetHandlePoint(i, QsTrackRect(GetHandleTrack(*shape, i)));
        toTile.ApplyTo(point);
        // Compared in tile coordinates, where the tolerance applies whatever the shape's rotation.
        // Where handles overlap, the one with the lowest index wins.
        if (std::abs(point.x - tile.x) <= tolerance && std::abs(point.y - tile.y) <= tolerance)
            return i;
    }
    return -1;
}

void CQShapeMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    // Tested before the select tool gets its turn, so a parameter handle wins over anything of the
    // selection at the same place. It becomes -1 when no handle is hit, which also ends the
    // tooltip.
    m_hotHandle = FindHandleAt(point);
    if (m_hotHandle >= 0) {
        SetHitMode(kHitShapeHandle);
        feedback = MouseFeedback::Cursor | MouseFeedback::StatusText;
        return;
    }
    CSelectMt::HitTest(flags, point, feedback);
    const int mode = GetHitMode();
    // Creating only takes over empty ground and the move area; other modes the select tool found,
    // such as its own handles, stay as they are.
    if ((mode != HitMode::None && mode != HitMode::MoveArea) || !CreatesShapes())
        return;
    SetHitMode(hitTestCreateArea(point));
    feedback |= MouseFeedback::Tracking;
}

int CQShapeMt::hitTestCreateArea(const CPoint& tile) const
{
    CSelection* current = selection();
    if (current && !current->IsEmpty()) {
        CPoint at = tile;
        tileToFrame().ApplyTo(at);
        CRect frame = current->GetFrameRect();
        frame.NormalizeRect();
        const int shrink = pixelsToTile(2);
        // The frame is drawn in by 2 pixels on each side, so its very edge does not count as
        // inside. A frame narrower than 4 pixels keeps its size, because shrinking would turn it
        // inside out.
        if (frame.Width() >= 2 * shrink)
            frame.InflateRect(-shrink, 0);
        if (frame.Height() >= 2 * shrink)
            frame.InflateRect(0, -shrink);
        if (frame.PtInRect(at))
            return kHitSelectOrCreate;
    }
    // Another quick shape under the mouse: a click selects it, a drag still creates.
    CVantilView* view = GetView();
    if (!view)
        return kHitCreate;
    int spread = -1;
    std::vector<CPtr<CBaseDo>> hits;
    view->HitTestPoint(spread, hits, tile);
    // The first selected object is left out of the search below, as the frame test above has
    // already dealt with it.
    const CBaseDo* first = current && !current->IsEmpty() ? current->GetObjects().front().get() : nullptr;
    const bool otherShape = std::any_of(hits.begin(), hits.end(), [first](const CPtr<CBaseDo>& hit) {
        return hit && hit.get() != first && hit.Cast<CQShapeDo>();
    });
    return otherShape ? kHitSelectOrCreate : kHitCreate;
}

int CQShapeMt::GetCanvasButtonsOffset() const
{
    // The buttons under the selection clear a bottom handle track.
    const CPtr<CQShapeDo> shape = selection() && selection()->GetCount() == 1
                                      ? selection()->GetObjects().front().Cast<CQShapeDo>()
                                      : nullptr;
    if (!shape)
        return 0;
    for (int i = 0; i < shape->GetHandleCount(); ++i) {
        // GetHandleTrack puts the track two handle sizes outside the frame; three also clear the
        // round handle that sits on it.
        if (shape->GetHandleSide(i) == CQuickShapeInfo::kBottom)
            return 3 * pixelsToTile(GetHandleSize());
    }
    return 0;
}

// ---- Press and drags ----

void CQShapeMt::OnButtonDown(UINT flags, const CPoint& point)
{
    switch (GetHitMode()) {
    case kHitShapeHandle: BeginDragInMode(kHitShapeHandleDrag, flags, point); return;
    case kHitSelectOrCreate:
    case kHitCreate:
        // A tool that creates no shapes leaves the press to the select tool, even if the mode says
        // otherwise.
        if (CreatesShapes()) {
            BeginDragInMode(kHitCreating, flags, point);
            return;
        }
        break;
    default: break;
    }
    CSelectMt::OnButtonDown(flags, point);
}

void CQShapeMt::OnDragStart()
{
    // The tool's own drags skip CSelectMt's preparations for moving and scaling the selection and
    // start straight from the base.
    if (isOwnDrag(GetHitMode()))
        CBaseMt::OnDragStart();
    else
        CSelectMt::OnDragStart();
}

void CQShapeMt::OnDragFinished(UINT flags)
{
    if (isOwnDrag(GetHitMode()))
        CBaseMt::OnDragFinished(flags);
    else
        CSelectMt::OnDragFinished(flags);
}

std::unique_ptr<CToolDrag> CQShapeMt::MakeDrag(int hitMode)
{
    if (hitMode == kHitCreating)
        return std::make_unique<CreateDrag>(*this);
    if (hitMode != kHitShapeHandleDrag)
        return CSelectMt::MakeDrag(hitMode);
    // The new drag does not exist yet, so this is the selected shape itself, from which
    // ShapeHandleDrag makes its copy.
    const CPtr<CQShapeDo> shape = GetQuickShape();
    if (!shape || m_hotHandle < 0) {
        OC_VERIFY(!"handle drag without a single quick shape");
        return nullptr;
    }
    return std::make_unique<ShapeHandleDrag>(*this, *shape, m_hotHandle);
}

void CQShapeMt::DoubleClickAction(const CPoint& point)
{
    CVantilView* view = GetView();
    const int mode = GetHitMode();
    if (mode == kHitCreate) {
        // On free ground a double click makes a new shape, even when a quick shape is selected
        // elsewhere.
        CreateShapeAtPoint(point);
        return;
    }
    const CPtr<CQShapeDo> shape = GetQuickShape();
    if (view && shape && (mode == kHitShapeHandle || mode == HitMode::MoveArea || mode == kHitSelectOrCreate)) {
        // A handle goes back to its default; a double click on the shape resets them all.
        CSelectionEditScope scope(view->GetDocument(), LoadResString(kTextEdit) + shape->GetDisplayName());
        shape->ResetHandles(mode == kHitShapeHandle ? m_hotHandle : -1);
        return;
    }
    CSelectMt::DoubleClickAction(point);
}

void CQShapeMt::CreateShapeAtPoint(const CPoint& tile)
{
    CVantilView* view = GetView();
    if (!view)
        return;
    // Ctrl skips the dialog and makes a one-inch square of the tool's current type.
    const bool inchSquare = IsControlDown();
    CPtr<CQShapeDo> shape;
    if (inchSquare) {
        shape = MakePtr<CQShapeDo>();
        shape->SetShapeType(m_shapeType);
    } else {
        CQuickShapeCreatorDialog dialog(m_shapeType, view->GetDocument());
        if (dialog.DoModal() != IDOK || !dialog.GetShape()) {
            OnCancelMode();
            return;
        }
        // Cloned because the dialog, and the shape it holds, goes out of scope at the end of this
        // block.
        shape = dialog.GetShape()->Clone().Cast<CQShapeDo>();
        if (!shape)
            return;
    }
    const int spread = view->GetCurrentSpreadIndex();
    CPoint at = tile;
    view->GetTileToSpreadTransform(spread, true).ApplyTo(at);
    if (SnappingManager* snap = snapping()) {
        CPoint snapped = at;
        // The snapped position counts only when the snapping manager reports a hit; otherwise the
        // shape goes exactly where the click was.
        if (snap->SnapPoint(at, snapped, SnapRequest{{}, spread}))
            at = snapped;
    }
    if (inchSquare) {
        shape->FitShapeToRect(CRect(at.x, at.y, at.x + kInchSquare, at.y + kInchSquare), O2DLtGeneral());
    } else {
        const CRect bounds = shape->GetBounds();
        // A pure shift that keeps the size chosen in the dialog: with bounds.left at 500 and the
        // click at x = 2000, the shape moves 1500 to the right, which puts its top left corner at
        // the click.
        shape->Transform(O2DLtGeneral(1, 0, at.x - bounds.left, 0, 1, at.y - bounds.top));
    }
    CObjectDefaults::Of(view->GetDocument()).ApplyTo(shape.get(), shape->IsShapeClosed());
    view->InsertNewObject(view->GetDocument(), shape, LoadResString(kTextCreate) + shape->GetDisplayName(), nullptr,
                          false, false);
    // The parameter fields depend on the handle count of the current shape, which may be another
    // one now.
    RebuildContextBar();
}

void CQShapeMt::OnCancelMode()
{
    // A parameter being previewed from the context bar goes back too.
    SendMainFrameCommand(kCmdEndParameterPreview);
    CSelectMt::OnCancelMode();
}

// ---- Scaling ----

void CQShapeMt::ScaleDragStep(UINT flags)
{
    const CSelection* current = selection();
    // Set again at every step and before the base's step, so that a selection made up of quick
    // shapes alone scales freely in both directions.
    if (SnappingManager* snap = snapping(); snap && current && !current->HasNonQuickShape())
        snap->SetLockAspect(false);
    CSelectMt::ScaleDragStep(flags);
}

// ---- Feedback ----

CPtr<CQShapeDo> CQShapeMt::outlinedShape(int& spread) const
{
    const CVantilView* view = GetView();
    // spread has a meaning only when a shape is returned; callers test the shape before they use
    // it.
    if (!m_dragging || !view)
        return nullptr;
    std::lock_guard lock(GetToolLock());
    const auto* drag = dynamic_cast<const ShapeDrag*>(GetDrag());
    return drag ? drag->Outlined(*view, spread) : nullptr;
}

void CQShapeMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    int spread = -1;
    const CPtr<CQShapeDo> shape = outlinedShape(spread);
    if (!shape || !context) {
        CSelectMt::RenderToolFeedback(context);
        return;
    }
    O2DPolyPolyCurve outline;
    shape->GetOutline(outline, false);
    {
        // The outline is in spread coordinates, so this transform applies while it is drawn. The
        // block has to end before renderShapeHandles is called, which converts its points to tile
        // coordinates itself.
        OrvexGDI::CTransformSession toTile(*context, GetSpreadToTileTransform(spread, true));
        OrvexGDI::CBrushSession brush(*context, CGDIBrush::GetNull());
        OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(255),
                                                             std::round(double(PixelsToTile(1)))));
        context->DrawOutline(outline);
    }
    // While a handle is dragged, that handle on its track goes with the copy.
    if (GetHitMode() == kHitShapeHandleDrag && m_hotHandle >= 0)
        renderShapeHandles(*context, *shape, m_hotHandle);
}

void CQShapeMt::RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context)
{
    CSelectMt::RenderHandlesAndButtons(context);
    // During a drag the handles are left out here, as RenderToolFeedback draws the dragged one
    // with the copy.
    if (!context || m_dragging)
        return;
    if (const CPtr<CQShapeDo> shape = GetQuickShape())
        renderShapeHandles(*context, *shape, -1);
}

void CQShapeMt::renderShapeHandles(OrvexGDI::CRenderContextStack& context, const CQShapeDo& shape, int only) const
{
    const O2DLtGeneral place = shapeToTile(shape);
    const int size = GetHandleSize();
    // Sizes are at least one unit, so nothing vanishes when rounding gives zero. A handle size of
    // 8 makes a radius of 4 pixels and ticks of 2.
    const int radius = std::max(1, PixelsToTile(size / 2));
    const int tick = std::max(1, PixelsToTile(size / 3));
    const int pixel = std::max(1, PixelsToTile(1));
    OrvexGDI::CBrushSession white(context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF)));
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(GetLayerHighlightColour(), kHandleAlpha, double(pixel)));
    for (int i = 0; i < shape.GetHandleCount(); ++i) {
        if (only >= 0 && i != only)
            continue;
        const Track track = GetHandleTrack(shape, i);
        CPoint from = track.start;
        CPoint to = track.end;
        CPoint at = shape.GetHandlePoint(i, QsTrackRect(track));
        // The ends and the handle are converted one by one, so a rotated shape gets a slanted
        // track; the ticks are then worked out from the converted ends.
        place.ApplyTo(from);
        place.ApplyTo(to);
        place.ApplyTo(at);
        // The track, a tick across each of its ends (a pixel longer on the far side), and the round handle.
        const POINT line[2] = {{from.x, from.y}, {to.x, to.y}};
        context.PolyLine(line, 2);
        const double dx = double(to.x) - from.x;
        const double dy = double(to.y) - from.y;
        const double length = std::hypot(dx, dy);
        // A track whose ends coincide has no direction, and the division below would fail, so it
        // gets no ticks.
        if (length > 0.0) {
            const auto across = [&](int reach) {
                // A vector at right angles to the track: for one running from (0, 0) to (100, 0),
                // a reach of 2 gives (0, 2).
                return CSize(int(std::lround(-dy / length * reach)), int(std::lround(dx / length * reach)));
            };
            for (const CPoint& end : {from, to}) {
                const CPoint a = end - across(tick);
                const CPoint b = end + across(tick + pixel);
                const POINT stroke[2] = {{a.x, a.y}, {b.x, b.y}};
                context.PolyLine(stroke, 2);
            }
        }
        context.Ellipse(CRect(at.x - radius, at.y - radius, at.x + radius, at.y + radius));
    }
}

CRect CQShapeMt::handlesBounds(const CQShapeDo& shape) const
{
    const O2DLtGeneral place = shapeToTile(shape);
    CRect bounds;
    for (int i = 0; i < shape.GetHandleCount(); ++i) {
        const Track track = GetHandleTrack(shape, i);
        for (CPoint end : {track.start, track.end}) {
            place.ApplyTo(end);
            // Each end counts as a 1 x 1 rectangle, because an empty one would add nothing to the
            // union.
            bounds = UnionOf(bounds, CRect(end, end + CSize(1, 1)));
        }
    }
    // Track ends alone are too tight: the round handle and the ticks stick out beyond them.
    const int reach = PixelsToTile(GetHandleSize() + 2);
    // A shape without handles keeps an empty rectangle; inflating it would claim an area around
    // the origin.
    if (!bounds.IsRectEmpty())
        bounds.InflateRect(reach, reach);
    return bounds;
}

CRect CQShapeMt::GetFeedbackBounds() const
{
    CRect bounds = CSelectMt::GetFeedbackBounds();
    // Counts the handles and tracks that lie outside the selection frame, which would otherwise
    // leave traces when they are moved or removed.
    if (const CPtr<CQShapeDo> selected = GetQuickShape())
        bounds = UnionOf(bounds, handlesBounds(*selected));
    int spread = -1;
    const CPtr<CQShapeDo> shape = outlinedShape(spread);
    if (!shape)
        return bounds;
    // The shape may lie beyond the drag rectangle: drawn about its centre, snapped, or a handle pulled out.
    CRect drawn = shape->GetBounds();
    GetSpreadToTileTransform(spread, true).ApplyToMaxRect(drawn);
    drawn.NormalizeRect();
    const int pixel = PixelsToTile(2);
    drawn.InflateRect(pixel, pixel);
    return UnionOf(bounds, drawn);
}

bool CQShapeMt::GetCursor(HCURSOR& out) const
{
    const int id = GetShapeCursorId();
    // Zero means that this tool has no cursor for the mode, and the select tool chooses.
    if (id == 0)
        return CSelectMt::GetCursor(out);
    out = LoadCursor(UINT(id));
    return true;
}

int CQShapeMt::GetShapeCursorId() const
{
    switch (GetHitMode()) {
    case kHitCreate:
    case kHitCreating:
    case kHitSelectOrCreate: return kCursorCreate;
    case HitMode::MoveArea: return kCursorMove;
    case kHitShapeHandle:
    case kHitShapeHandleDrag: return kCursorShapeHandle;
    default: return GetCursorId();
    }
}

bool CQShapeMt::AdaptToSelection()
{
    // A tool that is not current must not touch the bar, which belongs to the one in use. The
    // answer is true for any selection.
    if (IsCurrentTool())
        ShowContextBar(true);
    return true;
}

void CQShapeMt::BuildContextBar()
{
    int topic = 0;
    for (const int command : BuildContextBarCommands(&topic))
        AddContextBarControl(command);
    if (CVantilView* view = GetView())
        view->SetHowToTopic(topic);
}

bool CQShapeMt::OffersLockGeometry(const CQShapeDo& shape)
{
    return shape.GetShapeType() == kRectangleType;
}

QString CQShapeMt::createPrompt() const
{
    return LoadResString(kTextDragToCreate).replace(QLatin1String("%s"), CQuickShapeInfo::GetTypeName(m_shapeType))
           + QLatin1Char(' ') + LoadResString(kTextCentreToggle);
}

QString CQShapeMt::creatingStatus() const
{
    const CPtr<CQShapeDo> shape = GetFeedbackShape();
    const CVantilView* view = GetView();
    if (!shape || !view)
        return QString();
    const CSize drag = view->PaperToClient(GetDragCurrent() - GetDragStart());
    // Uses the same limit as CreateDrag::Finish, so the prompt stays for as long as releasing the
    // button would count as a click.
    if (std::abs(drag.cx) < kMinimumScreenSize && std::abs(drag.cy) < kMinimumScreenSize)
        return createPrompt();
    // Where the shape goes and how large, as the rulers read it.
    CRect ruler = shape->GetBounds();
    GetRulerZeroTransform().ApplyToMaxRect(ruler);
    ruler.NormalizeRect();
    QString out;
    FormatUnitString(out, u"%s: %r", {shape->GetDisplayName(), RECT{ruler.left, ruler.top, ruler.right, ruler.bottom}});
    return out + QStringLiteral(". ") + LoadResString(kTextCentreToggle) + QLatin1Char(' ')
           + LoadResString(kTextEscapeToCancel);
}

bool CQShapeMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    const CPtr<CQShapeDo> shape = GetQuickShape();
    QString tooltip;
    // The index comes from the last hit test, and the shape may have changed since to one with
    // fewer handles, so it is checked against the present count.
    if (shape && m_hotHandle >= 0 && m_hotHandle < shape->GetHandleCount())
        shape->GetHandleTooltip(tooltip, m_hotHandle);
    switch (GetHitMode()) {
    case kHitCreate: out = createPrompt(); return true;
    case kHitCreating: out = creatingStatus(); return true;
    case kHitSelectOrCreate:
        out = LoadResString(kTextSelectOrCreate).replace(QLatin1String("%s"), CQuickShapeInfo::GetTypeName(m_shapeType));
        return true;
    case HitMode::MoveArea: out = shape ? LoadResString(kTextClickDragToMove) : QString(); return true;
    case kHitShapeHandle:
        out = tooltip.isEmpty() ? QStringLiteral("|Click && drag| handle to change value.")
                                : tooltip + QStringLiteral(". |Click && drag| handle to change value.");
        return true;
    case kHitShapeHandleDrag: out = tooltip; return true;
    default: return CSelectMt::GetStatusText(out, frame);
    }
}

std::vector<int> CQShapeMt::BuildContextBarCommands(int* helpTopic) const
{
    std::vector<int> commands = {kCmdQuickShapeReset, kCmdQuickShapeType, 0, kCmdQsLineColour, kCmdQsLineWidth, 0,
                                 kCmdQsLineStyle};
    const CPtr<CQShapeDo> shape = GetQuickShape();
    // Shapes with more than four handles show only the first four in the bar; the rest can still
    // be dragged on the page.
    const int handles = shape ? std::min(shape->GetHandleCount(), kMaxContextParameters) : 0;
    if (handles > 0)
        commands.push_back(0);
    for (int k = 0; k < handles; ++k) {
        // Caption and field are paired by index: the third handle, k = 2, gets caption 1796 and
        // field 1800.
        commands.push_back(kCmdFirstParameterCaption + k);
        commands.push_back(kCmdFirstParameterField + k);
    }
    if (shape && OffersLockGeometry(*shape))
        commands.push_back(kCmdLockGeometry);
    if (helpTopic)
        *helpTopic = kQuickShapeHelpTopic;
    return commands;
}
