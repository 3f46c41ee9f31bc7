// The document's list of animation runs: filled while a project is read, so that objects find their runs when
// they are linked to their layers, and while it is written, so that every run in use is saved once.
#include "document/VantilDoc.h"

#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"

#include <algorithm>

std::vector<CPtr<CAnimationRun>>& CVantilDoc::GetAnimationRuns()
{
    if (!m_animationRuns)
        m_animationRuns = std::make_shared<std::vector<CPtr<CAnimationRun>>>();
    return *m_animationRuns;
}

CPtr<CAnimationRun> CVantilDoc::FindAnimationRun(quint32 animationId) const
{
    if (!m_animationRuns)
        return nullptr;
    const auto found = std::find_if(m_animationRuns->begin(), m_animationRuns->end(),
                                    [animationId](const CPtr<CAnimationRun>& run) {
                                        return run && run->GetAnimationID() == animationId;
                                    });
    return found != m_animationRuns->end() ? *found : nullptr;
}

bool CVantilDoc::RegisterAnimationRun(const CBaseDo& object)
{
    const CPtr<CAnimationRun> run = object.GetAnimationRun();
    if (!run)
        return false;
    std::vector<CPtr<CAnimationRun>>& runs = GetAnimationRuns();
    if (std::find(runs.begin(), runs.end(), run) == runs.end())
        runs.push_back(run);
    return true;
}
