#pragma once
// The shape change between two key objects that differ beyond a transform and a colour: the blend engine makes
// the in-between shapes and installs itself here when its library loads. Without it the ghosts keep the shape of
// the key before them, so the shape changes at the next key's frame.
#include "platform/kernel/Ptr.h"

class CBaseDo;

class IKeyFrameMorph {
public:
    virtual ~IKeyFrameMorph() = default;
    // Step 1..steps of a blend of steps in-between objects from one key to the next (both copies without shear or
    // rotation); null when the two cannot be blended.
    virtual CPtr<CBaseDo> MakeStep(const CPtr<CBaseDo>& from, const CPtr<CBaseDo>& to, int steps, int step) = 0;
};

namespace KeyFrameMorph {
// The engine stays installed for the life of the process; null takes it out again.
void Install(IKeyFrameMorph* engine);
IKeyFrameMorph* Get();
} // namespace KeyFrameMorph
