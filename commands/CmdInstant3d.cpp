#include "commands/CmdInstant3d.h"

#include "objects/BaseDo.h"
#include "objects/Do3dBaseEffects.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

#include <iterator>

namespace {

constexpr unsigned kInstant3dText = 8100;   // "Instant 3D"

// Undo texts of the parameter kinds 3 to 28.
constexpr unsigned kInstant3dKindTexts[] = {
    8102, 8105, 8106, 8103, 8104, 8101,   // 3 extrusion, 4 depth, 5 inner, 6 outer, 7 bevel, 8 lathe
    8114, 8114, 8114, 8115, 8113, 8121,   // 9-11 light movement, 12 light colour, 13 active, 14 invert
    8116, 8117, 8118, 8119, 8120,         // 15-18 material base, highlight, shininess, ambient; 19 lens
    8112, 8112, 8112, 8112,               // 20-23 rotation
    8107, 8108, 8109, 8110, 8111,         // 24 projection, 25 orientation, 26 tile, 27 axial, 28 radial
};
constexpr int kFirstInstant3dKindWithText = 3;

} // namespace

CCmdInstant3d::CCmdInstant3d(int kind, const CPropertySubtree& parameters, bool mergeable)
    : m_mergeable(mergeable ? 1 : 0), m_kind(kind), m_parameters(parameters)
{
    OC_VERIFY(kind >= 0);
}

CCmdInstant3d::CCmdInstant3d(const CCmdInstant3d& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_mergeable(other.m_mergeable), m_kind(other.m_kind),
      m_parameters(other.m_parameters), m_oldStates(other.m_oldStates)
{
}

unsigned CCmdInstant3d::DescriptionId(int kind)
{
    const int index = kind - kFirstInstant3dKindWithText;
    if (index < 0 || index >= static_cast<int>(std::size(kInstant3dKindTexts)))
        return kInstant3dText;
    return kInstant3dKindTexts[index];
}

QString CCmdInstant3d::GetDescription(int) const { return LoadResString(DescriptionId(m_kind)); }
bool CCmdInstant3d::CanUndo() const { return true; }
bool CCmdInstant3d::CanRepeat(IOCCmdTarget*) const { return false; }
bool CCmdInstant3d::CanBaseDo(IOCCmdTarget* target) const { return m_kind >= 0 && CCmdSelection::CanBaseDo(target); }
bool CCmdInstant3d::BaseDo(IOCCmdTarget* target) { return m_kind >= 0 && CCmdSelection::BaseDo(target); }
CPtr<OCCmd> CCmdInstant3d::Clone() const { return MakePtr<CCmdInstant3d>(*this); }
bool CCmdInstant3d::WantsGhost() const { return m_mergeable == 0; }

bool CCmdInstant3d::CanMerge(const OCCmd* next) const
{
    const auto* other = dynamic_cast<const CCmdInstant3d*>(next);
    return other && other->m_mergeable != 0 && other->m_kind == m_kind && IsSameKindOnSameObjects(next);
}

bool CCmdInstant3d::Merge(OCCmd* next)
{
    auto* other = dynamic_cast<CCmdInstant3d*>(next);
    if (!OC_VERIFY(other))
        return false;
    m_parameters = other->m_parameters;
    return true;
}

void CCmdInstant3d::InnerDo(CSelection& selection)
{
    m_oldStates.clear();
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        CDo3dBaseEffects* effect = object ? object->Get3dEffects() : nullptr;
        m_oldStates.push_back(effect ? OldState{effect->IsEnabled(), effect->GetParameters(), CInner3dStates(*object)}
                                     : OldState{});
        if (!effect)
            continue;
        if (m_kind == Off) {
            object->Set3dEffectsEnabled(false);
            continue;
        }
        if (m_kind == On)
            object->Set3dEffectsEnabled(true);
        effect->SetParameters(m_parameters);
        object->InvalidateCachedGeometry();
    }
}

// Each object gets back its own state: an object that was already on (or off) stays so, with its own block.
void CCmdInstant3d::InnerUndo(CSelection& selection)
{
    size_t next = 0;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (next >= m_oldStates.size())
            return;
        const OldState& old = m_oldStates[next++];
        CDo3dBaseEffects* effect = object ? object->Get3dEffects() : nullptr;
        if (!effect)
            continue;
        effect->SetParameters(old.parameters);
        object->Set3dEffectsEnabled(old.enabled);
        old.inner.Restore();
        object->InvalidateCachedGeometry();
    }
}
