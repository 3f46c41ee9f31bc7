/*
 * Turns a mouse drag into an image slice on the web layer, and shows that layer while the tool is
 * active. OnButtonDown begins a ToolAreaDrag, for which MakeDrag supplies a CSliceDrag; its moves
 * keep m_sliceRect up to date for the feedback and status methods, and its finish calls
 * CreateSlice. m_spread is shared between the drag and the activation pair: OnActivate sets it
 * from the selection, a press replaces it, and OnDeactivate uses it for hiding the layer.
 */
#include "tools/ImageSliceMt.h"

#include "objects/ImageSliceDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DLtGeneral.h"
#include "tools/ToolDrag.h"
#include "tools/WebToolLayer.h"
#include "view/ui/VantilView.h"

namespace {

constexpr int kImageSliceHowToTopic = 43;
constexpr unsigned kCreateSliceText = 1031;
constexpr unsigned kSliceIdleText = 1299;
constexpr unsigned kSliceDragText = 1300;

} // namespace

// The slice is the upright rectangle from the press to the mouse, in the spread's own coordinates.
class CImageSliceMt::CSliceDrag : public CToolDrag {
public:
    explicit CSliceDrag(CImageSliceMt& tool) : m_tool(tool) {}

    void Start() override { m_tool.m_spread = m_tool.GetSpreadIndexAt(m_tool.GetDragStart()); }

    void Move(UINT) override
    {
        // Both corners are converted before the rectangle is built, so it is upright on the spread
        // even where the view is turned. NormalizeRect then allows a drag in any direction: from
        // (80, 50) to (20, 90) gives left 20, top 50, right 80, bottom 90.
        const O2DLtGeneral toSpread = m_tool.GetTileToSpreadTransform(m_tool.m_spread, true);
        CPoint from = m_tool.GetDragStart();
        CPoint to = m_tool.GetDragCurrent();
        toSpread.ApplyTo(from);
        toSpread.ApplyTo(to);
        CRect rect(from, to);
        rect.NormalizeRect();
        m_tool.m_sliceRect = rect;
    }

    void Finish(UINT) override
    {
        CRect tile;
        m_tool.GetDragRectTile(tile);
        // A plain click ends here with an empty rectangle and adds nothing to the document.
        if (m_tool.m_sliceRect.IsRectEmpty() || m_tool.IsTooSmallOnScreen(tile))
            return;
        m_tool.CreateSlice(m_tool.m_spread, m_tool.m_sliceRect);
    }

private:
    CImageSliceMt& m_tool;
};

void CImageSliceMt::OnActivate()
{
    m_spread = GetSelectionSpreadIndex();
    if (CVantilView* view = GetView()) {
        WebToolLayer::Show(*view);
        view->SetHowToTopic(kImageSliceHowToTopic);
    }
    CBaseMt::OnActivate();
}

void CImageSliceMt::OnDeactivate()
{
    CBaseMt::OnDeactivate();
    // The layer is hidden on the spread last pressed, or on the selection's spread if there was no
    // press. m_spread may be reset only after this call, which still needs it.
    if (CVantilView* view = GetView())
        WebToolLayer::HideUnlessKept(*view, m_spread);
    m_spread = -1;
}

bool CImageSliceMt::CreateSlice(int spreadIndex, const CRect& rect)
{
    CVantilView* view = GetView();
    // The empty test is repeated here because CreateSlice is public and can be called without a
    // drag.
    if (!view || rect.IsRectEmpty())
        return false;
    view->ClearTrackedRect();
    return WebToolLayer::Insert(*view, spreadIndex, CPtr<CBaseDo>(MakePtr<CImageSliceDo>(rect)), kCreateSliceText,
                                false);
}

void CImageSliceMt::HitTest(UINT, const CPoint& point, int& feedback)
{
    SetHitPoint(point);
    SetHitMode(HitMode::None);
    feedback = MouseFeedback::Cursor | MouseFeedback::StatusText;
}

void CImageSliceMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (GetView())
        BeginDragInMode(HitMode::ToolAreaDrag, flags, point);
}

std::unique_ptr<CToolDrag> CImageSliceMt::MakeDrag(int hitMode)
{
    if (hitMode == HitMode::ToolAreaDrag)
        return std::make_unique<CSliceDrag>(*this);
    return CBaseMt::MakeDrag(hitMode);
}

void CImageSliceMt::ResetDragState()
{
    m_sliceRect.SetRectEmpty();
    CBaseMt::ResetDragState();
}

CRect CImageSliceMt::sliceRectTile() const
{
    CRect tile = m_sliceRect;
    // Returning early keeps m_spread out of the transform when there is no rectangle to convert.
    if (tile.IsRectEmpty())
        return CRect();
    GetSpreadToTileTransform(m_spread, true).ApplyToMaxRect(tile);
    tile.NormalizeRect();
    return tile;
}

CRect CImageSliceMt::GetFeedbackBounds() const
{
    const CRect base = CBaseMt::GetFeedbackBounds();
    if (!IsDragging() || m_sliceRect.IsRectEmpty())
        return base;
    const CRect tile = sliceRectTile();
    CRect feedback = tile;
    const int slack = PixelsToTile(2);
    feedback.InflateRect(slack, slack);
    // The readout lies at the corner and can reach past the outline, so its bounds are joined in;
    // RenderDragRect draws it for each rectangle that is not empty.
    return UnionOf(base, UnionOf(feedback, GetPositionReadoutBounds(tile.TopLeft())));
}

void CImageSliceMt::RenderDragRect(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context || GetHitMode() != HitMode::ToolAreaDrag || m_sliceRect.IsRectEmpty()) {
        CBaseMt::RenderDragRect(context);
        return;
    }
    CPenSession pen(*context, MakePtr<OrvexGDI::CGDIPen>(kFeedbackColour, BYTE(127), double(PixelsToTile(1))));
    CBrushSession brush(*context, MakePtr<OrvexGDI::CGDIBrush>(kFeedbackColour, kFeedbackOpacity));
    const CRect tile = sliceRectTile();
    context->Rectangle(tile);
    RenderPositionReadout(*context, tile.TopLeft(), m_sliceRect.TopLeft());
}

bool CImageSliceMt::GetStatusText(QString& out, SelectionFeedback&) const
{
    out = IsDragging() ? FormatDragStatus(kSliceDragText, m_sliceRect) : LoadResString(kSliceIdleText);
    return true;
}

bool CImageSliceMt::GetCursor(HCURSOR& out) const
{
    // A pan keeps the base's cursor; hovering and slicing share the tool's own.
    if (GetHitMode() == HitMode::Pan)
        return CBaseMt::GetCursor(out);
    out = WebToolLayer::Cursor(WebToolLayer::kImageSliceCursor);
    return true;
}
