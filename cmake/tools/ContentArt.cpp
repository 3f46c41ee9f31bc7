/*
 * Builds vector artwork from plain numbers. Contours are laid out in fractions of a box, with y
 * running down, and gathered into shapes; the pattern makers return such shapes directly. Draw has
 * ToCurves place a shape on a real rectangle in whole document units, then DrawCurves turns the
 * curves into one object and gives it the fill, line and transparency of a look. Group joins
 * finished objects. The contour functions work on values and share no state, and a contour without
 * segments stands for nothing to draw.
 */
#include "ContentArt.h"

#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillRadial.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"

#include <cmath>
#include <numbers>

namespace ContentArt {

namespace {

// The share of a radius at which a quarter circle's control points stand.
constexpr double kKappa = 0.5522847498;

// With y running down, a positive angle turns clockwise on screen: {1, 0.5} about {0.5, 0.5} by 90
// degrees becomes {0.5, 1}. The turn happens in box fractions, so a box that is not square
// stretches the turned figure afterwards.
Pt Rotate(Pt p, Pt centre, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    return {centre.x + dx * std::cos(a) - dy * std::sin(a), centre.y + dx * std::sin(a) + dy * std::cos(a)};
}

// Moving the control points along with the nodes carries a cubic over exactly for turns and
// shifts. A straight segment's unused control points are mapped too, without effect.
template <class Map> Contour Mapped(const Contour& contour, Map map)
{
    Contour out;
    out.open = contour.open;
    out.start = map(contour.start);
    for (const Contour::Segment& segment : contour.segments)
        out.segments.push_back({segment.cubic, map(segment.c1), map(segment.c2), map(segment.end)});
    return out;
}

// Fractions are scaled by each side separately and rounded to whole units: 0.25 on a box with left
// 100 and width 200 gives 150. Values outside 0..1 are not clamped and land outside the box.
CPoint OnBox(Pt p, const CRect& box)
{
    return CPoint(static_cast<LONG>(std::lround(box.left + p.x * box.Width())),
                  static_cast<LONG>(std::lround(box.top + p.y * box.Height())));
}

} // namespace

Contour& Contour::LineTo(Pt p)
{
    segments.push_back({false, {}, {}, p});
    return *this;
}

Contour& Contour::CubicTo(Pt c1, Pt c2, Pt end)
{
    segments.push_back({true, c1, c2, end});
    return *this;
}

// The way back to the first point is added as a segment of its own, so callers list each corner
// once. No points give a contour without segments, which ToCurves skips.
Contour Polygon(const std::vector<Pt>& points)
{
    Contour contour;
    if (points.empty())
        return contour;
    contour.start = points.front();
    for (size_t i = 1; i < points.size(); ++i)
        contour.LineTo(points[i]);
    contour.LineTo(points.front());
    return contour;
}

Contour Rectangle(double left, double top, double right, double bottom)
{
    return Polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

// Here k is the distance of a control point from the sharp corner, not from the arc's end: radius
// 0.1 gives about 0.0448. The radius must not exceed half the shorter side, or the straight edges
// run backwards.
Contour RoundedRectangle(double left, double top, double right, double bottom, double radius)
{
    const double k = radius * (1.0 - kKappa);
    Contour c;
    c.start = {left + radius, top};
    c.LineTo({right - radius, top});
    c.CubicTo({right - k, top}, {right, top + k}, {right, top + radius});
    c.LineTo({right, bottom - radius});
    c.CubicTo({right, bottom - k}, {right - k, bottom}, {right - radius, bottom});
    c.LineTo({left + radius, bottom});
    c.CubicTo({left + k, bottom}, {left, bottom - k}, {left, bottom - radius});
    c.LineTo({left, top + radius});
    c.CubicTo({left, top + k}, {left + k, top}, {left + radius, top});
    return c;
}

// Four quarter arcs, from the rightmost point by way of the bottom, which is clockwise on screen.
Contour Ellipse(Pt centre, double rx, double ry)
{
    const double kx = rx * kKappa;
    const double ky = ry * kKappa;
    const double x = centre.x;
    const double y = centre.y;
    Contour c;
    c.start = {x + rx, y};
    c.CubicTo({x + rx, y + ky}, {x + kx, y + ry}, {x, y + ry});
    c.CubicTo({x - kx, y + ry}, {x - rx, y + ky}, {x - rx, y});
    c.CubicTo({x - rx, y - ky}, {x - kx, y - ry}, {x, y - ry});
    c.CubicTo({x + kx, y - ry}, {x + rx, y - ky}, {x + rx, y});
    return c;
}

// Tips and notches alternate, with inner as a share of the radius. Five points give ten corners 36
// degrees apart, and the -90 puts the first tip at the top when there is no turn.
Contour Star(Pt centre, double radius, int points, double inner, double turnDegrees)
{
    std::vector<Pt> corners;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? radius : radius * inner;
        const double a = (turnDegrees - 90.0 + i * 180.0 / points) * std::numbers::pi / 180.0;
        corners.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return Polygon(corners);
}

// The outline runs from the notch at the top down the right side to the tip, then back up the left
// side with mirrored numbers. A change to one half needs the same change in the other to keep the
// heart symmetric.
Contour Heart(Pt centre, double size)
{
    const double s = size / 2.0;
    const double x = centre.x;
    const double y = centre.y;
    Contour c;
    c.start = {x, y - 0.55 * s};
    c.CubicTo({x + 0.25 * s, y - 1.1 * s}, {x + 1.1 * s, y - 0.95 * s}, {x + s, y - 0.3 * s});
    c.CubicTo({x + 0.95 * s, y + 0.15 * s}, {x + 0.45 * s, y + 0.5 * s}, {x, y + s});
    c.CubicTo({x - 0.45 * s, y + 0.5 * s}, {x - 0.95 * s, y + 0.15 * s}, {x - s, y - 0.3 * s});
    c.CubicTo({x - 1.1 * s, y - 0.95 * s}, {x - 0.25 * s, y - 1.1 * s}, {x, y - 0.55 * s});
    return c;
}

// The control points stand 0.65 x width off the axis, and a cubic reaches three quarters of that
// at its middle: a width of 0.2 gives 0.0975 on each side, so the petal is just under its nominal
// width.
Contour Petal(Pt base, Pt tip, double width)
{
    const double dx = tip.x - base.x;
    const double dy = tip.y - base.y;
    const double length = std::hypot(dx, dy);
    // Base and tip on the same spot give no direction and would divide by zero below; the empty
    // contour is dropped later by ToCurves.
    if (length <= 0.0)
        return {};
    // Across the petal, a unit step to its left and right.
    const double nx = -dy / length * width * 0.65;
    const double ny = dx / length * width * 0.65;
    Contour c;
    c.start = base;
    c.CubicTo({base.x + dx * 0.25 + nx, base.y + dy * 0.25 + ny}, {base.x + dx * 0.75 + nx, base.y + dy * 0.75 + ny},
              tip);
    c.CubicTo({base.x + dx * 0.75 - nx, base.y + dy * 0.75 - ny}, {base.x + dx * 0.25 - nx, base.y + dy * 0.25 - ny},
              base);
    return c;
}

// Each bump is one cubic between two nodes on the inner circle, radius - depth. The curve does not
// reach its control points: with many bumps the crests come to about radius + 0.425 x depth. There
// must be at least one bump.
Contour Scallop(Pt centre, double radius, int bumps, double depth)
{
    Contour c;
    const double step = 2.0 * std::numbers::pi / bumps;
    auto at = [&](double a, double r) { return Pt{centre.x + r * std::cos(a), centre.y + r * std::sin(a)}; };
    c.start = at(0.0, radius - depth);
    for (int i = 0; i < bumps; ++i) {
        const double a0 = i * step;
        const double a1 = a0 + step;
        const double reach = radius + depth * 0.9;
        c.CubicTo(at(a0 + step * 0.05, reach), at(a1 - step * 0.05, reach), at(a1, radius - depth));
    }
    return c;
}

// The bite is the radius of the half circles, so a step must be longer than twice the bite or
// neighbouring bites overlap. Ten steps over a width of 1 with a bite of 0.02 cut the first one
// from 0.03 to 0.07.
Contour Perforated(double left, double top, double right, double bottom, double bite, int across, int down)
{
    Contour c;
    c.start = {left, top};
    // Each edge is cut into equal steps, a half-circle bite taken out of the middle of each.
    auto edge = [&](Pt from, Pt to, int count) {
        const double dx = (to.x - from.x) / count;
        const double dy = (to.y - from.y) / count;
        const double length = std::hypot(dx, dy);
        // Along the edge and inwards (to the right of the way round, which runs clockwise on screen).
        const Pt u{dx / length * bite, dy / length * bite};
        // On the top edge u points right and n points down into the figure. This holds for the
        // other edges only while they are walked clockwise.
        const Pt n{-u.y, u.x};
        for (int i = 0; i < count; ++i) {
            const Pt mid{from.x + dx * (i + 0.5), from.y + dy * (i + 0.5)};
            const Pt a{mid.x - u.x, mid.y - u.y};
            const Pt deep{mid.x + n.x, mid.y + n.y};
            const Pt b{mid.x + u.x, mid.y + u.y};
            c.LineTo(a);
            c.CubicTo({a.x + n.x * kKappa, a.y + n.y * kKappa}, {deep.x - u.x * kKappa, deep.y - u.y * kKappa}, deep);
            c.CubicTo({deep.x + u.x * kKappa, deep.y + u.y * kKappa}, {b.x + n.x * kKappa, b.y + n.y * kKappa}, b);
            c.LineTo({from.x + dx * (i + 1), from.y + dy * (i + 1)});
        }
    };
    // Each edge starts where the one before it ended, since edge adds only the points after its
    // start.
    edge({left, top}, {right, top}, across);
    edge({right, top}, {right, bottom}, down);
    edge({right, bottom}, {left, bottom}, across);
    edge({left, bottom}, {left, top}, down);
    return c;
}

// The result stays open and is not led back to its start. Fewer than two points give no segments.
Contour Line(const std::vector<Pt>& points, bool smooth)
{
    Contour line;
    line.open = true;
    if (points.empty())
        return line;
    line.start = points.front();
    for (size_t i = 1; i < points.size(); ++i) {
        if (!smooth) {
            line.LineTo(points[i]);
            continue;
        }
        // Catmull-Rom handles: each node's tangent runs from the node before it to the node after it.
        const Pt& p0 = points[i > 1 ? i - 2 : 0];
        const Pt& p1 = points[i - 1];
        const Pt& p2 = points[i];
        // At either end of the line the missing neighbour is replaced by the end node itself, so
        // the tangent there comes from the single adjoining segment.
        const Pt& p3 = points[i + 1 < points.size() ? i + 1 : i];
        // The tangent is half the distance between the neighbours and a cubic's handle is a third
        // of the tangent, hence the division by 6. Neighbours at x 0 and 2 put the handle of a
        // node at x 1 at about 1.33.
        line.CubicTo({p1.x + (p2.x - p0.x) / 6.0, p1.y + (p2.y - p0.y) / 6.0},
                     {p2.x - (p3.x - p1.x) / 6.0, p2.y - (p3.y - p1.y) / 6.0}, p2);
    }
    return line;
}

// The same outline walked the other way: A to B to C becomes C to B to A, and the open flag is
// kept.
Contour Reversed(const Contour& contour)
{
    Contour out;
    out.open = contour.open;
    if (contour.segments.empty()) {
        out.start = contour.start;
        return out;
    }
    // With the start in front, ends[i] is where segment i begins and ends[i + 1] where it stops.
    std::vector<Pt> ends{contour.start};
    for (const Contour::Segment& segment : contour.segments)
        ends.push_back(segment.end);
    out.start = ends.back();
    // Walking backwards, each segment ends where it used to begin, and a cubic's two control
    // points change places with it. The test before the decrement lets the unsigned index stop
    // after 0.
    for (size_t i = contour.segments.size(); i-- > 0;) {
        const Contour::Segment& segment = contour.segments[i];
        if (segment.cubic)
            out.CubicTo(segment.c2, segment.c1, ends[i]);
        else
            out.LineTo(ends[i]);
    }
    return out;
}

Contour Turned(const Contour& contour, Pt centre, double degrees)
{
    return Mapped(contour, [&](Pt p) { return Rotate(p, centre, degrees); });
}

Contour Moved(const Contour& contour, double dx, double dy)
{
    return Mapped(contour, [&](Pt p) { return Pt{p.x + dx, p.y + dy}; });
}

Shape Turned(const Shape& shape, Pt centre, double degrees)
{
    Shape out;
    for (const Contour& contour : shape)
        out.push_back(Turned(contour, centre, degrees));
    return out;
}

// A part of the look that is not set here counts as absent: DrawCurves then gives the object no
// line, just as Lined leaves it without a fill.
Look Filled(COLORREF colour)
{
    Look look;
    look.fill = colour;
    return look;
}

Look FilledLined(COLORREF colour, COLORREF line, double width)
{
    Look look;
    look.fill = colour;
    look.line = line;
    look.lineWidth = width;
    return look;
}

Look Lined(COLORREF line, double width)
{
    Look look;
    look.line = line;
    look.lineWidth = width;
    return look;
}

Look Gradient(COLORREF top, COLORREF bottom, bool radial)
{
    Look look;
    look.fill = top;
    look.fill2 = bottom;
    look.radial = radial;
    return look;
}

// All contours go into one set of curves and so become a single object. Each point is rounded by
// itself, so points that are equal in fractions also meet on the box.
O2DPolyCurve ToCurves(const Shape& shape, const CRect& box)
{
    O2DPolyCurve curves;
    for (const Contour& contour : shape) {
        if (contour.segments.empty())
            continue;
        O2DCurve curve;
        curve.StartCurve(OnBox(contour.start, box));
        for (const Contour::Segment& segment : contour.segments) {
            if (segment.cubic)
                curve.AddCubicSimple(OnBox(segment.c1, box), OnBox(segment.c2, box), OnBox(segment.end, box),
                                     O2DCurve::kSmooth, O2DCurve::kSmooth);
            else
                curve.AddLine(OnBox(segment.end, box));
        }
        curve.SetIsClosed(!contour.open);
        curves.Add(curve);
    }
    return curves;
}

CPtr<CBaseDo> Draw(const Shape& shape, const CRect& box, const Look& look)
{
    return DrawCurves(ToCurves(shape, box), look);
}

CPtr<CBaseDo> DrawCurves(const O2DPolyCurve& curves, const Look& look)
{
    CPtr<CPolyCurveDo> object = MakePtr<CPolyCurveDo>(curves);
    // Measured before the look's line is applied, so the gradient is laid out without regard to
    // that line's width.
    const CRect bounds = object->GetBounds();
    // The second colour counts only together with the first; alone it gives no fill.
    if (look.fill && look.fill2) {
        std::unique_ptr<OrvexGDI::CFillGradient> gradient;
        if (look.radial)
            gradient = std::make_unique<OrvexGDI::CFillRadial>();
        else
            gradient = std::make_unique<OrvexGDI::CFillLinear>();
        // A new gradient comes with keys of its own (black to white): the look's colours replace them.
        gradient->Clear();
        // The two colours take the ends of the gradient's scale, 0 and 10000.
        gradient->Add(OrvexGDI::CRGBColour(*look.fill), 0);
        gradient->Add(OrvexGDI::CRGBColour(*look.fill2), 10000);
        gradient->SetDefaultControls(bounds);
        // A linear gradient is made to run straight down the middle, from the top edge to the
        // bottom one. The cast relies on the choice of class made above for the same flag.
        if (!look.radial)
            static_cast<OrvexGDI::CFillLinear*>(gradient.get())
                ->SetControls(O2DDblPoint((bounds.left + bounds.right) / 2.0, bounds.top),
                              O2DDblPoint((bounds.left + bounds.right) / 2.0, bounds.bottom));
        object->SetBrushFill(gradient.get(), false, false);
    } else if (look.fill) {
        const OrvexGDI::CFillSolid fill(*look.fill, QString());
        object->SetBrushFill(&fill, false, false);
    } else {
        // Cleared explicitly, so that the result does not depend on what fill a new object starts
        // with.
        object->SetBrushFill(nullptr, false, false);
    }
    if (look.line) {
        const OrvexGDI::CFillSolid pen(*look.line, QString());
        object->SetPenFill(&pen);
        // A look's line width is a thousandth of what the line style takes: 0.5 becomes 500.
        const OrvexGDI::CLineStyleSolid solid(look.lineWidth * 1000.0);
        object->ApplyLineStyle(&solid);
    } else {
        const OrvexGDI::CLineStyleNone none;
        object->ApplyLineStyle(&none);
    }
    if (look.alpha < 255)
        object->SetBrushAlpha(look.alpha, false, false);
    return CPtr<CBaseDo>(object.get());
}

// A single object is returned as it is, without a group around it. Otherwise null entries are left
// out, the list's order becomes the children's order, and an empty list gives an empty group.
CPtr<CBaseDo> Group(const std::vector<CPtr<CBaseDo>>& objects)
{
    if (objects.size() == 1)
        return objects.front();
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    for (const CPtr<CBaseDo>& object : objects)
        if (object)
            group->InsertChildAt(object, group->GetCount());
    return CPtr<CBaseDo>(group.get());
}

namespace {

// The part of a convex outline of straight segments inside the unit box; empty when none is.
std::vector<Pt> ClipToUnitBox(std::vector<Pt> points)
{
    // One edge of the box at a time: keep what lies on its inner side, cutting the segments that cross it.
    const auto clipEdge = [](const std::vector<Pt>& in, auto inside, auto cross) {
        std::vector<Pt> out;
        for (size_t i = 0; i < in.size(); ++i) {
            const Pt& a = in[i];
            const Pt& b = in[(i + 1) % in.size()];
            if (inside(a))
                out.push_back(a);
            // A segment with one end inside adds its crossing point, after its start if that was
            // kept, so the outline's order survives the cut.
            if (inside(a) != inside(b))
                out.push_back(cross(a, b));
        }
        return out;
    };
    // The edges come in the order left, right, top, bottom; each pass works on what the last one
    // left, and an outline already cut away ends the loop.
    for (int edge = 0; edge < 4 && !points.empty(); ++edge) {
        const bool vertical = edge < 2;
        const double at = (edge % 2) ? 1.0 : 0.0;
        const auto value = [vertical](const Pt& p) { return vertical ? p.x : p.y; };
        points = clipEdge(
            points, [&](const Pt& p) { return (edge % 2) ? value(p) <= at : value(p) >= at; },
            [&](const Pt& a, const Pt& b) {
                // The two ends lie on different sides of the edge, so their values differ and the
                // divisor is not zero. From -0.5 to 0.5 against the edge at 0, t is 0.5.
                const double t = (at - value(a)) / (value(b) - value(a));
                return Pt{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            });
    }
    return points.size() >= 3 ? points : std::vector<Pt>{};
}

} // namespace

// The share is the part of each pitch that is filled: 4 stripes at 0.5 are 0.125 wide with gaps of
// the same width.
Shape Stripes(int count, double share, double degrees)
{
    Shape shape;
    // Turned bands must still cover the box's corners: they are laid over a larger square and cut to the box.
    const bool turned = degrees != 0.0;
    // The larger square reaches 1 from the centre while the box's corners are only about 0.71
    // away, so every angle is covered. Twice the bands over twice the length keep the pitch: a
    // count of 4 gives 0.25 either way.
    const double from = turned ? -0.5 : 0.0;
    const double to = turned ? 1.5 : 1.0;
    const int bands = turned ? count * 2 : count;
    const double pitch = (to - from) / bands;
    for (int i = 0; i < bands; ++i) {
        const double left = from + i * pitch;
        std::vector<Pt> corners{{left, from}, {left + pitch * share, from}, {left + pitch * share, to}, {left, to}};
        if (turned)
            for (Pt& corner : corners)
                corner = Rotate(corner, {0.5, 0.5}, degrees);
        const std::vector<Pt> inside = ClipToUnitBox(corners);
        if (!inside.empty())
            shape.push_back(Polygon(inside));
    }
    return shape;
}

Shape Dots(int count, double radius)
{
    Shape shape;
    const double step = 1.0 / count;
    for (int row = 0; row < count; ++row)
        for (int column = 0; column < count; ++column) {
            const double shift = (row % 2) ? step / 2.0 : 0.0;
            const double x = step / 2.0 + column * step + shift;
            // Only the right edge is tested; a radius above half a step also lets dots cross the
            // other edges.
            if (x + radius > 1.0)
                continue;
            shape.push_back(Ellipse({x, step / 2.0 + row * step}, radius, radius));
        }
    return shape;
}

// Starting at column 0 or 1 by turns fills the top left square and every second one from there: a
// count of 3 gives 2 + 1 + 2 squares.
Shape Checks(int count)
{
    Shape shape;
    const double step = 1.0 / count;
    for (int row = 0; row < count; ++row)
        for (int column = row % 2; column < count; column += 2)
            shape.push_back(Rectangle(column * step, row * step, (column + 1) * step, (row + 1) * step));
    return shape;
}

} // namespace ContentArt
