// The layer handles of the 3D decoupage tool: four tracks around the sheet on which handles set the width (or
// size), height and offsets of the selected layer end. Each drag step is a temporary edit; the release leaves
// one undo step, or none when the drag was too small to mean anything.
#include "tools/DecoupageMouseTool.h"

#include "decor/DecoupageDrawObject.h"
#include "decor/EditDecoupageCommand.h"
#include "document/Preferences.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/FontSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "tools/ToolDrag.h"
#include "tools/ToolModes.h"

#include <algorithm>
#include <cmath>

namespace {

// The hints and read-outs of the handle kinds; the size's when the size is linked.
constexpr unsigned kDecoupageSizeHint = 16013;
// Formats for HandleReadOut, which passes them one double, the value in percent.
constexpr unsigned kDecoupageSizeReadOut = 16004;
// This array and the next are indexed by HandleKind, so their entries must stay in the order
// width, height, horizontal offset, vertical offset.
constexpr unsigned kDecoupageHints[] = {16009, 16010, 16011, 16012};
constexpr unsigned kDecoupageReadOuts[] = {16005, 16006, 16007, 16008};
constexpr HCURSOR kDecoupageHandleCursor = 148;

// The width and horizontal offset tracks run along the top and bottom of the sheet, the other two
// down its sides. HandleValueAt uses this to choose the coordinate it reads, renderLayerHandles to
// turn the end ticks.
bool DecoupageTrackIsHorizontal(int kind)
{
    return kind == DecoupageMouseTool::kWidthHandle || kind == DecoupageMouseTool::kXOffsetHandle;
}

} // namespace

// ---- Geometry ----

DecoupageMouseTool::Track DecoupageMouseTool::HandleTrack(const CRect& r, int kind, int away, int inset)
{
    // Each track runs left to right or top to bottom, an order HandleValueAt relies on when it
    // takes first as the low end. With bounds (0, 0, 1000, 600), away 20 and inset 5, the width
    // track goes from (5, -20) to (995, -20) and the vertical offset track from (1020, 5) to
    // (1020, 595).
    switch (kind) {
    case kWidthHandle: return {{r.left + inset, r.top - away}, {r.right - inset, r.top - away}};
    case kHeightHandle: return {{r.left - away, r.top + inset}, {r.left - away, r.bottom - inset}};
    case kXOffsetHandle: return {{r.left + inset, r.bottom + away}, {r.right - inset, r.bottom + away}};
    case kYOffsetHandle: return {{r.right + away, r.top + inset}, {r.right + away, r.bottom - inset}};
    default: OC_VERIFY(false); return {};
    }
}

bool DecoupageMouseTool::IsSizeLinked(const DecoupageDrawObject& sheet, int selector)
{
    // Any one of three conditions links the size: no height of its own stored for the end, layers
    // that scale, or fewer than two layers. Only the wording of the width handle's hint and
    // read-out depends on it here; the edit still sets LayerWidth alone.
    return !DecoupageDrawObject::IsFactorSet(sheet.GetStoredLayerHeight(selector)) || sheet.GetScaleLayers() ||
           sheet.GetLayerCount() < 2;
}

bool DecoupageMouseTool::HasHeightHandle(const DecoupageDrawObject& sheet)
{
    // Stricter than the opposite of IsSizeLinked: an end whose height is not set yet still gets
    // the handle, since dragging it is how a height comes to be set.
    return !sheet.GetScaleLayers() && sheet.GetLayerCount() >= 2;
}

double DecoupageMouseTool::HandleFraction(const DecoupageDrawObject& sheet, int kind, int selector)
{
    // An empty range gives 0 instead of a division by zero. Values are not clamped, so one outside
    // its limits would put the handle beyond the end of its track.
    auto within = [](double value, double low, double high) { return high > low ? (value - low) / (high - low) : 0.0; };
    switch (kind) {
    case kWidthHandle:
        return within(sheet.GetLayerWidth(selector), DecoupageDrawObject::GetMinLayerWidth(selector),
                      DecoupageDrawObject::GetMaxLayerWidth(selector));
    case kHeightHandle:
        return within(sheet.GetLayerHeight(selector), DecoupageDrawObject::GetMinLayerHeight(selector),
                      DecoupageDrawObject::GetMaxLayerHeight(selector));
    // Offsets are already fractions of the track and need no scaling.
    case kXOffsetHandle: return sheet.GetLayerXOffset(selector);
    case kYOffsetHandle: return sheet.GetLayerYOffset(selector);
    default: OC_VERIFY(false); return 0.0;
    }
}

CPoint DecoupageMouseTool::PointAlong(const Track& track, double fraction)
{
    // Rounded to whole units: a quarter of the way from x 100 to x 500 is 200. The fraction is
    // used as given, without clamping.
    const double x = track.first.x + fraction * (track.second.x - track.first.x);
    const double y = track.first.y + fraction * (track.second.y - track.first.y);
    return {int(std::lround(x)), int(std::lround(y))};
}

float DecoupageMouseTool::HandleValueAt(const Track& track, int kind, int selector, const CPoint& point)
{
    // Only the coordinate along the track counts, so the cursor may stray sideways from it during
    // a drag without changing the value.
    const bool horizontal = DecoupageTrackIsHorizontal(kind);
    const double start = horizontal ? track.first.x : track.first.y;
    const double end = horizontal ? track.second.x : track.second.y;
    const double at = horizontal ? point.x : point.y;
    // A track without length, as on a sheet no wider than twice the inset, gives no scale to
    // divide by. Offsets then read as the centre and factors as 0, the same values
    // DoubleClickAction submits.
    if (end <= start)
        return kind == kXOffsetHandle || kind == kYOffsetHandle ? 0.5f : 0.0f;
    if (kind == kXOffsetHandle || kind == kYOffsetHandle)
        return float((std::clamp(at, start, end) - start) / (end - start));
    const bool width = kind == kWidthHandle;
    const float low = width ? DecoupageDrawObject::GetMinLayerWidth(selector)
                            : DecoupageDrawObject::GetMinLayerHeight(selector);
    const float high = width ? DecoupageDrawObject::GetMaxLayerWidth(selector)
                             : DecoupageDrawObject::GetMaxLayerHeight(selector);
    // The low side is clamped before scaling and the high side after it. With limits 0.5 and 1.0
    // on a track from 100 to 500, a point at 300 gives 0.5 * 0.5 + 0.5 = 0.75; one at 700 gives
    // 1.25, which the last line cuts to 1.0; one at 50 counts as 100 and gives 0.5.
    const float value = (high - low) * float((std::max(at, start) - start) / (end - start)) + low;
    return std::min(value, high);
}

DecoupageEdit DecoupageMouseTool::HandleEdit(int kind, int selector, float value)
{
    // Just one member is filled, paired with the layer end it applies to; the others keep their
    // initial state. An unknown kind trips the check and returns the edit with none filled.
    DecoupageEdit edit;
    const DecoupageEdit::Pair pair(selector, value);
    switch (kind) {
    case kWidthHandle: edit.LayerWidth = pair; break;
    case kHeightHandle: edit.LayerHeight = pair; break;
    case kXOffsetHandle: edit.LayerXOffset = pair; break;
    case kYOffsetHandle: edit.LayerYOffset = pair; break;
    default: OC_VERIFY(false); break;
    }
    return edit;
}

// ---- On the view ----

DecoupageDrawObject* DecoupageMouseTool::TrackedSheet() const
{
    // Looked up afresh on each call, so the handles follow the present selection and no sheet
    // pointer is held between events. Callers have to test for null each time.
    const CSelection* current = GetSelection();
    if (!current)
        return nullptr;
    const std::vector<DecoupageDrawObject*> sheets = SelectedDecoupages(*current);
    return sheets.empty() ? nullptr : sheets.front();
}

DecoupageMouseTool::Track DecoupageMouseTool::GetHandleTrack(int kind) const
{
    DecoupageDrawObject* sheet = TrackedSheet();
    if (!sheet)
        return {};
    // Distances start as pixels and are converted at the present zoom, so the tracks keep their
    // distance on screen. A handle size of 8 puts a track 16 pixels outside the line bounds and
    // draws its ends in by 4.
    const int size = GetHandleSize();
    return HandleTrack(sheet->GetLineBounds(), kind, PixelsToTile(2 * size), PixelsToTile(size) / 2);
}

CPoint DecoupageMouseTool::GetHandlePosition(int kind) const
{
    const DecoupageDrawObject* sheet = TrackedSheet();
    // Without a sheet this is the origin, which can't be told from a real position; callers check
    // TrackedSheet first where it matters.
    return sheet ? PointAlong(GetHandleTrack(kind), HandleFraction(*sheet, kind, m_layerSelector)) : CPoint();
}

std::vector<int> DecoupageMouseTool::shownHandles() const
{
    const DecoupageDrawObject* sheet = TrackedSheet();
    if (!sheet)
        return {};
    // Both hit testing and drawing take their kinds from here, so a handle that is not drawn can't
    // be hit either.
    if (m_activeHandle != kNoHandle)
        return {m_activeHandle};
    std::vector<int> kinds = {kWidthHandle, kXOffsetHandle, kYOffsetHandle};
    // Inserted second to keep the order of HandleKind. The order also decides hits: where two
    // handles overlap, HitTest takes the earlier kind.
    if (HasHeightHandle(*sheet))
        kinds.insert(kinds.begin() + 1, kHeightHandle);
    return kinds;
}

CPoint DecoupageMouseTool::tileToSpread(const CPoint& tilePoint) const
{
    const CSelection* current = GetSelection();
    // With no selection there is no spread to map to, and the point comes back unchanged.
    CPoint point = tilePoint;
    if (current)
        GetTileToSpreadTransform(current->GetSpreadIndex(), true).ApplyTo(point);
    return point;
}

void DecoupageMouseTool::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    // Cleared first, so that no handle from an earlier test stays hovered when the point falls
    // through to the select tool. Here -1 means none, while m_activeHandle uses kNoHandle, which
    // is 4.
    m_hoveredHandle = -1;
    const CPoint at = tileToSpread(point);
    // The target is a square reaching the handle size plus 3 pixels to each side of the centre,
    // larger than the drawn circle and so easier to hit.
    const int reach = PixelsToTile(GetHandleSize() + 3);
    for (const int kind : shownHandles()) {
        const CPoint handle = GetHandlePosition(kind);
        if (std::abs(handle.x - at.x) <= reach && std::abs(handle.y - at.y) <= reach) {
            m_hoveredHandle = kind;
            // A handle of the tool's own: a double click on it comes to DoubleClickAction as it stands.
            SetHitMode(HitMode::ToolHandle);
            SetHitPoint(point);
            feedback = 3;
            return;
        }
    }
    CSelectMt::HitTest(flags, point, feedback);
}

bool DecoupageMouseTool::SubmitHandleDrag(const CPoint& tilePoint, bool temporary)
{
    CVantilDoc* document = GetDocument();
    if (!document || m_activeHandle == kNoHandle || !TrackedSheet())
        return false;
    // The handle moves by as much as the cursor did since the press, so grabbing it off centre
    // doesn't make it jump. A handle at x 400 pressed at 404 and dragged to 454 asks for the value
    // at 450.
    const CPoint now = tileToSpread(tilePoint);
    const CPoint moved(m_dragStartPosition.x + now.x - m_dragStartPoint.x,
                       m_dragStartPosition.y + now.y - m_dragStartPoint.y);
    auto command = MakePtr<EditDecoupageCommand>();
    command->Edit = HandleEdit(m_activeHandle, m_layerSelector,
                               HandleValueAt(GetHandleTrack(m_activeHandle), m_activeHandle, m_layerSelector, moved));
    command->SetTemporary(temporary);
    return document->DoCommand(CPtr<OCCmd>(command));
}

// One handle drag: temporary edits while it moves, one lasting edit on a release that moved far enough; a drag
// that ends without one takes its temporary edits back.
class DecoupageMouseTool::HandleDrag : public CToolDrag {
public:
    explicit HandleDrag(DecoupageMouseTool& tool) : m_tool(tool) {}

    void Start() override
    {
        // Kept apart from m_hoveredHandle, which each HitTest resets. Setting it also makes
        // shownHandles return this one kind.
        m_tool.m_activeHandle = m_tool.m_hoveredHandle;
        // Has to be read before the first Move: the position comes from the sheet's own value,
        // which the temporary edits change.
        m_tool.m_dragStartPosition = m_tool.GetHandlePosition(m_tool.m_activeHandle);
        m_tool.m_dragStartPoint = m_tool.tileToSpread(m_tool.GetDragStart());
    }

    void Move(UINT) override
    {
        m_tool.SubmitHandleDrag(m_tool.GetDragCurrent(), true);
        m_moved = true;
    }

    void Finish(UINT) override
    {
        // A drag to the left or upwards gives a rectangle with negative sides, so it is normalized
        // before its size is judged.
        const CRect dragged(m_tool.GetDragStart(), m_tool.GetDragCurrent());
        CRect normal = dragged;
        normal.NormalizeRect();
        // Submitting has to come before m_activeHandle is cleared, because SubmitHandleDrag does
        // nothing without an active handle.
        if (!m_tool.IsTooSmallOnScreen(normal))
            m_tool.SubmitHandleDrag(m_tool.GetDragCurrent(), false);
        else
            dropTemporary();
        m_tool.m_activeHandle = kNoHandle;
    }

    void Cancel() override
    {
        dropTemporary();
        m_tool.m_activeHandle = kNoHandle;
    }

private:
    void dropTemporary()
    {
        // A press released without any Move submitted no temporary edit, so nothing is undone
        // then.
        CVantilDoc* document = m_tool.GetDocument();
        if (m_moved && document && document->GetCmdStack())
            document->GetCmdStack()->UndoTemporary();
    }

    DecoupageMouseTool& m_tool;
    bool m_moved = false;
};

void DecoupageMouseTool::OnButtonDown(UINT flags, const CPoint& point)
{
    // Relies on an earlier HitTest having set both the hovered handle and the hit mode.
    if (m_hoveredHandle < 0 || GetHitMode() != HitMode::ToolHandle) {
        CSelectMt::OnButtonDown(flags, point);
        return;
    }
    // The mode changes from ToolHandle to Tool as the drag begins; MakeDrag and isDraggingHandle
    // recognise a handle drag by it. If the layer can't be edited, the press ends here and is not
    // passed on to the select tool.
    if (CheckLayerEditableAt(point))
        BeginDragInMode(HitMode::Tool, flags, point);
}

std::unique_ptr<CToolDrag> DecoupageMouseTool::MakeDrag(int hitMode)
{
    if (hitMode == HitMode::Tool && m_hoveredHandle >= 0)
        return std::make_unique<HandleDrag>(*this);
    return CSelectMt::MakeDrag(hitMode);
}

void DecoupageMouseTool::DoubleClickAction(const CPoint& point)
{
    CVantilDoc* document = GetDocument();
    if (m_hoveredHandle < 0 || !document || !TrackedSheet()) {
        CSelectMt::DoubleClickAction(point);
        return;
    }
    // Width and height back to not set, so the sheet's defaults apply again; offsets to the centre.
    const bool factor = m_hoveredHandle == kWidthHandle || m_hoveredHandle == kHeightHandle;
    auto command = MakePtr<EditDecoupageCommand>();
    command->Edit = HandleEdit(m_hoveredHandle, m_layerSelector, factor ? 0.0f : 0.5f);
    document->DoCommand(CPtr<OCCmd>(command));
}

void DecoupageMouseTool::RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context)
{
    // The base class draws first, so the layer handles lie on top of its drawing.
    CSelectMt::RenderHandlesAndButtons(context);
    if (context)
        renderLayerHandles(*context);
}

void DecoupageMouseTool::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    CSelectMt::RenderToolFeedback(context);
    if (!context)
        return;
    renderLayerHandles(*context);
}

bool DecoupageMouseTool::isDraggingHandle() const
{
    // Narrower than IsDragging alone, since moves and other drags of the select tool also run
    // through this class.
    return IsDragging() && GetHitMode() == HitMode::Tool && m_activeHandle != kNoHandle && TrackedSheet();
}

QString DecoupageMouseTool::GetDragLabelText() const
{
    const DecoupageDrawObject* sheet = TrackedSheet();
    const int mode = GetHitMode();
    if (!sheet || (mode != HitMode::Tool && mode != HitMode::ToolHandle))
        return {};
    // With neither a dragged nor a hovered handle this passes -1, for which HandleReadOut returns
    // an empty string.
    return HandleReadOut(*sheet, m_activeHandle != kNoHandle ? m_activeHandle : m_hoveredHandle, m_layerSelector);
}

int DecoupageMouseTool::GetLabelOffset() const
{
    return PixelsToTile(2 * GetHandleSize());
}

CPoint DecoupageMouseTool::GetDragLabelAnchor() const
{
    const CSelection* current = GetSelection();
    CPoint handle = GetHandlePosition(m_activeHandle);
    // The handle is in spread coordinates and must be mapped before the offset, which is in tile
    // units, is added.
    if (current)
        GetSpreadToTileTransform(current->GetSpreadIndex(), true).ApplyTo(handle);
    const int offset = GetLabelOffset();
    return {handle.x + offset, handle.y + offset};
}

CRect DecoupageMouseTool::GetFeedbackBounds() const
{
    CRect bounds = CSelectMt::GetFeedbackBounds();
    const CSelection* current = GetSelection();
    if (!isDraggingHandle() || !current)
        return bounds;
    // Room for the longest read-out in the feedback font beside the dragged handle.
    const CPoint anchor = GetDragLabelAnchor();
    const int font = GetNodeHandleSize();
    // With a font size of 8, for instance, this reserves 144 by 16 pixels from the anchor.
    bounds = UnionOf(bounds, CRect(anchor.x, anchor.y, anchor.x + PixelsToTile(18 * font),
                                   anchor.y + PixelsToTile(2 * font)));
    // The dragged handle's track lies outside the selection: it and the handle's reach around its ends.
    const O2DLtGeneral toTile = GetSpreadToTileTransform(current->GetSpreadIndex(), true);
    const int reach = PixelsToTile(GetHandleSize());
    // All four tracks count, although only the dragged one is drawn during the drag.
    for (const int kind : {kWidthHandle, kHeightHandle, kXOffsetHandle, kYOffsetHandle}) {
        const Track track = GetHandleTrack(kind);
        // Taken by value because ApplyTo changes the point in place.
        for (CPoint end : {track.first, track.second}) {
            toTile.ApplyTo(end);
            const CRect around(end.x - reach, end.y - reach, end.x + reach, end.y + reach);
            bounds = UnionOf(bounds, around);
        }
    }
    return bounds;
}

QString DecoupageMouseTool::HandleReadOut(const DecoupageDrawObject& sheet, int kind, int selector)
{
    // Guards the array indexes below against both values for no handle, -1 and kNoHandle.
    if (kind < kWidthHandle || kind > kYOffsetHandle)
        return {};
    const bool size = kind == kWidthHandle && IsSizeLinked(sheet, selector);
    // In the order of HandleKind, as kind is the index.
    const float values[] = {sheet.GetLayerWidth(selector), sheet.GetLayerHeight(selector),
                            sheet.GetLayerXOffset(selector), sheet.GetLayerYOffset(selector)};
    // Factors and offsets are both shown as percentages: 0.9 reads 90 and a centred offset of 0.5
    // reads 50.
    return QString::asprintf(LoadResString(size ? kDecoupageSizeReadOut : kDecoupageReadOuts[kind]).toUtf8().constData(),
                             double(values[kind]) * 100.0);
}

bool DecoupageMouseTool::GetCursor(HCURSOR& out) const
{
    const int mode = GetHitMode();
    const bool onHandle = mode == HitMode::ToolHandle && m_hoveredHandle >= kWidthHandle &&
                          m_hoveredHandle <= kYOffsetHandle;
    if (!onHandle && !isDraggingHandle())
        return CSelectMt::GetCursor(out);
    out = LoadCursor(kDecoupageHandleCursor);
    return true;
}

bool DecoupageMouseTool::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    const DecoupageDrawObject* sheet = TrackedSheet();
    // Tested before the hover case, so the live value replaces the hint once a drag runs.
    if (sheet && IsDragging() && m_activeHandle != kNoHandle) {
        out = HandleReadOut(*sheet, m_activeHandle, m_layerSelector);
        return true;
    }
    if (sheet && GetHitMode() == HitMode::ToolHandle && m_hoveredHandle >= kWidthHandle &&
        m_hoveredHandle <= kYOffsetHandle) {
        const bool size = m_hoveredHandle == kWidthHandle && IsSizeLinked(*sheet, m_layerSelector);
        out = LoadResString(size ? kDecoupageSizeHint : kDecoupageHints[m_hoveredHandle]);
        return true;
    }
    return CSelectMt::GetStatusText(out, frame);
}

void DecoupageMouseTool::renderLayerHandles(OrvexGDI::CAlphaBitmapRC& context) const
{
    const CSelection* current = GetSelection();
    if (!current || !TrackedSheet())
        return;
    const O2DLtGeneral toTile = GetSpreadToTileTransform(current->GetSpreadIndex(), true);
    const double px = PixelsToTile(1);
    const int size = GetHandleSize();
    // The lower bound of 1 keeps ticks and circles at least a pixel in reach when the integer
    // division gives 0. A handle size of 8 gives ticks of 2 pixels to each side and a radius of 4.
    const int tick = PixelsToTile(std::max(size / 3, 1));
    const int radius = PixelsToTile(std::max(size / 2, 1));
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(192), px));
    OrvexGDI::CBrushSession fill(context, MakePtr<CGDIBrush>(RGB(255, 255, 255)));
    for (const int kind : shownHandles()) {
        Track track = GetHandleTrack(kind);
        CPoint handle = GetHandlePosition(kind);
        toTile.ApplyTo(track.first);
        toTile.ApplyTo(track.second);
        toTile.ApplyTo(handle);
        const POINT line[] = {track.first, track.second};
        context.PolyLine(line, 2);
        const bool horizontal = DecoupageTrackIsHorizontal(kind);
        for (const CPoint& end : {track.first, track.second}) {
            // The tick stands across the track: upright on a horizontal one, level on a vertical
            // one.
            const POINT across[] = {horizontal ? CPoint(end.x, end.y - tick) : CPoint(end.x - tick, end.y),
                                    horizontal ? CPoint(end.x, end.y + tick) : CPoint(end.x + tick, end.y)};
            context.PolyLine(across, 2);
        }
        // Drawn after the track, so the white fill covers the line beneath the handle.
        context.Ellipse(CRect(handle.x - radius, handle.y - radius, handle.x + radius, handle.y + radius));
    }
}
