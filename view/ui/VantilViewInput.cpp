// The drawing view's input: mouse and key messages to the current tool, the space-bar pan, commands to the
// tool and the command targets, and the switching of tools.
#include "view/ui/VantilView.h"
#include "view/ui/VnOleDropTarget.h"

#include "objects/ObjectVisitor.h"
#include "view/Instruction.h"

#include "controls/RulerMan.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/OUIMouseWheel.h"
#include "platform/ui/OrvexACC.h"
#include "platform/ui/WinApp.h"
#include "document/Selection.h"
#include "platform/ui/XtpBaseCommandTarget.h"
#include "view/SnappingManager.h"
#include "view/ViewSpaces.h"
#include "view/ui/ViewPaneHost.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <mutex>
#include <optional>

namespace {

// Shared by all drawing views, while m_tempPanActive belongs to one view. This lets a view learn
// that the space bar was released in another one.
bool s_viewSpaceBarHeld = false;

constexpr UINT_PTR kViewInputBarsTimer = 8126;
constexpr UINT_PTR kViewInputHoverSnapTimer = 8091;
constexpr UINT kViewInputScrollLockKey = 145;
constexpr WPARAM kViewInputSpaceKey = 32;

} // namespace

bool CVantilView::IsSpaceBarHeld()
{
    return s_viewSpaceBarHeld;
}

bool CVantilView::documentLoading() const
{
    const CVantilDoc* document = GetDocument();
    return document && document->IsLoading();
}

// ---- Commands ----

BOOL CVantilView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The current tool is asked first, then the targets from the last added to the first, then the
    // base class. The first to return true ends the search, so a later target can override an
    // earlier one.
    if (m_mouseTool && m_mouseTool->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    for (auto it = m_commandTargets.rbegin(); it != m_commandTargets.rend(); ++it) {
        if ((*it)->OnCmdMsg(id, code, extra, handlerInfo))
            return TRUE;
    }
    return O2DScrollView32::OnCmdMsg(id, code, extra, handlerInfo);
}

// Takes ownership of the target. If it also provides tools it becomes the view's tool set,
// replacing the one noted before. Init runs before the target joins the list, so it gets no
// commands until it is set up.
void CVantilView::AddCommandTarget(std::unique_ptr<XtpBaseCommandTarget> target)
{
    if (!OC_VERIFY(target))
        return;
    if (auto* tools = dynamic_cast<IViewToolSet*>(target.get()))
        m_toolTarget = tools;
    target->Init(GetDocument(), this);
    m_commandTargets.push_back(std::move(target));
}

void CVantilView::DeleteCommandTargets(int first, int count)
{
    const int size = GetCommandTargetCount();
    if (first < 0 || first >= size || count <= 0)
        return;
    // A count that reaches past the end is cut back: with 5 targets, first 3 and count 4 leave 2
    // to delete.
    if (!OC_VERIFY(first + count <= size))
        count = size - first;
    for (int i = first; i < first + count; ++i) {
        XtpBaseCommandTarget* target = m_commandTargets[i].get();
        if (m_toolTarget && dynamic_cast<IViewToolSet*>(target) == m_toolTarget) {
            // The tools go with their target: the view must not keep pointing at them.
            m_toolTarget = nullptr;
            // All four tool pointers are cleared together, since each may point into the set that
            // is about to go. The view then has no tool until the next SetMouseTool, which is why
            // the handlers test m_mouseTool.
            m_mouseTool = m_returnTool = m_toolBeforeEraser = m_contextBarTool = nullptr;
        }
    }
    // Erasing destroys the targets, so it must follow the loop, which still calls into them.
    m_commandTargets.erase(m_commandTargets.begin() + first, m_commandTargets.begin() + first + count);
}

void CVantilView::RelayPopupInit(void* popup)
{
    for (const auto& target : m_commandTargets)
        target->OnInitCommandsPopup(static_cast<CXTPPopupBar*>(popup));
    if (m_mouseTool)
        m_mouseTool->OnPopupInit(popup);
}

void CVantilView::OnCancelEdit()
{
    if (m_mouseTool)
        m_mouseTool->OnCancelMode();
}

// ---- Tools ----

void CVantilView::BeginToolChange()
{
    // Changes can nest. Only the step from 0 to 1 stops the preview; inner calls just raise the
    // depth, and each needs its own EndToolChange.
    if (m_toolChangeDepth++ == 0 && m_mouseTool)
        m_mouseTool->StopDynamicPreview();
}

void CVantilView::EndToolChange(bool forceContextBar)
{
    if (!OC_VERIFY(m_toolChangeDepth > 0))
        return;
    // The decrement stands first in the test so that it happens even without a tool. At depth 2
    // the call only goes down to 1 and returns; at 1 it reaches 0 and the overlay is drawn again.
    if (m_toolChangeDepth-- != 1 || !m_mouseTool)
        return;
    m_mouseTool->RedrawOverlay();
    // The bar may depend on what the change left selected (one object or several), hence the forced rebuild.
    if (IsActiveView(this))
        ShowToolContextBar(m_mouseTool, forceContextBar);
}

IViewMouseTool* CVantilView::FindTool(const QString& className) const
{
    return m_toolTarget ? m_toolTarget->FindViewTool(className) : nullptr;
}

// Locks the overlay and must unlock it after clearing; with no overlay to lock it leaves at once.
// The clip is set to the whole client area first, so that the clear is not held to a smaller one.
void CVantilView::clearToolOverlay()
{
    OrvexGDI::CAlphaBitmapRC* overlay = GetLockedToolOverlayRC();
    if (!overlay)
        return;
    overlay->Reset();
    overlay->SetDeviceClipRect(CRect(CPoint(0, 0), GetClientSize()));
    overlay->Clear(0xFFFFFF, 0);
    UnlockToolOverlayRC();
}

// Takes the old tool down and swaps the pointer under the transform lock, then activates the new
// tool outside it. A null tool stands for the select tool. With remember set, m_returnTool is
// updated as well; temporary switches pass false to leave it alone.
void CVantilView::SetMouseTool(IViewMouseTool* tool, bool remember)
{
    {
        std::lock_guard lock(m_transformLock);
        if (m_mouseTool) {
            // Raises the depth from 0 to 1 for the length of the switch; the decrement after
            // activation takes it back to 0. With no old tool this is skipped.
            BeginToolChange();
            m_mouseTool->OnDeactivate();
            m_mouseTool->SetPreviewObjects(nullptr, nullptr);
            // The new tool knows only what it draws itself: what the old one drew goes now.
            clearToolOverlay();
        }
        IViewMouseTool* select = m_toolTarget ? m_toolTarget->GetViewSelectTool() : nullptr;
        if (remember && m_toolTarget) {
            // Going to the select tool remembers the tool being left, if it is a toggle target;
            // other switches remember the select tool. From a drawing tool to select and back,
            // m_returnTool is first the drawing tool and then select, so ReturnToPreviousTool can
            // flip between the two. Otherwise a switch to or from the ruler leaves it as it was.
            const bool rulerInvolved = (m_mouseTool && m_mouseTool->GetToolClassName() == QLatin1String("CRulerMt"))
                                       || (tool && tool->GetToolClassName() == QLatin1String("CRulerMt"));
            if (tool == select && (!m_mouseTool || m_mouseTool->IsToggleTarget()))
                m_returnTool = m_mouseTool;
            else if (!rulerInvolved)
                m_returnTool = select;
        }
        // Done after the return tool is chosen, so the comparison above sees the tool as it was
        // passed.
        if (!tool)
            tool = select;
        if (m_mouseTool)
            m_mouseTool->OnToolChange(tool);
        // A selection the new tool cannot work with is emptied before the tool is activated, so
        // OnActivate does not meet it.
        if (tool && !tool->AcceptsSelection(GetSelection())) {
            if (CSelection* selection = GetSelection())
                selection->RemoveAll();
        }
        m_mouseTool = tool;
    }
    if (m_mouseTool) {
        // The tool gets its view before OnActivate, which may need it.
        m_mouseTool->SetView(this);
        m_mouseTool->SetPreviewObjects(nullptr, nullptr);
        m_mouseTool->OnActivate();
    }
    // The first tool brings the initial depth of 1 down to 0.
    if (m_toolChangeDepth > 0 && m_toolChangeDepth-- == 1 && m_mouseTool)
        m_mouseTool->RedrawOverlay();
    if (m_mouseTool && IsActiveView(this))
        ShowToolContextBar(m_mouseTool, false);
    if (IsWindowVisible())
        UpdateMouseFeedback(MouseFeedback::Tracking | MouseFeedback::RulerMarks);
}

// Returns false and keeps the current tool when no tool has this class name.
bool CVantilView::SetMouseToolByClass(const QString& className, bool remember)
{
    IViewMouseTool* tool = FindTool(className);
    if (!tool)
        return false;
    SetMouseTool(tool, remember);
    return true;
}

void CVantilView::SelectSelectTool()
{
    SetMouseTool(m_toolTarget ? m_toolTarget->GetViewSelectTool() : nullptr, true);
}

// Remembers in turn, so a second call can lead back to the tool just left. Without a return tool
// nothing happens.
void CVantilView::ReturnToPreviousTool()
{
    if (m_returnTool)
        SetMouseTool(m_returnTool, true);
}

// Returns true only if the tool was switched. Both switches pass remember as false, so
// m_returnTool survives the use of the eraser end and the tool to restore is kept in
// m_toolBeforeEraser.
bool CVantilView::TogglePenEraser(bool eraserActive)
{
    if (eraserActive) {
        IViewMouseTool* eraser = FindTool(QStringLiteral("CEraseToolMt"));
        if (!OC_VERIFY(eraser))
            return false;
        // A stand-in eraser would only act as the select tool under the pen's eraser end.
        if (m_mouseTool == eraser || eraser->IsStandIn())
            return false;
        IViewMouseTool* previous = m_mouseTool;
        SetMouseTool(eraser, false);
        m_toolBeforeEraser = previous;
        return true;
    }
    if (!m_toolBeforeEraser)
        return false;
    IViewMouseTool* restored = m_toolBeforeEraser;
    // Cleared before the switch, so a repeated call with the eraser inactive finds nothing to
    // restore and returns false.
    m_toolBeforeEraser = nullptr;
    SetMouseTool(restored, false);
    return true;
}

bool CVantilView::IsTextContext() const
{
    if (m_mouseTool && m_mouseTool->IsTextInputTool())
        return true;
    const CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        return false;
    // Only the first selected object decides; a mixed selection that starts with a text object
    // counts as text.
    const CPtr<CBaseDo>& first = selection->GetObjects().front();
    return first && first->IsTextObject();
}

void CVantilView::ForwardAfterClickSelect(int a, int b)
{
    if (m_mouseTool)
        m_mouseTool->OnAfterClickSelect(a, b);
}

bool CVantilView::pointerOverClient() const
{
    // With the mouse captured the pointer counts as over the view even outside it, so a drag keeps
    // its cursor beyond the edge.
    if (CWnd::GetCapture() == this)
        return true;
    const QWidget* viewport = GetViewport();
    return viewport && viewport->rect().contains(viewport->mapFromGlobal(QCursor::pos()));
}

namespace {

HCURSOR rulerCursorHandle(int shape)
{
    switch (shape) {
    case Qt::CrossCursor: return IDC_CROSS;
    case Qt::SizeAllCursor: return IDC_SIZEALL;
    case Qt::SizeHorCursor: return IDC_SIZEWE;
    case Qt::SizeVerCursor: return IDC_SIZENS;
    default: return IDC_ARROW;
    }
}

} // namespace

// Drop feedback comes first, then a hovered ruler, then the tool. False means that none of them
// named a cursor, and the caller then leaves the widget's cursor as it is.
bool CVantilView::feedbackCursor(UINT& cursor) const
{
    if (m_dropTarget && m_dropTarget->HasFeedback() && m_dropTarget->GetCursor(cursor))
        return true;
    if (m_rulers->IsVisible() && GetHoverKind() >= 0) {
        cursor = rulerCursorHandle(RulerOwner::GetCursor(GetHoverKind()));
        return true;
    }
    return m_mouseTool && m_mouseTool->GetCursor(cursor);
}

// The first source with a non-empty text wins, in the order pane host, drop target, ruler, tool.
// An empty text does not block the sources after it.
QString CVantilView::feedbackStatusText() const
{
    if (IViewPaneHost* panes = GetViewPaneHost()) {
        QString text;
        if (panes->GetStatusBarText(text, m_lastFeedbackBits) && !text.isEmpty())
            return text;
    }
    if (m_dropTarget && m_dropTarget->HasFeedback()) {
        if (QString text = m_dropTarget->GetStatusText(); !text.isEmpty())
            return text;
    }
    if (m_rulers->IsVisible() && GetHoverKind() >= 0) {
        if (QString text = GetRulerStatusText(); !text.isEmpty())
            return text;
    }
    return m_mouseTool ? m_mouseTool->GetStatusLine() : QString();
}

void CVantilView::UpdateMouseFeedback(int bits)
{
    // As a bit mask, -1 has every bit set and would pass all the tests below, so it must be caught
    // here as a request for nothing.
    if (bits == -1)
        return;
    m_lastFeedbackBits = bits;
    // The transform pane shows the read-out: a refresh of the cursor or status text alone leaves it be.
    if (IViewPaneHost* panes = GetViewPaneHost();
        panes && (bits & MouseFeedback::ReadOut) && GetActiveDrawingView() == this)
        panes->UpdateTransformPane(bits);
    if ((bits & MouseFeedback::ReadOut) && m_rulers->IsVisible()) {
        CSelection* selection = GetSelection();
        if (!selection || selection->IsEmpty() || selection->GetSpreadIndex() < 0) {
            m_rulers->ClearExtent();
        } else if (IsSpreadShown(selection->GetSpreadIndex())) {
            // The bounds are brought up to date before they are read. A selection on a spread that
            // is not shown skips this, and the rulers keep the extent they had.
            selection->UpdateBounds();
            CRect extent = selection->GetBounds();
            GetSpreadToTileTransform(selection->GetSpreadIndex(), false).ApplyToMaxRect(extent);
            m_rulers->ShowExtent(extent);
        }
    }
    if ((bits & MouseFeedback::Cursor) && pointerOverClient()) {
        UINT cursor = IDC_ARROW;
        if (feedbackCursor(cursor))
            SetWidgetCursor(GetViewport(), cursor);
    }
    if (bits & MouseFeedback::StatusText) {
        const QString text = feedbackStatusText();
        CWnd* main = AfxGetMainWnd();
        // The address of a local string is sent, which works because SendMessage returns only
        // after the window has handled it. A posted message would find the string gone.
        if (!text.isEmpty() && main && main != this)
            main->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(&text));
    }
    if (bits & MouseFeedback::RulerMarks) {
        // Tracks again the position the rulers already hold, so their marks take up a changed drag
        // state without a mouse move.
        CPoint pointer = m_rulers->GetPointer();
        m_rulers->TrackPointer(pointer, m_mouseTool && m_mouseTool->IsDragging());
    }
}

// ---- Space-bar pan ----

void CVantilView::releaseSpacePan()
{
    if (m_tempPanActive && m_returnTool)
        SetMouseTool(m_returnTool, true);
    m_tempPanActive = false;
}

// Returns true if the key is used up. A message that yields a shortcut is a press; one that yields
// none is a release, and it counts only while the bar is held.
bool CVantilView::spacePanKey(const MSG& msg)
{
    const std::optional<OrvexACC::KeyStroke> key = OrvexACC::GetShortcut(
        msg.message, msg.wParam, msg.lParam, unsigned(QGuiApplication::keyboardModifiers().toInt()));
    if (!key) {
        // The release (no shortcut) of a held space bar.
        if (!s_viewSpaceBarHeld)
            return false;
        // In a view that did not start the pan this switches no tool, but clearing the shared flag
        // lets the view that did start it end its pan at its next message.
        releaseSpacePan();
        s_viewSpaceBarHeld = false;
        return true;
    }
    if (!OrvexACC::AllowedInCurrentContext(*key))
        return false;
    // Auto-repeat, a drag in progress or the pan tool already in: the key is eaten, nothing switches.
    if (!m_tempPanActive && !s_viewSpaceBarHeld && m_mouseTool && !m_mouseTool->IsDragging()
        && !IsCurrentToolOfClass(QStringLiteral("CPanMt"))) {
        // The switch below may set m_returnTool to the select tool, so the tool in use is kept
        // here and written back afterwards. Leaving a drawing tool for the pan therefore returns
        // to the drawing tool.
        IViewMouseTool* previous = m_mouseTool;
        if (SetMouseToolByClass(QStringLiteral("CPanMt"), true)) {
            m_returnTool = previous;
            m_tempPanActive = true;
            s_viewSpaceBarHeld = true;
        }
    }
    return true;
}

BOOL CVantilView::PreTranslateMessage(MSG* msg)
{
    if (!msg)
        return FALSE;
    // Key messages only: a mouse message's flags can read 32 too.
    const bool keyMessage = msg->message == WM_KEYDOWN || msg->message == WM_KEYUP;
    // The tests run from left to right, so spacePanKey sees nothing but space-bar messages, and
    // those only if the preference is on. A key it declines goes on to the base class.
    if (keyMessage && msg->wParam == kViewInputSpaceKey && CPreferences::Instance()->GetSpacebarUsedForPan()
        && spacePanKey(*msg))
        return TRUE;
    // The space bar went up while another view had the focus.
    if (m_tempPanActive && !s_viewSpaceBarHeld)
        releaseSpacePan();
    const BOOL result = O2DScrollView32::PreTranslateMessage(msg);
    if (msg->message == WM_MOUSEMOVE)
        PollRender();
    return result;
}

// ---- Mouse and keys ----

void CVantilView::OnSetFocus(CWnd*)
{
    if (m_mouseTool)
        m_mouseTool->OnViewFocus();
}

void CVantilView::refreshCommandBars()
{
    // Sent rather than posted, so the bars are updated before this returns instead of at the next
    // idle time.
    if (CWnd* main = AfxGetMainWnd(); main && main != this)
        main->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
}

LRESULT CVantilView::OnBarsRefreshMessage(WPARAM, LPARAM)
{
    // Merges a run of requests: of three messages queued together, the first refreshes the bars
    // and the other two return here.
    if (m_barsRefreshDone)
        return 0;
    refreshCommandBars();
    // Messages of this run already queued behind this one come before the zero timer and are dropped.
    m_barsRefreshDone = true;
    // The widget is the timer's context object, so Qt drops the call if the widget is destroyed
    // first and the lambda does not touch a dead view.
    QTimer::singleShot(0, GetWidget(), [this] { m_barsRefreshDone = false; });
    return 0;
}

LRESULT CVantilView::OnSysColorChangeMessage(WPARAM, LPARAM)
{
    StopRender();
    m_rulers->RefreshColours();
    return 0;
}

LRESULT CVantilView::OnSettingChangeMessage(WPARAM, LPARAM)
{
    LayoutRulers();
    return 0;
}

LRESULT CVantilView::OnFontChangeMessage(WPARAM, LPARAM)
{
    if (CVantilDoc* document = GetDocument())
        document->ReportMissingFonts();
    return 0;
}

void CVantilView::OnTimer(UINT_PTR id)
{
    if (id == kViewInputBarsTimer) {
        // Windows timers repeat until killed; killing this one first makes it fire once per
        // request.
        KillTimer(id);
        refreshCommandBars();
        return;
    }
    if (id == kViewInputHoverSnapTimer) {
        KillTimer(id);
        // The pointer left the view while the timer ran: nothing under it is a snap target.
        if (!pointerOverClient())
            return;
        std::vector<CPtr<CBaseDo>> hits;
        int spread = -1;
        // The stored pointer is in client coordinates, while the hit test expects view space.
        HitTestPoint(spread, hits, ClientToPaper(m_lastPointer));
        if (hits.empty()) {
            // Forgetting the object lets it be acquired afresh when the pointer comes back to it.
            // While the pointer stays on one object it is acquired only once.
            m_snapHoverObject = nullptr;
        } else if (hits.front() != m_snapHoverObject) {
            m_snapHoverObject = hits.front();
            m_snapping->AcquireObject(m_snapHoverObject);
        }
    }
}

// During instruction recording both the instructions and the tool receive the move, unlike a left
// click, which the tool does not get.
void CVantilView::OnMouseMove(UINT flags, CPoint point)
{
    if (documentLoading() || !m_mouseTool)
        return;
    if (IsSpreadInstructionRecording())
        DeliverToInstructions(WM_MOUSEMOVE, flags, point);
    // Over the client the pointer is off the rulers: they no longer speak for the cursor and status text.
    RulerOwner::OnRulerHover(-1);
    m_mouseTool->OnMouseMove(flags, point);
    m_lastPointer = point;
    CPoint screen = point;
    ClientToScreen(&screen);
    m_rulers->TrackPointer(screen, m_mouseTool && m_mouseTool->IsDragging());
    SetTimer(kViewInputBarsTimer, 1);
    // Setting a timer that is already running restarts it, so the hover test comes about 200 ms
    // after the pointer's last move and not during the movement.
    if (m_snapping->IsOn() && m_snapping->SnapsToObjects())
        SetTimer(kViewInputHoverSnapTimer, 200);
}

void CVantilView::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_mouseTool && !IsSpreadInstructionRecording())
        m_mouseTool->OnLButtonDown(flags, point);
}

void CVantilView::OnLButtonUp(UINT flags, CPoint point)
{
    // While recording, the release alone acts as the click for the instructions; the press is not
    // passed to anyone.
    if (IsSpreadInstructionRecording()) {
        DeliverToInstructions(WM_LBUTTONUP, flags, point);
        return;
    }
    if (m_mouseTool)
        m_mouseTool->OnLButtonUp(flags, point);
}

void CVantilView::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (m_mouseTool && !IsSpreadInstructionRecording())
        m_mouseTool->OnLButtonDblClk(flags, point);
}

void CVantilView::OnRButtonDown(UINT flags, CPoint point)
{
    if (m_mouseTool && !IsSpreadInstructionRecording())
        m_mouseTool->OnRButtonDown(flags, point);
}

void CVantilView::OnRButtonUp(UINT flags, CPoint point)
{
    // Not held back during recording, although the matching press is, so a tool can receive a
    // release without having seen the press.
    if (m_mouseTool)
        m_mouseTool->OnRButtonUp(flags, point);
}

void CVantilView::OnRButtonDblClk(UINT flags, CPoint point)
{
    if (m_mouseTool && !IsSpreadInstructionRecording())
        m_mouseTool->OnRButtonDblClk(flags, point);
}

void CVantilView::OnMButtonDown(UINT flags, CPoint point)
{
    if (m_mouseTool)
        m_mouseTool->OnMButtonDown(flags, point);
}

void CVantilView::OnMButtonUp(UINT flags, CPoint point)
{
    if (m_mouseTool)
        m_mouseTool->OnMButtonUp(flags, point);
}

void CVantilView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Scroll Lock redraws the whole view only when the debug renderer preference is on. The tool
    // receives the key either way.
    if (key == kViewInputScrollLockKey && CPreferences::Instance()->GetDebugRenderer())
        InvalidateEverything();
    if (m_mouseTool)
        m_mouseTool->OnKeyDown(key, repeat, flags);
}

void CVantilView::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    if (m_mouseTool)
        m_mouseTool->OnKeyUp(key, repeat, flags);
}

LRESULT CVantilView::OnSysKeyDown(WPARAM wParam, LPARAM lParam)
{
    // lParam is split into the repeat count in its low word and the key flags in its high word. If
    // the tool does not take the key, the default handling runs, which keeps system shortcuts such
    // as Alt for the menu working.
    if (m_mouseTool && m_mouseTool->OnSysKeyDown(UINT(wParam), LOWORD(lParam), HIWORD(lParam)))
        return 0;
    return DefWindowProc(WM_SYSKEYDOWN, wParam, lParam);
}

LRESULT CVantilView::OnSysKeyUp(WPARAM wParam, LPARAM lParam)
{
    if (m_mouseTool && m_mouseTool->OnSysKeyUp(UINT(wParam), LOWORD(lParam), HIWORD(lParam)))
        return 0;
    return DefWindowProc(WM_SYSKEYUP, wParam, lParam);
}

LRESULT CVantilView::OnCharMessage(WPARAM wParam, LPARAM lParam)
{
    if (m_mouseTool && m_mouseTool->OnChar(UINT(wParam), LOWORD(lParam), HIWORD(lParam)) != 0)
        return 0;
    return DefWindowProc(WM_CHAR, wParam, lParam);
}

LRESULT CVantilView::OnMouseLeaveMessage(WPARAM, LPARAM)
{
    if (OC_VERIFY(m_mouseTool))
        m_mouseTool->OnMouseLeave();
    return 0;
}

void CVantilView::OnWheelScroll(UINT flags, const CPoint& point, float delta)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    OUIMouseWheel& wheel = OUIMouseWheel::Instance();
    // Without always-scroll, a wheel over another window is that window's.
    if (!wheel.GetAlwaysScroll() && OUIMouseWheel::WindowAt(screen) != this) {
        // The delta counts wheel notches and the message form wants 120 for each: 1.0 becomes 120
        // and -0.5 becomes -60.
        wheel.HandleMessage(flags, static_cast<short>(delta * 120.0f), screen, this);
        return;
    }
    if (m_mouseTool)
        m_mouseTool->OnMouseWheel(flags, point, delta);
}

// ---- Instruction recording ----

bool CVantilView::IsSpreadInstructionRecording() const
{
    const CPtr<CSpread> spread = GetCurrentSpread();
    return spread && spread->IsInstructionSpread();
}

void CVantilView::SetSpreadInstructionRecording(bool on)
{
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!spread)
        return;
    spread->SetIsInstructionSpread(on);
    InvalidateEverything();
}

// Works in two passes: the instructions are collected first and told afterwards, so a handler that
// changes the spread cannot disturb the walk over it. Messages other than a move or a left release
// reach no instruction.
void CVantilView::DeliverToInstructions(UINT message, UINT, const CPoint& clientPoint)
{
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!spread)
        return;
    std::vector<CPtr<CBaseDo>> instructions;
    CObjectVisitor collect([&instructions](const CPtr<CBaseDo>& object, CObjectVisitor&) {
        if (dynamic_cast<IInstruction*>(object.get()))
            instructions.push_back(object);
    });
    collect.VisitSpread(spread.get());
    const CViewSpaces spaces = GetSpaces();
    // Each object keeps a reference while it is told, whatever it does to the spread.
    for (const CPtr<CBaseDo>& object : instructions) {
        auto* instruction = dynamic_cast<IInstruction*>(object.get());
        // Each instruction maps the client point itself, so the same click may become a different
        // point for each of them.
        const CPoint point = instruction->MapPoint(clientPoint, spaces);
        if (message == WM_MOUSEMOVE)
            instruction->OnHover(point);
        else if (message == WM_LBUTTONUP)
            instruction->OnClick(point);
    }
    // The view takes the focus after every delivery, moves included, even if the spread holds no
    // instructions.
    SetFocus();
}
