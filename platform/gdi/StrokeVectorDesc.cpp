/*
 * Turns the shapes of a vector brush into plain numbers in a property node and back. Writing joins
 * an item's contours into one point list beside a list of their lengths; reading cuts the list up
 * again by those lengths. Items read back pass through Add as new ones do, so m_items holds only
 * cleaned shapes within the limits.
 */
#include "platform/gdi/StrokeVectorDesc.h"

#include "platform/gdi/detail/AttributeProps.h"
#include "platform/kernel/IClassProperty.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace OrvexGDI {

namespace {
constexpr size_t kMinContourPoints = 3;

QString ItemName(int index) { return QStringLiteral("Item%1").arg(index + 1); }
} // namespace

void CStrokeVectorDesc::Add(CStrokeVectorDesc_Item item)
{
    // Short contours go first, so an item made only of them counts as empty below. A refused item
    // is dropped without a sign to the caller.
    std::erase_if(item.contours, [](const std::vector<O2DDblPoint>& contour) { return contour.size() < kMinContourPoints; });
    if (item.contours.empty() || int(m_items.size()) >= kMaxItems)
        return;
    for (auto& contour : item.contours) {
        for (O2DDblPoint& point : contour) {
            // std::clamp lets NaN through, hence the finite test. 1.5 becomes 1, but infinity
            // becomes 0.
            point.x = std::isfinite(point.x) ? std::clamp(point.x, 0.0, 1.0) : 0.0;
            point.y = std::isfinite(point.y) ? std::clamp(point.y, 0.0, 1.0) : 0.0;
        }
    }
    item.alpha = std::clamp(item.alpha, 0, 255);
    item.colour &= 0x00FFFFFF;
    m_items.push_back(std::move(item));
}

void CStrokeVectorDesc::Write(IClassProperty* node) const
{
    // The last arguments here and below (-1, all bits set, {-1.0}) are values that no item kept by
    // Add can have.
    detail::PutInt(node, "Count", int(m_items.size()), -1);
    for (size_t i = 0; i < m_items.size(); ++i) {
        const CStrokeVectorDesc_Item& item = m_items[i];
        IClassProperty* child = node->PutChild(ItemName(int(i)));
        detail::PutUInt(child, "Colour", unsigned(item.colour), 0xFFFFFFFFu);
        detail::PutInt(child, "Alpha", item.alpha, -1);
        std::vector<double> counts;
        std::vector<O2DDblPoint> points;
        // Contours of 3 and 4 points give Counts {3, 4} and one run of seven points.
        for (const auto& contour : item.contours) {
            counts.push_back(double(contour.size()));
            points.insert(points.end(), contour.begin(), contour.end());
        }
        detail::PutDoubles(child, "Counts", counts, {-1.0});
        detail::PutDoubles(child, "Points", detail::Flatten(points), {-1.0});
    }
}

bool CStrokeVectorDesc::Read(const IClassProperty* node)
{
    // Cleared before any check, so a failed read leaves the description empty.
    m_items.clear();
    int count = 0;
    if (!detail::GetInt(node, "Count", count, 0) || count < 0 || count > kMaxItems)
        return false;
    CStrokeVectorDesc read;
    int totalPoints = 0;
    for (int i = 0; i < count; ++i) {
        const IClassProperty* child = node->GetChild(ItemName(i));
        // A wrong count reads what is there.
        if (!child)
            break;
        CStrokeVectorDesc_Item item;
        unsigned colour = 0;
        detail::GetUInt(child, "Colour", colour, 0);
        item.colour = COLORREF(colour);
        detail::GetInt(child, "Alpha", item.alpha, 255);
        std::vector<double> counts;
        std::vector<double> values;
        if (!detail::GetDoubles(child, "Counts", counts, {}) || !detail::GetDoubles(child, "Points", values, {}))
            return false;
        const std::vector<O2DDblPoint> points = detail::Unflatten(values);
        // The total runs over all items, not each one.
        totalPoints += int(points.size());
        if (values.size() % 2 != 0 || totalPoints > kMaxPoints)
            return false;
        size_t at = 0;
        for (const double n : counts) {
            // Written as a negation so that NaN fails too. With seven points, {3, 4} moves at from
            // 0 to 3 to 7, while {3, 5} fails because 8 is past the end.
            if (!(n >= 0.0) || at + size_t(n) > points.size())
                return false;
            item.contours.emplace_back(points.begin() + qsizetype(at), points.begin() + qsizetype(at + size_t(n)));
            at += size_t(n);
        }
        if (at != points.size())
            return false;
        // Add may drop an item, so fewer than count can remain.
        read.Add(std::move(item));
    }
    m_items = std::move(read.m_items);
    return true;
}

} // namespace OrvexGDI
