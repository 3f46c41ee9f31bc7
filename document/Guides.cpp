/*
 * Keeps ruler guides as whole coordinates along one axis and uses the set's rectangle both as
 * their allowed extent and as the length of their lines. Moving the guides or changing the
 * rectangle drops none of them; RemoveOutside has to be called afterwards for that. Hit testing,
 * drawing and the extent test choose between x and y by m_vertical. Positions are kept to 32 bits
 * when moved, because reading them back from text skips larger numbers.
 */
#include "document/Guides.h"

#include "document/PageProperties.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/geom/O2DLtGeneral.h"

#include <QStringList>

#include <algorithm>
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
        // toInt also rejects numbers beyond 32 bits, so "10,x, 20,9999999999" gives 10 and 20.
        const int value = part.trimmed().toInt(&ok);
        if (ok)
            positions.push_back(value);
    }
    return positions;
}

// Half away from zero, clamped to the 32-bit range positions are stored in.
long roundAway(double v)
{
    // 2.5 becomes 3 and -2.5 becomes -3. The clamp has to come before the cast, because converting
    // a double that is out of range for long is undefined.
    const double r = v >= 0.0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5);
    return static_cast<long>(std::clamp(r, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

long clampToInt(long long v)
{
    return static_cast<long>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

} // namespace

CGuides::CGuides(int orientation, int /*flag*/) : m_vertical(orientation == kVertical) {}

bool CGuides::IsInExtent(long coordinate) const
{
    if (m_vertical)
        return m_rect.left <= coordinate && coordinate < m_rect.right;
    return m_rect.top <= coordinate && coordinate < m_rect.bottom;
}

CRect CGuides::GetGuideRect(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_positions.size()))
        return {};
    // The guide covers p up to but not including p + 1, so one that passes IsInExtent lies wholly
    // inside the rectangle along its axis.
    const LONG p = static_cast<LONG>(m_positions[static_cast<size_t>(index)]);
    if (m_vertical)
        return {p, m_rect.top, p + 1, m_rect.bottom};
    return {m_rect.left, p, m_rect.right, p + 1};
}

int CGuides::HitTest(const CPoint& point, int tolerance) const
{
    if (!m_rect.PtInRect(point))
        return -1;
    const long long c = m_vertical ? point.x : point.y;
    for (size_t i = 0; i < m_positions.size(); ++i) {
        const long long p = m_positions[i];
        // The range is half open: with c = 100 and tolerance 3, positions 97 to 102 are hit and
        // 103 is not. Tolerance 0 hits nothing.
        if (c - tolerance <= p && p < c + tolerance)
            return static_cast<int>(i);
    }
    return -1;
}

long CGuides::Offset(double dx, double dy)
{
    // The sums below are formed in 64 bits and clamped, so a guide near the limit stops there
    // instead of wrapping. The return value is the full amount even then.
    const long amount = roundAway(m_vertical ? dx : dy);
    for (long& p : m_positions)
        p = clampToInt(static_cast<long long>(p) + amount);
    return amount;
}

void CGuides::RemoveOutside()
{
    std::erase_if(m_positions, [this](long p) { return !IsInExtent(p); });
}

void CGuides::Render(OrvexGDI::IRenderTarget& target, COLORREF colour) const
{
    if (m_positions.empty())
        return;
    CRect visible = target.GetDeviceClipRect();
    // The clip starts out in device pixels and has to be in world units before it can be
    // intersected with the set's rectangle.
    target.GetDeviceToWorldTransform().ApplyToMaxRect(visible);
    visible = CRect(std::max(visible.left, m_rect.left), std::max(visible.top, m_rect.top),
                    std::min(visible.right, m_rect.right), std::min(visible.bottom, m_rect.bottom));
    if (visible.IsRectEmpty())
        return;
    // Width 0: one device pixel whatever the zoom.
    const CPtr<CGDIPen> pen = MakePtr<CGDIPen>(colour, 255, 0.0);
    for (long p : m_positions) {
        const LONG v = static_cast<LONG>(p);
        if (m_vertical)
            target.DrawLine(POINT{v, visible.top}, POINT{v, visible.bottom}, pen.get());
        else
            target.DrawLine(POINT{visible.left, v}, POINT{visible.right, v}, pen.get());
    }
}

bool CGuides::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    node->PutValue("Data", CVariant(joinPositions(m_positions)));
    node->PutValue("Vertical", CVariant(qint32(m_vertical ? 1 : 0)));
    node->PutValue("Rect", CVariant(static_cast<const RECT&>(m_rect)));
    return true;
}

bool CGuides::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    QString data;
    CVariant value;
    // When the entry is missing, data stays empty and splitPositions returns no guides, which
    // clears those held before.
    if (node->GetValue("Data", value) && !value.IsEmpty())
        data = value.ToString();
    m_positions = splitPositions(data);
    qint32 vertical = m_vertical ? 1 : 0;
    PageProperties::ReadInt(node, "Vertical", vertical, 0);
    m_vertical = vertical != 0;
    RECT rect = m_rect;
    PageProperties::ReadRect(node, "Rect", rect, RECT{});
    m_rect = rect;
    return true;
}
