#pragma once
// CGuides: the ruler guides of one orientation, kept in order, with the rectangle they run across.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/win/Rect.h"

#include <vector>

class CGuides : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr int kHorizontal = 0;   // positions are y coordinates
    static constexpr int kVertical = 1;     // positions are x coordinates

    // Create
    CGuides() = default;
    CGuides(int orientation, int flag);

    // Inspect
    bool IsVertical() const { return m_vertical; }
    const std::vector<long>& GetPositions() const { return m_positions; }
    std::vector<long>& GetPositions() { return m_positions; }
    const CRect& GetBounds() const { return m_bounds; }
    bool IsEmpty() const { return m_positions.empty(); }
    // The one-unit-wide rectangle of the guide across the bounds; empty for a bad index.
    CRect GetGuideRect(int index) const;
    // Index of the first guide within tolerance of the point (p - tol <= pos < p + tol); -1 outside the bounds
    // or when none is.
    int HitTest(const CPoint& point, int tolerance) const;

    // Change
    void SetBounds(const CRect& bounds) { m_bounds = bounds; }
    void Add(long position) { m_positions.push_back(position); }
    // Adds dx (vertical) or dy (horizontal), rounded half away from zero, to every position.
    void Translate(double dx, double dy);
    // Drops, keeping order, every position outside the bounds (low edge in, high edge out).
    void ClipToBounds();

    // IPropHandler: "Data", "Vertical", "Rect".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    bool m_vertical = false;
    CRect m_bounds;
    std::vector<long> m_positions;
};
