#include "commands/LookRecord.h"

#include "attributes/ObjectLook.h"
#include "commands/AttributeWalk.h"
#include "document/Selection.h"
#include "objects/FilledDo.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/LineStyle.h"

#include <utility>

namespace {

// The parts of mask that object holds itself: all of a painted object's, a holder's own effects.
LookMask OwnParts(const CBaseDo& object, LookMask mask)
{
    return dynamic_cast<const CFilledDo*>(&object) ? mask : mask & kHolderLookParts;
}

// The parts a look holds as copies of the object's fills and line.
constexpr LookMask kHeavyParts = LookMask::fromInt(unsigned(LookPart::BrushFill) | unsigned(LookPart::PenFill) |
                                                   unsigned(LookPart::Transparency) | unsigned(LookPart::LineStyle));

// The same object, or both present and equal.
template <class T>
bool SameValue(const T* a, const T* b)
{
    return a == b || (a && b && *a == *b);
}

// A painted object's look under own, its fills and line read in place (as CFilledDo::GetLook reads them) and
// copied only where they differ from kept's: objects that look alike share one copy of each in the record, and
// reading ten thousand alike objects makes no copies past the first.
CObjectLook PaintedLook(CFilledDo& object, LookMask own, LookFlags flags, const CObjectLook& kept)
{
    const LookMask heavy = own & kHeavyParts;
    CObjectLook look = object.GetLook(own & ~heavy, flags);
    const auto take = [&](LookPart part, bool same, const auto& copy) {
        if (!heavy.testFlag(part))
            return;
        if (same && kept.Has(part))
            look.TakeFrom(kept, part);
        else
            copy();
    };
    const OrvexGDI::CFill* brush =
        object.GetBrushFill(flags.testFlag(LookFlag::ToText), flags.testFlag(LookFlag::SelectionOnly));
    // A text without a fill of its own leaves the brush out, as GetLook does.
    if (brush)
        take(LookPart::BrushFill, SameValue(brush, kept.GetBrushFill()),
             [&] { look.SetBrushFill(CObjectLook::Share(brush)); });
    const OrvexGDI::CFill* pen = object.GetPenFill();
    take(LookPart::PenFill, SameValue(pen, kept.GetPenFill()), [&] { look.SetPenFill(CObjectLook::Share(pen)); });
    const OrvexGDI::CFill* transparency = std::as_const(object).GetTransparency();
    take(LookPart::Transparency, SameValue(transparency, kept.GetTransparency()),
         [&] { look.SetTransparency(CObjectLook::Share(transparency)); });
    const OrvexGDI::CLineStyle* line = std::as_const(object).GetLineStyle();
    take(LookPart::LineStyle, kept.GetLineMask() == -1 && SameValue(line, kept.GetLineStyle()),
         [&] { look.SetLineStyle(CObjectLook::Share(line)); });
    return look;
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
        auto* painted = dynamic_cast<CFilledDo*>(object.get());
        if (painted && !m_looks.empty())
            m_looks.push_back(PaintedLook(*painted, own, flags, m_looks.back()));
        else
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
