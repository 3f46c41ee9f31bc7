/*
 * Runs a drawing window: it ties a document to a tile model, which lays spreads out on a paper
 * area, and to the scroll view's transform, which maps paper to window pixels. Creation sets up
 * the rulers and a first tile model; the initial update then registers the view with its document,
 * builds the model again and fits the zoom. Changes of spread or selection deactivate the mouse
 * tool, alter the state and activate the tool again, between BeginToolChange and EndToolChange.
 * Activation records one view for the whole process in a shared pointer, which other modules reach
 * through hooks.
 */
#include "view/ui/VantilView.h"

#include "animation/MovieClipWatch.h"
#include "view/ui/ViewInputMethod.h"

#include "platform/textengine_ui/Caret.h"

#include "platform/uicore/DocTemplate.h"
#include "view/ui/ViewDocTemplate.h"
#include "view/ui/ViewRenderer.h"
#include "view/ui/ZoomPercentDisplay.h"
#include "platform/uicore/CmdUI.h"

#include "controls/RulerMan.h"
#include "document/BroadcastCodes.h"
#include "document/DrawPlacement.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/Page.h"
#include "document/ObjectIds.h"
#include "document/Spread.h"
#include "document/Tile1.h"
#include "document/TileAll.h"
#include "document/TileInPlace.h"
#include "dialogs/SoloModeDialog.h"
#include "dialogs/OptionsManager.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/BaseDo.h"
#include "objects/ObjectVisitor.h"
#include "document/ImageManager.h"
#include "platform/gdi/LtBitmapDisposable.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/NotificationWindowManager.h"
#include "platform/ui/OUIMouseWheel.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/XtpBaseCommandTarget.h"
#include "view/ActiveViewLink.h"
#include "view/DocChangeScope.h"
#include "render/HintPayload.h"
#include "render/PagesEditHint.h"
#include "view/ProjectionLink.h"
#include "document/Selection.h"
#include "view/SnappingManager.h"
#include "view/ToastText.h"
#include "view/ViewSpaces.h"
#include "view/ui/VantilViewSnapHost.h"
#include "view/ui/ViewImportHost.h"
#include "view/ui/VnOleDropTarget.h"
#include "view/ui/ViewPaneHost.h"

#include <QWidget>

#include <algorithm>
#include <mutex>
#include <typeinfo>
#include <utility>

namespace {

// A plain pointer that owns nothing. OnActivateView sets it, and the destructor clears it when it
// still names the view being destroyed; losing activation alone leaves it in place.
CVantilView* s_activeDrawingView = nullptr;

constexpr UINT kVantilViewCancelEdit = 32768;
constexpr UINT kVantilViewToggleTool = 2917;
constexpr UINT kZoomSliderPane = 32357;
// GoToSpread broadcasts this code with a CPagesEditHint as its payload.
constexpr int kVantilViewPagesEdited = 26;
// The rulers: the corner, then the horizontal and vertical strips.
constexpr int kVantilViewRulersId = 59660;
// Win32's WM_MOUSELEAVE, sent once the pointer leaves a window that asked to be told.
constexpr UINT kVantilViewMouseLeave = 0x02A3;
// The desktop's metrics or colours changed: the view draws nothing of its own with them.
constexpr UINT kVantilViewMetricsChanged = 33770;
constexpr UINT kVantilViewBarsRefresh = 8126;

// A function's own static, so that a factory put in while the libraries load finds it made.
CVantilView::CommandTargetFactory& viewCommandTargetFactory()
{
    static CVantilView::CommandTargetFactory factory;
    return factory;
}

} // namespace

void CVantilView::SetCommandTargetFactory(CommandTargetFactory factory)
{
    // OnCreate calls the factory, so replacing it affects views created afterwards and leaves the
    // command targets of existing views as they are.
    viewCommandTargetFactory() = std::move(factory);
}

BEGIN_MESSAGE_MAP(CVantilView, O2DScrollView32)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    MIVORA_ON_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
    MIVORA_ON_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
    MIVORA_ON_MOUSE(WM_MBUTTONUP, OnMButtonUp)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_MESSAGE(WM_SYSKEYDOWN, &CVantilView::OnSysKeyDown)
    ON_MESSAGE(WM_SYSKEYUP, &CVantilView::OnSysKeyUp)
    ON_MESSAGE(WM_CHAR, &CVantilView::OnCharMessage)
    ON_MESSAGE(kVantilViewMouseLeave, &CVantilView::OnMouseLeaveMessage)
    ON_MESSAGE(WM_SYSCOLORCHANGE, &CVantilView::OnSysColorChangeMessage)
    ON_MESSAGE(WM_SETTINGCHANGE, &CVantilView::OnSettingChangeMessage)
    ON_MESSAGE(WM_FONTCHANGE, &CVantilView::OnFontChangeMessage)
    ON_MESSAGE(kVantilViewMetricsChanged, &CVantilView::OnSwallowedMessage)
    ON_MESSAGE(kVantilViewBarsRefresh, &CVantilView::OnBarsRefreshMessage)
    ON_COMMAND(kVantilViewCancelEdit, &CVantilView::OnCancelEdit)
    ON_COMMAND(kVantilViewToggleTool, &CVantilView::ReturnToPreviousTool)
    ON_UPDATE_COMMAND_UI(kZoomSliderPane, &CVantilView::OnUpdateZoomSlider)
END_MESSAGE_MAP()

CVantilView::CVantilView()
    : m_rulers(std::make_unique<RulerMan>()),
      m_snapping(std::make_unique<SnappingManager>(MakeVantilSnapHost(*this))),
      m_dropTarget(std::make_unique<CVnOleDropTarget>(*this)),
      m_notifications(std::make_unique<CNotificationWindowManager>()),
      m_soloMode(std::make_unique<CSoloModeManager>(*this)),
      m_soloDialog(std::make_unique<CSoloModeDialog>())
{
    m_soloDialog->SetSoloMode(m_soloMode.get(), this);
    m_transformLock.SetSpinCount(4000);
    // Placed and pasted objects go into the view that places them.
    CViewImportHost::InstallPlacementHook();
    // Every drawing view scrolls under the wheel wherever the pointer is.
    OUIMouseWheel::Instance().SetPolicy(1);
    OUIMouseWheel::Instance().SetAlwaysScroll(true);
    m_rulers->SetOwner(this);
    // The renderer gets the view's own transform lock by reference, so both guard the transform
    // with the same lock.
    m_renderer = std::make_unique<CViewRenderer>(*this, m_transformLock);
    InstallActiveViewHooks();
}

void CVantilView::InstallActiveViewHooks()
{
    // The initialiser of this static runs once, however many views are made. The hooks therefore
    // capture no view: they are given one or look up the active one at each call, and answer with
    // a neutral value (-1, 0, null or nothing) when there is none.
    static const bool installed = [] {
        OptionsManager::SetViewHooks({[](CVantilView* view) { return view->GetDocument(); },
                                      [](CVantilView* view) { view->ClearTrackedRect(); },
                                      [](CVantilView* view) { view->ApplyDocumentUnits(); },
                                      [](CVantilView* view) { view->RedrawAll(); }});
        ActiveViewLink::Hooks hooks;
        hooks.shownSpreadIndex = [] {
            const CVantilView* view = GetActiveVantilView();
            return view ? view->GetCurrentSpreadIndex() : -1;
        };
        hooks.beginBusy = []() -> std::function<void()> {
            CVantilView* view = GetActiveVantilView();
            if (!view)
                return {};
            view->BeginBusy();
            // The returned function keeps the view that began the busy state. The count is kept
            // per view, so looking up the active view again at the end could lower the count of a
            // different one.
            return [view] { view->EndBusy(); };
        };
        hooks.colourTarget = [] {
            const CVantilView* view = GetActiveVantilView();
            return view ? view->GetColourTarget() : 0;
        };
        hooks.focus = [] {
            if (CVantilView* view = GetActiveVantilView())
                view->SetFocus();
        };
        ActiveViewLink::Install(std::move(hooks));
        ProjectionLink::Hooks projection;
        projection.settings = []() -> ProjectionSettings* {
            CVantilView* view = GetActiveVantilView();
            return view ? &view->GetProjectionSettings() : nullptr;
        };
        projection.invalidateAll = [] {
            if (CVantilView* view = GetActiveVantilView())
                view->InvalidateEverything();
        };
        projection.selectionChanged = [] {
            if (CVantilView* view = GetActiveVantilView())
                view->OnSelectionChanged(view->GetSelection());
        };
        ProjectionLink::Install(std::move(projection));
        return true;
    }();
    (void)installed;
}

CVantilView::~CVantilView()
{
    StopRender();
    // Queued pictures let go of the document's resources while the document is still known.
    ClearPlacements();
    detachTextEvents();
    // Still set when OnDestroy has not run for this view; OnDestroy clears it after doing the same
    // release.
    if (m_listenedDocument) {
        m_listenedDocument->RemoveView(this);
        CMovieClipWatch::Release(*m_listenedDocument);
    }
    m_mouseTool = nullptr;
    m_returnTool = nullptr;
    m_toolBeforeEraser = nullptr;
    m_contextBarTool = nullptr;
    m_commandTargets.clear();
    // Only this view's own going clears the pointer: another view's close must not forget the active one.
    if (s_activeDrawingView == this)
        s_activeDrawingView = nullptr;
}

CVantilDoc* CVantilView::GetDocument() const
{
    CDocument* document = CView::GetDocument();
    // Asked several times for every notice the document sends: a project document is told by its class alone,
    // without walking the class tree as the cast does.
    if (document && typeid(*document) == typeid(CVantilDoc))
        return static_cast<CVantilDoc*>(document);
    // Reached by a class derived from CVantilDoc, which the exact type test above does not match,
    // and by a null document, for which the cast gives null.
    return dynamic_cast<CVantilDoc*>(document);
}

void CVantilView::SetDropTarget(std::unique_ptr<CVnOleDropTarget> target)
{
    // A null target brings back the default one, so m_dropTarget is never empty here and the drag
    // methods can use it unchecked.
    m_dropTarget = target ? std::move(target) : std::make_unique<CVnOleDropTarget>(*this);
}

int CVantilView::OnDragOver(const QMimeData& data, UINT keyState, const CPoint& point)
{
    // The tool is asked first on every move: a negative answer declines the drag, while 0 or more
    // is the effect to report. The tool gets client coordinates, whereas the drop target gets
    // paper coordinates.
    const int toolEffect = m_mouseTool ? m_mouseTool->OnToolDragOver(data, keyState, point) : -1;
    if (toolEffect >= 0) {
        // The drag passes from the drop target to the tool at this move, so the drop target is
        // told that it has left. m_toolTakesDrag is still false on the first such move, which
        // keeps the notice from being repeated on later ones.
        if (!m_toolTakesDrag && m_dropTarget->IsDragActive())
            m_dropTarget->OnDragLeave();
        m_toolTakesDrag = true;
        return toolEffect;
    }
    // The opposite handover: the tool took the previous move but declines this one, so it has to
    // drop its drag feedback before the drop target takes over.
    if (m_toolTakesDrag && m_mouseTool)
        m_mouseTool->OnToolDragLeave();
    m_toolTakesDrag = false;
    return m_dropTarget->OnDragOver(data, keyState, ClientToPaper(point));
}

void CVantilView::OnDragLeave()
{
    // The exchange reads the flag and clears it in one step, so the next drag starts with nobody
    // holding it.
    if (std::exchange(m_toolTakesDrag, false) && m_mouseTool)
        m_mouseTool->OnToolDragLeave();
    m_dropTarget->OnDragLeave();
}

bool CVantilView::OnDrop(const QMimeData& data, int effect, const CPoint& point)
{
    // A drop goes to whoever held the last move. When that was the tool, its refusal is final and
    // the drop target is not tried.
    if (std::exchange(m_toolTakesDrag, false))
        return m_mouseTool && m_mouseTool->OnToolDrop(data, effect, point);
    return m_dropTarget->OnDrop(data, effect, ClientToPaper(point));
}

// ---- Life ----

int CVantilView::OnCreate(CREATESTRUCT*)
{
    StopRender();
    m_rulers->Create(GetWidget(), kVantilViewRulersId, GetViewport());
    m_soloDialog->SetViewWindow(this);
    m_rulers->SetTransforms(GetViewToClient(), GetClientToView());
    m_rulers->Show(CPreferences::Instance()->GetShowRulers());
    UpdateBorders();
    ShowScrollBars(CPreferences::Instance()->GetShowScrollbars());
    SetUnitsPerInch(O2DScrollGeometry::kUnitsPerInch);
    ApplyDocumentUnits();
    // Set before setupTileModel, which chooses the model by m_tilingMode and asks it for the paper
    // rectangle of m_currentSpread.
    m_currentSpread = 0;
    m_tilingMode = 0;
    setupTileModel();
    if (QWidget* viewport = GetViewport())
        new CViewInputMethod(*this, *viewport);
    // Called near the end, when the rulers, units and tile model are in place for the command
    // targets to use.
    if (const CommandTargetFactory& factory = viewCommandTargetFactory())
        factory(*this);
    m_redrawPending = false;
    return 0;
}

void CVantilView::OnDestroy()
{
    StopRender();
    // The solo bar floats over this window: it goes with it.
    if (m_soloDialog->GetSafeHwnd())
        m_soloDialog->DestroyWindow();
    m_soloDialog->SetViewWindow(nullptr);
    ClearPlacements();
    detachTextEvents();
    if (m_listenedDocument) {
        m_listenedDocument->RemoveView(this);
        CMovieClipWatch::Release(*m_listenedDocument);
        // Cleared so that the destructor, which releases a listened document as well, does not
        // remove the view and release the clip watch a second time.
        m_listenedDocument = nullptr;
    }
    CView::OnDestroy();
}

void CVantilView::OnInitialUpdate()
{
    CVantilDoc* document = GetDocument();
    // An initial update can come again for the same document; the view is then not registered
    // twice. For a different document the old one is released first, which keeps each AddView and
    // Acquire paired with one RemoveView and Release.
    if (document && m_listenedDocument != document) {
        detachTextEvents();
        if (m_listenedDocument) {
            m_listenedDocument->RemoveView(this);
            CMovieClipWatch::Release(*m_listenedDocument);
        }
        document->AddView(this);
        // The document's movie clips are watched on disk while a view shows it.
        CMovieClipWatch::Acquire(*document);
        m_listenedDocument = document;
    }
    // The model from OnCreate may have been built without a document or for another one, so it is
    // made again before ResetView fits the zoom by it.
    setupTileModel();
    AttachTextEvents();
    SelectSelectTool();
    ResetView(true);
    CView::OnInitialUpdate();
}

int CVantilView::OnDocUpdate(CVantilDoc* document, int code, OCObject* payload)
{
    // A notice from a document this view does not show is ignored before any handler or command
    // target sees it.
    if (document != GetDocument())
        return 0;
    OnDocumentHint(code, payload);
    // A document without pages has nothing to show, so the view leaves every notice alone.
    if (code == Broadcast::ObjectsEdited && document->GetNumPages() > 0)
        OnSelectionEdited(HintPayloadAs<CSelection>(payload));
    // Most targets have no handler of their own; each says so on its first notice and hears no more.
    for (const auto& target : m_commandTargets)
        if (target->HearsNotices())
            target->OnUpdate(this, code, payload);
    return 0;
}

// ---- Accessors ----

CSelection* CVantilView::GetSelection() const
{
    const CVantilDoc* document = GetDocument();
    return document ? document->GetSelection() : nullptr;
}

int CVantilView::GetCurrentSpreadIndex() const
{
    return m_tileModel ? m_currentSpread : 0;
}

CPtr<CSpread> CVantilView::GetCurrentSpread() const
{
    const CVantilDoc* document = GetDocument();
    const int index = GetCurrentSpreadIndex();
    // The view's index is stored apart from the document and may lie beyond its spreads, for
    // instance 0 in a document with none; such an index gives null.
    if (!document || index < 0 || index >= document->GetSpreadCount())
        return nullptr;
    return document->GetSpread(index);
}

int CVantilView::GetSpreadCount() const
{
    const CVantilDoc* document = GetDocument();
    return document ? document->GetSpreadCount() : 0;
}

bool CVantilView::IsSpreadShown(int spreadIndex) const
{
    // When the model lays out all spreads, any existing index counts as shown. Otherwise the index
    // counts when the tile found for it belongs to the current spread.
    if (spreadIndex < 0 || !m_tileModel)
        return false;
    if (m_tileModel->ShowsAllSpreads())
        return spreadIndex < GetSpreadCount();
    return m_tileModel->GetTileForSpread(spreadIndex).spread == m_currentSpread;
}

const TileModel* CVantilView::GetTileModel() const
{
    return m_tileModel.get();
}

COLORREF CVantilView::GetDeskColour(bool alternative) const
{
    return alternative ? COLORREF(m_deskColourAlt) : m_deskColour;
}

bool CVantilView::IsCurrentToolOfClass(const QString& className) const
{
    return m_mouseTool && m_mouseTool->GetToolClassName() == className;
}

void CVantilView::EndBusy()
{
    // The count stops at 0, so an extra call does not drive it negative. With a count of 2 the
    // first call leaves 1 and draws nothing; the second reaches 0 and makes up the redraw that was
    // held back.
    if (m_busyCount > 0)
        --m_busyCount;
    if (m_busyCount == 0)
        RedrawIfNeeded();
}

void CVantilView::SetColourTarget(int target)
{
    // Stored before the broadcast, so a listener that asks for the colour target during the notice
    // gets the new value.
    m_colourTarget = target;
    if (CVantilDoc* document = GetDocument())
        document->BroadcastHint(24);
}

// ---- Coordinate spaces ----

CViewSpaces CVantilView::GetSpaces() const
{
    // Built anew at each call from the present spread, rotation and transform. It is handed the
    // tile model as a raw pointer, so a result should not be kept across setupTileModel, which
    // replaces the model.
    return CViewSpaces(GetDocument(), m_tileModel.get(), m_currentSpread, m_rotation, GetViewToClient());
}

O2DLtGeneral CVantilView::GetSpreadRotationTransform(bool aboutCentre) const
{
    return GetSpaces().GetSpreadRotationTransform(aboutCentre);
}

O2DLtGeneral CVantilView::GetSpreadToTileTransform(int spreadIndex, bool withRotation) const
{
    return GetSpaces().GetSpreadToTileTransform(spreadIndex, withRotation);
}

O2DLtGeneral CVantilView::GetTileToSpreadTransform(int spreadIndex, bool undoRotation) const
{
    return GetSpaces().GetTileToSpreadTransform(spreadIndex, undoRotation);
}

O2DLtGeneral CVantilView::GetSpreadToScreenTransform(int spreadIndex, bool withRotation) const
{
    return GetSpaces().GetSpreadToScreenTransform(spreadIndex, withRotation);
}

O2DLtGeneral CVantilView::GetScreenToSpreadTransform(int spreadIndex, bool undoRotation) const
{
    return GetSpaces().GetScreenToSpreadTransform(spreadIndex, undoRotation);
}

// The spread is chosen by the rectangle's top left corner alone: a rectangle that reaches over two
// spreads gets the transform of the one under that corner.
O2DLtGeneral CVantilView::GetScreenToSpreadTransformAt(const CRect& clientRect, bool undoRotation) const
{
    return GetScreenToSpreadTransform(GetTileAtClientRect(clientRect).spread, undoRotation);
}

O2DLtGeneral CVantilView::GetTileToSpreadTransformAt(const CRect& viewRect) const
{
    return GetTileToSpreadTransform(GetSpreadIndexAtRect(viewRect), false);
}

// Moves the origin to the rulers' zero point. With the zero at (200, 100), the point (500, 300)
// becomes (300, 200), and GetRulerZeroInverseTransform takes it back.
O2DLtGeneral CVantilView::GetRulerZeroTransform() const
{
    if (GetSpreadCount() == 0)
        return O2DLtGeneral();
    const CPoint zero = m_rulers->GetZeroPoint();
    return O2DLtGeneral(1, 0, -double(zero.x), 0, 1, -double(zero.y));
}

O2DLtGeneral CVantilView::GetRulerZeroInverseTransform() const
{
    if (GetSpreadCount() == 0)
        return O2DLtGeneral();
    const CPoint zero = m_rulers->GetZeroPoint();
    return O2DLtGeneral(1, 0, double(zero.x), 0, 1, double(zero.y));
}

Tile CVantilView::GetTileAt(const CPoint& viewPoint) const
{
    return GetSpaces().GetTileAt(viewPoint);
}

Tile CVantilView::GetTileAtClientPoint(const CPoint& clientPoint) const
{
    return GetTileAt(ClientToPaper(clientPoint));
}

Tile CVantilView::GetTileAtClientRect(const CRect& clientRect) const
{
    return GetTileAt(ClientToPaper(clientRect.TopLeft()));
}

int CVantilView::GetSpreadIndexAt(const CPoint& viewPoint) const
{
    return GetSpaces().GetSpreadIndexAt(viewPoint);
}

int CVantilView::GetSpreadIndexAtClientPoint(const CPoint& clientPoint) const
{
    return GetSpreadIndexAt(ClientToPaper(clientPoint));
}

int CVantilView::GetSpreadIndexAtRect(const CRect& viewRect) const
{
    return GetSpreadIndexAt(viewRect.TopLeft());
}

// ---- Settings ----

bool CVantilView::SetTilingMode(int mode)
{
    // 0 shows one spread, 1 all of them and 2 edits in place. Another number returns false and
    // leaves the present mode and model alone.
    if (mode < 0 || mode > 2)
        return false;
    m_tilingMode = mode;
    m_trackRect.SetRectEmpty();
    setupTileModel();
    return true;
}

void CVantilView::setupTileModel()
{
    CVantilDoc* document = GetDocument();
    switch (m_tilingMode) {
    case 1: m_tileModel = std::make_unique<CTileAll>(document); break;
    case 2: m_tileModel = std::make_unique<CTileInPlace>(document); break;
    default: m_tileModel = std::make_unique<CTile1>(document); break;
    }
    // Each model has its own layout, so the paper rectangle of the previous one no longer applies.
    updatePaperRect();
}

void CVantilView::updatePaperRect()
{
    // With no spreads there is nothing to ask the model about, so the paper becomes empty.
    if (!m_tileModel || GetSpreadCount() == 0) {
        SetPaperRect(CRect());
        return;
    }
    SetPaperRect(m_tileModel->GetPaperRect(m_currentSpread));
}

void CVantilView::SetViewRotation(int angle)
{
    // Rendering is stopped while the old angle is still in force, so that no picture is begun at
    // one angle and finished at the other.
    StopRender();
    m_rotation = NormaliseViewRotation(angle);
    m_trackRect.SetRectEmpty();
    InvalidateEverything();
    RedrawIfNeeded();
    // The navigator outlines what the view shows, which a turn changes as much as a scroll.
    if (IViewPaneHost* panes = GetViewPaneHost(); panes && GetActiveDrawingView() == this)
        panes->UpdateNavigatorPane(30);
}

void CVantilView::SetProjectionPlane(int plane)
{
    // Setting the plane already in force returns early and spares a redraw of everything.
    if (plane == m_projectionPlane)
        return;
    m_projectionPlane = plane;
    InvalidateEverything();
    m_trackRect.SetRectEmpty();
}

// ---- Transform callbacks of the scroll view ----

void CVantilView::OnTransformChanging(const O2DLtGeneral& oldViewToClient, const O2DLtGeneral& newViewToClient,
                                      bool zoomed)
{
    // The tool hears of the change with both transforms, so it can convert what it holds in client
    // coordinates from the old one to the new. OnViewTransformChanged tells it again afterwards.
    if (m_mouseTool)
        m_mouseTool->OnViewChanging(oldViewToClient, newViewToClient, zoomed);
}

void CVantilView::OnScrolled(const CSize& pixels)
{
    if (!pixels.cx && !pixels.cy)
        return;
    m_rulers->SetTransform(GetViewToClient(), GetClientToView());
    if (IViewPaneHost* panes = GetViewPaneHost(); panes && GetActiveDrawingView() == this)
        panes->UpdateNavigatorPane(30);
}

void CVantilView::OnViewTransformChanged()
{
    // Only a fit that nothing has moved since follows the window's size; the window's own resize is no move.
    if (!IsClientResizing())
        m_fitSpread = -1;
    m_rulers->SetTransform(GetViewToClient(), GetClientToView());
    UpdateRulerPageExtent();
    OnRenderTransformChanged();
    if (IViewPaneHost* panes = GetViewPaneHost(); panes && GetActiveDrawingView() == this)
        panes->UpdateNavigatorPane(30);
    // The tool's outlines and handles follow a scroll, zoom or turn however it was asked for (zoom box, fit,
    // wheel), drawn at the transform now in force.
    if (m_mouseTool)
        m_mouseTool->OnViewChanged();
}

void CVantilView::UpdateRulerPageExtent()
{
    if (!m_rulers)
        return;
    const int index = GetCurrentSpreadIndex();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!spread || index < 0)
        return;
    // The first page of the current spread where the view shows it; a spread without pages shows its extent.
    const CPtr<CPage> page = spread->GetPageCount() > 0 ? spread->GetPage(0) : nullptr;
    // The extent starts in spread coordinates and is mapped to paper without the view's rotation,
    // so the rulers measure the page as it lies unturned.
    CRect extent = page ? page->GetRect() : spread->GetPagesRect();
    GetSpreadToTileTransform(index, false).ApplyToMaxRect(extent);
    m_rulers->SetPageExtent(extent.left, extent.top, extent.Width(), extent.Height());
}

void CVantilView::OnRulerHover(int kind)
{
    RulerOwner::OnRulerHover(kind);
    UpdateMouseFeedback(MouseFeedback::Cursor | MouseFeedback::StatusText);
}

void CVantilView::GetBorderSizes(CRect& borders) const
{
    O2DScrollView32::GetBorderSizes(borders);
    const CSize corner = m_rulers ? m_rulers->GetCornerSize() : CSize(0, 0);
    borders.left += corner.cx;
    borders.top += corner.cy;
    if (m_tilingMode == 2)
        borders.InflateRect(15, 15);
}

void CVantilView::LayoutRulers()
{
    m_rulers->Layout();
}

void CVantilView::ShowScrollBars(bool show)
{
    // The arguments run against the flag: 0 shows a bar and 1 hides it.
    SetBarVisible(show ? 0 : 1, show ? 0 : 1);
}

// ---- Size ----

void CVantilView::OnSize(UINT, int, int)
{
    // The order matters: the refit may change the zoom, and the toast bounds are worked out last,
    // from the paper area that is visible after it.
    ResizeBackBuffers();
    refitAfterResize();
    LayoutRulers();
    UpdateNotificationBounds();
}

// ---- Toasts ----

bool CVantilView::ShowToast(UINT textId, UINT titleId, const QString& iconPath, int ms)
{
    const ToastTexts texts = MakeToastTexts(textId, titleId);
    return ShowToastText(texts.text, texts.title, iconPath, ms);
}

bool CVantilView::ShowToastText(const QString& text, const QString& title, const QString& iconPath, int ms)
{
    const CPreferences* preferences = CPreferences::Instance();
    if (!preferences->GetShowNotificationWindows())
        return false;
    // -1 asks for the delay from the preferences; any other value is used as it stands.
    const int time = ms == -1 ? preferences->GetNotificationWindowDelay() : ms;
    // Without a skin (a view on its own) the toast shows its text alone.
    ImageManager* skin = ImageManager::Instance();
    // The icon is held in a local until Add has returned, because Add receives a raw pointer to
    // it.
    const auto icon = iconPath.isEmpty() || !skin->IsSkinOpen() ? nullptr : skin->GetBitmap(iconPath);
    m_notifications->SetParent(this);
    return m_notifications->Add(text, title, icon.get(), time, 0) != FALSE;
}

void CVantilView::ShowNotification(const QString& title, const QString& text)
{
    ShowNotificationWithIcon(title, text, QString(), QSize());
}

void CVantilView::ShowNotificationWithIcon(const QString& title, const QString& text, const QString& iconPath,
                                           const QSize& size)
{
    // The lambda copies its texts because it may run after this method has returned. The size is
    // set just before the toast and reset right after it, so it does not carry over to the next
    // one.
    const auto show = [this, title, text, iconPath, size] {
        if (!size.isEmpty())
            m_notifications->SetNotificationSize(CSize(size.width(), size.height()));
        ShowToastText(text, title, iconPath);
        m_notifications->ResetNotificationSize();
    };
    // A document opened into a new window tells before its window is up: the notice waits for the events that
    // show the window.
    QWidget* widget = GetWidget();
    // Using the widget as context ties the queued call to it: Qt discards the call if the widget
    // is destroyed first. A view without a widget has nothing to wait for and shows the toast at
    // once.
    if (widget && !widget->isVisible())
        QMetaObject::invokeMethod(widget, show, Qt::QueuedConnection);
    else
        show();
}

void CVantilView::UpdateNotificationBounds()
{
    if (!GetSafeHwnd())
        return;
    // The bounds are needed in screen coordinates, so the visible paper goes to client coordinates
    // first and its two corners then go to the screen.
    CRect area = PaperToClient(GetPaperClientRect());
    CPoint topLeft = area.TopLeft();
    CPoint bottomRight = area.BottomRight();
    ClientToScreen(&topLeft);
    ClientToScreen(&bottomRight);
    m_notifications->SetBounds(CRect(topLeft, bottomRight));
}

void CVantilView::refitAfterResize()
{
    // m_fitSpread is negative once the view has been scrolled or zoomed since its last fit, and
    // the person's own position is then kept. Editing in place does not refit either.
    if (m_fitSpread < 0 || IgnoringResize() || !m_refitOnResize || m_tilingMode == 2)
        return;
    ZoomToSpread(m_fitSpread);
}

// ---- Zoom and spreads ----

int CVantilView::NextZoomIn() const
{
    return NextZoomInPercent(GetZoom(100));
}

int CVantilView::NextZoomOut() const
{
    return NextZoomOutPercent(GetZoom(100));
}

void CVantilView::OnUpdateZoomSlider(CCmdUI* ui)
{
    ui->Enable(TRUE);
    if (auto* display = dynamic_cast<IZoomPercentDisplay*>(ui->m_pOther))
        display->SetZoomPercent(GetZoom(100));
}

bool CVantilView::IsRendering() const { return m_renderer && m_renderer->IsWorkerExecuting(); }

void CVantilView::SetZoomPercent(int percent)
{
    if (percent < 1)
        return;
    const int before = GetZoom(100);
    // The part of the paper that the new zoom would show. The steps below move this rectangle
    // without changing its size, so the percentage holds.
    CRect shown = GetRectForZoom(percent);
    const CRect client(CPoint(0, 0), GetClientSize());
    // Converts the border from window pixels to paper units at the new zoom. If 4000 units show
    // across 1000 pixels, a pixel is 4 units, and a border of 10 pixels would give a margin of 40.
    // A window without width gets no margin, which avoids a division by zero.
    const int margin = client.Width() > 0 ? int(std::lround(double(kZoomFitBorder) * shown.Width() / client.Width())) : 0;

    const CViewSpaces spaces = GetSpaces();
    const O2DLtGeneral toView = spaces.GetSpreadToTileTransform(m_currentSpread, true);
    CRect area = spaces.GetPagesRect(m_currentSpread);
    toView.ApplyToMaxRect(area);
    // Selected objects may lie outside the pages, so their bounds are joined to the page area;
    // otherwise the steps below could push them out of view. Both rectangles go through the same
    // rotated transform before they are joined.
    if (CSelection* selection = GetSelection(); selection && !selection->IsEmpty()) {
        selection->UpdateBounds();
        CRect selected = selection->GetBounds();
        toView.ApplyToMaxRect(selected);
        area = UnionOf(area, selected, UnionSkips::Null);
    }
    area.NormalizeRect();

    const bool centred = m_mouseTool && m_mouseTool->CentreOnSelection(shown);
    if (centred) {
        // Pushes the shown rectangle back over the work area and its margin. With keep running
        // from 0 to 1000, a view from -100 to 300 moves by 100 and shows 0 to 400.
        CRect keep = area;
        keep.InflateRect(margin, margin);
        if (shown.left < keep.left)
            shown.OffsetRect(keep.left - shown.left, 0);
        if (shown.right > keep.right)
            shown.OffsetRect(keep.right - shown.right, 0);
        if (shown.top < keep.top)
            shown.OffsetRect(0, keep.top - shown.top);
        if (shown.bottom > keep.bottom)
            shown.OffsetRect(0, keep.bottom - shown.bottom);
    }
    // On an axis where the whole area fits, it is centred. An area from 0 to 1000 in a view from
    // 200 to 1800 moves the view by -500, to -300 to 1300, so both have their centre at 500. A
    // plain zoom in skips this and stays where GetRectForZoom put it.
    if (centred || percent < before) {
        if (area.Width() < shown.Width())
            shown.OffsetRect(area.CenterPoint().x - shown.CenterPoint().x, 0);
        if (area.Height() < shown.Height())
            shown.OffsetRect(0, area.CenterPoint().y - shown.CenterPoint().y);
    }
    SetZoomToRect(shown, TRUE);
}

// A turned rectangle may no longer lie along the axes, so the result is the rectangle that
// encloses it, in paper coordinates.
CRect CVantilView::rotatedSpreadArea(int spreadIndex, const CRect& spreadRect) const
{
    CRect area = spreadRect;
    GetSpaces().GetSpreadToTileTransform(spreadIndex, true).ApplyToMaxRect(area);
    return area;
}

void CVantilView::ZoomToSpread(int spreadIndex)
{
    const int spread = spreadIndex < 0 ? m_currentSpread : spreadIndex;
    // Forgotten before the early return below, so a spread with no area leaves no old fit for the
    // next resize to repeat.
    m_fitSpread = -1;
    const CRect area = rotatedSpreadArea(spread, GetSpaces().GetPagesRect(spread));
    if (area.IsRectEmpty())
        return;
    if (m_tilingMode == 2)
        SetZoomToRect(area, TRUE);
    else
        SetZoomToRectWithBorder(area, kZoomFitBorder);
    // Set after the zoom, not before: a zoom that reaches OnViewTransformChanged clears
    // m_fitSpread, and the fit would be lost at once.
    m_fitSpread = spread;
}

void CVantilView::ZoomToSpreadWidth(int spreadIndex)
{
    const int spread = spreadIndex < 0 ? m_currentSpread : spreadIndex;
    m_fitSpread = -1;
    const CRect area = rotatedSpreadArea(spread, GetSpaces().GetPagesRect(spread));
    const CSize client = GetClientSize();
    if (area.IsRectEmpty() || client.cx <= 0)
        return;
    // Gives the rectangle the window's proportions, so the width decides the zoom. An area 1000
    // wide in a window of 500 by 400 gives a height of 800; with its middle at 300, the view runs
    // from -100 to 700.
    const double height = double(client.cy) * area.Width() / client.cx;
    const LONG middle = area.CenterPoint().y;
    const CRect shown(area.left, LONG(middle - height / 2), area.right, LONG(middle + height / 2));
    SetZoomToRectWithBorder(shown, kZoomFitBorder);
    m_fitSpread = spread;
}

void CVantilView::ZoomToSelection(CSelection* selection)
{
    CSelection* chosen = selection ? selection : GetSelection();
    if (!chosen || chosen->IsEmpty())
        return;
    m_fitSpread = -1;
    // Objects may have moved since the bounds were last worked out, so they are refreshed before
    // being read.
    chosen->UpdateBounds();
    const int spread = chosen->GetSpreadIndex();
    const CRect area = rotatedSpreadArea(spread, chosen->GetBounds());
    SetZoomToRectWithBorder(area, kZoomFitBorder);
    // A zoom to the selection is no fit of a spread, so a later resize must not turn it into one.
    m_fitSpread = -1;
}

void CVantilView::SetCurrentSpreadIndex(int spreadIndex)
{
    if (spreadIndex == m_currentSpread)
        return;
    // The tool is deactivated while the old spread is still current and activated once the new
    // index and paper are in place, so it never works across the two. The index is not range
    // checked here; GoToSpread does that before calling.
    BeginToolChange();
    if (m_mouseTool)
        m_mouseTool->OnDeactivate();
    m_currentSpread = spreadIndex;
    updatePaperRect();
    InvalidateEverything();
    if (m_mouseTool)
        m_mouseTool->OnActivate();
    EndToolChange();
}

void CVantilView::GoToSpread(int spreadIndex)
{
    CVantilDoc* document = GetDocument();
    if (!document || spreadIndex < 0 || spreadIndex >= document->GetSpreadCount())
        return;
    if (m_tileModel && m_tileModel->ShowsAllSpreads()) {
        // All spreads are on the canvas: scroll so that the spread's tile is at the top of the window.
        const CRect tile = m_tileModel->GetTileRect(m_tileModel->GetTileForSpread(spreadIndex));
        const CRect shown = GetPaperClientRect();
        // With the tile's top at 5000 and the window's at 1200, the view scrolls down by 3800. The
        // sideways position stays as it is, and so does the current spread index.
        ScrollBy(CSize(0, tile.top - shown.top), TRUE);
    } else {
        const CDocChangeScope change(document);
        CSelection* selection = GetSelection();
        // In a key-frame animation the same animated objects stay selected from frame to frame.
        std::vector<quint32> animated;
        // The ids are gathered before the selection is emptied below, since the objects on the old
        // spread are found through it.
        if (selection && document->IsKeyframeAnimation()) {
            for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
                if (object && object->GetAnimationID() != CBaseDo::kNoId)
                    animated.push_back(object->GetAnimationID());
            }
        }
        if (selection)
            selection->RemoveAll();
        SetCurrentSpreadIndex(spreadIndex);
        const CPtr<CSpread> shown = document->GetSpread(spreadIndex);
        // An id with no counterpart on the new spread is skipped, so the new selection can be
        // smaller than the old one.
        for (const quint32 id : animated) {
            if (const CPtr<CBaseDo> counterpart = FindSpreadObjectByAnimationId(shown.get(), id, true))
                selection->AddObjectOnSpread(counterpart, spreadIndex);
        }
        // Sent once the new spread and its selection are both in place, so listeners see the
        // finished state. The hint lives on the stack and ends with this block.
        CPagesEditHint pages(0);
        document->BroadcastHint(kVantilViewPagesEdited, &pages);
        UpdateMouseFeedback(MouseFeedback::Tracking | MouseFeedback::RulerMarks);
    }
    m_snapping->Reset();
    RedrawIfNeeded();
}

void CVantilView::GoToPage(int pageIndex)
{
    const CVantilDoc* document = GetDocument();
    if (!document || !document->GetDocModel())
        return;
    const int count = document->GetDocModel()->GetPageCount();
    if (count <= 0)
        return;
    // An index out of range goes to the nearest page: of 10 pages, 15 gives page 9 and -3 gives
    // page 0. The check for an empty document above keeps the upper limit from becoming -1.
    const int page = std::clamp(pageIndex, 0, count - 1);
    GoToSpread(document->GetDocModel()->GetSpreadIdForPageId(page));
}

void CVantilView::ResetView(bool refit)
{
    const CVantilDoc* document = GetDocument();
    // Editing in place needs a spread to lie on, so an empty document falls back to showing one
    // spread at a time.
    if (m_tilingMode == 2 && document && document->GetSpreadCount() == 0)
        SetTilingMode(0);
    const CRect pages = GetSpaces().GetPagesRect(0);
    // The zoom range is set from the first spread's pages before the fit below, so that the fit
    // works within the new limits.
    UpdateZoomRange(1, 5000, 100, pages.Size());
    updatePaperRect();
    if (refit && !pages.IsRectEmpty())
        ZoomToSpread(-1);
}

// ---- Selection ----

void CVantilView::selectionBracketBegin()
{
    // Opens a tool change that selectionBracketEnd does not close: the caller has to call
    // EndToolChange itself, after any further steps such as choosing the layer.
    BeginToolChange();
    if (m_mouseTool)
        m_mouseTool->OnDeactivate();
}

void CVantilView::selectionBracketEnd()
{
    // The order is fixed: the tracked rectangle goes first, then the tool learns that the
    // selection was replaced, and then it is activated on the new objects.
    ClearTrackedRect();
    if (m_mouseTool) {
        m_mouseTool->OnSelectionReplaced();
        m_mouseTool->OnActivate();
    }
}

void CVantilView::OnSelectionChanged(CSelection* selection)
{
    if (!selection)
        return;
    selectionBracketBegin();
    for (const CPtr<CBaseDo>& object : selection->GetObjects())
        m_snapping->AcquireObject(object);
    // While drawing in front or behind, the object selected last stays the reference after it is deselected.
    if (CVantilDoc* document = GetDocument(); document && !selection->IsEmpty()) {
        if (CDrawPlacement* placement = document->GetDrawPlacement();
            placement && placement->IsActive() && placement->GetMode() != CDrawPlacement::Inside)
            placement->SetReference(selection->GetObjects().back());
    }
    // The selection passed in may belong to someone else. The active view then copies it into its
    // document's own selection; a view that is not active leaves its document's selection alone.
    if (IsActiveView(this)) {
        if (CSelection* own = GetSelection(); own && own != selection)
            own->CopyFrom(*selection);
    }
    selectionBracketEnd();
    AutoSelectLayer();
    EndToolChange();
}

void CVantilView::SelectObject(const CPtr<CBaseDo>& object, int spreadIndex, bool replace)
{
    CSelection* selection = GetSelection();
    if (!selection || !object)
        return;
    // The tool is deactivated before the selection changes, so it takes leave of the objects it
    // was working on; selectionBracketEnd activates it again for the new ones.
    BeginToolChange();
    m_snapping->AcquireObject(object);
    if (m_mouseTool)
        m_mouseTool->OnDeactivate();
    if (replace)
        selection->SelectOnlyOnSpread(object, spreadIndex);
    else
        selection->AddObjectOnSpread(object, spreadIndex);
    // Drawing in front of or behind aims at the object selected last: an object added to the selection always
    // becomes the reference, one that replaces the selection only while placement is on.
    CVantilDoc* document = GetDocument();
    if (CDrawPlacement* placement = document ? document->GetDrawPlacement() : nullptr;
        placement && placement->GetMode() != CDrawPlacement::Inside && (!replace || placement->IsActive()))
        placement->SetReference(object);
    selectionBracketEnd();
    AutoSelectLayer();
    EndToolChange();
}

void CVantilView::SetSelectionObjects(const std::vector<CPtr<CBaseDo>>& objects, int spreadIndex, bool clearFirst)
{
    CSelection* selection = GetSelection();
    if (!selection)
        return;
    BeginToolChange();
    // The objects are announced to the snapping manager before they enter the selection, as in
    // SelectObject.
    for (const CPtr<CBaseDo>& object : objects)
        m_snapping->AcquireObject(object);
    if (m_mouseTool)
        m_mouseTool->OnDeactivate();
    if (clearFirst)
        selection->ReplaceAll(objects, spreadIndex);
    else
        selection->SetObjects(objects, spreadIndex);
    selectionBracketEnd();
    AutoSelectLayer();
    EndToolChange();
}

bool CVantilView::DeselectObjects(CSelection* container)
{
    CSelection* own = GetSelection();
    CSelection* chosen = container ? container : own;
    // False means there was nothing to deselect, and no tool change has been started.
    if (!chosen || !own || chosen->IsEmpty())
        return false;
    BeginToolChange();
    if (m_mouseTool)
        m_mouseTool->OnDeactivate();
    if (chosen == own) {
        own->RemoveAll();
    } else {
        // A copy of the list, so the loop does not depend on either selection staying unchanged
        // while objects are removed.
        const std::vector<CPtr<CBaseDo>> objects(chosen->GetObjects().begin(), chosen->GetObjects().end());
        for (const CPtr<CBaseDo>& object : objects) {
            // Looked up again for each object because a removal shifts the positions. With A, B
            // and C selected and A and C to go, A leaves at 0 and C is then found at 1. An object
            // that is not selected is passed over.
            const auto& list = own->GetObjects();
            const auto at = std::find(list.begin(), list.end(), object);
            if (at != list.end())
                own->RemoveAt(static_cast<int>(at - list.begin()));
        }
    }
    // A reference left behind on another spread would place new objects where the person cannot see them.
    if (CVantilDoc* document = GetDocument())
        if (CDrawPlacement* placement = document->GetDrawPlacement())
            placement->ForgetIfOtherSpread(GetCurrentSpread().get());
    selectionBracketEnd();
    EndToolChange();
    return true;
}

void CVantilView::AutoSelectLayer()
{
    CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty() || !CPreferences::Instance()->GetAutoSelectLayer())
        return;
    const CPtr<CSpread> spread = GetCurrentSpread();
    // The first selected object decides, even when the others lie on different layers.
    const CPtr<CLayer> layer = selection->GetObjects().front()->GetLayer();
    if (!spread || !layer)
        return;
    const auto& layers = spread->GetLayers();
    // SetCurrentLayer takes a position in the spread's list. A layer that belongs to another
    // spread is not found, and the current layer stays.
    const auto at = std::find(layers.begin(), layers.end(), layer);
    if (at != layers.end())
        spread->SetCurrentLayer(static_cast<int>(at - layers.begin()), true);
}

void CVantilView::ForgetSnapObjects(CSelection* selection)
{
    // Null stands for the document's own selection, as in ZoomToSelection and DeselectObjects.
    CSelection* chosen = selection ? selection : GetSelection();
    if (!chosen)
        return;
    for (const CPtr<CBaseDo>& object : chosen->GetObjects())
        m_snapping->ForgetObject(object);
}

bool CVantilView::TakeLayersRefreshRequest()
{
    // Reading the request uses it up: a second call returns false until a new request has been
    // made.
    const bool request = m_layersRefreshRequest;
    m_layersRefreshRequest = false;
    return request;
}

bool CVantilView::TakeLayersPaneUpdate()
{
    return std::exchange(m_layersPaneUpdate, false);
}

// ---- Activation ----

CVantilView* CVantilView::GetActiveDrawingView()
{
    return s_activeDrawingView;
}

bool CVantilView::IsActiveView(const CVantilView* view)
{
    return view && view == s_activeDrawingView;
}

void CVantilView::OnActivateView(BOOL activate, CView* activated, CView* deactivated)
{
    m_notifications->OnActivate(activate != FALSE);
    if (!activate && deactivated == this)
        m_soloDialog->OnViewActivated(false);
    else if (activate && activated == this)
        m_soloDialog->OnViewActivated(true);
    auto* activatedView = dynamic_cast<CVantilView*>(activated);
    if (activate && activatedView) {
        const CVantilDoc* document = activatedView->GetDocument();
        // This return also skips the base class call at the end, and the shared pointer keeps the
        // view it had. A document still loading thus does not become the active one in the panes.
        if (!document || document->IsLoading())
            return;
    }
    // Applies when activation goes to no view at all. When another view takes over, the context
    // bar is left for that view's activation to deal with.
    if (!activate && !activated && deactivated == s_activeDrawingView && m_mouseTool) {
        m_mouseTool->ClearContextBar();
        m_contextBarTool = nullptr;
    }
    IViewPaneHost* panes = GetViewPaneHost();
    if (activate && activatedView && panes)
        panes->SetDocumentView(activatedView->GetDocument(), activatedView);
    if (activate && activatedView && activatedView != s_activeDrawingView) {
        // Set before the updates that follow, so that anything asking for the active view while
        // they run gets the new one. The test above makes a repeated activation of the same view
        // skip this block.
        s_activeDrawingView = activatedView;
        OnUpdate(activatedView == this ? this : nullptr, 13, nullptr);
        if (panes)
            panes->UpdatePanes(13, nullptr);
        if (m_mouseTool) {
            m_mouseTool->OnViewActivated(true);
            ShowToolContextBar(m_mouseTool, true);
        }
    }
    // The template's strings name the active document's kind (projects or animations) in its prompts.
    if (const CVantilDoc* active = activatedView ? activatedView->GetDocument() : nullptr) {
        if (auto* templ = dynamic_cast<IViewDocTemplate*>(active->GetDocTemplate()))
            templ->SetDocStrings(active->IsAnimation() ? 905 : 1);
    }
    CView::OnActivateView(activate, activated, deactivated);
}

CVantilView* GetActiveVantilView()
{
    // Under a multiple-document frame the frame's active child decides: with no child open, or
    // with a child showing some other kind of view, the result is null. The pointer kept by
    // OnActivateView serves when the main window is not such a frame.
    if (auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd())) {
        if (CMDIChildWnd* child = frame->MDIGetActive())
            return dynamic_cast<CVantilView*>(child->GetActiveView());
        return nullptr;
    }
    return CVantilView::GetActiveDrawingView();
}
