/*
 * Finds or makes an export overlay in the current spread's design-guide layer, selects it and
 * switches the view to the select tool. OnActivate does this at once, over the spread's pages. A
 * drag takes a longer path: OnButtonDown starts it, MakeDrag supplies a CRectDrag, and that object
 * fills m_dragRect for drawing and ends in the same CreateOverlay and handOver. Two flags are
 * raised around calls into the view: OnDeactivate tests m_handingOver and OnActivate tests
 * m_creating, and each then skips work that would undo or repeat what is in progress.
 */
#include "tools/ExportOverlayMt.h"

#include "commands/CmdResetExportOverlay.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/DesignGuideLayer.h"
#include "document/Preferences.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ExportOverlayDo.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "render/ViewRedrawHint.h"
#include "tools/ToolDrag.h"
#include "view/ui/VantilView.h"

namespace {

// Sent to the main frame as a command; the two constants below are string resource ids.
constexpr UINT kOverlayNoProjection = 2365;
constexpr UINT kOverlayInsertText = 1046;
constexpr UINT kOverlayStatusText = 2011;

} // namespace

// The rectangle follows the mouse, snapped; a release makes the overlay unless it is too small on screen.
class CExportOverlayMt::CRectDrag : public CToolDrag {
public:
    explicit CRectDrag(CExportOverlayMt& tool) : m_tool(tool) {}

    // The spread is fixed when the drag starts, because dragRectTile maps m_dragRect with that
    // spread's transform during the whole drag.
    void Start() override { m_tool.m_dragSpread = m_tool.GetSpreadIndexAt(m_tool.GetDragStart()); }

    void Move(UINT flags) override { m_tool.GetDragRect(m_tool.m_dragRect, flags); }

    void Finish(UINT) override
    {
        CRect tile;
        m_tool.GetDragRectTile(tile);
        // An empty or tiny rectangle skips handOver as well as CreateOverlay, so this tool stays
        // current and another drag can follow.
        if (m_tool.m_dragRect.IsRectEmpty() || m_tool.IsTooSmallOnScreen(tile))
            return;
        m_tool.CreateOverlay(m_tool.m_dragRect);
        m_tool.handOver();
    }

private:
    CExportOverlayMt& m_tool;
};

void CExportOverlayMt::OnActivate()
{
    RefreshRulers();
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = view ? view->GetCurrentSpread() : nullptr;
    const CPtr<CDesignGuideLayer> layer = spread ? spread->GetDesignLayer() : nullptr;
    // Returning here leaves m_freshRequested set, so a request for a new overlay waits for the
    // next activation that finds a layer.
    if (!document || !OC_VERIFY(layer))
        return;
    m_dragSpread = GetSelectionSpreadIndex();
    // OnDeactivate may have hidden the layer earlier, so it is shown again before an overlay on it
    // is selected or made.
    if (!layer->IsVisible()) {
        layer->SetVisible(true);
        view->InvalidateOverlay();
    }
    const CPtr<CExportOverlayDo> overlay = findOverlay();
    if (!overlay || m_freshRequested) {
        if (view->GetProjectionPlane() != 0)
            SendMainFrameCommand(kOverlayNoProjection);
        CreateOverlay(spread->GetPagesRect());
    } else if (!m_creating) {
        // Left alone while CreateOverlay is running, since that method selects its own new overlay
        // at the end.
        selectAlone(overlay);
    }
    m_freshRequested = false;
    handOver();
}

void CExportOverlayMt::OnDeactivate()
{
    CBaseMt::OnDeactivate();
    if (m_handingOver || CPreferences::Instance()->GetViewDesignLayer())
        return;
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!view || !document || !selection)
        return;
    {
        // Everything is deselected before the layer is hidden below, so that no selected object
        // stays behind on an invisible layer. The hints go out on both sides of RemoveAll:
        // listeners hear of the change before the selection is emptied and again after it.
        const CCmdGroupScope group(document);
        document->BroadcastHint(Broadcast::SelectionChanging);
        document->BroadcastHint(Broadcast::ObjectsRemoving);
        selection->RemoveAll();
        document->BroadcastHint(Broadcast::SelectionChanged);
    }
    const CPtr<CSpread> spread = view->GetCurrentSpread();
    if (const CPtr<CDesignGuideLayer> layer = spread ? spread->GetDesignLayer() : nullptr)
        layer->SetVisible(false);
    view->InvalidateOverlay();
}

// The loop does not stop at the first match, so the last overlay in the layer's order wins: from
// overlay A, another object, overlay B it answers B. The result is null without a view, spread,
// layer or overlay.
CPtr<CExportOverlayDo> CExportOverlayMt::findOverlay() const
{
    const CVantilView* view = GetView();
    const CPtr<CSpread> spread = view ? view->GetCurrentSpread() : nullptr;
    const CPtr<CDesignGuideLayer> layer = spread ? spread->GetDesignLayer() : nullptr;
    CPtr<CExportOverlayDo> last;
    if (!layer)
        return last;
    for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
        if (auto* overlay = dynamic_cast<CExportOverlayDo*>(object.get()))
            last = CPtr<CExportOverlayDo>(overlay);
    }
    return last;
}

void CExportOverlayMt::selectAlone(const CPtr<CExportOverlayDo>& overlay)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!view || !document || !selection)
        return;
    {
        // A change of the selection only: no undo step.
        const CCmdGroupScope group(document);
        document->BroadcastHint(Broadcast::SelectionChanging);
        selection->SelectOnly(CPtr<CBaseDo>(overlay.get()));
        document->BroadcastHint(Broadcast::SelectionChanged);
    }
    // The next tool that is neither a select nor a guide tool leaves the overlay unselected.
    view->RequestLayersRefresh();
}

void CExportOverlayMt::handOver()
{
    CVantilView* view = GetView();
    if (!view)
        return;
    // The flag must be up before the view changes tools, as OnDeactivate reads it, and down again
    // afterwards. Left up, it would keep OnDeactivate from clearing the selection and hiding the
    // layer on a later, ordinary change of tool.
    m_handingOver = true;
    view->SetMouseToolByClass(QStringLiteral("CSelectMt"), true);
    m_handingOver = false;
}

void CExportOverlayMt::CreateOverlay(const CRect& rect)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = view ? view->GetCurrentSpread() : nullptr;
    const CPtr<CDesignGuideLayer> layer = spread ? spread->GetDesignLayer() : nullptr;
    CRect area = rect;
    // Edges may arrive swapped: left 300 and right 100 become 100 and 300. This has to come before
    // the emptiness test, which would take a negative width for an empty rectangle.
    area.NormalizeRect();
    if (!document || !layer || !OC_VERIFY(!area.IsRectEmpty()))
        return;
    m_creating = true;
    O2DPolyCurve curve;
    curve.AddRect(area);
    const CPtr<CBaseDo> overlay(MakePtr<CExportOverlayDo>(curve));
    // These hints bracket the insertion alone; selectAlone sends its own pair later. It is called
    // just when the overlay has a layer link, so an overlay that reached no layer is never
    // selected.
    document->BroadcastHint(Broadcast::SelectionChanging);
    view->InsertNewObjectAt(document, overlay, -1, LoadResString(kOverlayInsertText), CPtr<CLayer>(layer.get()),
                            nullptr, false, true);
    document->BroadcastHint(Broadcast::SelectionChanged);
    // The new overlay is what the select tool's bar then works on.
    if (overlay->GetLayerLink())
        selectAlone(CPtr<CExportOverlayDo>(static_cast<CExportOverlayDo*>(overlay.get())));
    m_creating = false;
}

void CExportOverlayMt::ResetGuide()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    // The count is tested first because front() needs a list that is not empty. A single object of
    // another class fails the cast, and nothing is sent or changed.
    if (!document || !selection || selection->GetCount() != 1
        || !dynamic_cast<CExportOverlayDo*>(selection->GetObjects().front().get()))
        return;
    const CCmdGroupScope group(document);
    document->BroadcastHint(Broadcast::ObjectsEditing, selection);
    document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdResetExportOverlay>()));
    document->BroadcastHint(Broadcast::ObjectsEdited, selection);
    CViewRedrawHint redraw(CViewRedrawHint::kRedrawWaiting);
    document->BroadcastHint(Broadcast::Redraw, &redraw);
}

void CExportOverlayMt::HitTest(UINT, const CPoint& point, int& feedback)
{
    SetHitPoint(point);
    // Hovering chooses no drag mode; OnButtonDown names it when the press comes.
    SetHitMode(HitMode::None);
    feedback = MouseFeedback::Cursor | MouseFeedback::StatusText;
}

void CExportOverlayMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (!GetView())
        return;
    BeginDragInMode(HitMode::ToolAreaDrag, flags, point);
}

std::unique_ptr<CToolDrag> CExportOverlayMt::MakeDrag(int hitMode)
{
    if (hitMode == HitMode::ToolAreaDrag)
        return std::make_unique<CRectDrag>(*this);
    return CBaseMt::MakeDrag(hitMode);
}

void CExportOverlayMt::ResetDragState()
{
    // With the rectangle empty, GetFeedbackBounds falls back to the base class's bounds.
    m_dragRect.SetRectEmpty();
    CBaseMt::ResetDragState();
}

CRect CExportOverlayMt::dragRectTile() const
{
    CRect tile = m_dragRect;
    if (tile.IsRectEmpty())
        return CRect();
    GetSpreadToTileTransform(m_dragSpread, false).ApplyToMaxRect(tile);
    // A transform can swap edges, so they are put in order before the rectangle is drawn or
    // inflated.
    tile.NormalizeRect();
    return tile;
}

CRect CExportOverlayMt::GetFeedbackBounds() const
{
    const CRect base = CBaseMt::GetFeedbackBounds();
    if (!IsDragging() || m_dragRect.IsRectEmpty())
        return base;
    CRect feedback = dragRectTile();
    // The outline is one pixel wide and lies partly outside the rectangle. Two pixels of slack on
    // each side keep it within the bounds.
    const int slack = PixelsToTile(2);
    feedback.InflateRect(slack, slack);
    return UnionOf(base, feedback);
}

void CExportOverlayMt::RenderDragRect(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context || GetHitMode() != HitMode::ToolAreaDrag || m_dragRect.IsRectEmpty()) {
        CBaseMt::RenderDragRect(context);
        return;
    }
    CPenSession pen(*context, MakePtr<CGDIPen>(kFeedbackColour, BYTE(255), double(PixelsToTile(1))));
    // The fill has opacity 24 of 255, about 9 percent, so the page shows through, while the
    // outline above is opaque.
    CBrushSession brush(*context, MakePtr<CGDIBrush>(kFeedbackColour, kFeedbackOpacity));
    context->Rectangle(dragRectTile());
}

bool CExportOverlayMt::GetStatusText(QString& out, SelectionFeedback&) const
{
    out = LoadResString(kOverlayStatusText);
    return true;
}
