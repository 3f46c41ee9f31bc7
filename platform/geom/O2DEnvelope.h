#pragma once
// An envelope maps its undistorted box onto a shape bounded by four curves, kept as one closed edit curve whose
// four corner nodes split it into top (corner 0 to 1), right (1 to 2), bottom (2 to 3) and left (3 back to 0).
// The mapping is a Coons patch over the four sides, each side parametrised by its segments' own parameter
// (segment k of m covers [k/m, (k+1)/m]), so that it commutes with affine transforms. The curve may be edited in
// place (node editing moves nodes, never adds or removes them); UnlockCurves takes the edit into the mapping.
// Value semantics; const members may run on several threads at once.
#include "platform/common/OCObject.h"
#include "platform/geom/O2DDblPoint.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Rect.h"

#include <array>
#include <vector>

class IClassProperty;
class O2DArrayPoint;
class O2DCurve;
class O2DPolyPolygon;

class O2DEnvelope : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount {
    OC_DECLARE_DYNCREATE()
public:
    // Create
    // Box (0, 0, 72000, 72000) mapped onto itself.
    O2DEnvelope();
    O2DEnvelope(const O2DEnvelope& other);
    O2DEnvelope& operator=(const O2DEnvelope& other);
    ~O2DEnvelope() override;
    CPtr<O2DEnvelope> Clone() const;
    // An envelope of the box onto a closed curve whose corner nodes are the given point indices, in order
    // along the curve. A curve that cannot bound an envelope gives the identity of the box.
    static O2DEnvelope FromCurve(const CRect& box, const O2DCurve& curve, const std::array<int, 4>& corners);

    // Map
    CPoint Map(const O2DDblPoint& p) const;
    // Maps each point; in and out may be the same array.
    void ApplyTo(const O2DArrayPoint& in, O2DArrayPoint& out) const;
    // Splits every edge into pieces no longer than tol units, then maps; in and out may be the same set.
    void ApplyToExpand(const O2DPolyPolygon& in, O2DPolyPolygon& out, int tol) const;

    // Change
    // Maps the edit curve and accumulates the transform.
    void Transform(const O2DLtBase& t);
    // Carries the edit curve from the old box to r; the accumulated transform stays applied. A reversed box is
    // normalised; an empty one is refused.
    void SetUndistortedBBox(const CRect& r);
    // Rebuilds the mapping from the edited curve; a curve that lost its shape gives the identity.
    void UnlockCurves();

    // Inspect
    const CRect& GetUndistortedBBox() const { return m_box; }
    O2DPolyCurve& GetEditCurve() { return m_curve; }
    const O2DPolyCurve& GetEditCurve() const { return m_curve; }
    const std::array<int, 4>& GetCorners() const { return m_corners; }
    const O2DLtGeneral& GetTransform() const { return m_transform; }
    // Both edit curves, with their accumulated transforms undone and mapped into their boxes' unit squares,
    // have equal types and points within 1e-6.
    bool IsUntransformedEqual(const O2DEnvelope& other) const;

    // Persist: "Box", "Corners", "Transform" and the child "Curve". A bad curve reads as the identity.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    using Segment = std::array<O2DDblPoint, 4>;
    using Side = std::vector<Segment>;

    void resetToBox();
    bool buildSides();
    O2DDblPoint sidePoint(int side, double s) const;
    std::vector<O2DDblPoint> unitCurvePoints() const;

    CRect m_box{0, 0, 72000, 72000};
    O2DPolyCurve m_curve;
    std::array<int, 4> m_corners{};
    O2DLtGeneral m_transform;
    std::array<Side, 4> m_sides;
};

// The table of envelope styles: entry 1 is the user's own (the identity until set), 0 and 2..23 presets drawn
// in the default box. Used from the interface thread only.
class O2DEnvelopeStyles {
public:
    static constexpr int kCount = 24;
    O2DEnvelopeStyles();
    int GetSize() const { return static_cast<int>(m_styles.size()); }
    // Null out of range.
    const O2DEnvelope* GetAt(int i) const;
    // Out of range is refused ("Verify failed").
    void SetAt(int i, const O2DEnvelope& envelope);
    // Presets rebuilt, entry 1 reset.
    void Reinit();

private:
    std::vector<O2DEnvelope> m_styles;
};

// The process-wide table.
O2DEnvelopeStyles& O2DGetDefaultEnvelopeStyles();
