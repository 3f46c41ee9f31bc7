#pragma once
// The shape change between two key objects that differ beyond a transform and a colour: the blend engine makes
// the in-between shapes and installs itself here when its library loads. Without it the ghosts keep the shape of
// the key before them, so the shape changes at the next key's frame.
#include "platform/kernel/Ptr.h"

#include <memory>

class CBaseDo;

// One blend between two keys, set up once and asked for any of its steps in any order.
class IKeyFrameMorphSeries {
public:
    virtual ~IKeyFrameMorphSeries() = default;
    // Step 1..steps (clamped); null when the two keys cannot be blended.
    virtual CPtr<CBaseDo> Step(int step) = 0;
};

class IKeyFrameMorph {
public:
    virtual ~IKeyFrameMorph() = default;
    // Step 1..steps of a blend of steps in-between objects from one key to the next (both copies without shear or
    // rotation); null when the two cannot be blended.
    virtual CPtr<CBaseDo> MakeStep(const CPtr<CBaseDo>& from, const CPtr<CBaseDo>& to, int steps, int step) = 0;
    // The blend of steps in-betweens from one key to the next, for a caller that wants many of its steps (a movie
    // shows one per output frame); null when the two cannot be blended. By default every step is made afresh.
    virtual std::unique_ptr<IKeyFrameMorphSeries> MakeSeries(const CPtr<CBaseDo>& from, const CPtr<CBaseDo>& to,
                                                             int steps);
};

namespace KeyFrameMorph {
// The engine stays installed for the life of the process; null takes it out again.
void Install(IKeyFrameMorph* engine);
IKeyFrameMorph* Get();
} // namespace KeyFrameMorph
