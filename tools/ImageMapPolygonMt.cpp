/*
 * Treats a whole series of clicks as one drag that builds a polygon. The corners live in the tool,
 * where CPolygonDrag changes them and the bounds and drawing code read them. The last entry is
 * provisional and follows the mouse until a click fixes it. Finish turns the list into a hotspot,
 * so it must run before ResetDragState clears the corners.
 */
#include "tools/ImageMapPolygonMt.h"

#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "tools/ImageMapRectMt.h"
#include "tools/ToolDrag.h"

namespace {

constexpr unsigned kPolygonIdleText = 1305;
constexpr unsigned kPolygonDragText = 1314;

} // namespace

// The last corner follows the mouse; a click adds a corner, one on the last corner closes the polygon.
class CImageMapPolygonMt::CPolygonDrag : public CToolDrag {
public:
    explicit CPolygonDrag(CImageMapPolygonMt& tool) : m_tool(tool) {}

    void Start() override
    {
        // The spread is fixed by the press; later corners are converted to this spread even if the
        // mouse leaves it.
        m_tool.m_spread = m_tool.GetSpreadIndexAt(m_tool.GetDragStart());
        // Two equal entries: the first is the fixed start, the second is the one that Move
        // overwrites.
        m_tool.m_corners = {m_tool.GetDragStart(), m_tool.GetDragStart()};
        m_tool.m_released = false;
    }

    void Move(UINT) override
    {
        if (!m_tool.m_corners.empty())
            m_tool.m_corners.back() = m_tool.GetDragCurrent();
    }

    // Example: press and release at A leave {A, A}; moving to B and clicking gives {A, B, B};
    // moving to C and clicking gives {A, B, C, C}. One more click without a move finds the last
    // two equal and ends the drag.
    void Click(UINT)
    {
        std::vector<CPoint>& corners = m_tool.m_corners;
        const bool onLast = corners.size() >= 2 && corners[corners.size() - 1] == corners[corners.size() - 2];
        // The release of the starting press adds a corner only when the mouse moved while it was held.
        if (!m_tool.m_released) {
            m_tool.m_released = true;
            if (!onLast)
                corners.push_back(corners.back());
            return;
        }
        if (onLast) {
            m_tool.SetHitMode(HitMode::None);
            return;
        }
        corners.push_back(corners.back());
    }

    void Finish(UINT) override
    {
        // Clicking again on the start without moving leaves just {A, A}, which ends here without a
        // hotspot.
        if (m_tool.m_corners.size() < 3)
            return;
        O2DCurve curve;
        const O2DLtGeneral toSpread = m_tool.GetTileToSpreadTransform(m_tool.m_spread, true);
        // Each corner is copied, so the transform leaves the tool's own list in tile coordinates.
        for (CPoint p : m_tool.m_corners) {
            toSpread.ApplyTo(p);
            curve.AddLine(p);
        }
        curve.SetIsClosed(true);
        m_tool.CreateHotspot(m_tool.m_spread, curve, false);
    }

private:
    CImageMapPolygonMt& m_tool;
};

void CImageMapPolygonMt::HitTest(UINT, const CPoint& point, int& feedback)
{
    SetHitPoint(point);
    // During a drag the mode has to stay, because HitMode::None is what Click sets to end the
    // polygon.
    if (!IsDragging())
        SetHitMode(HitMode::None);
    feedback = MouseFeedback::Cursor | MouseFeedback::StatusText;
}

void CImageMapPolygonMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (GetView())
        BeginDragInMode(HitMode::ToolAreaDrag, flags, point);
}

void CImageMapPolygonMt::OnLButtonDblClk(UINT flags, const CPoint& point)
{
    // The second press of a double click is one more click of the polygon.
    if (IsDragging())
        OnLButtonDown(flags, point);
}

void CImageMapPolygonMt::OnDragClick(UINT flags)
{
    // The cast gives null when no drag is running or the drag is of another class, and the click
    // is then ignored.
    if (auto* polygon = dynamic_cast<CPolygonDrag*>(GetDrag()))
        polygon->Click(flags);
}

std::unique_ptr<CToolDrag> CImageMapPolygonMt::MakeDrag(int hitMode)
{
    if (hitMode == HitMode::ToolAreaDrag)
        return std::make_unique<CPolygonDrag>(*this);
    return CImageMapMt::MakeDrag(hitMode);
}

void CImageMapPolygonMt::ResetDragState()
{
    m_corners.clear();
    m_released = false;
    CImageMapMt::ResetDragState();
}

CRect CImageMapPolygonMt::GetFeedbackBounds() const
{
    const CRect base = CImageMapMt::GetFeedbackBounds();
    if (m_corners.empty())
        return base;
    CRect box(m_corners.front(), m_corners.front());
    for (const CPoint& p : m_corners)
        box = CRect(std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y));
    // The corners mark the middle of the outline, so the box is widened by two pixels to take in
    // the pen's width.
    const int slack = PixelsToTile(2);
    box.InflateRect(slack, slack);
    return UnionOf(base, box, UnionSkips::Null);
}

void CImageMapPolygonMt::RenderDragRect(OrvexGDI::CAlphaBitmapRC* context)
{
    // Without a context or a started polygon the base class takes over.
    if (!context || m_corners.size() < 2) {
        CImageMapMt::RenderDragRect(context);
        return;
    }
    CPenSession pen(*context, MakePtr<OrvexGDI::CGDIPen>(CImageMapRectMt::kFeedbackColour, BYTE(255), double(PixelsToTile(1))));
    CBrushSession brush(*context, MakePtr<OrvexGDI::CGDIBrush>(CImageMapRectMt::kFeedbackColour, CImageMapRectMt::kFeedbackOpacity));
    // Two corners have no area to fill, so the first edge is drawn as a plain line.
    if (m_corners.size() == 2) {
        context->MoveTo(m_corners[0]);
        context->LineTo(m_corners[1]);
        return;
    }
    context->Polygon(m_corners.data(), static_cast<int>(m_corners.size()));
}

bool CImageMapPolygonMt::GetStatusText(QString& out, SelectionFeedback&) const
{
    out = LoadResString(IsDragging() ? kPolygonDragText : kPolygonIdleText);
    return true;
}
