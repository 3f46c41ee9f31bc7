/*
 * Turns raw pen pressure into applied pressure through a curve kept for each tablet cursor, and
 * reads and writes the map of those curves. Apply looks the cursor up, passes the pressure through
 * untouched where no curve has a say, and otherwise scales it to 0..1, evaluates the curve and
 * scales back. Evaluation cuts the curve into cubic segments afresh on each call, so nothing
 * cached can go stale when a curve changes.
 */
#include "view/PressureResponse.h"

#include "platform/geom/O2DDblCurve.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kResponseGrid = 10000.0;
constexpr double kResponseNarrow = 1e-6;
constexpr const char* kResponseCurveMap = "CurveMap";

struct ResponseSegment {
    double p[4][2];   // the four points on the grid
    double xStart = 0.0;
    double xEnd = 0.0;
};

// Rounds to the nearest whole grid step: 0.46667 becomes 4667.
double onGrid(double v) { return double(std::lround(v * kResponseGrid)); }

std::vector<ResponseSegment> responseSegments(const O2DDblCurve& curve)
{
    std::vector<ResponseSegment> segments;
    if (curve.GetPointCount() < 2)
        return segments;
    // Steps from one on-curve point to the next and stops when the next one is the point itself.
    // The handles between two nodes are skipped by the walk and picked up by index below.
    for (int a = 0, b = curve.GetNextOnCurvePoint(0); b != a; a = b, b = curve.GetNextOnCurvePoint(b)) {
        const O2DDblPoint& from = curve.GetPoint(a);
        const O2DDblPoint& to = curve.GetPoint(b);
        // A straight stretch as a cubic whose handles lie at its thirds, so that it stays straight in t.
        const O2DDblPoint third(from.x + (to.x - from.x) / 3.0, from.y + (to.y - from.y) / 3.0);
        const O2DDblPoint twoThirds(from.x + 2.0 * (to.x - from.x) / 3.0, from.y + 2.0 * (to.y - from.y) / 3.0);
        // Two handles between the nodes put them three indices apart; any other distance is taken
        // as a straight stretch.
        const bool cubic = b - a == 3;
        const O2DDblPoint points[4] = {from, cubic ? curve.GetPoint(a + 1) : third,
                                       cubic ? curve.GetPoint(b - 1) : twoThirds, to};
        ResponseSegment segment;
        for (int i = 0; i < 4; ++i) {
            segment.p[i][0] = onGrid(points[i].x);
            segment.p[i][1] = onGrid(points[i].y);
        }
        segment.xStart = points[0].x;
        segment.xEnd = points[3].x;
        segments.push_back(segment);
    }
    return segments;
}

bool onIdentityLine(const O2DDblPoint& p) { return std::abs(p.x - p.y) <= kResponseNarrow; }

} // namespace

double EvaluateResponseCurve(const O2DDblCurve& curve, double p)
{
    if (!std::isfinite(p))
        return 0.0;
    for (const ResponseSegment& s : responseSegments(curve)) {
        // The first segment that ends at or after p is used, so a p on a shared node belongs to
        // the earlier one. A segment with almost no width is passed over, as the division below
        // would blow up.
        if (p > s.xEnd || std::abs(s.xStart - s.xEnd) <= kResponseNarrow)
            continue;
        // t is the linear share of the width, not the solution of x(t) = p, so only the y values
        // are blended. On a straight stretch from (0, 0.2) to (1, 1) they are 2000, 4667, 7333 and
        // 10000; p = 0.25 gives t = 0.25, a sum of about 4000 and a result of 0.4.
        const float t = float((p - s.xStart) / (s.xEnd - s.xStart));
        const double u = 1.0 - t;
        const double y = u * u * u * s.p[0][1] + 3.0 * u * u * t * s.p[1][1] + 3.0 * u * t * t * s.p[2][1]
                         + double(t) * t * t * s.p[3][1];
        return std::clamp(double(std::lround(y)) / kResponseGrid, 0.0, 1.0);
    }
    return p;
}

bool IsIdentityResponse(const O2DDblCurve& curve)
{
    // Two nodes alone do not make the identity: (0, 0.2) to (1, 1) raises every light stroke.
    if (curve.GetPointCount() < 2 || curve.GetNextOnCurvePoint(0) != curve.GetPointCount() - 1)
        return false;
    const O2DDblPoint& first = curve.GetPoint(0);
    const O2DDblPoint& last = curve.GetPoint(curve.GetPointCount() - 1);
    if (std::abs(first.x) > kResponseNarrow || std::abs(first.y) > kResponseNarrow
        || std::abs(last.x - 1.0) > kResponseNarrow || std::abs(last.y - 1.0) > kResponseNarrow)
        return false;
    // This settles more than speed. With handles on its end nodes, a curve from (0, 0) to (1, 1)
    // would evaluate to about 0.156 at 0.25, because t is linear in x; counted as the identity, it
    // makes Apply return the raw pressure instead.
    return std::all_of(curve.GetPoints().begin(), curve.GetPoints().end(), onIdentityLine);
}

CPressureInputResponseCurves::CPressureInputResponseCurves() = default;
CPressureInputResponseCurves::~CPressureInputResponseCurves() = default;

void CPressureInputResponseCurves::Clear() { m_curves.clear(); }

void CPressureInputResponseCurves::Remove(std::uint32_t cursor) { m_curves.erase(cursor); }

const O2DDblCurve* CPressureInputResponseCurves::Find(std::uint32_t cursor) const
{
    const auto found = m_curves.find(cursor);
    return found != m_curves.end() ? found->second.get() : nullptr;
}

void CPressureInputResponseCurves::SetCurve(std::uint32_t cursor, const O2DDblCurve* curve)
{
    Remove(cursor);
    if (curve)
        m_curves[cursor] = curve->Clone();
}

void CPressureInputResponseCurves::CopyFrom(const CPressureInputResponseCurves* other)
{
    Clear();
    if (!other)
        return;
    // A cursor held without a curve is not carried over, so the copy can have a lower count than
    // other.
    for (const auto& entry : other->m_curves)
        if (entry.second)
            m_curves[entry.first] = entry.second->Clone();
}

int CPressureInputResponseCurves::Apply(std::uint32_t cursor, int pressure, int range) const
{
    const O2DDblCurve* curve = Find(cursor);
    if (!curve || range <= 0 || IsIdentityResponse(*curve))
        return pressure;
    // The cast keeps the division from being done in integers. With the stretch from (0, 0.2) to
    // (1, 1), 256 of 1024 is 0.25, which becomes 0.4, then 409.6 and finally 410.
    return int(std::lround(EvaluateResponseCurve(*curve, double(pressure) / range) * range));
}

bool CPressureInputResponseCurves::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // Leaving the list out loses nothing, since SetProperties reads a missing list as an empty
    // map.
    if (m_curves.empty() && !node->WritesDefaults())
        return true;
    IClassProperty* list = node->PutChild(kResponseCurveMap);
    for (const auto& entry : m_curves) {
        IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
        item->PutChild(IClassProperty::FIRST_TAG)->PutValue(IClassProperty::VALUE_TAG, CVariant(quint32(entry.first)));
        IClassProperty* second = item->PutChild(IClassProperty::SECOND_TAG);
        if (entry.second)
            second->PutObject(entry.second.get(), entry.second->GetRuntimeClassName());
    }
    return true;
}

bool CPressureInputResponseCurves::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // Emptying comes before the search for the list, so a node without one leaves no curves
    // behind, whereas a null node changes nothing.
    Clear();
    IClassProperty* list = node->GetChild(kResponseCurveMap);
    if (!list)
        return true;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    for (IClassProperty* item : items) {
        const IClassProperty* first = item->GetChild(IClassProperty::FIRST_TAG);
        CVariant value;
        quint32 cursor = 0;
        if (!first || !first->GetValue(IClassProperty::VALUE_TAG, value) || !value.ToUInt32(cursor)
            || m_curves.count(cursor))
            continue;
        // A cursor whose curve does not read still takes its place, so that a later item cannot claim it.
        m_curves[cursor].reset(ReadChildObject<O2DDblCurve>(item->GetChild(IClassProperty::SECOND_TAG)));
    }
    return true;
}
