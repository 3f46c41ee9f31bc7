/*
 * Gives each selected object a drop shadow with set values, or recolours the shadows that show,
 * depending on m_kind. InnerDo stores a copy of each object's drop shadow in m_oldShadows before
 * touching it, and InnerUndo reads these back by position, so both must walk the same selection in
 * the same order. The records are clones, so later changes to an object's shadow do not reach
 * them.
 */
#include "commands/CmdShadow.h"

#include "objects/BaseDo.h"
#include "objects/DoFX.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Verify.h"
#include "platform/raster/LayerEffect.h"
#include "platform/raster/LayerEffects.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kShadowColourText = 2078;   // "Shadow Colour"
constexpr int kDropShadowIndex = 0;

// The object's drop shadow, on or off; null when it has none.
const CDropShadowEffect* DropShadowOf(const CBaseDo& object)
{
    const CLayerEffects* effects = object.GetLayerEffects();
    // The cast gives null if the effect at this index is missing or of another type.
    return effects ? dynamic_cast<const CDropShadowEffect*>(effects->GetEffect(kDropShadowIndex)) : nullptr;
}

std::unique_ptr<CDropShadowEffect> CopyDropShadow(const CDropShadowEffect& shadow)
{
    return std::unique_ptr<CDropShadowEffect>(dynamic_cast<CDropShadowEffect*>(shadow.Clone().release()));
}

} // namespace

CCmdShadow::CCmdShadow(unsigned descriptionId, const CShadowEffect& shadow)
    : m_kind(WholeShadow), m_descriptionId(descriptionId),
      m_shadow(dynamic_cast<CShadowEffect*>(shadow.Clone().release()))
{
}

// Only the low 24 bits are kept: 0x01FF8040 becomes 0xFF8040. m_shadow stays null for this kind.
CCmdShadow::CCmdShadow(COLORREF colour)
    : m_kind(ShadowColour), m_descriptionId(kShadowColourText), m_colour(colour & 0xFFFFFF)
{
}

CCmdShadow::CCmdShadow(const CCmdShadow& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_kind(other.m_kind), m_descriptionId(other.m_descriptionId),
      m_colour(other.m_colour),
      m_shadow(other.m_shadow ? dynamic_cast<CShadowEffect*>(other.m_shadow->Clone().release()) : nullptr)
{
    // The records are copied one by one, nulls included, so the copy can undo what the original
    // did.
    for (const auto& old : other.m_oldShadows)
        m_oldShadows.push_back(old ? CopyDropShadow(*old) : nullptr);
}

CCmdShadow::~CCmdShadow() = default;

QString CCmdShadow::GetDescription(int) const { return LoadResString(m_descriptionId); }
bool CCmdShadow::CanUndo() const { return true; }
bool CCmdShadow::CanMerge(const OCCmd*) const { return false; }
bool CCmdShadow::CanClone() const { return false; }
CPtr<OCCmd> CCmdShadow::Clone() const { return MakePtr<CCmdShadow>(*this); }

bool CCmdShadow::Merge(OCCmd* next)
{
    auto* other = dynamic_cast<CCmdShadow*>(next);
    // A whole shadow is cloned below, so a missing one has to be refused here.
    if (!other || other->m_kind != m_kind || (m_kind == WholeShadow && !other->m_shadow)) {
        OCAssertFailed("CmdShadow", __LINE__, "Merge with another kind of command");
        return false;
    }
    // m_oldShadows is left alone, so undo still goes back to the state before this command.
    if (m_kind == ShadowColour)
        m_colour = other->m_colour;
    else
        m_shadow.reset(dynamic_cast<CShadowEffect*>(other->m_shadow->Clone().release()));
    return true;
}

void CCmdShadow::InnerDo(CSelection& selection)
{
    m_oldShadows.clear();
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        const CDropShadowEffect* own = object ? DropShadowOf(*object) : nullptr;
        // Null objects and objects without a shadow get an entry too; otherwise later entries
        // would slip to the wrong object on undo.
        m_oldShadows.push_back(own ? CopyDropShadow(*own) : nullptr);
        if (!object)
            continue;
        if (m_kind == WholeShadow && m_shadow) {
            std::unique_ptr<CDropShadowEffect> shadow = object->GetEffects().MakeDropShadow(O2DLtGeneral());
            shadow->SetAngle(m_shadow->GetAngle());
            shadow->SetDistance(m_shadow->GetDistance());
            shadow->SetTransform(m_shadow->GetTransform());   // the shears and scales
            shadow->SetOpacity(m_shadow->GetOpacity());
            shadow->SetRadius(m_shadow->GetRadius());
            shadow->SetEnabled(true);
            object->SetLayerEffect(*shadow);
        } else if (m_kind == ShadowColour && object->GetEffects().GetDropShadow()) {
            // Only a shadow that shows takes the colour; an object without one stays without.
            CLayerEffect* shadow = object->GetEffects().GetEffect(kDropShadowIndex);
            shadow->SetColour(m_colour);
            // The colour was changed in place, not through SetLayerEffect, so the cached effects
            // are dropped explicitly here.
            object->GetEffects().InvalidateCache();
        }
        object->InvalidateCachedGeometry();
    }
}

// Each object gets its own shadow back whole; one that had none keeps a switched-off shadow.
void CCmdShadow::InnerUndo(CSelection& selection)
{
    size_t next = 0;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        // Fewer records than objects, for example none before the first do, ends the undo without
        // touching the rest.
        if (next >= m_oldShadows.size())
            return;
        // The index advances before the null check, because a null object used up an entry as
        // well.
        const std::unique_ptr<CDropShadowEffect>& old = m_oldShadows[next++];
        if (!object)
            continue;
        if (old) {
            object->SetLayerEffect(*old);
        } else {
            std::unique_ptr<CDropShadowEffect> off = object->GetEffects().MakeDropShadow(O2DLtGeneral());
            off->SetEnabled(false);
            object->SetLayerEffect(*off);
        }
        object->InvalidateCachedGeometry();
    }
}
