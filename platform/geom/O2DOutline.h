#pragma once
// Flattened outlines: a list of owned polygon sets, each with its own closed flag. Copies are deep.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/win/Rect.h"

#include <memory>
#include <vector>

class IClassProperty;
class O2DPolyPolygon;

class O2DOutline : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // Create
    O2DOutline();
    O2DOutline(const O2DOutline& other);
    O2DOutline& operator=(const O2DOutline& other);
    O2DOutline(O2DOutline&&) noexcept;
    O2DOutline& operator=(O2DOutline&&) noexcept;
    ~O2DOutline() override;

    // Fill
    // Takes ownership; the set's flag becomes closed. A null set is refused ("Verify failed").
    void Add(O2DPolyPolygon* polygons, bool closed);
    void Add(const O2DPolyPolygon& polygons, bool closed);
    // Copies every set of other.
    void Add(const O2DOutline& other);
    // A closed rectangle: top-left, top-right, bottom-right, bottom-left, top-left again.
    void AddRect(const CRect& r);
    void DeleteAll();

    // Inspect (an index out of range throws std::out_of_range)
    int GetSize() const { return static_cast<int>(m_items.size()); }
    O2DPolyPolygon& GetAt(int i);
    const O2DPolyPolygon& GetAt(int i) const;
    bool IsClosed(int i) const;
    // Bounding box of every point; an empty CRect when there is none.
    CRect GetBBox() const;
    // Some polygon of one meets some polygon of the other: edges touch or cross, or a closed polygon contains
    // a point of the other. Open polygons are polylines.
    bool Intersects(const O2DOutline& other) const;

    // Persist: one item per set with "Points", "Counts" and "Closed".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::vector<std::unique_ptr<O2DPolyPolygon>> m_items;
};
