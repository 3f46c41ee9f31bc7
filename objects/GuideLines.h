#pragma once
// The lines the guide tools build from a page rectangle (spread units) before the guide is made.
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"

class CRect;

// The divine-proportion construction: an upright golden rectangle centred on the page, three turns of a golden
// spiral of quarter arcs through it, the rectangles the turns cut (the frame's four edges, then one divider per
// arc) and the first turn's three tangents. On a landscape page the construction is turned by 90 degrees about
// the page centre and scaled by width / height.
struct DivineCurves {
    O2DCurve spiral;
    O2DPolyCurve rectangles;
    O2DPolyCurve tangents;
};
DivineCurves BuildDivineCurves(const CRect& page);

// The rule-of-thirds lines: the page's outline, then two vertical and two horizontal lines at its thirds.
O2DPolyCurve BuildThirdsCurve(const CRect& page);
