/*
 * Paths leave the list one at a time. The one whose start is cheapest to reach from the current
 * point is picked, the paths starting inside it are emitted first by recursion, then it goes to
 * the callback and its start becomes the current point. EmitAll repeats this until the list is
 * empty.
 */
#include "exchange/CutOrder.h"

#include <cmath>
#include <limits>
#include <utility>

CutOrder::CutOrder(std::vector<O2DArrayPoint> paths, const Weights& weights, Emit emitPath)
    : m_weights(weights)
    , m_emit(std::move(emitPath))
{
    // Empty paths are dropped because the other methods read a path's first point without
    // checking.
    for (O2DArrayPoint& path : paths)
        if (path.GetSize() > 0)
            m_paths.push_back(std::move(path));
}

double CutOrder::Distance(const CPoint& p) const
{
    // With increasingX 2 and the other weights 1, a move from (0, 0) to (30, 40) costs hypot(60,
    // 40), about 72, while the move back costs 50.
    const double dx = p.x - m_x;
    const double dy = p.y - m_y;
    const double wx = dx > 0 ? m_weights.increasingX : m_weights.decreasingX;
    const double wy = dy > 0 ? m_weights.increasingY : m_weights.decreasingY;
    return std::hypot(dx * wx, dy * wy);
}

int CutOrder::Nearest(const O2DArrayPoint* outer) const
{
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < int(m_paths.size()); ++i) {
        const O2DArrayPoint& path = m_paths[i];
        if (outer && (path == *outer || !outer->IsPointInside(path[0])))
            continue;
        const double d = Distance(path[0]);
        if (d < bestDistance) {   // on a tie the earlier path stays chosen
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

int CutOrder::FirstInside(const O2DArrayPoint& outer, int except) const
{
    for (int i = 0; i < int(m_paths.size()); ++i)
        if (i != except && !(m_paths[i] == outer) && outer.IsPointInside(m_paths[i][0]))
            return i;
    return -1;
}

void CutOrder::EmitWithHoles(int index)
{
    // The paths inside go first; emitting them shifts the list, so the chosen path is found again by value.
    const O2DArrayPoint chosen = m_paths[index];
    while (FirstInside(chosen, index) >= 0) {
        if (!EmitInside(chosen))
            break;
        index = -1;
        for (int i = 0; i < int(m_paths.size()) && index < 0; ++i)
            if (m_paths[i] == chosen)
                index = i;
        if (index < 0)
            return;
    }
    // A closed path ends where it starts, so the next distances are measured from there.
    m_x = chosen[0].x;
    m_y = chosen[0].y;
    if (m_emit)
        m_emit(chosen);
    m_paths.erase(m_paths.begin() + index);
}

void CutOrder::EmitAll()
{
    while (!m_paths.empty())
        EmitWithHoles(Nearest(nullptr));
}

bool CutOrder::EmitInside(const O2DArrayPoint& outer)
{
    const int best = Nearest(&outer);
    if (best < 0)
        return false;
    EmitWithHoles(best);
    return true;
}
