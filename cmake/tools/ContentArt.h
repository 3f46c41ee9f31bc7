#pragma once
// ContentArt: the shapes of the content the installation ships, drawn as outlines in a unit box (0..1 across
// and down, y down) and turned into page objects fitted to a rectangle in the program's units. Every piece of
// the shipped content is built from these, so that nothing of it is a picture taken from anywhere.
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"
#include "platform/win/WinTypes.h"

#include <optional>
#include <vector>

class CBaseDo;
class O2DPolyCurve;

namespace ContentArt {

struct Pt {
    double x = 0.0;
    double y = 0.0;
};

// One outline: a start and straight or cubic segments, closed back round to the start unless open (a line).
struct Contour {
    struct Segment {
        bool cubic = false;
        Pt c1, c2, end;
    };
    Pt start;
    std::vector<Segment> segments;
    bool open = false;

    Contour& LineTo(Pt p);
    Contour& CubicTo(Pt c1, Pt c2, Pt end);
};

// Outlines filled together: an inner outline running the other way round is a hole.
using Shape = std::vector<Contour>;

// ---- Outlines ----
Contour Polygon(const std::vector<Pt>& points);
Contour Rectangle(double left, double top, double right, double bottom);
Contour RoundedRectangle(double left, double top, double right, double bottom, double radius);
Contour Ellipse(Pt centre, double rx, double ry);
// A star of that many points; inner is the inner radius as a share of the outer.
Contour Star(Pt centre, double radius, int points, double inner, double turnDegrees = 0.0);
Contour Heart(Pt centre, double size);
// A petal or leaf: pointed at both ends, width its widest across, from base to tip.
Contour Petal(Pt base, Pt tip, double width);
// A disc whose rim is a ring of bumps.
Contour Scallop(Pt centre, double radius, int bumps, double depth);
// A rectangle whose edges are bitten by half circles, as a postage stamp.
Contour Perforated(double left, double top, double right, double bottom, double bite, int across, int down);

// An open line through the points, smoothed into curves when smooth.
Contour Line(const std::vector<Pt>& points, bool smooth);

// ---- Changing outlines ----
Contour Reversed(const Contour& contour);
Contour Turned(const Contour& contour, Pt centre, double degrees);
Contour Moved(const Contour& contour, double dx, double dy);
Shape Turned(const Shape& shape, Pt centre, double degrees);

// ---- Page objects ----
// How a shape is filled and lined: a fill (a gradient down the shape when fill2 is given, round from the middle
// when radial), a line of that width in points, an opacity 0..255.
struct Look {
    std::optional<COLORREF> fill;
    std::optional<COLORREF> fill2;
    bool radial = false;
    std::optional<COLORREF> line;
    double lineWidth = 1.0;
    int alpha = 255;
};
Look Filled(COLORREF colour);
Look FilledLined(COLORREF colour, COLORREF line, double width);
Look Lined(COLORREF line, double width);
Look Gradient(COLORREF top, COLORREF bottom, bool radial = false);

// The shape's outline with the unit box mapped onto box.
O2DPolyCurve ToCurves(const Shape& shape, const CRect& box);
// A curve object of the shape in box, with the look.
CPtr<CBaseDo> Draw(const Shape& shape, const CRect& box, const Look& look);
// A curve object of curves already in the program's units, with the look.
CPtr<CBaseDo> DrawCurves(const O2DPolyCurve& curves, const Look& look);
// One group of the objects (the objects themselves when there is one).
CPtr<CBaseDo> Group(const std::vector<CPtr<CBaseDo>>& objects);

// ---- Repeated patterns over a box ----
// Bands across the unit box: count of them, each a share thick of its pitch, turned by degrees.
Shape Stripes(int count, double share, double degrees = 0.0);
// Discs on a grid of count by count, every other row shifted half a step.
Shape Dots(int count, double radius);
// Squares of a chequerboard of count by count.
Shape Checks(int count);

} // namespace ContentArt
