/*
 * Supplies the default behaviour for editing a fill by its control points, which derived kinds
 * override where theirs differs. Each control is a handle unless a kind says otherwise, and the
 * key path from GetKeyPath serves both the guide line and the key positions. MoveHandle rebuilds
 * m_fill from the fill as it was when the drag began, so successive moves do not add up.
 */
#include "tools/FillSubMt.h"

#include "platform/gdi/Fill.h"
#include "platform/win/Rect.h"

#include <cmath>

CFillSubMt::CFillSubMt(const OrvexGDI::CFill* fill)
{
    // During construction the OnFillChanged call inside SetFill reaches this class's empty
    // version, not an override in a derived kind.
    SetFill(fill);
}

CFillSubMt::~CFillSubMt() = default;

void CFillSubMt::SetFill(const OrvexGDI::CFill* fill)
{
    m_fill = fill ? fill->Clone() : nullptr;
    OnFillChanged();
}

std::unique_ptr<OrvexGDI::CFill> CFillSubMt::TakeCopy() const
{
    return m_fill ? m_fill->Clone() : nullptr;
}

std::vector<O2DDblPoint> CFillSubMt::GetHandlePoints() const
{
    return m_fill ? m_fill->GetControls() : std::vector<O2DDblPoint>();
}

bool CFillSubMt::AreHandlesShown() const
{
    return m_fill && !GetHandlePoints().empty();
}

int CFillSubMt::HitTestHandle(const O2DDblPoint& point, double tolerance, double selectedTolerance) const
{
    if (!AreHandlesShown())
        return -1;
    const std::vector<O2DDblPoint> handles = GetHandlePoints();
    for (int i = 0; i < int(handles.size()); ++i) {
        const double reach = i == m_selected ? selectedTolerance : tolerance;
        const O2DDblPoint d = handles[size_t(i)] - point;
        // The reach is a square, not a circle: with tolerance 5, an offset of (4, 4) hits although
        // its distance is about 5.7.
        if (std::abs(d.x) <= reach && std::abs(d.y) <= reach)
            return i;
    }
    return -1;
}

int CFillSubMt::GetKeyPositionAt(const O2DDblPoint& point, double tolerance) const
{
    O2DDblPoint start;
    O2DDblPoint end;
    if (!GetKeyPath(start, end))
        return -1;
    return PositionOnSegment(start, end, point, tolerance);
}

std::vector<std::vector<O2DDblPoint>> CFillSubMt::GetGuideLines() const
{
    O2DDblPoint start;
    O2DDblPoint end;
    if (!GetKeyPath(start, end))
        return {};
    return {{start, end}};
}

int CFillSubMt::PositionOnSegment(const O2DDblPoint& start, const O2DDblPoint& end, const O2DDblPoint& point,
                                  double tolerance)
{
    const O2DDblPoint axis = end - start;
    const double length2 = axis.x * axis.x + axis.y * axis.y;
    // A segment without length has no direction, and the division below would be by zero.
    if (length2 <= 0.0)
        return -1;
    const O2DDblPoint d = point - start;
    // For a segment from (0, 0) to (200, 0) and the point (50, 3), t is 10000 / 40000 = 0.25. The
    // nearest point is (50, 0), so a tolerance of 5 gives position 2500.
    const double t = (d.x * axis.x + d.y * axis.y) / length2;
    if (t < 0.0 || t > 1.0)
        return -1;
    const O2DDblPoint nearest = start + axis * t;
    if (nearest.Distance(point) > tolerance)
        return -1;
    return int(t * 10000.0);
}

void CFillSubMt::CreateFromVector(const O2DDblPoint& start, const O2DDblPoint& end, double)
{
    if (m_fill)
        m_fill->ReplaceControls({start, end});
}

O2DDblPoint CFillSubMt::GetCtrlStartPoint(const CRect& bounds) const
{
    return O2DDblPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
}

int CFillSubMt::MoveHandle(const OrvexGDI::CFill& before, int handle, const O2DDblPoint& point, UINT)
{
    // Copied before the index is checked, so an index out of range still puts the fill back to its
    // state in before.
    m_fill = before.Clone();
    std::vector<O2DDblPoint> controls = before.GetControls();
    if (handle < 0 || handle >= int(controls.size()))
        return handle;
    controls[size_t(handle)] = Snapped(point);
    m_fill->ReplaceControls(controls);
    return handle;
}

std::optional<O2DDblPoint> CFillSubMt::GetAngleAnchor(const OrvexGDI::CFill& before, int handle) const
{
    const std::vector<O2DDblPoint>& controls = before.GetControls();
    if (handle < 0 || controls.size() < 2)
        return std::nullopt;
    return handle == 0 ? controls[1] : controls[0];
}

std::vector<O2DDblPoint> CFillSubMt::Moved(const std::vector<O2DDblPoint>& points, const O2DDblPoint& delta)
{
    std::vector<O2DDblPoint> moved = points;
    for (O2DDblPoint& p : moved)
        p += delta;
    return moved;
}
