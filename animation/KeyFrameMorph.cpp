/*
 * Keeps the one installed blend engine and supplies the default series, which calls the engine's
 * MakeStep anew for each step asked for.
 */
#include "animation/KeyFrameMorph.h"

#include <atomic>
#include <utility>

namespace {

// Not owned: Install only swaps the pointer. It is atomic, so Get may run on another thread
// meanwhile.
std::atomic<IKeyFrameMorph*> s_morphEngine{nullptr};

class CStepByStepMorphSeries final : public IKeyFrameMorphSeries {
public:
    CStepByStepMorphSeries(IKeyFrameMorph& engine, CPtr<CBaseDo> from, CPtr<CBaseDo> to, int steps)
        : m_engine(engine), m_from(std::move(from)), m_to(std::move(to)), m_steps(steps)
    {
    }
    CPtr<CBaseDo> Step(int step) override { return m_engine.MakeStep(m_from, m_to, m_steps, step); }

private:
    // A plain reference: the engine must outlive the series.
    IKeyFrameMorph& m_engine;
    CPtr<CBaseDo> m_from, m_to;
    int m_steps;
};

} // namespace

std::unique_ptr<IKeyFrameMorphSeries> IKeyFrameMorph::MakeSeries(const CPtr<CBaseDo>& from, const CPtr<CBaseDo>& to,
                                                                 int steps)
{
    if (!from || !to || steps < 1)
        return nullptr;
    // No blend is tried here, so keys that cannot be blended show up only as null from Step.
    return std::make_unique<CStepByStepMorphSeries>(*this, from, to, steps);
}

namespace KeyFrameMorph {

void Install(IKeyFrameMorph* engine) { s_morphEngine.store(engine); }

IKeyFrameMorph* Get() { return s_morphEngine.load(); }

} // namespace KeyFrameMorph
