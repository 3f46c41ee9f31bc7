#pragma once
// A filled box, the plain object the export benches fill their pages with.
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DCurve.h"

inline CPtr<CBaseDo> BenchBox(const CRect& rect, COLORREF colour)
{
    CPtr<CBaseDo> box = MakePtr<CPolyCurveDo>(O2DCurve(rect));
    const OrvexGDI::CFillSolid fill(colour, QString());
    box->SetBrushFill(&fill, false, false);
    box->UpdateCachedGeometry();
    return box;
}
