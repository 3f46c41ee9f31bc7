/*
 * Evaluates a pressure curve of straight and cubic segments and turns the result into width and
 * opacity factors. GetPressureAt checks the curve, walks from node to node until a segment reaches
 * t, and leaves the interpolation to segmentAt; both factor methods build on it. The setters hold
 * the settings to 0..1 and loading goes through them, so the factors stay within 0..1 too.
 */
#include "platform/gdi/PressureProfile.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/detail/AttributeProps.h"
#include "platform/kernel/IClassProperty.h"

#include <algorithm>
#include <cmath>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CPressureProfile, "CPressureProfile")

namespace {

// A NaN would pass through std::clamp unchanged, so values that are not finite take the fallback.
// This includes infinity: an infinite lower range becomes 0, not 1.
double heldToFraction(double value, double fallback)
{
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : fallback;
}

// Works on one coordinate at a time, so the same function gives x during the search and y at its
// end.
double cubicAt(double a, double b, double c, double d, double u)
{
    const double v = 1.0 - u;
    return v * v * v * a + 3.0 * v * v * u * b + 3.0 * v * u * u * c + u * u * u * d;
}

// y of one segment where its x is t; a cubic whose x does not rise everywhere is taken at the nearest x found.
double segmentAt(const O2DDblCurve& curve, int from, int to, double t)
{
    const O2DDblPoint& a = curve.GetPoint(from);
    const O2DDblPoint& b = curve.GetPoint(to);
    // Three steps between nodes mean two control points between them; any other gap is drawn
    // straight. A segment that does not advance in x has no slope to divide by, so it gives its
    // end node's y.
    if (to - from != 3) {
        const double dx = b.x - a.x;
        return dx > 0.0 ? a.y + (b.y - a.y) * (t - a.x) / dx : b.y;
    }
    const O2DDblPoint& c1 = curve.GetPoint(from + 1);
    const O2DDblPoint& c2 = curve.GetPoint(from + 2);
    double low = 0.0, high = 1.0;
    // Bisects the curve parameter, not x. With x values 0, 0, 1, 1 and t = 0.25, the first mid 0.5
    // gives x 0.5, so high becomes 0.5; the next mid 0.25 gives x 0.15625, so low becomes 0.25.
    for (int step = 0; step < 48; ++step) {
        const double mid = (low + high) / 2.0;
        if (cubicAt(a.x, c1.x, c2.x, b.x, mid) < t)
            low = mid;
        else
            high = mid;
    }
    return cubicAt(a.y, c1.y, c2.y, b.y, (low + high) / 2.0);
}

} // namespace

CPressureProfile::CPressureProfile() = default;

CPressureProfile::CPressureProfile(const O2DDblCurve& curve, const QString& label) : m_curve(curve), m_label(label) {}

CPressureProfile::~CPressureProfile() = default;

void CPressureProfile::SetRangeLower(double value) { m_rangeLower = heldToFraction(value, 0.0); }
void CPressureProfile::SetRangeUpper(double value) { m_rangeUpper = heldToFraction(value, 1.0); }
void CPressureProfile::SetWidthScale(double value) { m_widthScale = heldToFraction(value, 1.0); }
void CPressureProfile::SetOpacityScale(double value) { m_opacityScale = heldToFraction(value, 0.0); }

bool CPressureProfile::IsValid() const
{
    const std::vector<O2DDblPoint>& points = m_curve.GetPoints();
    if (points.size() < 2)
        return false;
    for (const O2DDblPoint& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    // A next node equal to the index asked for means there is none, the same sign that ends the
    // loop in GetPressureAt. The strict order of the end points gives the clamp of t proper
    // bounds.
    return m_curve.GetNextOnCurvePoint(0) != 0 && points.front().x < points.back().x;
}

double CPressureProfile::GetPressureAt(double t) const
{
    if (!IsValid())
        return 1.0;
    const std::vector<O2DDblPoint>& points = m_curve.GetPoints();
    t = std::isfinite(t) ? std::clamp(t, points.front().x, points.back().x) : points.front().x;
    int from = 0;
    // The first segment whose end reaches t is used, so with nodes at 0, 0.5 and 1, t = 0.5 falls
    // in the first. Control points can carry y beyond 0..1, hence the clamp on the result.
    for (int to = m_curve.GetNextOnCurvePoint(0); to != from; from = to, to = m_curve.GetNextOnCurvePoint(to)) {
        if (t <= m_curve.GetPoint(to).x)
            return std::clamp(segmentAt(m_curve, from, to, t), 0.0, 1.0);
    }
    // Reached when no node's x is as large as t, for instance when the last point lies right of
    // the last node.
    return std::clamp(m_curve.GetPoint(from).y, 0.0, 1.0);
}

double CPressureProfile::GetWidthFactor(double t) const
{
    // With a range of 0.2..0.8, pressure 0.5 gives 0.5, and a width scale of 0.5 lifts that to
    // 0.75. The lower bound may exceed the upper; the line then thins as pressure grows.
    const double ranged = m_rangeLower + (m_rangeUpper - m_rangeLower) * GetPressureAt(t);
    return 1.0 - m_widthScale + m_widthScale * ranged;
}

double CPressureProfile::GetOpacityFactor(double t) const
{
    return 1.0 - m_opacityScale + m_opacityScale * GetPressureAt(t);
}

bool operator==(const CPressureProfile& a, const CPressureProfile& b)
{
    return a.m_curve == b.m_curve && a.m_label == b.m_label && a.m_rangeLower == b.m_rangeLower
           && a.m_rangeUpper == b.m_rangeUpper && a.m_widthScale == b.m_widthScale
           && a.m_opacityScale == b.m_opacityScale;
}

bool CPressureProfile::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    detail::PutString(node, "Label", m_label);
    detail::PutDouble(node, "RangeLower", m_rangeLower, 0.0);
    detail::PutDouble(node, "RangeUpper", m_rangeUpper, 1.0);
    detail::PutDouble(node, "WidthScale", m_widthScale, 1.0);
    detail::PutDouble(node, "OpacityScale", m_opacityScale, 0.0);
    return m_curve.GetProperties(node->PutChild(u"Curve"));
}

bool CPressureProfile::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // The numbers pass through the setters below, so a stored WidthScale of 1.7 is held to 1.
    double lower = m_rangeLower, upper = m_rangeUpper, width = m_widthScale, opacity = m_opacityScale;
    detail::GetString(node, "Label", m_label);
    detail::GetDouble(node, "RangeLower", lower, 0.0);
    detail::GetDouble(node, "RangeUpper", upper, 1.0);
    detail::GetDouble(node, "WidthScale", width, 1.0);
    detail::GetDouble(node, "OpacityScale", opacity, 0.0);
    SetRangeLower(lower);
    SetRangeUpper(upper);
    SetWidthScale(width);
    SetOpacityScale(opacity);
    if (IClassProperty* curve = node->GetChild(u"Curve")) {
        // Read into a curve of its own, so a failed read leaves the present curve in place.
        O2DDblCurve read;
        if (!read.SetProperties(curve))
            return false;
        m_curve = read;
    } else if (node->ResetsMissing()) {
        m_curve = O2DDblCurve();
    }
    return true;
}

} // namespace OrvexGDI
