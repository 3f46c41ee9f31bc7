// The blend engine makes the in-between shapes of key frames whose keys differ in shape; it offers itself to the
// animation code when the model library loads.
#include "animation/KeyFrameMorph.h"
#include "blends/Blender.h"
#include "objects/BaseDo.h"

#include <algorithm>

namespace {

class CKeyFrameBlendMorph final : public IKeyFrameMorph {
public:
    CPtr<CBaseDo> MakeStep(const CPtr<CBaseDo>& from, const CPtr<CBaseDo>& to, int steps, int step) override
    {
        if (!from || !to || steps < 1)
            return nullptr;
        // Even profiles and no path: the animation places and turns the result itself.
        Blender blender(from, to, steps, nullptr, nullptr, nullptr, false);
        if (blender.GetForm() == Blender::Form::None)
            return nullptr;
        return blender.MakeStep(std::clamp(step, 1, steps));
    }
};

CKeyFrameBlendMorph s_keyFrameBlendMorph;

const bool s_keyFrameBlendMorphInstalled = [] {
    KeyFrameMorph::Install(&s_keyFrameBlendMorph);
    return true;
}();

} // namespace
