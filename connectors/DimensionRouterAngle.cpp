/*
 * Turns three points, two arm ends and a vertex, into an angle value, a text position and an
 * outline of arms and arc. Directions come from DirectionTo in anticlockwise radians, and the
 * methods share one convention: when arm B's direction is below arm A's, B is raised by a full
 * turn so that the span from A to B is not negative. SetTextPoint stores the text's place relative
 * to the arms and GetTextPoint turns it back into a point. RouteIntoOutline starts from that
 * point, so text and arc follow when an arm moves.
 */
#include "connectors/DimensionRouterAngle.h"

#include "connectors/DimensionProperties.h"
#include "platform/common/OCAngle.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DStraightLine.h"
#include "platform/kernel/IClassProperty.h"

#include <algorithm>
#include <cmath>
#include <numbers>

OC_IMPLEMENT_DYNCREATE(CDimensionRouterAngle, "CDimensionRouterAngle")

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

double Length(const CPoint& a, const CPoint& b) { return std::hypot(double(b.x - a.x), double(b.y - a.y)); }

// Adds one turn at most, so the input has to lie above minus one turn; a value of a turn or more
// comes back unchanged.
double PositiveAngle(double a) { return a < 0.0 ? a + kTurn : a; }

} // namespace

double CDimensionRouterAngle::DirectionTo(const CPoint& p) const
{
    // Screen y grows downwards, so the line's own angle runs clockwise; taking it from a full turn
    // makes it anticlockwise. An arm pointing straight right therefore gives a whole turn and not
    // 0.
    O2DStraightLine line;
    line.SetInfinite(Point(2), p);
    return kTurn - line.GetAngle();
}

double CDimensionRouterAngle::GetMeasurement() const
{
    if (!m_owner)
        return 0.0;
    const double alpha = DirectionTo(Point(0));
    double beta = DirectionTo(Point(1));
    // The span may cross the zero direction: with A at 350 degrees and B at 20, beta becomes 380
    // and the result is 30 degrees, not -330.
    if (alpha > beta)
        beta += kTurn;
    // The cast to int cuts off a fraction of a hundredth instead of rounding it.
    return double(int(OCAngle::FromRadians(double(float(beta - alpha)))));
}

CPoint CDimensionRouterAngle::GetTextPoint() const
{
    if (!m_owner)
        return CPoint();
    const CPoint vertex = Point(2);
    const double alpha = DirectionTo(Point(0));
    double beta = DirectionTo(Point(1));
    if (alpha > beta)
        beta += kTurn;
    // While this flag is set, the stored ratio, offset and radius play no part in the position.
    if (m_defaultTextPos) {
        // On the bisector, halfway along the shorter arm.
        const double shorter = std::min(Length(vertex, Point(0)), Length(vertex, Point(1)));
        return DimensionPointAtAngle(vertex, alpha + (beta - alpha) / 2.0, shorter / 2.0);
    }
    // The stored offset carries its side in its sign: SetTextPoint keeps alpha - gamma, a positive
    // value, before arm A and beta - gamma, a negative one, beyond arm B. Subtracting it from the
    // matching arm gives gamma back in both cases.
    double theta = beta - m_angleOffset;
    if (!m_isOffset)
        theta = alpha + (beta - alpha) * m_angleRatio;
    else if (m_offset == 1)
        theta = alpha - m_angleOffset;
    return DimensionPointAtAngle(vertex, theta, m_radius);
}

void CDimensionRouterAngle::SetTextPoint(const CPoint& point)
{
    if (!m_owner)
        return;
    double gamma = DirectionTo(point);
    const double alpha = DirectionTo(Point(0));
    double beta = DirectionTo(Point(1));
    // When B is raised, a text direction below A must be raised too, or it would compare as
    // outside. With A at 350, B at 20 and the text at 10 degrees, the values become 350, 380 and
    // 370, so the ratio is 20 / 30.
    if (beta < alpha) {
        beta += kTurn;
        if (gamma < alpha)
            gamma += kTurn;
    }
    if (alpha <= gamma && gamma <= beta) {
        m_isOffset = 0;
        // Arms in the same direction leave no span to divide by, so the ratio falls back to the
        // middle.
        m_angleRatio = beta == alpha ? 0.5 : (gamma - alpha) / (beta - alpha);
    } else {
        m_isOffset = 1;
        if (gamma < alpha) {
            m_offset = 1;
            m_angleOffset = alpha - gamma;
        } else {
            m_offset = 2;
            m_angleOffset = beta - gamma;
        }
    }
    m_radius = Length(Point(2), point);
}

void CDimensionRouterAngle::GetDisplayUnits(std::vector<int>& units) const
{
    // The same ids as the angle units in DimensionStyle.cpp; an id added here alone would be
    // refused by CDsAngular::SetUnit. They are appended, and what the vector already holds stays.
    for (int unit : {8, 9, 21})
        units.push_back(unit);
}

void CDimensionRouterAngle::GetNodes(O2DArrayPoint& nodes, std::vector<int>* connectionIndex) const
{
    for (int i = 0; i < 3; ++i)
        nodes.Add(Point(i));
    nodes.Add(GetTextPoint());
    if (connectionIndex)
        *connectionIndex = {0, 1, 2, -1};
}

void CDimensionRouterAngle::AddArcPoints(O2DArrayPoint& points, double radius, double from, double to,
                                         const CPoint& centre, bool counterClockwise)
{
    if (radius == 0.0) {
        points.Add(centre);
        return;
    }
    // Whole steps counted rather than summed, so that a half turn is always 50 steps and its end point.
    const double step = kTurn / 100.0;
    // The end is moved by a single turn at most, so the two angles have to be less than two turns
    // apart. Equal angles give a sweep of 0 and so one point, not a full circle.
    double sweep = 0.0;
    if (counterClockwise) {
        if (from > to)
            to += kTurn;
        sweep = to - from;
    } else {
        if (from < to)
            from += kTurn;
        sweep = from - to;
    }
    // The small allowance absorbs rounding noise: a quotient of 50.0000000001 would otherwise
    // round up to 51 and add a point practically on top of the end point.
    const int steps = std::max(0, int(std::ceil(sweep / step - 1e-9)));
    const double direction = counterClockwise ? 1.0 : -1.0;
    for (int k = 0; k < steps; ++k)
        points.Add(DimensionPointAtAngle(centre, from + direction * k * step, radius));
    points.Add(DimensionPointAtAngle(centre, to, radius));
}

namespace {

// Where the circle about centre with radius r crosses the box's sides: top, bottom, right, left.
std::vector<double> CircleCrossings(const CPoint& centre, double r, const CRect& box)
{
    std::vector<double> out;
    // s is the sine of the crossing for a top or bottom side and the cosine for a left or right
    // one; beyond 1 in size, the circle misses that side's line. A line gives two candidate
    // angles, kept if they fall within the side's extent. For radius 100 about the origin and a
    // box from 90 to 110 across and -20 to 20 down, the top side keeps 11.5 degrees and drops
    // 168.5. Angles from asin can be negative, so the caller normalises them.
    const auto across = [&](double s, bool horizontalSide) {
        if (s < -1.0 || s > 1.0)
            return;
        const double a = horizontalSide ? std::asin(s) : std::acos(s);
        for (double angle : {a, horizontalSide ? std::numbers::pi - a : kTurn - a}) {
            if (horizontalSide) {
                const double x = centre.x + r * std::cos(angle);
                if (x >= box.left && x <= box.right)
                    out.push_back(angle);
            } else {
                const double y = centre.y - r * std::sin(angle);
                if (y >= box.top && y <= box.bottom)
                    out.push_back(angle);
            }
        }
    };
    across((centre.y - box.top) / r, true);
    across((centre.y - box.bottom) / r, true);
    across((box.right - centre.x) / r, false);
    across((box.left - centre.x) / r, false);
    return out;
}

} // namespace

void CDimensionRouterAngle::RouteIntoOutline(O2DOutline& outline, bool drag, bool)
{
    if (!m_owner)
        return;
    const CPoint a = Point(0);
    const CPoint b = Point(1);
    const CPoint vertex = Point(2);
    if (a == CPoint() && b == CPoint() && vertex == CPoint())
        return;
    const CPoint text = GetTextPoint();
    const CRect box = TextBox(text);
    O2DArrayPoint armA{vertex, a};
    O2DArrayPoint armB{vertex, b};
    O2DArrayPoint firstArc;
    O2DArrayPoint secondArc;

    // Takes off one turn when the angle exceeds it; an angle of exactly one turn stays as it is.
    const auto reduced = [](double angle) { return angle > kTurn ? angle - kTurn : angle; };
    const double alpha = reduced(DirectionTo(a));
    double beta = reduced(DirectionTo(b));
    double tau = reduced(DirectionTo(text));
    // The direction before any raise, kept for lengthening arm B further down.
    const double beta0 = beta;
    const double r = double(std::lround(Length(vertex, text)));
    if (beta < alpha) {
        beta += kTurn;
        if (tau < alpha)
            tau += kTurn;
    }

    // The gap the text box cuts into the arc, and the crossings (s1, s2) a leader arc runs to.
    double g1 = tau;
    double g2 = tau;
    double s1 = tau;
    double s2 = tau;
    // The crossings divide by r, so a text lying on the vertex has to skip them.
    const std::vector<double> crossings = r != 0.0 ? CircleCrossings(vertex, r, box) : std::vector<double>();
    if (crossings.size() == 2) {
        const double r0 = PositiveAngle(crossings[0]);
        const double r1 = PositiveAngle(crossings[1]);
        double d0 = r0;
        double d1 = r1;
        // The crossings must be on the same raised scale as beta. With arms at 330 and 390
        // degrees, crossings at 11.5 and 348.5 become 371.5 and 348.5, and the arc is drawn from
        // 330 to 348.5 and from 371.5 to 390.
        if (beta > kTurn) {
            d0 = d0 < alpha ? d0 + kTurn : d0;
            d1 = d1 < alpha ? d1 + kTurn : d1;
        }
        if (tau > d0 && tau > d1)
            d0 += kTurn;
        if (tau < d0 && tau < d1)
            d1 -= kTurn;
        g1 = std::min(d0, d1);
        g2 = std::max(d0, d1);
        // s1 and s2 are the same crossings as g1 and g2, but without the added turns.
        s1 = d0 <= d1 ? r0 : r1;
        s2 = d0 <= d1 ? r1 : r0;
    }

    if (alpha < g2 && g1 < beta) {
        // The text sits on the arc: the arc is split around it unless the gap reaches past an arm.
        if (g1 <= alpha || beta <= g2) {
            AddArcPoints(firstArc, r, alpha, beta, vertex, true);
        } else {
            AddArcPoints(firstArc, r, alpha, g1, vertex, true);
            AddArcPoints(secondArc, r, g2, beta, vertex, true);
        }
        // An arm shorter than the radius is lengthened to the arc; with an arm of 60 and a radius
        // of 100 the arc would otherwise hang free of it.
        if (Length(vertex, a) < r)
            armA.Add(DimensionPointAtAngle(vertex, alpha, r));
        if (Length(vertex, b) < r)
            armB.Add(DimensionPointAtAngle(vertex, beta0, r));
    } else {
        // Outside the angle: a leader arc from the nearer arm runs to the text.
        const double dA = PositiveAngle(alpha - tau);
        // How far the text lies before arm A and beyond arm B. With arms at 30 and 90 degrees and
        // the text at 120, dA is 270 and dB is 30, so the leader starts from B; a tie also goes to
        // B.
        const double dB = PositiveAngle(tau - beta);
        if (dB <= dA) {
            const bool ccw = PositiveAngle(s1 - beta) < PositiveAngle(beta - s1);
            // The leader is appended to the arm's own points, so arm and leader form one polyline
            // that stops at the near edge of the text box.
            AddArcPoints(armB, r, beta, s1, vertex, ccw);
            if (Length(vertex, a) < r)
                armA.Add(DimensionPointAtAngle(vertex, alpha, r));
        } else {
            const bool ccw = PositiveAngle(s2 - alpha) <= PositiveAngle(alpha - s2);
            AddArcPoints(armA, r, alpha, s2, vertex, ccw);
            if (Length(vertex, b) < r)
                armB.Add(DimensionPointAtAngle(vertex, beta0, r));
        }
        AddArcPoints(firstArc, r, alpha, beta, vertex, true);
    }

    outline.Add(O2DPolyPolygon(armA, false), false);
    outline.Add(O2DPolyPolygon(armB, false), false);
    outline.Add(O2DPolyPolygon(firstArc, false), false);
    if (!secondArc.IsEmpty())
        outline.Add(O2DPolyPolygon(secondArc, false), false);
    if (drag)
        outline.AddRect(box);
}

void CDimensionRouterAngle::CopyKindFields(const CDimensionRouter& other)
{
    // A router of another kind has none of these fields, and this one then keeps its own values.
    if (const auto* source = dynamic_cast<const CDimensionRouterAngle*>(&other)) {
        m_radius = source->m_radius;
        m_angleRatio = source->m_angleRatio;
        m_angleOffset = source->m_angleOffset;
        m_offset = source->m_offset;
        m_isOffset = source->m_isOffset;
    }
}

void CDimensionRouterAngle::WriteKindFields(IClassProperty* node) const
{
    const bool all = node->WritesDefaults();
    WriteDimensionDouble(node, "Radius", m_radius, all);
    WriteDimensionDouble(node, "AngleRatio", m_angleRatio, all);
    WriteDimensionDouble(node, "AngleOffset", m_angleOffset, all);
    // The defaults 0 and 1 repeat the members' initial values and are given again in
    // ReadKindFields; the two methods have to change together.
    WriteDimensionInt(node, "IsOffset", m_isOffset, 0, all);
    WriteDimensionInt(node, "Offset", m_offset, 1, all);
}

void CDimensionRouterAngle::ReadKindFields(IClassProperty* node)
{
    const bool reset = node->ResetsMissing();
    ReadDimensionDouble(node, "Radius", m_radius, reset);
    ReadDimensionDouble(node, "AngleRatio", m_angleRatio, reset);
    ReadDimensionDouble(node, "AngleOffset", m_angleOffset, reset);
    ReadDimensionInt(node, "IsOffset", m_isOffset, 0, reset);
    ReadDimensionInt(node, "Offset", m_offset, 1, reset);
}
