// The pan, marquee and lasso drags of every mouse tool.
#include "tools/BaseDrags.h"

#include "tools/BaseMt.h"
#include "view/ui/VantilView.h"

// The caller owns the drag, which holds a reference to the tool and so must not outlive it.
std::unique_ptr<CToolDrag> MakeBaseDrag(CBaseMt& tool, int hitMode)
{
    switch (hitMode) {
    case HitMode::Pan: return std::make_unique<CPanDrag>(tool);
    case HitMode::Marquee: return std::make_unique<CMarqueeDrag>(tool);
    case HitMode::Lasso: return std::make_unique<CLassoDrag>(tool);
    default: return nullptr;
    }
}

// ---- Pan ----

void CPanDrag::Anchor()
{
    CVantilView* view = m_tool.GetView();
    if (!view)
        return;
    // Both values belong together: Move measures the mouse from one and scrolls from the other.
    m_anchorPoint = m_tool.GetLastMousePoint();
    m_anchorScroll = view->ClientToPaper(CPoint(0, 0));
}

void CPanDrag::Move(UINT)
{
    CVantilView* view = m_tool.GetView();
    if (!view)
        return;
    // Measured from the anchor and not from the previous move, so rounding does not add up. With
    // the anchor scroll at 1000, a mouse 40 paper units to the right scrolls to 960, and the page
    // follows the hand.
    const CPoint mouse = m_tool.GetLastMousePoint();
    const CSize moved = view->ClientToPaper(CSize(mouse.x - m_anchorPoint.x, mouse.y - m_anchorPoint.y));
    view->ScrollTo(CPoint(m_anchorScroll.x - moved.cx, m_anchorScroll.y - moved.cy));
}

void CPanDrag::Finish(UINT)
{
    if (CVantilView* view = m_tool.GetView())
        view->RedrawIfNeeded();
}

void CPanDrag::Cancel()
{
    if (CVantilView* view = m_tool.GetView())
        view->ScrollTo(m_anchorScroll);
}

// ---- Marquee ----

void CMarqueeDrag::Finish(UINT flags)
{
    m_tool.MarqueeSelect(flags);
}

// ---- Lasso ----

void CLassoDrag::Start()
{
    m_points.RemoveAll();
    m_points.Add(m_tool.GetDragStart());
}

void CLassoDrag::Move(UINT)
{
    // The start point is already first in the list, so a move that lies exactly on it adds
    // nothing.
    if (m_tool.GetDragCurrent() != m_tool.GetDragStart())
        m_points.Add(m_tool.GetDragCurrent());
}

void CLassoDrag::Finish(UINT flags)
{
    // The overlay's copy is what the lasso selects by; bring it up to the last point first.
    m_tool.SetLassoScreenPoints(m_points);
    m_tool.LassoSelect(flags);
}
