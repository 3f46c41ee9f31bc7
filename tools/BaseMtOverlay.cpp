// The mouse-tool base: the tool overlay (what is cleared each pass, the layers in their order, the highlight
// colours, selection outlines and frame, marquee and lasso, hover glow) and the dynamic preview worker.
#include "tools/BaseMt.h"

#include "document/DrawPlacement.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ClipFrameDo.h"
#include "objects/NewBitmapDo.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/gdi/TransformSession.h"
#include "platform/kernel/Verify.h"
#include "platform/raster/OuterGlowEffect.h"
#include "view/DynamicPreviewRendererThread.h"
#include "document/Selection.h"
#include "view/SnappingManager.h"
#include "view/ui/VantilView.h"
#include "view/ui/ViewRenderer.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

// A COLORREF keeps blue in its high byte and red in its low one, so this is blue 255, green 96,
// red 0. It stands in wherever no spread or layer can be found to give a colour.
constexpr COLORREF kBaseMtDefaultHighlight = 0xFF6000;
// In spread units, added on every side of the hovered object's bounds.
constexpr int kBaseMtHoverGlowGrowth = 11250;
// The test is strictly greater: 500 objects are not yet large, 501 are.
constexpr int kBaseMtLargeSelection = 500;
// Past this many selected objects their outlines are drawn as one-pixel lines without smoothing: stroking
// hundreds of smoothed curves in tile space took most of the redraw after an erase left its pieces selected.
constexpr int kBaseMtManyOutlines = 100;
constexpr double kBaseMtGlowRadius = 3.0;
// The cursor read-out: its least pixel height and its gap to the right of the pointer.
constexpr int kBaseMtReadoutMinimumSize = 11;
constexpr int kBaseMtReadoutGap = 10;
// When a tool offers both of these in the caption row, UpdateDragRects leaves out the first and
// keeps the second.
constexpr int kBaseMtBackCommand = 33503;
constexpr int kBaseMtBackToSelectCommand = 2799;
constexpr int kBaseMtGlowIntensity = 5;
// The inside-target outline: a soft orange band with a stronger core.
constexpr COLORREF kBaseMtInsideTargetColour = 0x0060FF;
constexpr BYTE kBaseMtInsideTargetOpacity = 78;
constexpr double kBaseMtInsideTargetBand = 6.0;
constexpr double kBaseMtInsideTargetCore = 2.5;

COLORREF layerColourOf(const CLayer* layer)
{
    return layer ? COLORREF(layer->GetColour()) : kBaseMtDefaultHighlight;
}

} // namespace

// ---- Colours ----

COLORREF CBaseMt::GetLayerHighlightColour() const
{
    CSelection* selection = GetSelection();
    // While a drag creates an object the selection does not count, even if there is one: the
    // colour is that of the current layer, as it is with nothing selected.
    if ((m_dragging && IsCreatingObject()) || !selection || selection->IsEmpty()) {
        const CPtr<CSpread> spread = m_view ? m_view->GetCurrentSpread() : nullptr;
        return spread ? layerColourOf(spread->GetCurrentLayer()) : kBaseMtDefaultHighlight;
    }
    const CSpread* spread = selection->GetSpread();
    if (!spread)
        return kBaseMtDefaultHighlight;
    // The topmost layer that holds a selected object.
    int topmost = -1;
    // With objects on layers 1 and 3 this ends at 3, and layer 3 gives the colour. Objects that
    // report no layer leave it at -1, which ends in the default colour.
    for (const CPtr<CBaseDo>& object : selection->GetObjects())
        topmost = std::max(topmost, spread->GetLayerIndexOfObject(object));
    if (topmost >= 0)
        return layerColourOf(spread->GetLayer(topmost).get());
    return kBaseMtDefaultHighlight;
}

// Gives each outline the colour of its own object's layer, so a selection that spans layers shows
// several colours. A single selected object takes the tool's highlight colour instead, and so does
// an object that is not in the selection or is on no layer.
COLORREF CBaseMt::GetObjectLayerColour(const CBaseDo* object) const
{
    CSelection* selection = GetSelection();
    const CSpread* spread = selection ? selection->GetSpread() : nullptr;
    if (!spread)
        return kBaseMtDefaultHighlight;
    if (selection->IsEmpty() || !object)
        return layerColourOf(spread->GetCurrentLayer());
    if (selection->GetCount() == 1)
        return GetHighlightColour();
    for (const CPtr<CBaseDo>& selected : selection->GetObjects()) {
        if (selected.get() != object)
            continue;
        const int index = spread->GetLayerIndexOfObject(selected);
        if (index >= 0)
            return layerColourOf(spread->GetLayer(index).get());
    }
    return GetHighlightColour();
}

bool CBaseMt::IsLargeSelection() const
{
    const CSelection* selection = GetSelection();
    return selection && selection->GetCount() > kBaseMtLargeSelection;
}

// ---- Geometry the overlay covers ----

O2DLtGeneral CBaseMt::GetSelectionTransform() const
{
    const CSelection* selection = GetSelection();
    return selection && !selection->IsEmpty() ? selection->GetObjectTransform() : O2DLtGeneral();
}

// The rectangle is in the selection's own space, before its turn: callers apply
// GetSelectionTransform and then the spread's transform to place it. The flag has no effect here.
void CBaseMt::GetSelectionBounds(CRect& rect, bool frame) const
{
    CSelection* selection = GetSelection();
    (void)frame;
    rect = selection ? selection->GetFrameRect() : CRect();
}

void CBaseMt::GetSelectionRect(CRect& rect) const
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty()) {
        rect.SetRectEmpty();
        return;
    }
    GetSelectionBounds(rect, true);
}

// Gives the upright tile rectangle around the frame, not the turned frame itself. A square of side
// 100 turned by 45 degrees needs one about 141 wide.
void CBaseMt::GetSelectionRectTile(CRect& rect) const
{
    const CSelection* selection = GetSelection();
    GetSelectionRect(rect);
    if (!selection || selection->IsEmpty() || rect.IsRectEmpty()) {
        rect.SetRectEmpty();
        return;
    }
    // Transforms are added in the order in which they apply: first out of the selection's own
    // space into the spread, then from the spread to the tile. The reverse order would place a
    // turned selection wrongly.
    O2DLtGeneral toTile = GetSelectionTransform();
    toTile += GetSpreadToTileTransform(selection->GetSpreadIndex(), true);
    toTile.ApplyToMaxRect(rect);
}

// The result stays in the selection's own space, like that of GetSelectionRect; GetHandleArea is
// the variant in tile space. With a handle size of 7 the frame grows by 9 pixels' worth on every
// side, so that the handles stand clear of the objects.
void CBaseMt::GetHandleFrame(CRect& rect) const
{
    if (!HasHandleFrame()) {
        GetSelectionRect(rect);
        return;
    }
    const CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty()) {
        rect.SetRectEmpty();
        return;
    }
    GetSelectionBounds(rect, true);
    const int grow = PixelsToTile(GetHandleSize() + 2);
    rect.InflateRect(grow, grow);
}

// This is what GetFeedbackBounds counts as covered while no drag runs, so it has to follow the
// same frame as the handles. A tool without handles needs only the plain selection rectangle.
void CBaseMt::GetHandleArea(CRect& rect) const
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty()) {
        rect.SetRectEmpty();
        return;
    }
    if (!ShowsHandles()) {
        GetSelectionRectTile(rect);
        return;
    }
    GetHandleFrame(rect);
    O2DLtGeneral toTile = GetSelectionTransform();
    toTile += GetSpreadToTileTransform(selection->GetSpreadIndex(), true);
    toTile.ApplyToMaxRect(rect);
}

CRect CBaseMt::GetHoverGlowRect() const
{
    if (!m_hoveredObject)
        return CRect();
    // The bounds are read from cached geometry, so the cache is brought up to date first;
    // otherwise the glow could lie where the object was before an edit.
    m_hoveredObject->UpdateCachedGeometry();
    CRect rect = m_hoveredObject->GetBounds();
    rect.InflateRect(kBaseMtHoverGlowGrowth, kBaseMtHoverGlowGrowth);
    if (m_view && m_view->IsClippedMode()) {
        if (const CPtr<CSpread> spread = m_view->GetCurrentSpread()) {
            // The cut comes after the growth, so in clipped mode the halo itself stops at the edge
            // of the pages.
            rect = IntersectionOf(rect, spread->GetPagesRect());
        }
    }
    return rect;
}

CRect CBaseMt::GetFeedbackBounds() const
{
    CRect bounds;
    if (m_hoveredObject) {
        CRect glow = GetHoverGlowRect();
        // The glow rectangle is in spread coordinates and everything else joined here is in tile
        // space, so it has to be converted before the union.
        GetSpreadToTileTransform(m_view ? m_view->GetCurrentSpreadIndex() : 0, true).ApplyToMaxRect(glow);
        bounds = UnionOf(bounds, glow);
    }
    const CSelection* selection = GetSelection();
    // During a drag, or with nothing selected, no handles are drawn, and the drag rectangle stands
    // for what the tool shows.
    if (!selection || selection->IsEmpty() || m_dragging) {
        bounds = UnionOf(bounds, m_currentDragRect);
    } else {
        CRect handles;
        GetHandleArea(handles);
        bounds = UnionOf(bounds, handles);
    }
    return bounds;
}

CPtr<CBaseDo> CBaseMt::GetInsideTarget() const
{
    CVantilDoc* document = GetDocument();
    const CDrawPlacement* placement = document ? document->GetDrawPlacement() : nullptr;
    return placement && placement->IsActive() ? placement->GetReference() : nullptr;
}

CRect CBaseMt::GetOverlayDirtyRect() const
{
    // The inside target may lie anywhere and change with any edit: every pass redraws the whole window.
    if (m_view && GetInsideTarget()) {
        // The client rectangle goes back to tile space because callers expect that of every result
        // of this method; RenderOverlay converts it to the screen again.
        CRect client(CPoint(0, 0), m_view->GetClientSize());
        GetScreenToTileTransform().ApplyToMaxRect(client);
        client.NormalizeRect();
        return client;
    }
    // Both rectangles are needed: the current one for what is about to be drawn, the previous one
    // for what must go. A marquee shrinking from 200 to 150 units wide would otherwise leave its
    // old edge behind.
    CRect dirty = UnionOf(m_currentDragRect, m_previousDragRect);
    CRect feedback = GetFeedbackBounds();
    feedback.NormalizeRect();
    GrowForDragLabel(feedback);
    dirty = UnionOf(dirty, feedback);
    dirty = UnionOf(dirty, GetDragLabelBounds());
    // An empty area has to stay empty. The growth below would turn it into a small patch, and
    // RenderOverlay tests for emptiness to skip its clear.
    if (dirty.IsRectEmpty() || !m_view)
        return dirty;
    // One pixel of slack on every side, for anti-aliased edges.
    CRect client = dirty;
    // The slack is added in screen space because the size of a pixel in tile units depends on the
    // zoom; there it is exactly 1, whatever the view shows.
    GetTileToScreenTransform().ApplyToMaxRect(client);
    client.NormalizeRect();
    client.InflateRect(1, 1);
    GetScreenToTileTransform().ApplyToMaxRect(client);
    client.NormalizeRect();
    return client;
}

void CBaseMt::UpdateDragRects()
{
    // This has to come before the current rectangle is worked out anew, as the old value is what
    // tells GetOverlayDirtyRect where the last step drew. One call therefore stands for one step:
    // a second call without a redraw between them would lose the older area.
    m_previousDragRect = m_currentDragRect;
    const O2DArrayPoint& lasso = GetLassoPoints();
    if (m_hitMode == HitMode::Lasso && !lasso.IsEmpty())
        m_currentDragRect = lasso.GetBBox();
    else
        GetDragRectTile(m_currentDragRect);
    m_currentDragRect.NormalizeRect();
    m_dragTransform = GetExtraTransform();
    std::vector<int> captionRow;
    std::vector<int> iconRow;
    AddCanvasButtons(captionRow, iconRow, false);
    // Between the tool's two turns, the buttons the selected objects themselves offer.
    if (CSelection* selection = GetSelection())
        selection->GetContextCommands(captionRow, iconRow);
    AddCanvasButtons(captionRow, iconRow, true);
    // The list is made afresh; a button's place is known again once the bars have been drawn.
    const bool backToSelect = std::find(captionRow.begin(), captionRow.end(), kBaseMtBackToSelectCommand)
                              != captionRow.end();
    // Built apart and handed over whole at the end, so the tool's own list is not seen half
    // filled.
    std::vector<CanvasButton> buttons;
    auto addRow = [&buttons, backToSelect](const std::vector<int>& ids, bool icon) {
        for (int id : ids) {
            if (id == kBaseMtBackCommand && backToSelect)
                continue;
            // A button is known by its command together with its row. Ids 10, 20, 10 in the
            // caption row give two buttons, while 10 in both rows gives one in each. The first
            // mention decides the place in the order.
            const bool known = std::any_of(buttons.begin(), buttons.end(), [&](const CanvasButton& b) {
                return b.command == id && b.iconRow == icon;
            });
            if (!known)
                buttons.push_back(CanvasButton{CRect(), CRect(), id, icon});
        }
    };
    addRow(captionRow, false);
    addRow(iconRow, true);
    SetCanvasButtons(std::move(buttons));
    SetLassoScreenPoints(GetLassoPoints());
}

// ---- The redraw ----

void CBaseMt::RedrawOverlay()
{
    // Nobody watches a script run: its handles are not drawn either.
    if (IsPanning() || !IsCurrentTool() || !m_view || CViewRenderer::IsScreenDrawingSuspended())
        return;
    // A move's own redraws wait for the end of its step, which draws the overlay once.
    if (m_inDragStep)
        return;
    OrvexGDI::CAlphaBitmapRC* context = m_view->GetLockedToolOverlayRC();
    if (!context) {
        // An empty client has nothing to show.
        OC_VERIFY(m_view->GetClientSize().cx <= 0 || m_view->GetClientSize().cy <= 0);
        return;
    }
    // Read before the reset, because it is the transform under which the last pass drew and is
    // compared with the new one below.
    const O2DLtGeneral before = context->GetViewTransform();
    context->Reset();
    context->RemoveInvalidRegions(true);
    context->SetRCFlag(128, !CVantilView::IsActiveView(m_view));
    const O2DLtGeneral viewToClient = m_view->GetViewToClient();
    context->SetViewTransform(viewToClient);
    // If the view has scrolled or zoomed since the last pass, the old ink no longer fits the new
    // transform, so the whole client is wiped. The tolerance keeps mere rounding differences from
    // causing that.
    if (!before.IsAlmostEqual(viewToClient, 1e-6)) {
        // The clip comes first, so that the clear reaches the whole client and not just an area
        // left over from earlier.
        context->SetDeviceClipRect(CRect(CPoint(0, 0), m_view->GetClientSize()));
        context->Clear(0xFFFFFF, 0);
    }
    // The pass runs on this thread, where the selection cannot change under it: it reads the live selection,
    // never a copy (a copy of a large selection on every move cost more than the drawing).
    RenderOverlay(context);
    // The order matters: RenderOverlay clears and settles this pass's rectangles, the layers then
    // draw into the cleared area, and the ink is noted last, since the buttons' places are known
    // only after they have been drawn.
    RenderOverlayLayers(context);
    rememberOverlayInk();
    // Pairs with the lock taken above, and comes before the paint that presents the finished
    // overlay.
    m_view->UnlockToolOverlayRC();
    m_view->PaintFromBackBuffer(false);
}

bool CBaseMt::RenderOverlay(OrvexGDI::CAlphaBitmapRC* context)
{
    // Runs before any early return, so the drag rectangles and the button list stay current even
    // for a tool that draws no overlay or a call without a context.
    UpdateDragRects();
    if (!context)
        return false;
    if (!DrawsOverlay())
        return true;
    CRect dirty = GetOverlayDirtyRect();
    if (!dirty.IsRectEmpty()) {
        // From here on the area is in screen pixels, the space in which the last pass's bounds
        // were kept.
        GetTileToScreenTransform().ApplyToMaxRect(dirty);
        dirty.NormalizeRect();
    }
    // What the last pass drew goes where it lies on the screen, whatever tile space has done since.
    const CRect area = UnionOf(dirty, m_overlayScreenBounds);
    // Stored only after the union has used the old value. Setting it earlier would lose the place
    // of the last pass's ink, which would then stay on the screen. rememberOverlayInk widens it
    // once the layers are drawn.
    m_overlayScreenBounds = dirty;
    if (area.IsRectEmpty())
        return true;
    context->SetDeviceClipRect(area);
    context->Clear(0xFFFFFF, 0);
    return true;
}

void CBaseMt::rememberOverlayInk()
{
    if (!m_view)
        return;
    // The on-canvas buttons stand beside the selection and the handles and their marks stick out of its
    // frame: the next pass clears them too.
    CRect ink = m_overlayScreenBounds;
    // Button rectangles are kept in spread coordinates, so they pass through tile space to reach
    // the screen.
    O2DLtGeneral toScreen = GetSpreadToTileTransform(m_view->GetCurrentSpreadIndex(), true);
    toScreen += GetTileToScreenTransform();
    for (const CanvasButton& button : GetCanvasButtons()) {
        CRect shown = UnionOf(button.buttonRect, button.highlightRect);
        // A button not yet drawn has no place. Transforming its empty rectangle would add the
        // spread's origin to the ink and stretch the area for nothing.
        if (shown.IsRectEmpty())
            continue;
        toScreen.ApplyToMaxRect(shown);
        shown.NormalizeRect();
        ink = UnionOf(ink, shown);
    }
    // Nothing drawn must stay nothing: the margin below would make an area out of an empty
    // rectangle.
    if (ink.IsRectEmpty())
        return;
    // With a handle size of 7 this gives 3 * 7 + 4 = 25 pixels on every side.
    const int margin = 3 * GetHandleSize() + 4;
    ink.InflateRect(margin, margin);
    // Ink outside the client cannot be seen, so the kept area is cut to the window. The next
    // RenderOverlay joins it to its own dirty area and clears both.
    m_overlayScreenBounds = IntersectionOf(ink, CRect(CPoint(0, 0), m_view->GetClientSize()));
}

bool CBaseMt::RenderOverlayLayers(OrvexGDI::CAlphaBitmapRC* context)
{
    return DrawOverlayLayers(context, false);
}

// Layers are drawn from the bottom up: hover glow, then either the drag's feedback or the frame,
// handles, extras and outlines, and the inside target's outline on top. Panning stops after the
// glow. With m_snapFeedbackOnly set and no drag, the middle group is left out.
bool CBaseMt::DrawOverlayLayers(OrvexGDI::CAlphaBitmapRC* context, bool clearOnly)
{
    if (!context || InToolChange())
        return true;
    const CRect client(CPoint(0, 0), m_view->GetClientSize());
    context->SetDeviceClipRect(client);
    if (m_hoveredObject && m_hoveredObject->GetLayer())
        RenderHoverGlow(context);
    if (IsPanning())
        return true;
    if (m_dragging) {
        RenderDragRect(context);
    } else if (!m_snapFeedbackOnly) {
        // The request to clear holds for one pass only: the flag is dropped as it is served. Such
        // a pass wipes the client and leaves out the frame, handles and extras.
        if (m_clearOnNextPass || clearOnly) {
            m_clearOnNextPass = false;
            context->Clear(0xFFFFFF, 0);
            clearOnly = true;
        } else {
            RenderDropTargetHighlight(context);
            RenderSelectionFrame(context);
            RenderHandlesAndButtons(context);
            RenderExtras(context);
            m_inHandlePass = true;
        }
        // Set before the selection box is drawn, because RenderSelectionOutlines reads it and
        // draws nothing in a cleared pass.
        m_clearedPass = clearOnly;
        RenderSelectionBox(context, false);
        // The mark covers the outlines too and must be dropped here, so that it does not reach
        // into the next pass.
        m_inHandlePass = false;
    }
    RenderInsideTargetOutline(context);
    return true;
}

void CBaseMt::RenderDragRect(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!OC_VERIFY(context) || !GetSelection())
        return;
    CRect rect;
    GetDragRectTile(rect);
    // When the tool gives no rectangle of its own, the one kept by UpdateDragRects is used. A
    // lasso is left out, as it is drawn from its points.
    if (rect.IsRectEmpty() && m_hitMode != HitMode::Lasso)
        rect = m_currentDragRect;
    const COLORREF colour = GetHighlightColour();
    const double px = PixelsToTile(1);
    if (DrawsDragRect() && (m_hitMode == HitMode::Marquee || m_hitMode == HitMode::Lasso)) {
        OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(colour, BYTE(GetMarqueeOpacity()), std::round(px)));
        // An opacity of 16 out of 255 is about 6 percent, so the picture stays visible through the
        // marquee.
        OrvexGDI::CBrushSession brush(*context, MakePtr<CGDIBrush>(colour, BYTE(16)));
        if (m_hitMode == HitMode::Lasso) {
            // One point makes no line, so a lasso that has just begun draws nothing yet.
            if (m_lassoScreenPoints.GetSize() >= 2) {
                std::vector<POINT> points;
                points.reserve(size_t(m_lassoScreenPoints.GetSize()));
                for (int i = 0; i < m_lassoScreenPoints.GetSize(); ++i)
                    points.push_back(m_lassoScreenPoints.GetAt(i));
                context->Polygon(points.data(), int(points.size()));
            }
        } else if (!rect.IsRectEmpty()) {
            // A marquee of no size draws nothing: the redraw's dirty area, which it would not grow, could not
            // take away the ink of its edge.
            context->Rectangle(rect);
        }
    }
    // These two are drawn whatever the hit mode, so a tool that shows no marquee still gets its
    // feedback and the value label.
    RenderToolFeedback(context);
    RenderDragLabel(*context);
}

void CBaseMt::RenderSelectionBox(OrvexGDI::CAlphaBitmapRC* context, bool skipLarge)
{
    const CSelection* selection = GetSelection();
    // A selection on a spread that is not shown gets no outlines, unless the tool asks for the box
    // in any case.
    const bool shown = selection && !selection->IsEmpty() && IsSpreadShown(GetSelectionSpreadIndex());
    if (!context || !(shown || AlwaysRenderSelectionBox()))
        return;
    // Lasts until the end of the method, so the outlines below can be drawn in spread coordinates.
    OrvexGDI::CTransformSession toTile(*context, GetSpreadToTileTransform(GetSelectionSpreadIndex(), true));
    RenderSelectionOutlines(context, skipLarge);
}

void CBaseMt::RenderSelectionOutlines(OrvexGDI::CAlphaBitmapRC* context, bool skipLarge)
{
    CSelection* selection = GetSelection();
    if (!context || !selection || selection->IsEmpty() || m_clearedPass)
        return;
    if (skipLarge && IsLargeSelection())
        return;
    const O2DLtGeneral drag = GetDragTransform();
    const bool many = selection->GetCount() > kBaseMtManyOutlines;
    // The width is in tile units: if a pixel is 15 of them, 18.75 rounds to 19. Above 100 objects
    // it is 0, the thin line.
    const double width = many ? 0.0 : std::round(PixelsToTile(1) * 1.25);
    // Kept so that the fastest quality chosen for many objects does not stay on the shared
    // context. The loop is left by break and not by return, so the quality is put back after an
    // aborted draw as well.
    const int quality = context->GetDrawQuality();
    if (many)
        context->SetDrawQuality(OrvexGDI::DrawQualityFastest);
    OrvexGDI::CBrushSession brush(*context, CGDIBrush::GetNull());
    const auto& objects = selection->GetObjects();
    // From the last object to the first, so where outlines cross, the first in the list ends on
    // top.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (context->AbortDraw())
            break;
        const CPtr<CBaseDo>& object = *it;
        if (!object)
            continue;
        O2DPolyPolyCurve outline;
        object->GetOutline(outline, false);
        // Outlines come in spread coordinates as the objects stand, so the running drag is applied
        // here, before the session takes them to the tile.
        if (!drag.IsIdentity())
            drag.ApplyTo(outline);
        OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetObjectLayerColour(object.get()),
                                                             BYTE(GetOutlineOpacity()), width));
        context->DrawOutline(outline);
    }
    context->SetDrawQuality(quality);
}

void CBaseMt::RenderSelectionFrame(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!OC_VERIFY(context))
        return;
    const CSelection* selection = GetSelection();
    // During a nudge DrawNudgeOutline shows the moving outline, and a frame at the old place would
    // contradict it.
    if (!selection || selection->IsEmpty() || m_nudging)
        return;
    CRect rect;
    GetSelectionBounds(rect, true);
    // A frame thinner than 2 units either way would look like a line, so a purely horizontal or
    // vertical object gets none.
    if (rect.Width() < 2 || rect.Height() < 2)
        return;
    if (!m_dragging)
        AdjustHandleRect(rect);
    // Applied in the order added: the drag, the selection's own turn, then the spread's place in
    // the tile. The session carries all three, so the plain rectangle below comes out turned with
    // the selection.
    O2DLtGeneral transform = GetDragTransform();
    transform += GetSelectionTransform();
    transform += GetSpreadToTileTransform(GetSelectionSpreadIndex(), true);
    OrvexGDI::CTransformSession session(*context, transform);
    OrvexGDI::CBrushSession brush(*context, CGDIBrush::GetNull());
    OrvexGDI::CPenSession pen(*context,
                              MakePtr<CGDIPen>(GetHighlightColour(), BYTE(127), std::round(PixelsToTile(1) * 1.5)));
    context->Rectangle(rect);
}

void CBaseMt::RenderExtrasImpl(OrvexGDI::CAlphaBitmapRC* context)
{
    // The dynamic snapping guides: the lines of the last snap, red for the one showing the y snap, green for x.
    SnappingManager* snapping = m_view ? m_view->GetSnappingManager() : nullptr;
    // While a canvas button is under the tool's hand a snap line has no meaning, so none is shown.
    if (!context || !snapping || (m_hitMode == HitMode::CanvasButton && m_canvasButtonIndex >= 0)
        || !CPreferences::Instance()->GetDynamicSnappingGuides())
        return;
    // The order is tied to kGuideColours: entry 0, the horizontal line, is red, and entry 1, the
    // vertical one, is green.
    const SnappingManager::FeedbackLine lines[] = {snapping->GetHorizontalFeedback(), snapping->GetVerticalFeedback()};
    if (!lines[0] && !lines[1])
        return;
    const int spread = m_view->GetCurrentSpreadIndex();
    const O2DLtGeneral toTile = GetSpreadToTileTransform(spread, true);
    const O2DLtGeneral tileToClient = GetTileToScreenTransform();
    const O2DLtGeneral clientToTile = GetScreenToTileTransform();
    const double px = PixelsToTile(1);
    const int dot = PixelsToTile(3);
    constexpr COLORREF kGuideColours[] = {0x0000FF, 0x00C800};
    constexpr COLORREF kGuideEdge = RGB(32, 32, 32);
    // A guide without length (a snap to a point) is a square in its own colour, whichever guide it is.
    constexpr COLORREF kPointGuideColour = RGB(0, 200, 200);
    for (int i = 0; i < 2; ++i) {
        if (!lines[i])
            continue;
        // Both ends on whole pixels, so that the line stays crisp.
        CPoint ends[2] = {lines[i]->first, lines[i]->second};
        // CPoint holds whole numbers, so passing through client space rounds an end to a pixel.
        // With 15 tile units to a pixel, 22 becomes pixel 1 and comes back as 15.
        for (CPoint& end : ends) {
            toTile.ApplyTo(end);
            tileToClient.ApplyTo(end);
            clientToTile.ApplyTo(end);
        }
        OrvexGDI::CPenSession edge(*context, MakePtr<CGDIPen>(kGuideEdge, BYTE(127), px));
        // Compared after the rounding, so a guide whose ends fall on the same pixel counts as a
        // point as well.
        const bool point = ends[0] == ends[1];
        OrvexGDI::CBrushSession fill(*context, MakePtr<CGDIBrush>(point ? kPointGuideColour : kGuideColours[i]));
        if (point) {
            context->Rectangle(CRect(ends[0].x - dot, ends[0].y - dot, ends[0].x + dot, ends[0].y + dot));
            continue;
        }
        {
            auto dashed = MakePtr<CGDIPen>(kGuideColours[i], BYTE(127), px);
            // Dashes and gaps are 4 pixels each, scaled to tile units so that they look alike at
            // any zoom.
            dashed->SetDashes({4 * px, 4 * px});
            OrvexGDI::CPenSession pen(*context, dashed);
            const POINT line[] = {ends[0], ends[1]};
            context->PolyLine(line, 2);
        }
        // The dashed pen ended with its block, so these dots get the dark edge pen again, filled
        // with the guide's colour.
        for (const CPoint& end : ends)
            context->Ellipse(CRect(end.x - dot, end.y - dot, end.x + dot, end.y + dot));
    }
}

void CBaseMt::SetDropTargetObject(const CPtr<CBaseDo>& object, bool firstChild)
{
    // Naming the same target again, as a drag does on each step over one object, costs no redraw.
    if (object == m_overlayObject && firstChild == m_overlayObjectFlag)
        return;
    m_overlayObject = object;
    m_overlayObjectFlag = firstChild;
    RedrawFeedbackIfIdle();
}

O2DPolyPolyCurve CBaseMt::GetDropTargetOutline() const
{
    O2DPolyPolyCurve outline;
    if (!m_overlayObject)
        return outline;
    CPtr<CBaseDo> shape;
    // In a clip frame the flag chooses which child is outlined, the first when set and the second
    // when not. A bitmap is outlined itself whatever the flag says. Any other object leaves the
    // outline empty, and RenderDropTargetHighlight then draws nothing.
    if (auto* frame = dynamic_cast<CClipFrameDo*>(m_overlayObject.get()))
        shape = frame->GetChild(m_overlayObjectFlag ? 0 : 1);
    else if (dynamic_cast<CNewBitmapDo*>(m_overlayObject.get()))
        shape = m_overlayObject;
    if (shape)
        shape->GetOutline(outline, false);
    return outline;
}

void CBaseMt::RenderDropTargetHighlight(OrvexGDI::CAlphaBitmapRC* context)
{
    const CPtr<CSpread> spread = m_view ? m_view->GetCurrentSpread() : nullptr;
    if (!context || !spread || !spread->GetCurrentLayer())
        return;
    const O2DPolyPolyCurve outline = GetDropTargetOutline();
    if (outline.GetSize() == 0)
        return;
    const COLORREF colour = layerColourOf(spread->GetCurrentLayer());
    OrvexGDI::CTransformSession toTile(*context, GetSpreadToTileTransform(m_view->GetCurrentSpreadIndex(), true));
    OrvexGDI::CBrushSession brush(*context, MakePtr<CGDIBrush>(colour, BYTE(128)));
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(colour, BYTE(255), 2.0));
    context->DrawOutline(outline);
}

void CBaseMt::RenderInsideTargetOutline(OrvexGDI::CAlphaBitmapRC* context)
{
    const CPtr<CBaseDo> target = GetInsideTarget();
    if (!context || !m_view || !target || target->HasFlag(CBaseDo::kFlagHidden))
        return;
    O2DPolyPolyCurve outline;
    target->GetOutline(outline, false);
    if (outline.GetSize() == 0)
        return;
    const double px = PixelsToTile(1);
    OrvexGDI::CTransformSession toTile(*context, GetSpreadToTileTransform(m_view->GetCurrentSpreadIndex(), true));
    OrvexGDI::CBrushSession brush(*context, CGDIBrush::GetNull());
    // Two strokes over the same path, the wide one first. Each covers at 78 of 255, about 31
    // percent; where the core lies over the band the two add up to about 52 percent, which makes
    // the middle stronger.
    for (const double width : {kBaseMtInsideTargetBand * px, std::round(kBaseMtInsideTargetCore * px)}) {
        OrvexGDI::CPenSession pen(*context,
                                  MakePtr<CGDIPen>(kBaseMtInsideTargetColour, kBaseMtInsideTargetOpacity, width));
        context->DrawOutline(outline);
    }
}

// Draws the object into a bitmap of its own, makes a halo from that picture in the layer's colour,
// and lays the halo over the same area of the overlay. Any bitmap that cannot be made ends the
// method with no glow, which harms nothing else.
void CBaseMt::RenderHoverGlow(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context || !m_view || !m_hoveredObject || m_dragging || !ShowsHoverHighlight()
        || !CPreferences::Instance()->GetHoverHighlights() || m_view->IsSpreadInstructionRecording())
        return;
    const int spreadIndex = m_view->GetCurrentSpreadIndex();
    const O2DLtGeneral spreadToTile = GetSpreadToTileTransform(spreadIndex, true);
    // The glow rectangle where it meets the window, in spread coordinates.
    CRect clientInSpread(CPoint(0, 0), m_view->GetClientSize());
    GetScreenToSpreadTransform(spreadIndex, true).ApplyToMaxRect(clientInSpread);
    clientInSpread.NormalizeRect();
    // Limiting the area to the window keeps the bitmap no larger than what can be seen, however
    // far the view is zoomed in on a big object.
    const CRect area = IntersectionOf(GetHoverGlowRect(), clientInSpread);
    if (area.IsRectEmpty())
        return;
    CRect pixels = area;
    GetSpreadToScreenTransform(spreadIndex, false).ApplyToMaxRect(pixels);
    pixels.NormalizeRect();
    // A sliver of an object can round to no pixels at all, so each side is held to at least 1.
    const CSize size(std::max(pixels.Width(), 1), std::max(pixels.Height(), 1));
    CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(size);
    if (!target)
        return;
    // Taken from the rounded bitmap size, so that the area fills the bitmap exactly. An area 2000
    // wide starting at 400 in a bitmap of 100 pixels gives a scale of 0.05 and a shift of -20: 400
    // lands on 0 and 2400 on 100.
    const double sx = double(size.cx) / std::max(area.Width(), 1);
    const double sy = double(size.cy) / std::max(area.Height(), 1);
    target->SetViewTransform(O2DLtGeneral(sx, 0, -area.left * sx, 0, sy, -area.top * sy));
    auto drawContext = MakePtr<OrvexGDI::RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr);
    m_hoveredObject->DrawToContext(drawContext.get());
    const CPtr<OrvexGDI::CLtBitmap> rendered = target->GetBitmap();
    if (!rendered)
        return;
    const CPtr<CLayer> layer = m_hoveredObject->GetLayer();
    const COuterGlowEffect glow(kBaseMtGlowRadius, kBaseMtGlowIntensity, layerColourOf(layer.get()));
    const CPtr<OrvexGDI::CLtBitmap> halo = OrvexGDI::CLtBitmap::FromImage(glow.RenderHalo(*rendered));
    if (!halo)
        return;
    OrvexGDI::CTransformSession session(*context, spreadToTile);
    // The target rectangle is the very area the bitmap was scaled from, in spread coordinates, so
    // the halo falls back exactly around its object.
    context->DrawBitmap(halo.get(), area);
}

// ---- Dynamic preview ----

bool CBaseMt::CanStartPreview() const
{
    // A pass still running blocks a new one, which is what lets StartDynamicPreview replace the
    // selection copy that the pass reads.
    return UsesDynamicPreview() && IsOverlayDirty() && (!m_previewThread || !m_previewThread->IsExecuting());
}

void CBaseMt::StartDynamicPreview()
{
    if (!CanStartPreview() || !m_view)
        return;
    if (!m_previewThread)
        m_previewThread = std::make_unique<CDynamicPreviewRendererThread>(*this);
    // The pass reads its own copy of the selection, made while no pass runs; the live selection may change
    // under it at any time.
    m_previewSelection.Take(GetSelection());
    // Must come after the copy is taken, since the pass may begin reading it at once.
    m_previewThread->Start();
    SetOverlayDirty(false);
    const int configured = CPreferences::Instance()->GetRenderDocumentInitialUpdateInterval();
    // A setting of zero or less falls back to 200, so the wait is never without length.
    const int wait = configured > 0 ? configured : 200;
    if (m_view->GetDynamicPreviewState() != 2)
        m_previewThread->WaitUntilFinished(wait);
    // State 2 is taken back to 0 as it is served, and the result is presented at once. If the wait
    // runs out before that state is reached, nothing is painted here.
    if (m_view->GetDynamicPreviewState() == 2) {
        m_view->SetDynamicPreviewState(0);
        m_view->PaintFromBackBuffer(false);
    }
}

bool CBaseMt::UpdateDynamicPreview()
{
    if (!IsOverlayDirty())
        return false;
    if (m_dragging) {
        if (CanStartPreview())
            StartDynamicPreview();
    } else {
        // Only asks the pass to stop and does not wait for it, so the end of a drag is not held
        // up.
        if (m_previewThread)
            m_previewThread->Abort();
        SetPreviewObjects(nullptr, nullptr);
    }
    SetOverlayDirty(false);
    return IsOverlayDirty();
}

CRect CBaseMt::GetPreviewBounds() const
{
    if (!UsesDynamicPreview())
        return CRect();
    // A temporary selection goes before the live one, so the bounds fit what the tool is working
    // on.
    CSelection* selection = m_temporarySelection ? m_temporarySelection.get() : GetSelection();
    if (!selection)
        return CRect();
    CRect bounds = selection->GetVisualBounds();
    // Returned before the pixel of growth below, which would give an empty selection a small area
    // to preview.
    if (bounds.IsRectEmpty())
        return CRect();
    GetSpreadToTileTransform(selection->GetSpreadIndex(), true).ApplyToMaxRect(bounds);
    const int pixel = PixelsToTile(1);
    bounds.InflateRect(pixel, pixel);
    return bounds;
}

CPtr<OrvexGDI::CLtBitmap> CBaseMt::GetPreviewObject1() const
{
    return m_previewObject1;
}

CPtr<OrvexGDI::CLtBitmap> CBaseMt::GetPreviewObject2() const
{
    return m_previewObject2;
}

void CBaseMt::SetPreviewObjects(CPtr<OrvexGDI::CLtBitmap> bitmap, CPtr<OrvexGDI::CLtBitmap> alpha)
{
    // One lock covers the comparison and both assignments, so two callers cannot leave the bitmap
    // of one beside the alpha of the other.
    std::lock_guard lock(m_previewLock);
    if (bitmap == m_previewObject1 && alpha == m_previewObject2)
        return;
    m_previewObject1 = std::move(bitmap);
    m_previewObject2 = std::move(alpha);
}

void CBaseMt::StopPreviewThread()
{
    if (m_previewThread)
        m_previewThread->AbortAndWait();
}

void CBaseMt::StopDynamicPreview()
{
    // The wait comes first: a pass still running could set its images again after they had been
    // dropped.
    StopPreviewThread();
    SetPreviewObjects(nullptr, nullptr);
}

CSize CBaseMt::GetPreviewSize() const
{
    return m_view ? m_view->GetClientSize() : CSize();
}

void CBaseMt::SetPreviewState(int state)
{
    if (m_view)
        m_view->SetDynamicPreviewState(state);
}

void CBaseMt::PrepareContext(OrvexGDI::CAlphaBitmapRC& context)
{
    if (m_view)
        context.SetViewTransform(m_view->GetViewToClient());
}

void CBaseMt::RenderPreview(OrvexGDI::CAlphaBitmapRC& context)
{
    // Has to be a named object, so that it lives until RenderDynamicPreview returns; an unnamed
    // one would end with its own statement.
    const CPreviewSelectionSnapshot::Pass pass(m_previewSelection);
    RenderDynamicPreview(context);
}

// ---- Direct window feedback ----

void CBaseMt::DrawNudgeOutline()
{
    const CSelection* selection = GetSelection();
    if (!OC_VERIFY(m_nudging && m_view && selection && !selection->IsEmpty()))
        return;
    // The outline is shown through the overlay: grow the area it covers and redraw.
    CRect bounds = GetSelection()->GetFrameRect();
    // The nudge applies in spread coordinates, so it comes before the way to the screen.
    O2DLtGeneral toClient = m_nudgeTransform;
    toClient += GetSpreadToScreenTransform(selection->GetSpreadIndex(), true);
    toClient.ApplyToMaxRect(bounds);
    bounds.NormalizeRect();
    bounds.InflateRect(1, 1);
    // The area only grows here, so it still covers the places of earlier steps. After three nudges
    // to the right it spans all three outlines, and the clear below removes the older two.
    m_nudgeFeedbackRect = UnionOf(m_nudgeFeedbackRect, bounds);
    if (OrvexGDI::CAlphaBitmapRC* context = m_view->GetLockedToolOverlayRC()) {
        context->Reset();
        context->SetViewTransform(m_view->GetViewToClient());
        context->SetDeviceClipRect(m_nudgeFeedbackRect);
        context->Clear(0xFFFFFF, 0);
        // A copy is transformed, so the kept outline stays at its starting place. m_nudgeTransform
        // is applied to it afresh each time, and changing the member would add one step on top of
        // another.
        O2DPolyPolyCurve outline = m_nudgeOutline;
        O2DLtGeneral toTile = m_nudgeTransform;
        toTile += GetSpreadToTileTransform(selection->GetSpreadIndex(), true);
        toTile.ApplyTo(outline);
        OrvexGDI::CBrushSession brush(*context, CGDIBrush::GetNull());
        OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetHighlightColour(), BYTE(255), double(PixelsToTile(1))));
        context->DrawOutline(outline);
        m_view->UnlockToolOverlayRC();
    }
    m_view->PaintFromBackBuffer(false);
}

void CBaseMt::PaintXorReadout(QPainter& painter) const
{
    if (!m_xorFeedbackShown || m_xorReadoutText.isEmpty())
        return;
    QFont font(QStringLiteral("Tahoma"));
    // A size setting of 8 still gives 11 pixels.
    font.setPixelSize(std::max(CPreferences::Instance()->GetFeedbackSize(), kBaseMtReadoutMinimumSize));
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const QRect box = metrics.boundingRect(QRect(), Qt::TextSingleLine, m_xorReadoutText);
    // To the right of the pointer and centred on its height: for a pointer at 100, 50 and a text
    // 14 high, the corner is at 110, 43.
    const QPoint topLeft(m_xorReadoutPoint.x + kBaseMtReadoutGap, m_xorReadoutPoint.y - box.height() / 2);
    // White text by difference inverts what lies beneath, as the read-out always has: it reads on any colour.
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Set after the state is saved, so the restore below gives the caller back its own mode, pen
    // and font. A channel of 40 beneath the text becomes 215.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.drawText(QRect(topLeft, box.size()), Qt::TextSingleLine, m_xorReadoutText);
    painter.restore();
}

// Works as a switch: one call shows the read-out and the next takes it away, so calls have to come
// in pairs. With the preference off, or with no text to show, the state does not change.
void CBaseMt::DrawXorFeedback()
{
    if (!CPreferences::Instance()->GetDisplayToolReadout())
        return;
    if (!m_xorFeedbackShown) {
        const QString text = GetReadoutText();
        if (text.isEmpty())
            return;
        // Text and place are taken only when the read-out appears and stay fixed until it is
        // hidden.
        m_xorReadoutText = text;
        m_xorReadoutPoint = m_hitPoint;
        // PaintXorReadout draws in window pixels, so the hit point is taken out of tile space
        // once, here.
        GetTileToScreenTransform().ApplyTo(m_xorReadoutPoint);
    }
    // Nothing is drawn onto the window directly: the read-out is overlay state presented with the back buffer.
    m_xorFeedbackShown = !m_xorFeedbackShown;
    if (m_view)
        m_view->PaintFromBackBuffer(false);
}
