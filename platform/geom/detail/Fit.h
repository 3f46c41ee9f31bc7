#pragma once
// Curve fitting in doubles (lib2geom's least-squares fitter with reparameterisation and splitting).
#include "platform/geom/O2DDblPoint.h"

#include <vector>

namespace Orvex2D::detail {

struct FitSegment {
    bool line = false;
    O2DDblPoint c1;
    O2DDblPoint c2;
    O2DDblPoint end;
    // The node at the end joins the next segment smoothly.
    bool smoothEnd = false;
};

struct FitResult {
    O2DDblPoint start;
    std::vector<FitSegment> segments;
};

struct FitOptions {
    double tol = 1.0;
    bool lines = false;
    int maxSegments = 1000;
    // Unit directions of travel at the first and last point; zero for free.
    O2DDblPoint startTangent;
    O2DDblPoint endTangent;
    // Split at turns sharper than this (radians); negative for none.
    double corner = -1.0;
};

// Fits points (adjacent repeats dropped) within tol. closed: the points are run back to the first one. False
// for fewer than 2 distinct points.
bool FitPoints(const std::vector<O2DDblPoint>& points, bool closed, const FitOptions& options, FitResult& out);

} // namespace Orvex2D::detail
