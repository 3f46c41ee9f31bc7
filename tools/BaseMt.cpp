// The mouse-tool base: binding, activation and tool changes, the view's mouse, wheel and key events, cancel,
// cursors and status texts, and the coordinate and preference helpers the tools share.
#include "tools/BaseMt.h"
#include "platform/gdi/GDIFont.h"

#include "tools/ToolDrag.h"
#include "decor/stencil/StencilLift.h"
#include "view/ui/TabletHandler.h"
#include "document/CmdGroupScope.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/uicore/CmdUI.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/CursorImage.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/ui/OUIToolTip.h"
#include "platform/ui/OrvexACC.h"
#include "platform/ui/WinApp.h"
#include "tools/ClickSelect.h"
#include "units/Units.h"
#include "document/CommandRouting.h"
#include "view/DocChangeScope.h"
#include "view/DynamicPreviewRendererThread.h"
#include "document/Selection.h"
#include "document/SelectionFeedback.h"
#include "view/SnappingManager.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The shortcut context of text being typed, whose letter keys type.
constexpr int kTextTypingShortcutContext = 1;
constexpr UINT kBaseMtClearCommand = 57632;
constexpr UINT kBaseMtCopyCommand = 57634;
constexpr UINT kBaseMtCutCommand = 57635;
constexpr UINT kBaseMtPasteCommand = 57637;
constexpr UINT kBaseMtDecreaseCommand = 33561;
constexpr UINT kBaseMtIncreaseCommand = 33562;
constexpr UINT kBaseMtRevertToolCommand = 32876;
constexpr UINT kBaseMtTextToolCommand = 32875;

// Cursor resources of the base's hit modes.
constexpr HCURSOR kBaseMtLockedCursor = 247;
constexpr HCURSOR kBaseMtPageHintCursor = 216;
constexpr HCURSOR kBaseMtDragDataCursor = 145;
constexpr HCURSOR kBaseMtPanCursor = 439;
constexpr HCURSOR kBaseMtMoveCursor = 12027;
constexpr HCURSOR kBaseMtButtonCursor = 527;
constexpr HCURSOR kBaseMtSelectCursor = 2615;

constexpr HCURSOR kBaseMtValueHandleCursor = 148;

// Over a handle that adjusts a value (a node, a shape's or a layer's handle): the pointer with a small handle at
// its foot, so that a drag there reads as changing a value rather than moving the selection. White with a black
// edge, so that it shows on any ground; the tip of the pointer is the hot spot.
QImage drawBaseMtValueHandleCursor()
{
    // The half-pixel coordinates centre the one-pixel pen on whole pixels, which keeps upright and
    // level edges sharp. The tip at 1.5, 1.5 lies in pixel 1, 1, the hot spot given at
    // registration.
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::white);
    const QPolygonF pointer({QPointF(1.5, 1.5), QPointF(1.5, 17.5), QPointF(5.5, 13.5), QPointF(8.5, 19.5),
                             QPointF(10.5, 18.5), QPointF(7.5, 12.5), QPointF(12.5, 12.5)});
    painter.drawPolygon(pointer);
    // A handle on its track, drawn as the handles themselves: a white disc on a line.
    painter.drawLine(QPointF(13.5, 22.5), QPointF(27.5, 22.5));
    painter.drawEllipse(QPointF(20.5, 22.5), 4.0, 4.0);
    return image;
}

void registerBaseMtCursors()
{
    // The local static runs the registration once per process, however many tools are constructed;
    // the returned value serves only to initialise it.
    static const bool done = [] {
        RegisterCursorImage(kBaseMtValueHandleCursor, drawBaseMtValueHandleCursor(), QPoint(1, 1));
        RegisterCursorShape(kBaseMtLockedCursor, Qt::ForbiddenCursor);
        RegisterCursorShape(kBaseMtPageHintCursor, Qt::PointingHandCursor);
        RegisterCursorShape(kBaseMtDragDataCursor, Qt::DragMoveCursor);
        RegisterCursorShape(kBaseMtPanCursor, Qt::ClosedHandCursor);
        RegisterCursorShape(kBaseMtMoveCursor, Qt::SizeAllCursor);
        RegisterCursorShape(kBaseMtButtonCursor, Qt::PointingHandCursor);
        RegisterCursorShape(kBaseMtSelectCursor, Qt::ArrowCursor);
        return true;
    }();
    (void)done;
}

bool isBaseMtArrowKey(UINT key)
{
    return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
}

// Without an application object there is no thread to compare with, and the caller counts as the
// UI thread.
bool isUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

} // namespace

CBaseMt::CBaseMt()
{
    registerBaseMtCursors();
}

CBaseMt::~CBaseMt()
{
    // The worker reads the tool: it stops before anything of the tool goes.
    if (m_previewThread) {
        m_previewThread->AbortAndWait();
    }
}

// ---- Binding ----

CVantilDoc* CBaseMt::GetDocument() const
{
    return m_view ? m_view->GetDocument() : nullptr;
}

bool CBaseMt::IsCurrentTool() const
{
    // m_forcedCurrent makes a tool count as current even when the view holds another one.
    return m_forcedCurrent || (m_view && m_view->GetMouseTool() == this);
}

bool CBaseMt::InToolChange() const
{
    return m_view && m_view->GetToolChangeDepth() != 0;
}

CSelection* CBaseMt::GetSelection() const
{
    // Another thread, such as the preview worker, gets a snapshot and not the live selection,
    // which the UI thread may change at the same time. Callers on either side must be ready for
    // null.
    if (!isUiThread())
        return CPreviewSelectionSnapshot::Current();
    CVantilDoc* document = GetDocument();
    return document ? document->GetSelection() : nullptr;
}

bool CBaseMt::ReadPreferenceFlag(const QString& name, bool fallback)
{
    const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    // A missing settings registry gives the caller's fallback on reading and drops the value on
    // writing, so callers need no test of their own.
    if (!OC_VERIFY(settings))
        return fallback;
    return settings->GetBool(QStringLiteral("Preferences"), name, fallback);
}

void CBaseMt::WritePreferenceFlag(const QString& name, bool value)
{
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    if (OC_VERIFY(settings))
        settings->Set(QStringLiteral("Preferences"), name, value);
}

void CBaseMt::SetSelectOnCreate(bool value)
{
    WritePreferenceFlag(QStringLiteral("Tool Select On Create"), value);
}

bool CBaseMt::GetFillOnCreate() const
{
    return ReadPreferenceFlag(QStringLiteral("Fill On Create"), false);
}

void CBaseMt::SetFillOnCreate(bool value)
{
    WritePreferenceFlag(QStringLiteral("Fill On Create"), value);
}

void CBaseMt::OnToggleSelectOnCreate()
{
    SetSelectOnCreate(!GetSelectOnCreate());
}

void CBaseMt::OnUpdateSelectOnCreate(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(GetSelectOnCreate() ? 1 : 0);
}

void CBaseMt::OnToggleFillOnCreate()
{
    SetFillOnCreate(!GetFillOnCreate());
}

void CBaseMt::OnUpdateFillOnCreate(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(GetFillOnCreate() ? 1 : 0);
}

void CBaseMt::SendMainFrameCommand(UINT id) const
{
    // Without a main window (a view on its own) the view's routing is the route.
    if (CWnd* main = AfxGetMainWnd(); main && m_view && main != m_view) {
        ::SendMainFrameCommand(id);
        // Each command takes one route only; without this return the view would be sent it as
        // well.
        return;
    }
    if (m_view)
        m_view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
}

void CBaseMt::LiftStencilBeforeMove() const
{
    const CSelection* selection = GetSelection();
    // The lift runs as a main-frame command, and only when the selection needs it. The view's solo
    // mode takes part in that decision and is null without a view.
    if (selection && SelectedStencilNeedsLift(*selection, m_view ? m_view->GetSoloMode() : nullptr))
        SendMainFrameCommand(kAutomaticStencilLift);
}

void CBaseMt::UpdateFeedback(int flags) const
{
    if (m_view && flags)
        m_view->UpdateMouseFeedback(flags);
}

// ---- Activation ----

void CBaseMt::OnActivate()
{
    UpdateDragRects();
    SetOverlayDirty(true);
    OnUpdate(nullptr, 0, nullptr);
    AdaptToSelection();
    RefreshRulers();
    // A tool that handed over to a variant for the selection (texts to the text select tool) leaves the keys to it.
    if (IsCurrentTool())
        ApplyShortcutContext();
}

void CBaseMt::OnViewActivated(bool active)
{
    // ApplyShortcutContext does nothing for a view that is not active, so the context has to be
    // applied again when the view becomes active.
    if (active && IsCurrentTool())
        ApplyShortcutContext();
}

void CBaseMt::ApplyShortcutContext() const
{
    // Tools of the other views keep their hands off the keys of the view being worked in. Only where text is
    // typed do the letter keys stay with the tool; elsewhere they still choose tools (V, M...).
    if (m_view && CVantilView::IsActiveView(m_view))
        OrvexACC::SetContext(GetShortcutContext(), PassesTypingKeys());
}

bool CBaseMt::PassesTypingKeys() const { return GetShortcutContext() != kTextTypingShortcutContext; }

void CBaseMt::OnDeactivate()
{
    // The waiting press goes first, so that it can no longer turn into a drag of a tool that is
    // leaving.
    cancelPendingPress();
    SetPreviewObjects(nullptr, nullptr);
    // Drawing the xor feedback a second time takes it off the screen, so this call is made only
    // while it shows; otherwise it would leave a mark behind.
    if (m_xorFeedbackShown)
        DrawXorFeedback();
    StopPreviewThread();
    // The worker can still deliver a preview between the first clearing and its stop, so the
    // previews are cleared again once it has ended.
    SetPreviewObjects(nullptr, nullptr);
    m_previewThread.reset();
    m_previewSelection.Clear();
    if (m_canvasButtonTip)
        m_canvasButtonTip->Hide();
}

void CBaseMt::OnToolChange(IViewMouseTool* nextTool)
{
    // Null when there is no next tool or it is not a CBaseMt; the selection is then left alone.
    const auto* next = dynamic_cast<const CBaseMt*>(nextTool);
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || !m_view)
        return;
    const CPtr<CSpread> spread = m_view->GetCurrentSpread();
    // The request is taken from the view in order to test it, and handed back further down so that
    // it is not lost. Without a current spread it is not taken at all.
    const bool layersChanged = spread && m_view->TakeLayersRefreshRequest();
    // The selection is dropped only if the layers changed or an edit is pending, and only on the
    // way to a tool that is neither a select tool nor a guide object tool.
    if ((layersChanged || HasPendingEdit()) && next && !next->IsSelectTool() && !next->IsGuideObjectTool()) {
        CDocChangeScope scope(document);
        selection->RemoveAll();
    }
    if (layersChanged)
        m_view->RequestLayersRefresh();
    FlushLayersPaneRefresh();
}

void CBaseMt::OnViewSetFocus() {}

BOOL CBaseMt::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    return XtpBaseCommandTarget::OnCmdMsg(id, code, extra, handlerInfo);
}

void CBaseMt::RefreshRulers()
{
    if (m_view)
        m_view->UpdateMouseFeedback(MouseFeedback::RulerMarks);
}

void CBaseMt::FlushLayersPaneRefresh()
{
    // The Layers pane picks the request up when it exists; nothing to do without one.
}

void CBaseMt::OnUpdate(void*, int hint, void*)
{
    if (hint != 2)
        return;
    // The lock keeps the list from being emptied while another holder of m_toolLock works with it.
    std::lock_guard lock(m_toolLock);
    m_canvasButtons.clear();
}

void CBaseMt::OnViewInvalidated()
{
    SetPreviewObjects(nullptr, nullptr);
    SetOverlayDirty(true);
}

void CBaseMt::OnViewChanged()
{
    // Old previews go before the redraw, so the overlay is not drawn with objects placed for the
    // former view.
    SetPreviewObjects(nullptr, nullptr);
    SetOverlayDirty(true);
    RedrawOverlay();
}

// ---- Mouse ----

void CBaseMt::OnMouseLeave()
{
    // The dynamic snapping guides end with the pointer's stay over the view.
    if (m_view && CPreferences::Instance()->GetDynamicSnappingGuides() && SnapsOnHover())
        RedrawOverlay();
}

void CBaseMt::OnMouseMove(UINT flags, const CPoint& point)
{
    // Windows also sends move messages when the mouse has not moved. They are dropped here, so
    // they do not count as a step of a drag.
    if (!m_view || !GetDocument() || point == m_lastMousePoint)
        return;
    // The old feedback has to be taken off before m_lastMousePoint changes, since it vanishes only
    // if it is drawn again at the same place. The second call below then draws it at the new
    // point.
    if (m_xorFeedbackShown)
        DrawXorFeedback();
    m_lastMousePoint = point;
    if (!m_dragging || KeepsXorFeedbackWhileDragging())
        DrawXorFeedback();
    const CPoint tile = ClientToTile(point);
    // The first real move decides a waiting press. If that starts a drag, this same move goes on
    // to be its first step; if not, the event ends here.
    if (m_press.pending) {
        settlePress(PressOutcome::Moved);
        if (!m_dragging)
            return;
    }
    if (m_dragging) {
        // There is no hit test on this path, so what the pointer passes over does not change the
        // kind of drag that was begun.
        DragStep(flags, tile);
        UpdateFeedback(UpdatesFrameWhileDragging() ? MouseFeedback::ReadOut | MouseFeedback::StatusText : MouseFeedback::StatusText);
        return;
    }
    int feedback = MouseFeedback::None;
    HitTest(flags, tile, feedback);
    UpdateFeedback(feedback);
    // The overlay is redrawn only when the hover has changed. During a tool change the redraw is
    // left out, yet the flag is cleared all the same.
    if (m_hoverChanged) {
        m_view->ClearTrackedRect();
        if (!InToolChange())
            RedrawOverlay();
        m_hoverChanged = false;
    }
}

void CBaseMt::OnLButtonDown(UINT flags, const CPoint& point)
{
    if (!m_view || !GetDocument())
        return;
    const TabletHandler* tablet = TabletHandler::Current();
    // Decided once at the press and kept until the release, so the answer does not change in the
    // middle of a stroke.
    m_penPressure = tablet && tablet->CursorHasPressure();
    m_lastMousePoint = point;
    const CPoint tile = ClientToTile(point);
    // A second press while a drag holds the capture only continues a click-to-click drag.
    if (m_dragging) {
        ContinueClickDrag(flags, tile);
        return;
    }
    // While one press waits to be settled, a further one is ignored.
    if (m_press.pending)
        return;
    int feedback = MouseFeedback::None;
    // The pointer may have come here without a move event, so the hit test is made afresh before
    // OnButtonDown acts on the press.
    HitTest(flags, tile, feedback);
    UpdateFeedback(feedback);
    OnButtonDown(flags, tile);
    m_clickConsumed = false;
}

void CBaseMt::OnLButtonUp(UINT flags, const CPoint& point)
{
    // Cleared ahead of the early returns, so a release that does nothing else still ends the pen
    // state.
    m_penPressure = false;
    if (!m_view || !GetDocument())
        return;
    // A release before any move settles the press as a click, and the code below runs only if that
    // began a drag.
    if (m_press.pending) {
        settlePress(PressOutcome::Released);
        if (!m_dragging)
            return;
    }
    if (!m_dragging)
        return;
    m_pressObject = nullptr;
    m_lastMousePoint = point;
    const CPoint tile = ClientToTile(point);
    // The first release after a press is passed on as a click of a click-to-click drag. Later
    // clicks are passed on at their press in OnLButtonDown, so their releases must not be passed
    // on again.
    if (!m_clickConsumed) {
        m_clickConsumed = true;
        ContinueClickDrag(flags, tile);
    }
    // A click-to-click drag goes on with the button up, so it is not ended here. After an ordinary
    // drag the pointer is tested again, because what lies under it may have changed.
    if (!IsClickDrag()) {
        EndDrag(flags, tile);
        int feedback = MouseFeedback::None;
        HitTest(flags, tile, feedback);
        UpdateFeedback(feedback);
    }
    RedrawOverlay();
    UpdateFeedback(MouseFeedback::Tracking);
}

void CBaseMt::OnRButtonDown(UINT flags, const CPoint& point)
{
    if (!m_view || !GetDocument() || m_dragging || m_press.pending)
        return;
    // Same order as in OnMouseMove: the feedback comes off at the old point before the point is
    // replaced.
    if (m_xorFeedbackShown)
        DrawXorFeedback();
    m_lastMousePoint = point;
    const CPoint tile = ClientToTile(point);
    int feedback = MouseFeedback::None;
    HitTest(flags, tile, feedback);
    UpdateFeedback(feedback);
    // In these modes the selection is kept, so the menu that opens on release is for what was
    // already selected.
    if (m_hitMode == HitMode::MoveArea || m_hitMode == HitMode::Handle || m_hitMode == HitMode::Border)
        return;
    if (SelectsOnRightClick(tile))
        SelectAtPoint(flags, tile);
}

void CBaseMt::OnRButtonUp(UINT, const CPoint& point)
{
    if (!m_view || !GetDocument() || m_dragging)
        return;
    m_lastMousePoint = point;
    // TrackPopupMenu works in screen coordinates, while the event brings client ones.
    CPoint screen = point;
    m_view->ClientToScreen(&screen);
    CWnd* owner = AfxGetMainWnd() ? AfxGetMainWnd() : m_view;
    // A menu of the tool's own comes first. Otherwise the selection names the menu, as it stands
    // after the button press, which may have changed it.
    if (CMenu* menu = GetToolMenu()) {
        menu->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, owner);
        return;
    }
    OUIPopupMenu* popup = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(GetContextMenuName(GetSelection()));
    if (OC_VERIFY(popup))
        popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, owner);
}

QString CBaseMt::GetContextMenuName(const CSelection* selection) const
{
    if (!selection || selection->IsEmpty())
        return QStringLiteral("PopupMenu_Page");
    // A single object names its own menu, and a null entry falls back to the general object menu.
    // Two or more share one menu whatever their kinds are.
    if (selection->GetCount() == 1) {
        const CPtr<CBaseDo>& only = selection->GetObjects().front();
        return only ? only->GetPopupMenuName() : QStringLiteral("PopupMenu_Object");
    }
    return QStringLiteral("PopupMenu_Selection");
}

void CBaseMt::OnMouseWheel(UINT flags, const CPoint& point, float amount)
{
    // The wheel is dead during a drag, so the view does not shift under it. A pan is the
    // exception, as scrolling is its purpose.
    if (!m_view || amount == 0.0f || (m_dragging && !IsPanning()))
        return;
    if (m_xorFeedbackShown)
        DrawXorFeedback();
    m_lastMousePoint = point;
    // During a pan the wheel zooms even without Ctrl. The zoom changes both the scale and the
    // scroll position, so the pan must take a new anchor or it would jump at the next move.
    if ((flags & MK_CONTROL) || IsPanning()) {
        const int percent = amount > 0 ? m_view->NextZoomIn() : m_view->NextZoomOut();
        // Converted before SetZoom, while the old scale still holds, so it is the paper point that
        // lies under the mouse.
        const CPoint anchor = m_view->ClientToPaper(point);
        m_view->SetZoom(percent, 100, &anchor);
        if (IsPanning())
            BeginPanAnchor();
        return;
    }
    // A tenth of the visible page per notch, towards the top (left with Shift) for a positive amount.
    const CSize client = m_view->GetClientSize();
    const bool across = (flags & MK_SHIFT) != 0;
    const int page = across ? client.cx : client.cy;
    // The sign turns a positive amount into a scroll towards the start. With a client height of
    // 800 and an amount of 1 this gives -80 pixels; an amount of 0.5 gives -40.
    const int pixels = int(std::lround(-double(page) * amount / 10.0));
    const CSize distance = m_view->ClientToPaper(across ? CSize(pixels, 0) : CSize(0, pixels));
    m_view->ScrollBy(distance);
}

// Cancels one stage per call, the innermost first: a waiting press, then a running drag, then the
// selection. With nothing selected it sends the revert-tool command.
void CBaseMt::OnCancelMode()
{
    if (!m_view)
        return;
    CVantilDoc* document = GetDocument();
    if (m_press.pending) {
        cancelPendingPress();
        m_pressObject = nullptr;
        return;
    }
    if (m_dragging) {
        // The worker stops and its previews go before CancelDrag, so it does not read the drag's
        // state while that is being undone.
        StopPreviewThread();
        SetPreviewObjects(nullptr, nullptr);
        CancelDrag();
        m_hitMode = HitMode::None;
        // The drag's hit mode no longer holds, so the last mouse point is tested again to bring
        // back the right cursor and status text.
        int feedback = MouseFeedback::None;
        if (document)
            HitTest(0, ClientToTile(m_lastMousePoint), feedback);
        UpdateFeedback(feedback | MouseFeedback::Tracking);
        if (document) {
            const CCmdGroupScope group(document);
        }
        RedrawOverlay();
        return;
    }
    CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty()) {
        SendMainFrameCommand(kBaseMtRevertToolCommand);
    } else if (document) {
        CDocChangeScope scope(document);
        // A copy is emptied and handed to the view, so the document's own selection is still whole
        // when OnSelectionChanged is called.
        CSelection empty(*selection);
        empty.RemoveAll();
        m_view->OnSelectionChanged(&empty);
    }
    FlushLayersPaneRefresh();
    // A running nudge is dropped without a command.
    m_nudgeOffset = CSize();
    m_nudgeGrowth = CSize();
    m_nudgeOutline = O2DPolyPolyCurve();
    m_nudgeScale = O2DLtGeneral();
    m_nudgeTransform = O2DLtGeneral();
    m_nudgeFeedbackRect.SetRectEmpty();
    // EndToolChange lowers a depth that the view counts. The flag makes sure it is called only for
    // a nudge that is really running, and once for each.
    if (m_nudging) {
        m_nudging = false;
        m_view->EndToolChange();
    }
}

// ---- Keys ----

bool CBaseMt::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (!m_view || !GetDocument())
        return false;
    // Comes first, because a letter meant for a text object changes the tool, and this one must
    // then do nothing more with the key.
    if (HandleToolShortcut(key, repeat, flags))
        return true;
    OnModifierKeysChanged(key, repeat, flags);
    // Modifier keys have had their effect by now. The rest are reported as handled, so that no
    // shortcut or nudge breaks into a press or a drag.
    if (m_dragging || m_press.pending)
        return true;
    const bool shift = IsShiftDown();
    const bool ctrl = IsControlDown();
    switch (key) {
    case VK_BACK:
        SendMainFrameCommand(kBaseMtClearCommand);
        return true;
    case VK_TAB:
        // A tool that takes text gets the Tab left unhandled; for the others it walks through the
        // objects.
        if (HandlesTextInput())
            return false;
        SelectNextObject();
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        // Nudge hears of both ends of an arrow key: true here for going down, false from OnKeyUp
        // for coming up.
        Nudge(key, true);
        return true;
    case VK_INSERT:
        // With both modifiers held Ctrl wins. Insert alone sends nothing but still counts as
        // handled.
        if (ctrl)
            SendMainFrameCommand(kBaseMtCopyCommand);
        else if (shift)
            SendMainFrameCommand(kBaseMtPasteCommand);
        return true;
    case VK_DELETE:
        SendMainFrameCommand(shift ? kBaseMtCutCommand : kBaseMtClearCommand);
        return true;
    case 'V':
        // V without Ctrl is reported as not handled, which leaves it free for the shortcuts; X
        // below works in the same way.
        if (!ctrl)
            return false;
        SendMainFrameCommand(kBaseMtPasteCommand);
        return true;
    case 'X':
        if (!ctrl)
            return false;
        SendMainFrameCommand(kBaseMtCutCommand);
        return true;
    case 'C':
        // Ctrl+C copies; Ctrl+Y is left to the shortcuts, where it is Redo.
        if (!ctrl)
            return false;
        SendMainFrameCommand(kBaseMtCopyCommand);
        return true;
    default:
        return false;
    }
}

bool CBaseMt::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    if (!m_view || !GetDocument())
        return false;
    // Runs before the arrow test, so that letting go of Shift, Ctrl or Alt reaches the drag or the
    // hover although the method then returns false.
    OnModifierKeysChanged(key, repeat, flags);
    if (!isBaseMtArrowKey(key))
        return false;
    Nudge(key, false);
    return true;
}

bool CBaseMt::OnChar(UINT ch, UINT, UINT)
{
    if (!m_view)
        return false;
    // The brackets are tested as characters and not as key codes, since the key that makes them
    // differs between keyboard layouts.
    if (ch == '[') {
        SendMainFrameCommand(kBaseMtDecreaseCommand);
        return true;
    }
    if (ch == ']') {
        SendMainFrameCommand(kBaseMtIncreaseCommand);
        return true;
    }
    return false;
}

bool CBaseMt::HandleToolShortcut(UINT key, UINT repeat, UINT flags)
{
    // Plain letters can go to text only while shortcuts need a modifier. With one unlocked text
    // object selected, pressing A then switches to the text tool and passes the A on to it.
    if (!OrvexACC::ShortcutsRequireModifier() || m_dragging)
        return false;
    const bool letterOrDigit = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    if (!letterOrDigit || IsControlDown() || IsAltDown())
        return false;
    const CSelection* selection = GetSelection();
    if (!selection || selection->GetCount() != 1 || selection->HasLockedObject())
        return false;
    const CPtr<CBaseDo>& only = selection->GetObjects().front();
    if (!only || !only->IsTextObject())
        return false;
    // Kept in a local because the command below can replace this tool; after it no member is read.
    CVantilView* view = m_view;
    SendMainFrameCommand(kBaseMtTextToolCommand);
    CBaseMt* now = AsBaseMt(view->GetMouseTool());
    // If this tool is still the current one, the key goes back to its normal path. Passing it on
    // would lead here again without end.
    if (!now || now == this)
        return false;
    // The new tool's answer is not looked at: once it has the key, the key counts as handled.
    now->OnKeyDown(key, repeat, flags);
    return true;
}

void CBaseMt::OnModifierKeysChanged(UINT key, UINT, UINT flags)
{
    // Auto-repeats (the previous-state bit set on a key-down) change nothing.
    const bool wasDown = (flags & 0x4000) != 0;
    const bool goingUp = (flags & 0x8000) != 0;
    // A first key-down has neither bit and a key-up has both, so the two are equal and both pass.
    // An auto-repeat has only 0x4000 and stops here.
    if (wasDown != goingUp)
        return;
    if (key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU)
        return;
    // No mouse event brings the flags, so they are built from the keyboard. Alt has no mouse flag
    // and shows only through IsAltDown.
    UINT current = 0;
    if (IsControlDown())
        current |= MK_CONTROL;
    if (IsShiftDown())
        current |= MK_SHIFT;
    if (m_dragging) {
        SetOverlayDirty(true);
        // Runs the drag once more at the last position, so that a modifier takes effect at once
        // and not only at the next mouse move.
        OnDragMove(current | MK_LBUTTON);
        RedrawOverlay();
    } else {
        int feedback = MouseFeedback::None;
        HitTest(current, ClientToTile(m_lastMousePoint), feedback);
    }
    UpdateFeedback(MouseFeedback::Cursor | MouseFeedback::StatusText);
    // Set by hand, because the hover may look different with the new modifiers although the mouse
    // is still in the same place.
    m_hoverChanged = true;
    RedrawFeedbackIfIdle();
}

bool CBaseMt::IsShiftDown()
{
    // The high bit says that the key is down. The low bit is a toggle state, so a test against
    // zero would also be true for a key that is up.
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

bool CBaseMt::IsControlDown()
{
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

bool CBaseMt::IsAltDown()
{
    return (GetKeyState(VK_MENU) & 0x8000) != 0;
}

// ---- Selection helpers ----

bool CBaseMt::CentreZoomOnSelection(CRect& visible) const
{
    CSelection* selection = GetSelection();
    if (!m_view || !selection || selection->IsEmpty())
        return false;
    CRect bounds = selection->GetVisualBounds();
    // The bounds start in the selection's spread and have to be in tile units, like visible,
    // before the two are compared.
    GetSpreadToTileTransform(selection->GetSpreadIndex(), true).ApplyToMaxRect(bounds);
    bounds.NormalizeRect();
    if (bounds.IsRectEmpty())
        return false;
    // The area is moved and not resized, each axis on its own. Bounds 300 wide centred at 500
    // shift an area 1000 wide centred at 800 by -300. Bounds 1200 wide leave it where it is, and
    // the answer is still true.
    if (bounds.Width() < visible.Width())
        visible.OffsetRect(bounds.CenterPoint().x - visible.CenterPoint().x, 0);
    if (bounds.Height() < visible.Height())
        visible.OffsetRect(0, bounds.CenterPoint().y - visible.CenterPoint().y);
    return true;
}

bool CBaseMt::SelectAtPoint(UINT flags, const CPoint& point)
{
    return CClickSelect::SelectAtPoint(*this, flags, point);
}

void CBaseMt::MarqueeSelect(UINT flags)
{
    CClickSelect::MarqueeSelect(*this, flags);
}

void CBaseMt::LassoSelect(UINT flags)
{
    CClickSelect::LassoSelect(*this, flags);
}

void CBaseMt::SelectNextObject()
{
    if (m_dragging)
        return;
    CClickSelect::SelectNextObject(*this, IsShiftDown());
}

void CBaseMt::BuildTemporarySelection()
{
    m_temporarySelection = CClickSelect::BuildTemporarySelection(GetSelection());
}

// ---- Cursor and status ----

bool CBaseMt::GetCursor(HCURSOR& out) const
{
    // Modes not listed, the marquee and the lasso among them, get the select cursor, so the base
    // has an answer in every case.
    switch (m_hitMode) {
    case HitMode::Locked: out = kBaseMtLockedCursor; break;
    case HitMode::GuideHorizontal: out = IDC_SIZENS; break;
    case HitMode::GuideVertical: out = IDC_SIZEWE; break;
    case HitMode::PageHint: out = kBaseMtPageHintCursor; break;
    case HitMode::DragOutOutline: out = kBaseMtDragDataCursor; break;
    case HitMode::Pan: out = kBaseMtPanCursor; break;
    case HitMode::Border: out = kBaseMtMoveCursor; break;
    case HitMode::CanvasButton: out = kBaseMtButtonCursor; break;
    default: out = kBaseMtSelectCursor; break;
    }
    return true;
}

bool CBaseMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    const O2DLtGeneral ruler = GetRulerZeroTransform();
    switch (m_hitMode) {
    case HitMode::MoveArea:
    case HitMode::Locked: {
        CSelection* selection = GetSelection();
        frame.FormatDescription(out, selection ? selection->GetDescription() : QString(), ruler);
        return true;
    }
    case HitMode::Marquee: {
        QString rect;
        frame.FormatDescription(rect, QString(), ruler);
        // "Selecting: %r": the rectangle part of the formatted frame.
        const QString format = LoadResString(736);
        // From a text like "Frame: 10, 20" the part after the colon and the space is kept, hence
        // the 2. Without a colon the whole text goes into the format.
        const qsizetype colon = rect.indexOf(QLatin1String(": "));
        out = format;
        out.replace(QLatin1String("%r"), colon >= 0 ? rect.mid(colon + 2) : rect);
        return true;
    }
    case HitMode::GuideHorizontal:
    case HitMode::GuideVertical: {
        const bool horizontal = m_hitMode == HitMode::GuideHorizontal;
        // A guide has a position on one axis only. The other is set to 0 for the transform and not
        // read afterwards.
        CPoint at = horizontal ? CPoint(0, m_guidePosition) : CPoint(m_guidePosition, 0);
        ruler.ApplyTo(at);
        FormatUnitString(out, LoadResString(737),
                         {horizontal ? kCurrentVerticalUnit : kCurrentHorizontalUnit, horizontal ? at.y : at.x});
        out += QLatin1Char(' ') + LoadResString(1297);
        return true;
    }
    case HitMode::PageHint:
        out = LoadResString(408);
        return true;
    case HitMode::Border:
        frame.FormatDescription(out, LoadResString(578), ruler);
        return true;
    case HitMode::CanvasButton: {
        // A negative command has no string of its own and gets a fixed text. Otherwise the
        // command's id is also its string's id; by MFC custom the first line is the status text
        // and the next one the tooltip. A missing string gives an empty text.
        if (m_canvasButtonCommand < 0) {
            out = LoadResString(50050);
            return true;
        }
        const QString text = OCResString::Exists(UINT(m_canvasButtonCommand)) ? LoadResString(UINT(m_canvasButtonCommand))
                                                                             : QString();
        out = text.section(QLatin1Char('\n'), 0, 0);
        return true;
    }
    default:
        out = LoadResString(2018);
        return true;
    }
}

bool CBaseMt::GetDragGeometry(SelectionFeedback& out) const
{
    CSelection* selection = GetSelection();
    if (m_hitMode == HitMode::Marquee) {
        CRect rect;
        GetDragRectTile(rect);
        // The spread under the top left corner is used for the whole rectangle, even if the
        // marquee reaches over into another one.
        const int spread = GetSpreadIndexAt(rect.TopLeft());
        O2DLtGeneral toSpread = GetTileToSpreadTransform(spread, true);
        CRect inSpread = rect;
        toSpread.ApplyToMaxRect(inSpread);
        out.Set(spread, inSpread, O2DLtGeneral());
        return true;
    }
    // Without a selection out stays as the caller made it, and the answer is still true.
    if (!selection)
        return true;
    selection->GetFrameInfo(out);
    // A running nudge is not yet in the document, so its scale and transform are added here to let
    // the read-out show where the objects would be.
    if (m_nudging) {
        CRect bounds = out.GetBounds();
        m_nudgeScale.ApplyToMaxRect(bounds);
        O2DLtGeneral transform = selection->GetObjectTransform();
        transform += m_nudgeTransform;
        out.SetBounds(bounds, transform);
    }
    return true;
}

QString CBaseMt::GetStatusLine() const
{
    SelectionFeedback frame;
    // Has to come before GetStatusText, which formats the frame filled in here.
    GetDragGeometry(frame);
    QString text;
    GetStatusText(text, frame);
    return text;
}

// ---- Coordinates ----

O2DLtGeneral CBaseMt::GetScreenToTileTransform() const
{
    // Without a view this and the transform helpers below return a default transform, so callers
    // can apply the result without a test.
    return m_view ? m_view->GetClientToView() : O2DLtGeneral();
}

O2DLtGeneral CBaseMt::GetTileToScreenTransform() const
{
    return m_view ? m_view->GetViewToClient() : O2DLtGeneral();
}

O2DLtGeneral CBaseMt::GetSpreadToScreenTransform(int spread, bool withRotation) const
{
    return m_view ? m_view->GetSpreadToScreenTransform(spread, withRotation) : O2DLtGeneral();
}

O2DLtGeneral CBaseMt::GetScreenToSpreadTransform(int spread, bool undoRotation) const
{
    return m_view ? m_view->GetScreenToSpreadTransform(spread, undoRotation) : O2DLtGeneral();
}

O2DLtGeneral CBaseMt::GetSpreadToTileTransform(int spread, bool withRotation) const
{
    return m_view ? m_view->GetSpreadToTileTransform(spread, withRotation) : O2DLtGeneral();
}

O2DLtGeneral CBaseMt::GetTileToSpreadTransform(int spread, bool undoRotation) const
{
    return m_view ? m_view->GetTileToSpreadTransform(spread, undoRotation) : O2DLtGeneral();
}

O2DLtGeneral CBaseMt::GetRulerZeroTransform() const
{
    return m_view ? m_view->GetRulerZeroTransform() : O2DLtGeneral();
}

CPoint CBaseMt::ClientToTile(const CPoint& point) const
{
    return m_view ? m_view->ClientToPaper(point) : point;
}

int CBaseMt::PixelsToTile(int pixels) const
{
    if (!m_view)
        return std::max(pixels, 1);
    const CSize size = m_view->ClientToPaper(CSize(pixels, pixels));
    // At a high zoom a pixel can be less than one tile unit. The floor of 1 keeps tolerances and
    // sizes built on it from shrinking to nothing.
    return std::max(std::abs(size.cx), 1);
}

int CBaseMt::GetSpreadIndexAt(const CPoint& tilePoint) const
{
    return m_view ? m_view->GetSpreadIndexAt(tilePoint) : -1;
}

bool CBaseMt::IsSpreadShown(int spread) const
{
    return m_view && m_view->IsSpreadShown(spread);
}

int CBaseMt::GetSelectionSpreadIndex() const
{
    const CSelection* selection = GetSelection();
    // A negative index is raised to 0 here, while GetSpreadIndexAt reports a missing view as -1.
    if (selection && !selection->IsEmpty())
        return std::max(selection->GetSpreadIndex(), 0);
    return m_view ? m_view->GetCurrentSpreadIndex() : 0;
}

bool CBaseMt::ArePointsWithinTolerance(const CPoint& a, const CPoint& b, int size, double* distance) const
{
    // size is the full width in pixels of a square around a. If 8 pixels are 8 tile units, half is
    // 5, so points 5 apart on both axes match and points 6 apart do not. The distance is the
    // straight line and is filled in even when the answer is false.
    const int half = PixelsToTile(size) / 2 + 1;
    if (distance)
        *distance = std::hypot(double(b.x - a.x), double(b.y - a.y));
    return std::abs(b.x - a.x) <= half && std::abs(b.y - a.y) <= half;
}

// ---- Preferences ----

int CBaseMt::GetHandleSize() const
{
    const int size = CPreferences::Instance()->GetNodeSize();
    // Zero or a negative setting counts as not set.
    return size > 0 ? size : 8;
}

int CBaseMt::GetNodeHandleSize()
{
    const int size = CPreferences::Instance()->GetFeedbackSize();
    // Settings of 10 and below all become 11, while 12 stays 12.
    return size > 10 ? size : 11;
}

int CBaseMt::GetNudgeDistance()
{
    const int distance = CPreferences::Instance()->GetNudgeDistance();
    // A nudge of zero would not move anything and a negative one would go backwards, so both give
    // way to the default.
    return distance > 0 ? distance : 750;
}
