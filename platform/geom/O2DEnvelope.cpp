/*
 * Bends points so that a box takes the shape of a closed curve with four marked corners. The curve
 * is cut at the corners into four sides of cubics, and Map blends those sides across the box. A
 * change of curve or box goes through UnlockCurves, which rebuilds the sides or falls back to the
 * undistorted box, while Transform moves curve and sides together and records the transform. The
 * last part builds the table of preset styles from unit-square shapes and hands out one shared
 * instance.
 */
#include "platform/geom/O2DEnvelope.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/detail/Persist.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <cmath>

OC_IMPLEMENT_DYNCREATE(O2DEnvelope, "O2DEnvelope")

namespace {

using Orvex2D::detail::IntListToText;
using Orvex2D::detail::TextToIntList;

// Side of the fallback box and scale of the presets: the unit coordinate 0.25 becomes 18000.
constexpr int kUnit = 72000;

long roundHalfAway(double v)
{
    // The cast cuts towards zero, so the half is added away from zero: 2.5 gives 3 and -2.5 gives
    // -3. The value must fit the result type, which is why Map clamps first.
    return static_cast<long>(v >= 0 ? v + 0.5 : v - 0.5);
}

O2DDblPoint toDbl(const CPoint& p)
{
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

O2DDblPoint lerp(const O2DDblPoint& a, const O2DDblPoint& b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// t is not limited to 0..1; outside it the cubic is extended, which sidePoint relies on for points
// beyond the box.
O2DDblPoint bezier(const std::array<O2DDblPoint, 4>& s, double t)
{
    const double u = 1 - t;
    const double a = u * u * u;
    const double b = 3 * u * u * t;
    const double c = 3 * u * t * t;
    const double d = t * t * t;
    return {a * s[0].x + b * s[1].x + c * s[2].x + d * s[3].x, a * s[0].y + b * s[1].y + c * s[2].y + d * s[3].y};
}

// The box as a closed curve of four straight cubics (control points at the thirds), corners at points 0, 3, 6, 9.
O2DCurve boxCurve(const CRect& r)
{
    const CPoint corners[4] = {CPoint(r.left, r.top), CPoint(r.right, r.top), CPoint(r.right, r.bottom),
                               CPoint(r.left, r.bottom)};
    O2DCurve curve;
    // One start point and four cubics make 13 points. Point 12 lies on point 0 again, the layout
    // buildSides expects of a closed curve.
    curve.StartCurve(corners[0]);
    for (int i = 0; i < 4; ++i) {
        const CPoint a = corners[i];
        const CPoint b = corners[(i + 1) % 4];
        const CPoint c1(static_cast<int>(roundHalfAway(a.x + (b.x - a.x) / 3.0)),
                        static_cast<int>(roundHalfAway(a.y + (b.y - a.y) / 3.0)));
        const CPoint c2(static_cast<int>(roundHalfAway(a.x + (b.x - a.x) * 2 / 3.0)),
                        static_cast<int>(roundHalfAway(a.y + (b.y - a.y) * 2 / 3.0)));
        curve.AddCubicSimple(c1, c2, b, O2DCurve::kSharp, O2DCurve::kSharp);
    }
    curve.SetIsClosed(true);
    return curve;
}

CRect normalised(const CRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

} // namespace

O2DEnvelope::O2DEnvelope()
{
    resetToBox();
}

O2DEnvelope::O2DEnvelope(const O2DEnvelope& other)
    : IPropHandler(other), Kernel::CRefCount(other), OCObject(other), m_box(other.m_box), m_curve(other.m_curve),
      m_corners(other.m_corners), m_transform(other.m_transform), m_sides(other.m_sides)
{
}

// The base parts are not assigned, so this object's own reference count stays with the pointers
// that hold it.
O2DEnvelope& O2DEnvelope::operator=(const O2DEnvelope& other)
{
    if (this == &other)
        return *this;
    m_box = other.m_box;
    m_curve = other.m_curve;
    m_corners = other.m_corners;
    m_transform = other.m_transform;
    m_sides = other.m_sides;
    return *this;
}

O2DEnvelope::~O2DEnvelope() = default;

CPtr<O2DEnvelope> O2DEnvelope::Clone() const
{
    return MakePtr<O2DEnvelope>(*this);
}

// A box without area, or a curve or corners that buildSides refuses, does not fail here: the
// result is then an envelope that leaves its box undistorted.
O2DEnvelope O2DEnvelope::FromCurve(const CRect& box, const O2DCurve& curve, const std::array<int, 4>& corners)
{
    O2DEnvelope envelope;
    envelope.m_box = normalised(box);
    envelope.m_curve.DeleteAll();
    envelope.m_curve.Add(curve);
    envelope.m_corners = corners;
    envelope.UnlockCurves();
    return envelope;
}

// Keeps the present box if it has area. The transform must go back to identity along with the
// curve, because the new curve is in plain box coordinates.
void O2DEnvelope::resetToBox()
{
    if (m_box.Width() <= 0 || m_box.Height() <= 0)
        m_box = CRect(0, 0, kUnit, kUnit);
    m_curve.DeleteAll();
    m_curve.Add(boxCurve(m_box));
    m_corners = {0, 3, 6, 9};
    m_transform.SetToIdentity();
    buildSides();
}

// The sides from the curve: false when it is not one closed curve whose corners are nodes in order.
bool O2DEnvelope::buildSides()
{
    // The sides are cleared first, so nothing of the previous curve survives a refusal. A later
    // refusal can leave some sides filled, so a caller that gets false has to reset.
    for (Side& side : m_sides)
        side.clear();
    if (m_curve.GetSize() != 1)
        return false;
    const O2DCurve& curve = m_curve.GetAt(0);
    const int count = curve.GetPointCount();
    // The last point repeats the first, so five points are the least that give four different
    // corners.
    if (!curve.IsClosed() || count < 5)
        return false;
    for (int i = 0; i < 4; ++i) {
        const int c = m_corners[size_t(i)];
        if (c < 0 || c >= count - 1 || (curve.GetType(c) & O2DCurve::kKindMask) != O2DCurve::kNode)
            return false;
        // Strictly rising corners give each side at least one step along the curve; two corners on
        // the same node would leave a side empty.
        if (i > 0 && c <= m_corners[size_t(i - 1)])
            return false;
    }
    for (int side = 0; side < 4; ++side) {
        const int from = m_corners[size_t(side)];
        // The last side runs on past the end to the first corner, and the indices wrap at count -
        // 1. With 13 points and the first corner at 3, it ends at 12 + 3 = 15, which is point 3
        // again.
        const int to = side < 3 ? m_corners[size_t(side + 1)] : count - 1 + m_corners[0];
        int i = from;
        while (i < to) {
            const int a = i % (count - 1);
            const int next = (i + 1) % (count - 1);
            // The point after a node tells the kind of segment: a first control point means a
            // cubic, three points long, anything else a line to the next point.
            const bool cubic = (curve.GetType(next) & O2DCurve::kKindMask) == O2DCurve::kControl1;
            if (cubic) {
                Segment s{toDbl(curve.GetPoint(a)), toDbl(curve.GetPoint(next)),
                          toDbl(curve.GetPoint((i + 2) % (count - 1))), toDbl(curve.GetPoint((i + 3) % (count - 1)))};
                m_sides[size_t(side)].push_back(s);
                i += 3;
            } else {
                const O2DDblPoint p = toDbl(curve.GetPoint(a));
                const O2DDblPoint q = toDbl(curve.GetPoint(next));
                // A line is stored as a cubic with its control points at the thirds, so sidePoint
                // needs one formula only and still moves evenly along it.
                m_sides[size_t(side)].push_back(Segment{p, lerp(p, q, 1 / 3.0), lerp(p, q, 2 / 3.0), q});
                i += 1;
            }
        }
        // A cubic that jumps over the corner is refused: from 3 it goes to 6, so a side meant to
        // end at 5 does not fit.
        if (i != to || m_sides[size_t(side)].empty())
            return false;
    }
    return true;
}

// Has to run after m_curve, m_corners or m_box is replaced, since Map reads only the derived
// sides. On refusal the curve, the corners and the transform are all reset.
void O2DEnvelope::UnlockCurves()
{
    if (m_box.Width() <= 0 || m_box.Height() <= 0 || !buildSides()) {
        resetToBox();
        return;
    }
}

O2DDblPoint O2DEnvelope::sidePoint(int side, double s) const
{
    const Side& segments = m_sides[size_t(side)];
    const int m = static_cast<int>(segments.size());
    // Each segment gets an equal share of s, whatever its length. With 4 segments, s = 0.6 gives
    // 2.4: segment 2 at 0.4. Only the index is clamped, so s = 1 is the end of segment 3, and s =
    // 1.1 extends that segment to 1.4. The side must not be empty.
    const double scaled = s * m;
    const int k = std::clamp(static_cast<int>(std::floor(scaled)), 0, m - 1);
    return bezier(segments[size_t(k)], scaled - k);
}

// Blends top with bottom by v and left with right by u, then takes off the bilinear blend of the
// corners, which the two sums count twice. Example: a 72000 box whose top bulges up by a quarter,
// at its centre. The y terms are 0.5 * -0.25 + 0.5 * 1 + 0.5 * 0.5 + 0.5 * 0.5 - 0.5 = 0.375, so
// 36000 moves up to 27000.
CPoint O2DEnvelope::Map(const O2DDblPoint& p) const
{
    const double w = m_box.Width();
    const double h = m_box.Height();
    if (w <= 0 || h <= 0 || m_sides[0].empty())
        return CPoint(static_cast<int>(roundHalfAway(p.x)), static_cast<int>(roundHalfAway(p.y)));
    const double u = (p.x - m_box.left) / w;
    const double v = (p.y - m_box.top) / h;
    const O2DDblPoint top = sidePoint(0, u);
    const O2DDblPoint right = sidePoint(1, v);
    // The sides run clockwise, so the bottom goes from right to left and the left side upwards;
    // both are read backwards to match u and v.
    const O2DDblPoint bottom = sidePoint(2, 1 - u);
    const O2DDblPoint left = sidePoint(3, 1 - v);
    const O2DDblPoint c0 = m_sides[0].front()[0];
    const O2DDblPoint c1 = m_sides[1].front()[0];
    const O2DDblPoint c2 = m_sides[2].front()[0];
    const O2DDblPoint c3 = m_sides[3].front()[0];
    const double x = (1 - v) * top.x + v * bottom.x + (1 - u) * left.x + u * right.x
        - ((1 - u) * (1 - v) * c0.x + u * (1 - v) * c1.x + u * v * c2.x + (1 - u) * v * c3.x);
    const double y = (1 - v) * top.y + v * bottom.y + (1 - u) * left.y + u * right.y
        - ((1 - u) * (1 - v) * c0.y + u * (1 - v) * c1.y + u * v * c2.y + (1 - u) * v * c3.y);
    if (!std::isfinite(x) || !std::isfinite(y))
        return CPoint(static_cast<int>(roundHalfAway(p.x)), static_cast<int>(roundHalfAway(p.y)));
    // Just inside the range of a 32-bit int, so the rounding and the casts below stay defined for
    // points far outside the box.
    constexpr double kLimit = 2.0e9;
    return CPoint(static_cast<int>(roundHalfAway(std::clamp(x, -kLimit, kLimit))),
                  static_cast<int>(roundHalfAway(std::clamp(y, -kLimit, kLimit))));
}

// Maps the points alone, so a long edge stays straight between its bent ends; ApplyToExpand splits
// edges first. The result is collected separately, so in and out may be the same array.
void O2DEnvelope::ApplyTo(const O2DArrayPoint& in, O2DArrayPoint& out) const
{
    O2DArrayPoint mapped;
    for (int i = 0; i < in.GetSize(); ++i)
        mapped.Add(Map(toDbl(in[i])));
    out = mapped;
}

void O2DEnvelope::ApplyToExpand(const O2DPolyPolygon& in, O2DPolyPolygon& out, int tol) const
{
    // At least one unit, so a tol of zero or less cannot divide by zero below.
    const double step = std::max(tol, 1);
    O2DPolyPolygon result;
    result.SetClosed(in.IsClosed());
    for (int c = 0; c < in.GetPolyCount(); ++c) {
        const O2DArrayPoint contour = in.GetPolyAt(c);
        const int n = contour.GetSize();
        O2DArrayPoint bent;
        // A closed set's contour also bends along the edge back to its first point.
        const int edges = in.IsClosed() && n > 1 && contour[0] != contour[n - 1] ? n : n - 1;
        if (n > 0)
            bent.Add(Map(toDbl(contour[0])));
        for (int i = 0; i < edges; ++i) {
            const O2DDblPoint a = toDbl(contour[i]);
            const O2DDblPoint b = toDbl(contour[(i + 1) % n]);
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            // Length is measured before bending: 250 units at a step of 100 give 3 pieces. An edge
            // of no length still counts as one piece and so keeps its end point, and the cap
            // bounds the output for huge edges.
            const int pieces = std::clamp(static_cast<int>(std::ceil(length / step)), 1, 100000);
            const int last = (i + 1 == n) ? pieces - 1 : pieces;   // the closing edge stops short of its start
            for (int k = 1; k <= last; ++k)
                bent.Add(Map(lerp(a, b, static_cast<double>(k) / pieces)));
        }
        result.AddPolygon(bent);
    }
    out = result;
}

// The sides are moved directly in doubles instead of being rebuilt from the curve, whose points
// are whole units, so they take on no extra rounding. m_box stays as it is: Map still takes its
// input in the undistorted box.
void O2DEnvelope::Transform(const O2DLtBase& t)
{
    m_curve.Transform(t);
    for (Side& side : m_sides) {
        for (Segment& segment : side) {
            for (O2DDblPoint& p : segment)
                t.ApplyTo(p);
        }
    }
    m_transform += t;
}

// Fits the same shape to another box. An empty box, or the one already set, changes nothing.
void O2DEnvelope::SetUndistortedBBox(const CRect& r)
{
    const CRect box = normalised(r);
    if (box.Width() <= 0 || box.Height() <= 0 || box == m_box)
        return;
    const std::optional<O2DLtGeneral> undo = m_transform.GetInverse();
    // The order matters: the recorded transform is undone, the old box is carried to the new one,
    // then the transform is put back. Scaling the transformed curve directly would go wrong under
    // a rotation, for instance.
    O2DLtGeneral carry = undo.value_or(O2DLtGeneral());
    carry += O2DLtGeneral(box, m_box);
    carry += m_transform;
    m_curve.Transform(carry);
    m_box = box;
    UnlockCurves();
}

// Undoes the transform and expresses the curve's points as fractions of the box, so envelopes of
// different size and placement can be compared. If the transform has no inverse, the points are
// used as they stand.
std::vector<O2DDblPoint> O2DEnvelope::unitCurvePoints() const
{
    std::vector<O2DDblPoint> points;
    if (m_curve.GetSize() != 1)
        return points;
    const std::optional<O2DLtGeneral> undo = m_transform.GetInverse();
    const double w = m_box.Width();
    const double h = m_box.Height();
    for (const CPoint& p : m_curve.GetAt(0).GetPoints()) {
        O2DDblPoint q = toDbl(p);
        if (undo)
            undo->ApplyTo(q);
        points.push_back({w > 0 ? (q.x - m_box.left) / w : 0, h > 0 ? (q.y - m_box.top) / h : 0});
    }
    return points;
}

// Compares shape only: box, transform and corner indices may differ. Without exactly one curve on
// both sides, just the number of curves counts.
bool O2DEnvelope::IsUntransformedEqual(const O2DEnvelope& other) const
{
    if (m_curve.GetSize() != 1 || other.m_curve.GetSize() != 1)
        return m_curve.GetSize() == other.m_curve.GetSize();
    if (m_curve.GetAt(0).GetTypes() != other.m_curve.GetAt(0).GetTypes())
        return false;
    const std::vector<O2DDblPoint> a = unitCurvePoints();
    const std::vector<O2DDblPoint> b = other.unitCurvePoints();
    // Points are whole units: the tolerance allows their rounding in a box of up to a few metres.
    constexpr double kTolerance = 1e-4;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (std::abs(a[i].x - b[i].x) > kTolerance || std::abs(a[i].y - b[i].y) > kTolerance)
            return false;
    }
    return a.size() == b.size();
}

// ---- Persistence ----

bool O2DEnvelope::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // The curve is written with the transform already in its points, and the transform is stored
    // beside it. Reading must therefore not apply it a second time.
    node->PutValue(u"Box", CVariant(static_cast<const RECT&>(m_box)));
    node->PutValue(u"Corners", CVariant(IntListToText(std::vector<int>(m_corners.begin(), m_corners.end()))));
    node->PutValue(u"Transform", m_transform.ToVariant());
    IClassProperty* curve = node->PutChild(u"Curve");
    if (m_curve.GetSize() == 1)
        m_curve.GetAt(0).GetProperties(curve);
    return true;
}

// Returns false only for a null node. Corners, a transform or a curve that cannot be read lead to
// the undistorted box and still return true.
bool O2DEnvelope::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CVariant value;
    bool ok = true;
    RECT box{};
    // A missing or unreadable box keeps the present one unless the node asks for missing values to
    // be reset.
    if (node->GetValue(u"Box", value) && value.ToRect(box))
        m_box = normalised(CRect(box));
    else if (node->ResetsMissing())
        m_box = CRect(0, 0, kUnit, kUnit);
    if (node->GetValue(u"Corners", value)) {
        const auto list = TextToIntList(value.ToString());
        // Only the number of entries is checked here; whether they are nodes in rising order is
        // left to buildSides.
        if (list && list->size() == 4)
            std::copy(list->begin(), list->end(), m_corners.begin());
        else
            ok = false;
    }
    // Cleared before reading, so a node without a transform means identity and not whatever the
    // envelope held before.
    m_transform.SetToIdentity();
    if (node->GetValue(u"Transform", value)) {
        if (const std::optional<O2DLtGeneral> t = O2DLtGeneral::FromVariant(value))
            m_transform = *t;
        else
            ok = false;
    }
    if (IClassProperty* child = node->GetChild(u"Curve")) {
        O2DCurve curve;
        if (curve.SetProperties(child)) {
            m_curve.DeleteAll();
            m_curve.Add(curve);
        } else {
            ok = false;
        }
    }
    if (!ok) {
        // What is left cannot be trusted: the box maps onto itself.
        resetToBox();
        return true;
    }
    const CRect keptBox = m_box;
    const O2DLtGeneral keptTransform = m_transform;
    UnlockCurves();
    if (m_box != keptBox || m_sides[0].empty())
        return true;
    m_transform = keptTransform;
    return true;
}

// ---- The table of styles ----

namespace {

// A side of a preset in the unit square: its segments as control points, from its start corner to its end.
struct PresetSide {
    std::vector<std::array<O2DDblPoint, 3>> cubics;   // c1, c2, end of each cubic
};

PresetSide straight(const O2DDblPoint& a, const O2DDblPoint& b)
{
    return {{{lerp(a, b, 1 / 3.0), lerp(a, b, 2 / 3.0), b}}};
}

// One cubic whose middle lies bulge off the chord, to its left on screen for a positive bulge (a top side
// running right bulges up).
PresetSide arc(const O2DDblPoint& a, const O2DDblPoint& b, double bulge)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    // The direction of travel turned left with y pointing down: a top side running right, (1, 0),
    // gives (0, -1), which is up. A side of no length gets no direction, so it does not bulge.
    const O2DDblPoint n{length > 0 ? dy / length : 0, length > 0 ? -dx / length : 0};
    // At its middle a cubic takes 3/8 of each control point, so moving both by h moves the curve
    // by 3/4 h. A bulge of 0.25 needs h = 1/3.
    const double h = bulge * 4 / 3.0;
    O2DDblPoint c1 = lerp(a, b, 1 / 3.0);
    O2DDblPoint c2 = lerp(a, b, 2 / 3.0);
    c1 = {c1.x + n.x * h, c1.y + n.y * h};
    c2 = {c2.x + n.x * h, c2.y + n.y * h};
    return {{{c1, c2, b}}};
}

// waves whole periods of a wave of the amplitude, one cubic per half period.
PresetSide wave(const O2DDblPoint& a, const O2DDblPoint& b, double amplitude, int waves)
{
    PresetSide side;
    // Two waves give four cubics with alternating bulge. With waves at 0 one half period remains,
    // so the side is a single arc and never empty.
    const int halves = std::max(1, waves * 2);
    for (int k = 0; k < halves; ++k) {
        const O2DDblPoint p = lerp(a, b, static_cast<double>(k) / halves);
        const O2DDblPoint q = lerp(a, b, static_cast<double>(k + 1) / halves);
        side.cubics.push_back(arc(p, q, k % 2 == 0 ? amplitude : -amplitude).cubics.front());
    }
    return side;
}

// Corners go clockwise from the top left, and side i runs from corner i to the next. makePreset
// reads only the first corner; the others follow from the ends of the sides, so each side must end
// where the next begins.
struct PresetShape {
    O2DDblPoint corners[4];
    PresetSide sides[4];
};

CPoint unitToBox(const O2DDblPoint& p)
{
    return CPoint(static_cast<int>(roundHalfAway(p.x * kUnit)), static_cast<int>(roundHalfAway(p.y * kUnit)));
}

O2DEnvelope makePreset(const PresetShape& shape)
{
    O2DCurve curve;
    curve.StartCurve(unitToBox(shape.corners[0]));
    std::array<int, 4> corners{};
    for (int side = 0; side < 4; ++side) {
        // The last point added so far is the node where this side starts. Four single cubics give
        // 0, 3, 6, 9; two cubics on top and bottom give 0, 6, 9, 15.
        corners[size_t(side)] = curve.GetPointCount() - 1;
        const PresetSide& s = shape.sides[side];
        for (size_t k = 0; k < s.cubics.size(); ++k) {
            // Joins within a side are smooth, while the node that ends a side is a corner and
            // stays sharp.
            const int move = k + 1 < s.cubics.size() ? O2DCurve::kSmooth : O2DCurve::kSharp;
            curve.AddCubicSimple(unitToBox(s.cubics[k][0]), unitToBox(s.cubics[k][1]), unitToBox(s.cubics[k][2]),
                                 O2DCurve::kSharp, move);
        }
    }
    curve.SetIsClosed(true);
    return O2DEnvelope::FromCurve(CRect(0, 0, kUnit, kUnit), curve, corners);
}

// Sides of a quadrilateral with the given corners, each bent by its own bulge (positive: outwards).
PresetShape quad(O2DDblPoint tl, O2DDblPoint tr, O2DDblPoint br, O2DDblPoint bl, double top, double right,
                 double bottom, double left)
{
    // Every side runs clockwise on screen, so "left of travel" is outwards.
    return {{tl, tr, br, bl}, {arc(tl, tr, top), arc(tr, br, right), arc(br, bl, bottom), arc(bl, tl, left)}};
}

PresetShape waved(double amplitude, int waves)
{
    const O2DDblPoint tl{0, 0}, tr{1, 0}, br{1, 1}, bl{0, 1};
    return {{tl, tr, br, bl}, {wave(tl, tr, amplitude, waves), straight(tr, br), wave(br, bl, -amplitude, waves),
                               straight(bl, tl)}};
}

// The position in this list is the index that GetAt and SetAt take, so inserting or reordering
// entries changes which style an index means.
std::vector<O2DEnvelope> buildStyles()
{
    const O2DDblPoint tl{0, 0}, tr{1, 0}, br{1, 1}, bl{0, 1};
    std::vector<O2DEnvelope> styles;
    styles.reserve(O2DEnvelopeStyles::kCount);
    styles.push_back(O2DEnvelope());                                                   // 0 plain
    styles.push_back(O2DEnvelope());                                                   // 1 the user's
    styles.push_back(makePreset(quad(tl, tr, br, bl, 0.25, 0, 0, 0)));                 // 2 arch top
    // The bottom runs from right to left, so a positive bulge there points down. Here -0.25 lifts
    // it along with the top, and both edges arch the same way.
    styles.push_back(makePreset(quad(tl, tr, br, bl, 0.25, 0, -0.25, 0)));             // 3 arch
    styles.push_back(makePreset(quad(tl, tr, br, bl, -0.25, 0, 0.25, 0)));             // 4 sag
    styles.push_back(makePreset(quad(tl, tr, br, bl, 0.2, 0, 0.2, 0)));                // 5 bulge
    styles.push_back(makePreset(quad(tl, tr, br, bl, -0.2, 0, -0.2, 0)));              // 6 pinch
    styles.push_back(makePreset(waved(0.12, 1)));                                      // 7 wave
    styles.push_back(makePreset(waved(0.08, 2)));                                      // 8 flag
    styles.push_back(makePreset(quad(tl, tr, br, bl, 0, 0, 0.25, 0)));                 // 9 arch bottom
    styles.push_back(makePreset(quad(tl, tr, br, bl, 0, 0.2, 0, 0.2)));                // 10 barrel
    styles.push_back(makePreset(quad(tl, tr, br, bl, 0, -0.2, 0, -0.2)));              // 11 waist
    // From here to 17 the corners move and the sides stay straight. In this one the left side goes
    // from x 0 at the bottom to 0.25 at the top, so halfway up the box's left edge lands at 0.125,
    // or 9000 units.
    styles.push_back(makePreset(quad({0.25, 0}, {0.75, 0}, br, bl, 0, 0, 0, 0)));      // 12 narrow top
    styles.push_back(makePreset(quad(tl, tr, {0.75, 1}, {0.25, 1}, 0, 0, 0, 0)));      // 13 narrow bottom
    styles.push_back(makePreset(quad({0, 0.25}, tr, br, {0, 0.75}, 0, 0, 0, 0)));      // 14 narrow left
    styles.push_back(makePreset(quad(tl, {1, 0.25}, {1, 0.75}, bl, 0, 0, 0, 0)));      // 15 narrow right
    styles.push_back(makePreset(quad({0, 0.3}, tr, {1, 0.7}, bl, 0, 0, 0, 0)));        // 16 slant up
    styles.push_back(makePreset(quad(tl, {1, 0.3}, br, {0, 0.7}, 0, 0, 0, 0)));        // 17 slant down
    styles.push_back(makePreset(quad(tl, tr, br, bl, -0.25, 0, 0, 0)));                // 18 dip top
    styles.push_back(makePreset(quad(tl, tr, br, bl, 0, 0, -0.25, 0)));                // 19 dip bottom
    styles.push_back(makePreset(quad(tl, tr, br, bl, 0.15, 0.15, 0.15, 0.15)));        // 20 cushion
    styles.push_back(makePreset(quad(tl, tr, br, bl, -0.15, -0.15, -0.15, -0.15)));    // 21 star
    styles.push_back(makePreset(quad(tl, tr, {0.75, 1}, {0.25, 1}, 0.25, 0, 0.1, 0))); // 22 fan
    styles.push_back(makePreset(quad({0, 0.3}, tr, br, {0, 0.7}, 0.15, 0, 0.15, 0)));  // 23 cone
    return styles;
}

} // namespace

O2DEnvelopeStyles::O2DEnvelopeStyles() : m_styles(buildStyles()) {}

// The pointer leads into the table itself: a later SetAt on that index shows through it, and
// Reinit makes it invalid. An index out of range gives null.
const O2DEnvelope* O2DEnvelopeStyles::GetAt(int i) const
{
    if (i < 0 || i >= GetSize())
        return nullptr;
    return &m_styles[size_t(i)];
}

// Replaces an existing entry only; the table does not grow, and an index out of range changes
// nothing.
void O2DEnvelopeStyles::SetAt(int i, const O2DEnvelope& envelope)
{
    if (!OC_VERIFY(i >= 0 && i < GetSize()))
        return;
    m_styles[size_t(i)] = envelope;
}

void O2DEnvelopeStyles::Reinit()
{
    m_styles = buildStyles();
}

// Built on the first call and shared from then on, so a change through SetAt or Reinit is seen by
// all who use this table.
O2DEnvelopeStyles& O2DGetDefaultEnvelopeStyles()
{
    static O2DEnvelopeStyles styles;
    return styles;
}
