#pragma once
// Curve fitting for drawing tools, in the pixels the user drew in.
class O2DArrayDblPoint;
class O2DCurve;
class O2DLtGeneral;

class O2DCurveOptimal {
public:
    O2DCurveOptimal() = delete;

    // Fits clientPts within tolPx pixels (straight segments allowed, as O2DGeometry::FitCurve with lines),
    // then maps the result by clientToSpread and rounds it into out (replaced). corner >= 0 also splits the
    // points at turns sharper than corner radians; negative means no corner detection. True when out has
    // points.
    static bool FitWithLines(O2DCurve& out, const O2DArrayDblPoint& clientPts, const O2DLtGeneral& clientToSpread,
                             double tolPx, bool closed, double corner = -1.0);
};
