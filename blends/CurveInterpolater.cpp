/*
 * Sets the tween fraction for a blend step, either evenly or through a profile curve, and stores
 * it in the base class through SetPos.
 */
#include "blends/CurveInterpolater.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/O2DDblCurveMetrics.h"

#include <algorithm>
#include <cmath>

OC_IMPLEMENT_DYNCREATE(CCurveInterpolater, "CCurveInterpolater")

CCurveInterpolater::CCurveInterpolater() : OCInterpolater(0.5) {}

CCurveInterpolater::CCurveInterpolater(std::unique_ptr<O2DDblCurve> profile, double position)
    : OCInterpolater(position), m_profile(std::move(profile))
{
}

// The profile is cloned because each interpolater is the sole owner of its own.
CCurveInterpolater::CCurveInterpolater(const CCurveInterpolater& other)
    : Kernel::CRefCount(), OCInterpolater(other), m_profile(other.m_profile ? other.m_profile->Clone() : nullptr)
{
}

CCurveInterpolater::~CCurveInterpolater() = default;

Kernel::CPtr<OCInterpolater> CCurveInterpolater::Clone() const
{
    return Kernel::CPtr<OCInterpolater>(new CCurveInterpolater(*this));
}

void CCurveInterpolater::SetStep(int i, int n)
{
    if (i < 1 || i >= n || n < 1) {
        SetPos(0.5);
        return;
    }
    if (!m_profile) {
        OCInterpolater::SetPos(i, n);
        return;
    }
    const O2DDblPoint p = O2DDblCurveMetrics(*m_profile, 1.0).GetPointAtParam(double(i) / double(n));
    // Step 1 of 4 reads the profile at 0.25; a height of 1.3 there becomes 1.0. A height that is
    // not finite is caught first, since clamp would let a NaN through, and the even fraction is
    // used.
    SetPos(std::isfinite(p.y) ? std::clamp(p.y, 0.0, 1.0) : double(i) / double(n));
}

void CCurveInterpolater::SetPos(double from, double pos, double to)
{
    OCInterpolater::SetPos(int(pos - from), int(to - from));
}
