// The document's list of animation runs: filled while a project is read, so that objects find their runs when
// they are linked to their layers, and while it is written, so that every run in use is saved once.
#include "document/VantilDoc.h"

#include "document/ProjectArchive.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/PropertyItemList.h"
#include "platform/kernel/Verify.h"

#include <algorithm>

namespace {

constexpr const char* kRunListName = "AnimationRuns";

} // namespace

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
    const auto addOnce = [&run](std::vector<CPtr<CAnimationRun>>& runs) {
        if (std::find(runs.begin(), runs.end(), run) == runs.end())
            runs.push_back(run);
    };
    addOnce(GetAnimationRuns());
    if (m_writtenRuns)
        addOnce(*m_writtenRuns);
    return true;
}

void CVantilDoc::StartCollectingWrittenRuns()
{
    m_writtenRuns = std::make_shared<std::vector<CPtr<CAnimationRun>>>();
}

void CVantilDoc::CompactAnimationRuns()
{
    if (m_animationRuns)
        std::erase_if(*m_animationRuns, [](const CPtr<CAnimationRun>& run) { return !run; });
}

void CVantilDoc::ClearAnimationRuns()
{
    if (m_animationRuns)
        m_animationRuns->clear();
}

void CVantilDoc::WriteAnimationRuns(OCClassPropertySession& session, bool writeAll)
{
    // Writes of objects for undo or the clipboard register runs too: only those of the objects this save wrote
    // go into the file. The document's list stays, so that objects keep finding their runs.
    const std::shared_ptr<std::vector<CPtr<CAnimationRun>>> written = std::move(m_writtenRuns);
    m_writtenRuns.reset();
    IClassProperty* fork = session.GetFork(ProjectArchive::kAnimationFork, true);
    if (OC_VERIFY(fork)) {
        const std::vector<CPtr<CAnimationRun>>& runs = written ? *written : GetAnimationRuns();
        if (!runs.empty() || writeAll)
            WriteItemList(fork->PutChild(kRunListName), runs);
    }
    CompactAnimationRuns();
}

bool CVantilDoc::ReadAnimationRuns(OCClassPropertySession& session, bool resetMissing)
{
    IClassProperty* fork = session.GetFork(ProjectArchive::kAnimationFork, false);
    IClassProperty* list = fork ? fork->GetChild(kRunListName) : nullptr;
    if (!list && !resetMissing)
        return false;
    std::vector<CPtr<CAnimationRun>>& runs = GetAnimationRuns();
    if (!list) {
        runs.clear();
        return false;
    }
    return ReadItemList(list, runs);
}
