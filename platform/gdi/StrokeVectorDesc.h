#pragma once
// CStrokeVectorDesc: what a vector brush paints along a line: filled shapes drawn in the unit square, which the
// line bends along its path. x runs along the line (0 its start, 1 its end) and y across it (0 the right-hand
// edge, 1 the left-hand one, looking along the line); each item is one colour, its contours filled together.
#include "platform/geom/O2DDblPoint.h"
#include "platform/win/WinTypes.h"

#include <vector>

class IClassProperty;

namespace OrvexGDI {

struct CStrokeVectorDesc_Item {
    std::vector<std::vector<O2DDblPoint>> contours;   // closed; points within the unit square
    COLORREF colour = 0;                              // 0x00BBGGRR
    int alpha = 255;                                  // 0 clear .. 255 opaque
    friend bool operator==(const CStrokeVectorDesc_Item&, const CStrokeVectorDesc_Item&) = default;
};

class CStrokeVectorDesc {
public:
    // A file holds no more than these; more is not a brush of ours.
    static constexpr int kMaxItems = 4096;
    static constexpr int kMaxPoints = 1 << 20;

    // An item without a contour of three points is not added; points are held to the unit square.
    void Add(CStrokeVectorDesc_Item item);
    const std::vector<CStrokeVectorDesc_Item>& GetItems() const { return m_items; }
    bool IsEmpty() const { return m_items.empty(); }
    friend bool operator==(const CStrokeVectorDesc&, const CStrokeVectorDesc&) = default;

    // Persist: "Count" and "Item1".."ItemN", each with "Colour", "Alpha", "Counts" and "Points". False when the
    // entry is past the limits or its numbers do not add up; nothing is kept then.
    void Write(IClassProperty* node) const;
    bool Read(const IClassProperty* node);

private:
    std::vector<CStrokeVectorDesc_Item> m_items;
};

} // namespace OrvexGDI
