#include "commands/CmdOrderRun.h"

#include "document/KeyCamera.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"

#include <algorithm>

namespace {

constexpr unsigned kCmdOrderRunDescription = 455;   // "Order Run"

// The key camera stays below everything on its layer.
int bottomOf(const CLayer& layer)
{
    const CPtr<CBaseDo> camera = GetKeyCamera(layer.GetSpread());
    return camera && layer.Contains(camera) ? 1 : 0;
}

// The AnimationID of the object next to the object on its layer (offset -1 below, +1 above); none at the ends.
quint32 neighbourOf(const CBaseDo& object, int offset)
{
    const CPtr<CLayer> layer = object.GetLayer();
    const CPtr<CBaseDo> next = layer ? layer->GetObject(layer->FindZOrder(&object) + offset) : nullptr;
    return next ? next->GetAnimationID() : CBaseDo::kNoId;
}

// Puts the member at the index of its layer, exactly: the layer's own move has camera rules of its own.
void place(CLayer& layer, const CPtr<CBaseDo>& member, int index)
{
    layer.RemoveObject(member);
    layer.InsertObject(member, std::min(index, layer.GetObjectCount()), true);
    layer.ReattachObjects();
}

} // namespace

CCmdOrderRun::CCmdOrderRun(int kind) : m_kind(kind) {}

CCmdOrderRun::CCmdOrderRun(const CCmdOrderRun& other) : Kernel::CRefCount(), CCmdTransformBase(other), m_kind(other.m_kind)
{
}

CCmdOrderRun::~CCmdOrderRun() = default;

QString CCmdOrderRun::GetDescription(int) const { return LoadResString(kCmdOrderRunDescription); }
CPtr<OCCmd> CCmdOrderRun::Clone() const { return MakePtr<CCmdOrderRun>(*this); }
bool CCmdOrderRun::WantsGhost() const { return true; }

int CCmdOrderRun::targetPosition(const CBaseDo& member, quint32 neighbour) const
{
    const CPtr<CLayer> layer = member.GetLayer();
    const int position = layer->FindZOrder(&member);
    const int bottom = bottomOf(*layer);
    switch (m_kind) {
    case ToBack:
        return bottom;
    case ToFront:
        return layer->GetObjectCount() - 1;
    case BackOne: {
        const CPtr<CBaseDo> below = layer->GetObject(position - 1);
        return position > bottom && below && below->GetAnimationID() == neighbour ? position - 1 : -1;
    }
    case ForwardOne: {
        const CPtr<CBaseDo> above = layer->GetObject(position + 1);
        return above && above->GetAnimationID() == neighbour ? position + 1 : -1;
    }
    default:
        return -1;
    }
}

void CCmdOrderRun::InnerDo(CSelection& selection)
{
    m_moved.clear();
    const CPtr<CBaseDo> object = selection.IsEmpty() ? nullptr : selection.GetChild(0);
    const CPtr<CAnimationRun> run = object ? object->GetAnimationRun() : nullptr;
    int first = 0;
    int last = 0;
    if (!run || !run->GetFrameRange(first, last))
        return;
    quint32 neighbour = CBaseDo::kNoId;
    if (m_kind == BackOne || m_kind == ForwardOne) {
        neighbour = neighbourOf(*object, m_kind == BackOne ? -1 : 1);
        if (neighbour == CBaseDo::kNoId)
            return;
    }
    for (int frame = first; frame <= last; ++frame) {
        const CPtr<CBaseDo> member = run->GetObjectAtFrame(frame);
        const CPtr<CLayer> layer = member ? member->GetLayer() : nullptr;
        if (!layer)
            continue;
        const int target = targetPosition(*member, neighbour);
        const int position = layer->FindZOrder(member.get());
        if (target < 0 || target == position)
            continue;
        m_moved.push_back({member, position});
        place(*layer, member, target);
    }
}

void CCmdOrderRun::InnerUndo(CSelection&)
{
    for (auto it = m_moved.rbegin(); it != m_moved.rend(); ++it) {
        if (const CPtr<CLayer> layer = it->member->GetLayer())
            place(*layer, it->member, it->position);
    }
}
