#include "platform/gdi/LineStyleChain.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/Chain.h"
#include "platform/gdi/detail/StrokePath.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"

#include <algorithm>
#include <cmath>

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

void CLineStyleChain::StrokeBody(cairo_t* cr, double) const
{
    const std::vector<std::vector<O2DDblPoint>> lines = detail::Flatten(cr);
    cairo_new_path(cr);
    if (!m_chain || m_chain->GetCount() <= 0)
        return;
    const int count = m_chain->GetCount();
    int placed = 0;
    for (const auto& line : lines) {
        const double length = LengthOf(line);
        double s = 0.0;
        for (int k = 0; placed < kMaxItems; ++k, ++placed) {
            const int item = k % count;
            const CRect bounds = m_chain->GetItemBounds(O2DLtGeneral(), item);
            const double width = std::max(0, bounds.Width());
            const double advance = width + m_chain->GetSpacing();
            if (s + width > length || advance <= 0.0)
                break;
            O2DDblPoint at, dir(1.0, 0.0);
            PointAt(line, s + width / 2.0, at, dir);
            // The item's centre onto the path, its x axis along the path.
            const double cx = (bounds.left + bounds.right) / 2.0, cy = (bounds.top + bounds.bottom) / 2.0;
            const O2DLtGeneral t(dir.x, -dir.y, at.x - dir.x * cx + dir.y * cy, dir.y, dir.x,
                                 at.y - dir.y * cx - dir.x * cy);
            cairo_save(cr);
            m_chain->DrawItem(cr, t, item);
            cairo_restore(cr);
            s += advance;
        }
    }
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
    return reach;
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
