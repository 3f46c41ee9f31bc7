/*
 * Keeps the text of a linear dimension in place relative to its measured points and draws the
 * extension and dimension lines around it. SetTextPoint breaks a point down into ratios and
 * distances, and GetTextPoint rebuilds it from the points the owner reports at that moment, so
 * nothing here has to be told that a point moved. RouteIntoOutline of the linear kinds ends in
 * LayoutLinear, which works in a frame with the dimension line horizontal and turns the result
 * back. The diagonal kinds set their text angle during that layout, so GetTextAngle is current
 * after RouteIntoOutline. Clone and the property methods treat the shared fields themselves and
 * leave the rest to the kind hooks.
 */
#include "connectors/DimensionRouter.h"

#include "connectors/DimensionProperties.h"
#include "connectors/DimensionRouterAngle.h"
#include "connectors/DimensionStyle.h"
#include "objects/BaseDo.h"
#include "platform/common/OCAngle.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DStraightLine.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>
#include <cmath>
#include <numbers>

OC_IMPLEMENT_DYNCREATE(CDimensionRouter, "CDimensionRouter")
OC_IMPLEMENT_DYNCREATE(CDimensionRouterHoriz, "CDimensionRouterHoriz")
OC_IMPLEMENT_DYNCREATE(CDimensionRouterVert, "CDimensionRouterVert")
OC_IMPLEMENT_DYNCREATE(CDimensionRouterDiag, "CDimensionRouterDiag")
OC_IMPLEMENT_DYNCREATE(CDimensionRouterAuto, "CDimensionRouterAuto")

namespace {

// Tied to the text margin, so a change to kTextMargin also moves the start and overshoot of the
// extension lines.
constexpr int kExtensionGap = CDimensionRouter::kTextMargin;

long RoundAway(double v) { return std::lround(v); }

CPoint RoundPoint(const O2DDblPoint& p) { return CPoint(int(RoundAway(p.x)), int(RoundAway(p.y))); }

double Distance(const O2DDblPoint& a, const O2DDblPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

void AddOpen(O2DOutline& outline, const O2DArrayPoint& points) { outline.Add(O2DPolyPolygon(points, false), false); }

} // namespace

// The sine is subtracted because y grows downwards: centre (0, 0), a quarter turn and radius 100
// give (0, -100), which is above the centre.
CPoint DimensionPointAtAngle(const CPoint& centre, double angle, double radius)
{
    return CPoint(int(RoundAway(centre.x + radius * std::cos(angle))),
                  int(RoundAway(centre.y - radius * std::sin(angle))));
}

// ---- CDimensionRouter ----

CDimensionRouter::CDimensionRouter() = default;
CDimensionRouter::~CDimensionRouter() = default;

std::unique_ptr<CDimensionRouter> CDimensionRouter::Create(int kind)
{
    switch (kind) {
    case kHorizontal:
        return std::make_unique<CDimensionRouterHoriz>();
    case kVertical:
        return std::make_unique<CDimensionRouterVert>();
    case kDiagonal:
        return std::make_unique<CDimensionRouterDiag>();
    case kAngle:
        return std::make_unique<CDimensionRouterAngle>();
    case kAuto:
        return std::make_unique<CDimensionRouterAuto>();
    default:
        return nullptr;
    }
}

// Goes through Create so that the copy has the same dynamic type, then lets that type's
// CopyKindFields fetch its own values. The copy has no owner, so its points read as (0, 0) until
// SetOwner is called.
std::unique_ptr<CDimensionRouter> CDimensionRouter::Clone() const
{
    std::unique_ptr<CDimensionRouter> copy = Create(GetKind());
    // Create knows no plain kind and returns null for it, so the base class is built here.
    if (!copy)
        copy = std::make_unique<CDimensionRouter>();
    copy->m_defaultTextPos = m_defaultTextPos;
    copy->m_textPoint = m_textPoint;
    copy->CopyKindFields(*this);
    return copy;
}

void CDimensionRouter::CopyKindFields(const CDimensionRouter&) {}

CPoint CDimensionRouter::Point(int index) const
{
    // Clamping lets callers ask for point 1 of an owner with one record: they get point 0 again,
    // and the two measured points coincide.
    if (!m_owner || m_owner->GetConnectionCount() <= 0)
        return CPoint();
    return m_owner->GetConnectionLocation(std::clamp(index, 0, m_owner->GetConnectionCount() - 1));
}

CPoint CDimensionRouter::DefaultTextPoint() const
{
    const CPoint a = Point(0);
    const CPoint b = Point(1);
    return CPoint((std::max(a.x, b.x) + std::min(a.x, b.x)) / 2, (std::max(a.y, b.y) + std::min(a.y, b.y)) / 2);
}

CRect CDimensionRouter::TextBox(const CPoint& point) const
{
    if (!m_owner)
        return CRect();
    // Centres on the grown box, so where the owner's rectangle lies has no effect. A text of
    // 0..20000 by 0..8000 grows to 30000 by 18000 with its centre at (10000, 4000); for point
    // (50000, 0) it ends up at 35000..65000 by -9000..9000.
    CRect box = m_owner->GetTextRect();
    box.NormalizeRect();
    box.InflateRect(kTextMargin, kTextMargin);
    const CPoint centre((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    box.OffsetRect(point.x - centre.x, point.y - centre.y);
    return box;
}

int CDimensionRouter::TextWidth() const
{
    if (!m_owner)
        return 0;
    CRect r = m_owner->GetTextRect();
    r.NormalizeRect();
    return r.Width();
}

double CDimensionRouter::ClearOfEnds(double along, double lo, double hi) const
{
    // With a text 20000 wide, m is 30000 and h is 15000. On a span 0..100000 a centre at 4000
    // moves in to 15000 and one at 95000 back to 85000. On a span 0..20000 the text does not fit,
    // so 4000 goes out to -15000 and 18000 out to 35000.
    const double m = TextWidth() + 2.0 * kTextMargin;
    const double h = m / 2.0;
    const bool wide = std::abs(int(hi - lo)) > m;
    if (std::abs(int(along - lo)) < h)
        along = wide ? lo + h : lo - h;
    // Tests the value the first check may have moved. That is harmless: a centre pushed to lo - h
    // is at least h from hi, and one pushed to lo + h on a wide span is too, so the text is not
    // pushed twice.
    if (std::abs(int(along - hi)) < h)
        along = wide ? hi - h : hi + h;
    return along;
}

int CDimensionRouter::TextPosition() const { return m_owner ? m_owner->GetTextPos() : CDsBase::kAbove; }

// The straight distance between the points. The diagonal and automatic kinds use it unchanged,
// while the horizontal and vertical ones measure along their axis.
double CDimensionRouter::GetMeasurement() const
{
    if (!m_owner)
        return 0.0;
    return Distance(Point(0), Point(1));
}

CPoint CDimensionRouter::GetTextPoint() const
{
    if (!m_owner)
        return CPoint();
    return m_defaultTextPos ? DefaultTextPoint() : m_textPoint;
}

// Does not end the default position: while m_defaultTextPos is set, GetTextPoint keeps returning
// the midpoint. SetNode clears the flag itself, and other callers have to do so with
// SetDefaultTextPosition. The same holds for the linear kinds' overrides.
void CDimensionRouter::SetTextPoint(const CPoint& point) { m_textPoint = point; }

void CDimensionRouter::GetDisplayUnits(std::vector<int>& units) const
{
    units.push_back(CDsBase::kRulerUnit);
    for (int unit : {1, 14, 4, 3, 6, 5, 2, 0, 7, 15, 16, 17, 18, 19})
        units.push_back(unit);
}

// The order of the nodes and of connectionIndex must match, since SetNode looks up a node's role
// by its position. With two connections the indexes are 0, -1 and 1.
void CDimensionRouter::GetNodes(O2DArrayPoint& nodes, std::vector<int>* connectionIndex) const
{
    nodes.Add(Point(0));
    nodes.Add(GetTextPoint());
    nodes.Add(LastPoint());
    if (connectionIndex)
        *connectionIndex = {0, -1, GetConnectionCount() - 1};
}

bool CDimensionRouter::SetNode(int index, const CPoint& point)
{
    O2DArrayPoint nodes;
    std::vector<int> connectionIndex;
    GetNodes(nodes, &connectionIndex);
    if (index < 0 || index >= int(connectionIndex.size()))
        return false;
    if (connectionIndex[size_t(index)] == -1) {
        SetTextPoint(point);
        m_defaultTextPos = 0;
    }
    // Also true for a measured point, although nothing has changed here: the index was valid, and
    // moving that point is left to the caller.
    return true;
}

void CDimensionRouter::AddTextBox(O2DOutline& outline, const O2DLtGeneral& t) const
{
    // The box is built upright in the mapped frame and then turned back with the outline, which
    // gives a turned rectangle around the text point. If t has no inverse, neither mapping is done
    // and the box stays unturned at the original point.
    const std::optional<O2DLtGeneral> inverse = t.GetInverse();
    CPoint text = GetTextPoint();
    if (inverse)
        t.ApplyTo(text);
    outline.AddRect(TextBox(text));
    if (inverse)
        inverse->ApplyTo(outline);
}

void CDimensionRouter::GetTextBoxOutline(O2DOutline& outline) const { AddTextBox(outline, O2DLtGeneral()); }

// The plain kind joins the owner's connections in index order with one open path and gives no room
// to the text.
void CDimensionRouter::RouteIntoOutline(O2DOutline& outline, bool, bool noLines)
{
    if (!m_owner || noLines)
        return;
    O2DArrayPoint points;
    for (int i = 0; i < m_owner->GetConnectionCount(); ++i)
        points.Add(Point(i));
    AddOpen(outline, points);
}

// Points and text are mapped by t, the lines are laid out as for a horizontal dimension, and the
// inverse is applied to the whole outline at the end. The outline should therefore be empty on
// entry, because sub-paths already in it would be turned as well. Without t, or when t has no
// inverse, the layout stays in document space.
void CDimensionRouter::LayoutLinear(O2DOutline& outline, bool drag, const O2DLtGeneral* t, bool noLines) const
{
    std::optional<O2DLtGeneral> inverse;
    if (t)
        inverse = t->GetInverse();
    const bool mapped = inverse.has_value();
    CPoint p0 = Point(0);
    CPoint p1 = Point(1);
    CPoint text = GetTextPoint();
    if (mapped) {
        t->ApplyTo(p0);
        t->ApplyTo(p1);
        t->ApplyTo(text);
    }
    // The later comparisons need the ends in x order; when both have the same x, point 0 counts as
    // the left one.
    const CPoint left = p1.x < p0.x ? p1 : p0;
    const CPoint right = p1.x < p0.x ? p0 : p1;
    const CRect box = TextBox(text);

    // Each extension line starts up to 5000 from its point and runs up to 10000 past the dimension line.
    const auto extension = [&text](const CPoint& p) {
        // For p.y = 0 and text.y = -30000, a is 5000 and e is -10000, so the line runs from -5000
        // to -40000. With the text 2000 above, a shrinks to 2000 and the line runs from -2000 to
        // -6000, so the gap cannot overshoot the dimension line. With the text level with the
        // point, the line has no length.
        const int a = std::min(std::abs(text.y - p.y), kExtensionGap);
        const int e = text.y < p.y ? -2 * a : 2 * a;
        return O2DArrayPoint{CPoint(p.x, p.y + e / 2), CPoint(p.x, text.y + e)};
    };
    O2DArrayPoint first = extension(left);
    O2DArrayPoint second = extension(right);
    O2DArrayPoint line;
    O2DArrayPoint secondHalf;
    const int position = TextPosition();
    // Text on the line cuts a gap as wide as its box: ends at 0 and 100000 with a box from 35000
    // to 65000 give 0..35000 and 65000..100000. A half is left out when the box covers its end.
    // Dragging skips the split and draws the line whole.
    if (position == CDsBase::kOnLine && !drag && left.x <= box.right && box.left <= right.x) {
        if (left.x <= box.left)
            line = {CPoint(left.x, text.y), CPoint(box.left, text.y)};
        if (right.x > box.right)
            secondHalf = {CPoint(box.right, text.y), CPoint(right.x, text.y)};
    } else {
        line = {CPoint(left.x, text.y), CPoint(right.x, text.y)};
        // Text outside the span: a leader along the dimension line's height reaches it.
        if (!drag && box.right < left.x) {
            // The leader is appended to the extension line, so no extra sub-path upsets the fixed
            // order. It goes back to the height of the dimension line, then on to the near side of
            // the box for text on the line, or to the far side otherwise, so that it spans the
            // whole text.
            first.Add(CPoint(left.x, text.y));
            first.Add(CPoint(position == CDsBase::kOnLine ? box.right : box.left, text.y));
        }
        if (!drag && box.left > right.x) {
            second.Add(CPoint(right.x, text.y));
            second.Add(CPoint(position == CDsBase::kOnLine ? box.left : box.right, text.y));
        }
    }
    if (!noLines) {
        AddOpen(outline, first);
        AddOpen(outline, second);
        AddOpen(outline, line);
        if (!secondHalf.IsEmpty())
            AddOpen(outline, secondHalf);
    }
    // Does not depend on noLines: dragging with noLines set yields the box alone.
    if (drag)
        outline.AddRect(box);
    if (mapped)
        inverse->ApplyTo(outline);
}

bool CDimensionRouter::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool all = node->WritesDefaults();
    WriteDimensionInt(node, "DefaultTextPos", m_defaultTextPos, 1, all);
    if (all || m_textPoint.x != 0 || m_textPoint.y != 0)
        node->PutValue("TextPoint", CVariant(POINT(m_textPoint)));
    WriteKindFields(node);
    return true;
}

bool CDimensionRouter::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool reset = node->ResetsMissing();
    ReadDimensionInt(node, "DefaultTextPos", m_defaultTextPos, 1, reset);
    // Any non-zero number read counts as set and becomes 1, which keeps the comparison with the
    // default of 1 in GetProperties exact.
    m_defaultTextPos = m_defaultTextPos != 0 ? 1 : 0;
    CVariant value;
    POINT point{};
    if (node->GetValue("TextPoint", value) && value.ToPoint(point))
        m_textPoint = point;
    else if (reset)
        m_textPoint = CPoint();
    ReadKindFields(node);
    return true;
}

// ---- Horizontal and vertical ----

namespace {

// The horizontal layout's rules on coordinates swapped for the vertical kind: "along" runs with the dimension
// line, "across" away from it.
struct AxisFrame {
    bool vertical = false;
    double Along(const CPoint& p) const { return vertical ? p.y : p.x; }
    double Across(const CPoint& p) const { return vertical ? p.x : p.y; }
    // Undoes Along and Across: for the vertical kind, along 300 and across 50 give the point (50,
    // 300).
    CPoint Make(double along, double across) const
    {
        const int a = int(RoundAway(along));
        const int b = int(RoundAway(across));
        return vertical ? CPoint(b, a) : CPoint(a, b);
    }
};

} // namespace

// Measures one axis and ignores the other: for points (0, 0) and (30000, 40000) the horizontal
// kind gives 30000, the vertical 40000 and the diagonal 50000.
double CDimensionRouterHoriz::GetMeasurement() const
{
    if (!m_owner)
        return 0.0;
    const AxisFrame frame{IsVerticalKind()};
    return std::abs(frame.Along(Point(1)) - frame.Along(Point(0)));
}

void CDimensionRouterHoriz::SetTextPoint(const CPoint& point)
{
    if (!m_owner)
        return;
    const AxisFrame frame{IsVerticalKind()};
    // The two fields swap roles with the kind: the horizontal kind keeps its place along the line
    // in m_distanceH, the vertical kind in m_distanceV. GetTextPoint must choose them the same
    // way.
    double& along = IsVerticalKind() ? m_distanceV : m_distanceH;
    double& across = IsVerticalKind() ? m_distanceH : m_distanceV;
    const double lo = std::min(frame.Along(Point(0)), frame.Along(Point(1)));
    const double hi = std::max(frame.Along(Point(0)), frame.Along(Point(1)));
    const double p = frame.Along(point);
    // With ends at 10000 and 50000, a point at 20000 is stored as the ratio 0.25 and slides with
    // the span when it is stretched. One at 60000 is stored as 10000 past end 2, and one at 4000
    // as -6000 from end 1, so these keep a fixed distance from their end.
    if (lo <= p && p <= hi) {
        m_isOffset = 0;
        along = lo == hi ? lo : (p - lo) / (hi - lo);
    } else {
        m_isOffset = 1;
        m_offset = p > hi ? 2 : 1;
        along = p > hi ? p - hi : p - lo;
    }
    across = frame.Across(point) - frame.Across(Point(0));
}

CPoint CDimensionRouterHoriz::GetTextPoint() const
{
    if (!m_owner)
        return CPoint();
    if (m_defaultTextPos)
        return DefaultTextPoint();
    const AxisFrame frame{IsVerticalKind()};
    const double along = IsVerticalKind() ? m_distanceV : m_distanceH;
    const double across = IsVerticalKind() ? m_distanceH : m_distanceV;
    const CPoint p0 = Point(0);
    const CPoint p1 = Point(1);
    const double lo = std::min(frame.Along(p0), frame.Along(p1));
    const double hi = std::max(frame.Along(p0), frame.Along(p1));
    const double level = frame.Across(p0);
    // With both points in one place and the text not offset, the text sits right on them; neither
    // the distance across nor the push clear of the ends applies.
    if (lo == hi && level == frame.Across(p1) && !m_isOffset)
        return frame.Make(lo, level);
    double t = 0.0;
    if (!m_isOffset)
        t = lo == hi ? lo : lo + along * (hi - lo);
    else if (m_offset == 1)
        t = lo + along;
    else if (m_offset == 2)
        t = hi + along;
    // The push clear of the ends is worked out on reading and not stored. A ratio of 0.1 on a span
    // of 100000 shows a 20000 wide text at 15000 instead of 10000, and the text returns to its
    // ratio once the span is long enough.
    return frame.Make(ClearOfEnds(t, lo, hi), level + across);
}

void CDimensionRouterHoriz::RouteIntoOutline(O2DOutline& outline, bool drag, bool noLines)
{
    if (m_owner)
        LayoutLinear(outline, drag, nullptr, noLines);
}

void CDimensionRouterHoriz::CopyKindFields(const CDimensionRouter& other)
{
    // The vertical kind passes this cast too, as it derives from this class. A router of another
    // family leaves the fields as they are.
    if (const auto* source = dynamic_cast<const CDimensionRouterHoriz*>(&other)) {
        m_distanceH = source->m_distanceH;
        m_distanceV = source->m_distanceV;
        m_isOffset = source->m_isOffset;
        m_offset = source->m_offset;
    }
}

// A value equal to its default may be left out, so the defaults here, the fallbacks in
// ReadKindFields and the member initialisers have to agree. Note that Offset defaults to 1, not 0.
void CDimensionRouterHoriz::WriteKindFields(IClassProperty* node) const
{
    const bool all = node->WritesDefaults();
    WriteDimensionDouble(node, "DistanceH", m_distanceH, all);
    WriteDimensionDouble(node, "DistanceV", m_distanceV, all);
    WriteDimensionInt(node, "IsOffset", m_isOffset, 0, all);
    WriteDimensionInt(node, "Offset", m_offset, 1, all);
}

void CDimensionRouterHoriz::ReadKindFields(IClassProperty* node)
{
    const bool reset = node->ResetsMissing();
    ReadDimensionDouble(node, "DistanceH", m_distanceH, reset);
    ReadDimensionDouble(node, "DistanceV", m_distanceV, reset);
    ReadDimensionInt(node, "IsOffset", m_isOffset, 0, reset);
    ReadDimensionInt(node, "Offset", m_offset, 1, reset);
}

void CDimensionRouterVert::RouteIntoOutline(O2DOutline& outline, bool drag, bool noLines)
{
    if (!m_owner)
        return;
    // A quarter turn about point 0 lays the vertical measuring direction along x, so LayoutLinear
    // serves this kind unchanged and the text width counts along y.
    const O2DLtGeneral t(Point(0), O2DLtRotate(9000));
    LayoutLinear(outline, drag, &t, noLines);
}

void CDimensionRouterVert::GetTextBoxOutline(O2DOutline& outline) const
{
    // Upright like the turned text.
    AddTextBox(outline, O2DLtGeneral(Point(0), O2DLtRotate(9000)));
}

// ---- Diagonal and automatic ----

int CDimensionRouterDiag::UprightTextAngle(int direction)
{
    // The direction is mirrored, then folded into the upright half: 4500 becomes 31500, then
    // 13500, then 31500 again, while 13500 becomes 22500 and then 4500. A direction of 18000
    // reaches exactly a full turn, which the last check brings back to 0.
    int m = direction == 0 ? 0 : OCAngle::kFullTurn - direction;
    if (m > 18000)
        m -= 18000;
    if (m > 9000)
        m += 18000;
    if (m == OCAngle::kFullTurn)
        m = 0;
    return m;
}

void CDimensionRouterDiag::SetTextPoint(const CPoint& point)
{
    if (!m_owner)
        return;
    const CPoint p0 = Point(0);
    const CPoint p1 = Point(1);
    // Coinciding points define no line to measure from, so the earlier placement is kept.
    if (p0 == p1)
        return;
    O2DStraightLine line;
    line.SetInfinite(p0, p1);
    O2DDblPoint foot;
    m_distance = line.GetDistanceAtPoint(point, &foot);
    O2DStraightLine span;
    span.SetFinite(p0, p1);
    const double v = span.GetParametricValue(foot);
    m_isOffset = 0;
    // m_radius has two meanings, told apart by m_isOffset: a ratio from 0 to 1 within the span, or
    // a length beyond the end m_offset names. On a span of 40000, a foot at 10000 gives 0.25 and
    // one 6000 before point 0 gives offset 1 with 6000; unlike in the horizontal kind, that length
    // is not negative.
    m_radius = v;
    if (v < 0.0 || v > 1.0) {
        m_isOffset = 1;
        m_offset = v < 0.0 ? 1 : 2;
        m_radius = Distance(m_offset == 1 ? O2DDblPoint(p0) : O2DDblPoint(p1), foot);
    }
}

CPoint CDimensionRouterDiag::GetTextPoint() const
{
    if (!m_owner)
        return CPoint();
    if (m_defaultTextPos)
        return DefaultTextPoint();
    const CPoint p0 = Point(0);
    const CPoint p1 = Point(1);
    if (p0 == p1)
        return p0;
    O2DStraightLine span;
    span.SetFinite(p0, p1);
    O2DDblPoint q;
    if (!m_isOffset) {
        q = span.GetParametricPoint(m_radius);
    } else {
        // Reverses the sense of the span's angle to suit DimensionPointAtAngle, which subtracts
        // the sine. Half a turn more leads backwards from point 0.
        const double theta = 2.0 * std::numbers::pi - span.GetAngle();
        // An unknown offset counts as beyond point 1.
        q = m_offset == 1 ? O2DDblPoint(DimensionPointAtAngle(p0, theta + std::numbers::pi, m_radius))
                          : O2DDblPoint(DimensionPointAtAngle(p1, theta, m_radius));
    }
    // The same rule as the level kinds, along the measured line from point 0.
    const double s = Distance(p0, p1);
    const double ux = (p1.x - p0.x) / s;
    const double uy = (p1.y - p0.y) / s;
    // Projects q on the unit vector from point 0 to point 1. For (0, 0) to (30000, 40000) the
    // vector is (0.6, 0.8), and the middle (15000, 20000) lies at 9000 + 16000 = 25000. The
    // division by s is sound because equal points have returned above.
    const double along = ClearOfEnds((q.x - p0.x) * ux + (q.y - p0.y) * uy, 0.0, s);
    q = O2DDblPoint(p0.x + along * ux, p0.y + along * uy);
    O2DStraightLine line;
    // The line must run from point 0 to point 1 as in SetTextPoint, since its direction decides
    // which side a positive m_distance lies on.
    line.SetInfinite(p0, p1);
    return RoundPoint(line.GetPointAtDistance(q, m_distance));
}

void CDimensionRouterDiag::RouteIntoOutline(O2DOutline& outline, bool drag, bool noLines)
{
    if (!m_owner)
        return;
    const CPoint p0 = Point(0);
    const CPoint p1 = Point(1);
    const int dx = p1.x - p0.x;
    const int dy = p1.y - p0.y;
    const int direction = dx == 0 && dy == 0 ? 0 : int(OCAngle::FromRadians(std::atan2(double(dy), double(dx))));
    // Set before the layout and whatever noLines says, so a call that draws no lines still
    // refreshes the angle.
    m_textAngle = UprightTextAngle(direction);
    const O2DLtGeneral t(p0, O2DLtRotate(direction));
    LayoutLinear(outline, drag, &t, noLines);
}

void CDimensionRouterDiag::CopyKindFields(const CDimensionRouter& other)
{
    if (const auto* source = dynamic_cast<const CDimensionRouterDiag*>(&other)) {
        // Copied although it is not saved, so that a clone gives the right angle before its first
        // layout.
        m_textAngle = source->m_textAngle;
        m_distance = source->m_distance;
        m_radius = source->m_radius;
        m_isOffset = source->m_isOffset;
        m_offset = source->m_offset;
    }
}

void CDimensionRouterDiag::WriteKindFields(IClassProperty* node) const
{
    const bool all = node->WritesDefaults();
    WriteDimensionDouble(node, "Distance", m_distance, all);
    WriteDimensionDouble(node, "Radius", m_radius, all);
    WriteDimensionInt(node, "IsOffset", m_isOffset, 0, all);
    WriteDimensionInt(node, "Offset", m_offset, 1, all);
}

void CDimensionRouterDiag::ReadKindFields(IClassProperty* node)
{
    const bool reset = node->ResetsMissing();
    ReadDimensionDouble(node, "Distance", m_distance, reset);
    ReadDimensionDouble(node, "Radius", m_radius, reset);
    ReadDimensionInt(node, "IsOffset", m_isOffset, 0, reset);
    ReadDimensionInt(node, "Offset", m_offset, 1, reset);
}

namespace {

// The measured object automatic placement keeps clear of: the one object measured, or the larger of two (the
// second on a tie).
CPtr<CBaseDo> ReferenceObject(const CDimensionRouterOwner& owner)
{
    CPtr<CBaseDo> first = owner.GetEndObject(0);
    // An owner with one connection is asked for object 0 twice, which the next check treats as a
    // single object. The result is null when neither end has an object.
    CPtr<CBaseDo> second = owner.GetEndObject(owner.GetConnectionCount() > 1 ? 1 : 0);
    if (!first || first == second)
        return second;
    if (!second)
        return first;
    const auto area = [](const CPtr<CBaseDo>& object) {
        const CRect r = object->GetRenderBounds();
        return double(r.Width()) * double(r.Height());
    };
    return area(first) > area(second) ? first : second;
}

// Both ends of the shorter line lie on the longer one (equal lengths: b counts as the shorter).
bool IsAlongSameEdge(const O2DStraightLine& a, const O2DStraightLine& b)
{
    // For a line from 0 to 100000 on one level, 20000..60000 on that level matches, but
    // 50000..150000 does not: a partial overlap is not enough.
    if (!a.IsParallel(b, 1e-10))
        return false;
    const double lengthA = Distance(a.GetStart(), a.GetEnd());
    const double lengthB = Distance(b.GetStart(), b.GetEnd());
    const O2DStraightLine& longer = lengthB > lengthA ? b : a;
    const O2DStraightLine& shorter = lengthB > lengthA ? a : b;
    return longer.IsValid() && longer.IsPointOnLine(shorter.GetStart(), 1e-6)
           && longer.IsPointOnLine(shorter.GetEnd(), 1e-6);
}

} // namespace

void CDimensionRouterAuto::AutoPlace(const std::vector<DimensionStackEntry>& others)
{
    // Has to be cleared, or GetTextPoint would return the midpoint and ignore m_distance. Any
    // earlier placement of the text is overwritten, and the ratio 0.5 puts it at mid-span.
    m_defaultTextPos = 0;
    m_distance = kStackStep;
    m_radius = 0.5;
    m_isOffset = 0;
    bool positive = true;
    if (!m_owner)
        return;
    const CPoint p0 = Point(0);
    const CPoint p1 = Point(1);
    if (const CPtr<CBaseDo> reference = ReferenceObject(*m_owner); reference && p0 != p1) {
        const CRect bounds = reference->GetRenderBounds();
        const CPoint centre((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
        O2DStraightLine line;
        line.SetInfinite(p0, p1);
        // The text takes the side opposite the object's centre. A centre exactly on the line
        // counts as positive and sends the text to the negative side; without an object the text
        // stays on the positive side.
        if (line.GetDistanceAtPoint(centre) >= 0.0) {
            m_distance = -kStackStep;
            positive = false;
        }
    }
    O2DStraightLine mine;
    mine.SetFinite(p0, p1);
    for (const DimensionStackEntry& other : others) {
        O2DStraightLine theirs;
        theirs.SetFinite(other.point0, other.point1);
        if (!IsAlongSameEdge(theirs, mine))
            continue;
        // The sign of the other distance is dropped, so lines on either side push this one
        // outwards. Others at 15000 and -30000 give steps of 30000 and 45000, and the text ends at
        // 45000 or -45000, whatever their order. An entry with distance 0 changes nothing, as its
        // step equals the starting distance.
        const double step = std::abs(other.distance) + kStackStep;
        m_distance = positive ? std::max(m_distance, step) : std::min(m_distance, -step);
    }
}
