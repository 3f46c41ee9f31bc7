#pragma once
// CCuttingVisitor: the outline a cutter cuts for the top-level objects of a spread's printable layers: each
// object's curves flattened to one cutter step, moved out (or in) by the bleed, all united, so overlapping
// objects give one outline and holes stay inner contours.
#include "objects/ObjectVisitor.h"
#include "platform/geom/O2DPolyPolygon.h"

class O2DPolyPolyCurve;

class CCuttingVisitor : public CObjectVisitor {
public:
    // stepsPerMm is the cutter's resolution, kept within 1..2834; bleed in 1/72000 inch (negative: inside).
    CCuttingVisitor(double stepsPerMm, int bleed);

    void VisitLayer(CLayer* layer) override;
    void VisitObject(const CPtr<CBaseDo>& object) override;

    const O2DPolyPolygon& GetPolygons() const { return m_polygons; }
    // One cutter step in 1/72000 inch, at least 1.
    static int FlatteningTolerance(double stepsPerMm);
    static double ClampStepsPerMm(double stepsPerMm);

private:
    void AddOutline(const O2DPolyPolyCurve& curves);

    O2DPolyPolygon m_polygons;
    double m_stepsPerMm;
    int m_bleed;
};
