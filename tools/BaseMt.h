#pragma once
// CBaseMt: the base of every mouse tool of the drawing view. The view hands every mouse, wheel and key message
// of its window to its current tool, asks it for the cursor and the status text, has it draw its overlay,
// offers it every command first and tells it when it is switched in or out and when the view or the selection
// changes. The base turns those calls into what all tools share: client points mapped into the view's (tile)
// space, the hover hit test and the hit mode, the press dispatch by hit mode, the captured drag with its hooks,
// the middle-button pan, the wheel, the key table and the arrow-key nudge, right-click selection and popup
// menus, cursors and status texts, and the overlay with its dynamic preview. Tools change the behaviour by
// overriding the named hooks.
//
// Threads: everything runs on the user-interface thread except the preview worker, which calls
// RenderPreview/RenderDynamicPreview and SetPreviewObjects. m_previewLock guards the two preview bitmaps;
// m_toolLock guards m_canvasButtons. GetSelection hands threads other than the user-interface thread the
// snapshot made for the running overlay pass, never the live selection.
#include "platform/common/OCCriticalSection.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/XtpBaseCommandTarget.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "tools/ToolModes.h"
#include "view/ui/ViewMouseTool.h"
#include "view/DynamicPreviewRendererThread.h"
#include "view/PreviewSelectionSnapshot.h"

#include <QString>
#include <QStringList>
#include <qnamespace.h>

#include <functional>
#include <memory>
#include <vector>

class CBaseDo;
class CDynamicPreviewRendererThread;
class CImportMan;
class CMenu;
class CSelection;
class CSpread;
class CVantilDoc;
class CVantilView;
class CXTPToolBar;
class OUIToolTip;
class QPainter;
class QDrag;
class QTimer;
class SelectionFeedback;
class CToolDrag;
namespace OrvexGDI {
class CAlphaBitmapRC;
class CGDIFont;
class CLtBitmap;
}

class CBaseMt : public XtpBaseCommandTarget, public IViewMouseTool, public IDynamicPreviewHost {
public:
    // The creating tools' switches for whether a new object stays selected and whether a new curve is filled.
    static constexpr UINT kSelectOnCreateCommand = 1752;
    static constexpr UINT kFillOnCreateCommand = 2363;

    CBaseMt();
    ~CBaseMt() override;
    CBaseMt(const CBaseMt&) = delete;
    CBaseMt& operator=(const CBaseMt&) = delete;

    // ---- Identity and binding ----
    // The class name the view switches tools by ("CSelectMt", "CPanMt" ...).
    QString GetToolClassName() const override = 0;
    // A tool the view may return to by "Toggle Tool".
    bool IsToggleTarget() const override { return false; }
    // Whether the tool still stands in for one whose own behaviour comes later; a person must not be able to
    // pick it, since it would only act as another tool under its button.
    bool IsStandIn() const override { return false; }
    // The view the tool works in; set by the tool manager when the view registers it. Null after the view let
    // it go: every event then does nothing.
    void SetView(CVantilView* view) override { m_view = view; }
    CVantilView* GetView() const { return m_view; }
    // The view's document; null without a view or a document.
    CVantilDoc* GetDocument() const;
    // Whether the tool is the view's current tool (or forced to act as it).
    virtual bool IsCurrentTool() const;
    void SetForcedCurrent(bool forced) { m_forcedCurrent = forced; }

    // ---- What the tool is ----
    virtual bool HandlesTextInput() const { return false; }
    bool IsTextInputTool() const override { return HandlesTextInput(); }
    virtual bool IsCreatingObject() const { return false; }
    virtual bool IsNodeTool() const { return false; }
    virtual bool IsSelectTool() const { return false; }
    virtual bool IsGuideObjectTool() const { return false; }
    virtual bool HitTestsGuides() const { return true; }
    bool AcceptsSelection(const CSelection*) const override { return true; }
    virtual bool ShowsHoverHighlight() const { return true; }
    virtual bool HasDoubleClickAction() const { return true; }
    virtual bool HasPendingEdit() const { return false; }
    virtual bool CanBeResumed() const { return true; }
    virtual bool SnapsOnHover() const { return false; }
    bool UsesSnapFeedback() const override { return SnapsOnHover(); }
    // Whether "Select-on-Create" and "Fill-on-Create" are on (registry, section "Preferences"). A tool that
    // creates objects reads "Tool Select On Create"; one with a preference of its own reads and writes that.
    virtual bool GetSelectOnCreate() const { return true; }
    virtual void SetSelectOnCreate(bool value);
    bool GetFillOnCreate() const;
    void SetFillOnCreate(bool value);
    // A bool of the "Preferences" section of the user's settings, fallback when it is missing.
    static bool ReadPreferenceFlag(const QString& name, bool fallback);
    static void WritePreferenceFlag(const QString& name, bool value);

    // ---- The selection the tool works on ----
    // On the user-interface thread the document's selection; on the preview worker the snapshot its pass
    // took when it started (null on any other thread).
    virtual CSelection* GetSelection() const;
    // Before a move of the selection is submitted, by the tool or a pane: lifts the one selected stencil when
    // objects lie above it.
    void LiftStencilBeforeMove() const;
    // Moves visible so that the selection is centred in it on each axis where it is smaller; false when
    // nothing is selected or the selection has no extent.
    virtual bool CentreZoomOnSelection(CRect& visible) const;
    bool CentreOnSelection(CRect& visible) const override { return CentreZoomOnSelection(visible); }
    // Run whenever the selection was replaced under the tool.
    virtual bool AdaptToSelection() { return false; }
    void OnSelectionReplaced() override { AdaptToSelection(); }
    // Asked after a command changed the selection's structure: the tool re-checks that it can still edit it.
    void RevalidateSelection() { AdaptToSelection(); }
    virtual void OnClickSelected(UINT /*flags*/, const CPoint& /*tilePoint*/) {}
    void OnAfterClickSelect(int, int) override {}
    virtual void AfterClickSelect() {}

    // ---- Events from the view (client points; key handlers get key, repeat count and flags) ----
    void OnActivate() override;
    void OnDeactivate() override;
    void OnToolChange(IViewMouseTool* next) override;
    virtual void OnViewSetFocus();
    void OnViewFocus() override { OnViewSetFocus(); }
    // The active view's tool puts its shortcut context in force; a view that is not the active one leaves it.
    void OnViewActivated(bool active) override;
    // The keyboard-shortcut context that holds while this tool is current in the active view.
    virtual int GetShortcutContext() const { return 0; }
    // Whether plain typing keys its context has no key for still reach the program's own (letters choosing tools):
    // everywhere but where text is typed.
    virtual bool PassesTypingKeys() const;
    // Makes the tool's shortcut context current when the tool's view is the active view.
    void ApplyShortcutContext() const;
    void OnMouseLeave() override;
    void OnMouseMove(UINT flags, const CPoint& point) override;
    void OnLButtonDown(UINT flags, const CPoint& point) override;
    void OnLButtonUp(UINT flags, const CPoint& point) override;
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;
    void OnRButtonDown(UINT flags, const CPoint& point) override;
    void OnRButtonUp(UINT flags, const CPoint& point) override;
    void OnRButtonDblClk(UINT flags, const CPoint& point) override { OnRButtonDown(flags, point); }
    void OnMButtonDown(UINT flags, const CPoint& point) override;
    void OnMButtonUp(UINT flags, const CPoint& point) override;
    // amount in notches, positive away from the user.
    void OnMouseWheel(UINT flags, const CPoint& point, float amount) override;
    // Escape and the view's "Cancel Edit": cancels a drag, else deselects or returns to the remembered tool.
    void OnCancelMode() override;
    // True: the key is handled and the view's default handling is skipped.
    bool OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    bool OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    bool OnChar(UINT ch, UINT repeat, UINT flags) override;
    bool OnSysKeyDown(UINT, UINT, UINT) override { return false; }
    bool OnSysKeyUp(UINT, UINT, UINT) override { return false; }
    // Data dragged over the view goes to the view's drop target unless a tool takes it.
    int OnToolDragOver(const QMimeData&, UINT, const CPoint&) override { return -1; }
    void OnToolDragLeave() override {}
    bool OnToolDrop(const QMimeData&, int, const CPoint&) override { return false; }
    // The view's document changed (hint 2 ends a change).
    void OnUpdate(void* sender, int hint, void* object) override;
    // The view was invalidated, zoomed, scrolled or turned under the tool.
    virtual void OnViewInvalidated();
    void OnViewChanged() override;
    // Before the view's transform changes: what was drawn for the old one is dropped. The overlay is drawn again
    // by OnViewChanged once the new transform is in place, never before, or it would show the old place.
    void OnViewChanging(const O2DLtGeneral&, const O2DLtGeneral&, bool) override { OnViewInvalidated(); }
    // The command bars are about to open a popup.
    void OnPopupInit(void*) override {}

    // ---- Context toolbar (the main frame's bar of the current tool's controls) ----
    // False for a tool without a context toolbar.
    virtual bool HasContextBar() const { return true; }
    // OnContextBarClearing, then ClearContextBarNow.
    void ClearContextBar() override;
    // Adds the tool's controls: the align commands with several objects selected, else the page commands.
    void BuildContextBar() override;
    virtual void OnContextBarClearing() {}
    void OnContextBarBuilt() override {}
    // Asks the view to show this tool's bar (again when forced).
    virtual void ShowContextBar(bool force);
    // ClearContextBar, BuildContextBar, OnContextBarBuilt.
    virtual void RebuildContextBar();
    // Appends a control for the command; command 0 makes the next control begin a group.
    void AddContextBarControl(int command, int style = 0);
    // Hides one control; a negative index the last. Nothing without a bar or controls.
    void HideContextBarControl(int index);
    void ClearContextBarNow();
    // Where the bar is found: the main frame's context toolbar unless a source is set (null: back to it).
    static void SetContextBarSource(std::function<CXTPToolBar*()> source);
    static CXTPToolBar* GetContextBar();
    bool CanShowContextBar() const override { return HasContextBar() && GetContextBar(); }
    // The bars' notice 10426 (its value), passed on by the main frame.
    virtual void OnCommandBarNotify(LPARAM) {}
    // The commands whose context-bar control is a colour popup button.
    static bool IsColourPopupCommand(int command);
    // A colour command's control: a colour popup button whose popup offers the project's palette, a colour wheel
    // and the colour picker. False for other commands, and (a failed check) without a project or command bars.
    bool CreateContextBarControl(XTPCreateControlRecord* record) override;
    // Brings the project palette of the colour popup button being updated up to date when the palette changed
    // since the popup was built; the colour the button holds stays picked in it.
    static void SyncPopupPalette(CCmdUI* cmdUI);
    // Commands the view offers the tool go through the tool's own map.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    // A colour popup button is not a split button that takes over what is picked from it; a quick-shape
    // parameter caption names that parameter of the single selected quick shape (empty for anything else).
    void InitContextBarControl(CXTPControl* control) override;

    // ---- Cursor and status ----
    // The cursor for the current hit mode; always true.
    bool GetCursor(HCURSOR& out) const override;
    // The status text for the current hit mode, formatted with frame; always true.
    virtual bool GetStatusText(QString& out, SelectionFeedback& frame) const;
    // The drag geometry the rulers, status bar and transform pane read; always true.
    virtual bool GetDragGeometry(SelectionFeedback& out) const;
    // GetStatusText with GetDragGeometry's frame.
    QString GetStatusLine() const override;
    // Asks the view to refresh: 1 cursor, 2 status text, 0x10 selection read-out.
    void UpdateFeedback(int flags) const;
    // The resize arrows (one of four pairs) for a handle that drags along a direction, and the turning arrows
    // (one of eight) for a handle at a direction; hundredths of a degree, 0 up, turned with the one selected
    // object.
    int GetDirectionCursorId(int angle) const;
    int GetRotationCursorId(int angle) const;

    // ---- Drag label ----
    // The value a running drag sets, shown beside the pointer in a box; empty for none.
    virtual QString GetDragLabelText() const { return QString(); }
    // Where the label's top-left corner stands (tile space): by default right of and below the pointer, clear
    // of it.
    virtual CPoint GetDragLabelAnchor() const;
    // What the label covers while a drag runs (tile space); empty without one.
    CRect GetDragLabelBounds() const;
    // The feedback font: the node handle size high.
    CPtr<OrvexGDI::CGDIFont> MakeFeedbackFont() const;

    // ---- Position read-out ----
    // The read-out of a spread point: an "X: " and a "Y: " line measured from the rulers' zero in the display
    // unit.
    QStringList GetPositionReadout(const CPoint& spreadPoint) const;
    // What the read-out of a tile point covers: from five pixels right of and below it, two lines of the feedback
    // font.
    CRect GetPositionReadoutBounds(const CPoint& tile) const;
    // Draws the read-out of the spread point at its tile point, while "Display Tool Readout" is on.
    void RenderPositionReadout(OrvexGDI::CAlphaBitmapRC& context, const CPoint& tile, const CPoint& spreadPoint) const;
    // A drag's status text: the string's "%r" filled in with the rectangle (spread coordinates) measured from the
    // rulers' zero.
    QString FormatDragStatus(unsigned textId, const CRect& spreadRect) const;

    // ---- Hit testing (tile points) ----
    // What lies under point: sets the hit mode and hover, and adds to feedback what the view must refresh.
    virtual void HitTest(UINT flags, const CPoint& point, int& feedback);
    virtual bool HitTestCanvasButtons(const CPoint& point, int& feedback);
    // The command of the on-canvas button under point, -1 for none; index receives its place.
    virtual int GetCanvasButtonAt(const CPoint& point, int* index) const;
    int GetHitMode() const { return m_hitMode; }
    void SetHitMode(int mode);
    void SetHitPoint(const CPoint& point) { m_hitPoint = point; }
    const CPoint& GetHitPoint() const { return m_hitPoint; }
    CPtr<CBaseDo> GetHoveredObject() const;

    // ---- Press and drags (tile points) ----
    virtual void OnButtonDown(UINT flags, const CPoint& point);
    virtual bool OnCanvasButtonDown();
    // Whether a press on the selection starts a drag: the drag mode, 0 for a click, or kPressUndecided to
    // wait for the mouse (ResolvePress then gives the mode).
    static constexpr int kPressUndecided = -1;
    virtual int ClickOnSelection(UINT flags);
    virtual int ResolvePress(PressOutcome outcome, bool fits);
    // Whether a press is waiting to learn whether it is a click or a drag.
    bool IsPressPending() const { return m_press.pending; }
    // Settles a pending press as if the wait had run out (the press timer calls it).
    void OnPressTimeout();
    void BeginDragInMode(int mode, UINT flags, const CPoint& point);
    void BeginDrag(UINT flags, const CPoint& point);
    void DragStep(UINT flags, const CPoint& point);
    void ContinueClickDrag(UINT flags, const CPoint& point);
    void EndDrag(UINT flags, const CPoint& point);
    void CancelDrag();
    bool IsDragging() const override { return m_dragging; }
    // Whether the pen that made the last left press reported pressure; cleared at the release.
    bool HasPenPressure() const { return m_penPressure; }
    bool IsPanning() const { return m_hitMode == HitMode::Pan; }
    virtual bool IsNotPanning() const { return !IsPanning(); }
    const CPoint& GetDragStart() const { return m_dragStart; }
    const CPoint& GetDragCurrent() const { return m_dragCurrent; }
    // Drag hooks, in the order a drag runs them.
    virtual void OnDragStart();
    virtual void OnDragMove(UINT flags);
    virtual void OnDragClick(UINT) {}
    virtual bool IsClickDrag() const { return false; }
    virtual void OnDragEnd(UINT, const CPoint&) {}
    virtual void OnDragFinished(UINT flags);
    virtual void ResetDragState();
    // The drag object of a hit mode, made by OnDragStart: the base makes the pan, the marquee and the lasso; a
    // tool adds the drags of its own modes and hands the others on. Null for a mode without one.
    virtual std::unique_ptr<CToolDrag> MakeDrag(int hitMode);
    CToolDrag* GetDrag() const { return m_drag.get(); }
    // Dragging the selection out as data (our own formats, a PNG and SVG on demand, and a picture of it under
    // the cursor when picture is set); false when it did not happen. A drop that moves the data elsewhere takes
    // the objects out of the document as one undo step "Drag"; a drop back onto this view is the import
    // manager's to perform.
    virtual bool AllowsDragOut(const CPoint&, bool) const { return true; }
    bool DragOut(const CPoint& point, bool picture);
    // Runs the drag and answers the drop's action; the default is QDrag::exec. Tests put their own in.
    using DragOutRunner = std::function<Qt::DropAction(QDrag& drag, Qt::DropActions allowed)>;
    static void SetDragOutRunner(DragOutRunner runner);
    // Runs a drag of data out of the view with the runner put in, else QDrag::exec. False (nothing run) when
    // no runner is put in and no button is held: input made up by a script cannot run the system's drag.
    static bool CanRunDrag();
    static Qt::DropAction RunDrag(QDrag& drag, Qt::DropActions allowed);
    // Where the view's import manager, which learns that the view's own selection is being dragged, comes
    // from; without a source put in, the view's own.
    using DragOutImporterSource = std::function<CImportMan*(CVantilView& view)>;
    static void SetDragOutImporterSource(DragOutImporterSource source);
    virtual bool MovesFromInside() const { return true; }
    virtual bool FitsWindowDrag() const { return true; }
    virtual bool SelectsOnRightClick(const CPoint&) const { return true; }
    virtual bool UpdatesFrameWhileDragging() const { return true; }
    virtual CSize GetMinScreenSize() const { return CSize(4, 4); }
    // The rectangle from the drag start to the current point, normalised unless asked otherwise.
    virtual void GetDragRectTile(CRect& rect, bool unnormalised = false) const;
    // The snapped drag rectangle creating tools use (Ctrl mirrors it about the start). With aspect, the moving
    // corner keeps the rectangle in those proportions as the snapping manager's aspect lock says (Shift
    // releases a lock that is on, and keeps them while it is off; a zero side asks for a square).
    void GetDragRect(CRect& rect, UINT flags, const CSize* aspect = nullptr);
    // Narrower and lower on screen than GetMinScreenSize.
    bool IsTooSmallOnScreen(const CRect& tileRect) const;
    bool CheckLayerEditableAt(const CPoint& point);

    // ---- Double click ----
    virtual void DoubleClickAction(const CPoint& point);
    virtual void OnDoubleClickTool(const CPoint&) {}
    bool IsInDoubleClickAction() const { return m_inDoubleClickAction; }

    // ---- Pan ----
    // A pan under way takes the mouse and the scroll position as they are now (after a zoom in mid-pan).
    void BeginPanAnchor();
    const CPoint& GetLastMousePoint() const { return m_lastMousePoint; }

    // ---- Keys ----
    virtual bool HandleToolShortcut(UINT key, UINT repeat, UINT flags);
    virtual void OnModifierKeysChanged(UINT key, UINT repeat, UINT flags);
    virtual void Nudge(UINT key, bool pressed);
    bool IsNudging() const { return m_nudging; }
    const O2DLtGeneral& GetNudgeTransform() const { return m_nudgeTransform; }

    // ---- Selecting (see CClickSelect) ----
    // Click selection at point; true when anything was under it.
    virtual bool SelectAtPoint(UINT flags, const CPoint& point);
    virtual void MarqueeSelect(UINT flags);
    virtual void LassoSelect(UINT flags);
    void SelectNextObject();
    virtual bool UsesTemporarySelection() const { return false; }
    virtual void BuildTemporarySelection();
    CSelection* GetTemporarySelection() const { return m_temporarySelection.get(); }
    // The running lasso's path in tile units; empty without one.
    const O2DArrayPoint& GetLassoPoints() const;

    // ---- Menus ----
    virtual CMenu* GetToolMenu() { return nullptr; }
    // The popup menu's name for the selection.
    virtual QString GetContextMenuName(const CSelection* selection) const;

    // ---- Overlay (tile space) ----
    // The whole redraw of the overlay, on the user-interface thread.
    void RedrawOverlay() override;
    virtual bool RenderOverlay(OrvexGDI::CAlphaBitmapRC* context);
    virtual bool RenderOverlayLayers(OrvexGDI::CAlphaBitmapRC* context);
    bool DrawOverlayLayers(OrvexGDI::CAlphaBitmapRC* context, bool clearOnly);
    virtual void RenderDragRect(OrvexGDI::CAlphaBitmapRC* context);
    virtual void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC*) {}
    // The drag label, during a drag while the tool read-out is wanted.
    void RenderDragLabel(OrvexGDI::CAlphaBitmapRC& context) const;
    virtual void RenderSelectionBox(OrvexGDI::CAlphaBitmapRC* context, bool skipLarge);
    virtual void RenderSelectionOutlines(OrvexGDI::CAlphaBitmapRC* context, bool skipLarge);
    virtual void RenderSelectionFrame(OrvexGDI::CAlphaBitmapRC* context);
    virtual void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC*) {}
    virtual void RenderExtras(OrvexGDI::CAlphaBitmapRC* context) { RenderExtrasImpl(context); }
    virtual void RenderExtrasImpl(OrvexGDI::CAlphaBitmapRC* context);
    // The object the document's placement targets while placement is on (null otherwise); the overlay outlines
    // it and, while there is one, redraws the whole window each pass.
    CPtr<CBaseDo> GetInsideTarget() const;
    virtual void RenderInsideTargetOutline(OrvexGDI::CAlphaBitmapRC* context);
    void RenderHoverGlow(OrvexGDI::CAlphaBitmapRC* context);
    void RenderDropTargetHighlight(OrvexGDI::CAlphaBitmapRC* context);
    // The frame a dragged picture would go into, which the overlay highlights: a crop frame (its first child with
    // firstChild, else its second) or a picture; null for none. The view's drop target calls it while a picture
    // is dragged over the view.
    void SetDropTargetObject(const CPtr<CBaseDo>& object, bool firstChild);
    // The outline the highlight fills (spread coordinates); empty for no target or a target of another kind.
    O2DPolyPolyCurve GetDropTargetOutline() const;
    virtual bool DrawsOverlay() const { return true; }
    virtual bool DrawsDragRect() const { return true; }
    virtual bool ShowsHandles() const { return false; }
    virtual bool HasHandleFrame() const { return false; }
    virtual bool AllowsSmoothOutlines() const { return true; }
    virtual bool AlwaysRenderSelectionBox() const { return false; }
    virtual int GetOutlineOpacity() const { return 255; }
    virtual int GetMarqueeOpacity() const { return 127; }
    virtual void AdjustHandleRect(CRect&) const {}
    virtual void GrowForDragLabel(CRect&) const {}
    virtual void AddCanvasButtons(std::vector<int>& /*captionRow*/, std::vector<int>& /*iconRow*/, bool /*after*/) {}
    // Both bars of on-canvas buttons beside a rectangle of the selection's spread: the caption bar under it, the
    // icon bar at its right. Each record keeps where its button went, which the hit test then reads.
    virtual void RenderCanvasButtons(OrvexGDI::CAlphaBitmapRC* context, const CRect& spreadRect);
    // The buttons beside the selection's visual bounds.
    virtual void RenderSelectionBounds(OrvexGDI::CAlphaBitmapRC* context);
    // How far both bars sit lower than usual (tile units).
    virtual int GetCanvasButtonsOffset() const { return 0; }
    // The short name a caption-bar button shows: the part of the command's text after its first line break.
    static QString GetCanvasButtonCaption(int command);
    virtual O2DLtGeneral GetExtraTransform() const { return O2DLtGeneral(); }
    virtual O2DLtGeneral GetDragTransform() const { return m_dragTransform; }
    virtual O2DLtGeneral GetSelectionTransform() const;
    virtual void UpdateDragRects();
    virtual CRect GetOverlayDirtyRect() const;
    virtual CRect GetFeedbackBounds() const;
    virtual CRect GetCurrentDragRect() const { return m_currentDragRect; }
    CRect GetHoverGlowRect() const;
    virtual void SetOverlayDirty(bool dirty) { m_overlayDirty = dirty; }
    virtual bool IsOverlayDirty() const { return m_overlayDirty; }
    virtual int GetHandleSize() const;
    virtual void GetHandleArea(CRect& rect) const;
    virtual void GetHandleFrame(CRect& rect) const;
    virtual void GetSelectionRect(CRect& rect) const;
    virtual void GetSelectionBounds(CRect& rect, bool frame) const;
    void GetSelectionRectTile(CRect& rect) const;
    int GetSelectionSpreadIndex() const;
    // The colour of the layer that holds the selection (0xFF6000 without one), as COLORREF.
    virtual COLORREF GetHighlightColour() const { return GetLayerHighlightColour(); }
    COLORREF GetLayerHighlightColour() const;
    COLORREF GetObjectLayerColour(const CBaseDo* object) const;
    bool IsLargeSelection() const;
    OCCriticalSection& GetToolLock() const { return m_toolLock; }
    std::vector<CanvasButton> GetCanvasButtons() const;
    void SetCanvasButtons(std::vector<CanvasButton> buttons);
    const O2DArrayPoint& GetLassoScreenPoints() const { return m_lassoScreenPoints; }
    // The overlay's copy of the lasso brought up to its last point.
    void SetLassoScreenPoints(const O2DArrayPoint& points) { m_lassoScreenPoints = points; }

    // ---- Dynamic preview ----
    virtual bool UsesDynamicPreview() const { return false; }
    virtual bool CanStartPreview() const;
    void StartDynamicPreview();
    // Polled by the view: starts or drops the preview when the overlay is dirty; the new dirty state.
    bool UpdateDynamicPreview() override;
    virtual void RenderDynamicPreview(OrvexGDI::CAlphaBitmapRC&) {}
    virtual CRect GetPreviewBounds() const;
    CPtr<OrvexGDI::CLtBitmap> GetPreviewObject1() const override;
    CPtr<OrvexGDI::CLtBitmap> GetPreviewObject2() const;
    OCCriticalSection& GetPreviewLock() const override { return m_previewLock; }
    void StopPreviewThread();
    void StopDynamicPreview() override;
    // IDynamicPreviewHost
    CSize GetPreviewSize() const override;
    void SetPreviewState(int state) override;
    void PrepareContext(OrvexGDI::CAlphaBitmapRC& context) override;
    // Runs RenderDynamicPreview with the pass's own snapshot of the selection as what GetSelection answers.
    void RenderPreview(OrvexGDI::CAlphaBitmapRC& context) override;
    void SetPreviewObjects(CPtr<OrvexGDI::CLtBitmap> bitmap, CPtr<OrvexGDI::CLtBitmap> alpha) override;

    // ---- Direct window feedback ----
    virtual void DrawNudgeOutline();
    virtual void DrawXorFeedback();
    virtual bool KeepsXorFeedbackWhileDragging() const { return false; }
    virtual QString GetReadoutText() const { return QString(); }
    bool IsXorFeedbackShown() const { return m_xorFeedbackShown; }
    // The shown read-out, inverted onto what the view presents: its text beside the point it was drawn at.
    void PaintXorReadout(QPainter& painter) const override;
    const CRect& GetNudgeFeedbackRect() const { return m_nudgeFeedbackRect; }

    // ---- Coordinates (transforms by value; the view does the work) ----
    O2DLtGeneral GetScreenToTileTransform() const;
    O2DLtGeneral GetTileToScreenTransform() const;
    O2DLtGeneral GetSpreadToScreenTransform(int spread, bool withRotation) const;
    O2DLtGeneral GetScreenToSpreadTransform(int spread, bool undoRotation) const;
    O2DLtGeneral GetSpreadToTileTransform(int spread, bool withRotation) const;
    O2DLtGeneral GetTileToSpreadTransform(int spread, bool undoRotation) const;
    O2DLtGeneral GetRulerZeroTransform() const;
    CPoint ClientToTile(const CPoint& point) const;
    // Client pixels as tile units (at least 1).
    int PixelsToTile(int pixels) const;
    int GetSpreadIndexAt(const CPoint& tilePoint) const;
    bool IsSpreadShown(int spread) const;

    // ---- Shared helpers ----
    // Whether b lies within half a square of size pixels around a, on both axes.
    bool ArePointsWithinTolerance(const CPoint& a, const CPoint& b, int size, double* distance = nullptr) const;
    static int GetNodeHandleSize();
    static bool IsShiftDown();
    static bool IsControlDown();
    static bool IsAltDown();
    // The "Nudge Distance" preference, 750 when missing or not positive.
    static int GetNudgeDistance();
    void FlushLayersPaneRefresh();
    void RedrawFeedbackIfIdle();
    virtual void RefreshRulers();

protected:
    // A palette or wheel colour was picked, or the colour button of a colour popup pressed: the popup's button
    // takes the chosen fill and tells its command's handlers. The palette and the wheel show the button's fill.
    void OnPaletteColourPicked(NMHDR* header, LRESULT* result);
    void OnMoreColours(NMHDR* header, LRESULT* result);
    void OnUpdatePaletteColour(CCmdUI* cmdUI);
    void OnWheelColourPicked(NMHDR* header, LRESULT* result);
    void OnUpdateWheelColour(CCmdUI* cmdUI);
    // The "Select-on-Create" and "Fill-on-Create" switches of the creating tools' bars.
    void OnToggleSelectOnCreate();
    void OnUpdateSelectOnCreate(CCmdUI* cmdUI);
    void OnToggleFillOnCreate();
    void OnUpdateFillOnCreate(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()

    // Sends a command to the main frame (or, without one, through the view's routing).
    void SendMainFrameCommand(UINT id) const;
    bool InToolChange() const;
    void SetHoveredObject(const CPtr<CBaseDo>& object);
    // Steps 4 of the press: drag out as data or start a drag in mode.
    void StartPressDrag(int mode, UINT flags, const CPoint& point);

    // Overlay and preview state
    mutable OCCriticalSection m_toolLock;
    bool m_overlayDirty = true;
    bool m_xorFeedbackShown = false;
    std::unique_ptr<CDynamicPreviewRendererThread> m_previewThread;
    CPtr<OrvexGDI::CLtBitmap> m_previewObject1;
    CPtr<OrvexGDI::CLtBitmap> m_previewObject2;
    mutable OCCriticalSection m_previewLock;
    bool m_swallowNextClick = false;
    CPoint m_xorReadoutPoint;
    QString m_xorReadoutText;
    mutable CPtr<OrvexGDI::CGDIFont> m_feedbackFont;
    mutable int m_feedbackFontHeight = 0;
    CPoint m_hitPoint;
    bool m_showCentreMark = false;
    bool m_inHandlePass = false;
    bool m_clearedPass = false;
    bool m_clearOnNextPass = false;
    bool m_dragFromCentre = false;
    bool m_dragHandled = true;
    int m_hitMode = HitMode::None;
    bool m_dragging = false;
    bool m_snapFeedbackOnly = false;
    bool m_inDragStep = false;
    bool m_clickConsumed = false;
    bool m_penPressure = false;
    bool m_forcedCurrent = false;
    bool m_inDoubleClickAction = false;
    CPoint m_dragStart;
    CPoint m_dragCurrent;
    int m_guidePosition = 0;
    CPoint m_lastMousePoint;
    CPtr<CBaseDo> m_hoveredObject;
    bool m_hoverChanged = false;
    // Nudge
    bool m_nudging = false;
    CSize m_nudgeOffset;
    CSize m_nudgeGrowth;
    O2DLtGeneral m_nudgeScale;
    O2DLtGeneral m_nudgeTransform;
    O2DPolyPolyCurve m_nudgeOutline;
    CRect m_nudgeFeedbackRect;
    // The drag under way, made by OnDragStart for its hit mode. Shared, so that a drag that ends the tool's drag
    // state while it finishes still runs to its end.
    std::shared_ptr<CToolDrag> m_drag;
    bool m_dragFinished = false;
    // The overlay's copy of the lasso and the drag rectangles
    O2DArrayPoint m_lassoScreenPoints;
    CRect m_previousDragRect;
    CRect m_currentDragRect;
    // Where the last overlay pass may have drawn, in client pixels: the next pass clears it wherever tile space
    // lies by then (another page shown, the view scrolled), with the buttons and handles standing out of it.
    CRect m_overlayScreenBounds;
    O2DLtGeneral m_dragTransform;
    std::unique_ptr<CSelection> m_temporarySelection;
    // The copy of the selection each preview pass reads.
    CPreviewSelectionSnapshot m_previewSelection;
    // On-canvas buttons (m_toolLock)
    std::vector<CanvasButton> m_canvasButtons;
    int m_canvasButtonCommand = -1;
    int m_canvasButtonIndex = -1;
    bool m_canvasButtonHighlighted = false;
    std::unique_ptr<OUIToolTip> m_canvasButtonTip;
    CPtr<CBaseDo> m_overlayObject;
    bool m_overlayObjectFlag = false;
    CPtr<CBaseDo> m_pressObject;

private:
    // A press on the selection waiting to learn whether it is a click or a drag. No event loop runs inside
    // the press: the release, the first move or the timer settles it.
    struct PendingPress {
        bool pending = false;
        UINT flags = 0;
        CPoint tilePoint;
        CPoint clientPoint;
        bool fits = false;
    };
    void settlePress(PressOutcome outcome);
    // After an overlay pass: m_overlayScreenBounds grows to what the pass drew outside its dirty area.
    void rememberOverlayInk();
    void beginPendingPress(UINT flags, const CPoint& point);
    void removeDragged(const CSelection& dragged);
    bool selectionFitsWindow() const;
    void cancelPendingPress();
    // Takes the drag off the tool; one neither finished nor cancelled is cancelled.
    void dropDrag();

    CVantilView* m_view = nullptr;
    bool m_beginGroup = false;
    PendingPress m_press;
    std::unique_ptr<QTimer> m_pressTimer;
};

// How long a press on the selection waits for the mouse before it counts as held.
constexpr int kPressWaitMs = 250;

// A view's tool as the tools know it (every tool a view holds is one); null for null.
inline CBaseMt* AsBaseMt(IViewMouseTool* tool)
{
    return dynamic_cast<CBaseMt*>(tool);
}
