#pragma once
// CGuides: the ruler guides of one orientation, kept in the order they were made, with the rectangle they span
// and may lie in. A new set spans (almost) the whole coordinate range, so every guide counts as inside until an
// owner sets the real rectangle (a page sets its page rectangle; a spread's sets keep the whole range).
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/win/Rect.h"

#include <vector>

namespace OrvexGDI {
class IRenderTarget;
}

class CGuides : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr int kHorizontal = 0;   // positions are y coordinates
    static constexpr int kVertical = 1;     // positions are x coordinates
    // ±2^30, right and bottom one less.
    static constexpr CRect kWholeRange{-1073741824, -1073741824, 1073741823, 1073741823};

    // Create: a created set is horizontal.
    CGuides() = default;
    CGuides(int orientation, int flag);

    // Inspect
    bool IsVertical() const { return m_vertical; }
    const std::vector<long>& GetPositions() const { return m_positions; }
    // Callers add, move and remove guides in the array itself.
    std::vector<long>& GetPositions() { return m_positions; }
    const CRect& GetRect() const { return m_rect; }
    bool IsEmpty() const { return m_positions.empty(); }
    // Whether a coordinate lies in the rectangle along the guides' axis (low edge in, high edge out).
    bool IsInExtent(long coordinate) const;
    // The one-unit-wide rectangle of the guide across the rectangle; empty for a bad index.
    CRect GetGuideRect(int index) const;
    // Index of the first guide, in array order, with c - tolerance <= position < c + tolerance, c being the
    // point's x (vertical) or y; -1 outside the rectangle or when none is.
    int HitTest(const CPoint& point, int tolerance) const;

    // Change
    void SetRect(const CRect& rect) { m_rect = rect; }
    void Add(long position) { m_positions.push_back(position); }
    // Moves every guide by dx (vertical) or dy, rounded half away from zero; returns the whole units moved.
    long Offset(double dx, double dy);
    // Drops, keeping order, every guide outside the extent.
    void RemoveOutside();

    // Older names of SetRect, GetRect, Offset and RemoveOutside, kept for their existing callers.
    void SetBounds(const CRect& rect) { SetRect(rect); }
    const CRect& GetBounds() const { return GetRect(); }
    void Translate(double dx, double dy) { Offset(dx, dy); }
    void ClipToBounds() { RemoveOutside(); }

    // Draw: each guide as a line one device pixel wide in colour (COLORREF), across the part of the rectangle
    // that the target's clip shows. Whether guides are shown at all is the caller's question.
    void Render(OrvexGDI::IRenderTarget& target, COLORREF colour) const;

    // IPropHandler: "Data" (the positions, always written), "Vertical" (an integer), "Rect". Reading replaces
    // the guides by those of "Data": none when it is missing; entries that are no 32-bit number are skipped.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    bool m_vertical = false;
    CRect m_rect = kWholeRange;
    std::vector<long> m_positions;
};
