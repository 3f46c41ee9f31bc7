#include "document/Guides.h"

#include "document/PageProperties.h"
#include "platform/common/OCObjectFactory.h"

#include <QStringList>

#include <climits>
#include <cmath>

OC_IMPLEMENT_DYNCREATE(CGuides, "CGuides")

namespace {

// A file holds at most this many guides per set; more is a broken file, not a design.
constexpr int kMaxGuides = 100000;

QString joinPositions(const std::vector<long>& positions)
{
    QStringList parts;
    parts.reserve(static_cast<qsizetype>(positions.size()));
    for (long p : positions)
        parts << QString::number(p);
    return parts.join(QLatin1Char(','));
}

// Unreadable entries are skipped: a guide that cannot be read is lost, the others stay.
std::vector<long> splitPositions(const QString& text)
{
    std::vector<long> positions;
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (static_cast<int>(positions.size()) >= kMaxGuides)
            break;
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        if (ok)
            positions.push_back(value);
    }
    return positions;
}

long roundAway(double v)
{
    const double r = std::round(v);
    if (r > INT_MAX)
        return INT_MAX;
    if (r < INT_MIN)
        return INT_MIN;
    return static_cast<long>(r);
}

} // namespace

CGuides::CGuides(int orientation, int /*flag*/) : m_vertical(orientation == kVertical) {}

CRect CGuides::GetGuideRect(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_positions.size()))
        return {};
    const LONG p = static_cast<LONG>(m_positions[static_cast<size_t>(index)]);
    if (m_vertical)
        return {p, m_bounds.top, p + 1, m_bounds.bottom};
    return {m_bounds.left, p, m_bounds.right, p + 1};
}

int CGuides::HitTest(const CPoint& point, int tolerance) const
{
    if (!m_bounds.PtInRect(point))
        return -1;
    const long long c = m_vertical ? point.x : point.y;
    for (size_t i = 0; i < m_positions.size(); ++i) {
        const long long p = m_positions[i];
        if (c - tolerance <= p && p < c + tolerance)
            return static_cast<int>(i);
    }
    return -1;
}

void CGuides::Translate(double dx, double dy)
{
    const double d = m_vertical ? dx : dy;
    for (long& p : m_positions)
        p = roundAway(static_cast<double>(p) + d);
}

void CGuides::ClipToBounds()
{
    const long low = m_vertical ? m_bounds.left : m_bounds.top;
    const long high = m_vertical ? m_bounds.right : m_bounds.bottom;
    std::erase_if(m_positions, [&](long p) { return p < low || p >= high; });
}

bool CGuides::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    if (node->WritesDefaults() || !m_positions.empty())
        node->PutValue("Data", CVariant(joinPositions(m_positions)));
    node->PutValue("Vertical", CVariant(m_vertical));
    PageProperties::WriteValue<RECT>(node, "Rect", m_bounds, RECT{});
    return true;
}

bool CGuides::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    QString data;
    if (PageProperties::ReadString(node, "Data", data) || node->ResetsMissing())
        m_positions = splitPositions(data);
    PageProperties::ReadBool(node, "Vertical", m_vertical, m_vertical);
    RECT bounds = m_bounds;
    PageProperties::ReadRect(node, "Rect", bounds, RECT{});
    m_bounds = bounds;
    return true;
}
