// The drawing view's side of the selection and the layers: showing and hiding the selection, the checks that
// the layers an edit touches can be edited, the drawing options of the view and the rulers' callbacks.
#include "view/ui/VantilView.h"

#include "connectors/DimensionLineDo.h"
#include "controls/MainWindowBars.h"
#include "document/BroadcastCodes.h"
#include "controls/RulerMan.h"
#include "document/DrawingScale.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/BaseDo.h"
#include "objects/Connector.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"
#include "render/DrawContext.h"
#include "render/SnapGrid.h"
#include "units/Units.h"
#include "document/CommandRouting.h"
#include "document/Selection.h"
#include "view/SnappingManager.h"
#include "view/ui/ViewPaneHost.h"

#include <algorithm>

namespace {

constexpr unsigned kLayerNotEditableString = 471;
constexpr unsigned kRulersLockedString = 217;
constexpr UINT kRulerUnitsMenuCommand = 2048;
constexpr int kViewResolutionMin = 12;
constexpr int kViewResolutionMax = 1200;

bool layerAcceptsEdits(const CLayer* layer)
{
    return layer && layer->IsEditable() && layer->IsVisible();
}

void reportLayerNotEditable()
{
    OCMessageBox(LoadResString(kLayerNotEditableString), MB_OK);
}

} // namespace

// ---- Accessors ----

CVnDocModel* CVantilView::GetDocModel() const
{
    const CVantilDoc* document = GetDocument();
    return document ? document->GetDocModel() : nullptr;
}

CDrawingScale* CVantilView::GetDrawingScale() const
{
    const CVantilDoc* document = GetDocument();
    return document ? document->GetDrawingScale() : nullptr;
}

CSnapGrid* CVantilView::GetSnapGrid() const
{
    const CVantilDoc* document = GetDocument();
    return document ? document->GetSnapGrid() : nullptr;
}

int CVantilView::GetFirstPageIdOfCurrentSpread() const
{
    const CVnDocModel* model = GetDocModel();
    return model ? model->GetFirstPageIdOfSpread(GetCurrentSpreadIndex()) : -1;
}

void CVantilView::SetupDrawContext(CBaseDrawContext& context) const
{
    const CPreferences* preferences = CPreferences::Instance();
    context.SetDrawPages(true);
    context.SetEditView(true);
    context.SetShowGuides(preferences->GetShowGuides());
    context.SetShowPageGuides(preferences->GetShowGuides());
    context.SetShowPageHints(preferences->GetPageHints());
    context.SetCurrentLayerOnly(!preferences->GetViewAllLayers());
    context.SetRasterDpi(std::clamp(preferences->GetViewResolution(), kViewResolutionMin, kViewResolutionMax));
    context.SetWireframe(m_displayMode == 0);
}

void CVantilView::ApplyDocumentUnits()
{
    const CVantilDoc* document = GetDocument();
    if (!document)
        return;
    const CDrawingScale* scale = document->GetDrawingScale();
    if (!OC_VERIFY(scale))
        return;
    SetDrawingScale(scale->GetRatio());
    if (const CSnapGrid* grid = document->GetSnapGrid())
        m_rulers->SetZeroPoint(grid->GetOrigin());
    // The scale holds a unit type; the units module and the rulers' table count units by their own ids, which
    // part ways with the types at pixels, picas, didots, ciceros, tenths and the long lengths.
    const int unitId = DrawingScaleUnitId(scale->GetWorldUnitType());
    SetHorizontalUnit(unitId);
    SetVerticalUnit(unitId);
    m_rulers->SetUnit(RulerMan::UnitFromUnitsModule(unitId));
    // The length fields of the bars measure in the drawing's world unit too.
    if (IMainWindowBars* frame = GetMainWindowBars(); frame && frame->GetCommandBars()
                                                          && GetActiveVantilView() == this)
        frame->ApplyDrawingScaleToUnitEdits(*scale);
    if (IViewPaneHost* panes = GetViewPaneHost(); panes && GetActiveVantilView() == this) {
        panes->UpdateNavigatorPane(26);
        panes->NotifyScaleChanged(*scale);
    }
    UpdateRulerPageExtent();
    // Dimension lines in the ruler unit write their measurement anew.
    CDimensionVisitor remeasure;
    remeasure.update = true;
    if (const CPtr<CSpread> spread = GetCurrentSpread())
        remeasure.VisitSpread(spread.get());
    if (remeasure.updated || CPreferences::Instance()->GetGridEnabled())
        InvalidateEverything();
    if (m_mouseTool)
        UpdateMouseFeedback(MouseFeedback::ReadOut | MouseFeedback::StatusText);
}

// ---- Selection ----

void CVantilView::ShowSelection(bool queueObjects)
{
    StopRender();
    CSelection* selection = GetSelection();
    if (!OC_VERIFY(selection))
        return;
    if (!selection->IsEmpty()) {
        selection->UpdateBounds();
        QueueInvalidRect(selection->GetSpreadIndex(), selection->GetBounds());
    }
    m_snapping->UpdateSelection(selection);
    if (queueObjects)
        InvalidateObjects(selection, false);
    RedrawIfNeeded();
}

void CVantilView::HideSelection(bool redrawNow, bool queueObjects)
{
    StopRender();
    CSelection* selection = GetSelection();
    if (!OC_VERIFY(selection))
        return;
    m_snapping->UpdateSelection(nullptr);
    if (queueObjects)
        InvalidateObjects(selection, true);
    if (redrawNow && !selection->IsEmpty()) {
        selection->UpdateBounds();
        QueueInvalidRect(selection->GetSpreadIndex(), selection->GetBounds());
        RedrawIfNeeded();
    }
}

void CVantilView::InvalidateObjects(CSelection* selection, bool hiding)
{
    if (!selection)
        return;
    const int spread = selection->GetSpreadIndex();
    bool connectorsMet = false;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (!object)
            continue;
        // A connector's line follows the object it is attached to, so its area changes with it.
        DrawObjectList affected{object};
        object->GetAttachedConnectors(affected);
        connectorsMet = connectorsMet || affected.size() > 1;
        for (const CPtr<CBaseDo>& each : affected) {
            if (each)
                QueueInvalidRect(spread, each->GetRenderBounds());
        }
    }
    // Where the shown objects now stand, their connectors may have to take another way: one re-route for all.
    if (!hiding && connectorsMet) {
        if (CVantilDoc* document = GetDocument())
            document->BroadcastHint(Broadcast::RerouteConnectors);
    }
}

void CVantilView::OnSelectionEdited(CSelection* selection)
{
    CSelection* edited = selection ? selection : GetSelection();
    if (!edited)
        return;
    // The in-between frames around an edited key follow it.
    edited->UpdateKeyframes();
    const int spread = GetCurrentSpreadIndex();
    for (const CPtr<CBaseDo>& object : edited->GetObjects()) {
        if (!OC_VERIFY(object))
            continue;
        // Connectors attached to the object take a new path: what they covered before and cover now is redrawn.
        DrawObjectList connectors;
        object->GetAttachedConnectors(connectors);
        for (const CPtr<CBaseDo>& connector : connectors)
            QueueInvalidRect(spread, connector->GetRenderBounds());
        object->NotifyConnectors(ConnectorEvent::SelectionEdited, this);
        for (const CPtr<CBaseDo>& connector : connectors)
            QueueInvalidRect(spread, connector->GetRenderBounds());
        // A frozen object shows its bitmap: after an edit of it or of anything inside it, the bitmap is stale.
        for (CPtr<CBaseDo> each = object; each; each = each->GetParent()) {
            if (each->IsFrozen())
                each->Freeze();
        }
    }
}

void CVantilView::SetSwitchPlaneOnSelect(bool on)
{
    m_switchPlaneOnSelect = on;
    OnSelectionChanged(GetSelection());
}

// ---- Layers ----

bool CVantilView::CheckCurrentLayerEditable(int spreadIndex)
{
    const CVantilDoc* document = GetDocument();
    const int index = spreadIndex < 0 ? m_currentSpread : spreadIndex;
    if (!document || index >= document->GetSpreadCount())
        return true;
    const CPtr<CSpread> spread = document->GetSpread(index);
    if (spread && layerAcceptsEdits(spread->GetCurrentLayer()))
        return true;
    reportLayerNotEditable();
    return false;
}

bool CVantilView::CheckCurrentLayerEditableAt(const CPoint& viewPoint)
{
    return CheckCurrentLayerEditable(GetSpreadIndexAt(viewPoint));
}

bool CVantilView::CheckSelectionLayersEditable(CSelection* selection)
{
    if (!OC_VERIFY(selection))
        return false;
    if (!CPreferences::Instance()->IsEditAllLayers())
        return CheckCurrentLayerEditable(selection->GetSpreadIndex());
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        const CPtr<CLayer> layer = object ? object->GetLayer() : nullptr;
        if (!layerAcceptsEdits(layer.get())) {
            reportLayerNotEditable();
            return false;
        }
    }
    return true;
}

// ---- Rulers ----

void CVantilView::OnRulerOriginDoubleClick(RulerMan* rulers)
{
    if (!rulers)
        return;
    if (CPreferences::Instance()->GetLockRulers()) {
        OCMessageBox(LoadResString(kRulersLockedString), MB_OK);
        return;
    }
    CPoint zero(0, 0);
    if (CSelection* selection = GetSelection(); selection && !selection->IsEmpty()) {
        selection->UpdateBounds();
        const CPoint corner = selection->GetBounds().TopLeft();
        if (corner != rulers->GetZeroPoint())
            zero = corner;
    }
    rulers->SetZeroPoint(zero);
    LayoutRulers();
}

void CVantilView::OnRulerOriginMoved(RulerMan* rulers)
{
    CSnapGrid* grid = GetSnapGrid();
    if (!rulers || !grid || grid->GetOrigin() == rulers->GetZeroPoint())
        return;
    grid->SetOrigin(rulers->GetZeroPoint());
    if (CPreferences::Instance()->GetGridEnabled())
        InvalidateEverything();
    UpdateMouseFeedback(MouseFeedback::ReadOut | MouseFeedback::StatusText);
}

void CVantilView::OnRulerContextMenu(RulerMan*)
{
    SendMainFrameCommand(kRulerUnitsMenuCommand);
}

void CVantilView::SendRulerCommand(UINT id)
{
    if (CFrameWnd* frame = GetParentFrame())
        frame->SendMessage(WM_COMMAND, WPARAM(id), 0);
}
