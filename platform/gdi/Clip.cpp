/*
 * Collects rectangles for a clip and cuts other rectangles to the box around them, so gaps inside
 * a region are not cut out.
 */
#include "platform/gdi/Clip.h"

#include <algorithm>

namespace OrvexGDI {

void CClip::AddRect(const CRect& device)
{
    CRect r = device;
    // Must precede the empty test, which would drop a rectangle given with swapped edges.
    r.NormalizeRect();
    if (!r.IsRectEmpty())
        m_rects.push_back(r);
}

CRect CClip::GetBounds() const
{
    if (m_rects.empty())
        return {};
    CRect b = m_rects.front();
    for (const CRect& r : m_rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool ApplyClipping(const CClip& clip, CRect& r)
{
    const CRect b = clip.GetBounds();
    const CRect before = r;
    r.left = std::max(r.left, b.left);
    r.top = std::max(r.top, b.top);
    r.right = std::min(r.right, b.right);
    r.bottom = std::min(r.bottom, b.bottom);
    // Without overlap the edges cross: 0..10 cut to 20..30 gives left 20, right 10.
    if (r.IsRectEmpty())
        r.SetRectEmpty();
    return !(r == before);
}

} // namespace OrvexGDI
