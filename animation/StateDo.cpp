/*
 * Holds a list of complete draw objects and presents one of them as its own content. Geometry
 * changes, ghosting and ownership go to the base class and then to every state, while outlines,
 * curves, shading and drawing go to the state at the current index, doing nothing if that slot is
 * empty. Looks are split by mask between this object and the current state. States point back to
 * this object as their parent, so replacing, loading and destroying must undo that link, and
 * SetOwners sets it again.
 */
#include "animation/StateDo.h"

#include "attributes/ObjectLook.h"

#include "document/Layer.h"
#include "objects/ObjectPropertyLists.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <mutex>

OC_IMPLEMENT_DYNCREATE(CStateDo, "CStateDo")

namespace {

constexpr unsigned kTypeName = 2690;   // "State Object"
// The commands that pick each state.
constexpr int kStateCommands[CStateDo::kStateCount] = {2440, 2441, 2442};

// A state this object lets go of no longer points back at it.
void unlinkState(const CBaseDo* owner, const CPtr<CBaseDo>& state)
{
    // The link is cleared only if it still names this owner; a state that another object has taken
    // over meanwhile keeps its new parent.
    if (state && state->GetParentLink() == owner)
        state->SetOwners(nullptr, nullptr);
}

} // namespace

CStateDo::CStateDo() : m_states(kStateCount) {}

CStateDo::~CStateDo()
{
    // The states are held by shared pointers and may outlive this object, so their links to it are
    // cleared here.
    for (const CPtr<CBaseDo>& state : m_states)
        unlinkState(this, state);
}

bool CStateDo::SetCurrentStateIndex(int index)
{
    if (m_currentState == index)
        return false;
    m_currentState = index;
    return true;
}

CPtr<CBaseDo> CStateDo::GetState(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_states.size()))
        return nullptr;
    return m_states[static_cast<size_t>(index)];
}

CPtr<CBaseDo> CStateDo::SetState(int index, const CPtr<CBaseDo>& object)
{
    if (index < 0 || index >= static_cast<int>(m_states.size()))
        return nullptr;
    // This copy keeps the replaced object alive until it is returned.
    CPtr<CBaseDo> previous = m_states[static_cast<size_t>(index)];
    m_states[static_cast<size_t>(index)] = object;
    // Storing the same object again must not cut its link to this one.
    if (previous != object)
        unlinkState(this, previous);
    return previous;
}

CBaseDo* CStateDo::current() const
{
    const CPtr<CBaseDo> state = GetState(m_currentState);
    return state.get();
}

// ---- To the object and every state ----

void CStateDo::Transform(const O2DLtGeneral& t)
{
    CBaseDo::Transform(t);
    for (const CPtr<CBaseDo>& state : m_states) {
        if (state)
            state->Transform(t);
    }
}

void CStateDo::InvalidateCachedGeometry()
{
    CBaseDo::InvalidateCachedGeometry();
    // The states are this object's own: they must not pass the invalidation up to it again.
    for (const CPtr<CBaseDo>& state : m_states) {
        if (!state)
            continue;
        const bool passesOn = state->GetInvalidateParent();
        // The state's own setting is saved, switched off for the call and put back; otherwise the
        // state would invalidate its parent, which would come back into this loop.
        state->SetInvalidateParent(false);
        state->InvalidateCachedGeometry();
        state->SetInvalidateParent(passesOn);
    }
}

void CStateDo::SetGhost(bool on)
{
    CBaseDo::SetGhost(on);
    for (const CPtr<CBaseDo>& state : m_states) {
        if (state)
            state->SetGhost(on);
    }
}

void CStateDo::SetOwners(CObjectHost* layer, CBaseDo* parent)
{
    CBaseDo::SetOwners(layer, parent);
    for (const CPtr<CBaseDo>& state : m_states) {
        // Without a layer the states are detached altogether, so they get no parent either.
        if (state)
            state->SetOwners(layer, layer ? this : nullptr);
    }
}

void CStateDo::RecalcBounds()
{
    // The rectangles are emptied first, so an object without states ends up with empty bounds and
    // not old ones.
    for (int i = 0; i < 3; ++i)
        SetCachedRect(i, CRect());
    // The last state present gives the rectangles: states drawn at the same size share them.
    for (const CPtr<CBaseDo>& state : m_states) {
        if (!state)
            continue;
        SetCachedRect(0, state->GetBounds());
        SetCachedRect(1, state->GetLineBounds());
        SetCachedRect(2, state->GetRenderBounds());
    }
}

void CStateDo::CopyFrom(CBaseDo* other)
{
    if (!other || other == this)
        return;
    CBaseDo::CopyFrom(other);
    auto* source = dynamic_cast<CStateDo*>(other);
    if (!OC_VERIFY(source))
        return;
    const std::lock_guard lock(GetLock());
    m_currentState = source->m_currentState;
    // The list only grows, so every source index fits; states past the source's list stay as they
    // are.
    m_states.resize(std::max(m_states.size(), source->m_states.size()));
    for (size_t i = 0; i < source->m_states.size(); ++i) {
        const CPtr<CBaseDo>& from = source->m_states[i];
        // An empty slot in the source leaves this object's state in place.
        if (!from)
            continue;
        // An existing state is overwritten in place, so pointers to it stay valid; an empty slot
        // gets a duplicate of its own, and nothing is shared with the source.
        if (m_states[i])
            m_states[i]->CopyFrom(from.get());
        else
            m_states[i] = from->Duplicate(false);
    }
    // Fresh duplicates do not know this object yet; this gives them the layer and parent link.
    SetOwners(GetHost(), GetParentLink());
    InvalidateCachedGeometry();
}

// ---- To the current state ----

void CStateDo::GetFlatOutline(O2DOutline& outline, int tolerance)
{
    if (CBaseDo* state = current())
        state->GetFlatOutline(outline, tolerance);
}

void CStateDo::GetCurves(O2DPolyPolyCurve& curves)
{
    if (CBaseDo* state = current())
        state->GetCurves(curves);
}

void CStateDo::ConvertToCurves(DrawObjectList& out)
{
    if (CBaseDo* state = current())
        state->ConvertToCurves(out);
}

void CStateDo::GetContextCommands(std::vector<int>& commands) const
{
    // SetProperties takes the index as stored, so this check keeps the table lookups below in
    // range.
    if (m_currentState < 0 || m_currentState >= kStateCount)
        return;
    // The two states that are not current, the later one first as the menu lists them.
    static constexpr int kOthers[kStateCount][2] = {{2, 1}, {0, 2}, {0, 1}};
    // With state 1 current, the row {0, 2} adds 2440 and then 2442.
    for (int other : kOthers[m_currentState])
        commands.push_back(kStateCommands[other]);
}

QString CStateDo::GetTypeName() const { return LoadResString(kTypeName); }

CObjectLook CStateDo::GetLook(LookMask mask, LookFlags flags, const CObjectLook* reuse)
{
    // The base class answers for the holder's parts only; the rest of the mask is asked of the
    // current state and merged in below.
    CObjectLook look = CBaseDo::GetLook(mask & kHolderLookParts, flags, reuse);
    if (CBaseDo* state = current())
        look.TakeFrom(state->GetLook(mask & ~kHolderLookParts, flags, reuse), mask & ~kHolderLookParts);
    return look;
}

void CStateDo::ApplyLook(const CObjectLook& look, LookMask mask, LookFlags flags)
{
    // Blend modes stay with the states as they are: a state object takes none.
    const LookMask forwarded = mask & ~kHolderLookParts & ~LookMask(LookPart::PenBlendMode) &
                               ~LookMask(LookPart::BrushBlendMode);
    if (CBaseDo* state = current())
        state->ApplyLook(look, forwarded, flags);
    CBaseDo::ApplyLook(look, mask & kHolderLookParts, flags);
}

void CStateDo::AdjustShade(int percent)
{
    if (CBaseDo* state = current())
        state->AdjustShade(percent);
}

void CStateDo::RenderContent(RenderTargetContext* context)
{
    if (CBaseDo* state = current())
        state->RenderCore(context);
}

void CStateDo::DrawContent(CRenderContextStack* stack)
{
    if (CBaseDo* state = current())
        state->Draw(stack);
}

// ---- Persistence ----

bool CStateDo::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CBaseDo::GetProperties(node);
    // Index 0 is left out unless the node wants defaults written.
    if (node->WritesDefaults() || m_currentState != 0)
        node->PutValue("CurrentState", CVariant(m_currentState));
    WritePropertyList(node, "States", m_states);
    return true;
}

bool CStateDo::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CBaseDo::SetProperties(node);
    CVariant value;
    qint32 index = 0;
    if (node->GetValue("CurrentState", value) && value.ToInt32(index))
        m_currentState = index;
    else if (node->ResetsMissing())
        m_currentState = 0;
    std::vector<CPtr<CBaseDo>> read;
    // The list is replaced if reading succeeded or gave at least one object; otherwise the present
    // states stay.
    if (ReadObjectArrayProperty(node, "States", read) || !read.empty()) {
        for (const CPtr<CBaseDo>& state : m_states)
            unlinkState(this, state);
        // The list takes the length that was read, which is why GetState and SetState check
        // against its size and not kStateCount.
        m_states = std::move(read);
    }
    SetOwners(GetHost(), GetParentLink());
    return true;
}
