#include "platform/geom/O2DParametricBezier.h"

#include "platform/geom/detail/GeomMath.h"
#include "platform/geom/detail/Lib2Geom.h"

void O2DParametricBezier::Set(const CPoint& p0, const CPoint& p1, const CPoint& p2, const CPoint& p3)
{
    m_p = {p0, p1, p2, p3};
}

void O2DParametricBezier::GetPoint(float t, CPoint& out) const
{
    using namespace Orvex2D::detail;
    const auto dbl = [](const CPoint& p) { return O2DDblPoint(p.x, p.y); };
    const O2DDblPoint at = FromGeom(ToCubic(dbl(m_p[0]), dbl(m_p[1]), dbl(m_p[2]), dbl(m_p[3])).pointAt(t));
    out = RoundPoint(at.x, at.y);
}
