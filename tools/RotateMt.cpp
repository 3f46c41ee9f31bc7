/*
 * Sets up the select tool for turning and slanting by supplying corner and edge handles, drawing
 * them over the base feedback, and adding a rotation box to the context bar. Edits in that box go
 * through two stages: tracking notifications turn the objects directly, and the commit takes that
 * turn back and issues a single command for the whole angle. m_savedRotation links the stages,
 * holding the angle from before the first notification. Angles are in hundredths of a degree.
 */
#include "tools/RotateMt.h"

#include "commands/CmdRotate.h"
#include "commands/CmdShear.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCAngle.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/uicore/CmdUI.h"
#include "document/Selection.h"
#include "render/ViewRedrawHint.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <cmath>

namespace {

using HandleGeometry::HandleList;

constexpr int kRotateCmdLineColour = 1199;
constexpr int kRotateCmdLineWidth = 183;
constexpr int kRotateCmdLineStyle = 184;
constexpr int kRotateHelpEmpty = 7;
constexpr int kRotateHelpSelected = 8;
// The corner circles: layer colour, a little see-through, two pixels wide.
constexpr int kRotateCornerTransparency = 160;
constexpr int kRotateCornerPenPixels = 2;

} // namespace

// Both notification codes of the rotation box share one handler, which tells a live step from a
// commit by the code in the header.
BEGIN_MESSAGE_MAP(CRotateMt, CSelectMt)
    ON_COMMAND(CRotateMt::kResetRotationCentreCommand, &CRotateMt::OnResetRotationCentre)
    ON_UPDATE_COMMAND_UI(CRotateMt::kCurrentRotationControl, &CRotateMt::OnUpdateCurrentRotation)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CRotateMt::kCurrentRotationControl, &CRotateMt::OnCurrentRotationNotify)
    ON_NOTIFY(0, CRotateMt::kCurrentRotationControl, &CRotateMt::OnCurrentRotationNotify)
END_MESSAGE_MAP()

CRotateMt::CRotateMt() = default;
CRotateMt::~CRotateMt() = default;

// ---- Handles ----

HandleList CRotateMt::GetRotateHandles() const
{
    CSelection* current = selection();
    if (!current || current->IsEmpty() || !current->CanRotate())
        return {};
    // The handle size is in pixels and the frame is not, so it is converted at the current zoom.
    return HandleGeometry::AddHandlesOnRect(current->GetFrameRect(), HandleGeometry::kCorners, false,
                                            pixelsToTile(GetHandleSize()));
}

HandleList CRotateMt::GetShearHandles() const
{
    // Whatever can be turned can be slanted, as in the select tool.
    CSelection* current = selection();
    if (!current || current->IsEmpty() || !current->CanRotate())
        return {};
    const CRect frame = current->GetFrameRect();
    // The frame decides which edges get a handle, and the set can be empty even though the
    // selection can be turned.
    const unsigned set = HandleGeometry::ShearHandleSet(frame);
    if (set == 0)
        return {};
    return HandleGeometry::AddHandlesOnRect(frame, set, false, pixelsToTile(GetHandleSize()));
}

void CRotateMt::RenderSelectionFeedback(OrvexGDI::CRenderContextStack& context) const
{
    // The base feedback comes first so that the circles and squares lie on top of it.
    CSelectMt::RenderSelectionFeedback(context);
    CSelection* current = selection();
    if (!current || current->IsEmpty())
        return;
    // Handles are in frame space. The extra transform, the object transform and the step to tile
    // space are appended in that order, and changing it would move the handles off the objects.
    const O2DLtGeneral place = [&] {
        O2DLtGeneral transform = GetExtraTransform();
        transform += objectTransform();
        transform += spreadToTile();
        return transform;
    }();
    // Halving a size of 1 would give 0 and an invisible handle, so at least 1 is kept.
    const int half = std::max(1, pixelsToTile(GetHandleSize()) / 2);
    const COLORREF colour = GetLayerHighlightColour();
    CBrushSession white(context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF)));
    {
        // The enclosing block ends the corner pen's session before the edges open their own, while
        // the white brush serves both.
        const HandleList corners = GetRotateHandles();
        CPenSession pen(context, MakePtr<CGDIPen>(colour, BYTE(kRotateCornerTransparency),
                                                  double(pixelsToTile(kRotateCornerPenPixels))));
        for (CPoint point : corners.points) {
            place.ApplyTo(point);
            context.Ellipse(CRect(point.x - half, point.y - half, point.x + half, point.y + half));
        }
    }
    const HandleList edges = GetShearHandles();
    CPenSession pen(context, MakePtr<CGDIPen>(colour, BYTE(192), double(std::max(1, pixelsToTile(1)))));
    for (CPoint point : edges.points) {
        place.ApplyTo(point);
        context.Rectangle(CRect(point.x - half, point.y - half, point.x + half, point.y + half));
    }
}

// ---- Double click ----

void CRotateMt::DoubleClickAction(const CPoint& tile)
{
    // A double click on a handle keeps its meaning from the select tool.
    if (m_hitMode == HitMode::Handle) {
        CSelectMt::DoubleClickAction(tile);
        return;
    }
    CVantilDoc* document = GetDocument();
    CSelection* current = selection();
    if (!document || !current || current->IsEmpty())
        return;
    const CPtr<CBaseDo>& first = current->GetObjects().front();
    if (!first)
        return;
    // Both amounts are read before any command runs, since the first command already changes the
    // object. Only the first object is consulted: if it is neither turned nor slanted, nothing
    // happens, whatever the others look like.
    const int angle = first->GetRotationAngle();
    const double shear = first->GetShearX();
    if (angle == 0 && shear == 0.0)
        return;
    // Opened only once there is something to do, so no empty group is made. It joins the two
    // commands into one undo step.
    const CCmdGroupScope group(document);
    // An object at 3000 gets a turn of 30 degrees back, and the shear command then works on it
    // with its turn already gone.
    if (angle != 0)
        document->DoCommand(MakePtr<CCmdRotate>(OCAngle(OCAngle::SafeSubtract(0, angle)), 0));
    if (shear != 0.0)
        document->DoCommand(MakePtr<CCmdShear>(CCmdShear::Factor{-shear}, 0));
}

// ---- Context toolbar ----

void CRotateMt::BuildContextBar()
{
    CSelection* current = selection();
    const bool empty = !current || current->IsEmpty();
    if (empty) {
        CSelectMt::BuildContextBar();
    } else {
        // A single object gets just the line controls, while several get the select tool's whole
        // bar; both are followed by the rotation controls.
        if (current->GetCount() == 1) {
            for (const int command : {kRotateCmdLineColour, kRotateCmdLineWidth, 0, kRotateCmdLineStyle})
                AddContextBarControl(command);
        } else {
            CSelectMt::BuildContextBar();
        }
        AddContextBarControl(0);
        AddContextBarControl(int(kCurrentRotationControl));
        AddContextBarControl(int(kResetRotationCentreCommand));
    }
    // Set after the bar is built, so this topic is the last one given to the view.
    if (CVantilView* view = GetView())
        view->SetHowToTopic(empty ? kRotateHelpEmpty : kRotateHelpSelected);
}

// ---- Commands ----

void CRotateMt::OnResetRotationCentre()
{
    CSelection* current = selection();
    if (!GetView() || !current || current->IsEmpty())
        return;
    // Acts on the selection directly and issues no document command, so only the feedback needs
    // redrawing.
    current->ResetReferencePoint();
    RedrawFeedbackIfIdle();
}

void CRotateMt::OnUpdateCurrentRotation(CCmdUI* ui)
{
    CSelection* current = selection();
    if (!current || current->IsEmpty()) {
        ui->Enable(FALSE);
        return;
    }
    ui->Enable(TRUE);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(ui));
    // The box is not refreshed while the user is typing in it or has it dropped down, or the value
    // being chosen would be replaced.
    if (!edit || edit->HasFocus() || edit->GetDroppedState())
        return;
    const CPtr<CBaseDo>& first = current->GetObjects().front();
    const int angle = first ? first->GetRotationAngle() : 0;
    edit->SetValue(OCUnit(angle / 100.0, OCUnit::kDegrees), true);
}

void CRotateMt::OnCurrentRotationNotify(NMHDR* header, LRESULT*)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    CSelection* current = selection();
    if (!view || !document || !current || current->IsEmpty())
        return;
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    auto* edit = record ? dynamic_cast<CXTPUnitEdit*>(record->pControl) : nullptr;
    if (!OC_VERIFY(edit && edit->GetUnitCtrl()))
        return;
    // The first notification of an edit records the starting angle and opens the tool change. A
    // commit with no tracking before it passes here too, so the EndToolChange at the bottom has
    // its counterpart either way.
    if (m_savedRotation < 0) {
        m_savedRotation = current->GetRotationAngle();
        view->BeginToolChange();
    }
    OCUnit value;
    edit->GetUnitCtrl()->GetValue(value);
    // Fractions below a hundredth are cut off, not rounded, and the result is brought into one
    // turn: -90 degrees becomes -9000 and then 27000.
    const int wanted = OCAngle::Normalise(std::int64_t(std::trunc(value.GetValue(OCUnit::kDegrees) * 100.0)));
    const CPoint centre = current->GetReferencePoint();

    if (header->code == CXTPUnitEdit::kNotifyTracking) {
        // Live: the objects turn without a command; the commit replaces this by one undoable turn.
        CViewRedrawHint stop(CViewRedrawHint::kStopRender);
        // Rendering is told to stop before the objects are altered outside a command.
        document->BroadcastHint(Broadcast::Redraw, &stop);
        current->UpdateBounds();
        // Kept from before the turn, because the redraw has to cover the place the objects leave
        // as well as the one they reach.
        const CRect before = current->GetVisualBounds();
        // Each step turns by the difference from the present angle, not from the saved one.
        // Starting at 1000, wanted values of 3000 and then 4000 turn by 2000 and then by 1000.
        current->RotateAbout(centre, OCAngle::SafeSubtract(wanted, current->GetRotationAngle()));
        current->MarkChanged();
        current->UpdateBounds();
        const CRect area = UnionOf(before, current->GetVisualBounds());
        CViewRedrawHint redraw(CViewRedrawHint::kArea | CViewRedrawHint::kRedrawWaiting,
                               CSpreadRect(current->GetSpreadIndex(), area, true));
        document->BroadcastHint(Broadcast::Redraw, &redraw);
        return;
    }
    const int saved = m_savedRotation;
    // Cleared before the command is issued, so the next notification starts a new edit.
    m_savedRotation = -1;
    // The live turn is taken back first so that the command starts from the original state and its
    // undo returns there. With 1000 saved and the objects now at 4000, this turns by -3000 and the
    // command below turns by 3000. Without it the turn would be applied twice.
    const int back = OCAngle::SafeSubtract(saved, current->GetRotationAngle());
    if (back != 0) {
        current->RotateAbout(centre, back);
        current->MarkChanged();
        current->UpdateBounds();
    }
    const int delta = OCAngle::SafeSubtract(wanted, saved);
    // Coming back to the starting angle leaves no undo step, but the tool change is still closed.
    if (delta != 0)
        document->DoCommand(MakePtr<CCmdRotate>(OCAngle(delta), 0));
    view->EndToolChange();
}
