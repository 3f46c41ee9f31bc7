/*
 * Holds a fixed table of edge motifs, built once by makeProfiles when GetInstance is first called
 * and only read afterwards. Callers pick a profile by index through GetAt, then read its points
 * directly or ask OffsetAt for the height at some position along the period. Heights stay within
 * -1..1, so the caller's amplitude alone sets the depth of the cut.
 */
#include "platform/geom/O2DScissorManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

// A smooth motif sampled at steps points plus the end.
std::vector<O2DDblPoint> sampled(int steps, const std::function<double(double)>& v)
{
    std::vector<O2DDblPoint> out;
    for (int i = 0; i <= steps; ++i) {
        const double u = double(i) / steps;
        out.emplace_back(u, std::clamp(v(u), -1.0, 1.0));
    }
    return out;
}

// The order of the push_back calls is the index, Zigzag being 0 and Notch 9, so a new motif
// belongs at the end.
std::vector<O2DScissorProfile> makeProfiles()
{
    using std::numbers::pi;
    std::vector<O2DScissorProfile> p;
    p.push_back({QStringLiteral("Zigzag"), {{0, 0}, {0.25, 1}, {0.75, -1}, {1, 0}}});
    p.push_back({QStringLiteral("Scallop"), sampled(16, [](double u) { return 2 * std::sin(pi * u) - 1; })});
    p.push_back({QStringLiteral("Wave"), sampled(16, [](double u) { return std::sin(2 * pi * u); })});
    p.push_back({QStringLiteral("Deckle"),
                 {{0, 0}, {0.1, 0.4}, {0.2, -0.3}, {0.35, 0.6}, {0.5, -0.1}, {0.6, 0.5}, {0.75, -0.5}, {0.9, 0.3},
                  {1, 0}}});
    p.push_back({QStringLiteral("Pinking"), {{0, -1}, {0.5, 1}, {1, -1}}});
    p.push_back({QStringLiteral("Stamp"), [] {
                     // Flat at 1 with a round bite in the middle: the arc goes from (0.3, 1)
                     // through (0.5, -1) at i = 4 to (0.7, 1).
                     std::vector<O2DDblPoint> m{{0, 1}};
                     for (int i = 0; i <= 8; ++i) {
                         const double a = pi * i / 8;
                         m.emplace_back(0.5 - 0.2 * std::cos(a), 1 - 2 * std::sin(a));
                     }
                     m.emplace_back(1, 1);
                     return m;
                 }()});
    p.push_back({QStringLiteral("Castle"), {{0, -1}, {0.05, 1}, {0.5, 1}, {0.55, -1}, {1, -1}}});
    p.push_back({QStringLiteral("Cloud"),
                 sampled(16, [](double u) { return 2 * std::sqrt(std::max(0.0, std::sin(pi * u))) - 1; })});
    // The sum of the two sines peaks near 1.76, so the division brings it to about 1.
    p.push_back({QStringLiteral("Ripple"),
                 sampled(24, [](double u) { return (std::sin(2 * pi * u) + std::sin(4 * pi * u)) / 1.76; })});
    p.push_back({QStringLiteral("Notch"), {{0, 1}, {0.4, 1}, {0.5, -1}, {0.6, 1}, {1, 1}}});
    return p;
}

} // namespace

double O2DScissorProfile::OffsetAt(double u) const
{
    if (motif.empty())
        return 0;
    // Also right for negative u: -0.25 becomes 0.75. A tiny negative u can round to exactly 1,
    // which the end case below answers with the last point.
    u -= std::floor(u);
    const auto after = std::upper_bound(motif.begin(), motif.end(), u,
                                        [](double value, const O2DDblPoint& p) { return value < p.x; });
    if (after == motif.begin())
        return after->y;
    if (after == motif.end())
        return motif.back().y;
    // For Zigzag at 0.5 the neighbours are (0.25, 1) and (0.75, -1), which gives 1 - 2 * 0.25 /
    // 0.5 = 0.
    const O2DDblPoint& a = *(after - 1);
    const O2DDblPoint& b = *after;
    const double span = b.x - a.x;
    return span <= 0 ? b.y : a.y + (b.y - a.y) * (u - a.x) / span;
}

O2DScissorManager::O2DScissorManager() : m_profiles(makeProfiles()) {}

const O2DScissorManager& O2DScissorManager::GetInstance()
{
    static const O2DScissorManager instance;
    return instance;
}

// The pointer stays good for as long as the manager does, as the table is not changed after
// construction.
const O2DScissorProfile* O2DScissorManager::GetAt(int i) const
{
    return i >= 0 && i < GetCount() ? &m_profiles[size_t(i)] : nullptr;
}

QString O2DScissorManager::GetName(int i) const
{
    const O2DScissorProfile* profile = GetAt(i);
    return profile ? profile->name : QString();
}
