/*
 * Replaces an object's curves with another's through BakeTransforms, then reports the change with
 * CurvesChanged.
 */
#include "objects/CurveEditInterface.h"

#include "platform/geom/O2DPolyCurve.h"

void CCurveEditInterface::CopyEditCurveFrom(const CCurveEditInterface& other)
{
    const CPtr<O2DPolyCurve> source = other.GetTransformedCurves();
    if (!source || &other == this)
        return;
    BakeTransforms() = *source;
    CurvesChanged();
}
