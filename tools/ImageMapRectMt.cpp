/*
 * Turns a mouse drag into a rectangular hotspot. OnButtonDown begins a ToolAreaDrag, MakeDrag
 * answers that mode with a CRectDrag, and the drag writes its spread and rectangle into the tool,
 * where the bounds, drawing and status methods read them. The rectangle stays in spread
 * coordinates and becomes tile space just for drawing, bounds and the size test.
 * CreateHotspotFromRect and RenderShape are virtual, so a derived tool can change the shape and
 * keep the drag.
 */
#include "tools/ImageMapRectMt.h"

#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DCurve.h"
#include "tools/ToolDrag.h"
#include "tools/WebToolLayer.h"

// The rectangle follows the mouse, snapped; the release makes the hotspot unless it is too small on screen.
class CImageMapRectMt::CRectDrag : public CToolDrag {
public:
    explicit CRectDrag(CImageMapRectMt& tool) : m_tool(tool) {}

    // The spread is fixed at the press, so a drag that wanders over another spread still makes its
    // hotspot on the first one.
    void Start() override { m_tool.m_dragSpread = m_tool.GetSpreadIndexAt(m_tool.GetDragStart()); }

    void Move(UINT flags) override { m_tool.GetDragRect(m_tool.m_dragRect, flags); }

    void Finish(UINT) override
    {
        CRect tile;
        m_tool.GetDragRectTile(tile);
        if (m_tool.m_dragRect.IsRectEmpty() || m_tool.IsTooSmallOnScreen(tile))
            return;
        m_tool.CreateHotspotFromRect(m_tool.m_dragSpread, m_tool.m_dragRect);
    }

private:
    CImageMapRectMt& m_tool;
};

bool CImageMapRectMt::CreateHotspotFromRect(int spreadIndex, const CRect& rect)
{
    O2DCurve curve;
    curve.AddRect(rect);
    return CreateHotspot(spreadIndex, curve, true);
}

void CImageMapRectMt::HitTest(UINT, const CPoint& point, int& feedback)
{
    SetHitPoint(point);
    // Hovering sets no mode of its own; RenderDragRect relies on ToolAreaDrag standing for a drag.
    SetHitMode(HitMode::None);
    feedback = MouseFeedback::Cursor | MouseFeedback::StatusText;
}

void CImageMapRectMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (GetView())
        BeginDragInMode(HitMode::ToolAreaDrag, flags, point);
}

std::unique_ptr<CToolDrag> CImageMapRectMt::MakeDrag(int hitMode)
{
    if (hitMode == HitMode::ToolAreaDrag)
        return std::make_unique<CRectDrag>(*this);
    return CImageMapMt::MakeDrag(hitMode);
}

void CImageMapRectMt::ResetDragState()
{
    m_dragRect.SetRectEmpty();
    CImageMapMt::ResetDragState();
}

CRect CImageMapRectMt::dragRectTile() const
{
    CRect tile = m_dragRect;
    // An empty rectangle returns before the transform, so m_dragSpread is not used while it may
    // still be -1.
    if (tile.IsRectEmpty())
        return CRect();
    GetSpreadToTileTransform(m_dragSpread, false).ApplyToMaxRect(tile);
    tile.NormalizeRect();
    return tile;
}

CRect CImageMapRectMt::GetFeedbackBounds() const
{
    const CRect base = CImageMapMt::GetFeedbackBounds();
    if (!IsDragging() || m_dragRect.IsRectEmpty())
        return base;
    const CRect tile = dragRectTile();
    CRect feedback = tile;
    // The slack covers the outline, which is one pixel wide and lies partly outside the rectangle.
    const int slack = PixelsToTile(2);
    feedback.InflateRect(slack, slack);
    if (ShowsPositionReadout())
        feedback = UnionOf(feedback, GetPositionReadoutBounds(tile.TopLeft()));
    return UnionOf(base, feedback);
}

void CImageMapRectMt::RenderDragRect(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context || GetHitMode() != HitMode::ToolAreaDrag || m_dragRect.IsRectEmpty()) {
        CImageMapMt::RenderDragRect(context);
        return;
    }
    const CRect tile = dragRectTile();
    RenderShape(*context, tile);
    // The tile corner says where the readout goes, the spread corner what it reads.
    if (ShowsPositionReadout())
        RenderPositionReadout(*context, tile.TopLeft(), m_dragRect.TopLeft());
}

void CImageMapRectMt::RenderShape(OrvexGDI::CAlphaBitmapRC& context, const CRect& tile)
{
    CPenSession pen(context, MakePtr<OrvexGDI::CGDIPen>(kFeedbackColour, BYTE(255), double(PixelsToTile(1))));
    CBrushSession brush(context, MakePtr<OrvexGDI::CGDIBrush>(kFeedbackColour, kFeedbackOpacity));
    context.Rectangle(tile);
}

bool CImageMapRectMt::GetStatusText(QString& out, SelectionFeedback&) const
{
    out = IsDragging() ? FormatDragStatus(GetDragTextId(), m_dragRect) : LoadResString(GetIdleTextId());
    return true;
}

HCURSOR CImageMapRectMt::GetToolCursor() const { return WebToolLayer::kHotspotRectangleCursor; }
