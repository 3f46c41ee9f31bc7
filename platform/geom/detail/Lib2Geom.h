#pragma once
// Bridges to lib2geom for the geometry sources only: its headers stay out of the public interface.
#include "platform/geom/O2DDblPoint.h"
#include "platform/geom/O2DLtGeneral.h"

#include <2geom/affine.h>
#include <2geom/bezier-curve.h>
#include <2geom/point.h>

namespace Orvex2D::detail {

inline Geom::Point ToGeom(const O2DDblPoint& p) { return {p.x, p.y}; }
inline O2DDblPoint FromGeom(const Geom::Point& p) { return {p[Geom::X], p[Geom::Y]}; }

// Geom::Affine(c0..c5) maps x' = c0 x + c2 y + c4, y' = c1 x + c3 y + c5; its products read "left then right".
inline Geom::Affine ToAffine(const O2DLtBase& t)
{
    return {t.GetM11(), t.GetM21(), t.GetM12(), t.GetM22(), t.GetM13(), t.GetM23()};
}
inline O2DLtGeneral FromAffine(const Geom::Affine& a) { return {a[0], a[2], a[4], a[1], a[3], a[5]}; }

inline Geom::CubicBezier ToCubic(const O2DDblPoint& p0, const O2DDblPoint& p1, const O2DDblPoint& p2,
                                 const O2DDblPoint& p3)
{
    return Geom::CubicBezier(ToGeom(p0), ToGeom(p1), ToGeom(p2), ToGeom(p3));
}

} // namespace Orvex2D::detail
