#pragma once
// A polyline measured once for cutting along scissor profiles at many sizes: its arc lengths and its edge and
// corner normals do not depend on the cut, so a drag that cuts again on every move measures the path only once.
#include "platform/geom/O2DDblPoint.h"
#include "platform/win/Point.h"

#include <vector>

struct O2DScissorProfile;

class O2DScissorPath {
public:
    O2DScissorPath() = default;
    // Repeats in a row are dropped, and a closed path's last point when it repeats its first.
    O2DScissorPath(const std::vector<CPoint>& points, bool closed);

    bool IsClosed() const { return m_closed; }

    // The cut edge, as O2DCurve::CrazyScissors draws it, into out (a closed edge without a closing copy of its
    // first point). False, with out empty, when there is nothing to cut: fewer than two points, no length, or a
    // wavelength below 1.
    bool Cut(int wavelength, int amplitude, const O2DScissorProfile& profile, int phase,
             std::vector<CPoint>& out) const;

private:
    std::vector<CPoint> m_points;
    std::vector<double> m_start;                // arc length at each point, and the whole length last
    std::vector<O2DDblPoint> m_edgeNormals;     // one per edge
    std::vector<O2DDblPoint> m_cornerNormals;   // one per point
    bool m_closed = false;
};
