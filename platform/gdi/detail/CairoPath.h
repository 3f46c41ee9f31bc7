#pragma once
// Appending the program's geometry to a Cairo path, in the context's current user space.
#include "platform/win/Point.h"
#include "platform/win/Rect.h"

#include <cairo.h>

#include <functional>

class O2DArrayPoint;
class O2DCurve;
class O2DLtBase;
class O2DPolyCurve;
class O2DPolyPolyCurve;
class O2DPolyPolygon;

namespace OrvexGDI::detail {

// Appends a path; the painter calls it once for the fill and once for the line. forFill is true for the fill
// pass: open curves are then left out unless the caller fills them.
using PathBuilder = std::function<void(cairo_t* cr, bool forFill)>;

cairo_matrix_t ToCairoMatrix(const O2DLtBase& t);

void AppendPolyline(cairo_t* cr, const POINT* points, int count, bool close);
void AppendRect(cairo_t* cr, const RECT& r);
// The arc of the ellipse inside r from start over sweep (hundredths of a degree, anticlockwise on screen,
// 0 pointing right); a full sweep (36000 or more) is a closed ellipse, a partial one a pie slice when pie is set.
void AppendEllipse(cairo_t* cr, const RECT& r, int start, int sweep, bool pie);
// Curves whose IsClosed holds are closed; open ones are skipped when onlyClosed is set.
void AppendCurve(cairo_t* cr, const O2DCurve& curve, bool onlyClosed);
void AppendPolyCurve(cairo_t* cr, const O2DPolyCurve& curves, bool onlyClosed);
void AppendPolyPolyCurve(cairo_t* cr, const O2DPolyPolyCurve& curves, bool onlyClosed);
void AppendPolyPolygon(cairo_t* cr, const O2DPolyPolygon& polygons, bool onlyClosed);
// Whether no curve is open: the fill then leaves none out, and its path is the line's.
bool AllClosed(const O2DPolyCurve& curves);
bool AllClosed(const O2DPolyPolyCurve& curves);

} // namespace OrvexGDI::detail
