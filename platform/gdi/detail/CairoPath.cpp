/*
 * Turns the program's shapes into Cairo path segments. Collections are walked down to AppendCurve
 * or AppendPolyline, which emit the moves, lines and Béziers. Nothing here paints or clears the
 * path, so successive calls build one path of several subpaths and the caller decides when it
 * ends.
 */
#include "platform/gdi/detail/CairoPath.h"

#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtBase.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"

#include <cmath>
#include <numbers>

namespace OrvexGDI::detail {

// Cairo wants the x column, then the y column, then the shift, hence M21 ahead of M12. Swapping
// the two would turn rotations the other way.
cairo_matrix_t ToCairoMatrix(const O2DLtBase& t)
{
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.GetM11(), t.GetM21(), t.GetM12(), t.GetM22(), t.GetM13(), t.GetM23());
    return m;
}

void AppendPolyline(cairo_t* cr, const POINT* points, int count, bool close)
{
    if (!points || count <= 0)
        return;
    cairo_move_to(cr, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i)
        cairo_line_to(cr, points[i].x, points[i].y);
    if (close)
        cairo_close_path(cr);
}

void AppendRect(cairo_t* cr, const RECT& r)
{
    cairo_move_to(cr, r.left, r.top);
    cairo_line_to(cr, r.right, r.top);
    cairo_line_to(cr, r.right, r.bottom);
    cairo_line_to(cr, r.left, r.bottom);
    cairo_close_path(cr);
}

// With start 9000 and sweep 9000, a0 is -pi/2 (top) and a1 is -pi (left), so the quarter runs
// anticlockwise on screen.
void AppendEllipse(cairo_t* cr, const RECT& r, int start, int sweep, bool pie)
{
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    const double rx = std::abs(r.right - r.left) / 2.0;
    const double ry = std::abs(r.bottom - r.top) / 2.0;
    // A flat rectangle adds nothing; a zero scale would put the whole context into an error state.
    if (rx <= 0.0 || ry <= 0.0)
        return;
    const bool full = std::abs(sweep) >= 36000;
    // In a y-down space a positive Cairo angle turns clockwise: anticlockwise on screen is the negative angle.
    const double a0 = -start * std::numbers::pi / 18000.0;
    const double a1 = -(start + (full ? 36000 : sweep)) * std::numbers::pi / 18000.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // A pie starts at the centre, so the arc call draws its first radius. Otherwise the new
    // subpath keeps the arc from being joined to whatever was appended before.
    if (pie && !full)
        cairo_move_to(cr, 0.0, 0.0);
    else
        cairo_new_sub_path(cr);
    if (sweep >= 0)
        cairo_arc_negative(cr, 0.0, 0.0, 1.0, a0, a1);
    else
        cairo_arc(cr, 0.0, 0.0, 1.0, a0, a1);
    if (full || pie)
        cairo_close_path(cr);
    // Restoring undoes the scaling but keeps the path, so a later line is not stretched by the
    // radii.
    cairo_restore(cr);
}

void AppendCurve(cairo_t* cr, const O2DCurve& curve, bool onlyClosed)
{
    const int n = curve.GetPointCount();
    if (n == 0 || (onlyClosed && !curve.IsClosed()))
        return;
    const auto& points = curve.GetPoints();
    const auto& types = curve.GetTypes();
    cairo_move_to(cr, points[0].x, points[0].y);
    for (int i = 1; i < n; ++i) {
        const auto kind = static_cast<std::uint8_t>(types[static_cast<size_t>(i)] & O2DCurve::kKindMask);
        // A Bézier takes three entries: at i = 1 it uses points 1, 2 and 3 and goes on at 4. One
        // cut short by the end of the array is drawn as straight lines.
        if (kind == O2DCurve::kControl1 && i + 2 < n) {
            const CPoint& c1 = points[static_cast<size_t>(i)];
            const CPoint& c2 = points[static_cast<size_t>(i + 1)];
            const CPoint& end = points[static_cast<size_t>(i + 2)];
            cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
            i += 2;
        } else {
            cairo_line_to(cr, points[static_cast<size_t>(i)].x, points[static_cast<size_t>(i)].y);
        }
    }
    if (curve.IsClosed())
        cairo_close_path(cr);
}

void AppendPolyCurve(cairo_t* cr, const O2DPolyCurve& curves, bool onlyClosed)
{
    for (int i = 0; i < curves.GetSize(); ++i)
        AppendCurve(cr, curves.GetAt(i), onlyClosed);
}

void AppendPolyPolyCurve(cairo_t* cr, const O2DPolyPolyCurve& curves, bool onlyClosed)
{
    for (int i = 0; i < curves.GetSize(); ++i)
        AppendPolyCurve(cr, curves.GetAt(i), onlyClosed);
}

void AppendPolyPolygon(cairo_t* cr, const O2DPolyPolygon& polygons, bool onlyClosed)
{
    if (onlyClosed && !polygons.IsClosed())
        return;
    const std::vector<int> counts = polygons.GetCounts();
    const auto& points = polygons.GetData();
    size_t first = 0;
    for (const int count : counts) {
        // A count reaching past the stored points ends the walk, and the polygons before it stay
        // in the path.
        if (first + static_cast<size_t>(count) > points.size())
            break;
        AppendPolyline(cr, points.data() + first, count, polygons.IsClosed());
        first += static_cast<size_t>(count);
    }
}

bool AllClosed(const O2DPolyCurve& curves)
{
    for (int i = 0; i < curves.GetSize(); ++i) {
        const O2DCurve& curve = curves.GetAt(i);
        // Empty curves do not count as open, since AppendCurve draws nothing for them; an empty
        // collection is therefore all closed.
        if (curve.GetPointCount() > 0 && !curve.IsClosed())
            return false;
    }
    return true;
}

bool AllClosed(const O2DPolyPolyCurve& curves)
{
    for (int i = 0; i < curves.GetSize(); ++i) {
        if (!AllClosed(curves.GetAt(i)))
            return false;
    }
    return true;
}

} // namespace OrvexGDI::detail
