/*
 * Converts point lists between int and double coordinates; order and count survive both ways, and
 * fractions are lost on the way back to int.
 */
#include "platform/geom/O2DArrayDblPoint.h"

#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/detail/GeomMath.h"

O2DArrayDblPoint::O2DArrayDblPoint(const O2DArrayPoint& points)
{
    m_points.assign(points.begin(), points.end());
}

O2DArrayPoint O2DArrayDblPoint::ToArrayPoint() const
{
    O2DArrayPoint out;
    for (const O2DDblPoint& p : m_points)
        out.Add(Orvex2D::detail::RoundPoint(p));
    return out;
}
