#include "platform/geom/O2DDblCurve.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/detail/Binary.h"
#include "platform/geom/detail/NodeList.h"
#include "platform/geom/detail/Persist.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <stdexcept>

OC_IMPLEMENT_DYNCREATE(O2DDblCurve, "O2DDblCurve")

using namespace Orvex2D::detail;

namespace {

constexpr int kFunctionCurve = 2;

double secant(const O2DDblPoint& a, const O2DDblPoint& b)
{
    const double dx = b.x - a.x;
    return dx > 0 ? (b.y - a.y) / dx : 0.0;
}

// Monotone blend of the secants either side of a node (weighted harmonic mean; 0 at a turn).
double blendSlope(double h0, double d0, double h1, double d1)
{
    if (d0 * d1 <= 0)
        return 0.0;
    const double w1 = 2 * h1 + h0;
    const double w2 = h1 + 2 * h0;
    return (w1 + w2) / (w1 / d0 + w2 / d1);
}

// The slope a handle gives, else the fallback.
double handleSlope(const O2DDblPoint& node, const O2DDblPoint& handle, double fallback)
{
    const double dx = handle.x - node.x;
    return dx != 0 ? (handle.y - node.y) / dx : fallback;
}

} // namespace

O2DDblCurve::O2DDblCurve() = default;
O2DDblCurve::O2DDblCurve(int) {}
O2DDblCurve::O2DDblCurve(const O2DDblCurve&) = default;
O2DDblCurve& O2DDblCurve::operator=(const O2DDblCurve&) = default;
O2DDblCurve::~O2DDblCurve() = default;

std::unique_ptr<O2DDblCurve> O2DDblCurve::Clone() const { return std::make_unique<O2DDblCurve>(*this); }

bool operator==(const O2DDblCurve& a, const O2DDblCurve& b)
{
    return a.m_smartType == b.m_smartType && a.m_types == b.m_types && a.m_points == b.m_points;
}

size_t O2DDblCurve::checked(int i) const
{
    if (i < 0 || i >= GetPointCount())
        throw std::out_of_range("O2DDblCurve point index");
    return static_cast<size_t>(i);
}

void O2DDblCurve::StartCurve(const O2DDblPoint& p)
{
    m_points.assign(1, p);
    m_types.assign(1, MakeType(kNode, kSharp));
}

void O2DDblCurve::AddLine(const O2DDblPoint& p)
{
    m_points.push_back(p);
    m_types.push_back(MakeType(kNode, kSharp));
}

void O2DDblCurve::addCubic(const O2DDblPoint& c1, const O2DDblPoint& c2, const O2DDblPoint& end, int t1, int t2)
{
    m_types.back() = MakeType(kNode, t1);
    m_points.insert(m_points.end(), {c1, c2, end});
    m_types.insert(m_types.end(), {MakeType(kControl1, t1), MakeType(kControl2, t2), MakeType(kNode, t2)});
}

void O2DDblCurve::AddCubic(const O2DDblPoint& c1, const O2DDblPoint& c2, const O2DDblPoint& end, int t1, int t2,
                           bool smart)
{
    if (!OC_VERIFY(!m_points.empty()))
        return;
    addCubic(c1, c2, end, t1, t2);
    if (smart)
        UpdateSmartPoints(false);
}

void O2DDblCurve::InsertCubic(int k, const O2DDblPoint& a, const O2DDblPoint& n, const O2DDblPoint& b, int t1, int t2)
{
    checked(k);
    const int next = NextNode(m_types, k);
    if (!OC_VERIFY(IsNode(m_types, k) && next != k))
        return;
    m_points.erase(m_points.begin() + k + 1, m_points.begin() + next);
    m_types.erase(m_types.begin() + k + 1, m_types.begin() + next);
    m_points.insert(m_points.begin() + k + 1, {a, n, n, n, b});
    m_types.insert(m_types.begin() + k + 1, {MakeType(kControl1, t1), MakeType(kControl2, t1), MakeType(kNode, t1),
                                             MakeType(kControl1, t2), MakeType(kControl2, t2)});
}

void O2DDblCurve::EndCurve()
{
    if (std::any_of(m_types.begin(), m_types.end(), [](std::uint8_t t) { return Move(t) == kSmart; }))
        UpdateSmartPoints(false);
}

void O2DDblCurve::UpdateSmartPoints(bool closed)
{
    if (m_smartType == 0)
        return;
    if (m_smartType == kFunctionCurve)
        updateFunctionHandles();
    else
        UpdateSmartHandles(m_points, m_types, closed);
}

void O2DDblCurve::updateFunctionHandles()
{
    std::vector<int> nodes;
    for (int i = 0; i < GetPointCount(); ++i) {
        if (IsNode(m_types, i))
            nodes.push_back(i);
    }
    const size_t count = nodes.size();
    if (count < 2)
        return;
    // Slopes either side of each node: outgoing (into the next segment) and incoming.
    std::vector<double> out(count, 0.0);
    std::vector<double> in(count, 0.0);
    for (size_t j = 0; j < count; ++j) {
        const int i = nodes[j];
        const O2DDblPoint& p = m_points[i];
        const bool hasPrev = j > 0;
        const bool hasNext = j + 1 < count;
        const double dPrev = hasPrev ? secant(m_points[nodes[j - 1]], p) : 0.0;
        const double dNext = hasNext ? secant(p, m_points[nodes[j + 1]]) : 0.0;
        if (Move(m_types[i]) == kSmart) {
            double m = hasPrev ? dPrev : dNext;
            if (hasPrev && hasNext)
                m = blendSlope(p.x - m_points[nodes[j - 1]].x, dPrev, m_points[nodes[j + 1]].x - p.x, dNext);
            out[j] = in[j] = m;
            continue;
        }
        out[j] = hasNext && IsCubic(m_types, i, nodes[j + 1]) ? handleSlope(p, m_points[i + 1], dNext) : dNext;
        in[j] = hasPrev && IsCubic(m_types, nodes[j - 1], i) ? handleSlope(p, m_points[i - 1], dPrev) : dPrev;
    }
    for (size_t j = 0; j + 1 < count; ++j) {
        const int a = nodes[j];
        const int b = nodes[j + 1];
        if (!IsCubic(m_types, a, b))
            continue;
        const O2DDblPoint& p0 = m_points[a];
        const O2DDblPoint& p3 = m_points[b];
        const double third = (p3.x - p0.x) / 3.0;
        m_points[a + 1] = {p0.x + third, p0.y + out[j] * third};
        m_points[a + 2] = {p3.x - third, p3.y - in[j + 1] * third};
    }
}

const O2DDblPoint& O2DDblCurve::GetPoint(int i) const { return m_points[checked(i)]; }
void O2DDblCurve::SetPoint(int i, const O2DDblPoint& p) { m_points[checked(i)] = p; }
std::uint8_t O2DDblCurve::GetType(int i) const { return m_types[checked(i)]; }
void O2DDblCurve::SetType(int i, std::uint8_t type) { m_types[checked(i)] = type; }

int O2DDblCurve::GetNextOnCurvePoint(int i) const
{
    checked(i);
    return NextNode(m_types, i);
}

int O2DDblCurve::RemoveOnCurvePoint(int i)
{
    checked(i);
    if (!IsNode(m_types, i)) {
        const int next = NextNode(m_types, i);
        i = next != i ? next : PrevNode(m_types, i);
    }
    return RemoveOpenNode(m_points, m_types, i);
}

void O2DDblCurve::GetAsCurve(O2DCurve& out, const O2DLtGeneral& map) const
{
    out.ReInit();
    for (O2DDblPoint p : m_points) {
        map.ApplyTo(p);
        out.m_points.push_back(RoundPoint(p));
    }
    out.m_types = m_types;
}

bool O2DDblCurve::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    std::vector<double> xy;
    for (const O2DDblPoint& p : m_points) {
        xy.push_back(p.x);
        xy.push_back(p.y);
    }
    node->PutValue(u"SmartType", CVariant(qint32(m_smartType)));
    node->PutValue(u"Points", CVariant(DoublePairsToText(xy)));
    node->PutValue(u"Types", CVariant(IntListToText(std::vector<int>(m_types.begin(), m_types.end()))));
    return true;
}

bool O2DDblCurve::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool reset = node->ResetsMissing();
    CVariant value;
    int smartType = reset ? 0 : m_smartType;
    std::vector<O2DDblPoint> points = reset ? std::vector<O2DDblPoint>() : m_points;
    std::vector<std::uint8_t> types = reset ? std::vector<std::uint8_t>() : m_types;
    bool ok = true;
    if (node->GetValue(u"SmartType", value)) {
        qint32 v = 0;
        ok = value.ToInt32(v);
        smartType = v;
    }
    if (ok && node->GetValue(u"Points", value)) {
        const auto xy = TextToDoublePairs(value.ToString());
        ok = xy.has_value();
        points.clear();
        for (size_t i = 0; ok && i + 1 < xy->size(); i += 2)
            points.emplace_back((*xy)[i], (*xy)[i + 1]);
    }
    if (ok && node->GetValue(u"Types", value)) {
        const auto list = TextToIntList(value.ToString());
        ok = list.has_value();
        types.clear();
        for (int t : list.value_or(std::vector<int>())) {
            ok = ok && t >= 0 && t <= 0xFF;
            types.push_back(static_cast<std::uint8_t>(t));
        }
    }
    if (!ok || types.size() != points.size()) {
        node->ReportLoadError(IClassProperty::ReadFailed, nullptr);
        return false;
    }
    m_smartType = smartType;
    m_points = std::move(points);
    m_types = std::move(types);
    return true;
}

QByteArray O2DDblCurve::ToBinary() const
{
    QByteArray out;
    PutUInt32(out, 1);
    PutUInt32(out, static_cast<std::uint32_t>(m_smartType));
    PutUInt32(out, static_cast<std::uint32_t>(m_points.size()));
    for (const O2DDblPoint& p : m_points) {
        PutDouble(out, p.x);
        PutDouble(out, p.y);
    }
    out.append(reinterpret_cast<const char*>(m_types.data()), static_cast<qsizetype>(m_types.size()));
    return out;
}

std::optional<O2DDblCurve> O2DDblCurve::FromBinary(QByteArrayView data)
{
    BinaryReader in(data);
    std::uint32_t version = 0;
    std::uint32_t smartType = 0;
    std::uint32_t count = 0;
    if (!in.GetUInt32(version) || version != 1 || !in.GetUInt32(smartType) || !in.GetUInt32(count))
        return std::nullopt;
    if (in.Remaining() / 17 < qsizetype(count))
        return std::nullopt;
    O2DDblCurve out;
    out.m_smartType = static_cast<int>(smartType);
    out.m_points.resize(count);
    out.m_types.resize(count);
    for (O2DDblPoint& p : out.m_points) {
        in.GetDouble(p.x);
        in.GetDouble(p.y);
    }
    for (std::uint8_t& t : out.m_types)
        in.GetByte(t);
    return out;
}
