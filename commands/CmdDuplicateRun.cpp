#include "commands/CmdDuplicateRun.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"

#include <set>

namespace {

constexpr unsigned kCmdDuplicateRunDescription = 194;   // "Duplicate Run"

} // namespace

CCmdDuplicateRun::CCmdDuplicateRun() = default;

// A clone starts without copies of its own.
CCmdDuplicateRun::CCmdDuplicateRun(const CCmdDuplicateRun& other) : Kernel::CRefCount(), CCmdTransformBase(other) {}

CCmdDuplicateRun::~CCmdDuplicateRun() = default;

QString CCmdDuplicateRun::GetDescription(int) const { return LoadResString(kCmdDuplicateRunDescription); }
CPtr<OCCmd> CCmdDuplicateRun::Clone() const { return MakePtr<CCmdDuplicateRun>(*this); }
bool CCmdDuplicateRun::WantsGhost() const { return true; }

void CCmdDuplicateRun::InnerDo(CSelection& selection)
{
    if (!m_copies.empty()) {
        for (size_t i = 0; i < m_copies.size(); ++i)
            m_layers[i]->AddObject(m_copies[i]);
        return;
    }
    std::set<const CAnimationRun*> done;
    const CSelection::ObjectList objects = selection.GetObjects();
    for (const CPtr<CBaseDo>& object : objects) {
        const CPtr<CAnimationRun> run = object ? object->GetAnimationRun() : nullptr;
        int first = 0;
        int last = 0;
        if (!run || !done.insert(run.get()).second || !run->GetFrameRange(first, last))
            continue;
        quint32 shared = CBaseDo::kNoId;
        for (int frame = first; frame <= last; ++frame) {
            const CPtr<CBaseDo> member = run->GetObjectAtFrame(frame);
            const CPtr<CLayer> layer = member ? member->GetLayer() : nullptr;
            if (!OC_VERIFY(layer))
                continue;
            const CPtr<CBaseDo> copy = member->Duplicate(false);
            if (!copy)
                continue;
            copy->SetAnimationID(shared);
            layer->AddObject(copy);
            shared = copy->GetAnimationID();
            m_copies.push_back(copy);
            m_layers.push_back(layer);
        }
    }
}

void CCmdDuplicateRun::InnerUndo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (document)
        document->BroadcastHint(Broadcast::ObjectsRemoving, &selection);
    for (auto it = m_copies.rbegin(); it != m_copies.rend(); ++it) {
        if (const CPtr<CLayer> layer = (*it)->GetLayer())
            layer->RemoveObject(*it);
    }
    if (document)
        document->BroadcastHint(Broadcast::ObjectsRemoved, &selection);
}
