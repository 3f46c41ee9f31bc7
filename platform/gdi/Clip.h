#pragma once
// CClip: a clip in device pixels, one rectangle or a region made of several.
#include "platform/win/Rect.h"

#include <vector>

namespace OrvexGDI {

class CClip {
public:
    CClip() = default;
    explicit CClip(const CRect& device) { AddRect(device); }
    // Adds a rectangle (an empty one adds nothing).
    void AddRect(const CRect& device);
    const std::vector<CRect>& GetRects() const { return m_rects; }
    bool IsRegion() const { return m_rects.size() > 1; }
    bool IsEmpty() const { return m_rects.empty(); }
    CRect GetBounds() const;

private:
    std::vector<CRect> m_rects;
};

// Clips r to the device clip (the clip's bounds); true when that changed r.
bool ApplyClipping(const CClip& clip, CRect& r);

} // namespace OrvexGDI

using OrvexGDI::CClip;
