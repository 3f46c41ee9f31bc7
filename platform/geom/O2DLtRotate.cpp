/*
 * Fills the rotation matrix and keeps the angle as given, not reduced to one turn.
 */
#include "platform/geom/O2DLtRotate.h"

#include "platform/geom/detail/GeomMath.h"

O2DLtRotate::O2DLtRotate(int hundredths) : m_angle(hundredths)
{
    double c = 1;
    double s = 0;
    Orvex2D::detail::CosSinHundredths(hundredths, c, s);
    m_m11 = c;
    m_m12 = s;
    m_m21 = -s;
    m_m22 = c;
}
