#include "platform/geom/O2DPolyCurveMetrics.h"

#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/detail/GeomMath.h"
#include "platform/geom/detail/PathTable.h"

using namespace Orvex2D::detail;

O2DPolyCurveMetrics::O2DPolyCurveMetrics(const O2DPolyCurve& curves) : m_table(std::make_unique<PathTable>())
{
    for (int i = 0; i < curves.GetSize(); ++i)
        m_table->Append(curves.GetAt(i));
}

O2DPolyCurveMetrics::~O2DPolyCurveMetrics() = default;

double O2DPolyCurveMetrics::GetLength() const { return m_table->Length(); }

bool O2DPolyCurveMetrics::GetPointAtDistance(double d, CPoint& p, int& tangent) const
{
    O2DDblPoint at;
    double dir = 0;
    if (!m_table->At(d, at, dir))
        return false;
    p = RoundPoint(at);
    // Clockwise radians to anticlockwise hundredths.
    tangent = RadiansToHundredths(-dir);
    return true;
}
