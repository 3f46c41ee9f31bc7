#include "platform/geom/O2DParametricBezier.h"

#include "platform/geom/detail/GeomMath.h"

void O2DParametricBezier::Set(const CPoint& p0, const CPoint& p1, const CPoint& p2, const CPoint& p3)
{
    m_p = {p0, p1, p2, p3};
}

void O2DParametricBezier::GetPoint(float t, CPoint& out) const
{
    const double u = t;
    const double v = 1.0 - u;
    const double b0 = v * v * v;
    const double b1 = 3.0 * u * v * v;
    const double b2 = 3.0 * u * u * v;
    const double b3 = u * u * u;
    out = Orvex2D::detail::RoundPoint(b0 * m_p[0].x + b1 * m_p[1].x + b2 * m_p[2].x + b3 * m_p[3].x,
                                      b0 * m_p[0].y + b1 * m_p[1].y + b2 * m_p[2].y + b3 * m_p[3].y);
}
