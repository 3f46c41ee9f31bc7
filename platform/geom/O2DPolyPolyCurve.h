#pragma once
// A list of owned poly-curves, as shapes hand out their outlines. Copies are deep.
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <vector>

class O2DLtBase;
class O2DOutline;
class O2DPolyCurve;

class O2DPolyPolyCurve {
public:
    // Create
    O2DPolyPolyCurve();
    O2DPolyPolyCurve(const O2DPolyPolyCurve& other);
    O2DPolyPolyCurve& operator=(const O2DPolyPolyCurve& other);
    O2DPolyPolyCurve(O2DPolyPolyCurve&&) noexcept;
    O2DPolyPolyCurve& operator=(O2DPolyPolyCurve&&) noexcept;
    ~O2DPolyPolyCurve();

    // Fill
    // Takes a reference that keeps the poly-curve alive (a new one is owned from then on); null is refused
    // ("Verify failed").
    void Add(O2DPolyCurve* curves);
    void Add(const O2DPolyCurve& curves);
    // Moves every poly-curve of from to the end of this list, leaving from empty.
    void AppendPilfer(O2DPolyPolyCurve& from);
    void DeleteAll();

    // Inspect (an index out of range throws std::out_of_range)
    int GetSize() const { return static_cast<int>(m_items.size()); }
    O2DPolyCurve& GetAt(int i);
    const O2DPolyCurve& GetAt(int i) const;
    // Bounding box of every point; an empty CRect when there is none.
    CRect GetBBox() const;

    // Change
    void Transform(const O2DLtBase& t);
    // O2DCurve::CrazyScissors on each curve of each poly-curve.
    void CrazyScissors(int wavelength, int amplitude, int profile, int phase);

    // Flatten: one polygon set per poly-curve with its closed flag, appended.
    void ExpandAdaptive(O2DOutline& out, int tol) const;

private:
    std::vector<CPtr<O2DPolyCurve>> m_items;
};
