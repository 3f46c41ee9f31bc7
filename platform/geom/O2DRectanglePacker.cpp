/*
 * Hands out places in an area by keeping a list of free spans that may overlap one another. Insert
 * picks the span that fits tightest, takes its top left corner, then has splitFreeSpans cut the
 * taken part out of every span and pruneFreeSpans drop the leftovers that lie inside others. All
 * arithmetic on spans counts the gap as part of each rectangle, to its right and below. Nothing is
 * ever given back, so the result depends on the order of the insertions.
 */
#include "platform/geom/O2DRectanglePacker.h"

#include <algorithm>
#include <limits>

namespace Orvex2D {

namespace {

bool SpanContains(long long l, long long t, long long r, long long b, long long l2, long long t2, long long r2,
                  long long b2)
{
    return l <= l2 && t <= t2 && r >= r2 && b >= b2;
}

} // namespace

RectanglePacker::RectanglePacker(const CRect& area, int gap, Kind)
    : m_area(area), m_gap(std::max(gap, 0))
{
    m_area.NormalizeRect();
    // With an empty area m_free stays empty, so Insert finds no span and returns nothing.
    if (m_area.IsRectEmpty())
        return;
    // The last rectangle in a row carries a gap it does not need, and the widening pays for it. An
    // area 100 wide with gap 4 becomes 104, which holds two rectangles of 48 exactly, as 52 + 52.
    m_free.push_back({m_area.left, m_area.top, m_area.right + m_gap, m_area.bottom + m_gap});
}

std::optional<CRect> RectanglePacker::Insert(const CSize& size)
{
    if (size.cx <= 0 || size.cy <= 0)
        return std::nullopt;
    const long long w = size.cx + m_gap;
    const long long h = size.cy + m_gap;
    const Span* best = nullptr;
    long long bestShort = std::numeric_limits<long long>::max();
    long long bestLong = std::numeric_limits<long long>::max();
    for (const Span& span : m_free) {
        if (span.Width() < w || span.Height() < h)
            continue;
        const long long leftW = span.Width() - w;
        const long long leftH = span.Height() - h;
        const long long shortSide = std::min(leftW, leftH);
        const long long longSide = std::max(leftW, leftH);
        // A 50 x 20 rectangle leaves 10 and 80 in a 60 x 100 span but 5 and 70 in a 55 x 90 one,
        // so the second wins. On a full tie the earlier span stays.
        if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
            best = &span;
            bestShort = shortSide;
            bestLong = longSide;
        }
    }
    if (!best)
        return std::nullopt;
    // A copy, because best points into m_free, which splitFreeSpans replaces.
    const Span used{best->left, best->top, best->left + w, best->top + h};
    splitFreeSpans(used);
    pruneFreeSpans();
    const CRect place(int(used.left), int(used.top), int(used.left) + size.cx, int(used.top) + size.cy);
    m_placed.push_back(place);
    return place;
}

void RectanglePacker::splitFreeSpans(const Span& used)
{
    std::vector<Span> next;
    next.reserve(m_free.size() + 4);
    for (const Span& span : m_free) {
        // Spans that only share an edge count as apart and stay whole.
        const bool apart = used.left >= span.right || used.right <= span.left || used.top >= span.bottom ||
                           used.bottom <= span.top;
        if (apart) {
            next.push_back(span);
            continue;
        }
        // The parts of the free span that the used one leaves on each side, each as large as it can be.
        if (used.left > span.left)
            next.push_back({span.left, span.top, used.left, span.bottom});
        // The pieces overlap on purpose. Taking 0..52 x 0..30 out of 0..104 x 0..104 leaves
        // 52..104 x 0..104 and 0..104 x 30..104, which share the lower right corner, so a later
        // rectangle may use either in full.
        if (used.right < span.right)
            next.push_back({used.right, span.top, span.right, span.bottom});
        if (used.top > span.top)
            next.push_back({span.left, span.top, span.right, used.top});
        if (used.bottom < span.bottom)
            next.push_back({span.left, used.bottom, span.right, span.bottom});
    }
    m_free = std::move(next);
}

void RectanglePacker::pruneFreeSpans()
{
    std::vector<Span> kept;
    kept.reserve(m_free.size());
    for (std::size_t i = 0; i < m_free.size(); ++i) {
        const Span& a = m_free[i];
        bool inside = false;
        for (std::size_t j = 0; j < m_free.size() && !inside; ++j) {
            if (i == j)
                continue;
            const Span& b = m_free[j];
            const bool holds = SpanContains(b.left, b.top, b.right, b.bottom, a.left, a.top, a.right, a.bottom);
            // Of two equal spans only the first stays.
            const bool same = holds && SpanContains(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right,
                                                    b.bottom);
            // Without the index test two equal spans would each drop the other, and their space
            // would be lost.
            inside = holds && (!same || j < i);
        }
        if (!inside)
            kept.push_back(a);
    }
    m_free = std::move(kept);
}

} // namespace Orvex2D
