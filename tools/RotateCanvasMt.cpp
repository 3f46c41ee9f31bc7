/*
 * Turns the view by following the mouse around a pivot fixed when the tool is activated. Presses
 * become a turn drag, while the angle box, the reset command and the double click set the rotation
 * directly; the view holds the resulting angle. UpdateDragRects copies rotation, pivot and pages
 * rectangle into the drawing fields, and the overlay is painted from that copy, so it has to run
 * after a change for the icon, hand and text to show it. Angles are whole hundredths of a degree
 * throughout.
 */
#include "tools/RotateCanvasMt.h"

#include "document/Spread.h"
#include "platform/common/OCAngle.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/uicore/CmdUI.h"
#include "units/Units.h"
#include "view/ui/VantilView.h"
#include "tools/ToolDrag.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kCanvasHelpTopic = 9;
constexpr UINT kCanvasCursor = 2260;
constexpr UINT kCanvasPanCursor = 439;
constexpr UINT kCanvasStatusText = 227;
constexpr UINT kCanvasRevertCommand = 32876;
constexpr int kCanvasAngleLabel = 2134;
constexpr int kCanvasStep = 1500;
constexpr int kCanvasIconPixels = 125;
constexpr int kCanvasHandPixels = 30;
constexpr int kCanvasArcPixels = 8;
constexpr int kCanvasDotPixels = 2;
constexpr int kCanvasTextGapPixels = 7;
// Below this turn the hand gets no arc (hundredths).
constexpr int kCanvasArcFrom = 1000;
constexpr int kCanvasAngleUnit = 8;

// A flat transparency's level is the alpha it draws with: 16 is a faint tint that leaves the page readable.
BYTE CanvasOpacity(int level)
{
    // The cast keeps only the low eight bits, so levels must lie in 0 to 255; those used here run
    // from 16 to 192.
    return BYTE(level);
}

} // namespace

// Both notification codes of the angle box lead to the same handler, which treats them alike.
BEGIN_MESSAGE_MAP(CRotateCanvasMt, CBaseMt)
    ON_COMMAND(CRotateCanvasMt::kResetCanvasCommand, &CRotateCanvasMt::OnResetCanvas)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CRotateCanvasMt::kCanvasAngleControl, &CRotateCanvasMt::OnCanvasAngleNotify)
    ON_NOTIFY(0, CRotateCanvasMt::kCanvasAngleControl, &CRotateCanvasMt::OnCanvasAngleNotify)
    ON_UPDATE_COMMAND_UI(CRotateCanvasMt::kCanvasAngleControl, &CRotateCanvasMt::OnUpdateCanvasAngle)
END_MESSAGE_MAP()

CRotateCanvasMt::CRotateCanvasMt() = default;
CRotateCanvasMt::~CRotateCanvasMt() = default;

// Tile y grows downwards, so the arc tangent is negated to make angles run anticlockwise. A point
// straight above the pivot gives -90 degrees from atan2 and 9000 here; one straight below gives
// -9000, which normalises to 27000.
int CRotateCanvasMt::GetAngleOfPoint(const CPoint& p) const
{
    const double radians = -std::atan2(double(p.y) - m_pivot.y, double(p.x) - m_pivot.x);
    const long angle = std::lround(radians * 18000.0 / std::numbers::pi);
    return OCAngle::Normalise(angle);
}

// ---- Activation and the context toolbar ----

void CRotateCanvasMt::BuildContextBar()
{
    AddContextBarControl(int(kResetCanvasCommand));
    AddContextBarControl(kCanvasAngleLabel);
    AddContextBarControl(int(kCanvasAngleControl));
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kCanvasHelpTopic);
}

void CRotateCanvasMt::OnActivate()
{
    CBaseMt::OnActivate();
    CVantilView* view = GetView();
    const CPtr<CSpread> spread = view ? view->GetCurrentSpread() : nullptr;
    if (!spread)
        return;
    const CRect pages = spread->GetPagesRect();
    // A spread without a page area has no usable centre, so the pivot keeps its earlier value.
    if (!OC_VERIFY(!pages.IsRectEmpty()))
        return;
    CPoint centre = pages.CenterPoint();
    // The pages rectangle is in spread space but mouse points arrive in tile space, so the centre
    // is converted before any angle is measured about it.
    view->GetSpreadToTileTransform(view->GetCurrentSpreadIndex(), true).ApplyTo(centre);
    m_pivot = centre;
    // Comes after the pivot is set, because it copies the pivot for drawing.
    UpdateDragRects();
}

// ---- The drag ----

void CRotateCanvasMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (!GetView())
        return;
    // The mode is passed without any hit test, so a press anywhere reaches MakeDrag as None and
    // starts a turn.
    BeginDragInMode(HitMode::None, flags, point);
}

// The live turn. It works from the two angles recorded at the start and not from the previous
// step, so rounding does not build up during a long drag. It keeps a reference to the tool, which
// must outlive it.
class CRotateCanvasMt::CTurnDrag : public CToolDrag {
public:
    explicit CTurnDrag(CRotateCanvasMt& tool) : m_tool(tool) {}

    void Start() override
    {
        CVantilView* view = m_tool.GetView();
        m_startAngle = m_tool.GetAngleOfPoint(m_tool.GetDragStart());
        m_startRotation = view ? view->GetRotation() : 0;
    }

    void Move(UINT flags) override
    {
        CVantilView* view = m_tool.GetView();
        if (!view)
            return;
        // With the view at 1000, a press at 9000 and the mouse now at 12000, the result is 1000 +
        // 12000 - 9000 = 4000. Crossing the 0 direction can take the sum below 0 or above 35999.
        int rotation = m_startRotation + m_tool.GetAngleOfPoint(m_tool.GetDragCurrent()) - m_startAngle;
        // Integer division drops the remainder towards zero, so with Shift 4000 becomes 3000 and
        // not the nearer 4500. The snapping applies to the resulting view angle, not to the
        // distance dragged.
        if (flags & MK_SHIFT)
            rotation = OCAngle::Normalise(rotation / kCanvasStep * kCanvasStep);
        // The view is left alone only if it already has this very value and the value is in
        // normalised form; a sum outside the range is still passed on.
        if (rotation != view->GetRotation() || OCAngle::Normalise(rotation) != view->GetRotation())
            view->SetViewRotation(rotation);
        m_tool.UpdateDragRects();
    }

    // Nothing is left to do on release, as Move has already applied the angle to the view.
    void Finish(UINT) override {}

    // Move changes the view as it goes, so cancelling has to set the recorded rotation again.
    void Cancel() override
    {
        if (CVantilView* view = m_tool.GetView())
            view->SetViewRotation(m_startRotation);
    }

private:
    CRotateCanvasMt& m_tool;
    int m_startRotation = 0;
    int m_startAngle = 0;
};

std::unique_ptr<CToolDrag> CRotateCanvasMt::MakeDrag(int hitMode)
{
    if (hitMode == HitMode::None)
        return std::make_unique<CTurnDrag>(*this);
    return CBaseMt::MakeDrag(hitMode);
}

void CRotateCanvasMt::OnCancelMode()
{
    CVantilView* view = GetView();
    if (!view)
        return;
    // Without a drag there is no turn to take back, so the command that leaves the tool is sent
    // instead. During a drag the base class handles the cancelling and the tool stays.
    if (!IsDragging()) {
        SendMainFrameCommand(kCanvasRevertCommand);
        return;
    }
    CBaseMt::OnCancelMode();
}

void CRotateCanvasMt::OnLButtonDblClk(UINT, const CPoint& point)
{
    if (!GetView() || IsDragging())
        return;
    DoubleClickAction(ClientToTile(point));
}

void CRotateCanvasMt::DoubleClickAction(const CPoint&)
{
    // Shares the command's handler, so a double click and the reset button have the same effect
    // wherever the click falls.
    OnResetCanvas();
}

// ---- Commands ----

void CRotateCanvasMt::OnResetCanvas()
{
    CVantilView* view = GetView();
    if (!view)
        return;
    view->BeginToolChange();
    view->SetViewRotation(0);
    view->EndToolChange();
    // Runs after the rotation is set, so that the drawing copy picks up 0 and not the old angle.
    UpdateDragRects();
}

void CRotateCanvasMt::OnCanvasAngleNotify(NMHDR* header, LRESULT*)
{
    CVantilView* view = GetView();
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    auto* edit = record ? dynamic_cast<CXTPUnitEdit*>(record->pControl) : nullptr;
    if (view && edit && edit->GetUnitCtrl()) {
        OCUnit value;
        if (edit->GetUnitCtrl()->GetValue(value)) {
            // The internal unit of an angle is the hundredth that the view counts in, so the value
            // needs rounding but no scaling.
            view->SetViewRotation(int(std::lround(value.GetValue(OCUnit::kInternal))));
            UpdateDragRects();
            RedrawOverlay();
        }
    }
    // Focus goes back to the view even if no value could be read. This also lets
    // OnUpdateCanvasAngle refresh the box again, since it skips a box that has the focus.
    if (view)
        view->SetFocus();
}

void CRotateCanvasMt::OnUpdateCanvasAngle(CCmdUI* ui)
{
    ui->Enable(TRUE);
    CVantilView* view = GetView();
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(ui));
    // A box with the focus is left alone, or the text being typed would be overwritten. The view's
    // 4500 is shown as 45 degrees.
    if (view && edit && !edit->HasFocus())
        edit->SetValue(OCUnit(view->GetRotation() / 100.0, OCUnit::kDegrees), true);
}

// ---- Cursor and status ----

bool CRotateCanvasMt::GetCursor(HCURSOR& out) const
{
    out = LoadCursor(IsPanning() ? kCanvasPanCursor : kCanvasCursor);
    return true;
}

bool CRotateCanvasMt::GetStatusText(QString& out, SelectionFeedback&) const
{
    out = LoadResString(kCanvasStatusText);
    return true;
}

// ---- Feedback ----

void CRotateCanvasMt::UpdateDragRects()
{
    CBaseMt::UpdateDragRects();
    CVantilView* view = GetView();
    if (!view)
        return;
    // From here on the drawing methods use these copies, so the bounds and the picture agree even
    // if the view turns in between. Without a view the previous copies stay.
    m_drawRotation = view->GetRotation();
    m_drawPivot = m_pivot;
    m_drawSpread = view->GetCurrentSpreadIndex();
    const CPtr<CSpread> spread = view->GetCurrentSpread();
    m_drawPagesRect = spread ? spread->GetPagesRect() : CRect();
}

// The width is fixed on screen and the height follows the pages: 200 by 300 pages give an aspect
// of 1.5, so a width of 125 gives a height of 188. Right and bottom are reached by adding the full
// size to left and top, so halving an odd 125 loses nothing: the edges lie at -62 and +63. Pages
// of no width give a square.
CRect CRotateCanvasMt::pageIconRect() const
{
    const int width = PixelsToTile(kCanvasIconPixels);
    const double aspect = m_drawPagesRect.Width() > 0 ? double(m_drawPagesRect.Height()) / m_drawPagesRect.Width() : 1.0;
    const int height = int(std::lround(width * aspect));
    return CRect(m_drawPivot.x - width / 2, m_drawPivot.y - height / 2, m_drawPivot.x - width / 2 + width,
                 m_drawPivot.y - height / 2 + height);
}

CRect CRotateCanvasMt::GetFeedbackBounds() const
{
    CRect bounds = pageIconRect();
    // Uses the same pivot and angle as drawPageIcon, then takes the upright box around the turned
    // icon.
    O2DLtGeneral(m_drawPivot, O2DLtRotate(m_drawRotation)).ApplyToMaxRect(bounds);
    bounds.NormalizeRect();
    return bounds;
}

bool CRotateCanvasMt::RenderOverlayLayers(OrvexGDI::CAlphaBitmapRC* context)
{
    CVantilView* view = GetView();
    if (!context || !view || IsPanning() || InToolChange())
        return true;
    context->SetDeviceClipRect(CRect(CPoint(0, 0), view->GetClientSize()));
    const COLORREF colour = GetLayerHighlightColour();
    // The order is the stacking: the hand lies over the icon's tint and the text over both.
    drawPageIcon(*context, colour);
    drawAngleHand(*context, colour);
    drawAngleText(*context, colour);
    return true;
}

void CRotateCanvasMt::drawPageIcon(OrvexGDI::CAlphaBitmapRC& context, COLORREF colour) const
{
    const CRect r = pageIconRect();
    const int fold = int(std::lround(0.2 * std::min(r.Width(), r.Height())));
    // One closed path draws the folded corner first and then the page outline. It passes the top
    // end of the fold twice, which gives the crease without a second shape. A 125 by 188 icon has
    // a fold of 25, a fifth of its shorter side.
    std::vector<POINT> points = {{r.right - fold, r.top}, {r.right, r.top + fold}, {r.right - fold, r.top + fold},
                                 {r.right - fold, r.top}, {r.left, r.top},         {r.left, r.bottom},
                                 {r.right, r.bottom},     {r.right, r.top + fold}};
    const O2DLtGeneral turn(m_drawPivot, O2DLtRotate(m_drawRotation));
    for (POINT& point : points) {
        CPoint p(point);
        turn.ApplyTo(p);
        point = p;
    }
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(colour, CanvasOpacity(127), double(PixelsToTile(1))));
    OrvexGDI::CBrushSession brush(context, MakePtr<CGDIBrush>(colour, CanvasOpacity(16)));
    context.Polygon(points.data(), int(points.size()));
}

void CRotateCanvasMt::drawAngleHand(OrvexGDI::CAlphaBitmapRC& context, COLORREF colour) const
{
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(colour, CanvasOpacity(127), double(PixelsToTile(1))));
    OrvexGDI::CBrushSession brush(context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF), CanvasOpacity(32)));
    const int hand = PixelsToTile(kCanvasHandPixels);
    CPoint turned(m_drawPivot.x, m_drawPivot.y - hand);
    O2DLtGeneral(m_drawPivot, O2DLtRotate(m_drawRotation)).ApplyTo(turned);
    // One line runs from the turned tip through the pivot to the upright tip, so the angle between
    // the arms is the view's rotation.
    const POINT line[] = {turned, m_drawPivot, {m_drawPivot.x, m_drawPivot.y - hand}};
    context.PolyLine(line, 3);
    // The comparison is strict, so a turn of exactly 1000, ten degrees, has no arc either. The
    // 9000 is straight up as GetAngleOfPoint measures it, the direction of the upright arm.
    if (m_drawRotation > kCanvasArcFrom) {
        const int arc = PixelsToTile(kCanvasArcPixels);
        context.Ellipse(CRect(m_drawPivot.x - arc, m_drawPivot.y - arc, m_drawPivot.x + arc, m_drawPivot.y + arc),
                        9000, m_drawRotation);
    }
    // Drawn last so that the dot covers the point where the arms meet.
    const int dot = PixelsToTile(kCanvasDotPixels);
    context.Ellipse(CRect(m_drawPivot.x - dot, m_drawPivot.y - dot, m_drawPivot.x + dot, m_drawPivot.y + dot));
}

void CRotateCanvasMt::drawAngleText(OrvexGDI::CAlphaBitmapRC& context, COLORREF colour) const
{
    QString text;
    FormatUnitString(text, u"%u", {kCanvasAngleUnit, m_drawRotation});
    OrvexGDI::CPenSession pen(context, CGDIPen::GetNull());
    OrvexGDI::CBrushSession brush(context, MakePtr<CGDIBrush>(colour, CanvasOpacity(192)));
    // Only the position depends on the pivot and no turn is applied, so the text stays level at
    // any rotation.
    const POINT at{m_drawPivot.x, m_drawPivot.y + PixelsToTile(kCanvasTextGapPixels)};
    context.TextOutBBox(at, text, OrvexGDI::CRenderContextStack::TextHCentre, true);
}
