#pragma once
// CCurveInterpolater: the fraction at which a blend step is tweened. Without a profile step i of n sits at
// i / n; with one, the profile maps that fraction (its x) to the tween fraction (its y, kept within 0..1).
#include "platform/common/OCInterpolater.h"

#include <memory>

class O2DDblCurve;

class CCurveInterpolater : public OCInterpolater {
    OC_DECLARE_DYNCREATE()
public:
    CCurveInterpolater();
    CCurveInterpolater(std::unique_ptr<O2DDblCurve> profile, double position);
    CCurveInterpolater(const CCurveInterpolater& other);
    CCurveInterpolater& operator=(const CCurveInterpolater&) = delete;
    ~CCurveInterpolater() override;
    Kernel::CPtr<OCInterpolater> Clone() const override;

    using OCInterpolater::SetPos;
    // Step i of n; outside 1..n-1 the middle (0.5).
    void SetStep(int i, int n);
    // The whole-number step (pos - from) of (to - from), each truncated; the profile is not read.
    void SetPos(double from, double pos, double to);

    const O2DDblCurve* GetProfile() const { return m_profile.get(); }

private:
    std::unique_ptr<O2DDblCurve> m_profile;
};
