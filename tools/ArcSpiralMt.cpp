/*
 * Turns a press and drag into one curve object, an arc or a spiral. The shared drag keeps the
 * press and mouse points in spread coordinates and has the tool rebuild the curve from them and
 * its current settings whenever the preview, its bounds or the final object needs it. A setting
 * changed by a key therefore shows at the next redraw, with no stored curve to update. Moves write
 * the mouse point under the tool lock, which the preview also holds while it copies the curve. On
 * release the drag inserts the curve through the view.
 */
#include "tools/ArcSpiralMt.h"

#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/OrvexACC.h"
#include "tools/ToolDrag.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

namespace {

constexpr UINT kShapeKeyX = 'X';
constexpr UINT kShapeKeyC = 'C';

long RoundShapeUnit(double v) { return std::lround(v); }

} // namespace

// ---- The drag ----

class CShapeDragMt::ShapeDrag : public CToolDrag {
public:
    explicit ShapeDrag(CShapeDragMt& tool) : m_tool(tool) {}

    void Start() override
    {
        // The spread is fixed at the press, so every later point goes through the same transform
        // even when the mouse crosses onto another spread. A press that yields a negative index
        // counts as spread 0.
        m_spread = std::max(m_tool.GetSpreadIndexAt(m_tool.GetDragStart()), 0);
        m_start = m_tool.GetDragStart();
        m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(m_start);
        m_current = m_start;
        // The arrow and letter keys belong to the tool while the drag lasts.
        OrvexACC::EnableAccelerators(false);
    }

    void Move(UINT) override
    {
        CPoint point = m_tool.GetDragCurrent();
        m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(point);
        std::lock_guard lock(m_tool.GetToolLock());
        m_current = point;
    }

    void Finish(UINT flags) override
    {
        // Takes in the release point first, as create builds from m_current. The accelerators come
        // back on afterwards even when create decides to make nothing.
        Move(flags);
        create();
        OrvexACC::EnableAccelerators(true);
    }

    // Start turned the accelerators off, so each way of ending the drag has to turn them on again;
    // otherwise they would stay off after the tool is done.
    void Cancel() override { OrvexACC::EnableAccelerators(true); }

    O2DCurve Curve() const { return m_tool.BuildDragCurve(m_start, m_current); }
    int GetSpread() const { return m_spread; }

private:
    void create()
    {
        CVantilView* view = m_tool.GetView();
        CVantilDoc* document = m_tool.GetDocument();
        // A press without movement makes no object: the arc would have no extent and the spiral no
        // radius.
        if (!view || !document || m_start == m_current)
            return;
        const O2DCurve curve = Curve();
        if (curve.GetPointCount() < 2)
            return;
        CRect onScreen = curve.GetBBox();
        m_tool.GetSpreadToTileTransform(m_spread, true).ApplyToMaxRect(onScreen);
        CRect drag;
        m_tool.GetDragRectTile(drag);
        // The size test gets the union of the curve's box and the drag rectangle, because the two
        // can differ: a spiral reaches round its centre, well outside the rectangle from press to
        // release.
        onScreen.UnionRect(onScreen, drag);
        if (m_tool.IsTooSmallOnScreen(onScreen))
            return;
        auto object = MakePtr<CPolyCurveDo>(curve);
        m_tool.ApplyNewCurveDefaults(*object, m_tool.IsShapeClosed());
        view->InsertNewObject(document, CPtr<CBaseDo>(object), LoadResString(m_tool.GetCreateText()), nullptr, true,
                              true);
    }

    CShapeDragMt& m_tool;
    int m_spread = 0;
    CPoint m_start;
    CPoint m_current;
};

std::unique_ptr<CToolDrag> CShapeDragMt::MakeDrag(int hitMode)
{
    // The range test relies on the order of the kPress values. Hit modes outside it get the line
    // tool's own drag.
    if (hitMode >= kPressNewLine && hitMode <= kPressInnerNode)
        return std::make_unique<ShapeDrag>(*this);
    return CLineMt::MakeDrag(hitMode);
}

bool CShapeDragMt::GetDragCurve(O2DCurve& curve, int& spread) const
{
    std::lock_guard lock(GetToolLock());
    // The cast also fails while a drag of the line tool runs, so the callers then fall back to the
    // base tool's feedback.
    const auto* drag = dynamic_cast<const ShapeDrag*>(GetDrag());
    if (!drag)
        return false;
    curve = drag->Curve();
    spread = drag->GetSpread();
    return true;
}

void CShapeDragMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    O2DCurve curve;
    int spread = 0;
    // The order matters: GetDragCurve fills curve and spread before the point count is looked at.
    // Drawing then works on this copy, after the lock is released.
    if (!context || IsNodeEditKeyDown() || !GetDragCurve(curve, spread) || curve.GetPointCount() < 2) {
        CLineMt::RenderToolFeedback(context);
        return;
    }
    GetSpreadToTileTransform(spread, true).ApplyTo(curve);
    O2DPolyCurve shape;
    shape.Add(curve);
    // One screen pixel may convert to 0 tile units when zoomed, so the pen is kept at least one
    // unit wide.
    const int px = std::max(1, PixelsToTile(1));
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(224), double(px)));
    context->DrawPolyCurve(shape);
}

CRect CShapeDragMt::GetFeedbackBounds() const
{
    CRect bounds = CLineMt::GetFeedbackBounds();
    O2DCurve curve;
    int spread = 0;
    if (!GetDragCurve(curve, spread) || curve.GetPointCount() == 0)
        return bounds;
    CRect band = curve.GetBBox();
    GetSpreadToTileTransform(spread, true).ApplyToMaxRect(band);
    band.NormalizeRect();
    // The margin leaves room for the pen, whose stroke reaches past the curve's own box.
    const int grow = PixelsToTile(4);
    band.InflateRect(grow, grow);
    bounds.UnionRect(bounds, band);
    return bounds;
}

void CShapeDragMt::SettingChanged() { RedrawFeedbackIfIdle(); }

// ---- Arc ----

O2DCurve ArcMouseTool::BuildArcCurve(const CPoint& s, const CPoint& e, int setting, bool closed)
{
    // The setting has three zones. From 20 to 120 only the apex moves, t going from 0 to 100;
    // below 20 it rests on the corner and above 120 on the opposite corner, while fullness grows
    // to 20 at either end.
    int t = 0;
    int fullness = 0;
    if (setting < 20) {
        fullness = 20 - setting;
    } else if (setting <= 120) {
        t = setting - 20;
    } else {
        t = 100;
        fullness = setting - 120;
    }
    const double f = t / 100.0;
    const CPoint corner(s.x, e.y);
    // With s (0,0), e (100,200) and setting 25, f is 0.05 and the apex (5,190), near the corner
    // (0,200). At setting 70 the apex is (50,100), the middle of the chord, and the arc is a
    // straight line.
    const CPoint apex(s.x + RoundShapeUnit(f * (e.x - s.x)), e.y - RoundShapeUnit(f * (e.y - s.y)));
    // 2/3 gives the cubic of a quadratic through the apex; 1 puts both handles on it.
    const double arm = (fullness / 20.0 + 2.0) / 3.0;
    // Gives the handle that lies the fraction arm of the way from an end point to the apex. In the
    // example above arm is 2/3, so the handles are (3,127) from s and (37,193) from e.
    const auto toward = [&](const CPoint& from) {
        const double dx = apex.x - from.x;
        const double dy = apex.y - from.y;
        const double length = std::hypot(dx, dy) * arm;
        const double angle = std::atan2(dy, dx);
        return CPoint(from.x + RoundShapeUnit(length * std::cos(angle)), from.y + RoundShapeUnit(length * std::sin(angle)));
    };
    O2DCurve curve;
    curve.StartCurve(s);
    curve.AddCubicSimple(toward(s), toward(e), e, 1, 1);
    if (closed) {
        curve.AddLine(corner);
        curve.AddClose();
    }
    curve.EndCurve();
    return curve;
}

O2DCurve ArcMouseTool::BuildDragCurve(const CPoint& start, const CPoint& current) const
{
    return BuildArcCurve(start, current, m_setting, m_closed);
}

bool ArcMouseTool::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_UP || key == VK_DOWN) {
        const int step = key == VK_UP ? kSettingStep : -kSettingStep;
        m_setting = std::clamp(m_setting + step, 0, kMaxSetting);
        SettingChanged();
        return true;
    }
    return CLineMt::OnKeyDown(key, repeat, flags);
}

bool ArcMouseTool::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    // X and C act on release, so a held key that repeats toggles just once, whereas Up and Down
    // act on each repeat. Mirroring 25 gives 115, the same bulge on the other side of the chord.
    if (key == kShapeKeyX) {
        m_setting = kMaxSetting - m_setting;
        SettingChanged();
        return true;
    }
    if (key == kShapeKeyC) {
        m_closed = !m_closed;
        SettingChanged();
        return true;
    }
    return CLineMt::OnKeyUp(key, repeat, flags);
}

// ---- Spiral ----

std::vector<CPoint> SpiralMouseTool::BuildSpiralPoints(const CPoint& centre, const CPoint& first, double factor,
                                                       int turn, int count)
{
    std::vector<CPoint> points;
    double radius = std::hypot(double(first.x - centre.x), double(first.y - centre.y));
    const float start = std::atan2(float(first.y - centre.y), float(first.x - centre.x));
    const double step = turn / 360.0 * 2.0 * std::numbers::pi;
    // Makes at least kMinPoints points, so the curve builder can rely on p[0]. With factor 0.9 and
    // a first distance of 1000 the radii run 1000, 900, 810; the default 35 points make 34 steps
    // of 30 degrees, nearly three turns.
    for (int i = 0; i < std::max(count, kMinPoints); ++i) {
        const double angle = start + i * step;
        points.emplace_back(long(centre.x + radius * std::cos(angle)), long(centre.y + radius * std::sin(angle)));
        radius *= factor;
    }
    return points;
}

O2DCurve SpiralMouseTool::BuildSpiralCurve(const CPoint& centre, const CPoint& first, double factor, int turn,
                                           int count)
{
    const std::vector<CPoint> p = BuildSpiralPoints(centre, first, factor, turn, count);
    // Clamping repeats the end points as their own missing neighbours, so the first and last
    // tangents follow the end segments.
    const auto at = [&](int i) { return p[size_t(std::clamp(i, 0, int(p.size()) - 1))]; };
    O2DCurve curve;
    curve.StartCurve(p[0]);
    for (int j = 1; j < int(p.size()); ++j) {
        // Catmull-Rom: each node's tangent runs parallel to the chord between its neighbours.
        const CPoint a = at(j - 2), b = at(j - 1), c = at(j), d = at(j + 1);
        // The tangent is half the chord between the neighbours and a cubic's handle a third of the
        // tangent, hence the division by 6.
        const CPoint c1(b.x + RoundShapeUnit((c.x - a.x) / 6.0), b.y + RoundShapeUnit((c.y - a.y) / 6.0));
        const CPoint c2(c.x - RoundShapeUnit((d.x - b.x) / 6.0), c.y - RoundShapeUnit((d.y - b.y) / 6.0));
        curve.AddCubic(c1, c2, c, 4, 4, true);
    }
    curve.EndCurve();
    return curve;
}

O2DCurve SpiralMouseTool::BuildDragCurve(const CPoint& start, const CPoint& current) const
{
    return BuildSpiralCurve(start, current, m_factor, m_turn, m_count);
}

bool SpiralMouseTool::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    switch (key) {
    case VK_UP:
        m_count = std::min(m_count + 1, kMaxPoints);
        break;
    case VK_DOWN:
        m_count = std::max(m_count - 1, kMinPoints);
        break;
    case VK_LEFT:
        // Repeated steps of 0.01 gather rounding errors, so a factor within 0.000001 of the limit
        // counts as having reached it. At 1.0 the points stay on a circle; at 0.0 all after the
        // first fall on the centre.
        if (m_factor < 1.0 && std::fabs(m_factor - 1.0) > 0.000001)
            m_factor = std::min(m_factor + 0.01, 1.0);
        break;
    case VK_RIGHT:
        if (m_factor > 0.0 && std::fabs(m_factor) > 0.000001)
            m_factor = std::max(m_factor - 0.01, 0.0);
        break;
    default:
        return CLineMt::OnKeyDown(key, repeat, flags);
    }
    SettingChanged();
    return true;
}

bool SpiralMouseTool::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    if (key != kShapeKeyX)
        return CLineMt::OnKeyUp(key, repeat, flags);
    m_turn = -m_turn;
    SettingChanged();
    return true;
}
