#pragma once
// A list of owned curves drawn as one shape (counted, held by CPtr). Copies are deep.
#include "platform/common/OCObject.h"
#include "platform/geom/O2DDblPoint.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Rect.h"

#include <memory>
#include <vector>

class IClassProperty;
class O2DCurve;
class O2DLtBase;
class O2DPolyPolygon;
class O2DStraightLine;

class O2DPolyCurve : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount {
    OC_DECLARE_DYNCREATE()
public:
    // Create
    O2DPolyCurve();
    O2DPolyCurve(const O2DPolyCurve& other);
    O2DPolyCurve& operator=(const O2DPolyCurve& other);
    ~O2DPolyCurve() override;

    // Fill (an index out of range throws std::out_of_range)
    // Takes ownership; a null curve is refused ("Verify failed").
    void Add(O2DCurve* curve);
    void Add(const O2DCurve& curve);
    // Takes ownership and puts the curve before index i (0..size); a null curve is refused.
    void InsertAt(int i, O2DCurve* curve);
    void RemoveAt(int i);
    void DeleteAll();
    // One polyline curve per contour, closed when the set is.
    void AddCurves(const O2DPolyPolygon& polygons);
    // A new closed rectangle curve (O2DCurve::AddRect).
    void AddRect(const CRect& r);

    // Inspect
    int GetSize() const { return static_cast<int>(m_curves.size()); }
    O2DCurve& GetAt(int i);
    const O2DCurve& GetAt(int i) const;
    // Whether the first curve is closed; false without curves.
    bool IsClosed() const;
    // Bounding box of every point of every curve; an empty CRect when there is none.
    CRect GetBBox() const;
    // With every curve made of straight lines only, the box of their points, which is the box of their
    // flattening at any tolerance, and true; false when a curve has a bend (or broken types) and must be
    // flattened for its box.
    bool GetStraightBBox(CRect& box) const;

    // Change
    void Transform(const O2DLtBase& t);
    // Each curve runs the other way; their order is kept.
    void Reverse();
    // O2DCurve::CrazyScissors on each curve.
    void CrazyScissors(int wavelength, int amplitude, int profile, int phase);

    // Flatten: one contour per curve (empty curves give empty contours), appended to out; out's closed flag
    // becomes IsClosed(). O2DCurve::ExpandAdaptive gives the tolerance rule.
    void ExpandAdaptive(O2DPolyPolygon& out, int tol) const;
    // The same with tol < 0 meaning 1 and maxDepth halvings at most (0..16); flags are not used.
    void ExpandApp(O2DPolyPolygon& out, int tol, int flags, int maxDepth) const;
    // For drawing: ExpandAdaptive with a tolerance of at least 1.
    void ExpandToDevice(O2DPolyPolygon& out, int tol) const;
    // Where the curves, flattened at tol, cross the line as bounded; out is replaced. Returns the count.
    int Intersect(const O2DStraightLine& line, std::vector<O2DDblPoint>& out, int tol) const;

    // Persist: one item per curve with the curve's values. Writes into the node given (the class name is the
    // caller's business).
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::vector<std::unique_ptr<O2DCurve>> m_curves;
};
