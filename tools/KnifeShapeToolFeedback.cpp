// CKnifeShapeToolMt: the cutter's overlay. Its outline (with the scissor profile), its frame, the frame's handles,
// rotation centre and the quick shape's parameter handles on their tracks, the "Cut" button, and the read-outs of
// what a handle or drag changes: width and height for a scale or a new cutter, the angle for a turn, the marker
// for a moved rotation centre.
#include "tools/KnifeShapeToolMt.h"

#include "objects/QShapeDo.h"
#include "platform/common/OCAngle.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/FontSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIFont.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DPolyCurve.h"
#include "units/Units.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace {

// These alphas let the page show through the frame, the handles, the label's backing and the arc.
// The outline itself is drawn at the full 255.
constexpr BYTE kCutterFrameAlpha = 127;
constexpr BYTE kCutterHandleAlpha = 192;
constexpr BYTE kCutterLabelBoxAlpha = 224;
constexpr BYTE kCutterArcAlpha = 127;
// The centre cross of a cutter drawn from its centre shows once it is this many pixels wide and high.
constexpr int kCutterCrossMinPixels = 20;
constexpr int kCutterArmPixels = 20;
constexpr int kCutterDegreesUnit = 8;
// Degrees between the points of the angle read-out's arc.
constexpr int kCutterArcStep = 500;
// The cursors of the cutter's handles, each table starting at a handle facing up.
// The scale arrows by eighths of a turn: N-S, NW-SE, W-E, NE-SW and round again.
constexpr int kCutterScaleCursors[8] = {32645, 32642, 32644, 32643, 32645, 32642, 32644, 32643};
constexpr int kCutterRotateCursors[8] = {2296, 2294, 2301, 2300, 2299, 2298, 2297, 2295};
// Four entries where the other tables have eight, so the count handed to PickHandleCursor in
// cutterCursorId has to change along with a table's length.
constexpr int kCutterShearCursors[4] = {142, 2526, 142, 2526};
constexpr int kCutterCentreCursor = 463;
constexpr int kCutterCreateCursor = 2263;
constexpr int kCutterMoveCursor = 12281;

POINT ToPoint(const CPoint& p) { return POINT{p.x, p.y}; }

// The square's side is twice half: a half of 3 about (10, 10) gives 7 to 13 both ways. Handles
// pass it as the box of a rectangle or an ellipse, so half is also the radius of a round one.
CRect SquareAbout(const CPoint& c, int half) { return CRect(c.x - half, c.y - half, c.x + half, c.y + half); }

void DrawLine(OrvexGDI::CRenderContextStack& context, const CPoint& a, const CPoint& b)
{
    const POINT line[2] = {ToPoint(a), ToPoint(b)};
    context.PolyLine(line, 2);
}

} // namespace

// ---- Passes ----

void CKnifeShapeToolMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context)
        return;
    const O2DPolyPolyCurve outline = cutterOutlineInTile();
    // With no outline nothing else is drawn either, read-outs included.
    if (outline.GetSize() == 0)
        return;
    const COLORREF colour = GetLayerHighlightColour();
    {
        OrvexGDI::CBrushSession hollow(*context, CGDIBrush::GetNull());
        // PixelsToTile gives whole tile units, so a small pixel count may come to 0; the floor of
        // 1 keeps the pen from losing its width. The same guard recurs below for handle sizes and
        // pens.
        OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(colour, BYTE(255), double(std::max(1, PixelsToTile(2)))));
        context->DrawOutline(outline);
    }
    // While a new cutter is being drawn, only its outline and the size read-out show.
    if (GetHitMode() != kHitCreating)
        renderCutterFrame(*context);
    // This pass draws the parameter handle only during its own drag. At rest
    // RenderHandlesAndButtons draws the handles, and it stops early during a drag, so the two
    // don't draw them twice.
    if (IsDragging() && GetHitMode() == kHitShapeHandleDrag)
        renderShapeHandles(*context);
    renderReadOuts(*context);
}

// Draws the overlay for a cutter at rest. The feedback goes first so that handles and buttons lie
// on top of it; during a drag the feedback is all that is drawn.
void CKnifeShapeToolMt::RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context)
        return;
    RenderToolFeedback(context);
    const CPtr<CQShapeDo> cutter = GetCutter();
    if (!cutter || IsDragging())
        return;
    renderCutterHandles(*context);
    RenderCanvasButtons(context, cutter->GetBounds());
    // Drawn last, so a parameter handle that overlaps a button or a frame handle stays visible.
    renderShapeHandles(*context);
}

CRect CKnifeShapeToolMt::GetFeedbackBounds() const
{
    // The handles, read-outs and the button bar may lie anywhere around the cutter: the whole window.
    CRect bounds = CBaseMt::GetFeedbackBounds();
    const CVantilView* view = GetView();
    if (!view)
        return bounds;
    CRect client(CPoint(0, 0), view->GetClientSize());
    GetScreenToTileTransform().ApplyToMaxRect(client);
    // The transform may swap the rectangle's sides, so they are put in order before the union.
    client.NormalizeRect();
    return UnionOf(bounds, client);
}

// ---- The cutter's frame and handles ----

void CKnifeShapeToolMt::renderCutterFrame(OrvexGDI::CAlphaBitmapRC& context) const
{
    const CRect frame = cutterFrame();
    if (frame.IsRectEmpty())
        return;
    // The frame is in the cutter's own coordinates. Each corner is mapped on its own, so the frame
    // turns and slants with the cutter instead of becoming an upright box round it.
    const O2DLtGeneral place = CutterToTile();
    std::vector<POINT> corners;
    // The corners run round the frame in order; listing them row by row would make the polygon
    // cross itself. Each p is a copy because ApplyTo changes it.
    for (CPoint p : {frame.TopLeft(), CPoint(frame.right, frame.top), frame.BottomRight(), CPoint(frame.left, frame.bottom)}) {
        place.ApplyTo(p);
        corners.push_back(ToPoint(p));
    }
    // About one and a half pixels, rounded to whole units and at least 1: a PixelsToTile(3) of 3
    // gives 1.5 and so 2, while 1 gives 0.5 and so 1.
    const double width = std::max(1.0, std::round(PixelsToTile(3) / 2.0));
    OrvexGDI::CBrushSession hollow(context, CGDIBrush::GetNull());
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(GetLayerHighlightColour(), kCutterFrameAlpha, width));
    context.Polygon(corners.data(), int(corners.size()));
}

void CKnifeShapeToolMt::renderCutterHandles(OrvexGDI::CAlphaBitmapRC& context) const
{
    const HandleGeometry::HandleList handles = GetCutterScaleHandles();
    // Without scale handles the rotation centre's handle is left out too.
    if (handles.IsEmpty())
        return;
    const O2DLtGeneral place = CutterToTile();
    const int half = std::max(1, PixelsToTile(GetHandleSize()) / 2);
    OrvexGDI::CBrushSession white(context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF)));
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(GetLayerHighlightColour(), kCutterHandleAlpha,
                                                        double(std::max(1, PixelsToTile(1)))));
    // Only the handle's middle goes through the transform. The square is built afterwards in tile
    // coordinates, so it keeps its size and stays upright however the cutter is scaled or turned.
    for (CPoint p : handles.points) {
        place.ApplyTo(p);
        context.Rectangle(SquareAbout(p, half));
    }
    const HandleGeometry::HandleList centre = GetCutterCentreHandle();
    for (CPoint p : centre.points) {
        place.ApplyTo(p);
        context.Ellipse(SquareAbout(p, half));
    }
}

// Draws each parameter handle on its track, or during a drag of one just that handle. Points are
// worked out in the cutter's own coordinates and mapped to the tile last.
void CKnifeShapeToolMt::renderShapeHandles(OrvexGDI::CAlphaBitmapRC& context) const
{
    const CPtr<CQShapeDo> cutter = GetCutter();
    if (!cutter)
        return;
    const O2DLtGeneral place = CutterToTile();
    const int half = std::max(1, PixelsToTile(GetHandleSize()) / 2);
    const int tick = std::max(1, PixelsToTile(GetHandleSize()) / 3);
    // -1 stands for no handle being dragged, and the loop then draws them all.
    const int dragged = IsDragging() && GetHitMode() == kHitShapeHandleDrag ? m_shapeHandle : -1;
    OrvexGDI::CBrushSession white(context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF)));
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(GetLayerHighlightColour(), kCutterHandleAlpha,
                                                        double(std::max(1, PixelsToTile(1)))));
    for (int i = 0; i < cutter->GetHandleCount(); ++i) {
        if (dragged >= 0 && i != dragged)
            continue;
        const Track track = GetHandleTrack(*cutter, i);
        CPoint from = track.start;
        CPoint to = track.end;
        // The rectangle carries the track's start as its left top and its end as its right bottom,
        // even when that puts right before left. Normalising it would lose which end is the start.
        CPoint at = cutter->GetHandlePoint(i, CRect(track.start.x, track.start.y, track.end.x, track.end.y));
        place.ApplyTo(from);
        place.ApplyTo(to);
        place.ApplyTo(at);
        // A short stroke across each end of the track, then the track and the handle on it.
        const double dx = double(to.x) - from.x;
        const double dy = double(to.y) - from.y;
        const double length = std::hypot(dx, dy);
        // A track whose ends fall on the same point has no direction, and dividing by its length
        // would fail. The end strokes are skipped, but the handle is still drawn.
        if (length > 0.0) {
            // The track's direction, turned a quarter and scaled to tick. For a track from (0, 0)
            // to (30, 40) and a tick of 5 the length is 50 and across is (-4, 3), so each stroke
            // is 10 long.
            const CSize across(int(std::lround(-dy / length * tick)), int(std::lround(dx / length * tick)));
            for (const CPoint& end : {from, to})
                DrawLine(context, end - across, end + across);
        }
        DrawLine(context, from, to);
        context.Ellipse(SquareAbout(at, half));
    }
}

// ---- Read-outs ----

void CKnifeShapeToolMt::renderReadOuts(OrvexGDI::CAlphaBitmapRC& context) const
{
    const int mode = GetHitMode();
    if (mode == kHitCreating && IsDragging()) {
        renderCreateReadOut(context);
        return;
    }
    // m_dragKind is consulted only while a frame handle is hit or dragged; in other modes it
    // selects no read-out.
    if (mode != kHitCutterHandle && mode != kHitTransforming)
        return;
    switch (m_dragKind) {
    case DragKind::Scale: RenderScaleFeedback(context); return;
    case DragKind::Rotate: RenderRotateFeedback(context); return;
    case DragKind::Shear: CSelectMt::RenderShearFeedback(context); return;
    case DragKind::MoveCentre: RenderCentreFeedback(context); return;
    case DragKind::None: return;
    }
}

// The stored angle plus the view's rotation, or the stored angle alone without a view. A cutter
// about to be drawn or being drawn counts as unturned, so its label gets 0.
int CKnifeShapeToolMt::LabelTurnAngle() const
{
    const int mode = GetHitMode();
    if (mode == kHitCreate || mode == kHitCreating)
        return 0;
    const CVantilView* view = GetView();
    return OCAngle::SafeAdd(m_angle, view ? view->GetRotation() : 0);
}

void CKnifeShapeToolMt::RenderScaleFeedback(OrvexGDI::CRenderContextStack& context) const
{
    // The width unless the top or bottom middle is held, the height unless the right or left middle is.
    const bool width = m_handleKind != HandleGeometry::kTop && m_handleKind != HandleGeometry::kBottom;
    // A corner is none of these four kinds, so both sizes show. Holding kTop shows the height
    // alone, kRight the width alone.
    const bool height = m_handleKind != HandleGeometry::kRight && m_handleKind != HandleGeometry::kLeft;
    RenderLabel(context, liveCutterBounds(), width, height);
}

void CKnifeShapeToolMt::renderCreateReadOut(OrvexGDI::CAlphaBitmapRC& context) const
{
    const CRect bounds = liveCutterBounds();
    if (bounds.IsRectEmpty())
        return;
    RenderLabel(context, bounds, true, true);
    if (!m_createFromCentre)
        return;
    // A cross marks the centre of a cutter drawn from it, once the cutter is large enough to show it clear.
    CRect tile = bounds;
    // The label takes the bounds in spread coordinates, while the cross is measured and drawn in
    // tile coordinates, so a copy is converted.
    GetSpreadToTileTransform(currentSpread(), true).ApplyToMaxRect(tile);
    tile.NormalizeRect();
    const int least = PixelsToTile(kCutterCrossMinPixels);
    if (tile.Width() < least || tile.Height() < least)
        return;
    const CPoint c = tile.CenterPoint();
    // The arms reach at most 5 pixels from the centre. A cutter that passes the 20 pixel test has
    // about 10 on each side, which leaves a gap between cross and outline.
    const int before = PixelsToTile(4);
    const int after = PixelsToTile(5);
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(255),
                                                        double(std::max(1, PixelsToTile(1)))));
    DrawLine(context, CPoint(c.x - before, c.y), CPoint(c.x + after, c.y));
    DrawLine(context, CPoint(c.x, c.y - before), CPoint(c.x, c.y + after));
}

void CKnifeShapeToolMt::RenderRotateFeedback(OrvexGDI::CRenderContextStack& context) const
{
    // The handle list only tells whether a centre is to be shown; the position comes from the
    // cutter itself, in spread coordinates.
    const HandleGeometry::HandleList centres = GetCutterCentreHandle();
    if (centres.IsEmpty())
        return;
    const CPtr<CQShapeDo> cutter = GetCutter();
    if (!cutter)
        return;
    CPoint c = cutter->PeekRotationCenter();
    GetSpreadToTileTransform(currentSpread(), true).ApplyTo(c);
    const COLORREF colour = GetLayerHighlightColour();
    const int half = std::max(1, PixelsToTile(GetHandleSize()) / 2);
    const double px = double(std::max(1, PixelsToTile(1)));
    {
        OrvexGDI::CBrushSession white(context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF)));
        OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(colour, kCutterHandleAlpha, px));
        context.Ellipse(SquareAbout(c, half));
    }
    // The cutter's whole turn, upright under the centre.
    const int total = OCAngle::SafeAdd(m_angle, m_liveRotation);
    QString text;
    FormatUnitString(text, u"%u", {kCutterDegreesUnit, total});
    {
        OrvexGDI::CFontSession font(context, MakeFeedbackFont());
        const POINT at{c.x, c.y + half + PixelsToTile(3)};
        // The box found here places both the backing and the text. The second call starts from the
        // box's left top, hence without the centring flag. The backing has to be painted before
        // the text or it would cover it.
        const CRect box = context.TextOutBBox(at, text, OrvexGDI::CRenderContextStack::TextHCentre);
        {
            OrvexGDI::CPenSession none(context, CGDIPen::GetNull());
            OrvexGDI::CBrushSession back(context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF), kCutterLabelBoxAlpha));
            context.Rectangle(box);
        }
        OrvexGDI::CPenSession none(context, CGDIPen::GetNull());
        OrvexGDI::CBrushSession ink(context, MakePtr<CGDIBrush>(colour, kCutterHandleAlpha));
        context.TextOutBBox(POINT{box.left, box.top}, text, 0, true);
    }
    // An arc from straight up round by the turn, and the arms at both its ends.
    const CPoint up(c.x, c.y - PixelsToTile(kCutterArmPixels));
    // The arc's radius is twice that of the centre's circle, so the two stay apart.
    const CPoint arcStart(c.x, c.y - 2 * half);
    // Takes the point by value and returns it turned about c, so up and arcStart keep their places
    // for later calls.
    const auto turned = [&c](CPoint p, int angle) {
        O2DLtGeneral(c, O2DLtRotate(angle)).ApplyTo(p);
        return p;
    };
    std::vector<POINT> arc;
    // The division drops the remainder, so points can lie further apart than the step: a total of
    // 1200 gives 2 steps and points at 0, 600 and 1200. A total under 500 gives one step, just the
    // two ends. The sign is dropped for the count only.
    const int steps = std::max(1, std::abs(total) / kCutterArcStep);
    // Each angle is taken from the total instead of adding up rounded steps, so the last point
    // falls exactly on the total and meets the turned arm. A negative total runs the arc the other
    // way.
    for (int i = 0; i <= steps; ++i)
        arc.push_back(ToPoint(turned(arcStart, int(std::lround(double(total) * i / steps)))));
    OrvexGDI::CBrushSession hollow(context, CGDIBrush::GetNull());
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(colour, kCutterArcAlpha, px));
    if (arc.size() >= 2)
        context.PolyLine(arc.data(), int(arc.size()));
    DrawLine(context, c, up);
    DrawLine(context, c, turned(up, total));
}

void CKnifeShapeToolMt::RenderCentreFeedback(OrvexGDI::CRenderContextStack& context) const
{
    const CPtr<CQShapeDo> cutter = GetCutter();
    if (!cutter)
        return;
    std::optional<CPoint> live;
    {
        // The live centre is copied under the tool lock and the block ends the lock before any
        // drawing. Test and use the copy below; reading m_liveCentre again could give another
        // value.
        std::lock_guard lock(GetToolLock());
        live = m_liveCentre;
    }
    CPoint c = live.value_or(cutter->PeekRotationCenter());
    GetSpreadToTileTransform(currentSpread(), true).ApplyTo(c);
    const COLORREF colour = GetLayerHighlightColour();
    const int half = std::max(1, PixelsToTile(GetHandleSize()) / 2);
    // The wider ring, twice the handle's radius, marks a centre that is being moved. Without a
    // live centre only the plain handle shows, at the cutter's own rotation centre.
    if (live) {
        OrvexGDI::CBrushSession hollow(context, CGDIBrush::GetNull());
        OrvexGDI::CPenSession ring(context, MakePtr<CGDIPen>(colour, BYTE(255), std::max(1.0, std::round(PixelsToTile(1) / 2.0))));
        context.Ellipse(SquareAbout(c, 2 * half));
    }
    OrvexGDI::CBrushSession white(context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF)));
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(colour, BYTE(255), double(std::max(1, PixelsToTile(1)))));
    context.Ellipse(SquareAbout(c, half));
}

// ---- Cursors ----

int CKnifeShapeToolMt::cutterCursorId() const
{
    switch (GetHitMode()) {
    case kHitInside:
    case kHitMoving: return kCutterMoveCursor;
    case kHitShapeHandle:
    // A shape cursor id of 0 means there is none, and the move cursor stands in.
    case kHitShapeHandleDrag: return GetShapeCursorId() ? GetShapeCursorId() : kCutterMoveCursor;
    case kHitCutterHandle:
    // Frame handles leave the switch here, as their cursor also depends on the drag kind and on
    // how the cutter is turned.
    case kHitTransforming: break;
    default: return kCutterCreateCursor;
    }
    const O2DLtGeneral place = CutterToTile();
    // A handle kind without an angle counts as 0, facing up, which is where the cursor tables
    // start.
    const int base = HandleGeometry::HandleAngle(m_handleKind).value_or(0);
    switch (m_dragKind) {
    case DragKind::Scale: return PickHandleCursor(kCutterScaleCursors, 8, base, place);
    case DragKind::Rotate: return PickHandleCursor(kCutterRotateCursors, 8, base, place);
    case DragKind::Shear: return PickHandleCursor(kCutterShearCursors, 4, base, place);
    case DragKind::MoveCentre: return kCutterCentreCursor;
    case DragKind::None: break;
    }
    return kCutterCreateCursor;
}
