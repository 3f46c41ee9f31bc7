/*
 * Shows the selection's position, size, rotation and shear in six fields and turns a committed
 * field into undoable commands on the document. Readings come in through OnUpdatePane,
 * OnViewFeedback or OnPaneShown, pass through RefreshReadout and end in SetReadout, which also
 * sets which fields are enabled. Edits go the other way: a field's notification reaches
 * OnFieldCommitted, and ApplyMove, ApplyResize, ApplyShear or CommitRotation builds the command
 * from the field, the chosen anchor point and the selection's frame. The angle slider is the
 * special case: while it slides, the objects themselves are turned without a command, and they
 * must be turned back before the command runs or the rotation is dropped. m_turning marks the
 * pane's own broadcasts during such a turn, so that it does not answer them.
 */
#include "panes/TransformPane.h"

#include "commands/CmdRotate.h"
#include "commands/CmdShear.h"
#include "commands/CmdTransform.h"
#include "commands/CmdTranslate.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/DrawingScale.h"
#include "document/Selection.h"
#include "document/SelectionFeedback.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "panes/ObjectAnchorCtrl.h"
#include "panes/TransformPaneMath.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/OUIUnitSlidingSpinningEdit.h"
#include "render/ViewRedrawHint.h"
#include "tools/BaseMt.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <cmath>
#include <mutex>
#include <numbers>
#include <utility>

namespace {

// The bounds are -2^29 and 2^29 - 1, so even the distance between them, 1073741823, fits a 32-bit
// int.
constexpr int kTransformOuterLow = -536870912;
constexpr int kTransformOuterHigh = 536870911;
// The fields of lengths are as wide as "-123.45 mm" needs in the desktop's font, which leaves no room for the
// anchor beside them: it stands under them, beside the angle and shear fields, whose texts are short.
const CRect kTransformLockArea(228, 9, 248, 49);
constexpr int kLockX = 240;   // the bracket's upright and the lock's centre

// Hints after which a rotation in progress no longer turns the objects it started with.
bool endsLiveRotation(int hint)
{
    return hint == Broadcast::FullReset || hint == Broadcast::SelectionChanging || hint == Broadcast::SelectionChanged
           || hint == Broadcast::ObjectsRemoving || hint == Broadcast::ObjectsRemoved
           || hint == Broadcast::DocModelReplaced || hint == Broadcast::ViewActivated
           || hint == Broadcast::DocumentClosing;
}

// Hints on which the ranges, the enabled states and the readout are all worked out again;
// OnUpdatePane adds kNewDocumentHint to these.
bool isTransformSelectionHint(int hint)
{
    return hint == 0 || hint == 2 || hint == 7 || hint == 13;
}

// std::lround rounds halves away from zero, 2.5 to 3 and -2.5 to -3, so equal distances to either
// side of zero round alike.
long roundHalfAway(double value)
{
    return static_cast<long>(std::lround(value));
}

} // namespace

// The ranged entries go by the numeric ids, from the lower to the higher, so renumbering the
// fields changes which of them are covered. Shear has its own entry for commits. The end of an
// angle slide arrives as kNotifySlideEnd.
BEGIN_MESSAGE_MAP(TransformPane, VNDockPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
    ON_COMMAND(TransformPane::kAnchor, &TransformPane::OnAnchorClicked)
    ON_NOTIFY_RANGE(OUIUnitSpinningEdit::kNotifyCommitted, TransformPane::kFieldY, TransformPane::kFieldX,
                    &TransformPane::OnFieldCommitted)
    ON_NOTIFY_RANGE(OUIUnitSpinningEdit::kNotifyCommitted, TransformPane::kFieldShear, TransformPane::kFieldShear,
                    &TransformPane::OnFieldCommitted)
    ON_NOTIFY_RANGE(OUIUnitSpinningEdit::kNotifyTabForward, TransformPane::kFieldY, TransformPane::kFieldShear,
                    &TransformPane::OnFieldTab)
    ON_NOTIFY_RANGE(OUIUnitSpinningEdit::kNotifyTabBackward, TransformPane::kFieldY, TransformPane::kFieldShear,
                    &TransformPane::OnFieldBackTab)
    ON_NOTIFY(OUIUnitSpinningEdit::kNotifySliding, TransformPane::kFieldAngle, &TransformPane::OnAngleSliding)
    ON_NOTIFY(OUIUnitSpinningEdit::kNotifySlideEnd, TransformPane::kFieldAngle, &TransformPane::OnAngleSlideEnd)
END_MESSAGE_MAP()

TransformPane::TransformPane() : VNDockPane(kPaneId, 1489u, CSize(250, 112), CSize(250, 112), CSize(250, 112)) {}

// A slide still in progress has altered the objects without a command, so they are put back before
// the pane goes.
TransformPane::~TransformPane()
{
    CancelRotation();
}

int TransformPane::OnCreate(CREATESTRUCT*)
{
    SetAsFixedSize(true);
    const DWORD style = WS_CHILD | WS_VISIBLE;
    // The four length fields hold internal units and only display inches until OnScaleChanged sets
    // the drawing's unit. Code that reads or writes them therefore uses OCUnit::kInternal whatever
    // the user sees.
    const auto makeLength = [&](std::unique_ptr<OUIUnitSpinningEdit>& field, int id) {
        field = std::make_unique<OUIUnitSpinningEdit>(-1);
        field->Create(style, CRect(), this, static_cast<UINT>(id));
        field->SetUnit({OCUnit::kInternal, 1.0});
        // The full range of a 32-bit int serves until UpdateFieldRanges narrows it to the
        // selection.
        field->SetRange(OCUnit(-2147483648.0, OCUnit::kInternal), OCUnit(2147483647.0, OCUnit::kInternal));
        field->SetDisplayUnit({OCUnit::kInches, 1.0});
        field->SetValue(OCUnit(0.0, OCUnit::kInternal));
    };
    makeLength(m_x, kFieldX);
    makeLength(m_y, kFieldY);
    makeLength(m_w, kFieldW);
    makeLength(m_h, kFieldH);
    m_angle = std::make_unique<OUIUnitSlidingSpinningEdit>(OUIUnitSpinningEdit::kSpinWrap);
    m_angle->Create(style, CRect(), this, kFieldAngle);
    m_angle->SetUnit({OCUnit::kDegrees, 1.0});
    m_angle->SetPrecision(0, 2);
    m_angle->SetRange(OCUnit(-180.0, OCUnit::kDegrees), OCUnit(180.0, OCUnit::kDegrees));
    m_angle->SetValue(OCUnit(0.0, OCUnit::kDegrees));
    m_angle->SetCanOverrideStickys(true);
    for (const double sticky : {-135.0, -90.0, -45.0, 0.0, 45.0, 90.0, 135.0})
        m_angle->AddStickyValue(sticky, 2.0);
    m_shear = std::make_unique<OUIUnitSpinningEdit>(-1);
    m_shear->Create(style, CRect(), this, kFieldShear);
    m_shear->SetUnit({OCUnit::kDegrees, 1.0});
    // The limits stay short of 90 degrees, where the tangent, and with it the shear factor, has no
    // finite value.
    m_shear->SetRange(OCUnit(-89.0, OCUnit::kDegrees), OCUnit(89.0, OCUnit::kDegrees));
    m_shear->SetValue(OCUnit(0.0, OCUnit::kDegrees));
    // The fields' labels are painted beside them, so a screen reader is told their names.
    const std::pair<OUIUnitSpinningEdit*, UINT> names[] = {{m_x.get(), 735}, {m_y.get(), 743}, {m_w.get(), 745},
                                                           {m_h.get(), 744}, {m_angle.get(), 2253}, {m_shear.get(), 661}};
    for (const auto& [field, text] : names)
        field->SetAccessibleName(LoadResString(text).remove(QLatin1Char(':')));
    m_anchor = std::make_unique<CObjectAnchorCtrl>();
    m_anchor->Create(CRect(), this, kAnchor);
    // Same anchor as GetAnchorIndex reports before the control exists.
    m_anchor->SetSelectedPoint(kTransformAnchorCentre);
    // Zero lets the creation of the window go on; -1 would make it fail.
    return 0;
}

void TransformPane::OnSize(UINT, int, int)
{
    // The anchor is the last control OnCreate makes, so once it exists all the fields do too, and
    // a size message that comes earlier is passed over.
    if (!m_anchor)
        return;
    m_x->MoveWindow(16, 12, 98, 20);
    m_y->MoveWindow(16, 35, 98, 20);
    m_w->MoveWindow(134, 12, 94, 20);
    m_h->MoveWindow(134, 35, 94, 20);
    m_anchor->MoveWindow(3, 62, 47, 47);
    m_angle->MoveWindow(72, 75, 70, 20);
    m_shear->MoveWindow(164, 75, 70, 20);
}

void TransformPane::OnPaint()
{
    QPainter* painter = GetPaintPainter();
    if (!painter)
        return;
    const QPalette palette = QApplication::palette();
    CRect client;
    GetClientRect(&client);
    painter->fillRect(QRect(0, 0, client.Width(), client.Height()), palette.color(QPalette::Window));
    painter->setPen(palette.color(QPalette::WindowText));
    painter->setFont(QApplication::font());
    const struct {
        UINT text;
        QRect box;
    } labels[] = {{735, QRect(1, 14, 15, 15)}, {743, QRect(1, 37, 15, 15)}, {745, QRect(117, 14, 17, 15)},
                  {744, QRect(117, 37, 17, 15)}};
    for (const auto& label : labels)
        painter->drawText(label.box, Qt::AlignCenter | Qt::TextDontClip, LoadResString(label.text));
    painter->drawText(QRect(56, 77, 16, 16), Qt::AlignCenter, QStringLiteral("\u2220"));
    painter->drawText(QRect(148, 77, 16, 16), Qt::AlignCenter, QStringLiteral("\u2225"));
    // The line parts the lengths from the turns, beside the anchor.
    painter->drawLine(56, 64, client.Width() - 4, 64);
    // The bracket that ties width to height is drawn only while the lock is on. Its upright stops
    // at y 22 and starts again at 43, which leaves room for the padlock drawn below.
    if (m_aspectLock) {
        QPen pen(palette.color(QPalette::Highlight), 2);
        painter->setPen(pen);
        painter->drawPolyline(QPolygon({QPoint(230, 18), QPoint(kLockX, 18), QPoint(kLockX, 22)}));
        painter->drawPolyline(QPolygon({QPoint(kLockX, 43), QPoint(kLockX, 48), QPoint(230, 48)}));
    }
    painter->setPen(palette.color(m_aspectLock ? QPalette::Highlight : QPalette::Mid));
    painter->drawRect(QRect(kLockX - 5, 28, 10, 8));
    // Qt counts arc angles in sixteenths of a degree: 180 * 16 is a half circle, and from 0 it
    // runs over the top, which makes the padlock's shackle.
    painter->drawArc(QRect(kLockX - 3, 23, 6, 9), 0, 180 * 16);
}

void TransformPane::OnLButtonUp(UINT, CPoint point)
{
    if (!kTransformLockArea.PtInRect(point))
        return;
    SetAspectLock(!m_aspectLock);
}

CRect TransformPane::GetLockArea()
{
    return kTransformLockArea;
}

void TransformPane::SetAspectLock(bool on)
{
    m_aspectLock = on;
    // Only the lock's own area is repainted, so everything OnPaint draws differently for the lock
    // has to stay inside kTransformLockArea.
    InvalidateRect(&kTransformLockArea);
    // The lock is one of the facts the field states are computed from.
    UpdateFieldStates();
}

int TransformPane::GetAnchorIndex() const
{
    return m_anchor ? m_anchor->GetSelectedPoint() : kTransformAnchorCentre;
}

void TransformPane::SetAnchorIndex(int anchor)
{
    if (m_anchor)
        m_anchor->SetSelectedPoint(anchor);
}

OUIUnitSpinningEdit* TransformPane::GetField(int id) const
{
    switch (id) {
    case kFieldX: return m_x.get();
    case kFieldY: return m_y.get();
    case kFieldW: return m_w.get();
    case kFieldH: return m_h.get();
    case kFieldAngle: return m_angle.get();
    case kFieldShear: return m_shear.get();
    default: return nullptr;
    }
}

// m_x is null until OnCreate has run, so it stands here for the controls as a whole.
bool TransformPane::hasEditTarget() const
{
    return GetDocument() && GetView() && m_x;
}

void TransformPane::SetDocumentView(CVantilDoc* document, CVantilView* view)
{
    // The objects turned live belong to the document going away: they go back first.
    if (document != GetDocument() || view != GetView())
        CancelRotation();
    // The base class switches the pane to the new pair, so the cancel above must come first: it
    // reaches the old document and view through GetDocument and GetView.
    VNDockPane::SetDocumentView(document, view);
    if (!document)
        UpdateFieldStates();
}

void TransformPane::OnUpdatePane(int hint, OCObject*)
{
    // The broadcasts of turnLive and redrawSelection come back here. Answering them would refill
    // the fields in the middle of a turn.
    if (m_turning)
        return;
    // The cancel comes before the refresh below, so the fields are filled from the objects as they
    // stand after being turned back.
    if (IsRotating() && endsLiveRotation(hint))
        CancelRotation();
    if (!hasEditTarget())
        return;
    // DeferWhileScripted is asked only for hints that matter to the fields. When it returns true
    // nothing is filled here; OnDeferredRefresh carries out the same three steps.
    if ((isTransformSelectionHint(hint) || hint == kNewDocumentHint) && !DeferWhileScripted()) {
        UpdateFieldRanges();
        // Set on its own because RefreshReadout may find no geometry, or the pane may be hidden,
        // and then SetReadout never gets as far as the states.
        UpdateFieldStates();
        RefreshReadout();
    }
}

void TransformPane::OnDeferredRefresh()
{
    if (m_turning || !hasEditTarget())
        return;
    UpdateFieldRanges();
    UpdateFieldStates();
    RefreshReadout();
}

// Only the displayed unit changes. The values stay in internal units, so no edit is applied and
// nothing is rounded in the document.
void TransformPane::OnScaleChanged(const CDrawingScale& scale)
{
    if (!m_x)
        return;
    const CDrawingScale::Unit unit = scale.GetWorldUnit();
    for (OUIUnitSpinningEdit* field : {m_x.get(), m_y.get(), m_w.get(), m_h.get()})
        field->SetDisplayUnit({unit.first, unit.second});
}

// SetReadout ignores a pane that is not showing, so the fields may be out of date by the time it
// appears and are filled here.
void TransformPane::OnPaneShown()
{
    if (CVantilView* view = GetView())
        view->UpdateMouseFeedback(0x12);
    RefreshReadout();
}

void TransformPane::OnViewFeedback(int)
{
    // During a slide the slider leads; a readout taken from the half-turned objects is not wanted.
    if (!IsRotating() && !DeferWhileScripted())
        RefreshReadout();
}

void TransformPane::OnAnchorClicked()
{
    // X and Y show the position of the chosen anchor point, so another anchor means other numbers
    // although nothing has moved.
    OnPaneShown();
}

void TransformPane::RefreshReadout()
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    if (!view || !document)
        return;
    SelectionFeedback readout;
    const auto* tool = dynamic_cast<const CBaseMt*>(view->GetMouseTool());
    // A tool in the middle of a drag is asked first, so the fields follow the drag; otherwise the
    // selection's frame is used. When neither gives geometry the fields keep what they had.
    if ((tool && tool->GetDragGeometry(readout)) || document->GetSelection()->GetFrameInfo(readout))
        SetReadout(readout);
}

void TransformPane::SetReadout(const SelectionFeedback& readout)
{
    CVantilView* view = GetView();
    if (!IsPaneShowing() || !view || !GetDocument() || !m_x)
        return;
    CRect r = readout.GetBounds();
    // A drag can give a rectangle with its sides swapped; normalizing it keeps width and height
    // from going negative.
    r.NormalizeRect();
    const O2DLtGeneral toRuler = view->GetRulerZeroTransform();
    m_w->SetValue(OCUnit(r.Width(), OCUnit::kInternal));
    m_h->SetValue(OCUnit(r.Height(), OCUnit::kInternal));
    // The anchor is picked on the untransformed rectangle, then carried through the object's
    // transform and on into ruler coordinates. ApplyMove goes back the same way, so the two must
    // be changed together.
    CPoint anchor = TransformAnchorPoint(r, GetAnchorIndex());
    readout.GetTransform().ApplyTo(anchor);
    toRuler.ApplyTo(anchor);
    m_x->SetValue(OCUnit(anchor.x, OCUnit::kInternal));
    m_y->SetValue(OCUnit(anchor.y, OCUnit::kInternal));
    // While the slider turns the selection the field shows where the slider is.
    if (!IsRotating())
        m_angle->SetValue(OCUnit(TransformFieldAngle(readout.GetAngle()), OCUnit::kDegrees));
    m_anchor->SetRotation(readout.GetAngle());
    // The readout holds shear as a factor, the tangent of the angle: a factor of 1 shows as 45
    // degrees.
    m_shear->SetValue(OCUnit(std::atan(readout.GetShear()) * 180.0 / std::numbers::pi, OCUnit::kDegrees));
    // The first flag is for height and the second for width. Both are kept in members because
    // UpdateFieldStates also runs without a readout, for example when the lock is clicked.
    m_heightFixed = readout.GetFirstFlag();
    m_widthFixed = readout.GetSecondFlag();
    UpdateFieldStates();
}

void TransformPane::UpdateFieldStates()
{
    if (!m_x)
        return;
    // With no project every field is off: there is nothing to place or size.
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    TransformFieldFacts facts;
    facts.hasSpreads = document && selection && document->GetSpreadCount() > 0;
    // Leaves before the selection is read, since it may be null here; the remaining facts keep
    // their defaults.
    if (!facts.hasSpreads) {
        applyFieldStates(ComputeTransformFieldStates(facts));
        return;
    }
    facts.selectionEmpty = selection->IsEmpty();
    facts.lockedObject = selection->HasLockedObject();
    facts.keyCamera = selection->HasKeyCamera();
    facts.canRotate = selection->CanRotate();
    // What cannot be turned cannot be sheared either.
    facts.canShear = facts.canRotate;
    facts.aspectLock = m_aspectLock;
    facts.widthFixed = m_widthFixed;
    facts.heightFixed = m_heightFixed;
    applyFieldStates(ComputeTransformFieldStates(facts));
}

void TransformPane::applyFieldStates(const TransformFieldStates& states)
{
    m_x->EnableWindow(states.position);
    m_y->EnableWindow(states.position);
    m_anchor->EnableWindow(states.position);
    m_w->EnableWindow(states.width);
    m_h->EnableWindow(states.height);
    m_angle->EnableWindow(states.angle);
    m_shear->EnableWindow(states.shear);
}

void TransformPane::UpdateFieldRanges()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    if (!document || !view || !m_x)
        return;
    CSelection* selection = document->GetSelection();
    // The spreads are laid out one beside another: a selection may go as far as coordinates reach.
    CRect limits(kTransformOuterLow, kTransformOuterLow, kTransformOuterHigh, kTransformOuterHigh);
    selection->UpdateBounds();
    CRect b = selection->GetBounds();
    const O2DLtGeneral toRuler = view->GetRulerZeroTransform();
    // The limits are set in ruler coordinates, the ones X and Y are shown in.
    toRuler.ApplyTo(b);
    const double width = b.Width();
    const double height = b.Height();
    const auto range = [](OUIUnitSpinningEdit& field, double low, double high) {
        field.SetRange(OCUnit(low, OCUnit::kInternal), OCUnit(high, OCUnit::kInternal));
    };
    // The selection's size comes off the upper bound so its far edge stays within reach: with a
    // width of 1000, X goes up to 536870911 - 1000 = 536869911.
    range(*m_x, limits.left, limits.right - width);
    range(*m_y, limits.top, limits.bottom - height);
    // Width may grow only as far as the room between the selection's left edge and the outer
    // bound; height likewise from its top.
    range(*m_w, 0.0, static_cast<double>(limits.right) - b.left);
    range(*m_h, 0.0, static_cast<double>(limits.bottom) - b.top);
    m_shear->SetRange(OCUnit(-89.0, OCUnit::kDegrees), OCUnit(89.0, OCUnit::kDegrees));
}

CRect TransformPane::frameRect() const
{
    return GetDocument()->GetSelection()->GetFrameRect();
}

// Moves the selection so that its anchor point lands on the typed position. Both fields are read
// whichever was committed. With the anchor at x 1000 and a target of 1500, both in page
// coordinates, the delta is 500.
void TransformPane::ApplyMove()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    if (!document || !view || document->GetSelection()->IsEmpty())
        return;
    CPoint target(roundHalfAway(m_x->GetValue(OCUnit::kInternal)), roundHalfAway(m_y->GetValue(OCUnit::kInternal)));
    view->GetRulerZeroInverseTransform().ApplyTo(target);
    CSelection* selection = document->GetSelection();
    CPoint anchor = TransformAnchorPoint(frameRect(), GetAnchorIndex());
    selection->GetObjectTransform().ApplyTo(anchor);
    const CPoint delta(target.x - anchor.x, target.y - anchor.y);
    // Committing a field without changing it leaves no undo step.
    if (delta.x == 0 && delta.y == 0)
        return;
    liftStencilBeforeMove();
    CCmdGroupScope step(document);
    step.DoCommand(MakePtr<CCmdTranslate>(O2DLtTranslate(delta)));
}

// Scales the selection's frame to the typed size, then shifts it to suit the anchor. widthChanged
// tells which field was committed, for the case where the aspect lock ties the two together.
void TransformPane::ApplyResize(bool widthChanged)
{
    CVantilDoc* document = GetDocument();
    if (!document || !GetView() || document->GetSelection()->IsEmpty())
        return;
    CSelection* selection = document->GetSelection();
    const CRect f = frameRect();
    const double fw = f.Width();
    const double fh = f.Height();
    double sx = 1.0;
    double sy = 1.0;
    if (!TransformResizeScale(m_w->GetValue(OCUnit::kInternal), m_h->GetValue(OCUnit::kInternal), fw, fh,
                              m_aspectLock, widthChanged, sx, sy))
        return;
    double ex = 0.0;
    double ey = 0.0;
    // With a frame width of 100 and sx of 2 the growth passed in is 100. The helper turns it into
    // ex and ey according to the anchor, and the scaled frame is moved back by them.
    TransformAnchorShift(GetAnchorIndex(), fw * sx - fw, fh * sy - fh, ex, ey);
    const O2DLtGeneral objectTransform = selection->GetObjectTransform();
    // The scale is meant for the untransformed frame, so the chain is: undo the object transform,
    // scale about the frame's top left corner and shift, then apply the object transform again. In
    // another order a rotated object would be stretched along the page's axes instead of its own.
    // A transform without an inverse counts as identity in the first step.
    O2DLtGeneral transform = objectTransform.GetInverse().value_or(O2DLtGeneral());
    transform += O2DLtGeneral::TransformPlusTranslate(O2DLtGeneral(CPoint(f.left, f.top), O2DLtScale(sx, sy)),
                                                      CSize(-roundHalfAway(ex), -roundHalfAway(ey)));
    transform += objectTransform;
    liftStencilBeforeMove();
    CCmdGroupScope step(document, LoadResString(391));
    step.DoCommand(MakePtr<CCmdTransform>(transform, 391));
}

void TransformPane::ApplyShear()
{
    CVantilDoc* document = GetDocument();
    if (!document || !GetView() || document->GetSelection()->IsEmpty())
        return;
    const TransformShearSteps steps =
        TransformShearStepsFor(m_shear->GetValue(OCUnit::kDegrees), document->GetSelection()->GetShearX());
    // The two steps would cancel each other out, as with -1000 and 1000, so no command is made.
    if (steps.applyNew == -steps.removePresent)
        return;
    const int kind = TransformShearKind(GetAnchorIndex());
    liftStencilBeforeMove();
    CCmdGroupScope step(document);
    // The present shear is taken out before the new one goes in, because the field gives a total
    // and not an addition. The group makes the pair one undo step.
    step.DoCommand(MakePtr<CCmdShear>(OCAngle(steps.removePresent), kind));
    step.DoCommand(MakePtr<CCmdShear>(OCAngle(steps.applyNew), kind));
}

// Turns the remembered objects directly, with no command, and adds the angle to m_liveTurn. After
// turns of 500 and -300 the sum is 200, so turnLive(-m_liveTurn) turns them back and leaves it at
// 0.
void TransformPane::turnLive(int angle)
{
    CVantilDoc* document = GetDocument();
    if (angle == 0 || !document)
        return;
    CViewRedrawHint stop(CViewRedrawHint::kStopRender);
    // The earlier value is restored afterwards rather than false, so a nested call does not clear
    // the flag for the one around it.
    const bool wasTurning = std::exchange(m_turning, true);
    document->BroadcastHint(Broadcast::Redraw, &stop);
    m_turning = wasTurning;
    // Taken after the broadcast has asked rendering to stop, and held while the objects change so
    // that drawing does not read them half turned.
    const std::lock_guard drawing(document->GetRenderDataLock());
    const O2DLtGeneral rotation(m_pivot, O2DLtRotate(angle));
    for (const CPtr<CBaseDo>& object : m_turnedObjects) {
        object->Transform(rotation);
        object->RotateBy(angle);
    }
    m_liveTurn += angle;
}

// The first call of a turn records the pivot, the start angle and the objects; live calls then
// turn them to the slider's angle, and the final call swaps the live turn for one command. A typed
// angle does both in a single call, with m_liveTurn still 0.
void TransformPane::RotateSelection(bool live)
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    if (!document || !view || !m_angle)
        return;
    CSelection* selection = document->GetSelection();
    const CRect oldBounds = selection->GetBounds();
    if (!IsRotating()) {
        if (selection->IsEmpty())
            return;
        const int anchor = GetAnchorIndex();
        // The pivot is fixed once, at the start. Taken again on each slide, it would come from a
        // frame that has already been turned.
        m_pivot = TransformAnchorPoint(frameRect(), anchor);
        selection->GetObjectTransform().ApplyTo(m_pivot);
        m_pivotKind = TransformPivotKind(anchor);
        m_startAngle = selection->GetRotationAngle();
        // The objects are remembered here so that the turn can be undone on the same ones even if
        // the selection has changed by then.
        m_turnedObjects = selection->GetObjects();
        m_liveTurn = 0;
        // Each start needs an EndToolChange, given by the final call or by CancelRotation. An
        // empty selection returns before this point.
        view->BeginToolChange();
    }
    // Angles are whole hundredths of a degree from here on: 45.5 in the field becomes 4550.
    const int target = static_cast<int>(std::trunc(m_angle->GetValue(OCUnit::kDegrees) * 100.0));
    if (live) {
        turnLive(TransformRotationDelta(target, m_startAngle + m_liveTurn));
        redrawSelection(oldBounds);
        return;
    }
    // The step turns the objects from where they stood before the drag.
    turnLive(-m_liveTurn);
    // From here the objects stand as before the slide. Were the command run on top of the live
    // turn, they would be turned twice and undo would not bring back the start.
    view->EndToolChange();
    const int delta = TransformRotationDelta(target, m_startAngle);
    // Copied because the turn's state is cleared before the command runs, so hints the command
    // sends do not meet a rotation still in progress.
    const int pivotKind = m_pivotKind;
    m_pivotKind = -1;
    m_startAngle = -1;
    m_turnedObjects.clear();
    // A slide that ends where it began leaves no command.
    if (delta != 0) {
        liftStencilBeforeMove();
        document->DoCommand(MakePtr<CCmdRotate>(OCAngle(delta), pivotKind));
    }
    redrawSelection(oldBounds);
}

// A stencil with objects above it is lifted before the pane moves it, as before a drag.
void TransformPane::liftStencilBeforeMove() const
{
    CVantilView* view = GetView();
    if (const CBaseMt* tool = view ? AsBaseMt(view->GetMouseTool()) : nullptr)
        tool->LiftStencilBeforeMove();
}

void TransformPane::redrawSelection(const CRect& oldBounds)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = document->GetSelection();
    selection->UpdateBounds();
    selection->MarkChanged();
    selection->UpdateBounds();
    CRect area = selection->GetBounds();
    // Covers both the place the objects left and the one they now have, so no old picture remains
    // on the page.
    area.UnionRect(area, oldBounds);
    CViewRedrawHint redraw(CViewRedrawHint::kArea | CViewRedrawHint::kRedrawWaiting,
                           CSpreadRect(selection->GetSpreadIndex(), area, false));
    const bool wasTurning = std::exchange(m_turning, true);
    document->BroadcastHint(Broadcast::Redraw, &redraw);
    m_turning = wasTurning;
}

void TransformPane::CommitRotation()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    // Opened before RotateSelection, so all the commands it runs fall into one undo step.
    CCmdGroupScope step(document, LoadResString(829));
    RotateSelection(false);
}

// Drops a slide: turns the objects back, returns the field to the start angle and closes the tool
// change, all without a command. Does nothing when no rotation is in progress.
void TransformPane::CancelRotation()
{
    CVantilDoc* document = GetDocument();
    if (!IsRotating() || !document)
        return;
    // Taken while the objects are still turned, so that the area they are about to leave is
    // repainted too.
    const CRect oldBounds = document->GetSelection()->GetBounds();
    turnLive(-m_liveTurn);
    // Must come before m_startAngle is reset below.
    if (m_angle)
        m_angle->SetValue(OCUnit(TransformFieldAngle(m_startAngle), OCUnit::kDegrees));
    m_pivotKind = -1;
    m_startAngle = -1;
    m_turnedObjects.clear();
    if (CVantilView* view = GetView())
        view->EndToolChange();
    redrawSelection(oldBounds);
}

void TransformPane::focusView()
{
    if (CVantilView* view = GetView())
        view->SetFocus();
}

void TransformPane::OnFieldCommitted(UINT id, NMHDR*, LRESULT*)
{
    switch (id) {
    case kFieldX:
    // X and Y share one handler, as ApplyMove reads both fields.
    case kFieldY: ApplyMove(); break;
    case kFieldW: ApplyResize(true); break;
    case kFieldH: ApplyResize(false); break;
    case kFieldShear: ApplyShear(); break;
    case kFieldAngle: CommitRotation(); break;
    default: break;
    }
}

void TransformPane::OnFieldTab(UINT, NMHDR*, LRESULT*)
{
    // Goes on from whichever widget has the focus along Qt's focus chain, which by default follows
    // the order in which the widgets were created.
    if (QWidget* focus = QApplication::focusWidget())
        focus->nextInFocusChain()->setFocus(Qt::TabFocusReason);
}

void TransformPane::OnFieldBackTab(UINT, NMHDR*, LRESULT*)
{
    if (QWidget* focus = QApplication::focusWidget())
        focus->previousInFocusChain()->setFocus(Qt::BacktabFocusReason);
}

void TransformPane::OnAngleSliding(NMHDR*, LRESULT*)
{
    // Comes repeatedly while the slider moves; no undo step is made until the slide ends.
    RotateSelection(true);
}

void TransformPane::OnAngleSlideEnd(NMHDR*, LRESULT*)
{
    CommitRotation();
}
