/*
 * Keeps a dash pattern relative to the line width and scales it to real lengths when the line is
 * drawn. Patterns set, loaded or tweened all pass through SetSegmentSpacing, so stored lengths are
 * finite and not negative.
 */
#include "platform/gdi/LineStyleDashed.h"

#include "platform/common/OCInterpolater.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/detail/AttributeProps.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CLineStyleDashed, "CLineStyleDashed")

namespace {

// Must match the initialiser of m_segments, since loading and saving both use it as the default.
const std::vector<double> kDefaultSegments{120.0, 120.0};

} // namespace

CLineStyleDashed::CLineStyleDashed(double width) : CLineStyle(width) {}

std::unique_ptr<CLineStyle> CLineStyleDashed::Clone() const { return std::make_unique<CLineStyleDashed>(*this); }

void CLineStyleDashed::SetSegmentSpacing(const std::vector<double>& segments)
{
    m_segments.clear();
    for (double s : segments)
        m_segments.push_back(std::isfinite(s) ? std::max(0.0, s) : 0.0);
}

std::vector<double> CLineStyleDashed::GetDashArray(double width) const
{
    // CLineStyle::Generate takes an empty result as unbroken. An all-zero pattern must not get
    // through, as splitting a path by it would never advance.
    if (std::accumulate(m_segments.begin(), m_segments.end(), 0.0) <= 0.0 || width <= 0.0)
        return {};
    std::vector<double> dashes;
    for (double s : m_segments)
        dashes.push_back(s * width / 100.0);
    return dashes;
}

void CLineStyleDashed::CopyOwnMasked(const CLineStyle& other, int mask)
{
    // Copied directly, as the other style's lengths were already clamped.
    if (const auto* dashed = dynamic_cast<const CLineStyleDashed*>(&other); dashed && (mask & MaskPattern))
        m_segments = dashed->m_segments;
}

size_t CLineStyleDashed::OwnHash() const
{
    size_t seed = 0;
    for (double s : m_segments)
        seed = qHashMulti(seed, s);
    return seed;
}

bool CLineStyleDashed::GetProperties(IClassProperty* node)
{
    if (!CLineStyle::GetProperties(node))
        return false;
    detail::PutDoubles(node, "Segments", m_segments, kDefaultSegments);
    return true;
}

bool CLineStyleDashed::SetProperties(IClassProperty* node)
{
    if (!CLineStyle::SetProperties(node))
        return false;
    // Read into a copy, because SetSegmentSpacing clears m_segments before it reads its argument.
    std::vector<double> segments = m_segments;
    detail::GetDoubles(node, "Segments", segments, kDefaultSegments);
    SetSegmentSpacing(segments);
    return true;
}

void CLineStyleDashed::TweenOwn(const CLineStyle& from, const CLineStyle& to, const OCInterpolater& interp)
{
    const auto* a = dynamic_cast<const CLineStyleDashed*>(&from);
    const auto* b = dynamic_cast<const CLineStyleDashed*>(&to);
    // Entries are blended pair by pair, so patterns of unequal size leave the current one
    // untouched.
    if (!a || !b || a->m_segments.size() != b->m_segments.size())
        return;
    std::vector<double> segments;
    for (size_t i = 0; i < a->m_segments.size(); ++i)
        segments.push_back(interp.Between(a->m_segments[i], b->m_segments[i]));
    SetSegmentSpacing(segments);
}

} // namespace OrvexGDI
