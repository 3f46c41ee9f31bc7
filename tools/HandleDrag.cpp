/*
 * Carries out the four handle drags of the select tool: scale, rotate, shear and moving the
 * rotation centre. Make picks the class for the kind, and Start gathers the outlines where the
 * kind moves them, then begins. Step turns the tool's drag points into a live value, which the
 * transform and read-out methods use, and TakeCommand makes a command from it; the centre drag has
 * Place instead. Steps measure from the start of the drag rather than from the previous step, so
 * they rely on the selection itself staying unchanged until the end.
 */
#include "tools/HandleDrag.h"

#include "commands/CmdRotate.h"
#include "commands/CmdScale.h"
#include "commands/CmdShear.h"
#include "platform/common/OCAngle.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtShearX.h"
#include "platform/geom/O2DLtShearY.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "tools/HandleGeometry.h"
#include "tools/SelectMt.h"
#include "document/Selection.h"
#include "document/SelectionFeedback.h"
#include "view/SnappingManager.h"
#include "view/ui/VantilView.h"

#include <algorithm>

namespace {

// Snapping keys from mouse flags.
SnapModifiers HandleDragSnapKeys(UINT flags)
{
    SnapModifiers keys;
    if (flags & MK_SHIFT)
        keys |= SnapModifier::Shift;
    if (flags & MK_CONTROL)
        keys |= SnapModifier::Control;
    return keys;
}

// The result applies first, then next. The first transform is passed by value, so the caller's own
// is not changed.
O2DLtGeneral HandleDragThen(O2DLtGeneral first, const O2DLtGeneral& next)
{
    first += next;
    return first;
}

} // namespace

// ---- Any handle drag ----

std::unique_ptr<CHandleDrag> CHandleDrag::Make(CSelectMt& tool, DragKind kind, unsigned handleKind)
{
    switch (kind) {
    case DragKind::Scale: return std::make_unique<CScaleHandleDrag>(tool, handleKind);
    case DragKind::Rotate: return std::make_unique<CRotateHandleDrag>(tool, handleKind);
    case DragKind::Shear: return std::make_unique<CShearHandleDrag>(tool, handleKind);
    case DragKind::MoveCentre: return std::make_unique<CCentreHandleDrag>(tool, handleKind);
    case DragKind::None: break;
    }
    OC_VERIFY(!"drag kind out of range");
    return nullptr;
}

CHandleDrag::CHandleDrag(CSelectMt& tool, DragKind kind, unsigned handleKind)
    : m_tool(tool), m_kind(kind), m_handleKind(handleKind)
{
}

CHandleDrag::~CHandleDrag() = default;

void CHandleDrag::Start()
{
    // The outlines are taken before begin, which hands control to the tool.
    if (MovesOutlines())
        takeOutlines();
    begin();
}

void CHandleDrag::takeOutlines()
{
    CSelection* current = m_tool.selection();
    if (!current)
        return;
    O2DPolyPolyCurve outline;
    current->GetUntransformedOutline(outline);
    // Flattened once to half a pixel and gathered into one set of closed and one of open contours, so that each
    // step of the drag only moves points and strokes twice.
    O2DOutline flat;
    // The tolerance is kept at 1 or more: where a pixel is 10 tile units it is 5, but where a
    // pixel is 1 unit the integer half would be 0.
    outline.ExpandAdaptive(flat, std::max(1, m_tool.pixelsToTile(1) / 2));
    // Being closed is one flag for a whole set, so closed and open contours cannot share one.
    // Fresh sets also drop whatever an earlier call left.
    m_closed = O2DPolyPolygon();
    m_closed.SetClosed(true);
    m_open = O2DPolyPolygon();
    for (int i = 0; i < flat.GetSize(); ++i)
        (flat.GetAt(i).IsClosed() ? m_closed : m_open).AddPolygons(flat.GetAt(i));
}

// Identity by default, so a kind without a version of its own leaves the outlines where they are.
O2DLtGeneral CHandleDrag::GetLiveTransform(CSelection&) const { return O2DLtGeneral(); }

void CHandleDrag::AdjustReadOut(CSelection&, SelectionFeedback&, CRect&, O2DLtGeneral&) const {}

void CHandleDrag::RenderFeedback(OrvexGDI::CRenderContextStack&) const {}

// ---- Scale ----

CScaleHandleDrag::CScaleHandleDrag(CSelectMt& tool, unsigned handleKind)
    : CHandleDrag(tool, DragKind::Scale, handleKind)
{
}

// The lower-case begin, with Move and Finish, just hands over to the tool; Begin, Step and
// TakeCommand below hold the scale's own work.
void CScaleHandleDrag::begin() { m_tool.BeginScaleDrag(); }
void CScaleHandleDrag::Move(UINT flags) { m_tool.ScaleDragStep(flags); }
void CScaleHandleDrag::Finish(UINT flags) { m_tool.FinishScaleDrag(flags); }

void CScaleHandleDrag::Begin()
{
    CSelection* current = m_tool.selection();
    if (!current || current->IsEmpty()) {
        OC_VERIFY(!"scale drag on an empty selection");
        return;
    }
    // Starting from identity means that a command taken without any step scales by 1.
    m_liveScale.SetToIdentity();
    const CRect frame = current->GetFrameRect(true);
    if (SnappingManager* snap = m_tool.snapping()) {
        // The snapping manager gets the anchor and the frame's proportions here, ahead of the
        // ConstrainAspect call that Step makes for corner handles.
        snap->SetConstraintOrigin(HandleGeometry::AspectAnchor(GetHandleKind(), frame));
        snap->SetAspect(CSize(frame.Width(), frame.Height()));
    }
}

// Works in two spaces: the handle's point is moved and snapped on the spread, then brought back
// into the frame's own space, where the sides are moved and compared with the old frame. Snapping
// in frame space would go wrong for a rotated or sheared object.
void CScaleHandleDrag::Step(UINT flags)
{
    CSelection* current = m_tool.selection();
    if (!current || current->IsEmpty())
        return;
    // Clearing all the flags also switches off the scaling about the centre that Ctrl gives below.
    if (current->GetCount() == 1 && current->HasKeyCamera())
        flags = 0;
    // Shift goes before either snapping call sees the keys; Ctrl still counts.
    if (current->HasAspectLockedObject())
        flags &= ~UINT(MK_SHIFT);

    const unsigned handle = GetHandleKind();
    // The handle moves by the mouse's travel, not to the mouse's position, so it does not jump
    // when it was gripped off its middle.
    CSize offset = m_tool.GetDragCurrent() - m_tool.GetDragStart();
    m_tool.tileToSpread().ApplyTo(offset);
    const CRect old = current->GetFrameRect();
    const O2DLtGeneral object = m_tool.objectTransform();
    CPoint target = HandleGeometry::HandlePoint(handle, old);
    object.ApplyTo(target);
    target += offset;
    SnappingManager* snap = m_tool.snapping();
    // Without a snapping manager the plain target stands.
    CPoint snapped = target;
    if (snap)
        snap->SnapPoint(target, snapped, SnapRequest{HandleDragSnapKeys(flags), m_tool.selectionSpread()});
    CPoint q = snapped;
    if (const auto out = object.GetInverse())
        out->ApplyTo(q);

    // Corner handles alone move both sides at once, so the aspect has a meaning just for them.
    const bool corner = handle == HandleGeometry::kLeftTop || handle == HandleGeometry::kRightTop
                        || handle == HandleGeometry::kRightBottom || handle == HandleGeometry::kLeftBottom;
    if (corner && snap)
        snap->ConstrainAspect(q, HandleDragSnapKeys(flags));
    // The sides start from the selection's present frame and get the whole travel each time, so
    // successive steps do not pile up.
    const CRect moved = HandleGeometry::MoveHandleSides(old, handle, q);
    m_anchorCell = HandleGeometry::AnchorCell(handle);
    if (snap) {
        // An edge handle moves along one axis only: the other axis's snap line means nothing.
        if (handle == HandleGeometry::kTop || handle == HandleGeometry::kBottom)
            snap->SetFeedback(snap->GetHorizontalFeedback(), std::nullopt);
        else if (handle == HandleGeometry::kRight || handle == HandleGeometry::kLeft)
            snap->SetFeedback(std::nullopt, snap->GetVerticalFeedback());
    }
    // One flag serves two purposes: it shows the centre mark, and it tells ScaleBetween and later
    // TakeCommand that the scale is about the centre.
    m_tool.m_showCentreMark = (flags & MK_CONTROL) != 0;
    m_liveScale = HandleGeometry::ScaleBetween(moved, old, m_tool.m_showCentreMark);
    if (snap)
        snap->SetLockAspect(true);
}

CPtr<OCCmd> CScaleHandleDrag::TakeCommand(bool crop)
{
    // The factors must be read before the reset, or the command would scale by 1.
    const double sx = m_liveScale.GetM11();
    const double sy = m_liveScale.GetM22();
    m_liveScale.SetToIdentity();
    // Follows the last step's Ctrl state: cell 8 then replaces the anchor that Step took from the
    // handle. The flag belongs to the tool and outlives this command, so it is cleared here.
    if (m_tool.m_showCentreMark) {
        m_anchorCell = 8;
        m_tool.m_showCentreMark = false;
    }
    return MakePtr<CCmdScale>(O2DLtScale(sx, sy), m_anchorCell, crop ? 1 : 0);
}

O2DLtGeneral CScaleHandleDrag::GetLiveTransform(CSelection&) const { return m_liveScale; }

void CScaleHandleDrag::AdjustReadOut(CSelection&, SelectionFeedback&, CRect& rect, O2DLtGeneral&) const
{
    // The read-out rectangle is scaled itself, and the transform passed along stays as it is.
    m_liveScale.ApplyTo(rect);
}

void CScaleHandleDrag::RenderFeedback(OrvexGDI::CRenderContextStack& context) const
{
    m_tool.RenderScaleFeedback(context);
}

// ---- Rotate ----

CRotateHandleDrag::CRotateHandleDrag(CSelectMt& tool, unsigned handleKind)
    : CHandleDrag(tool, DragKind::Rotate, handleKind)
{
}

void CRotateHandleDrag::begin() { m_tool.BeginRotateDrag(); }
void CRotateHandleDrag::Move(UINT flags) { m_tool.RotateDragStep(flags); }
void CRotateHandleDrag::Finish(UINT flags) { m_tool.FinishRotateDrag(flags); }

void CRotateHandleDrag::Begin()
{
    CSelection* current = m_tool.selection();
    if (!current || current->IsEmpty()) {
        OC_VERIFY(!"rotate drag on an empty selection");
        return;
    }
    m_rotationDelta = 0;
    // Kept because each step's delta and the read-out are both worked out from the angle the
    // selection had at the start.
    m_startRotation = current->GetRotationAngle();
}

void CRotateHandleDrag::Step(UINT flags)
{
    CSelection* current = m_tool.selection();
    if (!current || current->IsEmpty()) {
        OC_VERIFY(!"rotate step on an empty selection");
        return;
    }
    // The reference point is in spread coordinates and the mouse points are in tile coordinates,
    // so the centre is converted before the angles are compared.
    CPoint centre = current->GetReferencePoint();
    m_tool.spreadToTile().ApplyTo(centre);
    m_rotationDelta = HandleGeometry::RotationDelta(m_tool.GetDragStart(), centre, m_tool.GetDragCurrent(),
                                                    m_startRotation, (flags & MK_SHIFT) != 0);
    if (CVantilView* view = m_tool.GetView())
        view->UpdateMouseFeedback(MouseFeedback::Cursor);
}

CPtr<OCCmd> CRotateHandleDrag::TakeCommand()
{
    // Copied before the reset, which would otherwise leave a rotation by 0 in the command.
    const int delta = m_rotationDelta;
    m_rotationDelta = 0;
    m_startRotation = 0;
    return MakePtr<CCmdRotate>(OCAngle(delta), 0);
}

O2DLtGeneral CRotateHandleDrag::GetLiveTransform(CSelection& selection) const
{
    // A rotation about the rotation centre, expressed in frame space.
    const O2DLtGeneral object = m_tool.objectTransform();
    // Frame space to spread, the turn about the reference point there, then back to frame space.
    // The detour is needed because the reference point is a spread point. An object transform
    // without an inverse leaves out the way back.
    O2DLtGeneral turn = object;
    turn += O2DLtGeneral(selection.GetReferencePoint(), O2DLtRotate(m_rotationDelta));
    turn += object.GetInverse().value_or(O2DLtGeneral());
    return turn;
}

void CRotateHandleDrag::AdjustReadOut(CSelection& selection, SelectionFeedback& feedback, CRect&,
                                      O2DLtGeneral& transform) const
{
    feedback.SetAngle(OCAngle::SafeAdd(m_startRotation, m_rotationDelta));
    // Added after the read-out's own transform, which has already reached the spread, so no way
    // back to the frame is needed here.
    transform += O2DLtGeneral(selection.GetReferencePoint(), O2DLtRotate(m_rotationDelta));
}

void CRotateHandleDrag::RenderFeedback(OrvexGDI::CRenderContextStack& context) const
{
    m_tool.RenderRotateFeedback(context);
}

// ---- Shear ----

CShearHandleDrag::CShearHandleDrag(CSelectMt& tool, unsigned handleKind)
    : CHandleDrag(tool, DragKind::Shear, handleKind)
{
}

// A shear starts at rest (mode 0, factor 1.0), which the drag is made with.
void CShearHandleDrag::begin() {}
void CShearHandleDrag::Move(UINT flags) { m_tool.ShearDragStep(flags); }
void CShearHandleDrag::Finish(UINT flags) { m_tool.FinishShearDrag(flags); }

void CShearHandleDrag::RenderFeedback(OrvexGDI::CRenderContextStack& context) const
{
    m_tool.RenderShearFeedback(context);
}

// Ignores the modifier keys and does not snap. Both drag points are taken into frame space first,
// so that the shear follows the object's own axes even when it is rotated.
void CShearHandleDrag::Step(UINT)
{
    CSelection* current = m_tool.selection();
    if (!current || current->IsEmpty()) {
        OC_VERIFY(!"shear step on an empty selection");
        return;
    }
    const O2DLtGeneral toFrame = m_tool.tileToFrame();
    CPoint p0 = m_tool.GetDragStart();
    CPoint p1 = m_tool.GetDragCurrent();
    toFrame.ApplyTo(p0);
    toFrame.ApplyTo(p1);
    const auto shear = HandleGeometry::ShearBetween(GetHandleKind(), current->GetFrameRect(), p0, p1);
    // A handle kind that gives no shear leaves the mode and factor of the step before.
    if (!shear) {
        OC_VERIFY(!"shear handle kind out of range");
        return;
    }
    m_shearMode = shear->mode;
    m_shearFactor = shear->factor;
}

// Unlike the scale and the rotation, this leaves the live values as they are, so taking the
// command twice gives the same shear.
CPtr<OCCmd> CShearHandleDrag::TakeCommand() const
{
    return MakePtr<CCmdShear>(CCmdShear::Factor{m_shearFactor}, m_shearMode);
}

O2DLtGeneral CShearHandleDrag::GetLiveTransform(CSelection& selection) const
{
    // The shear command's transform in frame space: along x or y about the corner on the fixed edge.
    const CRect frame = selection.GetFrameRect();
    // Mode 0 shears along x and holds the bottom edge, 3 along x and holds the top; 1 shears along
    // y and holds the right edge, 2 along y and holds the left. One corner is enough, as a shear
    // about it leaves the whole edge through it in place.
    const bool fixedBottomRight = m_shearMode == 0 || m_shearMode == 1;
    const CPoint fixed = fixedBottomRight ? CPoint(frame.right, frame.bottom) : CPoint(frame.left, frame.top);
    if (m_shearMode == 0 || m_shearMode == 3)
        return O2DLtGeneral(fixed, O2DLtShearX(m_shearFactor));
    return O2DLtGeneral(fixed, O2DLtShearY(m_shearFactor));
}

void CShearHandleDrag::AdjustReadOut(CSelection&, SelectionFeedback& feedback, CRect&,
                                     O2DLtGeneral& transform) const
{
    // The read-out holds the shear along x: the side handles keep the objects' own.
    if (GetHandleKind() == HandleGeometry::kTop || GetHandleKind() == HandleGeometry::kBottom)
        feedback.SetShear(feedback.GetShear() + m_shearFactor);
    // The tool's extra transform goes before the read-out's own, the reverse of the rotation,
    // which is added after it.
    transform = HandleDragThen(m_tool.GetExtraTransform(), transform);
}

// ---- Rotation centre ----

CCentreHandleDrag::CCentreHandleDrag(CSelectMt& tool, unsigned handleKind)
    : CHandleDrag(tool, DragKind::MoveCentre, handleKind)
{
}

void CCentreHandleDrag::begin() { m_tool.BeginCentreDrag(); }
void CCentreHandleDrag::Move(UINT flags) { m_tool.CentreDragStep(flags); }
void CCentreHandleDrag::Finish(UINT flags) { m_tool.FinishCentreDrag(flags); }

void CCentreHandleDrag::Begin()
{
    CSelection* current = m_tool.selection();
    if (!current || current->IsEmpty()) {
        OC_VERIFY(!"centre drag on an empty selection");
        return;
    }
    // A drag that ends without a step therefore puts the centre back where it was.
    m_liveCentre = current->GetReferencePoint();
}

void CCentreHandleDrag::Step(UINT flags)
{
    CSelection* current = m_tool.selection();
    if (!current || current->IsEmpty())
        return;
    CSize offset = m_tool.GetDragCurrent() - m_tool.GetDragStart();
    m_tool.tileToSpread().ApplyTo(offset);
    // The selection keeps its old reference point until Place, so adding the whole travel to it on
    // each step does not accumulate.
    const CPoint moved = current->GetReferencePoint() + offset;
    m_liveCentre = moved;
    // The snapped point overwrites m_liveCentre; without a snapping manager the unsnapped one set
    // just before remains.
    if (SnappingManager* snap = m_tool.snapping())
        snap->SnapPoint(moved, m_liveCentre, SnapRequest{HandleDragSnapKeys(flags), m_tool.selectionSpread()});
}

// Writes the live centre to the selection directly and makes no command; until this call the steps
// change m_liveCentre alone.
void CCentreHandleDrag::Place() const
{
    CSelection* current = m_tool.selection();
    if (current && !current->IsEmpty())
        current->SetReferencePoint(m_liveCentre);
}

void CCentreHandleDrag::RenderFeedback(OrvexGDI::CRenderContextStack& context) const
{
    m_tool.RenderCentreFeedback(context);
}
