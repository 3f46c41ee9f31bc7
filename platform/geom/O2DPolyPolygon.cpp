#include "platform/geom/O2DPolyPolygon.h"

#include "platform/geom/detail/Polygon.h"

#include <algorithm>
#include <stdexcept>

using namespace Orvex2D::detail;

namespace {

// Whether contour inner lies inside contour outer: decided by the first vertex of inner off outer's boundary.
bool contains(const CPoint* outer, size_t outerCount, const CPoint* inner, size_t innerCount)
{
    if (outerCount < 3)
        return false;
    for (size_t k = 0; k < innerCount; ++k) {
        const PointClass c = ClassifyPoint(outer, outerCount, inner[k]);
        if (c != PointClass::OnBoundary)
            return c == PointClass::Inside;
    }
    return false;
}

} // namespace

O2DPolyPolygon::O2DPolyPolygon(const O2DArrayPoint& points, bool closed) : m_closed(closed)
{
    if (!points.IsEmpty())
        AddPolygon(points);
}

void O2DPolyPolygon::AddPolygons(const O2DPolyPolygon& other)
{
    // Only when points were added through the base (or counts overrun them) are the counts rebuilt, so that
    // appending many sets one by one stays linear.
    size_t counted = 0;
    for (int c : m_counts)
        counted += static_cast<size_t>(std::max(c, 0));
    if (counted != m_points.size() || std::any_of(m_counts.begin(), m_counts.end(), [](int c) { return c < 0; }))
        m_counts = GetCounts();
    const std::vector<int> theirs = other.GetCounts();
    m_points.insert(m_points.end(), other.m_points.begin(), other.m_points.end());
    m_counts.insert(m_counts.end(), theirs.begin(), theirs.end());
}

void O2DPolyPolygon::AddPolygon(const O2DArrayPoint& points)
{
    // Points added through the base since the last contour become their own contour first.
    const std::vector<int> counts = GetCounts();
    m_counts = counts;
    m_points.insert(m_points.end(), points.begin(), points.end());
    m_counts.push_back(points.GetSize());
}

void O2DPolyPolygon::RemoveAll()
{
    m_points.clear();
    m_counts.clear();
}

std::vector<int> O2DPolyPolygon::GetCounts() const
{
    std::vector<int> counts;
    int left = GetSize();
    for (int c : m_counts) {
        const int take = std::clamp(c, 0, left);
        counts.push_back(take);
        left -= take;
    }
    if (left > 0)
        counts.push_back(left);
    return counts;
}

int O2DPolyPolygon::GetPolyCount() const { return static_cast<int>(GetCounts().size()); }

O2DArrayPoint O2DPolyPolygon::GetPolyAt(int i) const
{
    const std::vector<int> counts = GetCounts();
    if (i < 0 || i >= static_cast<int>(counts.size()))
        throw std::out_of_range("O2DPolyPolygon::GetPolyAt");
    int start = 0;
    for (int k = 0; k < i; ++k)
        start += counts[k];
    O2DArrayPoint out;
    for (int k = 0; k < counts[i]; ++k)
        out.Add(m_points[start + k]);
    return out;
}

void O2DPolyPolygon::Translate(int dx, int dy)
{
    for (CPoint& p : m_points)
        p.Offset(dx, dy);
}

void O2DPolyPolygon::GetDirectionsAndDepths(std::vector<int>& dirs, std::vector<int>& depths) const
{
    const std::vector<int> counts = GetCounts();
    std::vector<int> starts;
    int start = 0;
    for (int c : counts) {
        starts.push_back(start);
        start += c;
    }
    dirs.assign(counts.size(), 0);
    depths.assign(counts.size(), 0);
    for (size_t i = 0; i < counts.size(); ++i) {
        dirs[i] = Direction(m_points.data() + starts[i], counts[i]);
        for (size_t j = 0; j < counts.size(); ++j) {
            if (i != j && contains(m_points.data() + starts[j], counts[j], m_points.data() + starts[i], counts[i]))
                ++depths[i];
        }
    }
}

void O2DPolyPolygon::Orient(int mode)
{
    std::vector<int> dirs;
    std::vector<int> depths;
    GetDirectionsAndDepths(dirs, depths);
    const std::vector<int> counts = GetCounts();
    int start = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        const bool evenDepth = depths[i] % 2 == 0;
        const int wanted = (evenDepth == (mode != 0)) ? 1 : -1;
        if (dirs[i] != 0 && dirs[i] != wanted)
            std::reverse(m_points.begin() + start, m_points.begin() + start + counts[i]);
        start += counts[i];
    }
}
