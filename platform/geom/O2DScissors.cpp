// The decorated edges of O2DCurve, O2DPolyCurve and O2DPolyPolyCurve.
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DScissorManager.h"
#include "platform/geom/O2DScissorPath.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <vector>

namespace {

// The flattened points.
std::vector<CPoint> flatten(const O2DCurve& curve, int tol)
{
    O2DArrayPoint flat;
    curve.ExpandAdaptive(flat, tol);
    return flat.GetData();
}

} // namespace

// Replaces the curve by its decorated outline, made of straight lines only. A bad wavelength or
// profile index, or a path with nothing to cut, leaves the curve as it was.
void O2DCurve::CrazyScissors(int wavelength, int amplitude, int profile, int phase)
{
    const O2DScissorProfile* motif = O2DScissorManager::GetInstance().GetAt(profile);
    if (!OC_VERIFY(wavelength > 0 && motif))
        return;
    const bool closed = IsClosed();
    // The flattening tolerance follows the wavelength, 20 for 1000, and is at least 1 because the
    // division gives 0 below 50. The whole cut is made in out before the curve is rewritten.
    const O2DScissorPath path(flatten(*this, std::max(1, wavelength / 50)), closed);
    std::vector<CPoint> out;
    if (!path.Cut(wavelength, amplitude, *motif, phase, out) || out.empty())
        return;
    StartCurve(out.front());
    for (size_t i = 1; i < out.size(); ++i)
        AddLine(out[i]);
    // Cut leaves out the repeated first point of a closed edge, so the closing is done here.
    if (closed)
        AddClose();
    else
        EndCurve();
}

void O2DPolyCurve::CrazyScissors(int wavelength, int amplitude, int profile, int phase)
{
    // Each curve is cut on its own, so the phase counts from the start of each.
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i).CrazyScissors(wavelength, amplitude, profile, phase);
}

void O2DPolyPolyCurve::CrazyScissors(int wavelength, int amplitude, int profile, int phase)
{
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i).CrazyScissors(wavelength, amplitude, profile, phase);
}
