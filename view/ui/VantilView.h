#pragma once
// CVantilView: the drawing view of a project in its child frame. It shows one spread (or all of them, or a
// drawing in place), converts between client pixels, view (tile) space, spread space and rotated spread space,
// zooms and scrolls, routes mouse, key and menu input to the current mouse tool and its command targets, and
// finds objects, guides and page hints under the pointer. One process-wide pointer names the drawing view that
// was activated last. Everything runs on the user-interface thread; m_transformLock also guards the transforms
// and the tool switch against the presentation of the back buffers.
#include "controls/LayersCtrlView.h"
#include "controls/RulerOwner.h"
#include "document/DocListener.h"
#include "document/TileModel.h"
#include "document/ViewNotification.h"
#include "platform/common/OCCriticalSection.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/O2DScrollView32.h"
#include "view/NewObjectPlacement.h"
#include "view/ProjectionSettings.h"
#include "commands/SoloModeManager.h"
#include "view/ToolChangeBrackets.h"
#include "view/ui/ViewMouseTool.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class CBaseDo;
class CBaseDrawContext;
class CDrawingScale;
class CSnapGrid;
class CVnDocModel;
class CDrawTile;
class CGuides;
class CLayer;
class CNodeScope;
class CPageHints;
class CSelection;
class CSoloModeDialog;
class CSpread;
class CToolOverlay;
class CViewRenderer;
struct ViewUpdateAction;
struct CDisplayOptions;
namespace OrvexGDI {
class CAlphaBitmapRC;
}
class CVantilDoc;
class CNotificationWindowManager;
namespace Lettrix {
class CLogRange;
class CRoot;
}
namespace OuiLettrix {
class CCaret;
}
class CViewSpaces;
class CVnOleDropTarget;
class XtpBaseCommandTarget;
class CImportMan;
class CPlaceable;
class CViewImportHost;
class RulerMan;
class SnappingManager;

// What lies under a swatch dragged over the view: kind 1 an object, 0 the page.
struct CViewDropTarget {
    int kind = 0;
    CPtr<CBaseDo> object;
    int spreadIndex = -1;
};

class CVantilView : public O2DScrollView32,
                    public RulerOwner,
                    public IDocListener,
                    public ISoloModeHost,
                    public ILayersCtrlView,
                    public IViewNotification {
public:
    static constexpr int kZoomFitBorder = 12;
    static constexpr int kObjectHitPixels = 6;
    static constexpr int kGuideHitPixels = 3;
    static constexpr int kPageHintPixels = 32;

    CVantilView();
    ~CVantilView() override;

    // The project the view shows; null before one takes it.
    CVantilDoc* GetDocument() const;

    // ---- Accessors ----
    CSelection* GetSelection() const;
    CVnDocModel* GetDocModel() const;
    CDrawingScale* GetDrawingScale() const;
    CSnapGrid* GetSnapGrid() const;
    // The page model's first page of the current spread; -1 without a document.
    int GetFirstPageIdOfCurrentSpread() const;
    int GetCurrentSpreadIndex() const;
    int GetShownSpreadIndex() const { return m_currentSpread; }
    // Null when the index is out of range.
    CPtr<CSpread> GetCurrentSpread() const override;
    int GetSpreadCount() const;
    // False for a negative index.
    bool IsSpreadShown(int spreadIndex) const;
    int GetRotation() const { return m_rotation; }
    // Whether the shown spread records instructions: its instruction objects then take the pointer.
    bool IsSpreadInstructionRecording() const;
    // Sets the shown spread's flag and redraws the whole view.
    void SetSpreadInstructionRecording(bool on);
    // A mouse move (512) or left-button release (514) for the shown spread's instruction objects, in their
    // visiting order; then the view takes the keyboard focus.
    void DeliverToInstructions(UINT message, UINT flags, const CPoint& clientPoint);
    int GetTilingMode() const { return m_tilingMode; }
    const TileModel* GetTileModel() const;
    COLORREF GetDeskColour(bool alternative = false) const;
    bool IsCurrentToolOfClass(const QString& className) const;
    IViewMouseTool* GetMouseTool() const { return m_mouseTool; }
    IViewMouseTool* GetReturnTool() const { return m_returnTool; }
    // The tool of exactly that class among the view's tools; null when there is none.
    IViewMouseTool* FindTool(const QString& className) const;
    RulerMan* GetRulers() const { return m_rulers.get(); }
    SnappingManager* GetSnappingManager() const { return m_snapping.get(); }
    // The part of a change of the display preferences that lies with the view itself: switching the dynamic
    // snapping guides drops the one showing and redraws the overlay without it.
    void ApplyDisplayOptions(const CDisplayOptions& options);
    CVnOleDropTarget* GetDropTarget() const { return m_dropTarget.get(); }
    // Replaces the drop target (the importers install theirs); null restores the one that refuses everything.
    void SetDropTarget(std::unique_ptr<CVnOleDropTarget> target);
    void ClearTrackedRect() { m_trackRect.SetRectEmpty(); }
    CRect GetTrackedRect() const { return m_trackRect; }
    void SetTrackedRect(const CRect& rect) { m_trackRect = rect; }
    void BeginBusy() { ++m_busyCount; }
    void EndBusy();
    bool IsBusy() const { return m_busyCount > 0; }
    // While the worker draws the document into the back buffers.
    bool IsRendering() const;
    void SetColourTarget(int target);
    int GetColourTarget() const { return m_colourTarget; }
    // The drawing options of this view, read from the preferences now: pages, edit view, guides, page hints,
    // current layer only unless all layers are viewed, and the raster resolution ("View Resolution", clamped
    // to 12 .. 1200 dpi), and the wireframe form while the display mode is wireframe.
    void SetupDrawContext(CBaseDrawContext& context) const;

    // ---- Coordinate spaces ----
    // The transforms as of now (document, tile model, shown spread, rotation, zoom and scroll).
    CViewSpaces GetSpaces() const;
    O2DLtGeneral GetSpreadRotationTransform(bool aboutCentre) const;
    O2DLtGeneral GetSpreadToTileTransform(int spreadIndex, bool withRotation) const;
    O2DLtGeneral GetTileToSpreadTransform(int spreadIndex, bool undoRotation) const;
    O2DLtGeneral GetSpreadToScreenTransform(int spreadIndex, bool withRotation) const;
    O2DLtGeneral GetScreenToSpreadTransform(int spreadIndex, bool undoRotation) const;
    O2DLtGeneral GetScreenToSpreadTransformAt(const CRect& clientRect, bool undoRotation) const;
    O2DLtGeneral GetTileToSpreadTransformAt(const CRect& viewRect) const;
    O2DLtGeneral GetRulerZeroTransform() const;
    O2DLtGeneral GetRulerZeroInverseTransform() const;
    Tile GetTileAt(const CPoint& viewPoint) const;
    Tile GetTileAtClientPoint(const CPoint& clientPoint) const;
    Tile GetTileAtClientRect(const CRect& clientRect) const;
    int GetSpreadIndexAt(const CPoint& viewPoint) const;
    int GetSpreadIndexAtClientPoint(const CPoint& clientPoint) const;
    int GetSpreadIndexAtRect(const CRect& viewRect) const;

    // ---- Settings ----
    // 0 one spread, 1 all spreads, 2 in place; other modes are refused.
    bool SetTilingMode(int mode);
    // Hundredths of a degree, brought into 0 .. 35999 once.
    void SetViewRotation(int angle);
    int GetProjectionPlane() const { return m_projectionPlane; }
    void SetProjectionPlane(int plane);
    // How the projection planes lie; the projection properties dialog edits a copy.
    ProjectionSettings& GetProjectionSettings() { return m_projectionSettings; }
    // Takes the document's drawing scale into the units and the rulers (zero point at the snap grid's origin)
    // and redraws a shown grid. Without a drawing scale: a failed check, nothing else.
    void ApplyDocumentUnits();

    // ---- Input and tools ----
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Registers a command target (the view owns it) and binds it to the document and the view. The target
    // that owns the tools (an IViewToolSet) is where the view finds them.
    void AddCommandTarget(std::unique_ptr<XtpBaseCommandTarget> target);
    // What gives a new view its command targets; the command targets put theirs in when the program loads.
    using CommandTargetFactory = std::function<void(CVantilView& view)>;
    static void SetCommandTargetFactory(CommandTargetFactory factory);
    // Deletes count targets from first; a count beyond the end is cut to the end.
    void DeleteCommandTargets(int first, int count);
    int GetCommandTargetCount() const { return static_cast<int>(m_commandTargets.size()); }
    IViewToolSet* GetToolTarget() const { return m_toolTarget; }
    void RelayPopupInit(void* popup);
    // The help topic of the how-to pane for the current tool (set by the tool's context bar).
    void SetHowToTopic(int topic) { m_howToTopic = topic; }
    int GetHowToTopic() const { return m_howToTopic; }
    void BeginToolChange();
    void EndToolChange(bool forceContextBar = false);
    int GetToolChangeDepth() const { return m_toolChangeDepth; }
    // Installs tool (null: the selection tool); remember decides whether the tool to return to is noted.
    void SetMouseTool(IViewMouseTool* tool, bool remember);
    bool SetMouseToolByClass(const QString& className, bool remember) override;
    void SelectSelectTool();
    void ReturnToPreviousTool();
    // The pen turned over: its eraser end makes the eraser tool current (the tool it replaced is kept), its tip
    // brings that tool back. Whether it switched; without an eraser tool, a failed check and false.
    bool TogglePenEraser(bool eraserActive);
    bool IsTextContext() const;
    void ForwardAfterClickSelect(int a, int b);
    // The rulers' callbacks.
    void OnRulerOriginDoubleClick(RulerMan* rulers) override;
    void OnRulerOriginMoved(RulerMan* rulers) override;
    // Shows the status text of the rulers' hover kind.
    void OnRulerHover(int kind) override;
    // Gives the rulers the current page's extent as the view shows it.
    void UpdateRulerPageExtent();
    // While text is edited the horizontal ruler shows its frame, the paragraph's indents and its tab stops at the
    // caret; otherwise it leaves text mode.
    void UpdateTextRuler();
    void OnRulerContextMenu(RulerMan* rulers) override;
    void SendRulerCommand(UINT id) override;
    // Feedback bits: 1 cursor, 0x10 selection read-out, 2 status text, 8 ruler marks; -1 does nothing.
    void UpdateMouseFeedback(int bits);
    // True while the space bar holds the pan tool in (any view).
    static bool IsSpaceBarHeld();

    // ---- Zoom, scroll and spreads ----
    int NextZoomIn() const;
    int NextZoomOut() const;
    // Nothing below 1 percent; keeps the page and the selection in sight.
    void SetZoomPercent(int percent);
    // The zoom slider of the status bar (its pane's update handler): enabled, showing this view's zoom.
    void OnUpdateZoomSlider(CCmdUI* ui);
    // -1: the current spread.
    void ZoomToSpread(int spreadIndex = -1);
    void ZoomToSpreadWidth(int spreadIndex = -1);
    // Null: the document's selection; nothing for an empty one.
    void ZoomToSelection(CSelection* selection = nullptr) override;
    int GetFitSpread() const { return m_fitSpread; }
    void ShowScrollBars(bool show);
    void SetCurrentSpreadIndex(int spreadIndex);
    void GoToSpread(int spreadIndex);
    // Clamped to the document's pages.
    void GoToPage(int pageIndex);
    // Re-applies the zoom range for the document (1 to 5000 percent) and, with refit, fits the current spread.
    void ResetView(bool refit);

    // ---- Selection and layers ----
    void OnSelectionChanged(CSelection* selection);
    void SelectObject(const CPtr<CBaseDo>& object, int spreadIndex, bool replace);
    void SetSelectionObjects(const std::vector<CPtr<CBaseDo>>& objects, int spreadIndex, bool clearFirst);
    // Null: the document's selection. Whether there was anything to deselect.
    bool DeselectObjects(CSelection* container = nullptr);
    void AutoSelectLayer();
    void ForgetSnapObjects(CSelection* selection = nullptr);
    // Shows the document's selection: its area is redrawn and snapping leaves it out; with queueObjects each
    // object's area is queued too.
    void ShowSelection(bool queueObjects);
    // The opposite: snapping gets no selection; with redrawNow the area is redrawn at once.
    void HideSelection(bool redrawNow, bool queueObjects);
    // Queues every object of the selection and the connectors attached to it for redraw on the selection's
    // spread; showing objects with attached connectors asks for one re-route of the connectors (hint 15).
    void InvalidateObjects(CSelection* selection, bool hiding);
    // After an edit of the selection (null: the document's): the connectors attached to each object hear of it
    // (with the view), and every frozen object among them and their containers draws its bitmap again.
    void OnSelectionEdited(CSelection* selection);
    // Layer checks: false, with the message "Operation cannot be completed ...", when the spread's current
    // layer (-1: the shown spread's) is locked, hidden or frozen.
    bool CheckCurrentLayerEditable(int spreadIndex = -1);
    bool CheckCurrentLayerEditableAt(const CPoint& viewPoint);
    // With "Edit All Layers" every selected object's layer must be there, editable and visible; otherwise the
    // selection's spread's current layer must be.
    bool CheckSelectionLayersEditable(CSelection* selection);
    void SetSwitchPlaneOnSelect(bool on);
    // Whether the last selection mixed projection planes (the view then kept its plane).
    bool SelectionPlanesDiffer() const { return m_planesDiffer; }
    bool GetSwitchPlaneOnSelect() const { return m_switchPlaneOnSelect; }
    void RequestLayersRefresh() { m_layersRefreshRequest = true; }
    bool TakeLayersRefreshRequest();
    // A one-shot request that the Layers control show the layer of a guide selected next.
    void FlagLayersPaneUpdate() { m_layersPaneUpdate = true; }
    bool TakeLayersPaneUpdate() override;

    // ---- Hit testing (view points) ----
    void HitTestPoint(int& spreadIndex, std::vector<CPtr<CBaseDo>>& hits, const CPoint& viewPoint,
                      bool objectItself = false, bool allLayers = false, bool passThrough = true,
                      bool artisticTextOnly = false, bool boundsOnly = false) const;
    void HitTestRect(int& spreadIndex, std::vector<CPtr<CBaseDo>>& hits, const CRect& viewRect,
                     bool objectItself, bool enclosedOnly, bool allLayers, bool withAncestors) const;
    // The guide set hit and the guide's index; null and -1 when none was.
    void HitTestGuide(int& spreadIndex, CGuides*& guides, int& guideIndex, const CPoint& viewPoint) const;
    // The hint list and the index of the hint whose icon holds the point; null and -1 when none does.
    void HitTestPageHints(int& spreadIndex, CPageHints*& hints, int& hintIndex, const CPoint& viewPoint) const;
    void GetDropTargetAt(CViewDropTarget& target, const CPoint& viewPoint) const;
    // Redraws of guides and page hints, each sent once inside a command group of the document.
    // One guide's line, one pixel wider on every side.
    void InvalidateGuideLine(int spreadIndex, CGuides* guides, int guideIndex);
    // The icon square of one hint (an index outside the list does nothing).
    void InvalidatePageHint(int spreadIndex, CPageHints* hints, int hintIndex);
    void InvalidateAllPageHints();
    // Every guide and page margin of the spreads the client area shows.
    void InvalidateGuides();
    void GetObjectAt(CViewDropTarget& target, const CPoint& viewPoint) const;
    // As GetObjectAt, taking the hit only when it accepts a text swatch (CBaseDo::SupportsAttribute with 2).
    void GetObjectAtAccepting(CViewDropTarget& target, const CPoint& viewPoint) const;
    // The area, in view space, of the snapping guide lines' ends (5 pixels around each); empty unless the tool
    // shows snapping feedback and the snapping manager is on and snaps to objects.
    CRect GetSnapFeedbackRect() const;

    // ---- Solo mode and new objects (VantilViewEditing.cpp) ----
    CSoloModeManager* GetSoloMode() const { return m_soloMode.get(); }
    // The bar that shows while the view is in solo mode.
    CSoloModeDialog* GetSoloModeDialog() const { return m_soloDialog.get(); }
    // The isolated group's scope; null outside solo mode.
    CNodeScope* GetSoloScope() const override;
    bool IsSoloModeActive() const;
    CVantilDoc* GetSoloDocument() const override { return GetDocument(); }
    // Redraws everything at once and fades the old picture into the new one (VantilViewCrossFade.cpp).
    void CrossFadeRedraw() override;
    void DeselectAll() override { DeselectObjects(); }
    // The projection plane's mapping about a point of the spread; the identity without a plane.
    O2DLtGeneral GetPlaneTransform(const CPoint& at) const;
    // The same about the rectangle's centre.
    O2DLtGeneral GetPlaneTransformAt(const CRect& rect) const;
    // Inserts a new object as one undo step, fitted to the view (plane, rotation): into the isolated group in
    // solo mode, else into layer (null: the current spread's current layer) or the object's own parent.
    void InsertNewObject(CVantilDoc* document, const CPtr<CBaseDo>& object, const QString& description,
                         const CPtr<CLayer>& layer, bool undoViewRotation, bool mapOntoPlane);
    // Inserts at the position (-1: the end) in parent's child container or the layer, as given; returns parent.
    CPtr<CBaseDo> InsertNewObjectAt(CVantilDoc* document, const CPtr<CBaseDo>& object, int position,
                                    const QString& description, const CPtr<CLayer>& layer,
                                    const CPtr<CBaseDo>& parent, bool undoViewRotation, bool mapOntoPlane);
    // Inserts every object as one undo step, into the isolated group in solo mode.
    void InsertNewObjects(CVantilDoc* document, const std::vector<CPtr<CBaseDo>>& objects,
                          const QString& description, bool undoViewRotation, bool mapOntoPlane);

    // ---- Importing and placing (VantilViewPlacement.cpp) ----
    // The view's import manager for the document it shows (paste, drop); null without a document.
    CImportMan* GetImportMan();
    CViewImportHost* GetImportHost();
    // Makes the place tool current (the select tool is the one to return to) and queues the placeable there
    // alone. False, the placeable deleted, when the view has no place tool.
    bool StartPlacement(std::unique_ptr<CPlaceable> placeable, const CSize& size, int value);
    // Empties the place tool's queue, letting go of what the queued pictures hold in the document.
    void ClearPlacements();

    // ---- Activation ----
    // The drawing view activated last; null after that view is gone.
    static CVantilView* GetActiveDrawingView();
    static bool IsActiveView(const CVantilView* view);
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;

    // ---- Toasts ----
    // A toast from two string-table entries (text before the first line feed, title after it, upper-cased),
    // the skin icon at iconPath, for ms milliseconds (-1: "Notification Window Delay"). False, showing nothing,
    // while "Show Notification Windows" is off.
    bool ShowToast(UINT textId, UINT titleId, const QString& iconPath, int ms = -1);
    bool ShowToastText(const QString& text, const QString& title, const QString& iconPath, int ms = -1);
    // The document's notices that need no answer, as toasts of the default time.
    void ShowNotification(const QString& title, const QString& text) override;
    void ShowNotificationWithIcon(const QString& title, const QString& text, const QString& iconPath,
                                  const QSize& size) override;
    // The toasts sit in the corner of the client area, on screen.
    void UpdateNotificationBounds();
    CNotificationWindowManager* GetNotificationManager() const { return m_notifications.get(); }

    // ---- Composition guides (VantilViewGuides.cpp) ----
    // The divine-proportion and rule-of-thirds guides a selection last selected alone; each stays until another
    // such guide replaces it.
    const CPtr<CBaseDo>& GetSelectedDivineGuide() const { return m_selectedDivineGuide; }
    const CPtr<CBaseDo>& GetSelectedThirdsGuide() const { return m_selectedThirdsGuide; }

    // ---- Text ----
    // Listens to the text engine of the document's text root: areas of text to draw again (4), the caret
    // (5, from the user-interface thread only) and text selection changes (6) go to the main window as message
    // 32771, each in a record that keeps what it refers to alive. OnInitialUpdate calls it; the view's going
    // removes the listeners.
    void AttachTextEvents();
    // Layout space of the object's text to view (tile) space through the object's spread, with or without the
    // view rotation; the identity for an object without text or outside any spread.
    O2DLtGeneral GetTextToTileTransform(CBaseDo& object, bool withRotation) const;
    // Shows a range of text, as the dialogs that find text need: the view goes to the spread of the object
    // whose frame holds the range's start, scrolls the range into the window clear of keepClear (a window on
    // screen; null: none), and moves keepClear out of the way when scrolling alone cannot show the range.
    void ScrollTextIntoView(const Lettrix::CLogRange& range, CWnd* keepClear);
    // An area of the object's text (layout space) to draw again on the spread; drawn at once when nothing holds
    // the view back.
    void QueueTextRedraw(CBaseDo& object, const RECT& layoutRect, int spreadIndex);

    // ---- Document notifications ----
    int OnDocUpdate(CVantilDoc* document, int code, OCObject* payload) override;
    // After gathered notices: the redraws and the text ruler the notices asked for, once.
    void OnNoticesGathered(CVantilDoc* document) override;
    void OnInitialUpdate() override;

    // ======== Rendering (owned by the render side: VantilViewRender.cpp) ========
    void OnUpdate(CView* sender, LPARAM hint, CObject* object) override;
    // A document notification with its payload (see HintPayloadAs for payloads of an unexpected kind).
    void OnDocumentHint(int code, OCObject* payload);
    // Stops the render pass and invalidates the whole view with a restart.
    virtual void RedrawAll();
    // Invalidates the whole view with a restart, without stopping a running pass first.
    void InvalidateEverything();
    // Stops a running render pass and waits for it.
    void StopRender();
    // Starts a needed pass, or marks it pending while the view or the document is busy.
    void RedrawIfNeeded();
    // Queues a spread rectangle for redraw in the document layer.
    void QueueInvalidRect(int spreadIndex, const CRect& spreadRect);
    // Polls the running render pass after a mouse move.
    void PollRender();
    int GetDisplayMode() const { return m_displayMode; }
    void SetDisplayMode(int mode);
    // Clipped display: while on, what lies outside the isolated group is drawn faded.
    bool IsClippedMode() const { return m_clippedMode; }
    void SetClippedMode(bool on);
    // Queues the visual bounds of the selection (null: the document's); nothing for an empty one.
    void InvalidateSelection(CSelection* selection = nullptr);
    // Back buffers of the client size; nothing of them is current afterwards.
    void ResizeBackBuffers();
    // The render side of a zoom, scroll or turn.
    void OnRenderTransformChanged();
    CViewRenderer* GetRenderer() const { return m_renderer.get(); }
    // The dynamic export preview: the view shows the page as the current export settings would make it.
    bool IsDynamicPreviewOn() const { return m_exportPreview; }
    // Switches it and redraws the whole view.
    void SetDynamicPreviewOn(bool on);
    // Forgets the previewed picture; with redraw, and while the preview is on, draws the view again.
    void RefreshDynamicPreview(bool redraw);
    // The file "Export Dynamic Preview Picture" writes; empty until the user chose one.
    const QString& GetDynamicPreviewFile() const { return m_dynamicPreviewFile; }
    void SetDynamicPreviewFile(const QString& path) { m_dynamicPreviewFile = path; }
    // Drops the export-preview picture and, in export-preview mode, invalidates the whole view (with redraw:
    // and draws it again when it can).
    void InvalidateExportPreview(bool redraw);
    // The export-preview picture's size in pixels; 0 by 0 while there is none.
    CSize GetExportPreviewBitmapSize() const;
    // In export-preview mode, one pixel of the picture covers more than 8 device pixels under viewToDevice.
    bool IsPixelGridVisible(const O2DLtGeneral& viewToDevice) const;
    // The overlay layer: the current spread's design-guide or web layer holds objects.
    bool HasOverlayContent() const;
    // Forgets the overlay layer, so that the next pass draws all of it again.
    void InvalidateOverlay();
    // Whether an export overlay was active on a spread the last pass drew (the export-overlay commands ask).
    bool IsExportOverlayActive() const;
    // Decides whether the selection (null: the document's) may be drawn by a quick pass over the kept
    // picture, reveals the layers of its objects, and queues its area.
    void UpdateQuickRenderSet(CSelection* selection);
    // ======== end of the rendering part ========

    // ---- Tool overlay (VantilViewOverlay.cpp) ----
    // The overlay the current tool draws its feedback into, locked until UnlockToolOverlayRC; null (not
    // locked) while the client is empty.
    OrvexGDI::CAlphaBitmapRC* GetLockedToolOverlayRC();
    // The text caret the text tools show; drawn over what the view presents.
    OuiLettrix::CCaret& GetCaret();
    void UnlockToolOverlayRC();
    CToolOverlay* GetToolOverlay() const { return m_toolOverlay.get(); }
    // Shows back buffer and overlay again (now: painted at once).
    void PaintFromBackBuffer(bool now);
    // Fills the context toolbar with the tool's controls; nothing for a tool without a bar, or for the tool
    // shown last unless forced.
    void ShowToolContextBar(IViewMouseTool* tool, bool force);
    // The tool's dynamic preview: 0 none, 1 rendering, 2 ready (any thread).
    int GetDynamicPreviewState() const { return m_previewState.load(); }
    void SetDynamicPreviewState(int state) { m_previewState.store(state); }

protected:
    void OnPaintClient(QPainter& painter, const QRect& area) override;
    void OnTransformChanging(const O2DLtGeneral& oldViewToClient, const O2DLtGeneral& newViewToClient,
                             bool zoomed) override;
    void OnScrolled(const CSize& pixels) override;
    void OnViewTransformChanged() override;
    void GetBorderSizes(CRect& borders) const override;
    void LayoutRulers() override;
    void OnWheelScroll(UINT flags, const CPoint& point, float delta) override;
    // Drags over the client go to the current tool where it takes them (text being edited), else to the drop
    // target with view points.
    int OnDragOver(const QMimeData& data, UINT keyState, const CPoint& point) override;
    void OnDragLeave() override;
    bool OnDrop(const QMimeData& data, int effect, const CPoint& point) override;

    // Message handlers
    int OnCreate(CREATESTRUCT* create);
    void OnDestroy();
    void OnSize(UINT kind, int cx, int cy);
    void OnSetFocus(CWnd* old);
    void OnTimer(UINT_PTR id);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnRButtonDblClk(UINT flags, CPoint point);
    void OnMButtonDown(UINT flags, CPoint point);
    void OnMButtonUp(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    LRESULT OnSysKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysKeyUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnCharMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeaveMessage(WPARAM wParam, LPARAM lParam);
    // The desktop's changes: colours (the rulers take the new ones), settings (the rulers are laid out again)
    // and installed fonts (the document reports the fonts of its text still missing).
    LRESULT OnSysColorChangeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSettingChangeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnFontChangeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSwallowedMessage(WPARAM, LPARAM) { return 0; }
    // Message 8126: the main window's bars bring their state up to date, once for a run of such messages.
    LRESULT OnBarsRefreshMessage(WPARAM wParam, LPARAM lParam);
    void OnCancelEdit();

private:
    // Clears the whole tool overlay.
    void clearToolOverlay();
    // Gives the model's undo events their way to the active view (once per process).
    static void InstallActiveViewHooks();
    NewObjectPlacement newObjectPlacement(bool undoViewRotation, bool mapOntoPlane) const;
    void submitInsert(CVantilDoc* document, const std::vector<CPtr<CBaseDo>>& objects, const QString& description,
                      const CPtr<CLayer>& layer, const CPtr<CBaseDo>& parent, int position);
    bool documentLoading() const;
    void setupTileModel();
    void updatePaperRect();
    void refitAfterResize();
    CRect rotatedSpreadArea(int spreadIndex, const CRect& spreadRect) const;
    void selectionBracketBegin();
    void selectionBracketEnd();
    void releaseSpacePan();
    // The space bar's pan switch; false when the current shortcut context keeps the space key for itself.
    bool spacePanKey(const MSG& msg);
    // Asks the main window's command bars to refresh their state.
    void refreshCommandBars();
    // The feedback providers in their order: the drop target while it shows something, the rulers while they
    // are shown and hovered, then the tool (the status text asks the studio's front pane first). False when
    // none has one.
    bool feedbackCursor(UINT& cursor) const;
    QString feedbackStatusText() const;
    // Whether the view holds the mouse capture or the pointer is over its client.
    bool pointerOverClient() const;
    void detachTextEvents();
    // The range's box and its owner: the box in view space with the rotation, empty when not composed. A text
    // frame lays its text out first.
    CRect textRangeViewRect(const Lettrix::CLogRange& range, CPtr<CBaseDo>* owner = nullptr);
    CRect keptClearArea(CWnd* window) const;
    // The context bar built later, once, for the tool current then (see ShowToolContextBar).
    void deferContextBar();
    void buildContextBar(IViewMouseTool* tool);
    // The rulers' page extent and the selection's read-out, brought up to date once the event loop runs again
    // while a script drives the program (nobody sees them meanwhile); false when nothing was deferred.
    enum DeferredReadout { kDeferredRuler = 1, kDeferredReadout = 2 };
    bool deferWhileScripted(int what);
    bool gatheringNotices() const;
    // Routes the connectors of the spread shown again and redraws where they changed.
    void rerouteShownConnectors();
    // Whether an edit of that notification code may change the way of automatic connectors.
    static bool IsConnectorGraphEdit(int code);
    bool forgetWhileScripted();

    // Tools and command targets
    IViewMouseTool* m_mouseTool = nullptr;
    IViewMouseTool* m_contextBarTool = nullptr;
    bool m_contextBarDeferred = false;
    int m_deferredReadouts = 0;
    // While the document gathers notices: a redraw or the text ruler's update was asked for and waits for the close.
    bool m_gatheredRedraw = false;
    bool m_gatheredRuler = false;
    IViewMouseTool* m_returnTool = nullptr;
    IViewMouseTool* m_toolBeforeEraser = nullptr;
    std::vector<std::unique_ptr<XtpBaseCommandTarget>> m_commandTargets;
    IViewToolSet* m_toolTarget = nullptr;
    int m_toolChangeDepth = 1;
    bool m_tempPanActive = false;
    bool m_barsRefreshDone = false;   // further 8126 messages of the same run are dropped

    // What is shown
    std::unique_ptr<CDrawTile> m_tileModel;
    int m_currentSpread = 0;
    int m_fitSpread = -1;
    int m_tilingMode = 0;
    int m_rotation = 0;
    int m_projectionPlane = 0;
    ProjectionSettings m_projectionSettings;
    bool m_switchPlaneOnSelect = true;
    bool m_planesDiffer = false;
    int m_colourTarget = 1;
    CRect m_trackRect;
    int m_busyCount = 0;
    bool m_refitOnResize = true;
    bool m_layersRefreshRequest = false;
    bool m_layersPaneUpdate = false;
    COLORREF m_deskColour = 0xB4B4B4;
    quint32 m_deskColourAlt = 0x5A000000;
    int m_howToTopic = 0;
    CPtr<CBaseDo> m_snapHoverObject;
    CPoint m_lastPointer;   // client point of the last mouse move

    // Owned helpers
    std::unique_ptr<RulerMan> m_rulers;
    std::unique_ptr<SnappingManager> m_snapping;
    std::unique_ptr<CVnOleDropTarget> m_dropTarget;
    bool m_toolTakesDrag = false;   // the drag over the view goes to the current tool, not the drop target
    std::unique_ptr<CViewImportHost> m_importHost;
    std::unique_ptr<CNotificationWindowManager> m_notifications;
    std::unique_ptr<CSoloModeManager> m_soloMode;
    std::unique_ptr<CSoloModeDialog> m_soloDialog;
    std::unique_ptr<CToolOverlay> m_toolOverlay;
    std::unique_ptr<OuiLettrix::CCaret> m_caret;
    std::atomic<int> m_previewState{0};
    mutable OCCriticalSection m_transformLock;
    CVantilDoc* m_listenedDocument = nullptr;
    Lettrix::CRoot* m_textEventRoot = nullptr;   // the root whose router has the view's text listeners

    // Composition guides
    // Notes a guide selected alone as the one its tool works on; other objects are left alone.
    void rememberSelectedGuide(const CPtr<CBaseDo>& object);
    // Before the selection changes: the first time a sole divine-proportion or rule-of-thirds guide is deselected,
    // a toast tells how to select it again.
    void showGuideToast();
    CPtr<CBaseDo> m_selectedDivineGuide;
    CPtr<CBaseDo> m_selectedThirdsGuide;
    bool m_divineToastPending = true;
    bool m_thirdsToastPending = true;

    // ======== Rendering fields (the render side's) ========
    void handleDocumentHint(bool hasSender, int code, OCObject* payload);
    void runUpdateStep(const ViewUpdateAction& action, int code, OCObject* payload, CSelection* hintSelection);
    void paintPlaceholder(QPainter& painter, const QRect& area);
    // A new selection whose objects all lie on one projection plane switches the view to it.
    void followSelectionPlane();
    // Codes 1 to 3: the composition guides learn whether they are selected; a sole export overlay becomes
    // active or not. Either change redraws the overlay layer.
    // With remember (code 2), a guide selected alone is noted.
    void markOverlaySelection(CSelection* hintSelection, bool selected, bool remember);
    void activateExportOverlay(CSelection* hintSelection, bool active);
    // Queues a spread rectangle for redraw in the overlay layer, the document layer or both.
    void queueDamage(int spreadIndex, const CRect& spreadRect, bool overlay, bool document);
    // The layers of the selected objects are shown (the worker stopped first).
    void revealSelectionLayers(CSelection* selection);
    // The tool's preview bitmap and its overlay over the back buffer (VantilViewOverlay.cpp).
    void paintToolLayers(QPainter& painter);

    int m_displayMode = 2;
    int m_presentAlpha = 255;
    bool m_redrawPending = false;
    bool m_clippedMode = true;
    bool m_exportPreview = false;
    // The bits of the last mouse feedback, which the studio's front pane is asked about with its status text.
    int m_lastFeedbackBits = 0;
    QString m_dynamicPreviewFile;
    CHintToolChanges m_hintToolChanges;
    // After the transform lock, which it uses; made in the constructor.
    std::unique_ptr<CViewRenderer> m_renderer;
    // ======== end of the rendering fields ========

    DECLARE_MESSAGE_MAP()
};

// The active child's view when it is a drawing view; else null.
CVantilView* GetActiveVantilView();
