#include "tools/GradientFillMt.h"

#include "platform/gdi/ColourIntPairs.h"
#include "platform/gdi/FillGradient.h"
#include "platform/gdi/MonoColour.h"
#include "platform/win/Rect.h"
#include "platform/win/WinMessages.h"
#include "tools/MeshFillMt.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The vector turned a quarter clockwise on the page (y grows downwards).
O2DDblPoint FillQuarterTurn(const O2DDblPoint& v)
{
    return {-v.y, v.x};
}

double FillCross(const O2DDblPoint& a, const O2DDblPoint& b)
{
    return a.x * b.y - a.y * b.x;
}

double FillDot(const O2DDblPoint& a, const O2DDblPoint& b)
{
    return a.x * b.x + a.y * b.y;
}

O2DDblPoint FillTurned(const O2DDblPoint& v, double angle)
{
    return {v.x * std::cos(angle) - v.y * std::sin(angle), v.x * std::sin(angle) + v.y * std::cos(angle)};
}

double FillAngle(const O2DDblPoint& v)
{
    return std::atan2(v.y, v.x);
}

// The offset of the other axis end when one end moves by delta and the frame keeps its shape about p0: delta
// turned by the angle from the moving arm to the other and scaled by their lengths' ratio.
O2DDblPoint FillOtherArmOffset(const O2DDblPoint& p0, const O2DDblPoint& moving, const O2DDblPoint& other,
                               const O2DDblPoint& delta)
{
    const O2DDblPoint armMoving = moving - p0;
    const O2DDblPoint armOther = other - p0;
    const double length = std::hypot(armMoving.x, armMoving.y);
    if (length <= 0.0)
        return {};
    return FillTurned(delta, FillAngle(armOther) - FillAngle(armMoving)) *
           (std::hypot(armOther.x, armOther.y) / length);
}

// The point turned about the centre by the angle at the centre from one point to another.
O2DDblPoint FillTurnedAbout(const O2DDblPoint& centre, const O2DDblPoint& from, const O2DDblPoint& to,
                            const O2DDblPoint& point)
{
    const double angle = FillAngle(to - centre) - FillAngle(from - centre);
    if (angle == 0.0)
        return point;
    return centre + FillTurned(point - centre, angle);
}

// The point moved along its direction from the centre so that its distance becomes the next whole step.
O2DDblPoint FillStepUp(const O2DDblPoint& centre, const O2DDblPoint& point, double step)
{
    const O2DDblPoint arm = point - centre;
    const double length = std::hypot(arm.x, arm.y);
    if (length <= 0.0 || step <= 0.0)
        return point;
    return centre + arm * ((std::floor(length / step) + 1.0) * step / length);
}

// The frame about P0 (P0, P1, P2) after the end at index moving (1 or 2) was dragged by delta to movedEnd: with
// Ctrl the other end moves so that the frame keeps its shape; else, when turnOther, it turns about P0 by the
// angle the dragged end turned, keeping its length; otherwise it stays.
std::vector<O2DDblPoint> FillFrameEndMoved(const std::vector<O2DDblPoint>& saved, size_t moving,
                                           const O2DDblPoint& movedEnd, const O2DDblPoint& delta, bool ctrl,
                                           bool turnOther)
{
    std::vector<O2DDblPoint> frame = saved;
    const size_t other = moving == 1 ? 2 : 1;
    frame[moving] = movedEnd;
    if (ctrl)
        frame[other] += FillOtherArmOffset(saved[0], saved[moving], saved[other], delta);
    else if (turnOther)
        frame[other] = FillTurnedAbout(saved[0], saved[moving], movedEnd, saved[other]);
    return frame;
}

// The foot of the perpendicular from the point on the line through a and b (the point itself when a = b).
O2DDblPoint FillFootOnLine(const O2DDblPoint& a, const O2DDblPoint& b, const O2DDblPoint& point)
{
    const O2DDblPoint d = b - a;
    const double length2 = FillDot(d, d);
    if (length2 <= 0.0)
        return point;
    return a + d * (FillDot(point - a, d) / length2);
}

// Where the line through a along u meets the line through b along v; none for lines (nearly) parallel.
std::optional<O2DDblPoint> FillLinesMeet(const O2DDblPoint& a, const O2DDblPoint& u, const O2DDblPoint& b,
                                         const O2DDblPoint& v)
{
    const double cross = FillCross(u, v);
    if (std::abs(cross) <= 1e-5 * std::hypot(u.x, u.y) * std::hypot(v.x, v.y) || cross == 0.0)
        return std::nullopt;
    return a + u * (FillCross(b - a, v) / cross);
}

// A closed outline of the points, its first point repeated at its end.
std::vector<O2DDblPoint> FillClosed(std::vector<O2DDblPoint> points)
{
    if (!points.empty())
        points.push_back(points.front());
    return points;
}

// The ellipse about the centre through the ends of its two axes (a circle when they are at right angles and as
// long), as a closed outline.
std::vector<O2DDblPoint> FillEllipseOutline(const O2DDblPoint& centre, const O2DDblPoint& axis1,
                                            const O2DDblPoint& axis2)
{
    constexpr int kSteps = 72;
    std::vector<O2DDblPoint> outline;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = 2.0 * M_PI * (i % kSteps) / kSteps;
        outline.push_back(centre + (axis1 - centre) * std::cos(t) + (axis2 - centre) * std::sin(t));
    }
    return outline;
}

// The parallelogram about the centre whose half-axes end at the two points.
std::vector<O2DDblPoint> FillCentredFrame(const O2DDblPoint& centre, const O2DDblPoint& end1,
                                          const O2DDblPoint& end2)
{
    const O2DDblPoint v1 = end1 - centre;
    const O2DDblPoint v2 = end2 - centre;
    return FillClosed({centre + v1 + v2, centre + v1 - v2, centre - v1 - v2, centre - v1 + v2});
}

} // namespace

// ---- Keys ----

const OrvexGDI::CFillGradient* CGradientFillMt::Gradient() const
{
    return dynamic_cast<const OrvexGDI::CFillGradient*>(m_fill.get());
}

OrvexGDI::CFillGradient* CGradientFillMt::Gradient()
{
    return dynamic_cast<OrvexGDI::CFillGradient*>(m_fill.get());
}

int CGradientFillMt::GetKeyCount() const
{
    const OrvexGDI::CFillGradient* gradient = Gradient();
    return gradient ? gradient->GetColourIntPairs().GetCount() : 0;
}

int CGradientFillMt::GetKeyForHandle(int handle) const
{
    return handle >= 0 && handle < GetKeyCount() ? handle : -1;
}

const OrvexGDI::CColour* CGradientFillMt::GetKeyColour(int key) const
{
    if (key < 0 || key >= GetKeyCount())
        return nullptr;
    return &Gradient()->GetColourIntPairs()[key].GetColour();
}

std::unique_ptr<OrvexGDI::CColour> CGradientFillMt::KeyColourFor(const OrvexGDI::CColour& colour) const
{
    if (!m_fill || !m_fill->IsTransparency())
        return colour.Clone();
    auto grey = std::make_unique<OrvexGDI::CMonoColour>(255 - colour.GetIntensity());
    grey->SetAlpha(colour.GetAlpha());
    return grey;
}

bool CGradientFillMt::SetKeyColour(int key, const OrvexGDI::CColour& colour)
{
    OrvexGDI::CFillGradient* gradient = Gradient();
    if (!gradient || key < 0 || key >= GetKeyCount())
        return false;
    ColourIntPairs keys = gradient->GetColourIntPairs();
    keys.SetColour(key, *KeyColourFor(colour));
    gradient->SetColourIntPairs(keys);
    return true;
}

int CGradientFillMt::AddKey(const OrvexGDI::CColour& colour, int position)
{
    OrvexGDI::CFillGradient* gradient = Gradient();
    if (!gradient)
        return -1;
    const std::unique_ptr<OrvexGDI::CColour> used = KeyColourFor(colour);
    ColourIntPairs keys = gradient->GetColourIntPairs();
    const int clamped = std::clamp(position, 0, CColourIntPair::kMaxPos);
    keys.Add(*used, clamped);
    keys.Sort();
    gradient->SetColourIntPairs(keys);
    return keys.Find(clamped, *used);
}

int CGradientFillMt::InsertKeyAt(int position)
{
    OrvexGDI::CFillGradient* gradient = Gradient();
    if (!gradient)
        return -1;
    ColourIntPairs keys = gradient->GetColourIntPairs();
    const std::unique_ptr<OrvexGDI::CColour> colour = keys.MakeColourForValue(position);
    if (!colour)
        return -1;
    // The colour the fill already shows there, taken as it stands (a transparency's grey level included).
    const int clamped = std::clamp(position, 0, CColourIntPair::kMaxPos);
    keys.Add(*colour, clamped);
    keys.Sort();
    gradient->SetColourIntPairs(keys);
    return keys.Find(clamped, *colour);
}

int CGradientFillMt::MoveKey(int key, int position)
{
    OrvexGDI::CFillGradient* gradient = Gradient();
    const int count = GetKeyCount();
    if (!gradient || count == 0)
        return -1;
    key = std::clamp(key, 0, count - 1);
    ColourIntPairs keys = gradient->GetColourIntPairs();
    const std::unique_ptr<OrvexGDI::CColour> colour = keys[key].GetColour().Clone();
    const int clamped = std::clamp(position, 0, CColourIntPair::kMaxPos);
    keys.Move(key, clamped);
    keys.Sort();
    gradient->SetColourIntPairs(keys);
    const int found = keys.Find(clamped, *colour);
    return found >= 0 ? found : key;
}

bool CGradientFillMt::DeleteKey(int key)
{
    OrvexGDI::CFillGradient* gradient = Gradient();
    if (!gradient || KeysAreFixed() || key <= 0 || key >= GetKeyCount() - 1)
        return false;
    ColourIntPairs keys = gradient->GetColourIntPairs();
    keys.RemoveAt(key);
    gradient->SetColourIntPairs(keys);
    return true;
}

// ---- The kinds along an axis ----

std::vector<O2DDblPoint> CAxisFillMt::GetHandlePoints() const
{
    std::vector<O2DDblPoint> points;
    const OrvexGDI::CFillGradient* gradient = Gradient();
    if (!gradient || gradient->GetControls().size() < 2)
        return points;
    const std::vector<O2DDblPoint>& controls = gradient->GetControls();
    const O2DDblPoint axis = controls[1] - controls[0];
    for (const CColourIntPair& key : gradient->GetColourIntPairs())
        points.push_back(controls[0] + axis * (key.GetPos() / double(CColourIntPair::kMaxPos)));
    if (HasSecondAxis() && controls.size() >= 3)
        points.push_back(controls[2]);
    return points;
}

bool CAxisFillMt::AreHandlesShown() const
{
    const OrvexGDI::CFillGradient* gradient = Gradient();
    if (!gradient || gradient->GetControls().size() < 2 || GetKeyCount() == 0)
        return false;
    const std::vector<O2DDblPoint>& c = gradient->GetControls();
    if (c[0].Distance(c[1]) < kMinimumAxis)
        return false;
    return !HasSecondAxis() || c.size() < 3 || c[0].Distance(c[2]) >= kMinimumAxis;
}

int CAxisFillMt::GetKeyForHandle(int handle) const
{
    const int keys = GetKeyCount();
    // The second axis's end stands for the last key.
    if (HasSecondAxis() && handle == keys)
        return keys - 1;
    return handle >= 0 && handle < keys ? handle : -1;
}

bool CAxisFillMt::GetKeyPath(O2DDblPoint& start, O2DDblPoint& end) const
{
    const OrvexGDI::CFillGradient* gradient = Gradient();
    if (!gradient || gradient->GetControls().size() < 2)
        return false;
    start = gradient->GetControls()[0];
    end = gradient->GetControls()[1];
    return true;
}

void CAxisFillMt::CreateFromVector(const O2DDblPoint& start, const O2DDblPoint& end, double aspect)
{
    if (!m_fill)
        return;
    if (HasSecondAxis())
        m_fill->ReplaceControls({start, end, start + FillQuarterTurn(end - start) * aspect});
    else
        m_fill->ReplaceControls({start, end});
}

int CAxisFillMt::MoveHandle(const OrvexGDI::CFill& before, int handle, const O2DDblPoint& point, UINT flags)
{
    m_fill = before.Clone();
    const std::vector<O2DDblPoint> handles = GetHandlePoints();
    std::vector<O2DDblPoint> controls = before.GetControls();
    const int keys = GetKeyCount();
    if (handle < 0 || handle >= int(handles.size()) || controls.size() < 2)
        return handle;
    const O2DDblPoint delta = point - handles[size_t(handle)];
    const bool twoAxes = HasSecondAxis() && controls.size() >= 3;
    if (handle == 0) {
        // Only the dragged control snaps (and the radius end of a round fill): the rest of a fill that moves
        // whole keeps the unsnapped offset.
        if (GrowsFromCentre())
            controls = Moved(controls, delta);
        else
            controls[0] += delta;
        controls[0] = Snapped(controls[0]);
        if (SnapsBothOnCentreDrag())
            controls[1] = Snapped(controls[1]);
        m_fill->ReplaceControls(controls);
        return handle;
    }
    if (handle == keys - 1 || (twoAxes && handle == keys)) {
        const size_t moving = handle == keys - 1 ? 1 : 2;
        const O2DDblPoint end = Snapped(controls[moving] + delta);
        if (twoAxes)
            controls = FillFrameEndMoved(controls, moving, end, delta, (flags & MK_CONTROL) != 0, true);
        else
            controls[1] = end;
        m_fill->ReplaceControls(controls);
        return handle;
    }
    // A middle key slides along the axis.
    const O2DDblPoint axis = controls[1] - controls[0];
    const double length2 = FillDot(axis, axis);
    if (length2 <= 0.0)
        return handle;
    const double t = std::clamp(FillDot(point - controls[0], axis) / length2, 0.0, 1.0);
    return MoveKey(handle, int(t * CColourIntPair::kMaxPos));
}

std::optional<O2DDblPoint> CAxisFillMt::GetAngleAnchor(const OrvexGDI::CFill& before, int handle) const
{
    const int keys = GetKeyCount();
    if (handle > 0 && handle < keys - 1)
        return std::nullopt;
    return CGradientFillMt::GetAngleAnchor(before, handle);
}

O2DDblPoint CLinearFillMt::GetCtrlStartPoint(const CRect& bounds) const
{
    return O2DDblPoint(bounds.left, (bounds.top + bounds.bottom) / 2);
}

std::vector<std::vector<O2DDblPoint>> CRadialFillMt::GetGuideLines() const
{
    O2DDblPoint centre;
    O2DDblPoint end;
    if (!GetKeyPath(centre, end))
        return {};
    return {FillEllipseOutline(centre, end, centre + FillQuarterTurn(end - centre)), {centre, end}};
}

std::vector<std::vector<O2DDblPoint>> CEllipticalFillMt::GetGuideLines() const
{
    const std::vector<O2DDblPoint> c = m_fill ? m_fill->GetControls() : std::vector<O2DDblPoint>();
    if (c.size() < 3)
        return CAxisFillMt::GetGuideLines();
    return {FillEllipseOutline(c[0], c[1], c[2]), {c[0], c[1]}, {c[0], c[2]}};
}

std::vector<std::vector<O2DDblPoint>> CSquareFillMt::GetGuideLines() const
{
    const std::vector<O2DDblPoint> c = m_fill ? m_fill->GetControls() : std::vector<O2DDblPoint>();
    if (c.size() < 3)
        return CAxisFillMt::GetGuideLines();
    return {FillCentredFrame(c[0], c[1], c[2]), {c[0], c[1]}, {c[0], c[2]}};
}

// ---- The conical kind ----

O2DDblPoint CConicalFillMt::KeyPoint(const O2DDblPoint& p0, const O2DDblPoint& p1, int position)
{
    // y runs down the page: a positive turn is clockwise, as the fill runs.
    return p0 + FillTurned(p1 - p0, M_PI * position / CColourIntPair::kMaxPos);
}

int CConicalFillMt::PositionAtAngle(const O2DDblPoint& p0, const O2DDblPoint& p1, const O2DDblPoint& point)
{
    const O2DDblPoint seam = p1 - p0;
    const O2DDblPoint to = point - p0;
    if (seam == O2DDblPoint() || to == O2DDblPoint())
        return 0;
    // Either way round from the seam: both halves of the turn show the same keys.
    const double turn = std::abs(std::atan2(FillCross(seam, to), FillDot(seam, to)));
    return std::clamp(int(std::lround(turn / M_PI * CColourIntPair::kMaxPos)), 0, CColourIntPair::kMaxPos);
}

std::vector<O2DDblPoint> CConicalFillMt::GetHandlePoints() const
{
    const OrvexGDI::CFillGradient* gradient = Gradient();
    if (!gradient || gradient->GetControls().size() < 2)
        return {};
    const O2DDblPoint p0 = gradient->GetControls()[0];
    const O2DDblPoint p1 = gradient->GetControls()[1];
    std::vector<O2DDblPoint> points{p0, p1};
    const ColourIntPairs& keys = gradient->GetColourIntPairs();
    const int count = keys.GetCount();
    for (int k = 1; k + 1 < count; ++k)
        points.push_back(KeyPoint(p0, p1, keys[k].GetPos()));
    if (count >= 2)
        points.push_back(p0 + (p0 - p1));
    return points;
}

int CConicalFillMt::GetKeyForHandle(int handle) const
{
    const int count = GetKeyCount();
    if (handle < 0 || count == 0 || handle > count)
        return -1;
    return handle == 0 ? 0 : handle - 1;
}

int CConicalFillMt::GetHandleForKey(int key) const
{
    return key >= 0 && key < GetKeyCount() ? key + 1 : -1;
}

int CConicalFillMt::GetKeyPositionAt(const O2DDblPoint& point, double tolerance) const
{
    O2DDblPoint p0;
    O2DDblPoint p1;
    if (!GetKeyPath(p0, p1) || p0 == p1)
        return -1;
    // On the circle the keys run round.
    if (std::abs(std::trunc(point.Distance(p0)) - std::trunc(p1.Distance(p0))) >= tolerance)
        return -1;
    return PositionAtAngle(p0, p1, point);
}

int CConicalFillMt::MoveHandle(const OrvexGDI::CFill& before, int handle, const O2DDblPoint& point, UINT)
{
    m_fill = before.Clone();
    const std::vector<O2DDblPoint> handles = GetHandlePoints();
    std::vector<O2DDblPoint> c = before.GetControls();
    const int keys = GetKeyCount();
    if (handle < 0 || handle >= int(handles.size()) || c.size() < 2)
        return handle;
    const O2DDblPoint delta = point - handles[size_t(handle)];
    if (handle == 0) {
        c[0] = Snapped(c[0] + delta);
        c[1] = Snapped(c[1] + delta);
    } else if (handle == 1) {
        c[1] = Snapped(c[1] + delta);
    } else if (handle == keys) {
        // The point opposite P1 stays under the pointer: P1 goes the other way, unsnapped.
        c[1] = c[1] - delta;
    } else {
        // A middle key turns about the centre to the pointer's angle.
        return GetHandleForKey(MoveKey(handle - 1, PositionAtAngle(c[0], c[1], point)));
    }
    m_fill->ReplaceControls(c);
    return handle;
}

std::optional<O2DDblPoint> CConicalFillMt::GetAngleAnchor(const OrvexGDI::CFill& before, int handle) const
{
    return CGradientFillMt::GetAngleAnchor(before, handle);
}

std::vector<std::vector<O2DDblPoint>> CConicalFillMt::GetGuideLines() const
{
    O2DDblPoint p0;
    O2DDblPoint p1;
    if (!GetKeyPath(p0, p1))
        return {};
    // The half turn the keys run along, from the seam to the point opposite it.
    constexpr int kSteps = 36;
    std::vector<O2DDblPoint> arc;
    for (int i = 0; i <= kSteps; ++i)
        arc.push_back(KeyPoint(p0, p1, CColourIntPair::kMaxPos * i / kSteps));
    return {{p0, p1}, arc};
}

// ---- The kinds with a handle on every control ----

void CCornerFillMt::CreateFromVector(const O2DDblPoint& start, const O2DDblPoint& end, double aspect)
{
    if (!m_fill)
        return;
    const O2DDblPoint across = FillQuarterTurn(end - start) * aspect;
    if (m_fill->GetControls().size() == 4)
        m_fill->ReplaceControls({start, end, end + across, start + across});
    else
        m_fill->ReplaceControls({start, end, start + across});
}

int CCornerFillMt::MoveHandle(const OrvexGDI::CFill& before, int handle, const O2DDblPoint& point, UINT flags)
{
    const std::vector<O2DDblPoint>& controls = before.GetControls();
    if (controls.size() != 3 || handle < 0 || handle > 2)
        return CGradientFillMt::MoveHandle(before, handle, point, flags);
    const O2DDblPoint delta = point - controls[size_t(handle)];
    std::vector<O2DDblPoint> moved;
    if (handle == 0) {
        moved = Moved(controls, delta);
        moved[0] = Snapped(moved[0]);
    } else {
        // A tile frame's third handle skews the frame alone; with Shift it turns the frame.
        const bool turnOther = !IsTileFrame() || handle == 1 || (flags & MK_SHIFT);
        moved = FillFrameEndMoved(controls, size_t(handle), Snapped(point), delta, (flags & MK_CONTROL) != 0,
                                  turnOther);
    }
    m_fill = before.Clone();
    m_fill->ReplaceControls(moved);
    return handle;
}

bool CCornerFillMt::AreHandlesShown() const
{
    if (!CGradientFillMt::AreHandlesShown())
        return false;
    const std::vector<O2DDblPoint>& c = m_fill->GetControls();
    const double shortest = CAxisFillMt::kMinimumAxis;
    if (c.size() == 3)
        return c[0].Distance(c[1]) >= shortest && c[0].Distance(c[2]) >= shortest;
    // A patch's controls run round it: P0, P1, the corner opposite P0, P2.
    if (c.size() == 4)
        return c[3].Distance(c[2]) >= shortest && c[3].Distance(c[0]) >= shortest;
    return true;
}

std::vector<std::vector<O2DDblPoint>> CCornerFillMt::GetGuideLines() const
{
    const std::vector<O2DDblPoint> c = m_fill ? m_fill->GetControls() : std::vector<O2DDblPoint>();
    if (c.size() < 3)
        return {};
    // A tile's frame about its centre P0 with the half-axes to P1 and P2; the colour kinds' corners in order round.
    if (IsTileFrame())
        return {FillCentredFrame(c[0], c[1], c[2]), {c[0], c[1]}, {c[0], c[2]}};
    return {FillClosed(c)};
}

// ---- The plasma's keys along its x edge ----

std::vector<O2DDblPoint> CFractalFillMt::GetHandlePoints() const
{
    const OrvexGDI::CFillGradient* gradient = Gradient();
    if (!gradient || gradient->GetControls().size() != 3 || GetKeyCount() < 2)
        return CCornerFillMt::GetHandlePoints();
    const std::vector<O2DDblPoint>& c = gradient->GetControls();
    std::vector<O2DDblPoint> points;
    for (const CColourIntPair& key : gradient->GetColourIntPairs())
        points.push_back(c[0] + (c[1] - c[0]) * (key.GetPos() / double(CColourIntPair::kMaxPos)));
    points.push_back(c[2]);
    return points;
}

int CFractalFillMt::GetKeyForHandle(int handle) const
{
    const int count = GetKeyCount();
    if (handle < 0 || count == 0 || handle > count)
        return -1;
    return std::min(handle, count - 1);
}

bool CFractalFillMt::GetKeyPath(O2DDblPoint& start, O2DDblPoint& end) const
{
    if (!m_fill || m_fill->GetControls().size() != 3 || GetKeyCount() < 2)
        return false;
    start = m_fill->GetControls()[0];
    end = m_fill->GetControls()[1];
    return true;
}

int CFractalFillMt::MoveHandle(const OrvexGDI::CFill& before, int handle, const O2DDblPoint& point, UINT flags)
{
    m_fill = before.Clone();
    const std::vector<O2DDblPoint>& c = before.GetControls();
    const int keys = GetKeyCount();
    const std::vector<O2DDblPoint> handles = GetHandlePoints();
    if (c.size() != 3 || keys < 2 || handle < 0 || handle > keys)
        return CCornerFillMt::MoveHandle(before, handle, point, flags);
    // The first key's handle carries the frame, the last key's moves the x edge's end, the one after the keys
    // the y edge's end; each moves its control by as much as the handle moved.
    const int corner = handle == 0 ? 0 : handle == keys - 1 ? 1 : handle == keys ? 2 : -1;
    if (corner >= 0) {
        CCornerFillMt::MoveHandle(before, corner, c[size_t(corner)] + (point - handles[size_t(handle)]), flags);
        return handle;
    }
    const O2DDblPoint edge = c[1] - c[0];
    const double length2 = FillDot(edge, edge);
    if (length2 <= 0.0)
        return handle;
    const double t = std::clamp(FillDot(point - c[0], edge) / length2, 0.0, 1.0);
    return MoveKey(handle, int(t * CColourIntPair::kMaxPos));
}

std::optional<O2DDblPoint> CFractalFillMt::GetAngleAnchor(const OrvexGDI::CFill& before, int handle) const
{
    const int keys = GetKeyCount();
    if (handle > 0 && handle < keys - 1)
        return std::nullopt;
    return CCornerFillMt::GetAngleAnchor(before, handle);
}

int CFourColourFillMt::MoveHandle(const OrvexGDI::CFill& before, int handle, const O2DDblPoint& point, UINT flags)
{
    const std::vector<O2DDblPoint>& c = before.GetControls();
    if (c.size() != 4 || handle < 0 || handle > 3)
        return CFillSubMt::MoveHandle(before, handle, point, flags);
    m_fill = before.Clone();
    const O2DDblPoint delta = point - c[size_t(handle)];
    const bool ctrl = (flags & MK_CONTROL) != 0;
    if (handle == 0) {
        std::vector<O2DDblPoint> moved = Moved(c, delta);
        moved[0] = Snapped(moved[0]);
        m_fill->ReplaceControls(moved);
        return handle;
    }
    // The frame P0, P1, P2; the corner opposite P0 closes the parallelogram.
    std::vector<O2DDblPoint> frame{c[0], c[1], c[3]};
    if (handle == 2) {
        // With Ctrl the corner keeps to the diagonal from P0, so the patch scales about P0.
        const O2DDblPoint corner = ctrl ? FillFootOnLine(c[0], c[2], point) : Snapped(point);
        // P1 and P2 slide along their sides (from P0) to meet the corner's sides; lines that do not meet leave
        // their point where it was.
        if (const std::optional<O2DDblPoint> p2 = FillLinesMeet(c[0], c[3] - c[0], corner, c[1] - c[0]))
            frame[2] = *p2;
        if (const std::optional<O2DDblPoint> p1 = FillLinesMeet(c[0], c[1] - c[0], corner, c[3] - c[0]))
            frame[1] = *p1;
        m_fill->ReplaceControls({frame[0], frame[1], corner, frame[2]});
        return handle;
    }
    const size_t moving = handle == 1 ? 1 : 2;
    frame = FillFrameEndMoved(frame, moving, Snapped(point), delta, ctrl, true);
    m_fill->ReplaceControls({frame[0], frame[1], frame[1] + frame[2] - frame[0], frame[2]});
    return handle;
}

void CBitmapFillMt::CreateFromVector(const O2DDblPoint& start, const O2DDblPoint& end, double aspect)
{
    const double width = m_ctrlObjectSize.x;
    const double height = m_ctrlObjectSize.y;
    if (width < 1.0 || height <= 0.0) {
        CCornerFillMt::CreateFromVector(start, end, aspect);
        return;
    }
    CCornerFillMt::CreateFromVector(start, FillStepUp(start, end, width / 8.0), height / width);
}

int CBitmapFillMt::MoveHandle(const OrvexGDI::CFill& before, int handle, const O2DDblPoint& point, UINT flags)
{
    const std::vector<O2DDblPoint>& saved = before.GetControls();
    const double width = m_ctrlObjectSize.x;
    const double height = m_ctrlObjectSize.y;
    if (!(flags & MK_CONTROL) || width < 1.0 || height <= 0.0 || saved.size() < 3 || (handle != 1 && handle != 2))
        return CCornerFillMt::MoveHandle(before, handle, point, flags);
    // The dragged edge rounds up to eighths of the object along its side; the other edge keeps its angle to it
    // and takes the object's proportions, so the frame stays a whole fraction of the object both ways.
    const size_t moving = size_t(handle);
    const size_t other = moving == 1 ? 2 : 1;
    const double step = moving == 1 ? width / 8.0 : height / 8.0;
    const double ratio = moving == 1 ? height / width : width / height;
    std::vector<O2DDblPoint> controls = saved;
    controls[moving] = FillStepUp(saved[0], point, step);
    const O2DDblPoint arm = controls[moving] - saved[0];
    const double turn = FillAngle(saved[other] - saved[0]) - FillAngle(saved[moving] - saved[0]);
    controls[other] = saved[0] + FillTurned(arm, turn) * ratio;
    m_fill = before.Clone();
    m_fill->ReplaceControls(controls);
    return handle;
}

int CThreeColourFillMt::GetKeyForHandle(int handle) const
{
    const int corners = m_fill ? int(m_fill->GetControls().size()) : 0;
    return handle >= 0 && handle < corners && handle < GetKeyCount() ? handle : -1;
}

// ---- The table of sub-tools ----

int FillSubToolSlot(const OrvexGDI::CFill* fill)
{
    if (!fill)
        return 0;
    switch (fill->GetFillType() % OrvexGDI::CFill::kTransparencyOffset) {
    case OrvexGDI::CFill::TypeLinear: return 1;
    case OrvexGDI::CFill::TypeRadial: return 2;
    case OrvexGDI::CFill::TypeThreeColour: return 3;
    case OrvexGDI::CFill::TypeFourColour: return 4;
    case OrvexGDI::CFill::TypeFractal: return 5;
    case OrvexGDI::CFill::TypeSquare: return 6;
    case OrvexGDI::CFill::TypeEllipse: return 7;
    case OrvexGDI::CFill::TypeConical: return 8;
    case OrvexGDI::CFill::TypeBitmap: return 9;
    case OrvexGDI::CFill::TypeMesh: return 10;
    default: return 0;
    }
}

std::unique_ptr<CFillSubMt> MakeFillSubTool(int slot, const OrvexGDI::CFill* fill)
{
    switch (slot) {
    case 1: return std::make_unique<CLinearFillMt>(fill);
    case 2: return std::make_unique<CRadialFillMt>(fill);
    case 3: return std::make_unique<CThreeColourFillMt>(fill);
    case 4: return std::make_unique<CFourColourFillMt>(fill);
    case 5: return std::make_unique<CFractalFillMt>(fill);
    case 6: return std::make_unique<CSquareFillMt>(fill);
    case 7: return std::make_unique<CEllipticalFillMt>(fill);
    case 8: return std::make_unique<CConicalFillMt>(fill);
    case 9: return std::make_unique<CBitmapFillMt>(fill);
    case 10: return std::make_unique<CMeshFillMt>(fill);
    default: return std::make_unique<CNullFillMt>(fill);
    }
}
