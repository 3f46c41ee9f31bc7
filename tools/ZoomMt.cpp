/*
 * Turns clicks and marquee drags into the view's SetZoom and SetZoomToRect. MakeDrag supplies a
 * CZoomRectDrag for the marquee, whose Finish chooses between a step and a zoom to the rectangle;
 * right clicks step straight from OnRButtonUp. The left-button direction is never stored: IsZoomIn
 * reads the keys anew for the cursor, the status text and the release, so a key pressed in
 * mid-drag changes the outcome.
 */
#include "tools/ZoomMt.h"

#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/ui/KeyState.h"
#include "units/Units.h"
#include "view/ui/VantilView.h"
#include "tools/ToolDrag.h"

namespace {

constexpr int kZoomHelpTopic = 36;
constexpr UINT kZoomInCursor = 133;
constexpr UINT kZoomOutCursor = 134;
constexpr UINT kZoomInPointText = 839;
constexpr UINT kZoomOutPointText = 840;
constexpr UINT kZoomInRectText = 841;
constexpr UINT kZoomOutRectText = 842;
constexpr UINT kZoomPanText = 710;
// A marquee narrower or lower than this in its spread counts as a click.
constexpr int kZoomMinimumMarquee = 13;

} // namespace

bool CZoomMt::IsZoomIn()
{
    return IsShiftDown() == KeyState::IsDown(VK_RBUTTON);
}

int CZoomMt::GetStepZoom(bool zoomIn) const
{
    CVantilView* view = GetView();
    const int zoom = view ? view->GetZoom(100) : 100;
    // MulDiv rounds to the nearest percent: 100 steps to 125 or 80, and 33 steps up to 41 (from
    // 41.25) and back down to 33 (from 32.8).
    return zoomIn ? MulDiv(zoom, 5, 4) : MulDiv(zoom, 4, 5);
}

void CZoomMt::BuildContextBar()
{
    CBaseMt::BuildContextBar();
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kZoomHelpTopic);
}

void CZoomMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    SetHitPoint(point);
    SetHitMode((flags & MK_CONTROL) ? HitMode::Pan : HitMode::ToolArea);
    feedback = MouseFeedback::Cursor | MouseFeedback::StatusText;
}

void CZoomMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (flags & MK_CONTROL) {
        BeginDragInMode(HitMode::Pan, flags, point);
        return;
    }
    CBaseMt::OnButtonDown(flags, point);
}

// Nothing is done while the mouse moves, as the rectangle is read from the tool at release. The
// drag holds only a reference, so the tool must outlive it.
class CZoomMt::CZoomRectDrag : public CToolDrag {
public:
    explicit CZoomRectDrag(CZoomMt& tool) : m_tool(tool) {}

    void Move(UINT) override {}

    void Finish(UINT) override
    {
        CVantilView* view = m_tool.GetView();
        if (!view)
            return;
        CRect rect;
        m_tool.GetDragRectTile(rect);
        // A tiny marquee steps the zoom about the point where the press began, not where it ended.
        if (m_tool.IsTooSmallOnScreen(rect))
            m_tool.zoomAbout(m_tool.GetStepZoom(), m_tool.GetDragStart());
        else
            view->SetZoomToRect(rect, m_tool.IsZoomIn() ? TRUE : FALSE);
    }

private:
    CZoomMt& m_tool;
};

std::unique_ptr<CToolDrag> CZoomMt::MakeDrag(int hitMode)
{
    if (hitMode == HitMode::ToolAreaDrag)
        return std::make_unique<CZoomRectDrag>(*this);
    return CBaseMt::MakeDrag(hitMode);
}

void CZoomMt::OnRButtonDown(UINT, const CPoint&)
{
    // Holding the right button flips IsZoomIn, so the cursor and text are refreshed although
    // nothing zooms yet.
    UpdateFeedback(MouseFeedback::Cursor | MouseFeedback::StatusText);
}

void CZoomMt::OnRButtonUp(UINT, const CPoint& point)
{
    // A right button released in mid-drag must not zoom by itself.
    if (!GetView() || IsDragging())
        return;
    // The right button is already up: a plain right click zooms out, with Shift in.
    zoomAbout(GetStepZoom(IsShiftDown()), ClientToTile(point));
    UpdateFeedback(MouseFeedback::Cursor | MouseFeedback::StatusText);
}

void CZoomMt::zoomAbout(int percent, const CPoint& tilePoint)
{
    if (CVantilView* view = GetView())
        view->SetZoom(percent, 100, &tilePoint);
}

void CZoomMt::RenderDragRect(OrvexGDI::CAlphaBitmapRC* context)
{
    // A null context takes this way out too, so the drawing below can dereference it.
    if (!context || m_hitMode != HitMode::ToolAreaDrag) {
        CBaseMt::RenderDragRect(context);
        return;
    }
    CRect rect;
    GetDragRectTile(rect);
    const COLORREF colour = GetHighlightColour();
    // The pen width is one pixel converted to tile units, because the rectangle is drawn in tile
    // coordinates. The fill's alpha of 16 out of 255 leaves the page visible through it.
    CPenSession pen(*context, MakePtr<CGDIPen>(colour, BYTE(GetMarqueeOpacity()), double(PixelsToTile(1))));
    CBrushSession brush(*context, MakePtr<CGDIBrush>(colour, BYTE(16)));
    context->Rectangle(rect);
}

bool CZoomMt::GetCursor(HCURSOR& out) const
{
    if (m_hitMode == HitMode::ToolArea || m_hitMode == HitMode::ToolAreaDrag) {
        out = LoadCursor(IsZoomIn() ? kZoomInCursor : kZoomOutCursor);
        return true;
    }
    return CBaseMt::GetCursor(out);
}

int CZoomMt::zoomForMarquee(const CRect& tileRect, bool zoomIn) const
{
    CVantilView* view = GetView();
    if (!view)
        return 100;
    // The minimum size is measured in the spread, so a copy is transformed and normalised, which
    // keeps width and height positive if the transform flips it. GetZoomForRect still needs the
    // tile rectangle.
    CRect inSpread = tileRect;
    view->GetTileToSpreadTransformAt(tileRect).ApplyToMaxRect(inSpread);
    inSpread.NormalizeRect();
    if (IsTooSmallOnScreen(tileRect) || inSpread.Width() < kZoomMinimumMarquee
        || inSpread.Height() < kZoomMinimumMarquee)
        return GetStepZoom(zoomIn);
    return view->GetZoomForRect(tileRect, zoomIn ? TRUE : FALSE, 100);
}

bool CZoomMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    CVantilView* view = GetView();
    const bool zoomIn = IsZoomIn();
    switch (m_hitMode) {
    case HitMode::ToolArea: {
        CPoint at = ClientToTile(m_lastMousePoint);
        if (view) {
            // The order matters: the ruler transform works on the spread position that the first
            // one yields. Without a view the point stays in tile coordinates.
            GetTileToSpreadTransform(view->GetSpreadIndexAt(at), true).ApplyTo(at);
            GetRulerZeroTransform().ApplyTo(at);
        }
        FormatUnitString(out, LoadResString(zoomIn ? kZoomInPointText : kZoomOutPointText),
                         {POINT{at.x, at.y}, GetStepZoom(zoomIn)});
        return true;
    }
    case HitMode::ToolAreaDrag: {
        CRect rect;
        GetDragRectTile(rect);
        // This copy is transformed for display, while rect stays in tile coordinates for
        // zoomForMarquee.
        CRect ruler = rect;
        if (view) {
            view->GetTileToSpreadTransformAt(rect).ApplyToMaxRect(ruler);
            GetRulerZeroTransform().ApplyToMaxRect(ruler);
            ruler.NormalizeRect();
        }
        FormatUnitString(out, LoadResString(zoomIn ? kZoomInRectText : kZoomOutRectText),
                         {RECT{ruler.left, ruler.top, ruler.right, ruler.bottom}, zoomForMarquee(rect, zoomIn)});
        return true;
    }
    case HitMode::Pan:
        out = LoadResString(kZoomPanText);
        return true;
    default:
        return CBaseMt::GetStatusText(out, frame);
    }
}
