#include "commands/LookRecord.h"

#include "attributes/ObjectLook.h"
#include "commands/AttributeWalk.h"
#include "document/Selection.h"
#include "objects/FilledDo.h"

namespace {

// The parts of mask that object holds itself: all of a painted object's, a holder's own effects.
LookMask OwnParts(const CBaseDo& object, LookMask mask)
{
    return dynamic_cast<const CFilledDo*>(&object) ? mask : mask & kHolderLookParts;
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
    WalkSelectionObjects(selection, [&](const CPtr<CBaseDo>& object) {
        const LookMask own = OwnParts(*object, mask);
        if (own)
            m_looks.push_back(object->GetLook(own, flags));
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
