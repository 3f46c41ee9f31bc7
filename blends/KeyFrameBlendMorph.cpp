// The blend engine makes the in-between shapes of key frames whose keys differ in shape; it offers itself to the
// animation code when the model library loads.
#include "animation/KeyFrameMorph.h"
#include "blends/Blender.h"
#include "objects/BaseDo.h"

#include <algorithm>
#include <memory>

namespace {

// The one blend a movie's morph placement picks its steps from.
class CKeyFrameBlendSeries final : public IKeyFrameMorphSeries {
public:
    CKeyFrameBlendSeries(const CPtr<CBaseDo>& from, const CPtr<CBaseDo>& to, int steps)
        : m_steps(steps), m_blender(from, to, steps, nullptr, nullptr, nullptr, false)
    {
    }
    bool CanBlend() const { return m_blender.GetForm() != Blender::Form::None; }
    CPtr<CBaseDo> Step(int step) override { return m_blender.MakeStep(std::clamp(step, 1, m_steps)); }

private:
    int m_steps;
    Blender m_blender;
};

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

    std::unique_ptr<IKeyFrameMorphSeries> MakeSeries(const CPtr<CBaseDo>& from, const CPtr<CBaseDo>& to,
                                                     int steps) override
    {
        if (!from || !to || steps < 1)
            return nullptr;
        auto series = std::make_unique<CKeyFrameBlendSeries>(from, to, steps);
        if (!series->CanBlend())
            return nullptr;
        return series;
    }
};

CKeyFrameBlendMorph s_keyFrameBlendMorph;

const bool s_keyFrameBlendMorphInstalled = [] {
    KeyFrameMorph::Install(&s_keyFrameBlendMorph);
    return true;
}();

} // namespace
