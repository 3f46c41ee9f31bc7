#include "commands/CmdUpdateState.h"

#include "animation/StateDo.h"
#include "document/Selection.h"
#include "objects/AnimationRun.h"
#include "platform/common/OCResString.h"

namespace {

constexpr unsigned kCmdUpdateStateDescription = 288;   // "State"

} // namespace

CCmdUpdateState::CCmdUpdateState(int state) : m_state(state) {}

CCmdUpdateState::CCmdUpdateState(const CCmdUpdateState& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_state(other.m_state)
{
}

CCmdUpdateState::~CCmdUpdateState() = default;

QString CCmdUpdateState::GetDescription(int) const { return LoadResString(kCmdUpdateStateDescription); }
bool CCmdUpdateState::CanRepeat(IOCCmdTarget*) const { return false; }
CPtr<OCCmd> CCmdUpdateState::Clone() const { return MakePtr<CCmdUpdateState>(*this); }
bool CCmdUpdateState::WantsGhost() const { return false; }

void CCmdUpdateState::setState(const CPtr<CStateDo>& object)
{
    for (const auto& [done, state] : m_former) {
        if (done == object)
            return;
    }
    m_former.emplace_back(object, object->GetCurrentStateIndex());
    object->SetCurrentStateIndex(m_state);
}

void CCmdUpdateState::InnerDo(CSelection& selection)
{
    m_former.clear();
    const CSelection::ObjectList objects = selection.GetObjects();
    for (const CPtr<CBaseDo>& object : objects) {
        const CPtr<CStateDo> state = object.Cast<CStateDo>();
        if (!state)
            continue;
        const CPtr<CAnimationRun> run = state->GetAnimationRun();
        int first = 0;
        int last = 0;
        if (!run || !run->GetFrameRange(first, last)) {
            setState(state);
            continue;
        }
        for (int frame = first; frame <= last; ++frame) {
            if (const CPtr<CStateDo> member = run->GetObjectAtFrame(frame).Cast<CStateDo>())
                setState(member);
        }
    }
}

void CCmdUpdateState::InnerUndo(CSelection&)
{
    for (auto it = m_former.rbegin(); it != m_former.rend(); ++it)
        it->first->SetCurrentStateIndex(it->second);
}
