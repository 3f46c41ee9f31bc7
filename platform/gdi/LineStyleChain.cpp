#include "platform/gdi/LineStyleChain.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/Chain.h"
#include "platform/gdi/LineStyleVisitor.h"
#include "platform/gdi/detail/StrokePath.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CLineStyleChain, "CLineStyleChain")

namespace {

constexpr const char* kChain = "Chain";
// However short the items, a line stops somewhere.
constexpr int kMaxItems = 100000;

// The point and direction at distance s along a polyline (s within its length).
void PointAt(const std::vector<O2DDblPoint>& line, double s, O2DDblPoint& at, O2DDblPoint& direction)
{
    for (size_t i = 1; i < line.size(); ++i) {
        const O2DDblPoint d = line[i] - line[i - 1];
        const double len = std::hypot(d.x, d.y);
        if (len == 0.0)
            continue;
        direction = d / len;
        if (s <= len || i + 1 == line.size()) {
            at = line[i - 1] + direction * std::min(s, len);
            return;
        }
        s -= len;
    }
    at = line.back();
}

double LengthOf(const std::vector<O2DDblPoint>& line)
{
    double length = 0.0;
    for (size_t i = 1; i < line.size(); ++i)
        length += line[i].Distance(line[i - 1]);
    return length;
}

} // namespace

CLineStyleChain::CLineStyleChain() = default;

CLineStyleChain::CLineStyleChain(const CLineStyleChain& other)
    : CLineStyle(other), m_chain(other.m_chain ? other.m_chain->Clone() : nullptr)
{
}

CLineStyleChain& CLineStyleChain::operator=(const CLineStyleChain& other)
{
    if (this != &other) {
        CLineStyle::operator=(other);
        m_chain = other.m_chain ? other.m_chain->Clone() : nullptr;
    }
    return *this;
}

CLineStyleChain::~CLineStyleChain() = default;

std::unique_ptr<CLineStyle> CLineStyleChain::Clone() const { return std::make_unique<CLineStyleChain>(*this); }

void CLineStyleChain::SetChain(const CChain* chain) { m_chain = chain ? chain->Clone() : nullptr; }

void CLineStyleChain::CopyOwnMasked(const CLineStyle& other, int mask)
{
    if (const auto* chain = dynamic_cast<const CLineStyleChain*>(&other); chain && (mask & MaskOwnSettings))
        SetChain(chain->m_chain.get());
}

bool CLineStyleChain::OwnEqualMasked(const CLineStyle& other, int) const
{
    const auto* chain = dynamic_cast<const CLineStyleChain*>(&other);
    if (!chain)
        return false;
    if (!m_chain || !chain->m_chain)
        return !m_chain && !chain->m_chain;
    return m_chain->IsEqual(*chain->m_chain);
}

size_t CLineStyleChain::OwnHash() const { return m_chain ? m_chain->GetHash() : 0; }

namespace {

// A well-mixed number for the k-th draw of a random choice, the same on every pass (tiles, prints and previews
// drawn apart agree).
unsigned ChainMix(long long k, unsigned salt)
{
    unsigned long long x = (unsigned long long)k * 0x9E3779B97F4A7C15ull + salt;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    return unsigned(x >> 32);
}

constexpr double kChainPi = 3.14159265358979323846;

// The k-th laid item's scale as a factor: the first scale times the step for every item before it.
double ChainScaleAt(const CChain& chain, int k)
{
    const double factor = chain.GetScale() / 100.0 * std::pow(chain.GetScaleIncrement() / 100.0, double(k));
    return std::clamp(std::isfinite(factor) ? factor : CChain::kMaxScale / 100.0, CChain::kMinScale / 100.0,
                      CChain::kMaxScale / 100.0);
}

// The k-th laid item's own turn, in radians.
double ChainTurnAt(const CChain& chain, int k)
{
    const long long degrees = (chain.GetRotation() + (long long)k * chain.GetRotationIncrement()) % 360;
    return double(degrees) * kChainPi / 180.0;
}

// Which side of the path the k-th item lies: +1 left of the way the path runs, -1 right.
double ChainSideAt(const CChain& chain, int k)
{
    switch (chain.GetOffsetType()) {
    case CChain::OffsetRight: return -1.0;
    case CChain::OffsetAlternate: return k % 2 == 0 ? 1.0 : -1.0;
    case CChain::OffsetRandom: return (ChainMix(k, 0x51DEu) & 1u) ? 1.0 : -1.0;
    default: return 1.0;
    }
}

// The item laid k-th where the path runs along direction.
int ChainItemAt(const CChain& chain, int k, const O2DDblPoint& direction)
{
    const int count = chain.GetCount();
    const long long turn = k / std::max(1, chain.GetDabs());
    switch (chain.GetOrderType()) {
    case CChain::OrderRandom: return int(ChainMix(turn, 0x0DE5u) % unsigned(count));
    case CChain::OrderByDirection: {
        // The full turn is shared out evenly, the first share centred on the path running to the right.
        double angle = std::atan2(direction.y, direction.x) + kChainPi / count;
        angle = std::fmod(angle + 4.0 * kChainPi, 2.0 * kChainPi);
        return std::clamp(int(angle / (2.0 * kChainPi) * count), 0, count - 1);
    }
    default: return int(turn % count);
    }
}

// The cosine and sine of angle, quarter turns exact (so that a turned item's bounds do not grow by a unit).
void ChainCosSin(double angle, double& c, double& s)
{
    c = std::cos(angle);
    s = std::sin(angle);
    for (double* v : {&c, &s})
        if (std::abs(*v) < 1e-12)
            *v = 0.0;
        else if (std::abs(std::abs(*v) - 1.0) < 1e-12)
            *v = *v < 0 ? -1.0 : 1.0;
}

// Scale then turn by angle, about the origin.
O2DLtGeneral ChainTurnAndScale(double scale, double angle)
{
    double c = 0.0, s = 0.0;
    ChainCosSin(angle, c, s);
    return O2DLtGeneral(c * scale, -s * scale, 0.0, s * scale, c * scale, 0.0);
}

} // namespace

namespace {

// Lays the chain's items along every line as the line is drawn, handing each item's index and the transform
// that puts it in its place to place.
void LayChain(const CChain& chain, const std::vector<std::vector<O2DDblPoint>>& lines,
              const std::function<void(const O2DLtGeneral&, int)>& place)
{
    if (chain.GetCount() <= 0)
        return;
    int placed = 0;
    for (const auto& line : lines) {
        const double length = LengthOf(line);
        double s = 0.0;
        for (int k = 0; placed < kMaxItems; ++k, ++placed) {
            O2DDblPoint at, dir(1.0, 0.0);
            PointAt(line, std::min(s, length), at, dir);
            const int item = ChainItemAt(chain, k, dir);
            const double scale = ChainScaleAt(chain, k), turn = ChainTurnAt(chain, k);
            // The item's extent along the path, once scaled and turned.
            const CRect bounds = chain.GetItemBounds(O2DLtGeneral(), item);
            CRect laid = bounds;
            ChainTurnAndScale(scale, turn).ApplyToMaxRect(laid);
            laid.NormalizeRect();
            const double width = std::max(0, laid.Width());
            const double advance = width + chain.GetSpacing();
            if (s + width > length || advance <= 0.0)
                break;
            PointAt(line, s + width / 2.0, at, dir);
            const O2DDblPoint normal(dir.y, -dir.x);
            const O2DDblPoint centre = at + normal * (chain.GetOffset() * ChainSideAt(chain, k));
            const double angle = turn + (chain.IsFollowPath() ? std::atan2(dir.y, dir.x) : 0.0);
            // The item's centre onto its place, scaled and turned about it.
            const double cx = (bounds.left + bounds.right) / 2.0, cy = (bounds.top + bounds.bottom) / 2.0;
            double c = 0.0, sn = 0.0;
            ChainCosSin(angle, c, sn);
            c *= scale;
            sn *= scale;
            place(O2DLtGeneral(c, -sn, centre.x - c * cx + sn * cy, sn, c, centre.y - sn * cx - c * cy), item);
            s += advance;
        }
    }
}

} // namespace

void CLineStyleChain::StrokeBody(cairo_t* cr, double) const
{
    const std::vector<std::vector<O2DDblPoint>> lines = detail::Flatten(cr);
    cairo_new_path(cr);
    if (!m_chain)
        return;
    LayChain(*m_chain, lines, [&](const O2DLtGeneral& t, int item) {
        cairo_save(cr);
        m_chain->DrawItem(cr, t, item);
        cairo_restore(cr);
    });
}

void CLineStyleChain::Generate(const O2DOutline& outline, CLineStyleVisitor& visitor) const
{
    if (!m_chain)
        return;
    std::vector<std::vector<O2DDblPoint>> lines;
    for (int i = 0; i < outline.GetSize(); ++i) {
        const O2DPolyPolygon& set = outline.GetAt(i);
        for (int c = 0; c < set.GetPolyCount(); ++c) {
            std::vector<O2DDblPoint> line;
            for (const CPoint& p : set.GetPolyAt(c))
                line.emplace_back(p.x, p.y);
            // A closed path runs back to its start, as the drawn one does.
            if (outline.IsClosed(i) && line.size() > 2 && !(line.front() == line.back()))
                line.push_back(line.front());
            if (line.size() >= 2)
                lines.push_back(std::move(line));
        }
    }
    LayChain(*m_chain, lines, [&](const O2DLtGeneral& t, int item) { visitor.OnDisplayListItem(t, *m_chain, item); });
}

double CLineStyleChain::ExtraReach() const
{
    if (!m_chain)
        return 0.0;
    double reach = 0.0;
    for (int i = 0; i < m_chain->GetCount(); ++i) {
        const CRect b = m_chain->GetItemBounds(O2DLtGeneral(), i);
        reach = std::max(reach, std::hypot(b.Width(), b.Height()) / 2.0);
    }
    // Items may grow from one to the next up to the largest scale.
    const double largest = m_chain->GetScaleIncrement() > 100.0 ? CChain::kMaxScale : m_chain->GetScale();
    return reach * largest / 100.0 + m_chain->GetOffset();
}

bool CLineStyleChain::GetProperties(IClassProperty* node)
{
    if (!CLineStyle::GetProperties(node))
        return false;
    if (m_chain)
        node->PutChild(kChain)->PutObject(m_chain.get(), m_chain->GetOutputRuntimeClassName());
    return true;
}

bool CLineStyleChain::SetProperties(IClassProperty* node)
{
    if (!CLineStyle::SetProperties(node))
        return false;
    IClassProperty* child = node->GetChild(kChain);
    if (!child) {
        if (node->ResetsMissing())
            m_chain.reset();
        return true;
    }
    if (auto* chain = ReadChildObject<CChain>(child))
        m_chain.reset(chain);
    return true;
}

} // namespace OrvexGDI
