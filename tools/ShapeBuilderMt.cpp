/*
 * Merges shapes the pointer is dragged across, and edits the region under it on a click. Hovering
 * asks the region engine for the area at the pointer and keeps it in m_region; a drag fills
 * m_collected and joins those shapes on release, while a press that hardly moves goes to
 * ApplyRegionAt. The drawing code reads both through GetRegion and GetCollected, which hand out
 * copies made under the tool lock. The engine exists only between OnActivate and OnDeactivate, and
 * the methods that use it do nothing without it.
 */
#include "tools/ShapeBuilderMt.h"

#include "commands/CmdJoin.h"
#include "commands/CmdObjectInsert.h"
#include "commands/CmdObjectRemove.h"
#include "commands/SoloModeManager.h"
#include "document/CmdGroupScope.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DStraightLine.h"
#include "platform/kernel/Verify.h"
#include "tools/ToolDrag.h"
#include "view/ShapeBuilderRegions.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr int kShapeBuilderHelpTopic = 56;
constexpr unsigned kStatusMarquee = 1727;
constexpr unsigned kStatusLine = 1728;
constexpr unsigned kStatusIdle = 1729;
constexpr unsigned kStatusAltRegion = 1730;
constexpr unsigned kStatusRegion = 1731;
constexpr UINT kBuilderCursor = 12281;
constexpr UINT kBuilderAltCursor = 12282;
constexpr BYTE kHighlightAlpha = 92;

bool BoxesMeet(const CRect& a, const CRect& b)
{
    // Edges that only touch count as meeting, and so does a box without width or height: a right
    // edge at 100 meets a left edge at 100, but not one at 101.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

O2DPolyPolyCurve CurvesOf(const O2DPolyPolygon& region)
{
    O2DPolyCurve curves;
    O2DPolyPolygon closed = region;
    // Closed on a copy, so the caller's region keeps its own state.
    closed.SetClosed(true);
    curves.AddCurves(closed);
    O2DPolyPolyCurve out;
    out.Add(curves);
    return out;
}

} // namespace

// The drag collects the shapes its line (or with Shift its rectangle) touches; a click edits the region.
class CShapeBuilderMt::BuilderDrag : public CToolDrag {
public:
    explicit BuilderDrag(CShapeBuilderMt& tool) : m_tool(tool) {}

    void Move(UINT flags) override
    {
        if (tooSmall())
            return;
        // Shift is read on each move, so the user can change between line and rectangle during the
        // drag.
        const bool rectangle = (flags & MK_SHIFT) != 0;
        // The list is built anew from the whole line each time, so a shape the line no longer
        // touches drops out again.
        m_tool.setCollected(m_tool.CollectAlong(m_tool.GetDragStart(), m_tool.GetDragCurrent(), rectangle), rectangle);
    }

    void Finish(UINT flags) override
    {
        if (tooSmall()) {
            if (m_tool.m_region) {
                CPoint at = m_tool.GetDragCurrent();
                m_tool.GetTileToSpreadTransform(m_tool.currentSpread(), true).ApplyTo(at);
                // A plain click passes true for keepRegion, a click with Alt passes false.
                m_tool.ApplyRegionAt(at, !IsAltDown());
            }
            return;
        }
        // Collects once more, so the result matches the release point and the Shift state at that
        // moment.
        Move(flags);
        // Copied before the list is emptied, which ends the highlight ahead of the join.
        const std::vector<CPtr<CBaseDo>> collected = m_tool.GetCollected();
        m_tool.setCollected({}, false);
        CVantilDoc* document = m_tool.GetDocument();
        // A join needs two shapes; with fewer, no command runs.
        if (collected.size() < 2 || !document)
            return;
        // The join gets a selection of its own, made from the collected shapes, so it doesn't
        // depend on what the user has selected.
        CSelection target(document);
        for (const CPtr<CBaseDo>& object : collected)
            target.AddObjectOnSpread(object, m_tool.currentSpread());
        document->DoCommand(MakePtr<CCmdJoin>(CCmdJoin::Add), &target);
    }

    // Moving only gathers shapes and leaves the document alone, so emptying the list is all a
    // cancel has to do.
    void Cancel() override { m_tool.setCollected({}, false); }

private:
    bool tooSmall() const
    {
        CRect rect;
        m_tool.GetDragRectTile(rect);
        return m_tool.IsTooSmallOnScreen(rect);
    }
    static bool IsAltDown() { return CBaseMt::IsAltDown(); }

    CShapeBuilderMt& m_tool;
};

CShapeBuilderMt::CShapeBuilderMt() = default;
CShapeBuilderMt::~CShapeBuilderMt() = default;

int CShapeBuilderMt::currentSpread() const
{
    const CVantilView* view = GetView();
    // A negative index, or no view at all, falls back to the first spread.
    return view ? std::max(view->GetCurrentSpreadIndex(), 0) : 0;
}

void CShapeBuilderMt::OnActivate()
{
    CBaseMt::OnActivate();
    if (!m_engine) {
        // The engine gets a callback instead of fixed values, so each call sees the spread and
        // solo group current at that time. It captures this, which holds because the tool owns the
        // engine.
        m_engine = std::make_unique<ShapeBuilderRegions>([this] {
            ShapeBuilderView out;
            CVantilView* view = GetView();
            out.document = GetDocument();
            if (!view)
                return out;
            out.currentSpread = view->GetCurrentSpread();
            if (view->IsSoloModeActive() && view->GetSoloMode())
                out.soloGroup = view->GetSoloMode()->GetSoloContainer();
            return out;
        });
    }
    // The tool works on several shapes or on the layer: a single selected shape is let go.
    if (CSelection* selection = GetSelection(); selection && selection->GetCount() == 1) {
        if (CVantilView* view = GetView())
            view->DeselectObjects();
    }
}

void CShapeBuilderMt::OnDeactivate()
{
    m_engine.reset();
    m_region.reset();
    setCollected({}, false);
    CBaseMt::OnDeactivate();
}

void CShapeBuilderMt::BuildContextBar()
{
    CBaseMt::BuildContextBar();
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kShapeBuilderHelpTopic);
}

// ---- Hover ----

void CShapeBuilderMt::HitTest(UINT, const CPoint& point, int& feedback)
{
    feedback = MouseFeedback::Cursor | MouseFeedback::StatusText;
    SetHitMode(HitMode::None);
    if (!GetView() || !GetDocument() || !m_engine)
        return;
    CPoint at = point;
    GetTileToSpreadTransform(currentSpread(), true).ApplyTo(at);
    // While the pointer stays inside the known region no new search is made; the box test cheaply
    // rejects most points before the exact one. The region therefore stands until the pointer
    // leaves it or ApplyRegionAt or OnDeactivate clears it.
    if (m_region && m_region->GetBBox().PtInRect(at) && O2DGeometry::IsPointInRegion(at, *m_region, true))
        return;
    O2DPolyPolygon found;
    const bool hit = m_engine->FindRegionAt(at, found);
    {
        // The search above runs without the lock; only the swap of the result holds it, so a
        // reader waits briefly.
        std::lock_guard lock(GetToolLock());
        if (hit)
            m_region = std::move(found);
        else
            m_region.reset();
    }
    RedrawFeedbackIfIdle();
}

O2DPolyPolygon CShapeBuilderMt::GetRegion() const
{
    std::lock_guard lock(GetToolLock());
    // An empty polygon stands for no region, which callers test with IsEmpty.
    return m_region ? *m_region : O2DPolyPolygon();
}

// ---- Drags ----

void CShapeBuilderMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (!GetView())
        return;
    // Every press starts the same drag, whatever lies below; BuilderDrag::Finish decides by its
    // size whether it was a click.
    BeginDragInMode(HitMode::Marquee, flags, point);
}

std::unique_ptr<CToolDrag> CShapeBuilderMt::MakeDrag(int hitMode)
{
    if (hitMode == HitMode::Marquee)
        return std::make_unique<BuilderDrag>(*this);
    return CBaseMt::MakeDrag(hitMode);
}

std::vector<CPtr<CBaseDo>> CShapeBuilderMt::CollectAlong(const CPoint& start, const CPoint& current, bool rectangle) const
{
    std::vector<CPtr<CBaseDo>> out;
    if (!m_engine)
        return out;
    const O2DLtGeneral toSpread = GetTileToSpreadTransform(currentSpread(), true);
    CPoint a = start;
    CPoint b = current;
    toSpread.ApplyTo(a);
    toSpread.ApplyTo(b);
    if (!rectangle) {
        O2DStraightLine line;
        line.SetFinite(O2DDblPoint(a), O2DDblPoint(b));
        m_engine->FindCrossedObjects(line, out);
        return out;
    }
    // The rectangle goes onto the spread first, where the shapes' bounds are.
    CRect area(a, b);
    // A drag to the left or upwards gives swapped edges, and BoxesMeet needs them in order.
    area.NormalizeRect();
    CSelection candidates(GetDocument());
    m_engine->GatherCandidates(candidates);
    for (const CPtr<CBaseDo>& object : candidates.GetObjects()) {
        // Only the bounds are compared, so a rectangle over the empty corner of a circle's box
        // collects the circle too.
        if (object && BoxesMeet(object->GetBounds(), area))
            out.push_back(object);
    }
    return out;
}

void CShapeBuilderMt::setCollected(std::vector<CPtr<CBaseDo>> collected, bool rectangle)
{
    std::lock_guard lock(GetToolLock());
    m_collected = std::move(collected);
    m_rectangleMode = rectangle;
}

std::vector<CPtr<CBaseDo>> CShapeBuilderMt::GetCollected() const
{
    std::lock_guard lock(GetToolLock());
    return m_collected;
}

// ---- The click edit ----

bool CShapeBuilderMt::ApplyRegionAt(const CPoint& spreadPoint, bool keepRegion)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    // Works on a copy, so the region stays whole when m_region is cleared below.
    const O2DPolyPolygon region = GetRegion();
    if (!view || !document || !m_engine || region.IsEmpty())
        return false;
    const CSelection* selection = GetSelection();
    // Read before the commands run, since they may change the selection.
    const bool wasEmpty = !selection || selection->IsEmpty();
    std::vector<ShapeBuilderPiece> pieces;
    std::vector<CPtr<CBaseDo>> consumed;
    // The split only fills the two lists; a return here or at the layer check below comes before
    // any command has run.
    if (!m_engine->SplitAtRegion(spreadPoint, region, pieces, consumed, keepRegion))
        return false;

    const CPtr<CSpread> spread = view->GetCurrentSpread();
    CLayer* layer = spread ? spread->GetCurrentLayer() : nullptr;
    if (!layer)
        return false;
    CPtr<CContainerDo> container;
    // In solo mode the new pieces go into the soloed container; otherwise the container stays
    // null.
    if (view->IsSoloModeActive() && view->GetSoloMode())
        container = view->GetSoloMode()->GetSoloContainer();
    {
        // These braces end the group before the region is cleared and the overlay redrawn.
        CCmdGroupScope group(document);
        CSelection removed(document);
        for (const CPtr<CBaseDo>& object : consumed)
            removed.AddObjectOnSpread(object, currentSpread());
        if (!removed.IsEmpty())
            group.DoCommandOn(MakePtr<CCmdObjectRemove>(QString(), true), &removed);
        for (const ShapeBuilderPiece& piece : pieces) {
            // Only objects without a layer link are inserted; a piece that already has one stays
            // where it is.
            if (!piece.object || piece.object->GetLayerLink())
                continue;
            auto insert = MakePtr<CCmdObjectInsert>(document, spread.get(), layer, container.get(), piece.zOrder, 1,
                                                    QString());
            insert->AddObject(piece.object);
            group.DoCommandOn(insert, nullptr);
        }
    }
    {
        std::lock_guard lock(GetToolLock());
        // The region describes the outlines from before the edit. HitTest would keep it while the
        // pointer is inside, so it is dropped here to force a new search.
        m_region.reset();
    }
    // If nothing was selected at the start, nothing stays selected at the end.
    if (wasEmpty)
        view->DeselectObjects();
    RedrawOverlay();
    return true;
}

// ---- Feedback ----

void CShapeBuilderMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context)
        return;
    const COLORREF colour = GetLayerHighlightColour();
    const O2DLtGeneral toTile = GetSpreadToTileTransform(currentSpread(), true);
    const std::vector<CPtr<CBaseDo>> collected = GetCollected();
    if (!collected.empty()) {
        // All outlines go into one curve drawn by a single call, rather than one translucent layer
        // per object piling up where shapes overlap.
        O2DPolyCurve first;
        for (const CPtr<CBaseDo>& object : collected) {
            O2DPolyPolyCurve outline;
            object->GetOutline(outline, false);
            if (outline.GetSize() > 0)
                for (int i = 0; i < outline.GetAt(0).GetSize(); ++i)
                    first.Add(outline.GetAt(0).GetAt(i));
        }
        first.Transform(toTile);
        O2DPolyPolyCurve shapes;
        shapes.Add(first);
        OrvexGDI::CBrushSession brush(*context, MakePtr<CGDIBrush>(colour, kHighlightAlpha));
        // At least 1 wide, also when a pixel converts to 0 tile units.
        OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(colour, kHighlightAlpha, double(std::max(1, PixelsToTile(1)))));
        context->DrawOutline(shapes);
    }
    if (!IsDragging())
        return;
    CRect rect;
    GetDragRectTile(rect);
    // The same size test as in BuilderDrag, so a press that will count as a click draws no line.
    if (IsTooSmallOnScreen(rect))
        return;
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(colour, BYTE(200), double(std::max(1, PixelsToTile(1)))));
    if (IsRectangleMode()) {
        context->Rectangle(rect);
        return;
    }
    const POINT line[] = {{GetDragStart().x, GetDragStart().y}, {GetDragCurrent().x, GetDragCurrent().y}};
    context->PolyLine(line, 2);
}

void CShapeBuilderMt::RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context)
{
    const O2DPolyPolygon region = GetRegion();
    if (!context || region.IsEmpty())
        return;
    O2DPolyPolyCurve shape = CurvesOf(region);
    shape.Transform(GetSpreadToTileTransform(currentSpread(), true));
    const COLORREF colour = GetLayerHighlightColour();
    OrvexGDI::CBrushSession brush(*context, MakePtr<CGDIBrush>(colour, kHighlightAlpha));
    // The region is shown by its fill alone, without a border.
    OrvexGDI::CPenSession pen(*context, CGDIPen::GetNull());
    context->DrawOutline(shape);
}

CRect CShapeBuilderMt::GetFeedbackBounds() const
{
    // Has to cover whatever the two render methods draw: the collected shapes, the region and the
    // drag's line or rectangle. Anything new drawn there needs its box added here.
    CRect bounds = CBaseMt::GetFeedbackBounds();
    const O2DLtGeneral toTile = GetSpreadToTileTransform(currentSpread(), true);
    // One handle's size around each box leaves room for the pen, which reaches past the bounds.
    const int margin = PixelsToTile(GetHandleSize());
    for (const CPtr<CBaseDo>& object : GetCollected()) {
        CRect box = object->GetBounds();
        toTile.ApplyToMaxRect(box);
        box.InflateRect(margin, margin);
        bounds = UnionOf(bounds, box);
    }
    if (const O2DPolyPolygon region = GetRegion(); !region.IsEmpty()) {
        CRect box = region.GetBBox();
        toTile.ApplyToMaxRect(box);
        box.InflateRect(margin, margin);
        bounds = UnionOf(bounds, box);
    }
    if (IsDragging()) {
        CRect drag;
        GetDragRectTile(drag);
        // A level or upright line has a drag rectangle without height or width; the margin gives
        // it an area.
        drag.InflateRect(margin, margin);
        bounds = UnionOf(bounds, drag);
    }
    return bounds;
}

bool CShapeBuilderMt::GetCursor(HCURSOR& out) const
{
    if (IsPanning())
        return CBaseMt::GetCursor(out);
    // Alt shows its own cursor because it changes what a click does.
    out = LoadCursor(IsAltDown() ? kBuilderAltCursor : kBuilderCursor);
    return true;
}

bool CShapeBuilderMt::GetStatusText(QString& out, SelectionFeedback&) const
{
    unsigned id = kStatusIdle;
    // A drag comes first, since a region found before the press may still be set while the line is
    // drawn.
    if (IsDragging())
        id = IsRectangleMode() ? kStatusMarquee : kStatusLine;
    else if (!GetRegion().IsEmpty())
        id = IsAltDown() ? kStatusAltRegion : kStatusRegion;
    out = LoadResString(id);
    return true;
}
