// The mouse-tool base: what lies under the mouse, what a left press does there, the captured drag from press to
// release, the middle-button pan, double clicks, the on-canvas buttons and the arrow-key nudge.
#include "tools/BaseMt.h"

#include "commands/CmdTransform.h"
#include "document/Guides.h"
#include "document/PageHint.h"
#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/OUIToolTip.h"
#include "platform/ui/Wnd.h"
#include "tools/BaseDrags.h"
#include "tools/RulerMt.h"
#include "view/ContextMenu.h"
#include "view/DocChangeScope.h"
#include "document/Selection.h"
#include "view/SnappingManager.h"
#include "view/ui/VantilView.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Turns mouse and arrow-key input into selection changes, captured drags and transform commands.
// HitTest stores a hit mode that a later press, double click or drag start reads, so the hit test
// has to come first. A press on the selection usually waits until it is released, moved or timed
// out before it becomes a click or a drag. A drag runs from BeginDrag through DragStep to EndDrag
// or CancelDrag, its work done by an object chosen by the hit mode. Selecting can change the
// view's current tool, so the press code looks the tool up again and hands its state over.
constexpr UINT kBaseMtRulerToolCommand = 32888;
constexpr UINT kBaseMtEditPageHintCommand = 33006;
constexpr UINT kBaseMtSelectToolCommand = 32786;
constexpr int kBaseMtFramePixels = 6;
constexpr int kBaseMtNudgeMinimum = 10;

} // namespace

// ---- Hit testing ----

void CBaseMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    feedback = MouseFeedback::None;
    if (!m_view || !GetDocument())
        return;
    if (HitTestCanvasButtons(point, feedback))
        return;
    int mode = HitMode::None;
    CSelection* selection = GetSelection();
    if (selection && !selection->IsEmpty()) {
        // The frame lies in the selection's own (untransformed) frame space.
        O2DLtGeneral toFrame = GetTileToSpreadTransform(selection->GetSpreadIndex(), true);
        // Appending the inverse takes the point on from spread space to the selection's
        // untransformed frame. A transform without an inverse leaves the test in spread space.
        if (const auto inverse = selection->GetObjectTransform().GetInverse())
            toFrame += *inverse;
        CPoint inFrame = point;
        toFrame.ApplyTo(inFrame);
        CRect frame;
        GetSelectionBounds(frame, true);
        // The six pixels are converted to tile units and then scaled like the point, so the border
        // stays equally easy to hit at any zoom. The floor of 1 keeps the border from vanishing
        // when the conversion rounds to 0.
        const int tolerance = std::max(std::abs(toFrame.ApplyTo(PixelsToTile(kBaseMtFramePixels))), 1);
        CRect outer = frame;
        outer.InflateRect(tolerance, tolerance);
        CRect inner = frame;
        // An axis is shrunk only if something can remain of it. With a tolerance of 10, a frame
        // 100 wide gets an inner width of 80, while one 15 wide keeps its 15, so that a small
        // object still has an inside to grab.
        if (frame.Width() >= 2 * tolerance)
            inner.InflateRect(-tolerance, 0);
        if (frame.Height() >= 2 * tolerance)
            inner.InflateRect(0, -tolerance);
        const bool locked = selection->HasLockedObject();
        // A locked selection skips the inner test, so its whole area, border included, reports
        // Locked. Where the tool does not move from inside, the inner area reports None and the
        // guides and page hints below still get their turn.
        if (!locked && !inner.IsRectEmpty() && inner.PtInRect(inFrame))
            mode = MovesFromInside() ? HitMode::MoveArea : HitMode::None;
        else if (outer.PtInRect(inFrame))
            mode = locked ? HitMode::Locked : HitMode::Border;
    }
    // Guides and page hints are tried only where the selection did not claim the point. The page
    // hints come second and overwrite a guide found at the same place.
    if (mode == HitMode::None && HitTestsGuides()) {
        CPreferences* preferences = CPreferences::Instance();
        if (preferences->GetShowGuides() && !preferences->GetLockGuides()) {
            int spread = -1;
            CGuides* guides = nullptr;
            int index = -1;
            m_view->HitTestGuide(spread, guides, index, point);
            if (guides && index >= 0 && index < int(guides->GetPositions().size())) {
                mode = guides->IsVertical() ? HitMode::GuideVertical : HitMode::GuideHorizontal;
                m_guidePosition = int(guides->GetPositions()[size_t(index)]);
                feedback |= MouseFeedback::StatusText;
            }
        }
        if (preferences->GetPageHints()) {
            int spread = -1;
            CPageHints* hints = nullptr;
            int index = -1;
            m_view->HitTestPageHints(spread, hints, index, point);
            if (hints && index >= 0) {
                mode = HitMode::PageHint;
                feedback |= MouseFeedback::StatusText;
            }
        }
    }
    // Compared before SetHitMode stores the new mode at the end; after that call the change could
    // no longer be seen.
    if (mode != m_hitMode)
        feedback |= MouseFeedback::Cursor | MouseFeedback::StatusText;
    if (mode == HitMode::None)
        feedback |= MouseFeedback::StatusText;
    // Hover: the unselected object under the mouse gets the glow.
    CPtr<CBaseDo> hovered;
    if (!IsAltDown()) {
        int spread = -1;
        std::vector<CPtr<CBaseDo>> hits;
        m_view->HitTestPoint(spread, hits, point, (flags & MK_CONTROL) != 0);
        // Only the first hit counts: if it is already selected nothing glows, even when an
        // unselected object lies further down the list.
        if (!hits.empty() && !(selection && selection->Contains(hits.front().get())))
            hovered = hits.front();
    }
    SetHoveredObject(hovered);
    SetHitMode(mode);
}

CPtr<CBaseDo> CBaseMt::GetHoveredObject() const
{
    return m_hoveredObject;
}

void CBaseMt::SetHoveredObject(const CPtr<CBaseDo>& object)
{
    if (object == m_hoveredObject)
        return;
    m_hoveredObject = object;
    m_hoverChanged = true;
    RedrawFeedbackIfIdle();
}

void CBaseMt::SetHitMode(int mode)
{
    const bool changed = mode != m_hitMode;
    m_hitMode = mode;
    // Over a handle or an on-canvas button the press will not go to the object beneath, so its
    // glow is dropped.
    if (changed && (mode == HitMode::Handle || mode == HitMode::CanvasButton)) {
        m_hoveredObject = nullptr;
        m_hoverChanged = true;
        RedrawFeedbackIfIdle();
    }
}

void CBaseMt::RedrawFeedbackIfIdle()
{
    if (!m_view)
        return;
    m_view->ClearTrackedRect();
    if (!InToolChange())
        RedrawOverlay();
}

// ---- On-canvas buttons ----

int CBaseMt::GetCanvasButtonAt(const CPoint& point, int* index) const
{
    // Set before the early returns, so the caller gets -1 whenever no button is found.
    if (index)
        *index = -1;
    const CSelection* selection = GetSelection();
    if (!m_view || !selection || selection->IsEmpty())
        return -1;
    CPoint inSpread = point;
    GetTileToSpreadTransform(m_view->GetCurrentSpreadIndex(), true).ApplyTo(inSpread);
    // Held for the whole search, because SetCanvasButtons can replace the list under the same
    // lock. The command is returned by value, so nothing refers to the list afterwards.
    std::lock_guard lock(m_toolLock);
    for (size_t i = 0; i < m_canvasButtons.size(); ++i) {
        const CanvasButton& button = m_canvasButtons[i];
        if (button.buttonRect.PtInRect(inSpread) || button.highlightRect.PtInRect(inSpread)) {
            if (index)
                *index = int(i);
            return button.command;
        }
    }
    return -1;
}

bool CBaseMt::HitTestCanvasButtons(const CPoint& point, int& feedback)
{
    // The command is kept for OnCanvasButtonDown, which acts on this last hit and does not look at
    // the press point itself. A negative value means no button.
    m_canvasButtonCommand = GetCanvasButtonAt(point, &m_canvasButtonIndex);
    if (m_canvasButtonCommand < 0) {
        if (m_canvasButtonHighlighted) {
            m_canvasButtonHighlighted = false;
            RedrawOverlay();
        }
        if (m_canvasButtonTip)
            m_canvasButtonTip->Hide();
        return false;
    }
    if (!m_canvasButtonTip && m_view)
        m_canvasButtonTip = std::make_unique<OUIToolTip>(m_view->GetViewport());
    // Only the text before the first line break becomes the tip: a resource of "One\nTwo" shows
    // "One". A command without a string gets no tip.
    const QString text = OCResString::Exists(UINT(m_canvasButtonCommand))
                             ? LoadResString(UINT(m_canvasButtonCommand)).section(QLatin1Char('\n'), 0, 0)
                             : QString();
    if (m_canvasButtonTip && !text.isEmpty())
        m_canvasButtonTip->Show(m_lastMousePoint, text);
    feedback = MouseFeedback::Cursor | MouseFeedback::StatusText;
    SetHitMode(HitMode::CanvasButton);
    RedrawOverlay();
    m_canvasButtonHighlighted = true;
    return true;
}

bool CBaseMt::OnCanvasButtonDown()
{
    if (m_canvasButtonCommand < 0 || !m_view)
        return false;
    if (m_canvasButtonTip)
        m_canvasButtonTip->Hide();
    // Through the view's routing, so that the current tool sees the command first.
    m_view->OnCmdMsg(UINT(m_canvasButtonCommand), CN_COMMAND, nullptr, nullptr);
    return true;
}

std::vector<CanvasButton> CBaseMt::GetCanvasButtons() const
{
    std::lock_guard lock(m_toolLock);
    return m_canvasButtons;
}

void CBaseMt::SetCanvasButtons(std::vector<CanvasButton> buttons)
{
    std::lock_guard lock(m_toolLock);
    m_canvasButtons = std::move(buttons);
}

// ---- Left press ----

void CBaseMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (!m_view)
        return;
    // Buttons come before everything else, so a press on one neither selects nor starts a drag.
    if (OnCanvasButtonDown())
        return;
    CBaseMt* current = m_view->GetMouseTool() ? AsBaseMt(m_view->GetMouseTool()) : this;
    // Alt without Control starts a lasso whatever the hit mode was, even on top of the selection.
    // The mode is set first because BeginDrag picks the drag object from it.
    if (IsAltDown() && !(flags & MK_CONTROL)) {
        current->m_hitMode = HitMode::Lasso;
        current->BeginDrag(flags, point);
        UpdateFeedback(MouseFeedback::Tracking);
        return;
    }
    int mode = 0;
    switch (m_hitMode) {
    case HitMode::ToolArea:
        current->BeginDragInMode(HitMode::ToolAreaDrag, flags, point);
        return;
    case HitMode::MoveArea:
    case HitMode::Handle:
    case HitMode::Border:
        mode = ClickOnSelection(flags);
        if (mode == 0) {
            // The flag suppresses exactly one click and is cleared as it is used, so the next
            // click selects again.
            if (m_swallowNextClick)
                m_swallowNextClick = false;
            else
                SelectAtPoint(flags, point);
            return;
        }
        break;
    case HitMode::Locked:
        SelectAtPoint(flags, point);
        return;
    case HitMode::GuideHorizontal:
    case HitMode::GuideVertical:
    case HitMode::PageHint: {
        // The ruler tool drags guides and page hints; it takes over once it is current.
        const int mode = m_hitMode;
        SendMainFrameCommand(kBaseMtRulerToolCommand);
        // The command may fail to make the ruler tool current; the cast then gives null and the
        // press ends here.
        auto* ruler = dynamic_cast<CRulerMt*>(m_view->GetMouseTool());
        if (!ruler)
            return;
        static_cast<CBaseMt*>(ruler)->m_lastMousePoint = m_lastMousePoint;
        if (mode == HitMode::PageHint)
            ruler->BeginPageHintMove(flags, point);
        else
            ruler->BeginGuideMove(mode, flags, point);
        return;
    }
    default:
        if (!SelectAtPoint(flags, point)) {
            // Emptying the selection may have handed the view to the plain select tool: the marquee is the
            // view's tool's, so that the release reaches the tool that runs it.
            CBaseMt* owner = m_view->GetMouseTool() ? AsBaseMt(m_view->GetMouseTool()) : current;
            owner->m_lastMousePoint = m_lastMousePoint;
            owner->BeginDragInMode(HitMode::Marquee, flags, point);
            return;
        }
        // Selecting may have marked the view's tool as locked while this tool still holds its old
        // mode. Copying the mode makes the check below stop the press before any drag.
        if (current != this && current->m_hitMode == HitMode::Locked)
            m_hitMode = HitMode::Locked;
        if (m_hitMode == HitMode::Locked)
            return;
        mode = ClickOnSelection(flags);
        if (mode == 0)
            return;
        break;
    }
    // Selecting on the press may have handed the view to the select tool of the new selection: that tool gets
    // the release and the wait, so it takes the press over.
    CBaseMt* owner = m_view->GetMouseTool() ? AsBaseMt(m_view->GetMouseTool()) : this;
    if (owner != this) {
        owner->m_lastMousePoint = m_lastMousePoint;
        // The flag moves rather than being copied: left set on both tools, it would swallow a
        // second click later.
        owner->m_swallowNextClick = std::exchange(m_swallowNextClick, false);
    }
    if (mode == kPressUndecided) {
        owner->beginPendingPress(flags, point);
        return;
    }
    owner->StartPressDrag(mode, flags, point);
}

void CBaseMt::beginPendingPress(UINT flags, const CPoint& point)
{
    // Both the tile and the client position are kept, as the drag may start only after the mouse
    // has moved on and must still begin at the press. Whether the selection fits the window is
    // likewise decided now, not when the wait ends.
    m_press.pending = true;
    m_press.flags = flags;
    m_press.tilePoint = point;
    m_press.clientPoint = m_lastMousePoint;
    m_press.fits = selectionFitsWindow();
    // The timer is made once and reused; starting it again restarts the full wait. The tool owns
    // it, so the connection that captures this ends with the tool.
    if (!m_pressTimer) {
        m_pressTimer = std::make_unique<QTimer>();
        m_pressTimer->setSingleShot(true);
        QObject::connect(m_pressTimer.get(), &QTimer::timeout, [this] { OnPressTimeout(); });
    }
    m_pressTimer->start(kPressWaitMs);
}

int CBaseMt::ClickOnSelection(UINT flags)
{
    // Shift gives 0, which callers take as a plain click, so extending the selection does not wait
    // for the timer.
    if (flags & MK_SHIFT)
        return 0;
    return kPressUndecided;
}

int CBaseMt::ResolvePress(PressOutcome outcome, bool fits)
{
    // A release is a click (0). A move drags the picture only if the selection fits the window and
    // the tool allows it through FitsWindowDrag; a time-out needs the fit alone. In the other
    // cases the outline is dragged.
    switch (outcome) {
    case PressOutcome::Released:
        return 0;
    case PressOutcome::Moved:
        return fits && FitsWindowDrag() ? HitMode::DragOutPicture : HitMode::DragOutOutline;
    case PressOutcome::TimedOut:
        return fits ? HitMode::DragOutPicture : HitMode::DragOutOutline;
    }
    return 0;
}

void CBaseMt::OnPressTimeout()
{
    if (m_press.pending)
        settlePress(PressOutcome::TimedOut);
}

void CBaseMt::settlePress(PressOutcome outcome)
{
    // Copied first, because cancelPendingPress resets m_press. Cancelling before acting also means
    // that a selection or drag started below finds no press still pending.
    const PendingPress press = m_press;
    cancelPendingPress();
    if (!m_view || !GetDocument())
        return;
    const int mode = ResolvePress(outcome, press.fits);
    if (mode == 0) {
        if (m_swallowNextClick)
            m_swallowNextClick = false;
        else
            SelectAtPoint(press.flags, press.tilePoint);
        return;
    }
    StartPressDrag(mode, press.flags, press.tilePoint);
}

void CBaseMt::cancelPendingPress()
{
    m_press = PendingPress{};
    if (m_pressTimer)
        m_pressTimer->stop();
}

bool CBaseMt::selectionFitsWindow() const
{
    CSelection* selection = GetSelection();
    if (!m_view || !selection || selection->IsEmpty())
        return false;
    CRect bounds = selection->GetVisualBounds();
    GetSpreadToScreenTransform(selection->GetSpreadIndex(), true).ApplyToMaxRect(bounds);
    bounds.NormalizeRect();
    const CSize client = m_view->GetClientSize();
    // Only the size is compared, not the position, so a selection scrolled partly out of view can
    // still fit. Both sides must be strictly smaller: 800 wide in a client 800 wide does not fit.
    return bounds.Width() < client.cx && bounds.Height() < client.cy;
}

void CBaseMt::StartPressDrag(int mode, UINT flags, const CPoint& point)
{
    // DragOut returning true means that it dealt with the press. Otherwise the same mode goes on
    // as a captured drag in the view's tool.
    if ((mode == HitMode::DragOutOutline || mode == HitMode::DragOutPicture)
        && DragOut(point, mode == HitMode::DragOutPicture))
        return;
    CBaseMt* current = m_view && m_view->GetMouseTool() ? AsBaseMt(m_view->GetMouseTool()) : this;
    current->BeginDragInMode(mode, flags, point);
}

// ---- Captured drag ----

void CBaseMt::BeginDragInMode(int mode, UINT flags, const CPoint& point)
{
    // The mode has to be set before BeginDrag, since OnDragStart hands m_hitMode to MakeDrag.
    SetHitMode(mode);
    BeginDrag(flags, point);
    UpdateFeedback(MouseFeedback::Tracking);
}

void CBaseMt::BeginDrag(UINT flags, const CPoint& point)
{
    if (!OC_VERIFY(m_view))
        return;
    if (UsesTemporarySelection())
        BuildTemporarySelection();
    // Start and current position coincide and the transform is reset to its default, so nothing of
    // an earlier drag shows in the first step.
    m_dragStart = m_dragCurrent = point;
    m_previousDragRect = m_currentDragRect = CRect(point, point);
    m_dragTransform = O2DLtGeneral();
    m_dragging = true;
    if (CanStartPreview())
        StartDynamicPreview();
    m_view->SetCapture();
    SetOverlayDirty(true);
    OnDragStart();
    // One move step runs at once, at the press point, so the drag object has worked out its state
    // before the first redraw and before the mouse moves.
    OnDragMove(flags);
    RedrawOverlay();
}

void CBaseMt::DragStep(UINT flags, const CPoint& point)
{
    m_inDragStep = true;
    m_dragCurrent = point;
    // A pan skips both marking the overlay dirty and redrawing it here; for other drags the mark
    // has to precede the move.
    if (!IsPanning())
        SetOverlayDirty(true);
    OnDragMove(flags);
    m_inDragStep = false;
    if (!IsPanning())
        RedrawOverlay();
}

void CBaseMt::ContinueClickDrag(UINT flags, const CPoint& point)
{
    if (!IsClickDrag())
        return;
    m_dragCurrent = point;
    OnDragMove(flags);
    // The position is brought up to date before the click is placed. The click may end the drag,
    // so the second move runs only if a click drag is still going on.
    OnDragClick(flags);
    if (IsClickDrag())
        OnDragMove(flags);
}

void CBaseMt::EndDrag(UINT flags, const CPoint& point)
{
    OnDragEnd(flags, point);
    if (!m_dragHandled && m_view)
        m_view->HideSelection(false, false);
    // The preview thread is stopped before its objects are taken away.
    StopPreviewThread();
    SetPreviewObjects(nullptr, nullptr);
    m_dragCurrent = point;
    ReleaseCapture();
    // Cleared before the finish, so code called from OnDragFinished sees the tool as no longer
    // dragging, although the drag object is still there.
    m_dragging = false;
    OnDragFinished(flags);
    // The guides of the drag's last snap go with it.
    if (SnappingManager* snapping = m_view ? m_view->GetSnappingManager() : nullptr)
        snapping->ClearFeedback();
    RedrawOverlay();
    // The temporary selection has to outlast OnDragFinished, so it is released only here.
    // ResetDragState comes last because it clears the points and transform the finish may read.
    if (UsesTemporarySelection())
        m_temporarySelection.reset();
    ResetDragState();
}

void CBaseMt::CancelDrag()
{
    if (SnappingManager* snapping = m_view ? m_view->GetSnappingManager() : nullptr)
        snapping->ClearFeedback();
    ReleaseCapture();
    m_dragging = false;
    // Cancels a drag that has not finished. The call inside ResetDragState then finds no drag, so
    // Cancel does not run twice.
    dropDrag();
    if (UsesTemporarySelection())
        m_temporarySelection.reset();
    ResetDragState();
    m_dragHandled = true;
    m_pressObject = nullptr;
}

void CBaseMt::OnDragStart()
{
    m_lassoScreenPoints.RemoveAll();
    // Made before the lock is taken and started after it is released, so neither step runs with
    // the tool lock held. The local pointer keeps the drag alive during Start even if the tool
    // drops it.
    std::shared_ptr<CToolDrag> drag = MakeDrag(m_hitMode);
    {
        // The overlay may read the drag under the tool lock.
        std::lock_guard lock(m_toolLock);
        m_drag = drag;
        m_dragFinished = false;
    }
    if (drag)
        drag->Start();
}

void CBaseMt::OnDragMove(UINT flags)
{
    if (m_drag)
        m_drag->Move(flags);
}

void CBaseMt::OnDragFinished(UINT flags)
{
    // The drag stays on the tool while it finishes: its finish may ask the tool for the drag's state.
    if (const std::shared_ptr<CToolDrag> drag = m_drag; drag && !m_dragFinished) {
        // Set before Finish runs: if the finish leads back into dropDrag, the drag is merely
        // released and not cancelled, and a nested call does not finish it twice.
        m_dragFinished = true;
        drag->Finish(flags);
    }
    m_dragHandled = true;
}

void CBaseMt::dropDrag()
{
    std::shared_ptr<CToolDrag> drag;
    bool finished = false;
    {
        std::lock_guard lock(m_toolLock);
        // Pointer and flag are taken together under the lock, and Cancel runs after the lock is
        // released. A finished drag is only let go.
        drag = std::exchange(m_drag, nullptr);
        finished = std::exchange(m_dragFinished, false);
    }
    if (drag && !finished)
        drag->Cancel();
}

std::unique_ptr<CToolDrag> CBaseMt::MakeDrag(int hitMode)
{
    return MakeBaseDrag(*this, hitMode);
}

const O2DArrayPoint& CBaseMt::GetLassoPoints() const
{
    static const O2DArrayPoint none;
    const auto* lasso = dynamic_cast<const CLassoDrag*>(m_drag.get());
    // Without a lasso the shared empty array is returned. The lasso's own array belongs to the
    // drag, so the reference must not be kept past the end of that drag.
    return lasso ? lasso->GetPoints() : none;
}

void CBaseMt::ResetDragState()
{
    m_dragStart = m_dragCurrent = CPoint();
    m_previousDragRect = m_currentDragRect = CRect();
    m_dragTransform = O2DLtGeneral();
    // A drag neither finished nor cancelled leaves things as they were.
    dropDrag();
    m_lassoScreenPoints.RemoveAll();
}

// ---- Drag rectangles ----

void CBaseMt::GetDragRectTile(CRect& rect, bool unnormalised) const
{
    // Unnormalised, the rectangle keeps the drag's direction: from (50, 50) to (20, 80) left is 50
    // and right is 20. Normalising swaps them.
    rect = CRect(m_dragStart, m_dragCurrent);
    if (!unnormalised)
        rect.NormalizeRect();
}

bool CBaseMt::IsTooSmallOnScreen(const CRect& tileRect) const
{
    CRect client = tileRect;
    GetTileToScreenTransform().ApplyToMaxRect(client);
    client.NormalizeRect();
    const CSize minimum = GetMinScreenSize();
    // Both sides must be below the minimum. With a minimum of 5 by 5, a drag of 2 by 40 pixels
    // still counts, so thin shapes can be drawn.
    return client.Width() < minimum.cx && client.Height() < minimum.cy;
}

void CBaseMt::GetDragRect(CRect& rect, UINT flags, const CSize* aspect)
{
    const int spread = GetSpreadIndexAt(m_dragStart);
    CPoint start = m_dragStart;
    CPoint current = m_dragCurrent;
    SnappingManager* snapping = m_view ? m_view->GetSnappingManager() : nullptr;
    if (snapping) {
        const O2DLtGeneral toSpread = GetTileToSpreadTransform(spread, true);
        const O2DLtGeneral toTile = GetSpreadToTileTransform(spread, true);
        // Both corners are snapped in spread space and taken back to tile space, because the
        // conversion below uses a differently flagged transform and expects tile points.
        for (CPoint* p : {&start, &current}) {
            CPoint inSpread = *p;
            toSpread.ApplyTo(inSpread);
            CPoint snapped = inSpread;
            snapping->SnapPoint(inSpread, snapped, SnapRequest{});
            toTile.ApplyTo(snapped);
            *p = snapped;
        }
    }
    const O2DLtGeneral toSpread = GetTileToSpreadTransform(spread, false);
    toSpread.ApplyTo(start);
    toSpread.ApplyTo(current);
    // The aspect constraint works from the snapped start point, so it has to follow the snapping
    // and the conversion to spread space.
    if (snapping && aspect) {
        SnapModifiers keys;
        if (flags & MK_SHIFT)
            keys |= SnapModifier::Shift;
        snapping->SetConstraintOrigin(start);
        snapping->SetAspect(*aspect);
        snapping->ConstrainAspect(current, keys);
    }
    // A drag with no extent on an axis gets one unit there, so the result is never empty. This
    // precedes the centre case: start and current at 10 give 9 to 11.
    if (current.x == start.x)
        current.x += 1;
    if (current.y == start.y)
        current.y += 1;
    m_dragFromCentre = (flags & MK_CONTROL) != 0;
    // With Control the start is the centre and the current point is mirrored through it: start 100
    // and current 130 give 70 to 130.
    if (m_dragFromCentre)
        rect = CRect(2 * start.x - current.x, 2 * start.y - current.y, current.x, current.y);
    else
        rect = CRect(start, current);
    rect.NormalizeRect();
}

bool CBaseMt::CheckLayerEditableAt(const CPoint& point)
{
    return m_view && m_view->CheckCurrentLayerEditableAt(point);
}

// ---- Pan ----

void CBaseMt::OnMButtonDown(UINT, const CPoint& point)
{
    // A pan must not begin during another drag or a waiting press, since it would overwrite the
    // hit mode they depend on.
    if (!m_view || !GetDocument() || m_dragging || m_press.pending)
        return;
    m_lastMousePoint = point;
    m_hitMode = HitMode::Pan;
    // The point arrives in client pixels here, unlike in OnButtonDown, so it is converted for the
    // drag while m_lastMousePoint keeps the raw value.
    BeginDrag(0, ClientToTile(point));
    UpdateFeedback(MouseFeedback::Tracking);
}

void CBaseMt::OnMButtonUp(UINT, const CPoint& point)
{
    // Only a pan's own release ends it; letting go of the middle button during another drag does
    // nothing.
    if (!m_view || m_hitMode != HitMode::Pan || !m_dragging)
        return;
    m_lastMousePoint = point;
    EndDrag(0, ClientToTile(point));
    m_hitMode = HitMode::None;
    m_hoverChanged = true;
    RedrawFeedbackIfIdle();
    UpdateFeedback(MouseFeedback::Tracking);
}

void CBaseMt::BeginPanAnchor()
{
    if (auto* pan = dynamic_cast<CPanDrag*>(m_drag.get()))
        pan->Anchor();
}

// ---- Double click ----

void CBaseMt::OnLButtonDblClk(UINT flags, const CPoint& point)
{
    if (!m_view || !GetDocument() || m_dragging)
        return;
    // The wait of a press still pending is dropped, so that it cannot time out into a drag during
    // the double click.
    cancelPendingPress();
    const CPoint tile = ClientToTile(point);
    CBaseMt* current = m_view->GetMouseTool() ? AsBaseMt(m_view->GetMouseTool()) : this;
    switch (m_hitMode) {
    case HitMode::MoveArea:
    case HitMode::Border: {
        CSelection* selection = GetSelection();
        CVantilDoc* document = GetDocument();
        if (IsAltDown() && !(flags & MK_SHIFT) && selection && selection->GetCount() == 1) {
            int spread = -1;
            std::vector<CPtr<CBaseDo>> hits;
            m_view->HitTestPoint(spread, hits, tile);
            if (hits.size() >= 2) {
                const auto found = std::find(hits.begin(), hits.end(), selection->GetObjects().front());
                // Steps one place towards the front of the hits: with A, B and C under the mouse
                // and C selected, B is picked. If the selected object is not among them, A is
                // picked.
                const CPtr<CBaseDo> pick = (found == hits.end() || found == hits.begin()) ? hits.front() : *(found - 1);
                // The change is made on a copy and handed to the view within the change scope; the
                // current selection is not edited in place.
                CSelection next(*selection);
                next.SelectOnlyOnSpread(pick, spread);
                CDocChangeScope scope(document);
                m_view->OnSelectionChanged(&next);
            }
            AdaptToSelection();
        }
        current->DoubleClickAction(tile);
        return;
    }
    case HitMode::Handle:
    case HitMode::ToolHandle:
        current->DoubleClickAction(tile);
        return;
    case HitMode::GuideHorizontal:
    case HitMode::GuideVertical:
    case HitMode::CanvasButton:
        return;
    case HitMode::PageHint:
        SendMainFrameCommand(kBaseMtEditPageHintCommand);
        return;
    default:
        SelectAtPoint(flags, tile);
        if (current->HasDoubleClickAction())
            current->DoubleClickAction(tile);
        return;
    }
}

void CBaseMt::DoubleClickAction(const CPoint& point)
{
    // The default command of the selection's kind (its properties, the text tool for text) runs through the main
    // window; a tool it makes current is told of the double click.
    m_inDoubleClickAction = true;
    CVantilView* view = m_view;
    CBaseMt* before = view ? AsBaseMt(view->GetMouseTool()) : nullptr;
    if (const CSelection* selection = GetSelection())
        GetContextMenu().RunCompanion(int(selection->GetPromptStringId()), view);
    // The point is passed on only if the command changed the current tool, so a tool that was
    // already current is not told of its own double click.
    if (view && view->GetMouseTool() != before && view->GetMouseTool())
        AsBaseMt(view->GetMouseTool())->OnDoubleClickTool(point);
    m_inDoubleClickAction = false;
}

// ---- Nudge ----

void CBaseMt::Nudge(UINT key, bool pressed)
{
    CSelection* selection = GetSelection();
    CVantilDoc* document = GetDocument();
    if (!m_view || !document || !selection || selection->IsEmpty())
        return;
    // Key presses only add to a pending transform; the release turns the whole run into one
    // command, however often the key repeated.
    if (!pressed) {
        if (!m_nudging)
            return;
        m_nudging = false;
        const CRect before = selection->GetFrameRect();
        CRect after = before;
        m_nudgeTransform.ApplyToMaxRect(after);
        const bool sized = after.Size() != before.Size();
        const bool moved = after.TopLeft() != before.TopLeft();
        // The text follows what the frame did: 831 for resized and moved, 687 for resized only,
        // 569 otherwise.
        const int textId = sized && moved ? 831 : sized ? 687 : 569;
        // Steps that cancel out, such as one right and one left, leave the identity and issue no
        // command.
        if (!m_nudgeTransform.IsIdentity()) {
            LiftStencilBeforeMove();
            document->DoCommand(MakePtr<CCmdTransform>(m_nudgeTransform, textId), selection);
        }
        m_nudgeOutline = O2DPolyPolyCurve();
        m_nudgeScale = O2DLtGeneral();
        m_nudgeTransform = O2DLtGeneral();
        m_nudgeFeedbackRect.SetRectEmpty();
        m_view->EndToolChange();
        RedrawOverlay();
        UpdateFeedback(MouseFeedback::ReadOut | MouseFeedback::StatusText);
        return;
    }
    if (!m_nudging) {
        // The outline is taken once at the start of the run; later presses only change the offset
        // and growth.
        selection->GetOutline(m_nudgeOutline);
        m_nudgeTransform = O2DLtGeneral();
        m_nudging = true;
        m_nudgeOffset = CSize();
        m_nudgeGrowth = CSize();
        m_nudgeFeedbackRect.SetRectEmpty();
        m_view->BeginToolChange();
    }
    int step = GetNudgeDistance();
    // Whole-number division: a distance of 25 becomes 2.
    if (IsControlDown())
        step /= 10;
    const int sign = (key == VK_LEFT || key == VK_UP) ? -1 : 1;
    const bool horizontal = key == VK_LEFT || key == VK_RIGHT;
    // With Shift the arrows resize and the top left corner of the frame stays put: Shift and Left
    // pull in the right edge. Without Shift they move.
    CSize& target = IsShiftDown() ? m_nudgeGrowth : m_nudgeOffset;
    (horizontal ? target.cx : target.cy) += sign * step;

    const CRect frame = selection->GetFrameRect();
    // A frame without width or height cannot be resized on that axis: the growth moves it instead.
    if (frame.Width() <= 1) {
        m_nudgeOffset.cx += m_nudgeGrowth.cx;
        m_nudgeGrowth.cx = 0;
    }
    if (frame.Height() <= 1) {
        m_nudgeOffset.cy += m_nudgeGrowth.cy;
        m_nudgeGrowth.cy = 0;
    }
    CRect grown = frame;
    grown.right += m_nudgeGrowth.cx;
    grown.bottom += m_nudgeGrowth.cy;
    if (m_nudgeGrowth.cx != 0 && grown.Width() < kBaseMtNudgeMinimum)
        grown.right += step;
    if (m_nudgeGrowth.cy != 0 && grown.Height() < kBaseMtNudgeMinimum)
        grown.bottom += step;
    m_nudgeScale = O2DLtGeneral(grown, frame);
    const O2DLtGeneral objectTransform = selection->GetObjectTransform();
    // The order matters: undo the object's transform, resize in its own frame, put the transform
    // back, then move. A rotated object thus grows along its own sides but moves along the
    // spread's axes. Moving before the transform is restored would turn the offset too.
    O2DLtGeneral transform;
    if (const auto inverse = objectTransform.GetInverse())
        transform = *inverse;
    transform += m_nudgeScale;
    transform += objectTransform;
    transform += O2DLtGeneral(1, 0, m_nudgeOffset.cx, 0, 1, m_nudgeOffset.cy);
    m_nudgeTransform = transform;
    DrawNudgeOutline();
    m_view->UpdateMouseFeedback(MouseFeedback::ReadOut | MouseFeedback::StatusText);
}
