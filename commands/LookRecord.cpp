#include "commands/LookRecord.h"

#include "attributes/ObjectLook.h"
#include "commands/AttributeWalk.h"
#include "document/Selection.h"
#include "objects/FilledDo.h"
#include "objects/PortholeDo.h"

namespace {

// The parts of mask that object holds itself: all of a painted object's; a holder's own effects, and a
// porthole's own line besides.
LookMask OwnParts(const CBaseDo& object, LookMask mask)
{
    if (dynamic_cast<const CFilledDo*>(&object))
        return mask;
    LookMask own = kHolderLookParts;
    if (dynamic_cast<const CPortholeDo*>(&object))
        own |= LookPart::LineStyle;
    return mask & own;
}

} // namespace

CLookRecord::CLookRecord() = default;
CLookRecord::~CLookRecord() = default;
CLookRecord::CLookRecord(const CLookRecord&) = default;
CLookRecord& CLookRecord::operator=(const CLookRecord&) = default;

size_t CLookRecord::GetCount() const { return m_looks.size(); }

void CLookRecord::Clear() { m_looks.clear(); }

void CLookRecord::Take(const CSelection& selection, LookMask mask, LookFlags flags)
{
    m_mask = mask;
    m_flags = flags;
    m_looks.clear();
    // One look an object at least (children add more): a look is large, and moving them all as the list grows
    // cost more than reading them.
    m_looks.reserve(static_cast<size_t>(selection.GetCount()));
    WalkSelectionObjects(selection, [&](const CPtr<CBaseDo>& object) {
        const LookMask own = OwnParts(*object, mask);
        if (!own)
            return true;
        // Alike objects share the previous look's copies of their parts: ten thousand alike objects make no
        // copies past the first.
        m_looks.push_back(object->GetLook(own, flags, m_looks.empty() ? nullptr : &m_looks.back()));
        return true;
    });
}

void CLookRecord::Restore(const CSelection& selection) const
{
    size_t cursor = 0;
    WalkSelectionObjects(selection, [&](const CPtr<CBaseDo>& object) {
        const LookMask own = OwnParts(*object, m_mask);
        if (own && cursor < m_looks.size())
            object->ApplyLook(m_looks[cursor++], own, m_flags);
        return true;
    });
}
