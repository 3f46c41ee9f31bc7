#include "platform/geom/O2DCurveOptimal.h"

#include "platform/geom/O2DArrayDblPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/detail/Fit.h"
#include "platform/geom/detail/GeomMath.h"

#include <algorithm>

using namespace Orvex2D::detail;

bool O2DCurveOptimal::FitWithLines(O2DCurve& out, const O2DArrayDblPoint& clientPts, const O2DLtGeneral& clientToSpread,
                                   double tolPx, bool closed, double corner)
{
    out.ReInit();
    FitOptions options;
    options.tol = std::max(tolPx, 1e-3);
    options.lines = true;
    options.corner = corner;
    FitResult fit;
    if (!FitPoints(clientPts.GetData(), closed, options, fit))
        return false;
    auto mapped = [&](O2DDblPoint p) {
        clientToSpread.ApplyTo(p);
        return RoundPoint(p);
    };
    out.StartCurve(mapped(fit.start));
    int startMove = O2DCurve::kSharp;
    for (const FitSegment& s : fit.segments) {
        const int endMove = s.smoothEnd ? O2DCurve::kSmooth : O2DCurve::kSharp;
        if (s.line)
            out.AddLine(mapped(s.end));
        else
            out.AddCubicSimple(mapped(s.c1), mapped(s.c2), mapped(s.end), startMove, endMove);
        startMove = endMove;
    }
    if (closed)
        out.AddClose();
    return out.GetPointCount() > 0;
}
