#pragma once
// CCurveEditInterface: what a curve-based object offers the node tools and the curve commands. BeginEdit
// hands out the object's curves as placed on the page, ready to change in place; EndEdit tells the object
// they changed, so that it recomputes its caches.
#include "platform/kernel/Ptr.h"

class O2DPolyCurve;

class CCurveEditInterface {
public:
    virtual ~CCurveEditInterface() = default;

    // ---- Capabilities ----
    virtual bool CanClose() const { return true; }
    virtual bool CanEditStructure() const { return true; }
    virtual bool CanUseLineSegments() const { return true; }
    virtual bool CanAddNodes() const { return true; }
    virtual bool CanDeleteNodes() const { return true; }

    // ---- Curves ----
    // The curves as placed on the page (a counted copy; editing it changes nothing).
    virtual CPtr<O2DPolyCurve> GetTransformedCurves() const = 0;
    // Moves the object's placement into its curves and returns them for editing.
    virtual O2DPolyCurve& BakeTransforms() = 0;
    // To call after the curves were edited in place.
    virtual void CurvesChanged() = 0;

    // Takes other's curves, as placed on the page, in place of this object's, then tells the object.
    virtual void CopyEditCurveFrom(const CCurveEditInterface& other);

    // The names the curve commands use.
    O2DPolyCurve& BeginEdit() { return BakeTransforms(); }
    void EndEdit() { CurvesChanged(); }
    CPtr<O2DPolyCurve> GetPolyCurve() const { return GetTransformedCurves(); }
};
