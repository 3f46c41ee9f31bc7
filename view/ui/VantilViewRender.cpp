// The drawing view's rendering side: notices become invalidations through the update plan, damage is queued on
// the render schedule, a worker draws the document into the back buffers, and the paint shows what they hold.
#include "view/ui/VantilView.h"

#include "assets/AssetsChangedHint.h"
#include "connectors/ConnectorBranches.h"
#include "connectors/ConnectorGraph.h"
#include "connectors/ConnectorMan.h"
#include "dialogs/SoloModeDialog.h"
#include "document/BroadcastCodes.h"
#include "document/ConnectorRoutes.h"
#include "document/Layer.h"
#include "document/LegacyConverter.h"
#include "document/ObjectDefaults.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/UsedAssetStore.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ExportOverlayDo.h"
#include "view/ConnectorHint.h"
#include "render/HintPayload.h"
#include "document/LayersEditHint.h"
#include "render/ObjectKinds.h"
#include "render/PagesEditHint.h"
#include "view/ObjectsEditHint.h"
#include "view/QuickRenderDecision.h"
#include "view/RenderDamage.h"
#include "document/Selection.h"
#include "view/SnappingManager.h"
#include "render/ViewRedrawHint.h"
#include "view/ViewSpaces.h"
#include "view/ViewUpdatePlan.h"
#include "view/ui/ViewRenderer.h"
#include "view/ui/ViewPaneHost.h"

#include <QPainter>
#include <QPolygon>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

void RerouteConnectorsAsked(CVantilView& view);

ViewUpdateInput MakeViewUpdateInput(const CVantilView& view, bool hasSender, int code, OCObject* payload)
{
    ViewUpdateInput input;
    input.code = code;
    const CVantilDoc* document = view.GetDocument();
    input.hasPages = document && document->GetNumPages() > 0;
    input.isActiveView = CVantilView::IsActiveView(&view);
    input.hasSender = hasSender;
    // Only the codes whose plans read a payload look at its kind: the look-up is costly and runs per notice.
    if (!payload)
        return input;
    if (const auto* redraw = code == Broadcast::Redraw ? HintPayloadAs<CViewRedrawHint>(payload) : nullptr)
        input.redrawFlags = redraw->GetFlags();
    if (const auto* layers = code == Broadcast::LayersEdited ? HintPayloadAs<CLayersEditHint>(payload) : nullptr) {
        input.hasLayersHint = true;
        input.layersFlags = layers->m_flags;
        input.layersAllOverlay = !layers->m_layers.empty() &&
                                 std::all_of(layers->m_layers.begin(), layers->m_layers.end(), [](const auto& layer) {
                                     return layer && (layer->IsWebLayer() || layer->IsDesignGuideLayer());
                                 });
    }
    if (const auto* connector =
            code == Broadcast::ConnectionChanged ? HintPayloadAs<CConnectorHint>(payload) : nullptr) {
        input.hasConnectorHint = true;
        input.connectorChange = connector->GetKind();
    }
    return input;
}

// Objects of the design-guide and web layers are drawn in the overlay layer, inside groups too.
bool IsOnOverlayLayer(const CBaseDo* object)
{
    while (object && object->GetParentLink())
        object = object->GetParentLink();
    const CLayer* layer = object ? object->GetLayerLink() : nullptr;
    return layer && (layer->IsDesignGuideLayer() || layer->IsWebLayer());
}

// What the quick-render decision needs to know of the selection, its layer and the view.
QuickRenderInputs QuickRenderInputsOf(const CVantilView& view, CViewRenderer& renderer, const CSelection& selection)
{
    QuickRenderInputs in;
    in.exportPreview = view.IsDynamicPreviewOn();
    in.needsRedraw = renderer.Schedule().NeedsRedraw();
    in.backdropDependent = selection.HasBackdropDependentObject();
    in.passRunning = renderer.Schedule().GetState() == CRenderSchedule::State::Running;
    if (CVantilDoc* document = view.GetDocument())
        in.graphConnectorExists = !document->GetConnectorManager().GetEntries().empty();
    const CSpread* spread = selection.GetSpread();
    const CLayer* layer = spread ? spread->GetCurrentLayer() : nullptr;
    if (!layer)
        return in;
    in.currentLayerIsTop = spread->GetCurrentLayerIndex() + 1 == spread->GetLayerCount();
    in.layerExcluded = layer->IsMask();
    in.layerObjectCount = layer->GetObjectCount();
    in.layerHasStencil = std::any_of(layer->GetObjects().begin(), layer->GetObjects().end(),
                                     [](const CPtr<CBaseDo>& o) { return ObjectKind::Is(o.get(), ObjectKind::Stencil); });
    in.selectionCount = selection.GetCount();
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (!object)
            continue;
        if (object->HasParent() || object->GetLayerLink() != layer) {
            in.objectOffLayer = true;
            in.singleObjectInContainer = in.selectionCount == 1 && object->HasParent();
            continue;
        }
        const int z = object->GetZOrder();
        in.highestZ = std::max(in.highestZ, z);
        in.lowestZ = in.lowestZ < 0 ? z : std::min(in.lowestZ, z);
    }
    return in;
}

// With "Synchronize Defaults" on, the look of the one selected object becomes the default of its kind, unless
// the selection holds something whose look is not the user's (key camera, guide overlay, automatic crop, stencil).
void SynchroniseViewDocumentDefaults(CVantilDoc* document)
{
    if (!document || !CPreferences::Instance()->GetSynchronizeDefaults())
        return;
    const CSelection* selection = document->GetSelection();
    CObjectDefaults* defaults = document->GetObjectDefaults();
    if (!selection || !defaults || selection->HasKeyCamera() || selection->HasGuideOverlay() ||
        selection->HasAutoCropObject() || selection->HasStencil())
        return;
    defaults->SynchroniseFromSelection(0);
}

// Where the spread shown at index shown stands once the spread at from has moved to to.
int spreadIndexAfterMove(int shown, int from, int to)
{
    if (shown == from)
        return to;
    if (from < shown && shown <= to)
        return shown - 1;
    if (to <= shown && shown < from)
        return shown + 1;
    return shown;
}

} // namespace

// ---- Notices ----

void CVantilView::OnUpdate(CView* sender, LPARAM hint, CObject*)
{
    handleDocumentHint(sender != nullptr, static_cast<int>(hint), nullptr);
}

void CVantilView::OnDocumentHint(int code, OCObject* payload)
{
    handleDocumentHint(false, code, payload);
}

void CVantilView::handleDocumentHint(bool hasSender, int code, OCObject* payload)
{
    // The first update and a newly opened project hand the panes this view's document.
    if (code == 0 || code == 33)
        if (IViewPaneHost* panes = GetViewPaneHost())
            panes->SetDocumentView(GetDocument(), this);
    // A project has opened: a legacy conversion's notice has served.
    if (code == Broadcast::DocumentOpened)
        LegacyConverter::CloseNotice();
    // A change that edits the document's pack marks it as holding edits not saved as a pack.
    if (code == Broadcast::AssetsChanged)
        if (const auto* assets = HintPayloadAs<CAssetsChangedHint>(payload); assets && assets->m_markModified)
            if (CVantilDoc* document = GetDocument())
                document->GetUsedAssetStore().SetChangedMark(true);
    const ViewUpdateInput input = MakeViewUpdateInput(*this, hasSender, code, payload);
    // The payload's kind is looked up once for the whole plan, not once a step.
    CSelection* const hintSelection = HintPayloadAs<CSelection>(payload);
    std::vector<ViewUpdateAction> spare;
    for (const ViewUpdateAction& action : KeptViewUpdatePlan(input, spare))
        runUpdateStep(action, input.code, payload, hintSelection);
    // The caret moved, the text changed or editing ended: the ruler follows the paragraph. Between gathered
    // notices nobody sees it, so it follows once after the last.
    if (gatheringNotices())
        m_gatheredRuler = true;
    else
        UpdateTextRuler();
    // A spread moved (by a drag, a Move button, or their undo and redo): the view keeps the spread it shows, so
    // that the page a person moved stays in view and the status bar names its new place.
    if (code == Broadcast::PagesEdited)
        if (const auto* pages = HintPayloadAs<CPagesEditHint>(payload); pages && pages->m_kind == CPagesEditHint::Moved)
            if (const CVantilDoc* moved = GetDocument(); moved && moved->GetSpreadCount() > 0 && pages->m_first >= 0)
                SetCurrentSpreadIndex(spreadIndexAfterMove(GetCurrentSpreadIndex(), pages->m_first,
                                                           std::clamp(pages->m_second, 0, moved->GetSpreadCount() - 1)));
    // The page shown may have gone (an undone Add Page, say): the view shows the last page left.
    const CVantilDoc* document = GetDocument();
    if (document && document->GetSpreadCount() > 0 && GetCurrentSpreadIndex() >= document->GetSpreadCount())
        SetCurrentSpreadIndex(document->GetSpreadCount() - 1);
}

bool CVantilView::gatheringNotices() const
{
    const CVantilDoc* document = GetDocument();
    return document && document->IsGatheringNotices();
}

void CVantilView::OnNoticesGathered(CVantilDoc* document)
{
    if (document != GetDocument())
        return;
    if (std::exchange(m_gatheredRuler, false))
        UpdateTextRuler();
    if (std::exchange(m_gatheredRedraw, false))
        RedrawIfNeeded();
}

bool CVantilView::deferWhileScripted(int what)
{
    if (!CViewRenderer::IsScreenDrawingSuspended() || !GetWidget())
        return false;
    const int before = std::exchange(m_deferredReadouts, m_deferredReadouts | what);
    if (before != 0)
        return true;
    QTimer::singleShot(0, GetWidget(), [this] {
        const int deferred = std::exchange(m_deferredReadouts, 0);
        if (deferred & kDeferredRuler)
            UpdateRulerPageExtent();
        if (deferred & kDeferredReadout)
            UpdateMouseFeedback(MouseFeedback::ReadOut | MouseFeedback::StatusText);
    });
    return true;
}

void CVantilView::runUpdateStep(const ViewUpdateAction& action, int code, OCObject* payload,
                                CSelection* hintSelection)
{
    switch (action.step) {
    case ViewUpdateStep::StopRender:
        StopRender();
        break;
    case ViewUpdateStep::InvalidateAll:
        m_renderer->Schedule().InvalidateAll(action.arg != 0);
        break;
    case ViewUpdateStep::InvalidateOverlay:
        m_renderer->Schedule().InvalidateOverlay();
        break;
    case ViewUpdateStep::RedrawIfNeeded:
        // The damage is still queued notice by notice; only the drawing of it waits for the last.
        if (gatheringNotices())
            m_gatheredRedraw = true;
        else
            RedrawIfNeeded();
        break;
    case ViewUpdateStep::InvalidateHintSelection:
        InvalidateSelection(hintSelection);
        break;
    case ViewUpdateStep::InvalidateDocSelection:
        InvalidateSelection(nullptr);
        break;
    case ViewUpdateStep::InvalidateHintArea:
        if (const auto* redraw = HintPayloadAs<CViewRedrawHint>(payload))
            QueueInvalidRect(redraw->GetArea().GetSpreadIndex(), redraw->GetArea().GetRect());
        break;
    case ViewUpdateStep::InvalidateEditedObjects:
        if (const auto* edited = HintPayloadAs<CObjectsEditHint>(payload)) {
            for (const CPtr<CBaseDo>& object : edited->m_objects) {
                if (!object)
                    continue;
                const bool overlay = IsOnOverlayLayer(object.get());
                queueDamage(GetCurrentSpreadIndex(), object->GetRenderBounds(), overlay, !overlay);
            }
        }
        break;
    case ViewUpdateStep::SetWaitForFirstResult:
        m_renderer->Schedule().SetWaitForFirstResult(action.arg != 0);
        break;
    case ViewUpdateStep::ResetView: {
        const CVantilDoc* document = GetDocument();
        const bool fit = action.arg == 1 || (action.arg == 2 && document && !document->IsKeyframeAnimation());
        ResetView(fit);
        break;
    }
    case ViewUpdateStep::BeginToolChange:
        m_hintToolChanges.Opened();
        BeginToolChange();
        break;
    case ViewUpdateStep::EndToolChange:
        if (m_hintToolChanges.Closed() || action.arg == 0) {
            const CSelection* selection = GetSelection();
            EndToolChange(action.arg == 2 ? (!selection || selection->IsEmpty()) : action.arg != 0);
        }
        break;
    case ViewUpdateStep::CloseHintToolChanges:
        for (int open = m_hintToolChanges.TakeOpen(); open > 0; --open)
            EndToolChange(false);
        break;
    case ViewUpdateStep::ForgetSnapObjects:
        ForgetSnapObjects(hintSelection);
        break;
    case ViewUpdateStep::DeselectObjects:
        DeselectObjects(hintSelection);
        break;
    case ViewUpdateStep::SelectionReadout:
        if (!deferWhileScripted(kDeferredReadout))
            UpdateMouseFeedback(MouseFeedback::ReadOut | MouseFeedback::StatusText);
        break;
    case ViewUpdateStep::ReportMissingHint:
        OC_VERIFY(code != Broadcast::ConnectionChanged);
        break;
    case ViewUpdateStep::SnappingManager:
        m_snapping->OnDocumentHint(code);
        break;
    case ViewUpdateStep::ToolOnUpdate:
        if (m_mouseTool)
            m_mouseTool->OnUpdate(nullptr, action.arg, payload);
        break;
    case ViewUpdateStep::ApplyDocumentUnits:
        ApplyDocumentUnits();
        break;
    case ViewUpdateStep::RefreshSelectionReadout:
        if (!deferWhileScripted(kDeferredReadout))
            UpdateMouseFeedback(MouseFeedback::ReadOut | MouseFeedback::StatusText);
        break;
    case ViewUpdateStep::RulerPageExtent:
        if (!deferWhileScripted(kDeferredRuler))
            UpdateRulerPageExtent();
        break;
    case ViewUpdateStep::UpdateProjectionPlane:
        followSelectionPlane();
        break;
    case ViewUpdateStep::SoloDialogRefresh:
        m_soloDialog->OnViewUpdate(code);
        break;
    case ViewUpdateStep::InvalidateExportPreview:
        InvalidateExportPreview(false);
        break;
    case ViewUpdateStep::DeleteQuickRenderSet:
        m_renderer->DeleteQuickRenderSet();
        break;
    case ViewUpdateStep::UpdateQuickRenderSet:
        UpdateQuickRenderSet(hintSelection);
        break;
    case ViewUpdateStep::MarkOverlaySelection:
        markOverlaySelection(hintSelection, action.arg != 0, code == Broadcast::SelectionChanged);
        break;
    case ViewUpdateStep::ShowGuideToast:
        showGuideToast();
        break;
    case ViewUpdateStep::ActivateExportOverlay:
        activateExportOverlay(hintSelection, action.arg != 0);
        break;
    case ViewUpdateStep::SynchroniseDefaults:
        SynchroniseViewDocumentDefaults(GetDocument());
        break;
    case ViewUpdateStep::RerouteSpread:
        rerouteShownConnectors();
        break;
    case ViewUpdateStep::ConnectorGraphHint:
        // Objects added (an undone delete, a paste) or edited may stand in the way of automatic connectors, or
        // carry connectors whose ends moved meanwhile.
        if (IsConnectorGraphEdit(code))
            if (CVantilDoc* document = GetDocument())
                document->GetConnectorGraph()->Invalidate();
        break;
    case ViewUpdateStep::RebuildLineEnds:
        // A connector's line ends changed: the branches decide again which arrowheads their shared point keeps.
        if (CVantilDoc* document = GetDocument())
            TrimBranchPaths(document->GetConnectorManager());
        break;
    case ViewUpdateStep::RerouteConnectors:
        if (CVantilDoc* document = GetDocument(); document && ((action.arg & 1) || document->GetConnectorGraph()->IsStale()))
            RerouteConnectorsAsked(*this);
        break;
    default:
        // The command targets and panes take no notices yet.
        break;
    }
}

bool CVantilView::IsConnectorGraphEdit(int code)
{
    return code == Broadcast::ObjectsAdded || code == Broadcast::ObjectsEdited || code == Broadcast::DocModelReplaced ||
           code == Broadcast::PagesEdited;
}

void CVantilView::rerouteShownConnectors()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    const int spread = GetCurrentSpreadIndex();
    const CRect changed = document->RerouteSpreadConnectors(spread);
    if (!changed.IsRectEmpty())
        QueueInvalidRect(spread, changed);
}

namespace {

// The re-route a hint asked for: a changed path outside any command marks the project modified.
void RerouteConnectorsAsked(CVantilView& view)
{
    CVantilDoc* document = view.GetDocument();
    if (!document)
        return;
    const int spread = view.GetCurrentSpreadIndex();
    bool routeChanged = false;
    const CRect changed = RerouteConnectorsOfSpread(*document, spread, &routeChanged);
    // Showing a selection asks for a re-route too: only a path that came out different changes the project.
    // Inside a command, undo or redo the step itself says whether the project changed.
    // A replay run without a group of its own is still the step's own: its position says whether the project
    // changed.
    const bool replaying = document->GetCmdStack() && document->GetCmdStack()->IsReplaying();
    if (routeChanged && !document->IsCommandOpen() && !replaying)
        document->SetModifiedFlag(true);
    if (!changed.IsRectEmpty())
        view.QueueInvalidRect(spread, changed);
}

} // namespace

// ---- Damage ----

void CVantilView::QueueInvalidRect(int spreadIndex, const CRect& spreadRect)
{
    queueDamage(spreadIndex, spreadRect, false, true);
}

void CVantilView::queueDamage(int spreadIndex, const CRect& spreadRect, bool overlay, bool document)
{
    if (spreadIndex < 0 || spreadIndex >= GetSpreadCount() || (!overlay && !document) || forgetWhileScripted())
        return;
    CRect client;
    GetClientRect(&client);
    const QRect view = MapSpreadDamageToView(spreadRect, GetSpreadToScreenTransform(spreadIndex, true),
                                             GetClientToView(), client);
    const CRenderSchedule::Layer layer = !overlay    ? CRenderSchedule::Layer::Document
                                         : !document ? CRenderSchedule::Layer::Overlay
                                                     : CRenderSchedule::Layer::Both;
    m_renderer->Schedule().QueueInvalidRect(view, layer);
}

// While a script drives the program nothing is drawn: the first damage forgets what was rendered, and later damage
// has nothing left to mark, so the rectangles of every scripted step are not worked out one by one.
bool CVantilView::forgetWhileScripted()
{
    if (!CViewRenderer::IsScreenDrawingSuspended())
        return false;
    CRenderSchedule& schedule = m_renderer->Schedule();
    const CRenderSchedule::State state = schedule.GetState();
    if (schedule.HasRenderedArea() || state == CRenderSchedule::State::Running || state == CRenderSchedule::State::Finished)
        schedule.InvalidateAll(false);
    return true;
}

void CVantilView::InvalidateSelection(CSelection* selection)
{
    if (!selection)
        selection = GetSelection();
    if (!selection || selection->IsEmpty() || forgetWhileScripted())
        return;
    selection->UpdateBounds();
    // Guides live in the overlay layer: a selection of guides alone leaves the document layer as it is.
    bool overlay = false;
    bool document = false;
    for (const CPtr<CBaseDo>& object : selection->GetObjects())
        (IsOnOverlayLayer(object.get()) ? overlay : document) = true;
    queueDamage(selection->GetSpreadIndex(), selection->GetVisualBounds(), overlay, document);
}

void CVantilView::InvalidateEverything()
{
    m_renderer->Schedule().InvalidateAll(true);
    if (QWidget* viewport = GetViewport())
        viewport->update();
}

void CVantilView::RedrawAll()
{
    StopRender();
    InvalidateEverything();
}

// ---- Passes ----

void CVantilView::StopRender()
{
    if (m_renderer)
        m_renderer->Schedule().StopRender(true, true);
}

void CVantilView::RedrawIfNeeded()
{
    if (m_renderer)
        m_renderer->Schedule().RedrawIfNeeded();
}

void CVantilView::PollRender()
{
    m_renderer->Schedule().PollRender();
}

void CVantilView::ResizeBackBuffers()
{
    CRect client;
    GetClientRect(&client);
    m_renderer->ResizeBackBuffers(client.Size());
}

void CVantilView::OnRenderTransformChanged()
{
    m_renderer->OnViewTransformChanged();
    if (QWidget* viewport = GetViewport())
        viewport->update();
}

void CVantilView::SetDynamicPreviewOn(bool on)
{
    if (on == m_exportPreview)
        return;
    StopRender();
    m_exportPreview = on;
    // A picture kept from an earlier time may show a document that has changed since.
    m_renderer->DropExportPreviewBitmap();
    m_renderer->Schedule().InvalidateAll(true);
}

void CVantilView::RefreshDynamicPreview(bool redraw)
{
    InvalidateExportPreview(redraw);
}

void CVantilView::InvalidateExportPreview(bool redraw)
{
    m_renderer->DropExportPreviewBitmap();
    if (m_exportPreview)
        m_renderer->Schedule().InvalidateAll(redraw);
}

CSize CVantilView::GetExportPreviewBitmapSize() const
{
    return m_renderer->GetExportPreviewBitmapSize();
}

bool CVantilView::IsPixelGridVisible(const O2DLtGeneral& viewToDevice) const
{
    return m_renderer->IsPixelGridVisible(viewToDevice);
}

// ---- Overlay layer ----

bool CVantilView::HasOverlayContent() const
{
    return m_renderer->HasOverlayContent();
}

void CVantilView::InvalidateOverlay()
{
    m_renderer->Schedule().InvalidateOverlay();
}

bool CVantilView::IsExportOverlayActive() const
{
    return m_renderer->IsExportOverlayActive();
}

void CVantilView::markOverlaySelection(CSelection* hintSelection, bool selected, bool remember)
{
    CSelection* selection = hintSelection ? hintSelection : GetSelection();
    if (!selection || !selection->SetOverlaySelected(selected))
        return;
    InvalidateOverlay();
    RedrawIfNeeded();
    if (remember && selection->GetCount() == 1)
        rememberSelectedGuide(selection->GetObjects().front());
}

void CVantilView::activateExportOverlay(CSelection* hintSelection, bool active)
{
    const CSelection* selection = hintSelection ? hintSelection : GetSelection();
    if (!selection || selection->GetCount() != 1)
        return;
    auto* overlay = dynamic_cast<CExportOverlayDo*>(selection->GetObjects().front().get());
    if (!overlay || !overlay->SetMasked(active))
        return;
    InvalidateOverlay();
    RedrawIfNeeded();
}

// ---- Quick-render set ----

void CVantilView::UpdateQuickRenderSet(CSelection* given)
{
    CSelection* selection = given ? given : GetSelection();
    if (m_renderer->HasQuickRenderSet()) {
        m_renderer->DeleteQuickRenderSet();
    } else if (selection && CanQuickRender(QuickRenderInputsOf(*this, *m_renderer, *selection))) {
        auto set = std::make_unique<CSelection>(*selection);
        set->SortObjects(CSelection::SortDepth, false);
        m_renderer->SetQuickRenderSet(std::move(set));
    }
    revealSelectionLayers(selection);
    if (given && !given->IsEmpty())
        OnSelectionChanged(given);
    InvalidateSelection(given);
}

void CVantilView::revealSelectionLayers(CSelection* selection)
{
    if (!selection)
        return;
    std::vector<CPtr<CLayer>> hidden;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (!object)
            continue;
        CPtr<CLayer> layer = object->GetLayer();
        if (layer && !layer->IsVisible() && std::find(hidden.begin(), hidden.end(), layer) == hidden.end())
            hidden.push_back(layer);
    }
    if (hidden.empty())
        return;
    // The worker reads the layers' flags: no pass may run while they change.
    StopRender();
    for (const CPtr<CLayer>& layer : hidden)
        layer->SetVisible(true);
    m_renderer->Schedule().InvalidateAll(false);
    m_renderer->DeleteQuickRenderSet();
}

void CVantilView::SetDisplayMode(int mode)
{
    // 0 wireframe, 1 draft, 2 normal.
    if (mode == m_displayMode || !OC_VERIFY(mode >= 0 && mode <= 2))
        return;
    StopRender();
    m_displayMode = mode;
    m_renderer->Schedule().InvalidateAll(true);
}

void CVantilView::SetClippedMode(bool on)
{
    if (on == m_clippedMode)
        return;
    StopRender();
    m_clippedMode = on;
    CrossFadeRedraw();
}

// ---- Paint ----

void CVantilView::OnPaintClient(QPainter& painter, const QRect& area)
{
    // Where the picture shown does not reach (a strip a resize uncovered, the edge of a zoomed cheap frame),
    // the pages stand as white sheets on the desk until the pass has drawn them.
    if (!m_renderer->PresentCoversClient())
        paintPlaceholder(painter, area);
    m_renderer->PaintInto(painter);
    paintToolLayers(painter);
    // The redraw test: a paint that shows stale or missing parts starts the pass for them.
    RedrawIfNeeded();
}

void CVantilView::paintPlaceholder(QPainter& painter, const QRect& area)
{
    const COLORREF desk = GetDeskColour(false);
    painter.fillRect(area, QColor(desk & 0xFF, (desk >> 8) & 0xFF, (desk >> 16) & 0xFF));
    // Until the document is rendered, the shown spread's pages stand as white sheets.
    const CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!document || !spread)
        return;
    const O2DLtGeneral toClient = GetSpreadToScreenTransform(m_currentSpread, true);
    painter.setPen(Qt::darkGray);
    painter.setBrush(Qt::white);
    for (int i = 0; i < spread->GetPageCount(); ++i) {
        const CRect page = spread->GetPageRect(i);
        CPoint corners[] = {page.TopLeft(), CPoint(page.right, page.top), page.BottomRight(),
                            CPoint(page.left, page.bottom)};
        QPolygon sheet;
        for (CPoint& corner : corners) {
            toClient.ApplyTo(corner);
            sheet << QPoint(corner.x, corner.y);
        }
        painter.drawPolygon(sheet);
    }
}

// ---- Projection plane of the selection ----

void CVantilView::followSelectionPlane()
{
    const CSelection* selection = GetSelection();
    m_planesDiffer = false;
    if (!selection || selection->IsEmpty() || !m_switchPlaneOnSelect)
        return;
    int plane = -1;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (!object)
            continue;
        if (plane >= 0 && object->GetPerspective() != plane) {
            m_planesDiffer = true;
            return;
        }
        plane = object->GetPerspective();
    }
    if (plane >= 0)
        SetProjectionPlane(plane);
}
